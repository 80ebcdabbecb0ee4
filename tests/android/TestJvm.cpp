/*
 * Runs a Java VM inside the test process and drives Java objects in it through JNI. The first
 * TestVm call starts the VM and has it load the game's library; TestEnv then fetches the calling
 * thread's environment anew for each use. JavaInstance holds one Java object and looks its methods
 * up by name and signature at each call, turning a Java exception into a test failure and clearing
 * it. JniCheckWatch diverts stderr to a temporary file while it lives, then searches that text for
 * the JNI checker's warnings.
 */
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "android/JniAndroidHost.h"

namespace {

JavaVM* StartVm() {
    // The first option points into this string, so it must outlive JNI_CreateJavaVM.
    std::string classPath = std::string("-Djava.class.path=") + ANDROID_TEST_CLASS_PATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-XX:+DisplayVMOutputToStderr"), nullptr},  // where JniCheckWatch reads
        {const_cast<char*>("-Xrs"), nullptr},         // leave the test runner's signals alone
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the VM doesn't know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "android-tests: the Java VM did not start\n");
        std::abort();
    }
    // The message entry is bound by the library's own JNI_OnLoad, run by the VM as it loads it.
    jclass loader = env->FindClass("pursuit/hosttest/GameLibrary");
    // Each step runs only if the one before succeeded, so no lookup is made with an exception
    // pending, and a null path stands for a failure anywhere in the chain.
    jmethodID load = loader ? env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V") : nullptr;
    jstring path = load ? env->NewStringUTF(ANDROID_GAME_LIBRARY) : nullptr;
    if (path) env->CallStaticVoidMethod(loader, load, path);
    if (!path || env->ExceptionCheck() || androidhost::JniAndroidHost::loadedVm != vm) {
        if (env->ExceptionCheck()) env->ExceptionDescribe();
        std::fprintf(stderr, "android-tests: the game's library %s did not load\n", ANDROID_GAME_LIBRARY);
        std::abort();
    }
    // No native method returns to Java here, so local references would stay until the thread
    // detaches unless deleted by hand.
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(loader);
    return vm;
}

// Fails the test on an exception the test's own call raised, and clears it.
void ExpectNoException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();  // also clears it
    ADD_FAILURE() << "Java exception in " << what;
}

}  // namespace

JavaVM* TestVm() {
    static JavaVM* vm = StartVm();
    return vm;
}

// Null on a thread not attached to the VM; the thread that starts the VM is attached by doing so.
JNIEnv* TestEnv() {
    void* env = nullptr;
    TestVm()->GetEnv(&env, JNI_VERSION_1_6);
    return static_cast<JNIEnv*>(env);
}

JniCheckWatch::JniCheckWatch() {
    TestVm();  // the VM's start-up says nothing worth watching
    // Text already buffered must reach the real stderr before the descriptor is switched.
    std::fflush(stderr);
    capture_ = std::tmpfile();
    savedStderr_ = dup(STDERR_FILENO);
    if (capture_ && savedStderr_ >= 0) dup2(fileno(capture_), STDERR_FILENO);
}

// PhoneGame declares its watch first, so this runs last and also sees warnings from the other
// members' teardown.
JniCheckWatch::~JniCheckWatch() {
    if (!capture_ || savedStderr_ < 0) return;
    // Flushed while the descriptor still leads to the capture, or the buffered tail would escape
    // the search.
    std::fflush(stderr);
    dup2(savedStderr_, STDERR_FILENO);
    close(savedStderr_);
    std::string text;
    std::rewind(capture_);
    for (int c; (c = std::fgetc(capture_)) != EOF;) text += static_cast<char>(c);
    std::fclose(capture_);
    std::fputs(text.c_str(), stderr);
    if (text.find("WARNING in native method") != std::string::npos || text.find("WARNING: JNI local refs") != std::string::npos) ADD_FAILURE() << "the JNI checker warned:\n" << text;
}

JavaInstance::JavaInstance(const char* className) {
    JNIEnv* env = TestEnv();
    jclass type = env->FindClass(className);
    if (!type) {
        ExpectNoException(env, className);
        return;
    }
    jmethodID make = env->GetMethodID(type, "<init>", "()V");
    jobject local = make ? env->NewObject(type, make) : nullptr;
    ExpectNoException(env, className);
    // The global reference keeps the object alive and usable after the local one is deleted.
    if (local) object_ = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    env->DeleteLocalRef(type);
}

JavaInstance::~JavaInstance() {
    if (object_) TestEnv()->DeleteGlobalRef(object_);
}

// Null when there is no object or no such method; callers then skip the call. The signature must
// match exactly: "(Z)V" takes a boolean and returns nothing.
jmethodID JavaInstance::Method(const char* name, const char* signature) {
    JNIEnv* env = TestEnv();
    if (!object_) return nullptr;
    jclass type = env->GetObjectClass(object_);
    jmethodID id = env->GetMethodID(type, name, signature);
    env->DeleteLocalRef(type);
    ExpectNoException(env, name);
    return id;
}

void JavaInstance::Call(const char* method) {
    if (jmethodID id = Method(method, "()V")) TestEnv()->CallVoidMethod(object_, id);
    ExpectNoException(TestEnv(), method);
}

void JavaInstance::Call(const char* method, bool value) {
    if (jmethodID id = Method(method, "(Z)V")) TestEnv()->CallVoidMethod(object_, id, static_cast<jboolean>(value));
    ExpectNoException(TestEnv(), method);
}

void JavaInstance::Call(const char* method, const char* text) {
    JNIEnv* env = TestEnv();
    if (jmethodID id = Method(method, "(Ljava/lang/String;)V")) {
        jstring s = text ? env->NewStringUTF(text) : nullptr;
        env->CallVoidMethod(object_, id, s);
        if (s) env->DeleteLocalRef(s);
    }
    ExpectNoException(env, method);
}

void JavaInstance::Call(const char* method, const std::u16string* a, const std::u16string* b, const std::u16string* c) {
    JNIEnv* env = TestEnv();
    jmethodID id = Method(method, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!id) return;
    // Passes the UTF-16 units with their length, so embedded zeros survive; a null pointer becomes
    // Java null, an empty string stays an empty string.
    const auto make = [&](const std::u16string* s) -> jstring {
        return s ? env->NewString(reinterpret_cast<const jchar*>(s->data()), static_cast<jsize>(s->size())) : nullptr;
    };
    jstring sa = make(a), sb = make(b), sc = make(c);
    env->CallVoidMethod(object_, id, sa, sb, sc);
    for (jstring s : {sa, sb, sc})
        if (s) env->DeleteLocalRef(s);
    ExpectNoException(env, method);
}

bool JavaInstance::CallBoolean(const char* method) {
    jmethodID id = Method(method, "()Z");
    const bool result = id && TestEnv()->CallBooleanMethod(object_, id) != JNI_FALSE;
    ExpectNoException(TestEnv(), method);
    return result;
}

// A missing method, an exception and a Java null all come back as an empty string, but only the
// first two fail the test.
std::string JavaInstance::CallString(const char* method) {
    JNIEnv* env = TestEnv();
    jmethodID id = Method(method, "()Ljava/lang/String;");
    if (!id) return {};
    auto s = static_cast<jstring>(env->CallObjectMethod(object_, id));
    ExpectNoException(env, method);
    if (!s) return {};
    // The records are ASCII, so JNI's own conversion reads them exactly.
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string text = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    env->DeleteLocalRef(s);
    return text;
}

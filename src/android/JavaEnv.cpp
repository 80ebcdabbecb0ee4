/*
 * Gets native code a JNI environment on whatever thread it runs, and turns a pending Java
 * exception into text. A thread attached here stays attached until it ends, so later calls on it
 * take the short GetEnv path.
 */
#include "android/JavaEnv.h"

#include "android/JavaStrings.h"
#include "android/LocalRef.h"

namespace androidhost {

namespace {
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Its destructor runs at thread exit. vm stays null unless this code did the attaching, so a
// thread that Java owns is not detached.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
}  // namespace

JNIEnv* EnvForThisThread(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, kJniVersion);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    // Only a detached thread can be helped by attaching; an unsupported JNI version, for one, ends
    // here.
    if (state != JNI_EDETACHED) return nullptr;

    thread_local ThreadAttachment attachment;
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    JNIEnv** out = &attached;  // Android's jni.h types the out-parameter exactly
#else
    void** out = reinterpret_cast<void**>(&attached);
#endif
    if (vm->AttachCurrentThread(out, nullptr) != JNI_OK) return nullptr;
    attachment.vm = vm;
    return attached;
}

std::optional<std::string> TakePendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::nullopt;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // Must come before the calls below, since most JNI functions may not be used while an
    // exception is pending.
    env->ExceptionClear();
    const std::string fallback = "an exception that cannot describe itself";
    if (!thrown) return fallback;
    LocalRef<jclass> type(env, env->GetObjectClass(thrown.get()));
    jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    if (!toString) {
        env->ExceptionClear();
        return fallback;
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return fallback;
    }
    return text ? FromJavaString(env, text.get()) : fallback;
}

}  // namespace androidhost

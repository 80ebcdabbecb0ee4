/*
 * Carries calls from the game to methods of the Android activity, and messages from Java back into
 * the scene. Outgoing calls use method ids resolved once at construction, and each is followed by
 * a check that clears whatever Java threw, so a failing host method costs a log line and not the
 * game. Incoming messages may arrive on any thread; they wait in a mailbox shared by the whole
 * process until OnInput delivers them. The mailbox accepts messages only while a host is
 * registered as its receiver.
 */
#include "android/JniAndroidHost.h"

#include <mutex>
#include <vector>

#include "android/JavaEnv.h"
#include "android/JavaStrings.h"
#include "android/LocalRef.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/native/Nativebridge.h"

namespace androidhost {

namespace {

struct JavaMethod {
    const char* name;
    const char* signature;
};

// In the order of JniAndroidHost::Method.
constexpr JavaMethod kMethods[] = {
    {"showBannerAd_QEV", "(Z)V"},
    {"showRectAd_QEV", "(Z)V"},
    {"showInterstitialAd_QEV", "()V"},
    {"showRewardedVideoAd_QEV", "()V"},
    {"showTips_QEV", "(Ljava/lang/String;)V"},
    {"isEnglish_QEV", "()Z"},
    {"postMessage_QEV", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"rateApp", "()V"},
};

// Holds native copies of the texts, because the Java references end when the native call returns.
struct HostMessage {
    bool named = false;  // false when Java passed a null object or method name
    std::string object, method, argument;
};

// Filled from Java threads, emptied on the game's thread; nothing here may log, since the log
// belongs to the game's thread.
struct Mailbox {
    std::mutex mutex;
    const JniAndroidHost* receiver = nullptr;
    std::vector<HostMessage> pending;
};

// A function's static, so it exists from first use and outlives each host; Java can call at a
// moment when no host is there.
Mailbox& TheMailbox() {
    static Mailbox mailbox;
    return mailbox;
}

// The texts are converted before the lock is taken, which keeps the lock short. Without a receiver
// the message is dropped.
void JNICALL SendMessageFromJava(JNIEnv* env, jclass, jstring object, jstring method, jstring argument) {
    HostMessage message{object && method, FromJavaString(env, object), FromJavaString(env, method),
                        FromJavaString(env, argument)};
    Mailbox& box = TheMailbox();
    std::lock_guard<std::mutex> lock(box.mutex);
    if (box.receiver) box.pending.push_back(std::move(message));
}

std::string Describe(const JavaMethod& m) { return std::string(m.name) + " " + m.signature; }

jvalue Boolean(bool b) {
    jvalue v;
    v.z = b ? JNI_TRUE : JNI_FALSE;
    return v;
}

}  // namespace

bool JniAndroidHost::RegisterNatives(JNIEnv* env, jclass messagesClass) {
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("sendMessage"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&SendMessageFromJava)},
    };
    // The count must match the table above. A failed registration leaves a Java exception pending,
    // which is taken below for the log.
    if (env && messagesClass && env->RegisterNatives(messagesClass, natives, 1) == JNI_OK) return true;
    const std::optional<std::string> why = env ? TakePendingException(env) : std::nullopt;
    engine::Log::Error("The host's message entry could not be registered" + (why ? ": " + *why : std::string()));
    return false;
}

// The bridge is given the address of the system that the scene holds, so game code reaches this
// host from here on.
JniAndroidHost& JniAndroidHost::Install(engine::Scene& scene, JavaVM* vm, jobject activity) {
    auto& host = scene.AddSystem<JniAndroidHost>(scene, vm, activity);
    game::Nativebridge::host = &host;
    return host;
}

JniAndroidHost::JniAndroidHost(engine::Scene& scene, JavaVM* vm, jobject activity) : scene_(scene), vm_(vm) {
    if (JNIEnv* env = Env(); env && activity) {
        // The caller's reference may be a local one that ends with its native call; a global
        // reference lasts until the destructor deletes it.
        activity_ = env->NewGlobalRef(activity);
        Resolve(env);
    }
    if (!activity_) engine::Log::Warning("The host has no activity: host calls are skipped");
    Mailbox& box = TheMailbox();
    std::lock_guard<std::mutex> lock(box.mutex);
    box.receiver = this;
    box.pending.clear();  // addressed to an earlier game
}

// The mailbox is released only if this host is still its receiver: when a newer host has already
// taken over, its registration and its messages must stay.
JniAndroidHost::~JniAndroidHost() {
    {
        Mailbox& box = TheMailbox();
        std::lock_guard<std::mutex> lock(box.mutex);
        if (box.receiver == this) {
            box.receiver = nullptr;
            box.pending.clear();
        }
    }
    if (activity_)
        if (JNIEnv* env = EnvForThisThread(vm_)) env->DeleteGlobalRef(activity_);
}

// Gives the environment ready for a call, or null. A stray exception is cleared every time, but it
// and a missing environment are each logged once per host.
JNIEnv* JniAndroidHost::Env() {
    JNIEnv* env = EnvForThisThread(vm_);
    if (!env) {
        if (!noEnvLogged_) engine::Log::Warning("The host cannot reach the Java VM: host calls are skipped");
        noEnvLogged_ = true;
        return nullptr;
    }
    // Calling into Java with an exception pending is undefined; it is not ours to report further.
    if (std::optional<std::string> stray = TakePendingException(env); stray && !strayExceptionLogged_) {
        engine::Log::Warning("A Java exception was pending before a host call and was cleared: " + *stray);
        strayExceptionLogged_ = true;
    }
    return env;
}

// The methods are looked up on the activity's own class, so an activity subclass's methods count.
void JniAndroidHost::Resolve(JNIEnv* env) {
    LocalRef<jclass> type(env, env->GetObjectClass(activity_));
    // kMethods and the Method values share this index, so a new method needs the same place in
    // both.
    for (int m = 0; m < kMethodCount; ++m) {
        methods_[m] = env->GetMethodID(type.get(), kMethods[m].name, kMethods[m].signature);
        if (methods_[m]) continue;
        // Cleared at once, because the next lookup may not run with an exception pending. The id
        // stays null, and the call functions return early on it.
        TakePendingException(env);  // NoSuchMethodError
        engine::Log::Warning("Host method " + Describe(kMethods[m]) + " is missing on the activity: its calls are skipped");
        failureLogged_[m] = true;
    }
}

// To be called after every call into Java: it clears the exception even when the log line is held
// back, which happens after a method's first failure.
bool JniAndroidHost::Failed(JNIEnv* env, Method m) {
    std::optional<std::string> thrown = TakePendingException(env);
    if (!thrown) return false;
    if (!failureLogged_[m])
        engine::Log::Warning("Host method " + Describe(kMethods[m]) + " threw " + *thrown + " (further failures of it are not logged)");
    failureLogged_[m] = true;
    return true;
}

// The values are passed unchecked, so their number and types must fit the method's signature in
// kMethods.
void JniAndroidHost::CallVoid(Method m, std::initializer_list<jvalue> args) {
    if (!activity_ || !methods_[m]) return;
    JNIEnv* env = Env();
    if (!env) return;
    env->CallVoidMethodA(activity_, methods_[m], args.begin());
    Failed(env, m);
}

void JniAndroidHost::CallWithTexts(Method m, std::initializer_list<const std::string*> texts) {
    if (!activity_ || !methods_[m]) return;
    JNIEnv* env = Env();
    if (!env) return;
    // Owns the local references until the call is over; args holds only bare copies of them.
    std::vector<LocalRef<jstring>> strings;
    std::vector<jvalue> args;
    strings.reserve(texts.size());
    for (const std::string* text : texts) {
        strings.emplace_back(env, NewJavaString(env, *text));
        // One text that cannot be made into a Java string cancels the whole call.
        if (!strings.back()) {
            Failed(env, m);  // OutOfMemoryError
            return;
        }
        jvalue v;
        v.l = strings.back().get();
        args.push_back(v);
    }
    env->CallVoidMethodA(activity_, methods_[m], args.data());
    Failed(env, m);
}

void JniAndroidHost::showBannerAd_QEV(bool show) { CallVoid(kBanner, {Boolean(show)}); }
void JniAndroidHost::showRectAd_QEV(bool show) { CallVoid(kRect, {Boolean(show)}); }
void JniAndroidHost::showInterstitialAd_QEV() { CallVoid(kInterstitial, {}); }
void JniAndroidHost::showRewardedVideoAd_QEV() { CallVoid(kRewardedVideo, {}); }
void JniAndroidHost::showTips_QEV(const std::string& message) { CallWithTexts(kTips, {&message}); }
void JniAndroidHost::postMessage_QEV(const std::string& eventName, const std::string& paramsJson) {
    CallWithTexts(kPostMessage, {&eventName, &paramsJson});
}
void JniAndroidHost::rateApp() { CallVoid(kRateApp, {}); }

// False also stands for no answer: no activity, no such method, no environment or an exception.
bool JniAndroidHost::isEnglish_QEV() {
    if (!activity_ || !methods_[kIsEnglish]) return false;
    JNIEnv* env = Env();
    if (!env) return false;
    const jboolean english = env->CallBooleanMethod(activity_, methods_[kIsEnglish]);
    // The exception check comes first, since the returned value means nothing when the method
    // threw.
    return !Failed(env, kIsEnglish) && english != JNI_FALSE;
}

void JniAndroidHost::OnInput() {
    std::vector<HostMessage> messages;
    {
        Mailbox& box = TheMailbox();
        std::lock_guard<std::mutex> lock(box.mutex);
        // The swap empties the mailbox under the lock, and delivery follows without it. A receiver
        // that leads Java to send another message on this thread would otherwise lock the mutex
        // twice; that message waits for the next OnInput.
        messages.swap(box.pending);
    }
    for (const HostMessage& m : messages) {
        if (!m.named) {
            engine::Log::Warning("A host message without an object or method name was dropped");
            continue;
        }
        scene_.SendMessage(m.object, m.method, m.argument);
    }
}

}  // namespace androidhost

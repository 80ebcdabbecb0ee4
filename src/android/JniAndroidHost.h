#pragma once
#include <jni.h>

#include <array>
#include <initializer_list>
#include <string>

#include "engine/core/SceneSystem.h"
#include "game/native/AndroidHost.h"

namespace engine { class Scene; }

namespace androidhost {

// The phone's host layer: each AndroidHost call is the activity's Java method of the same name,
// called through JNI. The activity answers through the static native method
// GameMessages.sendMessage(objectName, method, argument), which may arrive on any Java thread;
// the host queues it and, as a scene system, delivers it at the start of the next frame on the
// game's thread (a completed rewarded video is "Callback_RewardAd" to "Nativebridge").
// A method the activity lacks, or a Java exception, is cleared and logged once per method and
// never reaches the game; isEnglish_QEV then answers false.
class JniAndroidHost : public game::AndroidHost, public engine::SceneSystem {
public:
    static constexpr const char* kMessagesClass = "pursuit/host/GameMessages";

    // The VM that loaded the game's library (OnLibraryLoad); null until then.
    static inline JavaVM* loadedVm = nullptr;

    // Binds GameMessages.sendMessage to this library. Call once, from a thread whose class loader
    // sees the app's classes (JNI_OnLoad, or a call that came from Java). False, with a log line,
    // when the class does not declare the method.
    static bool RegisterNatives(JNIEnv* env, jclass messagesClass);

    // Adds a host for `activity` to the scene and points the bridge at it.
    static JniAndroidHost& Install(engine::Scene& scene, JavaVM* vm, jobject activity);

    // Holds a global reference to `activity`. Messages from Java go to the newest host; one that
    // arrives while no host exists is dropped.
    JniAndroidHost(engine::Scene& scene, JavaVM* vm, jobject activity);
    ~JniAndroidHost() override;
    JniAndroidHost(const JniAndroidHost&) = delete;
    JniAndroidHost& operator=(const JniAndroidHost&) = delete;

    void showBannerAd_QEV(bool show) override;
    void showRectAd_QEV(bool show) override;
    void showInterstitialAd_QEV() override;
    void showRewardedVideoAd_QEV() override;
    void showTips_QEV(const std::string& message) override;
    bool isEnglish_QEV() override;
    void postMessage_QEV(const std::string& eventName, const std::string& paramsJson) override;
    void rateApp() override;

    void OnInput() override;

private:
    enum Method { kBanner, kRect, kInterstitial, kRewardedVideo, kTips, kIsEnglish, kPostMessage, kRateApp, kMethodCount };

    // The calling thread's environment, with any exception left pending by other code cleared.
    JNIEnv* Env();
    void Resolve(JNIEnv* env);
    void CallVoid(Method m, std::initializer_list<jvalue> args);
    void CallWithTexts(Method m, std::initializer_list<const std::string*> texts);
    // Clears an exception the call threw; true when there was one.
    bool Failed(JNIEnv* env, Method m);

    engine::Scene& scene_;
    JavaVM* vm_;
    jobject activity_ = nullptr;  // global reference
    std::array<jmethodID, kMethodCount> methods_{};
    std::array<bool, kMethodCount> failureLogged_{};
    bool strayExceptionLogged_ = false;
    bool noEnvLogged_ = false;
};

}  // namespace androidhost

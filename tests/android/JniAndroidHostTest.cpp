/*
 * Drives the JNI host against a JVM and checks both directions. Calls from the game are recorded
 * by a Java activity as text; rewards and messages sent from Java wait until the scene's next
 * step. A test usually builds a fixture, acts through the bridge or the host, then compares the
 * activity's record and the captured log with what it expects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestJvm.h"
#include "android/JniAndroidHost.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/native/Nativebridge.h"

using androidhost::JniAndroidHost;
using engine::LogCapture;
using game::Nativebridge;

namespace {

// JNI class names take slashes, not dots.
constexpr const char* kRecording = "pursuit/hosttest/RecordingActivity";
constexpr const char* kMismatched = "pursuit/hosttest/MismatchedActivity";

// A game scene whose bridge is bound to a Java activity through the JNI host.
struct JniFixture {
    // Members are destroyed in reverse order: the scene goes before the activity it calls, and the
    // log and this watch outlast both.
    JniCheckWatch jniCheck;
    LogCapture log;
    JavaInstance activity;
    engine::Scene scene;
    JniAndroidHost* host = nullptr;
    Nativebridge* bridge = nullptr;

    explicit JniFixture(const char* activityClass = kRecording) : activity(activityClass) {
        host = &JniAndroidHost::Install(scene, TestVm(), activity.get());
        bridge = Nativebridge::Instance();
        bridge->Init();
    }
    // Takes the record: each call returns what was recorded since the last one, so a test can
    // compare one step at a time.
    std::string Calls() { return activity.CallString("takeCalls"); }
    int Warnings() const {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.level >= engine::LogLevel::Warning;
        return n;
    }
};

// Stores a message as method, space, argument. An empty argument still leaves the space, hence the
// expected "Echo " in the message test.
struct MessageProbe : engine::Component {
    std::vector<std::string> heard;
    bool OnMessage(std::string_view method, std::string_view argument) override {
        heard.push_back(std::string(method) + " " + std::string(argument));
        return true;
    }
};

TEST(JniAndroidHost, EveryBridgeCallReachesTheActivityWithItsJavaArguments) {
    JniFixture f;
    struct Case {
        std::function<void(Nativebridge&)> call;
        std::string record;
    };
    const std::vector<Case> cases = {
        {[](Nativebridge& b) { b.ShowBanner(true); }, "showBannerAd_QEV(true)"},
        {[](Nativebridge& b) { b.ShowBanner(false); }, "showBannerAd_QEV(false)"},
        {[](Nativebridge& b) { b.ShowRectAd(true); }, "showRectAd_QEV(true)"},
        {[](Nativebridge& b) { b.ShowRectAd(false); }, "showRectAd_QEV(false)"},
        {[](Nativebridge& b) { b.ShowInterstitialAd(); }, "showInterstitialAd_QEV()"},
        {[](Nativebridge& b) { b.ShowRewardedVideoAd(); }, "showRewardedVideoAd_QEV()"},
        {[](Nativebridge& b) { b.ShowTips("金币不足"); }, R"(showTips_QEV("\u91d1\u5e01\u4e0d\u8db3"))"},
        {[](Nativebridge& b) { b.ReportAnalytics("Button_Event", game::EventParams("menu", "menu_gameMode", "0")); },
         R"(postMessage_QEV("Button_Event", "{\"page\":\"menu\",\"btn_name\":\"menu_gameMode\",\"btn_type\":\"0\"}"))"},
        {[](Nativebridge& b) { b.ReportAnalytics("Button_Event", game::EventParams_Two("商店", "game_rate", "3", "1")); },
         R"(postMessage_QEV("Button_Event", "{\"page\":\"\u5546\u5e97\",\"btn_name\":\"game_rate\",\"RateNo\":\"3\",\"btn_type\":\"1\"}"))"},
        {[](Nativebridge& b) { b.ShowRateApp(); }, "rateApp()"},
        {[](Nativebridge& b) { b.IsEnglish(); }, "isEnglish_QEV()"},
    };
    for (const Case& c : cases) {
        c.call(*f.bridge);
        EXPECT_EQ(f.Calls(), c.record);
    }
    EXPECT_TRUE(f.bridge->IsEnglish());
    // The answer was true until now, so a host or bridge that kept the first answer would fail the
    // next check.
    f.activity.Call("setEnglish", false);
    EXPECT_FALSE(f.bridge->IsEnglish());
    EXPECT_EQ(f.Warnings(), 0) << "the JVM resolved every name and signature";
}

TEST(JniAndroidHost, TextsArriveAsTheirUtf16Characters) {
    JniFixture f;
    // In the last case each byte outside a well-formed sequence becomes its own U+FFFD: the lone
    // 80 gives one, the cut-off E4 B8 two, the overlong C0 80 two and the encoded surrogate ED A0
    // 80 three. The case with a zero byte gives its length, 3, because the literal would otherwise
    // end at that byte.
    const struct {
        std::string utf8;
        std::string java;
    } cases[] = {
        {"", R"("")"},
        {"say \"hi\" \\ ok", R"("say \"hi\" \\ ok")"},
        {"看视频领金币", R"("\u770b\u89c6\u9891\u9886\u91d1\u5e01")"},
        {"car \xF0\x9F\x9A\x97!", R"("car \ud83d\ude97!")"},  // outside the BMP: a surrogate pair
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"bad \x80 \xE4\xB8 \xC0\x80 \xED\xA0\x80 end", R"("bad \ufffd \ufffd\ufffd \ufffd\ufffd \ufffd\ufffd\ufffd end")"},
    };
    for (const auto& c : cases) {
        f.host->showTips_QEV(c.utf8);
        EXPECT_EQ(f.Calls(), "showTips_QEV(" + c.java + ")");
    }
    f.host->postMessage_QEV("事件", "{\"页\":\"商店\"}");
    EXPECT_EQ(f.Calls(), R"(postMessage_QEV("\u4e8b\u4ef6", "{\"\u9875\":\"\u5546\u5e97\"}"))");
}

TEST(JniAndroidHost, TextsPassedToJavaAreNotKeptAlive) {
    JniFixture f;
    // JNI frees local references by itself when a native method returns to Java. These calls start
    // in native code, so a reference left behind would keep the text reachable and fail the check.
    f.host->showTips_QEV("提示");
    EXPECT_TRUE(f.activity.CallBoolean("lastTextCollected"));
    f.host->postMessage_QEV("Video_Event", "{}");
    EXPECT_TRUE(f.activity.CallBoolean("lastTextCollected"));
}

TEST(JniAndroidHost, MissingOrMismatchedMethodsAreSkippedAndLoggedOnceEach) {
    JniFixture f(kMismatched);
    // The second round tells "once each" from "every time": eight methods called twice make
    // sixteen skipped calls but only eight warnings.
    for (int round = 0; round < 2; ++round) {
        f.host->showBannerAd_QEV(true);
        f.host->showRectAd_QEV(true);
        f.host->showInterstitialAd_QEV();
        f.host->showRewardedVideoAd_QEV();
        f.host->showTips_QEV("x");
        EXPECT_FALSE(f.host->isEnglish_QEV());
        f.host->postMessage_QEV("a", "b");
        f.host->rateApp();
        // A failed JNI method lookup leaves an exception pending, which the host must clear before
        // it makes further calls.
        EXPECT_FALSE(TestEnv()->ExceptionCheck());
    }
    for (const char* m : {"showBannerAd_QEV (Z)V", "showRectAd_QEV (Z)V", "showInterstitialAd_QEV ()V",
                          "showRewardedVideoAd_QEV ()V", "showTips_QEV (Ljava/lang/String;)V", "isEnglish_QEV ()Z",
                          "postMessage_QEV (Ljava/lang/String;Ljava/lang/String;)V", "rateApp ()V"})
        EXPECT_EQ(f.log.Count(std::string("Host method ") + m + " is missing on the activity"), 1) << m;
    EXPECT_EQ(f.Warnings(), 8);
}

TEST(JniAndroidHost, JavaExceptionsAreClearedAndLoggedOncePerMethod) {
    JniFixture f;
    f.activity.Call("failWith", "ad layer down");
    for (int round = 0; round < 2; ++round) {
        f.host->showBannerAd_QEV(true);
        f.host->showTips_QEV("x");
        EXPECT_FALSE(f.host->isEnglish_QEV()) << "a failed query answers false";
        f.host->rateApp();
        EXPECT_FALSE(TestEnv()->ExceptionCheck());
    }
    // The activity records a call before it throws, so both rounds appear in full: a failure does
    // not stop later calls, only later log entries.
    EXPECT_EQ(f.Calls(), "showBannerAd_QEV(true)\nshowTips_QEV(\"x\")\nisEnglish_QEV()\nrateApp()\n"
                         "showBannerAd_QEV(true)\nshowTips_QEV(\"x\")\nisEnglish_QEV()\nrateApp()");
    for (const char* m : {"showBannerAd_QEV", "showTips_QEV", "isEnglish_QEV", "rateApp"})
        EXPECT_EQ(f.log.Count(std::string("Host method ") + m), 1) << m;
    EXPECT_TRUE(f.log.Contains("threw java.lang.IllegalStateException: ad layer down"));

    // A null text ends the failures, as the true answer below shows.
    f.activity.Call("failWith", static_cast<const char*>(nullptr));
    EXPECT_TRUE(f.host->isEnglish_QEV()) << "a method that failed once is still called";
    EXPECT_EQ(f.Calls(), "isEnglish_QEV()");
}

TEST(JniAndroidHost, AnExceptionLeftPendingByOtherCodeIsClearedBeforeTheCall) {
    JniFixture f;
    JNIEnv* env = TestEnv();
    jclass type = env->FindClass("java/lang/RuntimeException");
    // ThrowNew only marks the exception as pending. JNI permits few functions in that state, so
    // the host must clear it before calling the activity; logging its text keeps the other code's
    // error from being lost.
    env->ThrowNew(type, "left over");
    f.host->showBannerAd_QEV(false);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(type);
    EXPECT_EQ(f.Calls(), "showBannerAd_QEV(false)");
    EXPECT_TRUE(f.log.Contains("pending before a host call and was cleared: java.lang.RuntimeException: left over"));
}

TEST(JniAndroidHost, RewardFromTheActivityReachesTheGameAtTheStartOfTheNextFrame) {
    JniFixture f;
    std::vector<std::string> rewards;
    // A default id belongs to no thread, so the later comparison also fails if the callback never
    // ran.
    std::thread::id rewardThread;
    f.bridge->rewardCallback = [&](const std::string& text) {
        rewards.push_back(text);
        rewardThread = std::this_thread::get_id();
    };
    f.bridge->ShowRewardedVideoAd();
    EXPECT_EQ(f.Calls(), "showRewardedVideoAd_QEV()");

    f.activity.Call("rewardFromAnotherThread");
    EXPECT_TRUE(rewards.empty()) << "nothing runs on the Java thread";
    f.scene.Step(0.1f);
    EXPECT_EQ(rewards, std::vector<std::string>{"25"});
    EXPECT_EQ(rewardThread, std::this_thread::get_id());

    f.activity.Call("rewardFromAnotherThread");  // a second answer to the same request
    f.scene.Step(0.1f);
    // One request pays once: the second answer is ignored, without a warning.
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(f.Warnings(), 0);
}

TEST(JniAndroidHost, MessagesCarryTheirTextsAndNamelessOnesAreDropped) {
    JniFixture f;
    auto* probe = f.scene.CreateObject("Probe")->AddComponent<MessageProbe>();
    // The lone high surrogate has no UTF-8 form, so it arrives as EF BF BD, which is U+FFFD.
    const std::u16string object = u"Probe", method = u"Echo", text = u"金\U0001F697", lone = u"x\xD800y";
    f.activity.Call("sendFromAnotherThread", &object, &method, &text);
    f.activity.Call("sendFromAnotherThread", &object, &method, &lone);
    // A null text is still a message and arrives as an empty argument; a null object name leaves
    // nobody to address, so only the next one is dropped.
    f.activity.Call("sendFromAnotherThread", &object, &method, nullptr);
    f.activity.Call("sendFromAnotherThread", nullptr, &method, &text);
    f.scene.Step(0.1f);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"Echo 金\xF0\x9F\x9A\x97", "Echo x\xEF\xBF\xBDy", "Echo "}));
    EXPECT_EQ(f.log.Count("A host message without an object or method name was dropped"), 1);
}

TEST(JniAndroidHost, AMessageWithNoGameToTakeItIsDropped) {
    // The inner scope destroys the first fixture, which leaves a stretch with no host before the
    // second. The new game's callback must hear neither reward.
    std::vector<std::string> rewards;
    {
        JniFixture old;
        old.activity.Call("rewardFromAnotherThread");  // queued, but the game ends before its next frame
    }
    JavaInstance activity(kRecording);
    activity.Call("rewardFromAnotherThread");  // no game at all
    JniFixture f;
    f.bridge->rewardCallback = [&](const std::string& text) { rewards.push_back(text); };
    f.scene.Step(0.1f);
    EXPECT_TRUE(rewards.empty());
}

TEST(JniAndroidHost, ACallFromAThreadTheVmHasNotSeenAttachesItUntilItEnds) {
    JniFixture f;
    // A JNIEnv belongs to one thread, so this new thread has none until it is attached. The join
    // makes sure it has ended before the activity is asked about it.
    std::thread([&] { f.host->showRectAd_QEV(true); }).join();
    EXPECT_EQ(f.Calls(), "showRectAd_QEV(true)");
    EXPECT_FALSE(f.activity.CallBoolean("lastCallerAlive")) << "the thread was detached when it ended";
}

TEST(JniAndroidHost, RegisteringOnAClassWithoutTheEntryFailsAndSaysSo) {
    LogCapture log;
    JNIEnv* env = TestEnv();
    jclass type = env->FindClass(kRecording);
    // JNI raises NoSuchMethodError when the class declares no matching native method; the host has
    // to clear it as well as return false. Registration needs only the class, so no fixture is
    // built.
    EXPECT_FALSE(JniAndroidHost::RegisterNatives(env, type));
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(type);
    EXPECT_TRUE(log.Contains("The host's message entry could not be registered", engine::LogLevel::Error));
}

}  // namespace

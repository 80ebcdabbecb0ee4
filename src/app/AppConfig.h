#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/gl/GlDialect.h"

namespace app {

// How the desktop host answers a request for a rewarded video.
struct VideoBehaviour {
    enum class Kind { Complete, Never, Timed };
    Kind kind = Kind::Complete;  // Complete: the reward arrives on the next frame
    double seconds = 0;          // Timed: length of the video the player may leave early
};

// Every option of the program, already validated. Optional members are "not given".
struct AppConfig {
    static constexpr double kHeadlessDt = 1.0 / 60.0;
    static constexpr int kHeadlessWidth = 750, kHeadlessHeight = 1334;
    static constexpr int kWindowWidth = 450, kWindowHeight = 800;
    static constexpr double kWindowedVideoSeconds = 3;
    static constexpr double kMinFrameTime = 1e-4, kMaxFrameTime = 1;  // --dt

    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::optional<double> dt;  // fixed frame time; headless always uses one (default 1/60)
    int width = kWindowWidth, height = kWindowHeight;
    std::optional<std::uint64_t> seed;
    std::string prefsPath;
    std::optional<std::int64_t> nowEpochSeconds;  // local clock at start; none: the machine's
    engine::SystemLanguage language = engine::SystemLanguage::English;
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    VideoBehaviour video;
    std::string scriptPath;
    std::string dumpPath;
    std::int64_t dumpEvery = 0;  // 0: only on request and at the last frame
    std::string hostLogPath;
    std::string screenshotPath;
    std::int64_t screenshotFrame = 0;
    std::string recordPath;
    bool autopilot = false;
    engine::GlDialect gl = engine::GlDialect::Core;  // the window's context

    // The frame time the loop uses: fixed when headless or when --dt is given.
    double FixedDt() const { return dt.value_or(kHeadlessDt); }
};

// $XDG_DATA_HOME/pursuit/prefs.db when that is an absolute path, else
// $HOME/.local/share/pursuit/prefs.db when that is one; empty when neither is.
std::string DefaultPrefsPath();

// The device language of the environment's locale (LC_ALL, then LC_MESSAGES, then LANG);
// English when none is set.
engine::SystemLanguage LanguageFromEnvironment();

}  // namespace app

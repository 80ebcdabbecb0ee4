#pragma once
#include <cstdint>

namespace engine {

// Clock values of the running scene. Game time is scaled by timeScale; real time is not.
struct Time {
    float deltaTime = 0;          // scaled frame time (the fixed step inside physics hooks)
    float unscaledDeltaTime = 0;  // frame time before scaling
    double time = 0;              // game time since the scene started
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333f;  // frame time above this is cut before physics and game time
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

// A local calendar date and time of day (no time zone: the device's local clock).
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int DayOfYear() const;  // 1..366
    bool operator==(const DateTime&) const = default;

    static DateTime FromEpochSeconds(std::int64_t seconds);
    std::int64_t ToEpochSeconds() const;
    static bool Parse(const char* text, DateTime& out);  // "YYYY-MM-DDTHH:MM:SS"
    static DateTime LocalNow();                          // the machine's local clock
};

// The local clock the game reads: a start moment plus the scene's real time.
struct LocalClock {
    std::int64_t startEpochSeconds = 0;
    DateTime Now(double realtimeSinceStartup) const {
        return DateTime::FromEpochSeconds(startEpochSeconds + static_cast<std::int64_t>(realtimeSinceStartup));
    }
};

}  // namespace engine

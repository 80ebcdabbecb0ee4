#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"

namespace game {

// Asks for 60 frames a second and, while enabled, shows the measured frame rate in the corner of
// the screen (the tuning panel's frame-rate switch enables it).
class FrameRateManager : public engine::Component {
public:
    struct TextStyle {
        float fontSize = 14;
        engine::Color normalTextColor = engine::Color::White();
    };

    static constexpr int targetFrameRate = 60;
    static constexpr float refreshSeconds = 0.2f;

    engine::Color textColor = engine::Color::White();
    int guiFontSize = 50;
    std::string label;
    TextStyle style;
    float count = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnOverlay() override;

    // "{0:N2}": two decimals with thousands separators.
    static std::string FormatN2(float value);

private:
    engine::Routine Measure();
};

}  // namespace game

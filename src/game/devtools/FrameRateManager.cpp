#include "game/devtools/FrameRateManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/render/OverlayLabel.h"

namespace game {

namespace {
const engine::OverlayLabel::Rect kLabelRect{300, 50, 500, 300};
}

void FrameRateManager::OnCreate() { scene().time.targetFrameRate = targetFrameRate; }

void FrameRateManager::OnStart() { StartRoutine(Measure()); }

// Measured on real time: the frame rate is still worth reading while the game is paused (a
// paused frame has no game time to divide by, and a game-time wait would never end).
engine::Routine FrameRateManager::Measure() {
    for (;;) {
        const float frame = time().unscaledDeltaTime;
        if (frame > 0) {
            count = 1.0f / frame;
            label = FormatN2(count);
        }
        co_await engine::WaitRealSeconds{refreshSeconds};
    }
}

void FrameRateManager::OnOverlay() {
    style.fontSize = static_cast<float>(guiFontSize);
    style.normalTextColor = textColor;
    engine::OverlayLabel::Draw(kLabelRect, label, style.fontSize, style.normalTextColor);
}

std::string FrameRateManager::FormatN2(float value) {
    if (!std::isfinite(value)) return value > 0 ? "Infinity" : (value < 0 ? "-Infinity" : "NaN");
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(std::fabs(value)));
    std::string text(digits);
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    const bool negative = value < 0 && text != "0.00";
    return (negative ? "-" : "") + grouped + text.substr(point);
}

}  // namespace game

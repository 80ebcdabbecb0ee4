#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace game {

// Makes a button grow while it is pressed: by scale, or by resizing its rectangle.
class BtnPressedResize : public engine::Component, public engine::ui::PointerListener {
public:
    float btnPressedSize = 1.25f;
    bool usePixelAdjust = false;
    float pixelWidth = 367;
    float pixelHeight = 145;
    float initPixelWidth = 0;
    float initPixelHeight = 0;

    void OnStart() override;
    void OnPointerDown(const engine::ui::PointerEvent& e) override;
    void OnPointerUp(const engine::ui::PointerEvent& e) override;
};

}  // namespace game

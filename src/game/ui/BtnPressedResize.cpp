/*
 * Reads the rectangle's size at the first frame, then swaps either that size or the local scale on
 * press and puts it back on release. Both handlers read usePixelAdjust afresh, so it has to stay
 * the same between press and release.
 */
#include "game/ui/BtnPressedResize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BtnPressedResize::OnStart() {
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
        initPixelWidth = rect->size().x;
        initPixelHeight = rect->size().y;
    }
}

void BtnPressedResize::OnPointerDown(const engine::ui::PointerEvent&) {
    if (usePixelAdjust) {
        if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->SetSize({pixelWidth, pixelHeight});
    } else {
        transform().SetLocalScale({btnPressedSize, btnPressedSize, 1});
    }
}

void BtnPressedResize::OnPointerUp(const engine::ui::PointerEvent&) {
    if (usePixelAdjust) {
        if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->SetSize({initPixelWidth, initPixelHeight});
    } else {
        // Release sets scale 1 rather than a remembered scale.
        transform().SetLocalScale({1, 1, 1});
    }
}

}  // namespace game

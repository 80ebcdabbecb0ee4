/*
 * Compares the screen's height to its width and shifts both pictures by the same amount if the
 * ratio passes tallAspect.
 */
#include "game/ui/FixedUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
void RaiseBy(engine::GameObject* object, float dy) {
    if (!object) return;
    if (auto* rect = object->GetComponent<engine::ui::RectTransform>())
        rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vec2(0, dy));
}
}  // namespace

void FixedUI::OnStart() {
    const engine::Screen& screen = scene().screen;
    if (screen.width <= 0) return;
    const float aspect = static_cast<float>(screen.height) / static_cast<float>(screen.width);
    // 1920 by 1080 gives about 1.778 and stays put; 2400 by 1080 gives about 2.22 and is raised.
    if (static_cast<double>(aspect) <= tallAspect) return;
    RaiseBy(Mode1_Img, raise);
    RaiseBy(Mode2_Img, raise);
}

}  // namespace game

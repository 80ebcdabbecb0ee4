/*
 * Picks a scale from the screen's shape and writes it only when x or y differs; a square screen
 * gets 1.
 */
#include "game/ui/LandscapeScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void LandscapeScale::Apply() {
    const engine::Screen& screen = scene().screen;
    const float k = screen.width > screen.height ? landscapeScale : 1.0f;
    engine::Transform& t = transform();
    if (t.localScale().x != k || t.localScale().y != k) t.SetLocalScale({k, k, 1});
}

}  // namespace game

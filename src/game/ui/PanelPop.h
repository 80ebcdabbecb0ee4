#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Anim.h"

namespace game {

// A dialog card grows into place as its panel shows. On real time: dialogs also show while the
// game is paused at time scale 0.
inline void PopIn(engine::GameObject* card) {
    constexpr float kStartScale = 0.85f, kSeconds = 0.18f;
    if (!card) return;
    engine::Transform& t = card->transform();
    engine::anim::StopAllOn(&t);
    t.SetLocalScale({kStartScale, kStartScale, 1});
    engine::anim::ScaleTo(t, 1.0f, kSeconds).Unscaled();
}

}  // namespace game

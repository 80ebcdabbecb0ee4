/*
 * Turns by speed times frame time, so the rate doesn't depend on frame rate.
 */
#include "game/enemies/Rotor.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotor::OnUpdate() { transform().Rotate(engine::Vec3(0, 1, 0), rotSpeed * time().deltaTime, engine::Space::Self); }

}  // namespace game

/*
 * Hands the object's delayed destruction to the scene at creation, so no countdown runs here.
 */
#include "game/world/DelayDestroyMyself.h"

#include "engine/core/Scene.h"

namespace game {

void DelayDestroyMyself::OnCreate() { scene().Destroy(&gameObject(), delayDuration); }

}  // namespace game

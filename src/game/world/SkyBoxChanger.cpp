/*
 * Asks the sky manager for a new sky at the first frame and at each start event; the subscription
 * lasts only while the component is enabled.
 */
#include "game/world/SkyBoxChanger.h"

#include "game/core/UIMessager.h"
#include "game/world/SkyBoxManager.h"

namespace game {

void SkyBoxChanger::OnStart() { OnRunStarting(); }
void SkyBoxChanger::OnEnable() { UIMessager::StartSubGameEvent.Subscribe(this, &SkyBoxChanger::OnRunStarting); }
void SkyBoxChanger::OnDisable() { UIMessager::StartSubGameEvent.Unsubscribe(this, &SkyBoxChanger::OnRunStarting); }

void SkyBoxChanger::OnRunStarting() {
    if (SkyBoxManager* sky = SkyBoxManager::Instance()) sky->ChangeSkyBox();
}

}  // namespace game

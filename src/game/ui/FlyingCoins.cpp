/*
 * Turns each coin event into one animated image. Fly projects the car's world position to the
 * screen, takes the next image from the coins list and animates it to the destination, then
 * switches it off for reuse. The event subscription lasts only while the component is enabled.
 */
#include "game/ui/FlyingCoins.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Anim.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/player/PlayerCar.h"
#include "game/player/PlayerManager.h"

namespace game {

using DC = DataController;

void FlyingCoins::OnEnable() { GameMessager::GetCoinEvent.Subscribe(this, &FlyingCoins::Fly); }
void FlyingCoins::OnDisable() { GameMessager::GetCoinEvent.Unsubscribe(this, &FlyingCoins::Fly); }

void FlyingCoins::Fly(int coinsNum) {
    // An empty list must be refused here, because its size is the divisor when a coin is picked
    // below.
    if (coinsNum <= 0 || coins.empty() || !destination || DC::topPanel != DC::TopPanel::InGame) return;
    PlayerManager* pm = PlayerManager::Instance();
    PlayerCar* car = pm ? pm->GetPlayer() : nullptr;
    engine::Camera* cam = engine::Camera::Main(scene());
    auto* target = destination->GetComponent<engine::ui::RectTransform>();
    if (!car || !cam || !target) return;
    std::optional<engine::Vec3> from = cam->WorldToScreenPoint(car->transform().position(), scene().screen);
    // Without a screen point for the car there is nowhere to start from.
    if (!from) return;

    // With 3 coins the picks run 0, 1, 2, 0, so the longest-used image is taken over first.
    engine::ui::Image* coin = coins[next++ % coins.size()].get();
    auto* rt = coin ? coin->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt) return;
    // A coin still in flight is taken over: stop its move before starting the new one.
    engine::anim::StopAllOn(static_cast<const engine::Object*>(rt));
    coin->gameObject().SetActive(true);
    rt->SetScreenPosition(engine::Vec2(from->x, from->y));
    rt->transform().SetLocalScale({1, 1, 1});
    engine::Ref<engine::ui::RectTransform> ref(rt);
    engine::Ref<engine::ui::RectTransform> to(target);
    // The animation is keyed to rt, the object StopAllOn is given above. Only k runs from 0 to 1;
    // the target's position is read at each step, so a moving target is still met.
    engine::anim::Animate<float>(
        static_cast<const engine::Object*>(rt), [] { return 0.0f; },
        [ref, to, start = engine::Vec2(from->x, from->y)](const float& k) {
            if (!ref || !to) return;
            ref->SetScreenPosition(start + (to->ScreenPosition() - start) * k);
            // Halfway, k = 0.5 gives 1 - 0.4 * 0.5 = 0.8.
            float s = 1 + (endScale - 1) * k;
            ref->transform().SetLocalScale({s, s, 1});
        },
        1.0f, flySeconds)
        .WhenDone([ref] {
            if (ref) ref->gameObject().SetActive(false);
        });
}

}  // namespace game

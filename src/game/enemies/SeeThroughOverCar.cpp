/*
 * Fades an object's materials while its screen rectangle overlaps the player car's. OnStart
 * records each material's starting alpha and blend flag, OnLateUpdate moves one shared factor,
 * alpha_, towards its target, and Apply writes the recorded values scaled by it. Because Apply
 * starts from the records and not from the current colours, repeated fades do not add up.
 */
#include "game/enemies/SeeThroughOverCar.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnBounds.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerCar.h"
#include "game/player/PlayerManager.h"

namespace game {

namespace {
// The screen rectangle (x0, y0, x1, y1) round a world box; empty when part of it is behind the camera.
std::optional<engine::Vec4> ScreenRect(const engine::Camera& cam, const engine::Bounds& b, const engine::Screen& screen) {
    // Starts inside out, so the first corner sets all four sides.
    engine::Vec4 r(INFINITY, INFINITY, -INFINITY, -INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` pick max or min per axis: 5 (binary 101) gives max x, min y, max z.
        const engine::Vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                             (corner & 4) ? b.max.z : b.min.z);
        const std::optional<engine::Vec3> s = cam.WorldToScreenPoint(p, screen);
        if (!s) return std::nullopt;
        r = {std::min(r.x, s->x), std::min(r.y, s->y), std::max(r.z, s->x), std::max(r.w, s->y)};
    }
    return r;
}
}  // namespace

bool SeeThroughOverCar::CoversCar() const {
    const PlayerManager* players = PlayerManager::Instance();
    const PlayerCar* car = players ? players->GetPlayer() : nullptr;
    const engine::Camera* cam = engine::Camera::Main(scene());
    if (!car || !car->gameObject().activeInHierarchy() || !cam) return false;
    const std::optional<engine::Bounds> mine = engine::DrawnBounds(gameObject());
    const std::optional<engine::Bounds> its = engine::DrawnBounds(car->gameObject());
    if (!mine || !its) return false;
    const std::optional<engine::Vec4> a = ScreenRect(*cam, *mine, scene().screen);
    const std::optional<engine::Vec4> b = ScreenRect(*cam, *its, scene().screen);
    // Strict comparisons, so rectangles that only share an edge do not overlap; a box partly
    // behind the camera counts as not covering.
    return a && b && a->x < b->z && b->x < a->z && a->y < b->w && b->y < a->w;
}

void SeeThroughOverCar::OnStart() {
    // The shadow and blurred discs fade with the rest; they are blended anyway.
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const engine::MaterialPtr& m : r->materials())
            if (m) parts_.push_back({m, m->color.a, m->transparent});
}

void SeeThroughOverCar::OnLateUpdate() {
    const float target = CoversCar() ? seeThroughAlpha : 1.0f;
    const float step = fadeSpeed * time().deltaTime;
    // The clamp lands exactly on the target, which lets the equality test below end the fade. At
    // speed 4, going from 1 to 0.3 takes 0.175 s.
    const float next = alpha_ < target ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
    if (next == alpha_) return;
    alpha_ = next;
    Apply();
}

void SeeThroughOverCar::OnDisable() {
    // A pooled copy comes back solid.
    alpha_ = 1;
    // Written at once: with alpha_ already 1, a later OnLateUpdate clear of the car would see no
    // change and leave the materials faded.
    Apply();
}

void SeeThroughOverCar::Apply() {
    for (const Part& p : parts_) {
        p.material->transparent = p.transparent || alpha_ < 1;
        p.material->color.a = p.alpha * alpha_;
    }
}

}  // namespace game

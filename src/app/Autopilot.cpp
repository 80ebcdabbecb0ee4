#include "app/Autopilot.h"

#include <cmath>

#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "game/core/DataController.h"
#include "game/enemies/EnemyCar.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/SteeringWheel.h"
#include "game/world/CoinManager.h"
#include "game/world/PoolManager.h"

namespace app {

using DC = game::DataController;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kDeadZoneDegrees = 4.0f;
constexpr float kRadialGain = 25.0f;      // degrees of correction per unit off the middle line
constexpr float kJoystickReach = 0.12f;   // of the screen height
constexpr float kWheelRadius = 0.12f;     // of the screen height
constexpr float kWheelStepPerDegree = 0.02f;
}  // namespace

void Autopilot::Hold(engine::Scene& scene, Vec2 at) {
    if (!held_) scene.input.PointerPress(at);
    else scene.input.PointerMove(at);
    held_ = at;
}

void Autopilot::Release(engine::Scene& scene) {
    if (held_) scene.input.PointerRelease(*held_);
    held_.reset();
}

namespace {
constexpr const char* kDangerTags[] = {game::EnemyManager::kSmallTag, game::EnemyManager::kBigTag,
                                       game::EnemyManager::kMissileTag};
constexpr float kDangerRange = 9.0f;   // police cars closer than this push the car away
constexpr float kLookAhead = 0.5f;     // seconds: where a chaser will be
constexpr float kCoinRange = 14.0f;    // coins closer than this pull the car
constexpr float kCoinPull = 0.9f;

template <class Fn>
void ForEachActive(const char* tag, Fn&& fn) {
    if (const game::PoolManager* pools = game::PoolManager::Instance()) pools->ForEachActive(tag, fn);
}
}  // namespace

// CarVsCops: flee the police cars and missiles that are close (where they will be in a moment,
// the nearest weighing most), and otherwise make for the nearest coin on the ground, with a
// slow slalom so that an empty road is not driven dead straight.
Vec3 Autopilot::ChaseDirection(engine::Scene& scene, const Vec3& pos, const Vec3& f) const {
    double t = scene.time.time * 0.4 + slalomClock_;
    Vec3 want = Vec3(f.x, 0, f.z) + Vec3(static_cast<float>(std::sin(t)) * 0.3f, 0, 0);
    Vec3 flee(0);
    for (const char* tag : kDangerTags)
        ForEachActive(tag, [&](const engine::GameObject& enemy) {
            const auto* car = enemy.GetComponent<game::EnemyCar>();
            const float speed = car ? car->moveSpeed : 0.0f;
            Vec3 at = enemy.transform().position() + enemy.transform().forward() * speed * kLookAhead;
            Vec3 away(pos.x - at.x, 0, pos.z - at.z);
            const float d = glm::length(away);
            if (d > kDangerRange || d < 1e-3f) return;
            const float w = (kDangerRange - d) / kDangerRange;
            flee += away / d * (w * w * 6.0f);
        });
    const engine::GameObject* nearest = nullptr;
    float best = kCoinRange;
    ForEachActive(game::CoinManager::kCoinTag, [&](const engine::GameObject& coin) {
        const Vec3 c = coin.transform().position();
        if (c.y < -1) return;  // taken, waiting to come back
        const float d = glm::length(Vec3(c.x - pos.x, 0, c.z - pos.z));
        if (d < best) {
            best = d;
            nearest = &coin;
        }
    });
    if (nearest) {
        const Vec3 c = nearest->transform().position();
        want += engine::math::Normalized(Vec3(c.x - pos.x, 0, c.z - pos.z)) * kCoinPull;
    }
    return want + flee;
}

float Autopilot::WantedTurn(engine::Scene& scene, const Vec3& pos, const Vec3& forward) const {
    Vec3 f = engine::math::Normalized(Vec3(forward.x, 0, forward.z));
    Vec3 want;
    if (DC::gameMode == DC::GameMode::LoopDrive) {
        Vec3 radial = engine::math::Normalized(Vec3(pos.x, 0, pos.z));
        if (radial == Vec3(0)) radial = Vec3(1, 0, 0);
        Vec3 tangent(-radial.z, 0, radial.x);
        if (glm::dot(tangent, f) < 0) tangent = -tangent;
        float off = std::sqrt(pos.x * pos.x + pos.z * pos.z) - kLoopRadius;
        float correction = engine::math::Clamp(off * kRadialGain, -60.0f, 60.0f) * engine::math::kDeg2Rad;
        // Lean the wanted direction inwards when outside the lane, outwards when inside.
        want = std::cos(correction) * tangent - std::sin(correction) * radial;
    } else {
        want = ChaseDirection(scene, pos, f);
    }
    return engine::math::SignedAngle(f, want, Vec3(0, 1, 0));
}

void Autopilot::BeforeFrame(engine::Scene& scene, bool standBy) {
    if (standBy) {
        held_.reset();
        handBackIn_ = kHandBackFrames;
        return;
    }
    if (handBackIn_ > 0) {
        --handBackIn_;
        return;
    }
    game::PlayerManager* pm = game::PlayerManager::Instance();
    game::PlayerCar* car = pm ? pm->player.get() : nullptr;
    if (DC::topPanel != DC::TopPanel::InGame || !car || !car->gameObject().activeInHierarchy()) {
        Release(scene);
        return;
    }
    const float w = static_cast<float>(scene.screen.width), h = static_cast<float>(scene.screen.height);
    float turn = WantedTurn(scene, car->transform().position(), car->transform().forward());

    if (DC::operateMode == DC::OperateMode::TwoHand) {
        // The left half turns left, the right half right; no finger drives straight on.
        if (std::fabs(turn) < kDeadZoneDegrees) Release(scene);
        else Hold(scene, Vec2(turn > 0 ? w * 0.8f : w * 0.2f, h * 0.45f));
        return;
    }
    if (DC::gameMode == DC::GameMode::CarVsCops) {
        // The joystick: press, then pull the knob the way the car should head (screen up is +z).
        Vec3 f = car->transform().forward();
        Vec3 heading = engine::math::AngleAxis(turn, Vec3(0, 1, 0)) * Vec3(f.x, 0, f.z);
        heading = engine::math::Normalized(heading);
        Vec2 base(w * 0.5f, h * 0.3f);
        if (!held_) {
            Hold(scene, base);
            return;
        }
        Hold(scene, base + Vec2(heading.x, heading.z) * (kJoystickReach * h));
        return;
    }
    // The wheel: the finger goes round the wheel's centre, clockwise to turn right.
    game::SteeringWheel* wheel = game::SteeringWheel::Instance();
    if (!wheel) return;
    Vec2 centre = wheel->WheelCenterPos();
    float r = kWheelRadius * h;
    if (std::fabs(turn) >= kDeadZoneDegrees) wheelAngle_ -= turn * kWheelStepPerDegree;
    Hold(scene, centre + Vec2(std::cos(wheelAngle_), std::sin(wheelAngle_)) * r);
}

}  // namespace app

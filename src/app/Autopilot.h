#pragma once
#include <optional>

#include "engine/core/MathTypes.h"

namespace engine { class Scene; }

namespace app {

// A built-in driver for demos, soak tests and benchmarks. During a run it steers the player car
// through the same input a player gives, for whichever control the mode and steering style put
// on screen: it keeps the LoopDrive car in a lane clear of the circling police cars, and in
// CarVsCops flees the police cars that come close and makes for the coins. Outside a run it leaves the pointer alone.
class Autopilot {
public:
    // The LoopDrive lane: between the two police traces (4 and 5.7) and clear of the obstacles
    // on either side of the centre line, so the car passes the circling cars and the cones.
    static constexpr float kLoopRadius = 4.85f;

    // With `standBy` (someone else has the pointer) it lets go of the car without touching the
    // pointer, and takes the car again with a fresh press once the pointer has been free for a
    // few frames, so that a script can let go and then tap a control while the car is driven.
    void BeforeFrame(engine::Scene& scene, bool standBy = false);

private:
    // Signed turn wanted, degrees: positive turns clockwise seen from above (towards +x from +z).
    float WantedTurn(engine::Scene& scene, const engine::Vec3& pos, const engine::Vec3& forward) const;
    engine::Vec3 ChaseDirection(engine::Scene& scene, const engine::Vec3& pos, const engine::Vec3& forward) const;
    void Hold(engine::Scene& scene, engine::Vec2 at);
    void Release(engine::Scene& scene);

    static constexpr int kHandBackFrames = 6;

    std::optional<engine::Vec2> held_;
    int handBackIn_ = 0;  // frames until the car is taken again after a stand-by
    float wheelAngle_ = 0;  // where the finger is on the wheel, radians
    double slalomClock_ = 0;
};

}  // namespace app

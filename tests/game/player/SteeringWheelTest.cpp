#include <cmath>

#include "PlayerFixture.h"
#include "engine/ui/DisplayGroup.h"

using namespace engine;
using DC = game::DataController;

namespace {

// The default screen is 750 x 1334 pixels, so one layout unit is one pixel.
const Vec2 kPress(300, 600);

TEST(SteeringWheel, JoystickReadsNoInputOutsideARun) {
    PlayerFixture f;
    DC::topPanel = DC::TopPanel::MainMenu;
    f.Down(kPress);
    EXPECT_FALSE(f.wheel().joyStickBase->gameObject().activeSelf());
    EXPECT_FALSE(f.wheel().StickInUse());
}

TEST(SteeringWheel, JoystickClampsToItsRadiusAndKeepsTheDirectionOnRelease) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    f.Down(kPress);
    EXPECT_TRUE(f.wheel().joyStickBase->gameObject().activeSelf());
    EXPECT_EQ(f.wheel().joyStickDir, Vec3(0, 1, 0)) << "a press alone does not change the direction";
    f.Move(kPress + Vec2(150, 200));  // 250 units away
    Vec2 knob = f.wheel().centerStick->anchoredPosition() - f.wheel().joyStickBase->anchoredPosition();
    EXPECT_NEAR(glm::length(knob), 100, 1e-3);
    EXPECT_NEAR(f.wheel().joyStickDir.x, 60, 1e-3);
    EXPECT_NEAR(f.wheel().joyStickDir.y, 80, 1e-3);
    f.Up(kPress + Vec2(150, 200));
    EXPECT_FALSE(f.wheel().centerStick->gameObject().activeSelf());
    EXPECT_NEAR(f.wheel().joyStickDir.x, 60, 1e-3) << "the car keeps its heading";
}

TEST(SteeringWheel, JoystickPushesAKnobNearTheBaseOutToTheSmallCircle) {
    struct Case {
        Vec2 finger;
        Vec2 knob;
    };
    const Case cases[] = {{{1, 0}, {2, 0}}, {{0, 1}, {-1.7320508f, 1}}, {{-1, 0}, {-2, 0}}, {{0, 0}, {-2, 0}}};
    for (const Case& c : cases) {
        PlayerFixture f;
        f.StartRun(DC::GameMode::CarVsCops);
        f.Down(kPress);
        f.Move(kPress + c.finger);
        EXPECT_NEAR(f.wheel().joyStickDir.x, c.knob.x, 1e-3) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(f.wheel().joyStickDir.y, c.knob.y, 1e-3) << c.finger.x << "," << c.finger.y;
    }
}

// Presses on the wheel and draws a full circle counter-clockwise around `centre` in 36 steps;
// returns the sum of the input angles read on the way.
// Drawn on open ground: a wall bounce would swallow a turn of the wheel.
float DrawCircle(PlayerFixture& f, Vec2 centre, float r) {
    f.scene.Find("driveModeGround")->SetActive(false);
    f.Down(centre + Vec2(r, 0));
    float sum = 0;
    const int steps = 36;
    for (int i = 1; i <= steps; ++i) {
        float a = 2 * math::kPi * i / steps;  // counter-clockwise on screen (y up)
        f.Move(centre + r * Vec2(std::cos(a), std::sin(a)));
        sum += f.wheel().GetSteeringWheelRotateAngle();
    }
    return sum;
}

TEST(SteeringWheel, WheelFullCircleCounterClockwiseSumsTo360AndHidesTheHint) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::LoopDrive);
    Vec2 centre = f.wheel().WheelCenterPos();
    EXPECT_FLOAT_EQ(centre.x, 375);
    const float r = 150;
    EXPECT_NEAR(DrawCircle(f, centre, r), 360, 0.05);
    EXPECT_FALSE(f.wheel().steeringWheelTut->activeSelf());
    f.Move(centre + Vec2(r, 0));
    EXPECT_FLOAT_EQ(f.wheel().GetSteeringWheelRotateAngle(), 0) << "a finger that stays still";

    // Released, the wheel springs back upright.
    f.Move(centre + Vec2(0, r));
    f.Up(centre + Vec2(0, r));
    f.Frames(120);
    float z = f.wheel().steeringWheelTransform->transform().localEulerAngles().z;
    EXPECT_TRUE(z < 0.5f || z > 359.5f) << z;
}

TEST(SteeringWheel, WheelCentreFollowsTheScreenWhenTheWindowIsResized) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::LoopDrive);
    const Vec2 first = f.wheel().WheelCenterPos();
    f.scene.screen = {1500, 2668};
    f.Frame();
    const Vec2 centre = f.wheel().WheelCenterPos();
    EXPECT_FLOAT_EQ(centre.x, 750);
    EXPECT_FLOAT_EQ(centre.y, first.y * 2);
    EXPECT_NEAR(DrawCircle(f, centre, 300), 360, 0.05) << "a circle round the wheel as now drawn";
    f.Up(centre + Vec2(300, 0));
    f.scene.screen = {750, 1334};
    f.Frame();
    EXPECT_EQ(f.wheel().WheelCenterPos(), first);
}

TEST(SteeringWheel, LoopWallBounceBlocksTheInput) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::LoopDrive, DC::OperateMode::TwoHand);
    f.Down({100, 600});
    EXPECT_GT(f.wheel().GetSteeringWheelRotateAngle(), 0);
    f.data().isLoopModeCollidingWall = true;
    EXPECT_EQ(f.wheel().GetSteeringWheelRotateAngle(), 0);
}

TEST(SteeringWheel, TwoHandControlTurnsByScreenHalfAndTheMiddleColumnTurnsRight) {
    const std::pair<float, float> cases[] = {{0, 1}, {374.9f, 1}, {375, -1}, {749, -1}};
    for (auto [x, sign] : cases) {
        PlayerFixture f;
        f.StartRun(DC::GameMode::CarVsCops, DC::OperateMode::TwoHand);
        f.Down({x, 600});
        EXPECT_EQ(f.wheel().GetSteeringWheelRotateAngle(), sign * f.wheel().twoHandModeRotateSpeed) << x;
        f.Up({x, 600});
        EXPECT_EQ(f.wheel().GetSteeringWheelRotateAngle(), 0) << "not held";
    }
}

TEST(SteeringWheel, GamePanelShowsTheWheelOnlyInLoopDriveWithOneHand) {
    struct Case {
        DC::GameMode mode;
        DC::OperateMode operate;
        float alpha;
    };
    const Case cases[] = {{DC::GameMode::LoopDrive, DC::OperateMode::OneHand, 1},
                          {DC::GameMode::CarVsCops, DC::OperateMode::OneHand, 0},
                          {DC::GameMode::LoopDrive, DC::OperateMode::TwoHand, 0}};
    PlayerFixture f;
    for (const Case& c : cases) {
        DC::gameMode = c.mode;
        DC::operateMode = c.operate;
        f.wheel().OnGamePnlShowing();
        EXPECT_EQ(f.wheel().GetComponent<ui::DisplayGroup>()->alpha, c.alpha);
        EXPECT_EQ(f.wheel().joyStickDir, Vec3(0, 1, 0));
    }
}

}  // namespace

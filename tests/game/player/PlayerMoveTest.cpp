/*
 * Runs the built game scene headlessly and checks how the car moves, in the menus and in a run
 * under two-hand and joystick steering. Each test builds its own fixture, sets the mode or starts
 * a run, advances whole frames and then reads the car's transform or its turn angle. The mode and
 * panel are static state, so they are set before the frames that depend on them.
 */
#include "PlayerFixture.h"

using namespace engine;
using DC = game::DataController;

namespace {

TEST(PlayerMove, InCarVsCopsMenusTheCarFacesForwardAndDrives) {
    PlayerFixture f;
    DC::topPanel = DC::TopPanel::MainMenu;
    f.carTransform().SetRotation(math::Euler(0, 70, 0));
    Vec3 start = f.carTransform().position();
    f.Frames(60);
    EXPECT_NEAR(math::Angle(f.carTransform().rotation(), math::Identity()), 0, 1e-3);
    EXPECT_NEAR(f.carTransform().position().z - start.z, f.move().chaseModeSpeed, 0.2f);
}

// GeneratePlayer comes after the mode is set, and the start position is read from the car it
// leaves in the manager.
TEST(PlayerMove, InLoopDriveMenusTheCarCirclesTheOriginAtItsRadius) {
    PlayerFixture f;
    DC::gameMode = DC::GameMode::LoopDrive;
    f.manager().GeneratePlayer();
    DC::topPanel = DC::TopPanel::SubModeStart;
    Vec3 start = f.carTransform().position();
    f.Frames(60);
    Vec3 now = f.carTransform().position();
    EXPECT_NEAR(math::Magnitude(now), math::Magnitude(start), 1e-3);
    EXPECT_NEAR(math::SignedAngle(start, now, Vec3(0, 1, 0)), f.move().loopInitRotSpeed, 0.5f);
    // Driving forward along the circle, clockwise seen from above.
    EXPECT_NEAR(math::Angle(f.carTransform().forward(), math::Cross(Vec3(0, 1, 0), now)), 0, 0.5f);
}

TEST(PlayerMove, TwoHandSaturatesAt40AndReleaseCutsTo10) {
    const std::pair<float, float> cases[] = {{100, -40}, {650, 40}};  // left half turns left
    for (auto [x, limit] : cases) {
        PlayerFixture f;
        f.StartRun(DC::GameMode::CarVsCops, DC::OperateMode::TwoHand);
        float before = f.Heading();
        f.Down({x, 600});
        f.Frames(60);
        EXPECT_NEAR(f.move().CurrentRotAngle(), limit, 3) << x;
        // Staying under 120 degrees keeps the heading change clear of the wrap at 180, where the
        // sign compared next would flip.
        EXPECT_LT(std::abs(math::DeltaAngle(before, f.Heading())) , 120.0f);
        EXPECT_EQ(math::Sign(math::DeltaAngle(before, f.Heading())), math::Sign(limit)) << x;
        f.Up({x, 600});
        EXPECT_LE(std::abs(f.move().CurrentRotAngle()), 10.0f) << x;
    }
}

TEST(PlayerMove, JoystickBlendsTheHeadingTowardsTheStickAndKeepsDriving) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    f.wheel().joyStickDir = Vec3(100, 0, 0);  // stick right = world +x
    f.Frames(90);
    EXPECT_NEAR(math::Angle(f.carTransform().forward(), Vec3(1, 0, 0)), 0, 0.5f);
    Vec3 p = f.carTransform().position();
    f.Frame();
    EXPECT_GT(f.carTransform().position().x, p.x);
}

TEST(PlayerMove, ADisabledCarIsNotMovedAndAFreshOneStartsWithNoTurn) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::LoopDrive, DC::OperateMode::TwoHand);
    f.Down({100, 600});
    f.Frames(10);
    EXPECT_NE(f.move().CurrentRotAngle(), 0);
    f.car().gameObject().SetActive(false);
    Vec3 p = f.carTransform().position();
    f.Frames(10);
    EXPECT_EQ(f.carTransform().position(), p);
    f.car().gameObject().SetActive(true);
    // No frame runs between enabling and this check, so enabling itself must clear the turn, even
    // with the pointer still down.
    EXPECT_EQ(f.move().CurrentRotAngle(), 0);
}

}  // namespace

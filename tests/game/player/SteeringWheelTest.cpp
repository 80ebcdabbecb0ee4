/*
 * Checks how touches and keys become steering in the four combinations of mode and hand setting: a
 * joystick in CarVsCops and a drawn wheel in LoopDrive with one hand, and screen halves in both
 * with two. Pointer positions are screen pixels, while the joystick works in layout units, and the
 * two agree only on the default screen. The fixture's Down, Move and Up each run one frame, so the
 * wheel has handled the input before it is read. Steering angles are positive to the left,
 * counter-clockwise, whereas the car's heading grows to the right.
 */
#include <cmath>

#include "PlayerFixture.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using DC = game::DataController;

namespace {

// The default screen is 750 x 1334 pixels, so one layout unit is one pixel.
const Vec2 kPress(300, 600);

TEST(SteeringWheel, JoystickReadsNoInputOutsideARun) {
    PlayerFixture f;
    // The panel alone decides here: the same press during a run brings the joystick up.
    DC::topPanel = DC::TopPanel::MainMenu;
    f.Down(kPress);
    EXPECT_FALSE(f.wheel().joyStickBase->gameObject().activeSelf());
    EXPECT_FALSE(f.wheel().StickInUse());
}

// The finger's offset (150, 200) is 250 long, so the knob is scaled back by 100 / 250 to (60, 80).
// Length and direction are checked separately, and the direction must outlast the release.
TEST(SteeringWheel, JoystickClampsToItsRadiusAndKeepsTheDirectionOnRelease) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    f.Down(kPress);
    EXPECT_TRUE(f.wheel().joyStickBase->gameObject().activeSelf());
    EXPECT_EQ(f.wheel().joyStickDir, Vec3(0, 1, 0)) << "a press alone does not change the direction";
    f.Move(kPress + Vec2(150, 200));  // 250 units away
    // The difference of the two anchored positions is the knob's offset from its base in layout
    // units, the same measure as the radius of 100.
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
    // The small circle has radius 2. The expected knob keeps the finger's y and takes its x from
    // the circle: for (0, 1) that is the root of 4 - 1, about 1.732. A finger right of the centre
    // goes to the right side; one straight above it or exactly on it goes left.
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
    // The ground stays switched off after the call, so the caller goes on without walls too.
    f.scene.Find("driveModeGround")->SetActive(false);
    f.Down(centre + Vec2(r, 0));
    float sum = 0;
    const int steps = 36;
    // The press is already at angle 0, so the steps start at 1. Each adds 10 degrees, and the last
    // returns to the starting point.
    for (int i = 1; i <= steps; ++i) {
        float a = 2 * math::kPi * i / steps;  // counter-clockwise on screen (y up)
        f.Move(centre + r * Vec2(std::cos(a), std::sin(a)));
        sum += f.wheel().GetSteeringWheelRotateAngle();
    }
    // The finger is still down here; the caller goes on from there or lifts it.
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
    // The circle ended at this same point, so the finger has not moved since the last frame.
    f.Move(centre + Vec2(r, 0));
    EXPECT_FLOAT_EQ(f.wheel().GetSteeringWheelRotateAngle(), 0) << "a finger that stays still";

    // Released, the wheel springs back upright.
    f.Move(centre + Vec2(0, r));
    // The quarter turn just made leaves the wheel away from upright, which gives the spring
    // something to undo.
    f.Up(centre + Vec2(0, r));
    f.Frames(120);
    float z = f.wheel().steeringWheelTransform->transform().localEulerAngles().z;
    // An angle slightly below zero reads as almost 360, so both ends of the range count as
    // upright.
    EXPECT_TRUE(z < 0.5f || z > 359.5f) << z;
}

TEST(SteeringWheel, WheelCentreFollowsTheScreenWhenTheWindowIsResized) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::LoopDrive);
    const Vec2 first = f.wheel().WheelCenterPos();
    // Twice the default size in both directions, so the centre's coordinates double and the circle
    // below has radius 300 instead of 150. A frame runs after each change of screen before the
    // centre is read.
    f.scene.screen = {1500, 2668};
    f.Frame();
    const Vec2 centre = f.wheel().WheelCenterPos();
    EXPECT_FLOAT_EQ(centre.x, 750);
    EXPECT_FLOAT_EQ(centre.y, first.y * 2);
    EXPECT_NEAR(DrawCircle(f, centre, 300), 360, 0.05) << "a circle round the wheel as now drawn";
    // The finger left down by the circle is lifted before the screen shrinks back.
    f.Up(centre + Vec2(300, 0));
    f.scene.screen = {750, 1334};
    f.Frame();
    EXPECT_EQ(f.wheel().WheelCenterPos(), first);
}

TEST(SteeringWheel, WheelCentreIsWhereTheWheelIsDrawnOnEveryScreenShape) {
    // Portrait 9:16 to 9:21 (the taller ones lay the canvas out by its width) and landscape.
    const Screen screens[] = {{750, 1334}, {450, 800}, {360, 800}, {1170, 2532}, {800, 450}, {2400, 1080}};
    for (const Screen& screen : screens) {
        PlayerFixture f;
        f.scene.screen = screen;
        f.StartRun(DC::GameMode::LoopDrive);
        f.Frame();
        // The rectangle the wheel's background covers on screen serves as the reference for the
        // centre that the steering measures its angles from. If the two drifted apart, a circle
        // round the visible wheel would no longer add up to 360.
        const Vec2 drawn = f.wheel().wheelBgRect->ScreenRect().center();
        const Vec2 centre = f.wheel().WheelCenterPos();
        EXPECT_NEAR(centre.x, drawn.x, 0.01) << screen.width << "x" << screen.height;
        EXPECT_NEAR(centre.y, drawn.y, 0.01) << screen.width << "x" << screen.height;
    }
}

TEST(SteeringWheel, LoopWallBounceBlocksTheInput) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::LoopDrive, DC::OperateMode::TwoHand);
    f.Down({100, 600});
    EXPECT_GT(f.wheel().GetSteeringWheelRotateAngle(), 0);
    // The finger stays down and no frame passes, so the flag is the only thing that changed
    // between the two readings.
    f.data().isLoopModeCollidingWall = true;
    EXPECT_EQ(f.wheel().GetSteeringWheelRotateAngle(), 0);
}

TEST(SteeringWheel, TwoHandControlTurnsByScreenHalfAndTheMiddleColumnTurnsRight) {
    // The middle of a 750 pixel screen is 375. A press at 374.9 is still left and turns by plus
    // the rotate speed; 375 itself belongs to the right half and turns by minus it.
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
    // One fixture serves all the cases, so the alpha of 1 from the first has to be taken back to 0
    // by the second. The panel's showing handler is called directly after the statics are set,
    // with no run started.
    PlayerFixture f;
    for (const Case& c : cases) {
        DC::gameMode = c.mode;
        DC::operateMode = c.operate;
        f.wheel().OnGamePnlShowing();
        EXPECT_EQ(f.wheel().GetComponent<ui::DisplayGroup>()->alpha, c.alpha);
        EXPECT_EQ(f.wheel().joyStickDir, Vec3(0, 1, 0));
    }
}

// Left/A and Right/D are the two halves of the screen in every style: held for half a second,
// each turns the car to its side (with the joystick by swinging the stick's direction round);
// letting go cuts an angle turn as lifting a finger does.
TEST(SteeringWheel, SteeringKeysTurnTheCarInEveryStyle) {
    struct Style {
        DC::GameMode mode;
        DC::OperateMode operate;
        const char* name;
    };
    const Style styles[] = {{DC::GameMode::CarVsCops, DC::OperateMode::OneHand, "joystick"},
                            {DC::GameMode::LoopDrive, DC::OperateMode::OneHand, "wheel"},
                            {DC::GameMode::CarVsCops, DC::OperateMode::TwoHand, "two hands, chase"},
                            {DC::GameMode::LoopDrive, DC::OperateMode::TwoHand, "two hands, loop"}};
    // The second value is the sign of the heading change, the opposite of the steering angle's
    // sign for the same side.
    const std::pair<Key, float> keys[] = {{Key::Left, -1}, {Key::A, -1}, {Key::Right, 1}, {Key::D, 1}};
    for (const Style& style : styles) {
        for (auto [key, side] : keys) {
            const std::string what = std::string(style.name) + " " + std::string(KeyName(key));
            PlayerFixture f;
            f.StartRun(style.mode, style.operate);
            // The lookup is checked for null because this body also runs in CarVsCops.
            if (GameObject* loop = f.scene.Find("driveModeGround")) loop->SetActive(false);  // no wall bounce
            const float before = f.Heading();
            f.scene.input.KeyPress(key);
            f.Frames(30);
            // The signed shortest difference, so a left turn that carries the heading across zero
            // still counts as a small negative angle.
            const float turned = math::DeltaAngle(before, f.Heading());
            EXPECT_GT(turned * side, 10) << what << " turned " << turned;
            EXPECT_FALSE(f.wheel().joyStickBase->gameObject().activeSelf()) << what << ": no stick is drawn";
            f.scene.input.KeyRelease(key);
            f.Frame();
            // The joystick steers by a direction it keeps, so the limit on the angle left after a
            // release is checked only for the other styles. Making a std::string compares the text
            // and not the pointers.
            if (style.name != std::string("joystick")) {
                EXPECT_LE(std::abs(f.move().CurrentRotAngle()), f.move().maxRotAngleWhenRelease) << what;
            }
            EXPECT_EQ(f.wheel().GetSteeringWheelRotateAngle(), 0) << what << ": nothing held";
        }
    }
}

// Left stays down from the first press until near the end. Each step adds or removes one other
// input, so a reading of 0 in between can only come from the opposite key or from the finger.
TEST(SteeringWheel, SteeringKeysLeanTheWheelCancelEachOtherAndYieldToThePointer) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::LoopDrive);
    f.scene.Find("driveModeGround")->SetActive(false);
    Transform& graphic = f.wheel().steeringWheelTransform->transform();
    f.scene.input.KeyPress(Key::Left);
    // Two seconds let the graphic come to rest at its lock. The car itself turns at the full
    // two-hand speed while the key is held.
    f.Frames(120);
    EXPECT_NEAR(graphic.localEulerAngles().z, f.wheel().keyWheelLock, 1) << "leans to its left lock";
    EXPECT_EQ(f.wheel().GetSteeringWheelRotateAngle(), f.wheel().twoHandModeRotateSpeed);

    f.scene.input.KeyPress(Key::D);
    f.Frame();
    EXPECT_EQ(f.wheel().KeySteering(), 0);
    EXPECT_EQ(f.wheel().GetSteeringWheelRotateAngle(), 0) << "both sides held cancel out";

    // A finger on the wheel has the say: a still finger turns nothing, whatever the keys.
    f.scene.input.KeyRelease(Key::D);
    const Vec2 centre = f.wheel().WheelCenterPos();
    f.Down(centre + Vec2(150, 0));
    f.Move(centre + Vec2(150, 0));
    // With Left still held, a key that got through would give the two-hand rotate speed here
    // instead of 0.
    EXPECT_EQ(f.wheel().GetSteeringWheelRotateAngle(), 0);
    f.Up(centre + Vec2(150, 0));
    f.scene.input.KeyRelease(Key::Left);
    // Both the finger and the last key are up, so nothing holds the wheel and it has two seconds
    // to return.
    f.Frames(120);
    const float z = graphic.localEulerAngles().z;
    EXPECT_TRUE(z < 0.5f || z > 359.5f) << "released, the wheel springs back upright: " << z;
}

TEST(SteeringWheel, SteeringKeysDoNothingOutsideARun) {
    PlayerFixture f;
    DC::topPanel = DC::TopPanel::MainMenu;
    // A known direction to compare with: had the key been read, half a second would have swung it
    // round.
    f.wheel().joyStickDir = Vec3(0, 1, 0);
    f.scene.input.KeyPress(Key::Left);
    f.Frames(30);
    EXPECT_EQ(f.wheel().joyStickDir, Vec3(0, 1, 0));
    EXPECT_NEAR(math::Angle(f.carTransform().rotation(), math::Identity()), 0, 1e-3) << "the menu car drives straight";
}

// In a landscape window (a fullscreen desktop) the joystick still appears under the finger and
// its reach stays 100 layout units, and the halves of the two-hand control follow the width.
TEST(SteeringWheel, JoystickAndScreenHalvesFollowAResizedScreen) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    // The run starts on the default screen and the window changes under it, so the layout has to
    // follow during play.
    f.scene.screen = {1920, 1080};
    f.Frame();
    const Vec2 press(1500, 300);
    f.Down(press);
    Vec2 base = ui::ScreenRectOf(f.wheel().joyStickBase->gameObject()).center();
    EXPECT_NEAR(base.x, press.x, 0.5f);
    EXPECT_NEAR(base.y, press.y, 0.5f);
    // 500 pixels is far beyond the reach at this scale, so the knob stops at its limit straight
    // above the base.
    f.Move(press + Vec2(0, 500));
    EXPECT_NEAR(glm::length(f.wheel().joyStickDir), 100, 1e-3);
    Vec2 knob = ui::ScreenRectOf(f.wheel().centerStick->gameObject()).center();
    // The layout scale here follows the height: 1080 / 1334 is about 0.81, so 100 units cover
    // about 81 pixels.
    EXPECT_NEAR(knob.y - press.y, 100 * 1080.0f / 1334, 0.5f) << "100 units at this screen's scale";
    f.Up(press + Vec2(0, 500));

    // The control is switched in the middle of the run, after the finger is up. The halves now
    // meet at 960, so a press at 900 turns left.
    DC::operateMode = DC::OperateMode::TwoHand;
    f.Down({900, 300});  // left of the middle at 1920 wide, right of it at 750
    EXPECT_EQ(f.wheel().GetSteeringWheelRotateAngle(), f.wheel().twoHandModeRotateSpeed);
    f.Up({900, 300});
}

}  // namespace

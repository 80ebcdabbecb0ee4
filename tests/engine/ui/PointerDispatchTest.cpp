/*
 * Checks which control a press reaches and when a click follows from it. Most tests place buttons
 * at known pixels, send presses through the fixture's Down, Move, Up and Tap, and compare a shared
 * log of lines such as "A down". A button reports to that log by two routes, a click listener and
 * a Recorder beside it, so a press that is taken but gives no click can be told from one that
 * never arrived. The log keeps growing until it is cleared, so a test with several taps either
 * clears it or expects the earlier lines too.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

// Counts what reaches one object.
struct Recorder : Component, PointerListener {
    // Borrowed from the fixture and used without a null check, so it must be set before the first
    // press reaches the object.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEvent&) override { log->push_back(name() + " down"); }
    void OnPointerUp(const PointerEvent&) override { log->push_back(name() + " up"); }
};

class PointerDispatchTest : public UiFixture {
protected:
    std::vector<std::string> log;

    // Builds a control with a Button and a Recorder, both writing to the fixture's log. The tests
    // expect "up" before "click", although the Button is added before the Recorder.
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject* o = Control(name, parent, pos, size);
        auto* b = o->AddComponent<Button>();
        // The name is captured by copy: the parameter is a reference that may be gone by the time
        // a click runs the listener.
        b->onClick.AddListener([this, name] { log.push_back(name + " click"); });
        o->AddComponent<Recorder>()->log = &log;
        return b;
    }
};

TEST_F(PointerDispatchTest, PressGoesToTheTopmostControl) {
    GameObject* below = &MakeButton("Below", nullptr, {0, 0}, {200, 200})->gameObject();
    MakeButton("Above", nullptr, {50, 0}, {200, 200});
    TapCentreOf(*below);  // at x 375: both cover it; the later sibling is on top
    EXPECT_EQ(log, (std::vector<std::string>{"Above down", "Above up", "Above click"}));
    log.clear();
    // Below spans x 275 to 475 and Above 325 to 525, so x 285 lies on Below alone.
    Tap({375 - 90, 667});  // only the lower one reaches here
    EXPECT_EQ(log, (std::vector<std::string>{"Below down", "Below up", "Below click"}));
}

TEST_F(PointerDispatchTest, TappableControlsAreThoseAPressAtTheirCentreReaches) {
    MakeButton("Open", nullptr, {-200, 300}, {100, 80});
    Button* off = MakeButton("Off", nullptr, {0, 300}, {100, 80});
    off->interactable = false;
    MakeButton("Faded", nullptr, {200, 300}, {100, 80})->gameObject().AddComponent<DisplayGroup>()->alpha = 0;
    // Under a card that takes presses: shown, but a tap lands on the card.
    MakeButton("Covered", nullptr, {0, -200}, {100, 80});
    // The card spans y 317 to 617 and so hides Covered's centre at 467. OnCard's centre at 367 is
    // inside it too, but OnCard is a later sibling and lies on top.
    Control("Card", nullptr, {0, -200}, {300, 300});
    MakeButton("OnCard", nullptr, {0, -300}, {100, 60});
    std::vector<std::string> names;
    std::vector<Rect> rects;
    for (const UiElement& e : ui.TappableControls()) {
        names.push_back(e.object->name);
        rects.push_back(e.screenRect);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Open", "OnCard"}));
    ASSERT_EQ(rects.size(), 2u);
    // The centre is at (175, 967) and the size 100 x 80, which puts the bottom-left corner at
    // (125, 927).
    EXPECT_EQ(rects[0], Rect(375 - 250, 667 + 260, 100, 80));
}

// The canvases are created as 1, then -1, beside the fixture's default one, so neither the first
// nor the last created would give the expected order by chance.
TEST_F(PointerDispatchTest, HigherCanvasSortOrderIsOnTopWhateverTheCreationOrder) {
    auto* front = scene.CreateObject("Front");
    front->AddComponent<RectTransform>();
    front->AddComponent<Canvas>()->sortOrder = 1;
    MakeButton("OnFront", front, {0, 0}, {100, 100});
    auto* back = scene.CreateObject("Back");
    back->AddComponent<RectTransform>();
    back->AddComponent<Canvas>()->sortOrder = -1;
    MakeButton("OnBack", back, {0, 0}, {100, 100});
    MakeButton("OnDefault", nullptr, {0, 0}, {100, 100});
    Tap({375, 667});
    EXPECT_EQ(log.back(), "OnFront click");
}

// Each case hides or locks the upper button one way; the press must then reach the lower one.
TEST_F(PointerDispatchTest, ControlsThatCannotTakeInputLetThePressThrough) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; one with a
        // capture would not convert to it.
        void (*apply)(GameObject& upper);
    };
    const Case cases[] = {
        {"alpha 0", [](GameObject& u) { u.AddComponent<DisplayGroup>()->alpha = 0; }},
        {"group not interactable", [](GameObject& u) { u.AddComponent<DisplayGroup>()->interactable = false; }},
        {"group not blocking", [](GameObject& u) { u.AddComponent<DisplayGroup>()->blocksInput = false; }},
        {"inactive", [](GameObject& u) { u.SetActive(false); }},
        {"not a raycast target", [](GameObject& u) { u.GetComponent<Image>()->raycastTarget = false; }},
        {"image disabled", [](GameObject& u) { u.GetComponent<Image>()->SetEnabled(false); }},
        {"parent hidden", [](GameObject& u) { u.parent()->AddComponent<DisplayGroup>()->Hide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = Control("Holder", nullptr, {0, 0}, {300, 300}, false);
        MakeButton("Lower", holder, {0, 0}, {100, 100});
        // The upper button has a parent of its own so that the "parent hidden" case can hide it
        // without hiding Lower, which sits directly in the holder.
        GameObject* upperHolder = Control("UpperHolder", holder, {0, 0}, {100, 100}, false);
        GameObject* upper = &MakeButton("Upper", upperHolder, {0, 0}, {100, 100})->gameObject();
        c.apply(*upper);
        log.clear();
        Tap({375, 667});
        EXPECT_EQ(log, (std::vector<std::string>{"Lower down", "Lower up", "Lower click"}));
        // Takes down both buttons, so that the next case doesn't find the previous pair still
        // under the same point.
        scene.DestroyNow(holder);
    }
}

TEST_F(PointerDispatchTest, NonInteractableButtonTakesThePressButDoesNothing) {
    MakeButton("Lower", nullptr, {0, 0}, {100, 100});
    Button* upper = MakeButton("Upper", nullptr, {0, 0}, {100, 100});
    // The button's own flag differs from a group's: a group that isn't interactable lets the press
    // through, while this button still takes it, and Lower hears nothing.
    upper->interactable = false;
    Tap({375, 667});
    EXPECT_EQ(log, (std::vector<std::string>{"Upper down", "Upper up"}));
}

TEST_F(PointerDispatchTest, ClickOnlyOnReleaseOverTheSameControl) {
    MakeButton("A", nullptr, {-100, 0}, {100, 100});
    MakeButton("B", nullptr, {100, 0}, {100, 100});
    // A spans x 225 to 325 and B 425 to 525, so 275 and 475 are their centres.
    Down({275, 667});
    EXPECT_EQ(log, (std::vector<std::string>{"A down"}));
    Move({475, 667});
    Up({475, 667});  // released over B: A hears the release, nobody clicks
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up"}));
    log.clear();
    Down({275, 667});
    Move({475, 667});
    // Leaving the control doesn't cancel the press for good; what counts is where the pointer is
    // at release. The point differs from the one pressed but is still on A.
    Move({280, 660});  // back over A before letting go
    Up({280, 660});
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up", "A click"}));
    log.clear();
    Tap({10, 10});  // nothing there
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerDispatchTest, PressOnALabelGoesToTheButtonBelowIt) {
    Button* b = MakeButton("Btn", nullptr, {0, 0}, {200, 100});
    // As a child of the same size, the label covers the whole button, so the tap can't reach the
    // button beside it.
    GameObject* label = Control("Label", &b->gameObject(), {0, 0}, {200, 100}, false);
    label->AddComponent<Text>("Go")->raycastTarget = true;  // even a hit on the label bubbles up
    Tap({375, 667});
    EXPECT_EQ(log, (std::vector<std::string>{"Btn down", "Btn up", "Btn click"}));
}

TEST_F(PointerDispatchTest, ListenersRunInTheOrderAddedAndCanBeRemoved) {
    GameObject* o = Control("Btn", nullptr, {0, 0}, {100, 100});
    auto* b = o->AddComponent<Button>();
    std::vector<int> order;
    b->onClick.AddListener([&] { order.push_back(1); });
    // The returned handle is what RemoveListener takes later to drop this one and leave the others
    // in order.
    auto second = b->onClick.AddListener([&] { order.push_back(2); });
    b->onClick.AddListener([&] {
        order.push_back(3);
        b->onClick.AddListener([&] { order.push_back(4); });  // joins later clicks only
    });
    TapCentreOf(*o);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    b->onClick.RemoveListener(second);
    order.clear();
    TapCentreOf(*o);
    // The 4 comes from the listener added in the first click. This click adds another one, which
    // again has to wait for the next.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
    b->onClick.RemoveAllListeners();
    order.clear();
    TapCentreOf(*o);
    EXPECT_TRUE(order.empty());
}

TEST_F(PointerDispatchTest, PressedPictureShowsWhileHeld) {
    GameObject* o = Control("Btn", nullptr, {0, 0}, {100, 100});
    auto* img = o->GetComponent<Image>();
    img->picture = std::make_shared<Picture>("up", 4, 4);
    auto* b = o->AddComponent<Button>();
    b->pressedPicture = std::make_shared<Picture>("down", 4, 4);
    Down({375, 667});
    EXPECT_TRUE(b->IsPressed());
    // While the button is held, its pressed picture stands in for the image's own, which comes
    // back on release.
    EXPECT_EQ(img->activePicture()->name, "down");
    Up({375, 667});
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(img->activePicture()->name, "up");
}

// A click that closes its own panel (the usual back or close button) must not leave anything
// pointing at the hidden controls, and a panel hidden between press and release takes no click.
TEST_F(PointerDispatchTest, PanelHiddenDuringThePressTakesNoClick) {
    GameObject* panel = Control("Panel", nullptr, {0, 0}, {300, 300}, false);
    auto* group = panel->AddComponent<DisplayGroup>();
    MakeButton("Close", panel, {0, 0}, {100, 100});
    Down({375, 667});
    // Hidden between press and release: the control that took the press must still hear the
    // release, so that it isn't left pressed, but the click is dropped.
    group->Hide();
    Up({375, 667});
    EXPECT_EQ(log, (std::vector<std::string>{"Close down", "Close up"}));
}

TEST_F(PointerDispatchTest, DestroyingThePressedControlIsSafe) {
    Button* b = MakeButton("Btn", nullptr, {0, 0}, {100, 100});
    // Runs after the listener from MakeButton, so the click is already logged, and destroys the
    // button while its own listener list is being run.
    b->onClick.AddListener([&] { scene.DestroyNow(&b->gameObject()); });
    Tap({375, 667});
    // A second press at the same spot must find nothing, so the log stays at the three lines of
    // the first tap.
    Down({375, 667});
    Up({375, 667});
    EXPECT_EQ(log, (std::vector<std::string>{"Btn down", "Btn up", "Btn click"}));
}

TEST_F(PointerDispatchTest, RotatedControlIsHitInsideItsTurnedRectangle) {
    Button* b = MakeButton("Bar", nullptr, {0, 0}, {300, 20});
    b->transform().SetLocalEulerAngles({0, 0, 90});  // now a tall thin bar
    // The turned bar covers x 365 to 385 and y 517 to 817. This point would hit the bar as it was
    // before turning, from 225 to 525 across; the next one hits only the turned shape.
    Tap({375 + 100, 667});
    EXPECT_TRUE(log.empty());
    Tap({375, 667 + 100});
    EXPECT_EQ(log.back(), "Bar click");
}

TEST_F(PointerDispatchTest, ASecondUiSystemDoesNotClickTwice) {
    Misuse::Rearm();
    LogCapture logs;
    // Adding a second system must hand back the one already in the scene, the same that Ensure
    // finds.
    EXPECT_EQ(&scene.AddSystem<UiSystem>(scene), &UiSystem::Ensure(scene));
    EXPECT_EQ(logs.Count("UiSystem added; the first is kept"), 1);
    MakeButton("Btn", nullptr, {0, 0}, {100, 100});
    Tap({375, 667});
    // With two systems listening to the same pointer, these lines would appear twice.
    EXPECT_EQ(log, (std::vector<std::string>{"Btn down", "Btn up", "Btn click"}));
}

// A canvas inside a panel draws by its own sort order but still follows the panel's group.
TEST_F(PointerDispatchTest, NestedCanvasSortsOnItsOwnAndFollowsGroupsAbove) {
    GameObject* panel = Control("Panel", nullptr, {0, 0}, {300, 300}, false);
    auto* group = panel->AddComponent<DisplayGroup>();
    GameObject* popup = Control("Popup", panel, {0, 0}, {300, 300}, false);
    // The sort order of 10 lifts the popup's content over Later, which would otherwise win as the
    // later sibling.
    popup->AddComponent<Canvas>()->sortOrder = 10;
    MakeButton("OnPopup", popup, {0, 0}, {100, 100});
    MakeButton("Later", nullptr, {0, 0}, {100, 100});  // later sibling of the panel, but lower canvas
    Tap({375, 667});
    EXPECT_EQ(log.back(), "OnPopup click");
    // Hiding the panel must reach through the nested canvas: if the group stopped there, the
    // popup's button would still take the next tap.
    group->Hide();
    log.clear();
    Tap({375, 667});
    EXPECT_EQ(log.back(), "Later click");
    EXPECT_FALSE(IsShown(*popup->children()[0]));
    EXPECT_EQ(ui.DisplayGroups().size(), 1u);  // the panel's group, listed once
}

}  // namespace
}  // namespace engine::ui::testing

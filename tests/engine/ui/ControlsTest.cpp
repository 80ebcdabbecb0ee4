/*
 * Sends presses, moves and releases at screen pixels to a slider, a toggle and a scrolling list,
 * and checks their values and what their listeners hear. Slider and toggle values are also set
 * from code, with and without notification. ScrollTest builds a viewport holding wide content with
 * a button in its middle, so the same press can become either a click or a drag. Expected
 * positions assume the 750 by 1334 reference screen, whose centre is (375, 667), unless a test
 * changes the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

class ControlsTest : public UiFixture {
protected:
    // A 400-unit slider across the screen's middle: x 175..575 on the reference screen.
    Slider* MakeSlider(float min, float max, bool whole) {
        GameObject* o = Control("playerSpeedSlider", nullptr, {0, 0}, {400, 40});
        auto* s = o->AddComponent<Slider>();
        s->minValue = min;
        s->maxValue = max;
        s->wholeNumbers = whole;
        return s;
    }
};

TEST_F(ControlsTest, SliderFollowsPressAndDragSnappingToWholeNumbers) {
    Slider* s = MakeSlider(0, 10, true);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Down({175 + 400 * 0.26f, 667});  // 2.6 rounds to 3
    EXPECT_FLOAT_EQ(s->value(), 3);
    Move({175 + 400 * 0.33f, 667});  // 3.3 -> 3: no change, nothing heard
    Move({175 + 400 * 0.71f, 700});  // off the bar vertically still drags
    Move({900, 667});                // past the end clamps
    Up({900, 667});
    // Three entries for five pointer events: 3.3 snaps to the 3 already held, and the release
    // repeats the 10 that the last move set.
    EXPECT_EQ(heard, (std::vector<float>{3, 7, 10}));
    EXPECT_FLOAT_EQ(s->value(), 10);
}

TEST_F(ControlsTest, SliderValueFromCodeIsClampedAndNotifiesOnlyChanges) {
    Slider* s = MakeSlider(1, 3, false);
    int heard = 0;
    s->onValueChanged.AddListener([&](float) { ++heard; });
    s->SetValue(2.5f);
    s->SetValue(2.5f);
    EXPECT_EQ(heard, 1);
    s->SetValue(7);
    EXPECT_FLOAT_EQ(s->value(), 3);
    s->SetValueWithoutNotify(-4);
    EXPECT_FLOAT_EQ(s->value(), 1);
    // NaN fails both limit comparisons, so a plain clamp could let it through; the value has to be
    // 1 afterwards, with no notification.
    s->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s->value(), 1);
    EXPECT_EQ(heard, 2);
    s->wholeNumbers = true;
    s->SetValueWithoutNotify(2.4f);
    EXPECT_FLOAT_EQ(s->value(), 2);
    // (2 - 1) / (3 - 1): the fraction is measured from minValue, not from 0.
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.5f);
}

TEST_F(ControlsTest, SliderMovesItsFillAndHandle) {
    Slider* s = MakeSlider(0, 4, false);
    GameObject* fill = Control("Fill", &s->gameObject(), {0, 0}, {0, 0});
    GameObject* handle = Control("Handle", &s->gameObject(), {0, 0}, {20, 40});
    s->fillRect = fill->GetComponent<RectTransform>();
    s->handleRect = handle->GetComponent<RectTransform>();
    // 1 out of 4 is a quarter of the 400 units, so the fill is 100 wide and the handle's centre
    // sits at 175 + 100 = 275.
    s->SetValue(1);
    EXPECT_NEAR(ScreenRectOf(*fill).width, 100, 1e-3f);
    EXPECT_NEAR(ScreenRectOf(*handle).center().x, 275, 1e-3f);
}

TEST_F(ControlsTest, NonInteractableSliderIgnoresThePointer) {
    Slider* s = MakeSlider(0, 1, false);
    s->interactable = false;
    // Would set (500 - 175) / 400 = 0.8125 if the slider listened.
    Down({500, 667});
    Up({500, 667});
    EXPECT_FLOAT_EQ(s->value(), 0);
}

TEST_F(ControlsTest, ToggleFlipsOnClickAndTellsListeners) {
    GameObject* o = Control("noColliderToggle", nullptr, {0, 0}, {60, 60});
    auto* t = o->AddComponent<Toggle>();
    GameObject* mark = Control("Checkmark", o, {0, 0}, {40, 40});
    t->graphic = mark->GetComponent<Image>();
    t->SetIsOnWithoutNotify(false);
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    TapCentreOf(*o);
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(mark->GetComponent<Image>()->enabled());
    // The mark is now shown over the centre, so this tap has to reach the toggle with its child on
    // top.
    TapCentreOf(*o);
    t->SetIsOn(false);  // already off: nothing to say
    t->SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    t->interactable = false;
    TapCentreOf(*o);
    EXPECT_TRUE(t->isOn());
}

class ScrollTest : public ControlsTest {
protected:
    // Null until SetUp fills them in; the objects behind these pointers belong to the scene.
    GameObject* area = nullptr;
    RectTransform* content = nullptr;
    ScrollContent* scroll = nullptr;
    Button* item = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        area = Control("Viewport", nullptr, {0, 0}, {750, 400});
        area->GetComponent<Image>()->color = Color::Clear();  // invisible, still catches the finger
        GameObject* c = Control("Content", area, {0, 0}, {4000, 400}, false);
        c->tag = "Content";
        content = c->GetComponent<RectTransform>();
        scroll = area->AddComponent<ScrollContent>();
        scroll->content = content;
        // A child of the content, so it moves with a drag. At the start it covers x 275..475 and y
        // 567..767, where the tests on the full-size screen press.
        GameObject* it = Control("Item", c, {0, 0}, {200, 200});
        item = it->AddComponent<Button>();
        item->onClick.AddListener([this] { log.push_back("click"); });
    }
};

TEST_F(ScrollTest, DragMovesContentHorizontallyOnly) {
    Down({300, 667});
    Move({305, 667});  // under the threshold: not yet a drag
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    Move({340, 700});
    EXPECT_TRUE(scroll->IsDragging());
    // Counted from the press, not from where the threshold was passed: 340 - 300 = 40. The 33
    // pixels of vertical movement are dropped.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 40);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    Up({260, 700});
    // The release position counts as a last move: 260 - 300 = -40.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -40);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollTest, DragIsInLayoutUnitsOnASmallerScreen) {
    scene.screen = {375, 667};  // half size: one pixel is two units
    Down({150, 333});
    Move({200, 333});
    Up({200, 333});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 100);
}

TEST_F(ScrollTest, DraggingFromAButtonScrollsAndCancelsItsClick) {
    Down({375, 667});
    EXPECT_TRUE(item->IsPressed());
    Move({450, 667});
    EXPECT_FALSE(item->IsPressed());  // released as soon as the list took the drag
    Move({375, 667});                 // back over the button before letting go
    // The release lands on the button where the press began, which would be a click without the
    // drag in between.
    Up({375, 667});
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    Tap({375, 667});  // a still tap still clicks
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

}  // namespace
}  // namespace engine::ui::testing

/*
 * Checks where interface rectangles land in screen pixels and which elements count as shown. The
 * tests build small trees of controls, set anchors, pivots, scales, groups or the screen size, and
 * compare the outcome with numbers worked out by hand. They call no update between a change and
 * the reading that follows, so the getters must answer from current values. Unless a test sets
 * another screen, the numbers rest on a canvas of 750 x 1334 units at one pixel per unit, with y
 * growing upwards and the centre at (375, 667).
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

// Allows 0.001 on each part, because scaled and rotated positions carry float rounding that an
// exact comparison of rectangles could trip over.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, CanvasIsTheScreenInReferenceUnits) {
    auto* c = canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(c->scale(), 1.0f);
    EXPECT_FLOAT_EQ(c->size().x, 750);
    scene.screen = {450, 800};
    // The smaller of the two ratios wins: 800 / 1334 is about 0.5997 and 450 / 750 is 0.6, so the
    // height decides and the canvas comes out slightly wider than 750 units, about 750.4.
    EXPECT_FLOAT_EQ(c->scale(), 800.0f / 1334.0f);
    EXPECT_NEAR(c->size().x, 450 / (800.0f / 1334.0f), 1e-3f);
    EXPECT_FLOAT_EQ(c->size().y, 1334);
    ExpectRect(ScreenRectOf(*canvas), 0, 0, 450, 800);
    // The reference canvas always fits: landscape keeps the height and widens, a screen narrower
    // than 9:16 keeps the width of 750 and grows taller.
    struct Case {
        Screen screen;
        float scale;
        Vec2 size;
    };
    // For 360 x 800 the width ratio 0.48 is below the height ratio 0.5997, so the canvas is 750
    // wide and 800 / 0.48 = 1666.7 tall. For 800 x 450 the height ratio 0.337 is the smaller one.
    const Case cases[] = {{{800, 450}, 450 / 1334.0f, {800 * 1334 / 450.0f, 1334}},
                          {{360, 800}, 360 / 750.0f, {750, 800 * 750 / 360.0f}},
                          {{1170, 2532}, 1170 / 750.0f, {750, 2532 * 750 / 1170.0f}}};
    for (const Case& k : cases) {
        scene.screen = k.screen;
        EXPECT_FLOAT_EQ(c->scale(), k.scale) << k.screen.width << "x" << k.screen.height;
        EXPECT_NEAR(c->size().x, k.size.x, 1e-2f) << k.screen.width << "x" << k.screen.height;
        EXPECT_NEAR(c->size().y, k.size.y, 1e-2f) << k.screen.width << "x" << k.screen.height;
        ExpectRect(ScreenRectOf(*canvas), 0, 0, float(k.screen.width), float(k.screen.height));
    }
}

// Anchors, pivot and size at two screen sizes: a rectangle pinned to a corner keeps its unit
// size and distance; a stretched one follows the screen's width.
TEST_F(LayoutTest, AnchorsPivotAndSizeFollowTheScreen) {
    GameObject* corner = Control("Corner", nullptr, {-20, 30}, {100, 50});
    auto* crt = corner->GetComponent<RectTransform>();
    crt->SetAnchors({1, 0}, {1, 0});  // bottom-right
    // With the pivot on the same corner as the anchors, the offset (-20, 30) is the gap to the
    // screen's edges: the right edge is at 730 and the bottom at 30.
    crt->pivot = {1, 0};
    // Once the anchors are stretched, a size of -40 is added to the parent's width: 750 - 40 =
    // 710. The height stays 200 because both anchors have the same y.
    GameObject* band = Control("Band", nullptr, {0, 0}, {-40, 200});
    auto* brt = band->GetComponent<RectTransform>();
    brt->SetAnchors({0, 1}, {1, 1});  // across the top, 20 units in from each side
    brt->pivot = {0.5f, 1};
    GameObject* child = Control("Child", band, {10, -10}, {50, 50});
    auto* chrt = child->GetComponent<RectTransform>();
    chrt->SetAnchors({0, 1}, {0, 1});
    chrt->pivot = {0, 1};

    ExpectRect(ScreenRectOf(*corner), 750 - 20 - 100, 30, 100, 50);
    ExpectRect(ScreenRectOf(*band), 20, 1334 - 200, 710, 200);
    // Measured from the band's top-left corner, not the screen's: x is 20 + 10, and the top is 10
    // below the band's top at 1334.
    ExpectRect(ScreenRectOf(*child), 30, 1334 - 10 - 50, 50, 50);
    EXPECT_FLOAT_EQ(brt->size().x, 710);

    // Half the reference height and a wider aspect: 0.5 pixel per unit, canvas 2000 units wide.
    scene.screen = {1000, 667};
    ExpectRect(ScreenRectOf(*corner), 1000 - (20 + 100) * 0.5f, 15, 50, 25);
    // The canvas is 2000 units wide here, so the band is 2000 - 40 = 1960 units, or 980 pixels.
    ExpectRect(ScreenRectOf(*band), 10, 667 - 100, 980, 100);
    ExpectRect(ScreenRectOf(*child), 15, 667 - 30, 25, 25);
}

TEST_F(LayoutTest, ScaleAndRotationTurnAboutThePivot) {
    GameObject* o = Control("Wheel", nullptr, {0, 0}, {100, 50});
    o->transform().SetLocalScale({2, 2, 1});
    ExpectRect(ScreenRectOf(*o), 375 - 100, 667 - 50, 200, 100);
    o->transform().SetLocalScale({1, 1, 1});
    o->transform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn takes an offset (x, y) from the pivot to (-y, x), so the bottom-left (-50,
    // -25) becomes (25, -50).
    auto corners = o->GetComponent<RectTransform>()->ScreenCorners();
    // Counter-clockwise on the screen: the bottom-left corner goes to the bottom-right.
    EXPECT_NEAR(corners[0].x, 375 + 25, 1e-3f);
    EXPECT_NEAR(corners[0].y, 667 - 50, 1e-3f);
    // The screen rectangle encloses the turned corners, so width and height change places.
    ExpectRect(ScreenRectOf(*o), 375 - 25, 667 - 50, 50, 100);
}

TEST_F(LayoutTest, ScreenPositionRoundTripsThroughAnchoredPosition) {
    for (auto screen : {Screen{750, 1334}, Screen{450, 800}, Screen{1080, 2400}}) {
        scene.screen = screen;
        GameObject* parent = Control("Parent", nullptr, {40, -60}, {300, 300}, false);
        parent->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
        GameObject* knob = Control("Knob", parent, {0, 0}, {80, 80});
        auto* rt = knob->GetComponent<RectTransform>();
        // An off-centre pivot shows up any conversion that takes the rectangle's centre for its
        // position.
        rt->pivot = {0.25f, 0.75f};
        Vec2 px{123.5f, 456.25f};
        rt->SetScreenPosition(px);
        EXPECT_NEAR(rt->ScreenPosition().x, px.x, 1e-2f);
        EXPECT_NEAR(rt->ScreenPosition().y, px.y, 1e-2f);
        // Two controls placed by pixels are apart by the pixel distance in layout units.
        GameObject* other = Control("Other", parent, {0, 0}, {80, 80});
        auto* ort = other->GetComponent<RectTransform>();
        // An offset of (30, 40) pixels is 50 pixels long. The two pivots differ but the anchors
        // must match, or the anchored positions would not be measured from the same point.
        ort->SetScreenPosition(px + Vec2(30, 40));
        float scale = std::min(screen.height / 1334.0f, screen.width / 750.0f);
        EXPECT_NEAR(glm::length(ort->anchoredPosition() - rt->anchoredPosition()), 50 / scale, 1e-2f);
        // Cleared before the next screen size, which builds controls with the same names.
        scene.DestroyNow(parent);
    }
}

TEST_F(LayoutTest, AnchoredPositionIsTheLocalPosition) {
    GameObject* o = Control("Content", nullptr, {0, 0}, {10, 10});
    o->transform().SetLocalPosition({400, 0, 0});
    EXPECT_EQ(o->GetComponent<RectTransform>()->anchoredPosition(), Vec2(400, 0));
    // Position isn't clamped to the canvas: the left edge is at 770, past the right side at 750.
    ExpectRect(ScreenRectOf(*o), 375 + 400 - 5, 667 - 5, 10, 10);
}

TEST_F(LayoutTest, SetSizeAccountsForStretchedAnchors) {
    GameObject* o = Control("Bar", nullptr, {0, 0}, {0, 0});
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetSize({367, 145});
    EXPECT_FLOAT_EQ(rt->size().x, 367);
    EXPECT_FLOAT_EQ(rt->size().y, 145);
    // The stored delta is the wanted width less the stretch between the anchors, 367 - 750 = -383.
    // Storing 367 itself would give a bar 1117 wide.
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 367 - 750);
}

TEST_F(LayoutTest, NestedGroupsMultiplyAlphaAndCombineFlags) {
    GameObject* panel = Control("Panel", nullptr, {0, 0}, {100, 100}, false);
    GameObject* box = Control("Box", panel, {0, 0}, {50, 50}, false);
    GameObject* leaf = Control("Leaf", box, {0, 0}, {10, 10});
    auto* g1 = panel->AddComponent<DisplayGroup>();
    auto* g2 = box->AddComponent<DisplayGroup>();
    g1->alpha = 0.5f;
    g2->alpha = 0.4f;
    // One group saying no is enough for everything below it, but the flag doesn't travel up: the
    // panel above still blocks input.
    g2->blocksInput = false;
    GroupState s = EffectiveGroupState(*leaf);
    EXPECT_FLOAT_EQ(s.alpha, 0.2f);
    EXPECT_TRUE(s.interactable);
    EXPECT_FALSE(s.blocksInput);
    EXPECT_TRUE(EffectiveBlocksInput(*panel));
    g1->interactable = false;
    EXPECT_FALSE(EffectiveInteractable(*leaf));

    EXPECT_TRUE(IsShown(*leaf));
    // A zero anywhere up the chain makes the product zero, whatever the inner group's alpha.
    g1->alpha = 0;
    EXPECT_FALSE(IsShown(*leaf));
    g1->SetEnabled(false);  // a disabled group counts as absent
    EXPECT_TRUE(IsShown(*leaf));
    EXPECT_TRUE(EffectiveInteractable(*leaf));
    box->SetActive(false);
    EXPECT_FALSE(IsShown(*leaf));
}

TEST_F(LayoutTest, WalkListsElementsInDrawOrderWithTextsAndGroups) {
    // Created before A and B, yet expected after them, because its canvas has the higher sort
    // order.
    auto* top = scene.CreateObject("Top");
    top->AddComponent<RectTransform>();
    top->AddComponent<Canvas>()->sortOrder = 5;
    GameObject* a = Control("A", nullptr, {0, 0}, {10, 10});
    GameObject* a1 = Control("A1", a, {0, 0}, {10, 10});
    a1->AddComponent<Text>("first");
    GameObject* b = Control("B", nullptr, {0, 0}, {10, 10});
    b->AddComponent<DisplayGroup>()->alpha = 0;
    b->AddComponent<Text>("hidden");
    GameObject* t = Control("T", top, {0, 0}, {10, 10});
    t->AddComponent<Text>("over");
    GameObject* off = Control("Off", nullptr, {0, 0}, {10, 10});
    off->AddComponent<DisplayGroup>();
    off->SetActive(false);

    std::vector<std::string> order;
    ui.ForEachElement([&](const UiElement& e) { order.push_back(e.object->name); });
    // Objects carrying a canvas are listed too, each ahead of its children. B has alpha 0 and Off
    // is inactive, so neither appears.
    EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "A", "A1", "Top", "T"}));

    auto texts = ui.VisibleTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], (std::pair<std::string, std::string>{"A1", "first"}));
    EXPECT_EQ(texts[1].second, "over");

    // Unlike the element walk, this list keeps hidden and inactive groups and marks them as not
    // shown.
    auto groups = ui.DisplayGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].object, b);
    EXPECT_FALSE(groups[0].shown);
    EXPECT_EQ(groups[1].object, off);
    EXPECT_FALSE(groups[1].shown);
}

}  // namespace
}  // namespace engine::ui::testing

// The car shop on the whole game scene: the carousel's stands, the glide of the scroll content,
// prices, buying and choosing, and the skin buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../ui/ScreenFlowFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UIMessager.h"
#include "game/player/PlayerManager.h"
#include "game/player/SkinManager.h"
#include "game/progression/NameIndex.h"
#include "game/progression/ScrollFixed.h"
#include "game/progression/ShopScrollItem.h"
#include "game/progression/SkinBtn.h"
#include "game/ui/UIManager.h"

namespace game::testing {
namespace {

// Each band of five is checked at its first and last skin, so a limit that is off by one shows up:
// 5 costs 200 and 6 costs 250. The last band breaks the step of 50, as skin 26 costs 500 and not
// 450.
TEST(SkinPrices, ByFivesOfTheCatalogue) {
    const std::pair<int, int> table[] = {{1, 200},  {5, 200},  {6, 250},  {10, 250}, {11, 300}, {15, 300},
                                         {16, 350}, {20, 350}, {21, 400}, {25, 400}, {26, 500}, {30, 500}};
    for (const auto& [skin, price] : table) EXPECT_EQ(SkinManager::PriceOfSkin(skin), price) << "skin " << skin;
}

// The first complete pair of brackets wins, so "A (7) (9)" gives 7. No brackets, no digits inside,
// or brackets in the wrong order all give 0, which callers can't tell from a real index 0.
TEST(NameIndex, ReadsTheNumberInBrackets) {
    const std::pair<const char*, int> table[] = {{"ShopScrollItem (3)", 3}, {"SkinBtn(12)", 12}, {"SkinBtn", 0},
                                                 {"SkinBtn (x)", 0},         {"Stand )4(", 4},     {"A (7) (9)", 7}};
    for (const auto& [name, index] : table) EXPECT_EQ(IndexFromName(name), index) << name;
}

class Shop : public ScreenFlow {
public:
    // Expects the screen that holds the `from` button to be showing. One frame passes before
    // topPanel is checked, since it is not updated within the tap, and one more lets the shop run
    // as the top panel.
    void Open(const char* from = "ShopBtn") {
        Tap(from);
        f.Frame();  // the shop is the top panel from this frame on
        ASSERT_EQ(DC::topPanel, DC::TopPanel::ShopPnl);
        f.Frame();
    }
    std::vector<ShopScrollItem*> Stands() const {
        return Find("ShopStands")->GetComponentsInChildren<ShopScrollItem>();
    }
    engine::Transform& Content() const { return Find("Content")->transform(); }
    // Slots are 400 units apart and skin 15 sits at 0, so a skin is centred at (15 - skin) * 400:
    // skin 1 at 5600, skin 30 at -6000. The x targets in the tests below come from this.
    float ContentX() const { return Content().localPosition().x; }
    int Centred() const { return SkinManager::Instance()->currentDisplayingCarIndex; }
    // Moves the content as a held finger would, at most `step` units a frame, and lifts it.
    void DragContentTo(float x, float step = 100) {
        const engine::Vec2 finger(5, 5);  // held, so no glide runs meanwhile
        f.scene.input.PointerPress(finger);
        f.Frame();
        // The clamp makes the last step exactly the distance left, so the exact comparison ends
        // the loop: from 5600 to 4950 it takes six steps of 100 and one of 50. The default step is
        // a quarter of a slot, which gives the stands several frames to wrap at each slot.
        while (ContentX() != x) {
            float next = ContentX() + std::clamp(x - ContentX(), -step, step);
            Content().SetLocalPosition({next, 0, 0});
            f.Frame();
        }
        // Lifting the finger starts the half-second wait before the glide, so callers count their
        // time from here.
        f.scene.input.PointerRelease(finger);
        f.Frame();
    }
    std::vector<int> SkinsLeftToRight() const {
        auto stands = Stands();
        // Sorted by position because stands are moved when they wrap, and child order then no
        // longer matches what the player sees.
        std::sort(stands.begin(), stands.end(), [](auto* a, auto* b) {
            return a->transform().localPosition().x < b->transform().localPosition().x;
        });
        std::vector<int> out;
        for (auto* s : stands) out.push_back(s->skinIndex);
        return out;
    }
};

TEST_F(Shop, AFreshInstallOpensWithSkinOneRaisedAndChosen) {
    Open();
    // Skin 1 is 14 slots from the middle skin 15, and 14 * 400 = 5600.
    EXPECT_EQ(ContentX(), 5600) << "the row moved 14 places";
    EXPECT_EQ(Centred(), 1);
    ShopScrollItem* one = nullptr;
    // Searched by skin, not by child index, because any stand can carry any skin.
    for (auto* s : Stands())
        if (s->skinIndex == 1) one = s;
    ASSERT_NE(one, nullptr);
    EXPECT_FLOAT_EQ(one->transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(one->transform().position().y, 1.25f);
    EXPECT_FLOAT_EQ(one->transform().localScale().x, 3);
    EXPECT_TRUE(Shown("ChooseItBtn"));
    EXPECT_FALSE(Shown("BuyItBtn"));
    EXPECT_EQ(TextOf("ChooseItTxt"), "Selected");
    // The stand's car wears the catalogue's mesh and texture of its skin.
    for (auto* s : Stands()) {
        // The car model is the first child of its stand, so a new child placed before it would
        // break this lookup.
        auto* r = s->gameObject().children().front()->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(r->mesh, SkinManager::Instance()->MeshOfSkin(s->skinIndex));
        EXPECT_EQ(r->sharedMaterial()->mainTexture, SkinManager::Instance()->TextureOfSkin(s->skinIndex));
    }
}

TEST_F(Shop, TheRowWrapsSoEverySkinCanBeCentredAndStopsAtBothEnds) {
    Open();
    // The order mixes single steps, long jumps, both ends and a way back, so wrapping is tried in
    // both directions.
    for (int skin : {2, 3, 8, 15, 29, 30, 12, 1}) {
        DragContentTo(static_cast<float>((15 - skin) * 400));
        EXPECT_EQ(Centred(), skin);
        std::vector<int> row = SkinsLeftToRight();
        const std::set<int> distinct(row.begin(), row.end());
        // Five stands serve all 30 skins, so five different numbers mean that no stand was left
        // with an old skin.
        EXPECT_EQ(distinct.size(), 5u) << "skin " << skin;
        for (std::size_t i = 1; i < row.size(); ++i)
            if (row[i - 1] + 1 != row[i]) ADD_FAILURE() << "stands out of order at skin " << skin;
        EXPECT_TRUE(std::find(row.begin(), row.end(), skin) != row.end());
    }
    // Pulled well past the left end: no stand wraps to a skin below 1, and skin 1 stays centred.
    DragContentTo(5600 + 2400);
    // 2400 is six slots too far. The row must stay clamped to its first five skins instead of
    // following the content.
    EXPECT_EQ(Centred(), 1);
    for (int s : SkinsLeftToRight()) EXPECT_GE(s, 1);
    EXPECT_EQ(SkinsLeftToRight(), (std::vector<int>{1, 2, 3, 4, 5}));
    // And past the right end: nothing beyond 30.
    DragContentTo(-6000 - 2400);
    for (int s : SkinsLeftToRight()) EXPECT_LE(s, 30);
    EXPECT_EQ(SkinsLeftToRight(), (std::vector<int>{26, 27, 28, 29, 30}));
}

TEST_F(Shop, ReleasingGlidesToTheCentredCarAfterHalfASecond) {
    Open();
    // Without this wait the glide from the opening tap could start later and disturb the timing
    // measured below.
    Seconds(0.6f);  // the glide the opening tap scheduled has run
    // Skin 3 belongs at (15 - 3) * 400 = 4800. An offset of 150 is less than half a slot, so skin
    // 3 stays the centred one.
    DragContentTo(4800 + 150);  // skin 3 centred, off its slot
    ASSERT_EQ(Centred(), 3);
    const engine::Vec2 corner(5, 5);
    // 0.45 s stops just short of the half-second delay, so the content must not have moved yet.
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(ContentX(), 4950) << "still for half a second";
    float before = ContentX();
    int steps = 0;
    for (int i = 0; i < 120; ++i) {
        f.Frame();
        const float now = ContentX();
        // Frames before the glide starts leave the position unchanged and are not counted as
        // steps.
        if (now != before) {
            ++steps;
            if (steps < 20) {
                // Each frame covers a tenth of the distance left: from 4950 the first step is 15,
                // to 4935, and the next is 13.5, to 4921.5.
                EXPECT_NEAR(before - now, (before - 4800) * 0.1f, 0.01f);
            }
        }
        EXPECT_GE(now, 4800) << "never past the slot";
        before = now;
    }
    // The distance shrinks by a factor of 0.9 a frame, so the glide is long and has no fixed end:
    // after 60 steps about 0.27 of the 150 units is left. That is why the final position is
    // compared with a tolerance.
    EXPECT_GT(steps, 60);
    EXPECT_NEAR(ContentX(), 4800, 0.5f);
    EXPECT_EQ(Centred(), 3);

    // A new touch stops the glide where it is.
    DragContentTo(4800 + 200);
    // Long enough for the delay to pass and the glide to begin, and short enough that it is still
    // moving when touched.
    Seconds(0.6f);
    f.scene.input.PointerPress(corner);
    // The press takes effect in this frame, so the resting position is read only after it.
    f.Frame();
    const float held = ContentX();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(ContentX(), held);
    f.scene.input.PointerRelease(corner);
    f.Frame();
}

TEST_F(Shop, BuyingSpendsThePriceOnceAndChoosingDressesTheCar) {
    f.prefs.SetInt("CoinsNum", 199);
    Open();
    // 5200 is the slot of skin 2, the cheapest car not owned at the start.
    DragContentTo(5200);
    ASSERT_EQ(Centred(), 2);
    EXPECT_EQ(TextOf("PriceTxt"), "200");
    host.Take();
    Tap("BuyItBtn");
    // A refused purchase changes neither coins nor lock. It starts the video button's tween
    // instead, and the press is still reported.
    EXPECT_EQ(f.prefs.GetInt("CoinsNum", -1), 199) << "one coin short";
    EXPECT_EQ(f.prefs.GetInt("CarLock2", 0), 0);
    EXPECT_TRUE(UIManager::Instance()->videoBtnTw.Running());
    EXPECT_EQ(host.Take().front(), R"(Button_Event {"page":"shop","btn_name":"shop_buy","btn_type":"0"})");

    // Exactly the price is enough, and the balance may reach 0.
    f.prefs.SetInt("CoinsNum", 200);
    Tap("BuyItBtn");
    EXPECT_EQ(f.prefs.GetInt("CoinsNum", -1), 0);
    // CarLock2 holds 1 once skin 2 is owned, and 0 or no key means locked.
    EXPECT_EQ(f.prefs.GetInt("CarLock2", 0), 1);
    EXPECT_EQ(TextOf("CoinsNumTxt"), "0") << "the spend shows at once";
    EXPECT_TRUE(Shown("ChooseItBtn"));
    EXPECT_EQ(TextOf("ChooseItTxt"), "Select") << "the car just bought is not in use yet";

    // Choosing stores the skin, dresses the player's car and closes the shop together with its
    // camera, all within the tap. Only topPanel needs one more frame.
    Tap("ChooseItBtn");
    EXPECT_EQ(f.prefs.GetInt("UsingSkinIndex", 0), 2);
    auto* car = PlayerManager::Instance()->GetPlayer()->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(car->mesh, SkinManager::Instance()->MeshOfSkin(2));
    EXPECT_EQ(car->sharedMaterial()->mainTexture, SkinManager::Instance()->TextureOfSkin(2));
    EXPECT_FALSE(Shown("CarShopPnl"));
    EXPECT_FALSE(Find("CarShopCamera")->activeSelf());
    f.Frame();
    EXPECT_EQ(DC::topPanel, DC::TopPanel::MainMenu);

    // Opened again, the shop focuses on the skin in use.
    Open();
    // Focus follows the stored UsingSkinIndex, so the row opens at 5200 and not at skin 1's 5600.
    EXPECT_EQ(Centred(), 2);
    EXPECT_EQ(ContentX(), 5200);
    EXPECT_EQ(TextOf("ChooseItTxt"), "Selected");
}

TEST_F(Shop, TheBackKeyReturnsToTheMainMenu) {
    Open();
    Back();
    EXPECT_FALSE(Shown("CarShopPnl"));
    EXPECT_EQ(DC::topPanel, DC::TopPanel::MainMenu);
    // One back press must be used up by the shop. If it also reached the menu, the quit panel
    // would be in this list.
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"MainMenuPnl"})) << "and no quit panel";
}

// Three skin buttons under one parent, as the row lays them out.
class SkinButtons : public ScreenFlow {
public:
    std::vector<SkinBtn*> buttons;
    void SetUp() override {
        // The base SetUp goes first, because the row is added to the scene it prepares.
        ScreenFlow::SetUp();
        f.scene.Build([&] {
            engine::GameObject* row = f.scene.CreateObject("SkinRow");
            for (int i = 0; i < 3; ++i) {
                // The number in brackets is the button's index, read from the object's name, so
                // renaming the object changes which skin it stands for.
                engine::GameObject* o = f.scene.CreateObject("SkinBtn (" + std::to_string(i) + ")", row);
                auto* b = o->AddComponent<SkinBtn>();
                auto mark = [&](const char* name) {
                    return f.scene.CreateObject(name, o)->AddComponent<engine::ui::Image>();
                };
                b->skinSelectedImg = mark("Selected");
                b->skinLockedImg = mark("Locked");
                buttons.push_back(b);
            }
        });
        // The tests read the marks right away, so the new buttons get one frame to set them.
        f.Frame();
    }
    bool Selected(int i) const { return buttons[i]->skinSelectedImg->gameObject().activeSelf(); }
    bool Locked(int i) const { return buttons[i]->skinLockedImg->gameObject().activeSelf(); }
};

TEST_F(SkinButtons, OwnedOnesOnlySelectAndUnownedOnesNeedTheirPrice) {
    // Button 0 starts owned and selected with nothing bought, which matches bit 0 of the stored
    // mask.
    EXPECT_FALSE(Locked(0));
    EXPECT_TRUE(Selected(0));
    EXPECT_TRUE(Locked(1));
    EXPECT_EQ(buttons[1]->_clickedSkinPrice, 200);

    f.prefs.SetInt("CoinsNum", 199);
    // 199 coins against a price of 200: the click must leave coins, lock and selection alone.
    buttons[1]->OnSkinBtnClick();
    EXPECT_EQ(f.prefs.GetInt("CoinsNum", -1), 199);
    EXPECT_TRUE(Locked(1));
    EXPECT_TRUE(Selected(0));

    f.prefs.SetInt("CoinsNum", 200);
    buttons[1]->OnSkinBtnClick();
    EXPECT_EQ(f.prefs.GetInt("CoinsNum", -1), 0);
    // One bit per button: buying index 1 adds bit 1 to the initial 0b001 and gives 0b011.
    EXPECT_EQ(f.prefs.GetInt("SkinBtnLockState", 0), 0b011);
    EXPECT_FALSE(Locked(1));
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(0)) << "the mark moves";
    // These buttons keep their choice in SelectedSkinIndex, apart from the UsingSkinIndex that the
    // car shop writes.
    EXPECT_EQ(f.prefs.GetInt("UsingSkinIndex", 0), 1) << "not the skin used in runs";

    buttons[0]->OnSkinBtnClick();  // owned: the mark moves back, nothing is spent
    EXPECT_TRUE(Selected(0));
    EXPECT_FALSE(Selected(1));
    EXPECT_EQ(f.prefs.GetInt("SelectedSkinIndex", -1), 0);
    EXPECT_EQ(f.prefs.GetInt("CoinsNum", -1), 0);
}

TEST_F(SkinButtons, AnIndexBeyondTheStoredMaskStaysLockedAndFree) {
    SkinBtn* far = nullptr;
    f.scene.Build([&] {
        // Index 40 has no bit in a 32-bit int, so ownership could not be stored. The click must
        // therefore take no coins and leave the mask at 1, which is button 0 alone.
        engine::GameObject* o = f.scene.CreateObject("SkinBtn (40)");
        far = o->AddComponent<SkinBtn>();
        far->skinLockedImg = f.scene.CreateObject("Locked", o)->AddComponent<engine::ui::Image>();
    });
    f.Frame();
    f.prefs.SetInt("CoinsNum", 1000);
    far->OnSkinBtnClick();
    EXPECT_EQ(f.prefs.GetInt("CoinsNum", -1), 1000);
    EXPECT_EQ(f.prefs.GetInt("SkinBtnLockState", 0), 1);
    EXPECT_TRUE(far->skinLockedImg->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing

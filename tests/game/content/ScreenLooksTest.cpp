#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Text.h"
#include "game/content/GameScene.h"
#include "game/core/DataController.h"
#include "game/ui/CnTransfer.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/SteeringHint.h"

namespace game {
namespace {

using namespace engine;

// The whole game's screens on a screen of the given size on the first day (so the daily bonus is
// up too), every element of the active objects listed, shown or not.
std::vector<ui::UiElement> AllElements(GameFixture& f, Screen size) {
    f.scene.screen = size;
    BuildGameScene(f.scene);
    f.Frames(3);
    std::vector<ui::UiElement> out;
    f.scene.GetSystem<ui::UiSystem>()->ForEachElement([&](const ui::UiElement& e) { out.push_back(e); }, true);
    return out;
}

// Every panel's shade covers the whole window, portrait or landscape, not a middle column.
TEST(ScreenLooks, ShadesCoverTheWholeScreenAtAnyShape) {
    for (Screen size : {Screen{800, 450}, Screen{450, 800}}) {
        GameFixture f;
        int shades = 0;
        for (const ui::UiElement& e : AllElements(f, size)) {
            if (e.object->name != "Shade") continue;
            ++shades;
            const ui::Rect r = e.screenRect;
            std::string where = e.object->parent() ? e.object->parent()->name : "";
            EXPECT_LE(r.x, 0) << where;
            EXPECT_LE(r.y, 0) << where;
            EXPECT_GE(r.x + r.width, static_cast<float>(size.width)) << where;
            EXPECT_GE(r.y + r.height, static_cast<float>(size.height)) << where;
        }
        EXPECT_EQ(shades, 8) << size.width << "x" << size.height;
    }
}

// No rounded picture is stretched: every one is sliced, so its corners keep their radius.
TEST(ScreenLooks, RoundedPicturesAreAlwaysSliced) {
    GameFixture f;
    int rounded = 0;
    for (const ui::UiElement& e : AllElements(f, Screen{450, 800})) {
        if (!e.image || !e.image->picture) continue;
        const std::string& picture = e.image->picture->name;
        if (picture != "RoundedRect" && picture != "RoundedOutline") continue;
        ++rounded;
        EXPECT_EQ(e.image->type, ui::Image::Type::Sliced) << e.object->name;
    }
    EXPECT_GT(rounded, 20);
}

// The steering style not chosen is faded, as its display group says, yet still reads as an option
// to press: its caption keeps full strength and an empty ring sits where the chosen one has its tick.
TEST(ScreenLooks, TheUnchosenSteeringStyleStillLooksPressable) {
    GameFixture f;
    f.prefs.SetString("OperateMode", "TwoHand");
    f.prefs.SetString("LastLogIn", "19700101");  // no daily bonus: the main menu is the first screen
    std::map<std::string, const ui::UiElement*> byName;
    const std::vector<ui::UiElement> all = AllElements(f, Screen{450, 800});
    for (const ui::UiElement& e : all) byName[e.object->name] = &e;
    for (const char* name : {"OneHandBtn", "TwoHandBtn"}) {
        SCOPED_TRACE(name);
        const bool chosen = std::string(name) == "TwoHandBtn";
        const std::string n(name);
        ASSERT_TRUE(byName.count(n) && byName.count(n + "Plate") && byName.count(n + "Label"));
        const float plate = byName[n + "Plate"]->group.alpha;
        ASSERT_GT(plate, 0.5f);
        EXPECT_FLOAT_EQ(byName[n]->group.alpha, chosen ? plate : plate * 0.4f);
        EXPECT_FLOAT_EQ(byName[n + "Label"]->group.alpha, plate);
        GameObject* open = f.scene.FindAny(n + "Open");
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->activeSelf(), !chosen);
    }
}

// The mission banner shows during a run: on every screen shape it overlaps none of the HUD, with
// every piece of the HUD shown at once (the fever ring and the combo too).
TEST(ScreenLooks, TheMissionBannerCoversNoHud) {
    const char* hud[] = {"BackButton", "PauseBtn", "Health", "Score", "FeverArea", "FeverCdBg", "ComboImg", "AddScoreTxt", "AddCoinTxt"};
    for (Screen size : {Screen{450, 800}, Screen{360, 800}, Screen{1080, 2400}, Screen{1170, 2532}, Screen{800, 450},
                        Screen{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        GameFixture f;
        f.scene.screen = size;
        BuildGameScene(f.scene);
        f.Frames(2);
        for (const char* name : hud) f.scene.FindAny(name)->SetActive(true);
        f.scene.FindAny("MissionCompletedPopUp")->SetActive(true);  // no frame: the run's own rules would hide some
        std::map<std::string, ui::Rect> rects;
        f.scene.GetSystem<ui::UiSystem>()->ForEachElement([&](const ui::UiElement& e) { rects.emplace(e.object->name, e.screenRect); }, true);
        ASSERT_TRUE(rects.count("MissionCompletedPopUp"));
        const ui::Rect banner = rects["MissionCompletedPopUp"];
        EXPECT_GE(banner.x, 0);
        EXPECT_LE(banner.x + banner.width, static_cast<float>(size.width));
        for (const char* name : hud) {
            ASSERT_TRUE(rects.count(name)) << name;
            const ui::Rect r = rects[name];
            const bool apart = r.x >= banner.x + banner.width || banner.x >= r.x + r.width || r.y >= banner.y + banner.height ||
                               banner.y >= r.y + r.height;
            EXPECT_TRUE(apart) << name;
        }
    }
}

bool HasChinese(std::string_view text) {
    // Every character of the common Chinese block is three bytes led by 0xE4 to 0xE9.
    for (unsigned char c : text)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}

// Chinese texts of our own take full-width punctuation: an ASCII mark between Chinese characters
// is narrow, sits low and reads as a typo. Every text of the scene on a Chinese device counts,
// hidden ones and those still waiting in a CnTransfer, and the steering hint in every mode and style.
TEST(ScreenLooks, ChineseTextsUseFullWidthPunctuation) {
    GameFixture f;
    f.scene.app.systemLanguage = SystemLanguage::ChineseSimplified;
    f.scene.screen = Screen{450, 800};
    BuildGameScene(f.scene);
    f.Frames(3);
    ASSERT_TRUE(LanguageManager::isChineseVersion);
    std::vector<std::string> texts;
    for (GameObject* root : f.scene.Roots()) {
        for (ui::Text* t : root->GetComponentsInChildren<ui::Text>(true)) texts.push_back(t->text);
        for (CnTransfer* c : root->GetComponentsInChildren<CnTransfer>(true)) texts.push_back(c->cnString);
    }
    for (auto mode : {DataController::GameMode::CarVsCops, DataController::GameMode::LoopDrive})
        for (auto style : {DataController::OperateMode::OneHand, DataController::OperateMode::TwoHand}) {
            DataController::gameMode = mode;
            DataController::operateMode = style;
            texts.push_back(SteeringHint::HintText());
        }
    // Texts first shown later (the mission banner) are Chinese from the start, not from their
    // first frame on: none shows its English for a frame.
    for (GameObject* root : f.scene.Roots())
        for (CnTransfer* c : root->GetComponentsInChildren<CnTransfer>(true))
            if (c->languageText && !c->cnString.empty()) {
                EXPECT_EQ(c->languageText->text, c->cnString) << c->gameObject().name;
            }
    int chinese = 0;
    for (const std::string& text : texts) {
        if (!HasChinese(text)) continue;
        ++chinese;
        EXPECT_EQ(text.find_first_of("?!,:;"), std::string::npos) << text;
        EXPECT_EQ(text.find("..."), std::string::npos) << text;
    }
    EXPECT_GT(chinese, 60);
}

}  // namespace
}  // namespace game

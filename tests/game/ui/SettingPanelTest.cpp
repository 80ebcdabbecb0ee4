// The settings panel as players and developers see it: the players' controls up front, the tuning
// and demo controls folded behind DevToolsBtn, and both layouts in English and Chinese.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/devtools/TestManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"

namespace {

using Strings = std::vector<std::string>;

const Strings kPlayers = {"SoundBtn", "MusicBtn", "SettingCloseBtn", "DevToolsBtn"};
const Strings kDeveloper = {"noColliderToggle",   "fpsToggle",          "joyStickSlider",   "twoHandSlider",
                            "playerSpeedSlider",  "enemySpeedSlider",   "enemyTurnSlider",  "missileSpeedSlider",
                            "missileTurnSlider",  "coverAlphaSlider",   "TestCoinBtn",      "DemoBtn"};
// Hidden until DemoBtn is tapped, and DemoBtn itself appears only once DevToolsBtn has unfolded
// the developer controls.
const Strings kDemoRow = {"ClickCountTxt", "DemoGoBtn", "DemoScoreBtn", "DemoCoinBtn"};
constexpr float kBannerHeight = 110;  // the desktop host's banner stand-in along the bottom

class SettingPanel : public game::testing::ScreenFlow {
protected:
    // Needs a screen that shows SettingBtn, since Tap asserts that its target is shown. A second
    // call therefore works only after the panel has been closed.
    void OpenSettings() {
        Tap("SettingBtn");
        f.Frame();
    }
    // Keeps the order of names, so comparing the result with the same list passes only when all of
    // them are shown, and with an empty list only when none is. A name that isn't in the scene
    // counts as hidden; the comparison with the full list is what catches a renamed control.
    Strings ShownOf(const Strings& names) const {
        Strings out;
        for (const std::string& n : names)
            if (Shown(n)) out.push_back(n);
        return out;
    }
    // Every shown control lies on the screen above the banner and none covers another, so a tap
    // on a control's centre reaches it.
    void ExpectLaidOut(const Strings& names) {
        // Find's result is dereferenced here, so pass only names that exist in the scene.
        std::vector<engine::ui::Rect> rects;
        for (const std::string& n : names) rects.push_back(engine::ui::ScreenRectOf(*Find(n)));
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const engine::ui::Rect& a = rects[i];
            // y runs up from the bottom edge, so the banner takes 0 to 110: a control starting at
            // y = 110 passes, one at 109 fails.
            EXPECT_TRUE(a.x >= 0 && a.max().x <= 750 && a.y >= kBannerHeight && a.max().y <= 1334) << names[i];
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const engine::ui::Rect& b = rects[j];
                // Edges that touch count as apart: if a ends at x = 100, b may start at 100 but
                // not at 99.
                const bool apart = a.max().x <= b.x || b.max().x <= a.x || a.max().y <= b.y || b.max().y <= a.y;
                EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
            }
        }
    }
};

TEST_F(SettingPanel, DeveloperControlsStayFoldedUntilDevToolsBtnAndFoldAgainOnTheNextOpening) {
    OpenSettings();
    EXPECT_EQ(ShownOf(kPlayers), kPlayers);
    EXPECT_EQ(ShownOf(kDeveloper), Strings{});
    ExpectLaidOut(kPlayers);

    Tap("DevToolsBtn");
    EXPECT_EQ(ShownOf(kPlayers), kPlayers) << "the players' controls stay";
    EXPECT_EQ(ShownOf(kDeveloper), kDeveloper);
    EXPECT_EQ(ShownOf(kDemoRow), Strings{}) << "the demo row has its own fold";
    Tap("DemoBtn");
    EXPECT_EQ(ShownOf(kDemoRow), kDemoRow);
    // With both folds open, the three lists are checked as one so that overlaps between groups are
    // found too.
    Strings all = kPlayers;
    all.insert(all.end(), kDeveloper.begin(), kDeveloper.end());
    all.insert(all.end(), kDemoRow.begin(), kDemoRow.end());
    ExpectLaidOut(all);
    // A tap on an unfolded control reaches it.
    Tap("noColliderToggle");
    EXPECT_TRUE(game::TestManager::Instance()->IsNoColliderOn());

    Tap("DevToolsBtn");
    EXPECT_EQ(ShownOf(kDeveloper), Strings{});
    // Unfolded again so that the panel closes with the section open. Otherwise the check after
    // reopening would pass even if the fold were simply remembered.
    Tap("DevToolsBtn");
    Tap("SettingCloseBtn");
    f.Frame();
    OpenSettings();
    EXPECT_EQ(ShownOf(kDeveloper), Strings{}) << "a player never finds the section open";
    EXPECT_TRUE(game::TestManager::Instance()->IsNoColliderOn()) << "folding changes no value";
}

TEST_F(SettingPanel, ClosingAppliesTheSlidersWhileTheyAreFolded) {
    OpenSettings();
    // Set directly because a folded slider is not shown and Tap would refuse it.
    game::TestManager::Instance()->playerSpeedSlider->SetValue(3);
    Tap("SettingCloseBtn");
    auto* move = game::PlayerManager::Instance()->player->GetComponent<game::PlayerMove>();
    EXPECT_FLOAT_EQ(move->chaseModeSpeed, 3);
}

class ChineseSettingPanel : public SettingPanel {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which builds the scene and runs its first frames. The
        // recording host still answers that it is English, so only this setting differs.
        f.scene.app.systemLanguage = engine::SystemLanguage::ChineseSimplified;
        SettingPanel::SetUp();
    }
};

TEST_F(ChineseSettingPanel, EveryLabelOfBothLayoutsIsInChinese) {
    OpenSettings();
    Tap("DevToolsBtn");
    Tap("DemoBtn");
    struct Case {
        const char* text;
        const char* chinese;
    };
    for (const Case& c : {Case{"SettingTitleTxt", "设置"}, Case{"SoundBtnLabel", "音效"}, Case{"MusicBtnLabel", "音乐"},
                          Case{"SettingCloseBtnLabel", "关闭"}, Case{"DevToolsBtnLabel", "开发者工具"},
                          Case{"noColliderToggleLabel", "无碰撞"}, Case{"coverAlphaSliderLabel", "遮罩透明度"},
                          Case{"TestCoinBtnLabel", "+1000 金币"}, Case{"DemoBtnLabel", "演示"},
                          Case{"DemoCoinBtnLabel", "+1 金币"}})
        EXPECT_EQ(TextOf(c.text), c.chinese) << c.text;
    // The remaining row names switched too (their Chinese texts start with a multi-byte letter).
    for (const char* slider : {"joyStickSlider", "twoHandSlider", "playerSpeedSlider", "enemySpeedSlider",
                                      "enemyTurnSlider", "missileSpeedSlider", "missileTurnSlider", "fpsToggle"}) {
        const std::string label = TextOf(std::string(slider) + "Label");
        EXPECT_TRUE(!label.empty() && static_cast<unsigned char>(label[0]) >= 0x80) << slider << ": " << label;
    }
}

}  // namespace

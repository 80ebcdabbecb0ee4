/*
 * Walks through the screens by back key and buttons and checks which panels are shown, which one
 * is recorded as top and which advert calls reach the native host. The start-up test builds its
 * scene by hand to see the very first frames, while the others begin from the ready main menu. A
 * table covers one back press from each listed screen, and separate tests cover the wait before
 * the game over panel, the on-screen buttons and the advert timing. The host records calls in
 * order, and taking them empties the record, so each check sees only what came after the previous
 * one.
 */
#include <functional>

#include "ScreenFlowFixture.h"
#include "game/core/GameMessager.h"
#include "game/ui/MainMenuPnl.h"
#include "game/ui/UIManager.h"

namespace game::testing {
namespace {

using Strings = std::vector<std::string>;
using TP = DataController::TopPanel;

class Navigation : public ScreenFlow {
public:
    // Ends the run by message, so no crash has to be played out.
    void GameOver() { GameMessager::Instance()->GameToUI_GameOverEvent(); }
};

TEST(ScreenStartUp, TheCoverLiftsOnTheSecondFrameAndTheMainMenuShows) {
    // Declared before the fixture and so destroyed after it, which keeps the host alive for as
    // long as the scene that may call it.
    RecordingHost h;
    GameFixture g;
    Nativebridge::host = &h;
    // Stored before the scene is built, since the daily bonus would otherwise come into play at
    // start-up.
    g.prefs.SetString("LastLogIn", "19700101");  // started today already: no daily bonus
    BuildGameScene(g.scene);
    auto shown = [&](const char* n) { return engine::ui::IsShown(*g.scene.FindAny(n)); };
    g.Frame();
    EXPECT_TRUE(shown("LoadingPnl"));
    EXPECT_TRUE(shown("MainMenuPnl")) << "chosen at the first frame, under the cover";
    EXPECT_TRUE(h.calls.empty());
    EXPECT_EQ(DataController::topPanel.get(), TP::DailyBonus);  // the main menu takes the top one frame later
    g.Frame();
    EXPECT_FALSE(shown("LoadingPnl"));
    EXPECT_EQ(h.Take(), Strings{"banner on"});
    EXPECT_EQ(DataController::topPanel.get(), TP::MainMenu);
    EXPECT_EQ(DataController::gameState.get(), DataController::GameState::Start);
    // The first banner call of the menu controller, 2 s after creation.
    g.Frames(118);
    EXPECT_EQ(h.Take(), Strings{"banner on"});
}

// Each row reaches a screen through the controls, presses back once and looks at what is shown
// and at the top panel once the press has settled.
struct BackRow {
    const char* name;
    std::function<void(Navigation&)> reach;
    TP before;
    Strings shownAfter;
    TP after;
};

void GameOverShown(Navigation& n) {
    n.StartRun();
    n.GameOver();
    // The panel appears about half a second after the game over, so 0.6 s is enough to have it on
    // screen.
    n.Seconds(0.6f);
}

// The revive offer is the one row where a back press changes nothing: the panel stays on top over
// the game panel.
const BackRow kBackRows[] = {
    {"MainMenu", [](Navigation&) {}, TP::MainMenu, {"QuitPnl"}, TP::QuitPnl},
    {"Quit", [](Navigation& n) { n.Back(); }, TP::QuitPnl, {"MainMenuPnl"}, TP::MainMenu},
    {"Settings", [](Navigation& n) { n.Tap("SettingBtn"); }, TP::SettingPnl, {"MainMenuPnl"}, TP::MainMenu},
    {"ModeStart", [](Navigation& n) { n.Tap("LoopDriveBtn"); }, TP::SubModeStart, {"MainMenuPnl"}, TP::MainMenu},
    {"Run", [](Navigation& n) { n.StartRun(); }, TP::InGame, {"SubModeStartPnl"}, TP::SubModeStart},
    {"GameOver", GameOverShown, TP::GameOver, {"SubModeStartPnl"}, TP::SubModeStart},
    {"ReviveOffer",
     [](Navigation& n) {
         n.StartRun();
         GameMessager::Instance()->GameToUI_TryToRevive();
     },
     TP::Revive, {"GamePnl", "RevivePnl"}, TP::Revive},
    {"DailyBonus",
     [](Navigation&) {
         // The bonus does not open by itself here, so the main menu is closed by hand first and
         // the bonus is then shown over nothing else.
         UIManager::Instance()->mainMenuPanel->OnPanelClosing();
         UIManager::Instance()->ShowDailyBonus(1);
     },
     TP::DailyBonus, {"MainMenuPnl"}, TP::MainMenu},
};

// Combines the navigation helpers with a table row as parameter, so each row runs in a fixture of
// its own.
class BackKeyTable : public Navigation, public ::testing::WithParamInterface<BackRow> {};

TEST_P(BackKeyTable, OnePressMovesToTheScreenBelow) {
    const BackRow& row = GetParam();
    row.reach(*this);
    f.Frame();
    // Confirms that the row reached its screen, so a failure on the way there is not mistaken for
    // a fault of the back press.
    ASSERT_EQ(DC::topPanel.get(), row.before);
    Back();
    Strings shown = ShownPanels();
    std::erase(shown, "DailyBonus");  // its own component, made by the progression area, closes it
    EXPECT_EQ(shown, row.shownAfter);
    EXPECT_EQ(DC::topPanel.get(), row.after);
    // Leaving a run or a game over must also reset the game state, or the next run would begin
    // from the old one.
    if (row.after == TP::SubModeStart || row.after == TP::MainMenu) {
        EXPECT_EQ(DC::gameState.get(), DC::GameState::Start);
    }
}

// The row name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores only.
INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTable, ::testing::ValuesIn(kBackRows),
                         [](const ::testing::TestParamInfo<BackRow>& i) { return std::string(i.param.name); });

TEST_F(Navigation, BackDuringTheGameOverWaitIsDroppedNotQueued) {
    StartRun();
    f.Frame();
    GameOver();
    // This flag marks the gap in which the game panel is already gone and the game over panel has
    // not come up yet.
    EXPECT_TRUE(DC::isGameOverButPnlNotShowing.get());
    EXPECT_FALSE(Shown("GamePnl"));
    Back();
    Seconds(0.4f);  // 0.43 s after the game over
    EXPECT_FALSE(Shown("GameOverPnl"));
    // During the gap the top panel still reads as in game, so only the flag tells that a back
    // press has to be ignored.
    EXPECT_EQ(DC::topPanel.get(), TP::InGame);
    Seconds(0.1f);
    EXPECT_TRUE(Shown("GameOverPnl"));
    EXPECT_EQ(DC::topPanel.get(), TP::GameOver);
    EXPECT_FALSE(DC::isGameOverButPnlNotShowing.get());
    Seconds(1);
    EXPECT_TRUE(Shown("GameOverPnl"));  // the early press left nothing behind
    EXPECT_EQ(ShownPanels(), Strings{"GameOverPnl"});
}

TEST_F(Navigation, OnScreenBackButtonsTakeTheBackKeysWay) {
    // The button is hidden in the main menu and becomes visible with the run.
    EXPECT_FALSE(Find("BackButton")->activeInHierarchy());
    StartRun();
    EXPECT_TRUE(Find("BackButton")->activeInHierarchy());
    Tap("BackButton");
    f.Frame();
    EXPECT_EQ(ShownPanels(), Strings{"SubModeStartPnl"});
    EXPECT_EQ(DC::topPanel.get(), TP::SubModeStart);

    Tap("StartBtn");
    GameOver();
    Seconds(0.6f);
    Tap("GameOverBackBtn");
    f.Frame();
    EXPECT_EQ(ShownPanels(), Strings{"SubModeStartPnl"});
    EXPECT_EQ(DC::topPanel.get(), TP::SubModeStart);
    EXPECT_EQ(DC::gameState.get(), DC::GameState::Start);
}

TEST_F(Navigation, ButtonsSwitchPanelsAsTheBackKeyWould) {
    Tap("SettingBtn");
    EXPECT_EQ(ShownPanels(), Strings{"SettingPnl"});
    Tap("SettingCloseBtn");
    f.Frame();
    EXPECT_EQ(ShownPanels(), Strings{"MainMenuPnl"});
    EXPECT_EQ(DC::topPanel.get(), TP::MainMenu);

    Back();
    Tap("QuitNoBtn");
    f.Frame();
    EXPECT_EQ(ShownPanels(), Strings{"MainMenuPnl"});
    EXPECT_EQ(DC::topPanel.get(), TP::MainMenu);
    Back();
    EXPECT_FALSE(f.scene.app.quitRequested);
    Tap("QuitYesBtn");
    // Only the yes button asks the application to quit; opening the quit panel and answering no
    // must not.
    EXPECT_TRUE(f.scene.app.quitRequested);
}

TEST_F(Navigation, PanelsDriveTheBannerAndTheRectangleAd) {
    // Throws away the calls made during start-up, so the first check sees only those of the back
    // press.
    host.Take();
    Back();  // main menu -> quit
    EXPECT_EQ(host.Take(), (Strings{"banner off", "rect on"}));
    Back();  // quit -> main menu: the banner stays off
    EXPECT_EQ(host.Take(), Strings{"rect off"});
    Tap("SettingBtn");
    EXPECT_EQ(host.Take(), Strings{"banner on"});
    f.Frame();
    Back();
    // Closing the settings makes no call at all: the banner they switched on simply stays.
    EXPECT_EQ(host.Take(), Strings{});
    Tap("CarVsCopsBtn");
    Strings calls = host.Take();
    ASSERT_EQ(calls.size(), 2u);  // the mode's analytics, then the mode start panel's banner
    EXPECT_EQ(calls[1], "banner on");
    Tap("StartBtn");
    calls = host.Take();
    ASSERT_FALSE(calls.empty());
    // Only the last call is checked, because starting a run also reports other events before the
    // banner goes off.
    EXPECT_EQ(calls.back(), "banner off");
}

TEST_F(Navigation, GameOverAsksForAnInterstitialPacedBy50Seconds) {
    Tap("CarVsCopsBtn");
    f.Frame();
    // Plays one run up to the game over panel and returns the calls made since the run began. It
    // ends on the mode start panel, where the start button is, so it can be called again.
    auto runToGameOver = [&] {
        Tap("StartBtn");
        host.Take();
        GameOver();
        Seconds(0.6f);
        Strings calls = host.Take();
        Back();
        f.Frame();
        return calls;
    };
    // Within the first 50 s: the banner only.
    EXPECT_EQ(runToGameOver(), Strings{"banner on"});
    Seconds(50);
    EXPECT_EQ(runToGameOver(), (Strings{"banner on", "interstitial"}));
    Seconds(10);
    EXPECT_EQ(runToGameOver(), Strings{"banner on"});
    // The 50 s count from the last interstitial, not from the game over that got none. About 10 +
    // 45 s have passed since that advert, but only about 46 s since the game over without one.
    Seconds(45);
    EXPECT_EQ(runToGameOver(), (Strings{"banner on", "interstitial"}));
}

}  // namespace
}  // namespace game::testing

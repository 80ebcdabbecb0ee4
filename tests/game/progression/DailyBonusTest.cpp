/*
 * Checks the daily bonus from the stored date and streak through to the coins paid. Most tests use
 * a small scene with just the manager and panel, whose constructor also does the menu controller's
 * part; the last one runs the whole game scene. The manager settles the day and streak on its
 * first frame, the panel is then shown with the saved streak, and a tap pays. Preferences and
 * clock must therefore be set before the scene is built.
 */
#include <gtest/gtest.h>

#include "engine/ui/DisplayGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameScene.h"
#include "game/progression/DailyBonus.h"
#include "game/progression/DailyBonusManager.h"
#include "game/progression/ProgressionScene.h"

using namespace engine;
using namespace game;
using DC = DataController;

namespace {

// Builds a start of the game at a given moment with a given saved state. An empty date leaves the
// key unset, as on a first launch.
struct BonusScene : ProgressionScene {
    DailyBonusManager* manager = nullptr;
    DailyBonus* panel = nullptr;
    std::vector<GameObject*> marks;
    BonusScene(const std::string& lastLogIn, int streak, const DateTime& now) {
        if (!lastLogIn.empty()) prefs.SetString("LastLogIn", lastLogIn);
        prefs.SetInt("ConsecutiveLogInNum", streak);
        // The time already elapsed is taken off, so that the clock reads `now` when the scene is
        // built.
        scene.clock.startEpochSeconds = now.ToEpochSeconds() - static_cast<std::int64_t>(scene.time.realtimeSinceStartup);
        scene.Build([&] {
            GameObject* p = Control(canvas, "DailyBonus");
            p->AddComponent<ui::DisplayGroup>();
            panel = p->AddComponent<DailyBonus>();
            for (int i = 0; i < 5; ++i) {
                marks.push_back(Control(p, "CheckMark"));
                panel->dailyBonusCheckMarkArray.emplace_back(marks.back());
            }
            manager = scene.CreateObject("DailyBonusManager")->AddComponent<DailyBonusManager>();
        });
        // Asked before the first frame on purpose: that frame stores today's date, after which the
        // answer would be 0 for every case.
        check = manager->CheckLastLogIn();
        Frame();  // the manager decides at its first frame
        // What the menu controller does when the bonus is offered.
        if (check != 0) {
            DC::topPanel = DC::TopPanel::DailyBonus;
            // The streak is read back from the preferences because the manager has just updated it
            // there.
            panel->ShowBonus(prefs.GetInt("ConsecutiveLogInNum"));
        }
    }
    // Press and release each get their own frame, so the scene sees them as two separate events.
    void Tap() {
        scene.input.PointerPress({300, 300});
        Frame();
        scene.input.PointerRelease({300, 300});
        Frame();
    }
    int ShownMarks() const {
        int n = 0;
        for (GameObject* m : marks) n += m->activeSelf() ? 1 : 0;
        return n;
    }
    // Starts at a value that no case expects; the answers are 1 for the next day, 0 for no offer
    // and -1 for a streak that starts again.
    int check = -2;
};

DateTime At(int y, int mo, int d, int h = 12, int mi = 0) { return DateTime{y, mo, d, h, mi, 0}; }

TEST(DailyBonus, StartsDecideTheOfferFromTheLastStartDate) {
    struct Case {
        const char* name;
        std::string last;
        int streak;
        DateTime now;
        int check, streakAfter, coins;
    };
    // An answer of 1 raises the streak, and after day five it wraps: a stored 5 becomes 1 and pays
    // 40. An answer of 0 keeps the streak and pays nothing. Calendar dates decide, not hours, so
    // one minute past midnight counts as the next day. From 28 February to 1 March 2024 is two
    // days because of the leap day, so that streak restarts.
    const Case cases[] = {
        {"first start ever", "", 0, At(2024, 3, 10), -1, 1, 40},
        {"next calendar day", "20240309", 1, At(2024, 3, 10), 1, 2, 60},
        {"just past midnight", "20240309", 2, At(2024, 3, 10, 0, 1), 1, 3, 100},
        {"fourth day", "20240309", 3, At(2024, 3, 10), 1, 4, 150},
        {"fifth day", "20240309", 4, At(2024, 3, 10), 1, 5, 200},
        {"sixth day starts over", "20240309", 5, At(2024, 3, 10), 1, 1, 40},
        {"same day", "20240310", 2, At(2024, 3, 10, 23, 59), 0, 2, 0},
        {"gap of two days", "20240308", 3, At(2024, 3, 10), -1, 1, 40},
        {"across the year", "20231231", 2, At(2024, 1, 1, 8), 1, 3, 100},
        {"across a leap day", "20240228", 1, At(2024, 3, 1), -1, 1, 40},
        {"stored tomorrow", "20240311", 2, At(2024, 3, 10), 0, 2, 0},
        {"stored two days ahead", "20240312", 2, At(2024, 3, 10), -1, 1, 40},
        {"not a date", "yesterday", 3, At(2024, 3, 10), -1, 1, 40},
        {"month out of range", "20241310", 3, At(2024, 3, 10), -1, 1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BonusScene s(c.last, c.streak, c.now);
        EXPECT_EQ(s.check, c.check);
        EXPECT_EQ(s.prefs.GetInt("ConsecutiveLogInNum"), c.streakAfter);
        // Today's date is stored whatever the answer, so a date of tomorrow is pulled back to
        // today.
        EXPECT_EQ(s.prefs.GetString("LastLogIn"), DailyBonusManager::DateKey(c.now));
        if (c.coins > 0) {
            EXPECT_EQ(s.ShownMarks(), c.streakAfter);
        }
        s.Tap();
        EXPECT_EQ(s.Coins(), c.coins);
        s.Tap();
        EXPECT_EQ(s.Coins(), c.coins) << "one offer pays once";
    }
}

TEST(DailyBonus, CollectingClosesThePanelWithTheRewardSound) {
    BonusScene s("", 0, At(2024, 3, 10));
    auto* group = s.panel->GetComponent<ui::DisplayGroup>();
    EXPECT_EQ(group->alpha, 1);
    s.Tap();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(s.audio->Count(AudioAction::Play, "EffectAudioSource", "reward"), 1);
}

TEST(DailyBonus, BackKeyDismissesWithoutCoinsAndTheDayIsNotOfferedAgain) {
    // The store outlives the inner block, so the first scene is gone before the second starts from
    // its saved values.
    MemoryPrefStore saved;
    {
        BonusScene s("20240309", 1, At(2024, 3, 10, 9));
        UIMessager::EscClickEvent.Raise();
        EXPECT_EQ(s.panel->GetComponent<ui::DisplayGroup>()->alpha, 0);
        s.Tap();
        EXPECT_EQ(s.Coins(), 0);
        saved = s.prefs;
    }
    BonusScene later(saved.GetString("LastLogIn"), saved.GetInt("ConsecutiveLogInNum"), At(2024, 3, 10, 18));
    EXPECT_EQ(later.check, 0);
    later.Tap();
    EXPECT_EQ(later.Coins(), 0);
}

// The whole game on the streak's day `day`: the panel's five reward labels, and what a tap on
// the panel pays.
TEST(DailyBonus, ThePanelShowsWhatEachDayPays) {
    const int expected[DailyBonusManager::kStreakDays] = {40, 60, 100, 150, 200};
    for (int day = 1; day <= DailyBonusManager::kStreakDays; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        GameFixture g;
        // The stored date is the day before the clock's, and the stored streak is one less than
        // wanted, so the start itself moves the streak to `day`.
        g.prefs.SetString("LastLogIn", "19691231");  // the scene's clock starts on 1970-01-01
        g.prefs.SetInt("ConsecutiveLogInNum", day - 1);
        BuildGameScene(g.scene);
        g.Frames(3);
        GameObject* panel = g.scene.FindAny("DailyBonus");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(ui::IsShown(*panel));
        for (int d = 1; d <= DailyBonusManager::kStreakDays; ++d) {
            GameObject* label = panel->FindDescendant("Day" + std::to_string(d));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->FindChild("DayRewardTxt")->GetComponent<ui::Text>()->text,
                      std::to_string(expected[d - 1]))
                << "label of day " << d;
        }
        // The payment is measured as a difference, so it does not depend on the coins held at the
        // start.
        const int before = g.prefs.GetInt("CoinsNum");
        const Vec2 anywhere = ui::ScreenRectOf(*panel).center();
        g.scene.input.PointerPress(anywhere);
        g.Frame();
        g.scene.input.PointerRelease(anywhere);
        g.Frame();
        EXPECT_EQ(g.prefs.GetInt("CoinsNum") - before, expected[day - 1]);
        EXPECT_FALSE(ui::IsShown(*panel));
    }
}

}  // namespace

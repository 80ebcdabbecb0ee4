/*
 * Checks when the rating panel appears, what its buttons do and how play time is counted, all on
 * the full game scene. Each test writes preferences as earlier starts would have left them, builds
 * the scene on a fixed date, and then calls Check or presses a button that leads to it. The prompt
 * comes half a second later, so the tests step frames up to and past that moment. Results are read
 * from the panel, the preferences and the calls recorded by the host.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "../ui/ScreenFlowFixture.h"
#include "game/progression/Rate.h"
#include "game/ui/UIManager.h"

using namespace game;

namespace {

// The whole game scene started on a given day with a store as earlier starts left it.
struct RateScene {
    // Declared ahead of the fixture, so it is destroyed after the scene that may still report to
    // it.
    game::testing::RecordingHost host;
    GameFixture f;
    Rate* rate = nullptr;

    RateScene(const std::map<std::string, int>& stored, engine::DateTime today = {2026, 3, 10, 10, 0, 0}) {
        Nativebridge::host = &host;
        // The stored values go in before BuildGameScene, so components see them from their first
        // frame.
        for (const auto& [key, value] : stored) f.prefs.SetInt(key, value);
        char day[16];
        std::snprintf(day, sizeof day, "%04d%02d%02d", today.year, today.month, today.day);
        // The date is written as eight digits, 20260310 for the default day, and matches the clock
        // set below. A different day here would count as a new login.
        f.prefs.SetString("LastLogIn", day);  // no daily bonus today
        f.scene.clock.startEpochSeconds = today.ToEpochSeconds();
        BuildGameScene(f.scene);
        f.Frames(3);
        // Rate sits on the object held by the UI manager, so it can be fetched only once the scene
        // is built.
        rate = UIManager::Instance()->Add_T->GetComponent<Rate>();
    }
    bool PanelShown() const { return engine::ui::IsShown(*f.scene.FindAny("RatePnl")); }
    int Stored(const char* key) const { return f.prefs.GetInt(key, 0); }
};

TEST(RatingPrompt, EachStepPromptsHalfASecondLaterOnlyWhenAllItsConditionsHold) {
    // Missions: 2 + 1 is one mission done; the day of the year of 2026-03-10 is 69.
    struct Case {
        // Shown by SCOPED_TRACE, so a failure names the row it came from.
        const char* what;
        int time, missions2, rateCount, kaiju, dayT, hasRated;
        engine::DateTime today;
        bool prompts;
        int rateCountAfter, dayTAfter, hasRatedAfter;
    };
    // 2026-03-10 is day 31 + 28 + 10 = 69 of its year, and 2027-01-03 is day 3. The January date
    // covers the turn of the year: 3 is below a stored 360, so the day difference is negative and
    // no prompt is due.
    const engine::DateTime march10{2026, 3, 10, 10, 0, 0}, jan3{2027, 1, 3, 10, 0, 0};
    // The rows come in pairs around each limit: 120 s against 119, 900 s against 899, and a stored
    // day of 64 against 65, which makes 69 - 64 = 5 days against 4. A refused step must leave the
    // count and the day mark as they were. The row after the third prompt is the exception to an
    // unchanged store, since it sets HasRated without showing anything.
    const Case cases[] = {
        {"first: two minutes, a mission, a run", 120, 1, 0, 1, 0, 0, march10, true, 1, 0, 0},
        {"first: a second short", 119, 1, 0, 1, 0, 0, march10, false, 0, 0, 0},
        {"first: no mission done", 500, 0, 0, 1, 0, 0, march10, false, 0, 0, 0},
        {"first: no run started", 500, 1, 0, 0, 0, 0, march10, false, 0, 0, 0},
        {"second: under fifteen minutes", 899, 1, 1, 1, 0, 0, march10, false, 1, 0, 0},
        {"second: marks the day of the year", 900, 1, 1, 1, 0, 0, march10, true, 2, 69, 0},
        {"third: five days on, two runs", 900, 1, 2, 2, 64, 0, march10, true, 3, 10, 0},
        {"third: four days on", 900, 1, 2, 2, 65, 0, march10, false, 2, 65, 0},
        {"third: one run only", 900, 1, 2, 1, 64, 0, march10, false, 2, 64, 0},
        {"third: second prompt late in December", 5000, 1, 2, 9, 360, 0, jan3, false, 2, 360, 0},
        {"after the third: no fourth, prompting ends", 5000, 1, 3, 9, 10, 0, march10, false, 3, 10, 1},
        {"rated: never again", 5000, 1, 0, 9, 0, 1, march10, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // MissionNumber stays at 2 in every row, so `missions2` alone decides whether a mission
        // counts as done.
        RateScene s({{"Time_Count", c.time}, {"MissionNumber", 2}, {"MissionNumber_2", c.missions2},
                     {"Rate_Count", c.rateCount}, {"kaiju", c.kaiju}, {"Day_T", c.dayT}, {"HasRated", c.hasRated}},
                    c.today);
        s.rate->Check();
        // At 60 frames a second, 29 frames are just under half a second and the 2 that follow pass
        // it, so the panel has to appear within that gap.
        s.f.Frames(29);
        EXPECT_FALSE(s.PanelShown());
        s.f.Frames(2);
        EXPECT_EQ(s.PanelShown(), c.prompts);
        EXPECT_EQ(s.Stored("Rate_Count"), c.rateCountAfter);
        EXPECT_EQ(s.Stored("Day_T"), c.dayTAfter);
        EXPECT_EQ(s.Stored("HasRated"), c.hasRatedAfter);
    }
}

TEST(RatingPrompt, AFreshInstallSeedsTheDayMarksAndAModeChoiceChecks) {
    {
        // With an empty store both marks are created as 0, while Rate_Count stays absent until a
        // prompt needs it.
        RateScene fresh({});
        EXPECT_TRUE(fresh.f.prefs.HasKey("Day_T") && fresh.f.prefs.HasKey("Month_T"));
        EXPECT_EQ(fresh.Stored("Day_T"), 0);
        EXPECT_EQ(fresh.Stored("Month_T"), 0);
        EXPECT_FALSE(fresh.f.prefs.HasKey("Rate_Count"));
    }

    RateScene due({{"Time_Count", 150}, {"MissionNumber", 3}, {"MissionNumber_2", 1}, {"kaiju", 1}});
    UIManager::Instance()->OnGoToSubModeBtnClick("LoopDrive");
    // Drops what the mode choice itself reported, so the last check sees only the calls made with
    // the prompt.
    due.host.Take();
    due.f.Frames(31);
    EXPECT_TRUE(due.PanelShown());
    EXPECT_EQ(due.host.Take(), std::vector<std::string>{"banner off"});
}

TEST(RatingPrompt, TheRateButtonOpensTheStorePageAndEndsPromptingTheCloseButtonOnlyHides) {
    RateScene s({{"Time_Count", 150}, {"MissionNumber", 3}, {"MissionNumber_2", 1}, {"kaiju", 1}});
    s.rate->Check();
    s.f.Frames(31);
    ASSERT_TRUE(s.PanelShown());
    // Press and release each get their own frame, so the button sees both. The ASSERT leaves only
    // this lambda, not the test, so a missing button is reported and the test goes on.
    auto tap = [&](const char* name) {
        engine::GameObject* o = s.f.scene.FindAny(name);
        ASSERT_TRUE(o && engine::ui::IsShown(*o)) << name;
        const engine::Vec2 px = engine::ui::ScreenRectOf(*o).center();
        s.f.scene.input.PointerPress(px);
        s.f.Frame();
        s.f.scene.input.PointerRelease(px);
        s.f.Frame();
    };
    tap("RateCloseBtn");
    EXPECT_FALSE(s.PanelShown());
    EXPECT_EQ(s.Stored("HasRated"), 0);

    // Opens the panel directly, without the conditions that Check applies, so the second button
    // can be tried in the same scene.
    UIManager::Instance()->ShowRatePnl();
    s.f.Frame();
    s.host.Take();
    tap("RateBtn");
    EXPECT_FALSE(s.PanelShown());
    EXPECT_EQ(s.Stored("HasRated"), 1);
    const auto calls = s.host.Take();
    ASSERT_GE(calls.size(), 2u);
    // The store page is asked for first and the analytics report comes last. RateNo is 1 because
    // the one prompt from Check raised Rate_Count, and reopening the panel by hand did not.
    EXPECT_EQ(calls[0], "rate");
    EXPECT_NE(calls.back().find(R"("btn_name":"game_rate")"), std::string::npos) << calls.back();
    EXPECT_NE(calls.back().find(R"("RateNo":"1")"), std::string::npos) << calls.back();
}

TEST(RatingPrompt, PlayTimeCountsGameSecondsUntilRatedAndIsSavedOnQuit) {
    RateScene s({{"Time_Count", 40}});
    // Read after start-up instead of assumed to be 40, because the constructor has already run a
    // few frames.
    const int start = s.rate->CountNumber;
    EXPECT_GE(start, 40);
    s.f.Frames(120);
    EXPECT_EQ(s.rate->CountNumber, start + 2);
    s.f.scene.time.timeScale = 0;
    // Five seconds of frames at time scale 0 must add nothing, so the counter follows game time,
    // not frames.
    s.f.Frames(300);
    EXPECT_EQ(s.rate->CountNumber, start + 2) << "paused";
    s.f.scene.time.timeScale = 1;
    s.f.prefs.SetInt("HasRated", 1);
    s.f.Frames(180);
    // Three more seconds would normally add 3. One is allowed, for a tick already under way when
    // HasRated was set.
    EXPECT_LE(s.rate->CountNumber, start + 3) << "rated: the counter stops";
    EXPECT_EQ(s.Stored("Time_Count"), 40) << "saved only on quit";
    s.f.scene.DispatchQuit();
    EXPECT_EQ(s.Stored("Time_Count"), s.rate->CountNumber);
}

}  // namespace

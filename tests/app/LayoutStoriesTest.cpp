// Every screen at every phone shape, from the program's own snapshots: one headless run per
// screen size walks through all the screens and dumps at each.
#include <algorithm>

#include "ProgramRunner.h"

namespace {

using nlohmann::json;

// The rating prompt's conditions are met, so it opens at the first mode choice. The autopilot
// drives the runs; the script lets go of the pointer before each tap in a run, and finally holds
// it still so the LoopDrive car crashes with enough points for the revive offer.
constexpr const char* kSeed =
    "INSERT INTO prefs VALUES ('Time_Count','int',130),('MissionNumber','int',2),('MissionNumber_2','int',1),"
    "('kaiju','int',1);";
// Each dump time here is repeated as the `at` of an entry in Screens(), matched to within a
// millisecond, so a step that moves must move in both places. Taps go by control name, which lets
// one script serve every screen size.
constexpr const char* kWalk = R"({"at": 0.3, "dump": true}
{"at": 0.5, "down": [60, 100]}
{"at": 0.55, "up": true}
{"at": 1.0, "dump": true}
{"at": 1.1, "tap": "SettingBtn"}
{"at": 1.8, "dump": true}
{"at": 1.85, "tap": "DevToolsBtn"}
{"at": 2.2, "dump": true}
{"at": 2.25, "tap": "SettingCloseBtn"}
{"at": 2.4, "tap": "ShopBtn"}
{"at": 3.4, "dump": true}
{"at": 3.5, "tap": "ShopCloseBtn"}
{"at": 4.0, "key": "Escape"}
{"at": 4.6, "dump": true}
{"at": 4.7, "tap": "QuitNoBtn"}
{"at": 5.2, "tap": "CarVsCopsBtn"}
{"at": 6.2, "dump": true}
{"at": 6.3, "tap": "RateCloseBtn"}
{"at": 6.8, "dump": true}
{"at": 6.9, "tap": "StartBtn"}
{"at": 7.9, "dump": true}
{"at": 7.95, "down": [1, 1]}
{"at": 7.97, "up": true}
{"at": 8.0, "tap": "PauseBtn"}
{"at": 8.6, "dump": true}
{"at": 8.65, "down": [1, 1]}
{"at": 8.67, "up": true}
{"at": 8.7, "tap": "PauseMenuBtn"}
{"at": 9.2, "key": "Escape"}
{"at": 9.7, "tap": "LoopDriveBtn"}
{"at": 10.4, "dump": true}
{"at": 10.5, "tap": "StartBtn"}
{"at": 11.5, "dump": true}
{"at": 30.0, "down": [1, 1]}
)";

// One stop of the walk: how to find its snapshot, and what that snapshot must hold.
struct Screen {
    const char* name;
    double at;  // the script's dump; negative: found by its panel instead
    // Must be showing in the chosen snapshot even when that was found by time, so a walk that
    // strayed to another screen fails here.
    const char* panel;
    // A minimum, not the full set: other controls in the snapshot still go through the overlap and
    // edge checks.
    std::vector<const char*> controls;  // expected among those that take taps
};

// The time is what tells apart stops that share a panel: "settings" and "developer tools" both
// show SettingPnl, and both runs show GamePnl. The revive offer and the game over come when the
// car crashes, at no scripted moment, so they are looked up by panel.
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"daily bonus", 0.3, "DailyBonus", {}},
        {"main menu", 1.0, "MainMenuPnl", {"CarVsCopsBtn", "LoopDriveBtn", "OneHandBtn", "TwoHandBtn", "ShopBtn", "SettingBtn"}},
        {"settings", 1.8, "SettingPnl", {"SoundBtn", "MusicBtn", "SettingCloseBtn", "DevToolsBtn"}},
        {"developer tools", 2.2, "SettingPnl", {"noColliderToggle", "playerSpeedSlider", "TestCoinBtn", "SettingCloseBtn"}},
        {"shop", 3.4, "CarShopPnl", {"ShopCloseBtn", "ShopScroll", "ChooseItBtn", "ShopVideoBtn"}},
        {"quit", 4.6, "QuitPnl", {"QuitYesBtn", "QuitNoBtn"}},
        {"rating", 6.2, "RatePnl", {"RateBtn", "RateCloseBtn"}},
        {"mode start CarVsCops", 6.8, "SubModeStartPnl", {"StartBtn", "SkipMissionBtn"}},
        {"run CarVsCops", 7.9, "GamePnl", {"BackButton", "PauseBtn"}},
        {"pause", 8.6, "PausePnl", {"PauseContinueBtn", "PauseMenuBtn"}},
        {"mode start LoopDrive", 10.4, "SubModeStartPnl", {"StartBtn", "SkipMissionBtn"}},
        {"run LoopDrive", 11.5, "GamePnl", {"BackButton", "PauseBtn"}},
        {"revive", -1, "RevivePnl", {"ReviveVideoBtn", "XBtn"}},
        {"game over", -1, "GameOverPnl", {"GameOverVideoCoinBtn", "GameOverShopBtn"}},
    };
    return screens;
}

// A rectangle in window pixels with y growing downwards, read from a snapshot's [left, top, right,
// bottom] array.
struct Box {
    double l, t, r, b;
    explicit Box(const json& j) : l(j[0]), t(j[1]), r(j[2]), b(j[3]) {}
    // `slack` widens `o` on all four sides; with 0, touching edges still count as inside. With
    // 0.5, a left edge at -0.4 is within a screen starting at 0, and one at -0.6 is not.
    bool Inside(const Box& o, double slack) const {
        return l >= o.l - slack && t >= o.t - slack && r <= o.r + slack && b <= o.b + slack;
    }
    // The shared width and height must both exceed half a pixel. Boxes spanning x 0 to 100 and
    // 99.6 to 200 share 0.4 and pass as apart; starting the second at 99 shares 1 and counts, if
    // the heights meet too. Boxes with a gap between them give a negative number.
    bool Overlaps(const Box& o) const {
        // A shared edge is not an overlap.
        return std::min(r, o.r) - std::max(l, o.l) > 0.5 && std::min(b, o.b) - std::max(t, o.t) > 0.5;
    }
};

// Lets the failure messages below print a box's edges.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.l << ", " << b.t << ", " << b.r << ", " << b.b << "]";
}

// The corner controls and their corners: x 0 left / 1 right, within 5 % of the screen's width
// and height of both edges of that corner.
const std::pair<const char*, int> kCornerControls[] = {{"BackButton", 0}, {"PauseBtn", 1}, {"ShopCloseBtn", 0}};

struct Shape {
    int w, h;
    const char* lang;
};

// The fixture supplies the temporary paths and the program run; the second base adds GetParam(),
// so each shape is a test of its own.
class LayoutStories : public ProgramRun, public ::testing::WithParamInterface<Shape> {};

TEST_P(LayoutStories, EveryScreenKeepsItsControlsAndTextsOnScreenApartAndInTheirBoxes) {
    const auto [w, h, lang] = GetParam();
    const std::string size = std::to_string(w) + "x" + std::to_string(h) + " " + lang;
    sqlite3* db = nullptr;
    // The database is created and seeded before the program starts, so the run finds these values
    // at its first load, and it is closed again before the program opens it.
    ASSERT_EQ(sqlite3_open(P("prefs.db").c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int','text')), "
        "value NOT NULL);" + std::string(kSeed);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    Write(P("walk.jsonl"), kWalk);
    // The 40 seconds leave ten after the pointer is held still at 30.0 for the crash and the
    // panels that follow. A dump every 15 frames, a quarter of a second at 60 frames a second,
    // catches those panels without a scripted time.
    Outcome r = Run("--headless --autopilot --seconds 40 --size " + std::to_string(w) + "x" + std::to_string(h) +
                    " --lang " + lang + " --prefs " + P("prefs.db") + " --script " +
                    P("walk.jsonl") + " --dump " + P("dump.jsonl") + " --dump-every 15 --now 2026-03-10T10:00:00");
    ASSERT_EQ(r.code, 0) << r.err;
    // A tap on a control that isn't there leaves the exit code at 0, so only stderr tells of it.
    EXPECT_EQ(r.err.find("skipped"), std::string::npos) << "every tap of the walk lands: " << r.err;
    const auto snaps = Lines(P("dump.jsonl"));
    const Box screenBox(json::array({0, 0, w, h}));

    for (const Screen& sc : Screens()) {
        const json* found = nullptr;
        for (const json& s : snaps) {
            const bool shown = s["panels"].value(sc.panel, false);
            // The loop doesn't stop at a match, so the last one wins: for a stop found by panel,
            // that is the latest snapshot showing it.
            if (sc.at >= 0 ? std::abs(s["realtime"].get<double>() - sc.at) < 1e-3 : shown) found = &s;
        }
        ASSERT_NE(found, nullptr) << sc.name << " at " << size;
        const json& s = *found;
        const std::string where = sc.name + std::string(" at ") + size;
        ASSERT_TRUE(s["panels"].value(sc.panel, false)) << where;

        const json& controls = s["controls"];
        for (const char* name : sc.controls) EXPECT_TRUE(controls.contains(name)) << name << ", " << where;
        // No two controls overlap, except that the carousel's drag band may hold controls wholly.
        for (auto a = controls.begin(); a != controls.end(); ++a) {
            const Box ba(a.value());
            EXPECT_TRUE(ba.Inside(screenBox, 0.5)) << a.key() << " " << ba << " is off the screen, " << where;
            // Starting after `a` compares each pair once and never a control with itself.
            for (auto b = std::next(a); b != controls.end(); ++b) {
                const Box bb(b.value());
                // The keys come in sorted order, so the band can be either side of the pair:
                // ShopCloseBtn sorts before ShopScroll, ShopVideoBtn after it. A control that
                // sticks out of the band even slightly is not excused.
                const bool held = (a.key() == "ShopScroll" && bb.Inside(ba, 0)) || (b.key() == "ShopScroll" && ba.Inside(bb, 0));
                EXPECT_FALSE(ba.Overlaps(bb) && !held) << a.key() << " " << ba << " overlaps " << b.key() << " " << bb << ", " << where;
            }
        }
        for (const auto& [name, right] : kCornerControls) {
            // Most screens lack some of these; where one is required, the stop's own `controls`
            // list demands it.
            if (!controls.contains(name)) continue;
            const Box c(controls[name]);
            // The gap to the nearer side edge. On 450x800 it may be up to 22.5 pixels, and the gap
            // to the top up to 40.
            const double side = right ? w - c.r : c.l;
            EXPECT_TRUE(side <= 0.05 * w && c.t <= 0.05 * h) << name << " " << c << " is not in its corner, " << where;
        }
        for (const auto& [name, text] : s["textBoxes"].items()) {
            // `box` is the room the layout gives the text, `ink` the area its drawn glyphs cover.
            const Box box(text["box"]), ink(text["ink"]);
            EXPECT_TRUE(ink.Inside(box, 1)) << name << " \"" << s["texts"].value(name, "") << "\" " << ink
                                            << " spills out of its box " << box << ", " << where;
            EXPECT_TRUE(ink.Inside(screenBox, 0.5)) << name << " " << ink << " is off the screen, " << where;
        }
    }
}

// Chinese texts have other lengths: the smallest portrait and landscape screens take them too.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, LayoutStories,
                         ::testing::Values(Shape{450, 800, "en_US"}, Shape{360, 800, "en_US"}, Shape{1080, 2400, "en_US"},
                                           Shape{1170, 2532, "en_US"}, Shape{800, 450, "en_US"},
                                           Shape{2400, 1080, "en_US"}, Shape{360, 800, "zh_CN"},
                                           Shape{800, 450, "zh_CN"}),
                         [](const auto& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores, so the language is cut to two letters: 360x800_en and
                             // 360x800_zh.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "_" +
                                    std::string(info.param.lang).substr(0, 2);
                         });

}  // namespace

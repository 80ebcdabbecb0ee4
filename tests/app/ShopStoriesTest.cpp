// The car shop played headless through the program: snapshots, the host log and the database.
#include <sqlite3.h>

#include <algorithm>

#include "ProgramRunner.h"

namespace {

using nlohmann::json;

// A release anywhere collects the first day's bonus of 40 coins.
constexpr const char* kCollectBonus = R"({"at": 0.5, "down": [60, 1250]}
{"at": 0.55, "up": true}
)";
// One car to the left: a horizontal drag of 400 layout units (pixels at 750 x 1334) through
// the screen's centre, then the glide settles.
constexpr const char* kDragOneCar = R"({"at": 2.0, "down": [575, 667]}
{"at": 2.05, "move": [475, 667]}
{"at": 2.1, "move": [375, 667]}
{"at": 2.15, "move": [275, 667]}
{"at": 2.2, "move": [175, 667]}
{"at": 2.25, "up": true}
)";

// Each story writes a script, runs the program on it and judges the result from three sides: the
// snapshots, the calls logged for the host and the stored preferences. The preferences file keeps
// its name between runs of one test, so a second Play acts as a restart of the same install.
class ShopStories : public ProgramRun {
protected:
    std::vector<json> Play(const std::string& script, double seconds) {
        Write(P("script.jsonl"), script);
        Outcome r = Run("--headless --seconds " + std::to_string(seconds) + " --prefs " + P("prefs.db") + " --script " +
                        P("script.jsonl") + " --dump " + P("dump.jsonl") + " --dump-every 1 --host-log " + P("host.jsonl"));
        // The ASSERT macros return without a value, so a function that returns one has to use
        // EXPECT. After a failed run the test goes on with whatever was dumped.
        EXPECT_EQ(r.code, 0) << r.err;
        return Lines(P("dump.jsonl"));
    }
    // A store that holds only a balance: the first start seeds the rest and pays the bonus.
    void SeedCoins(int coins) {
        // Call this before the first Play of a test: the plain CREATE TABLE fails on a store that
        // already has the table. A failed ASSERT here leaves only this helper, not the test.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(P("prefs.db").c_str(), &h), SQLITE_OK);
        const std::string sql =
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int','text')), "
            "value NOT NULL); INSERT INTO prefs VALUES ('CoinsNum', 'int', " +
            std::to_string(coins) + ");";
        EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    // The default of 1.0 lies after the bonus release at 0.55 and before the drag at 2.0, because
    // the parser refuses times that go backwards.
    static std::string OpenShop(double at = 1.0) {
        return R"({"at": )" + std::to_string(at) + R"(, "tap": "ShopBtn"})" + "\n";
    }
    // The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
    static std::string Tap(double at, const char* name) {
        return R"({"at": )" + std::to_string(at) + R"(, "tap": ")" + name + "\"}\n";
    }
};

TEST_F(ShopStories, AFreshInstallShowsSkinOneChosenAndOneCarOnIsSkinTwoFor200) {
    auto snaps = Play(std::string(kCollectBonus) + OpenShop() + kDragOneCar, 4);
    auto opened = std::find_if(snaps.begin(), snaps.end(), [](const json& s) { return s.contains("shop"); });
    ASSERT_NE(opened, snaps.end());
    // The same panel is ShopPnl as the top panel and CarShopPnl in the panel list.
    EXPECT_EQ((*opened)["panels"]["CarShopPnl"], true);
    const json* settled = nullptr;
    // Keeps the last match, so the shop has had the longest time to settle. The pointer refers
    // into snaps, which must not be changed while it is in use.
    for (const json& s : snaps)
        if (s["topPanel"] == "ShopPnl" && s["frame"].get<int>() < 115) settled = &s;  // before the drag
    ASSERT_NE(settled, nullptr);
    EXPECT_EQ((*settled)["shop"]["centredSkin"], 1);
    EXPECT_EQ((*settled)["shop"]["usingSkin"], 1);
    EXPECT_EQ((*settled)["texts"]["ChooseItTxt"], "Selected");
    // The texts list holds only what is shown, so a missing key means the label is hidden. An
    // owned skin shows its choice label, one for sale its price.
    EXPECT_FALSE((*settled)["texts"].contains("PriceTxt"));

    const json& last = snaps.back();
    EXPECT_EQ(last["shop"]["centredSkin"], 2);
    EXPECT_EQ(last["texts"]["PriceTxt"], "200");
    EXPECT_FALSE(last["texts"].contains("ChooseItTxt"));
    auto host = Lines(P("host.jsonl"));
    EXPECT_TRUE(std::any_of(host.begin(), host.end(), [](const json& h) {
        // The method is compared first, so the arguments of other calls, which may have none, are
        // not indexed.
        return h["method"] == "showBannerAd_QEV" && h["args"][0] == false;
    })) << "the banner goes when the shop opens";
}

TEST_F(ShopStories, BuyingWithExactlyThePriceOwnsTheSkinForGoodAndItIsWornNextRun) {
    SeedCoins(160);  // + 40 from the bonus = 200
    // The drag ends at 2.25, and buying at 3.5 leaves the glide over a second to settle on skin 2,
    // since the purchase applies to the centred car.
    std::string script = std::string(kCollectBonus) + OpenShop() + kDragOneCar + Tap(3.5, "BuyItBtn") +
                         Tap(4.0, "ChooseItBtn");
    auto snaps = Play(script, 4.5);
    // 160 + 40 - 200 = 0: a balance equal to the price is enough.
    EXPECT_EQ(PrefValue("CoinsNum"), "0");
    EXPECT_EQ(PrefValue("CarLock2"), "1");
    EXPECT_EQ(PrefValue("UsingSkinIndex"), "2");
    // Choosing the skin also closes the shop, with no tap on its close button.
    EXPECT_EQ(snaps.back()["topPanel"], "MainMenu");
    EXPECT_FALSE(snaps.back().contains("shop"));
    auto host = Lines(P("host.jsonl"));
    EXPECT_TRUE(std::any_of(host.begin(), host.end(), [](const json& h) {
        return h["args"].size() == 2 && h["args"][1] == R"({"page":"shop","btn_name":"shop_buy","btn_type":"0"})";
    }));

    // After a restart: skin 2 is still owned and in use, and a run starts with it.
    snaps = Play(OpenShop(0.5) + Tap(1.0, "ShopCloseBtn") + Tap(1.5, "CarVsCopsBtn") + Tap(2.0, "StartBtn"), 2.5);
    // Searches from the end for the last frame with the shop on top, when the list has had the
    // most time to come to rest on the skin in use.
    auto inShop = std::find_if(snaps.rbegin(), snaps.rend(),
                               [](const json& s) { return s.contains("shop") && s["topPanel"] == "ShopPnl"; });
    ASSERT_NE(inShop, snaps.rend());
    EXPECT_EQ((*inShop)["shop"]["centredSkin"], 2);
    EXPECT_EQ((*inShop)["texts"]["ChooseItTxt"], "Selected");
    EXPECT_EQ(snaps.back()["topPanel"], "InGame");
    // Read again after the second run, to show that a restart does not write the starting values
    // over the purchase.
    EXPECT_EQ(PrefValue("CarLock2"), "1");
    EXPECT_EQ(PrefValue("UsingSkinIndex"), "2");
}

TEST_F(ShopStories, OneCoinShortChangesNothingAndShakesTheVideoButton) {
    // 159 + 40 = 199, one below the price, so together with the story above this pins the limit
    // from both sides.
    SeedCoins(159);
    auto snaps = Play(std::string(kCollectBonus) + OpenShop() + kDragOneCar + Tap(3.5, "BuyItBtn"), 4);
    EXPECT_EQ(PrefValue("CoinsNum"), "199");
    EXPECT_EQ(PrefValue("CarLock2"), "");
    EXPECT_EQ(PrefValue("UsingSkinIndex"), "1");
    // The shake passes, so every frame is searched and not just the last. The shop entry is tested
    // first because reading a missing key of a const JSON object is undefined.
    const bool shook = std::any_of(snaps.begin(), snaps.end(), [](const json& s) {
        return s.contains("shop") && s["shop"]["videoBtnShaking"] == true;
    });
    EXPECT_TRUE(shook);
    EXPECT_EQ(snaps.back()["texts"]["PriceTxt"], "200");
}

TEST_F(ShopStories, TheShopOpenedFromGameOverReturnsThere) {
    // A LoopDrive run left to itself hits the walls; the game-over panel shows within 6 s.
    std::string script = std::string(kCollectBonus) + Tap(1.0, "LoopDriveBtn") + Tap(1.5, "StartBtn") +
                         Tap(9.0, "GameOverShopBtn") + R"({"at": 10.0, "key": "Escape"})" "\n";
    // The run starts at 1.5 and is over by about 7.5, so the tap at 9.0 finds the panel, and
    // Escape at 10.0 leaves half a second to return.
    auto snaps = Play(script, 10.5);
    auto inShop = std::find_if(snaps.begin(), snaps.end(), [](const json& s) { return s["topPanel"] == "ShopPnl"; });
    ASSERT_NE(inShop, snaps.end()) << "the shop opened from the game-over panel";
    // Opening the shop changes the top panel but not the game state, which still says the run is
    // over.
    EXPECT_EQ((*inShop)["gameState"], "GameOver");
    EXPECT_EQ(snaps.back()["topPanel"], "GameOver");
    EXPECT_EQ(snaps.back()["panels"]["GameOverPnl"], true);
    EXPECT_EQ(snaps.back()["panels"]["CarShopPnl"], false);
}

}  // namespace

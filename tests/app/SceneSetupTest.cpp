/*
 * Builds a small interface in a headless scene and checks the two links between scripts, scene and
 * snapshots. In one direction a parsed script goes through the player, which finds controls by
 * name and feeds pointer input that the scene's step turns into clicks. In the other, a writer
 * attached to the scene turns a step into one JSON line. In both, the scene must be built first
 * and the player or writer connected before the step it is meant to affect.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/AppConfig.h"
#include "app/GameSnapshot.h"
#include "app/SceneSetup.h"
#include "app/ScriptParser.h"
#include "app/ScriptPlayer.h"
#include "app/SnapshotWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A headless scene set up as the program does, with two panels: a shown one holding StartBtn and a
// hidden one holding ShopBtn; a second StartBtn lies under the first.
struct Screens {
    app::AppConfig config;
    Scene scene;
    // The button listeners keep pointers to these counters, so a Screens must stay where it was
    // built.
    int starts = 0, shops = 0;
    GameObject* hidden = nullptr;

    Screens() {
        config.headless = true;
        config.width = 750;
        config.height = 1334;
        app::SetupScene(scene, config, nullptr);
        scene.Build([&] {
            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<ui::RectTransform>();
            canvas->AddComponent<ui::Canvas>();
            GameObject* menu = Panel(canvas, "MainMenuPnl");
            hidden = Panel(canvas, "CarShopPnl");
            // The panel is hidden but its objects stay in the scene, so Show alone is enough to
            // make ShopBtn tappable later.
            hidden->GetComponent<ui::DisplayGroup>()->Hide();
            // Both buttons have the same name, place and size, but only the second counts, so a
            // count of 1 shows which of them received the click.
            Btn(menu, "StartBtn", {0, 0}, nullptr);
            Btn(menu, "StartBtn", {0, 0}, &starts);
            Btn(hidden, "ShopBtn", {0, 300}, &shops);
            GameObject* t = scene.CreateObject("GameScoreTxt", menu);
            t->AddComponent<ui::RectTransform>();
            t->AddComponent<ui::Text>()->text = "120";
        });
    }
    GameObject* Panel(GameObject* canvas, const char* name) {
        GameObject* p = scene.CreateObject(name, canvas);
        auto* rt = p->AddComponent<ui::RectTransform>();
        rt->sizeDelta = {750, 1334};
        p->AddComponent<ui::DisplayGroup>();
        return p;
    }
    // A null counter leaves the button without a listener.
    void Btn(GameObject* parent, const char* name, Vec2 pos, int* counter) {
        GameObject* o = scene.CreateObject(name, parent);
        auto* rt = o->AddComponent<ui::RectTransform>();
        rt->sizeDelta = {200, 80};
        rt->SetAnchoredPosition(pos);
        o->AddComponent<ui::Image>();
        auto* b = o->AddComponent<ui::Button>();
        if (counter) b->onClick.AddListener([counter] { ++*counter; });
    }
};

TEST(SceneSetup, ScriptTapsClickShownControlsThroughHitTesting) {
    LogCapture log;
    Screens s;
    std::string error;
    auto script = app::ScriptParser::Parse(
        "{\"frame\":1,\"tap\":\"StartBtn\"}\n{\"frame\":3,\"tap\":\"ShopBtn\"}\n{\"frame\":3,\"tap\":\"Nope\"}", "s", error);
    ASSERT_TRUE(script) << error;
    app::ScriptPlayer player(std::move(*script), app::MakeControlLocator(s.scene));
    // BeforeFrame has to come before Step, which latches the input it feeds. Five frames cover the
    // press on 1, the release on 2 and the two skipped taps on 3.
    for (int i = 0; i < 5; ++i) {
        player.BeforeFrame(s.scene, 1 / 60.0f);
        s.scene.Step(1 / 60.0f);
    }
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(s.shops, 0);
    EXPECT_TRUE(log.Contains("Script line 2: tap on \"ShopBtn\" skipped: no shown control of that name"));
    EXPECT_TRUE(log.Contains("Script line 3: tap on \"Nope\" skipped: no shown control of that name"));

    // The scene has already run five frames, so frame 6 is the next one even for a new player:
    // frames are counted by the scene. Two steps are the press and the release that completes the
    // click.
    s.hidden->GetComponent<ui::DisplayGroup>()->Show();
    auto again = app::ScriptParser::Parse("{\"frame\":6,\"tap\":\"ShopBtn\"}", "s", error);
    app::ScriptPlayer player2(std::move(*again), app::MakeControlLocator(s.scene));
    for (int i = 0; i < 2; ++i) {
        player2.BeforeFrame(s.scene, 1 / 60.0f);
        s.scene.Step(1 / 60.0f);
    }
    EXPECT_EQ(s.shops, 1);
}

TEST(SceneSetup, SnapshotsShowPanelsAndShownTexts) {
    Screens s;
    std::ostringstream out;
    // The output writes into the stream by reference, so the stream is declared first and outlives
    // the writer.
    app::SnapshotWriter w(std::make_unique<app::LineOutput>(out), 1);
    app::AddGameSnapshot(w, s.scene);
    w.Attach(s.scene);
    s.scene.Step(1 / 60.0f);
    // Parsing throws on anything after the first JSON value, so this also shows that one step
    // wrote one snapshot.
    auto snap = nlohmann::json::parse(out.str());
    // Whole objects are compared, so an extra panel or text fails as well. The JSON library reads
    // a list of pairs that start with strings as an object.
    EXPECT_EQ(snap["panels"], nlohmann::json({{"MainMenuPnl", true}, {"CarShopPnl", false}}));
    EXPECT_EQ(snap["texts"], nlohmann::json({{"GameScoreTxt", "120"}}));
    // The scene has no car, yet the player entry is still present and says so.
    EXPECT_EQ(snap["player"], nlohmann::json({{"active", false}}));
    EXPECT_EQ(snap["coins"], 0);
}

}  // namespace

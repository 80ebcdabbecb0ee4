#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameScene.h"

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

}  // namespace
}  // namespace game

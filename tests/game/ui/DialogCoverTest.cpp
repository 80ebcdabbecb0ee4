// Every dialog owns the screen while it shows: a shade dims the whole screen under it, and where
// its controls sit on a card, nothing beneath shows through the card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "engine/ui/Image.h"
#include "game/core/GameMessager.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

using namespace engine;

// Strict comparisons: rects that only touch do not overlap, so one ending at x = 10 and one
// starting at x = 10 give false.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Climbs the parent chain from o; root counts as within itself, and a null o gives false.
bool Within(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}
bool EndsWith(const std::string& s, const std::string& end) {
    // The size test must come first: the sizes are unsigned, so the subtraction would wrap for a
    // name shorter than the ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class Dialogs : public testing::ScreenFlow {
protected:
    // Summed over every ExpectCovers call of one test, so the test can tell that the card check
    // really ran.
    int textsUnderCards = 0;

    // The dialog shown now, against everything drawn before it.
    void ExpectCovers(const std::string& dialog) {
        SCOPED_TRACE(dialog);
        GameObject* panel = Find(dialog);
        // A failed assertion leaves only this helper; the calling test goes on to its next dialog.
        ASSERT_TRUE(panel && Shown(dialog));
        std::vector<ui::UiElement> under, own;
        bool reached = false;
        f.scene.GetSystem<ui::UiSystem>()->ForEachElement([&](const ui::UiElement& e) {
            // Set before the alpha test below, so a fully transparent panel still ends the
            // collecting of what lies under it. Elements outside the panel visited later go in
            // neither list.
            reached = reached || e.object == panel;
            if (e.group.alpha <= 0) return;
            if (Within(e.object, panel)) own.push_back(e);
            else if (!reached) under.push_back(e);
        });
        const ui::Rect screen(0, 0, static_cast<float>(f.scene.screen.width), static_cast<float>(f.scene.screen.height));
        bool shaded = false;
        for (const ui::UiElement& e : own) {
            if (!e.image) continue;
            const ui::Rect r = e.screenRect;
            const bool whole = r.x <= 0 && r.y <= 0 && r.x + r.width >= screen.width && r.y + r.height >= screen.height;
            // Image and group alpha multiply: 0.8 in a group at 0.5 gives 0.4, too faint to count
            // as a shade.
            shaded = shaded || (whole && e.image->color.a * e.group.alpha >= 0.7f);
            if (!EndsWith(e.object->name, "Card")) continue;
            for (const ui::UiElement& t : under) {
                if (!t.text || t.text->text.empty() || !Overlap(t.screenRect, r)) continue;
                ++textsUnderCards;
                // Exactly 1, so a card still fading in over a text fails; callers let the dialog
                // settle first.
                EXPECT_EQ(e.image->color.a * e.group.alpha, 1.0f)
                    << t.object->name << " \"" << t.text->text << "\" shows through " << e.object->name;
            }
        }
        EXPECT_TRUE(shaded) << "a shade over the whole screen";
    }
};

TEST_F(Dialogs, EveryDialogShadesTheScreenAndNothingShowsThroughItsCard) {
    Tap("SettingBtn");
    Seconds(0.5f);
    ExpectCovers("SettingPnl");
    Tap("SettingCloseBtn");
    f.Frame();

    Back();
    Seconds(0.5f);
    ExpectCovers("QuitPnl");
    Tap("QuitNoBtn");
    f.Frame();

    Tap("CarVsCopsBtn");
    f.Frame();
    UIManager::Instance()->ShowRatePnl();
    Seconds(0.5f);
    ExpectCovers("RatePnl");
    Tap("RateCloseBtn");

    Tap("StartBtn");
    Seconds(1);
    Tap("PauseBtn");
    Seconds(0.5f);
    ExpectCovers("PausePnl");
    Tap("PauseContinueBtn");

    GameMessager::Instance()->GameToUI_TryToRevive();
    Seconds(0.7f);
    ExpectCovers("RevivePnl");
    // Longer than the five-second countdown, so the refusal brings up the next panel without a
    // tap.
    Seconds(6);  // the offer runs out
    ExpectCovers("GameOverPnl");

    // With no text under any card, the opacity check would pass without having compared anything.
    EXPECT_GT(textsUnderCards, 0) << "the rating prompt's card lies over the mission box";
}

}  // namespace
}  // namespace game

/*
 * Attaches the progression behaviour to controls the screens have already made, so the screens
 * must be built before it runs. The coin counters and the video button receive their components
 * here, while the mission box, daily bonus, settings and audio each have a builder of their own.
 * Containers left null are skipped here, not created.
 */
#include "game/content/ProgressionContent.h"

#include "engine/ui/Button.h"
#include "game/content/SceneContent.h"
#include "game/progression/CoinsNumTxt.h"
#include "game/progression/WatchVideoGetRewardBtn.h"

namespace game {

using namespace engine;

namespace {
void BuildCoinCounters(SceneContent& c) {
    for (GameObject* counter : c.screens.coinCounters)
        if (counter) counter->AddComponent<CoinsNumTxt>();
    if (c.screens.subModeCoinCounter) c.screens.subModeCoinCounter->AddComponent<CoinsNumTxt>();
}

void BuildVideoCoinButton(SceneContent& c) {
    GameObject* o = c.screens.gameOverVideoCoinBtn;
    if (!o) return;
    auto* reward = o->AddComponent<WatchVideoGetRewardBtn>();
    reward->gameState = WatchVideoGetRewardBtn::State::End;
    if (auto* button = o->GetComponent<ui::Button>()) {
        // The listener holds a Ref instead of the raw pointer and tests it on each click, so a
        // click does nothing once the Ref tests false.
        Ref<WatchVideoGetRewardBtn> ref(reward);
        button->onClick.AddListener([ref] {
            if (ref) ref->OnWatchVideoGetCoinBtnClick();
        });
    }
}
}  // namespace

void BuildProgression(SceneContent& content) {
    BuildMissionBox(content);
    BuildCoinCounters(content);
    BuildVideoCoinButton(content);
    BuildDailyBonus(content);
    BuildSettingsControls(content);
    // Last: the audio controller gives a click to every button that exists under the canvas.
    BuildAudio(content);
}

}  // namespace game

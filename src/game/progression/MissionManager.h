#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/tween/Timeline.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One running mission per mode, kept in the preference store: gameplay reports progress, the
// mode start panel celebrates a completed mission (30 coins) and the next mission is drawn from
// the mode's fixed cycle, with growing targets. Everything acts on DataController::gameMode.
class MissionManager : public engine::SingletonBehaviour<MissionManager> {
public:
    enum class MissionType : int { DestroyOneCop = 0, SurviveOneSecond = 1, GetOneCoin = 2, GetOneScore = 3, ActivateOneCombo = 4 };

    static constexpr int kMissionReward = 30;

    engine::Ref<engine::ui::Image> missionBar;
    engine::Ref<engine::ui::Image> missionBgImage;
    engine::Ref<engine::ui::Text> missionContent;
    engine::Ref<engine::ui::Text> missionNumText;
    engine::Ref<engine::ui::Image> missionCompletedPopUp;
    engine::Ref<engine::GameObject> coinDestination;
    std::vector<engine::Ref<engine::GameObject>> effectCoins;

    void OnCreate() override;

    void OnMissionShowing();
    void UpdateMission(MissionType type, int num);
    void CreateMission();
    void ShowMission();
    void ChallengeCompleted();
    void MissionCompleteCreateNewMission();
    void ShowFinishMissionCoinEffect();
    void SkipMission();

    // The skip-mission button: a rewarded video whose completion skips the current mission.
    void OnSkipMissionBtnClick();
    void FinishVideoSkipMission(const std::string& reward);

private:
    void StopBar();
    void SetBarFill(float fill);
    void AnimateBarFill(float fill, float seconds);
    engine::Vec3 DestinationFor(engine::GameObject& coin) const;

    std::string cnMissionStr;
    engine::Tween twBar;
    std::vector<engine::Vec3> initPostions;
};

}  // namespace game

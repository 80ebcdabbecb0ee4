#pragma once
#include "engine/core/SingletonBehaviour.h"

namespace game {

// One running mission per mode, kept in the preference store.
class MissionManager : public engine::SingletonBehaviour<MissionManager> {
public:
    enum class MissionType : int { DestroyOneCop = 0, SurviveOneSecond = 1, GetOneCoin = 2, GetOneScore = 3, ActivateOneCombo = 4 };

    void UpdateMission(MissionType type, int num);
    void OnMissionShowing();
};

}  // namespace game

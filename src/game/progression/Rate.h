#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Component.h"

namespace game {

// The rating prompt: counts play time across starts and, at each mode choice, decides whether to
// ask the player to rate the game (at most three times, with growing play time and a few days
// between the second and third ask). Lives on the menu controller's Add_T object.
class Rate : public engine::Component {
public:
    static constexpr float promptDelay = 0.5f;
    static constexpr int firstPromptSeconds = 120;
    static constexpr int laterPromptSeconds = 900;
    static constexpr int minMissionCount = 3;
    static constexpr int daysBeforeThirdPrompt = 5;
    static constexpr int maxPrompts = 3;

    int CountNumber = 0;  // play-time seconds, loaded at start and saved on an orderly quit

    bool hasRated() const;
    int MissionCount() const;
    int Kaiju() const;

    void OnCreate() override;
    void OnStart() override;
    void OnQuit() override;

    // At a mode choice, before the mode is set: prompts (0.5 s later) when a step's conditions hold.
    void Check();
    void Call();

private:
    engine::Routine CountPlayTime();
    void Prompt(int rateCount);
    int DayOfYear() const;
};

}  // namespace game

#pragma once

namespace game {

struct SceneContent;

// Progression, audio and tuning: the mission box and its manager, the coin counters and the
// coins-for-video button, the daily bonus, the audio controller with its sources and clips,
// and the sound, music and tuning controls of the settings panel. Runs after BuildScreens,
// BuildWorld and BuildPlayer; containers the screens did not make are skipped.
void BuildProgression(SceneContent& content);

// The parts, one file each.
void BuildMissionBox(SceneContent& content);
void BuildDailyBonus(SceneContent& content);
void BuildAudio(SceneContent& content);
void BuildSettingsControls(SceneContent& content);

}  // namespace game

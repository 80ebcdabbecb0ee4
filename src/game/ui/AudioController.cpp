#include "game/ui/AudioController.h"

namespace game {

void AudioController::PlayEffectClip(EffectType) {}
void AudioController::PlayGetCoinSoundEffect() {}
void AudioController::PlayBtnClickSoundEffect() {}
void AudioController::OnSoundBtnClick() {}
void AudioController::OnMusicBtnClick() {}

}  // namespace game

#include "game/ui/SoundBtn.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void SoundBtn::Flip(const char* key) {
    // Only a stored 1 turns the setting off, so an odd stored value reads as on and stays on.
    prefs().SetInt(key, prefs().GetInt(key, 1) == 1 ? 0 : 1);
    ShowImages();
}

void SoundBtn::ShowImages() {
    const bool on = prefs().GetInt(Key(), 1) != 0;
    if (auto* image = GetComponent<engine::ui::Image>()) image->picture = on ? soundOnSprite : soundOffSprite;
    if (auto* button = GetComponent<engine::ui::Button>()) button->pressedPicture = on ? pressedSoundOn : pressedSoundOff;
}

}  // namespace game

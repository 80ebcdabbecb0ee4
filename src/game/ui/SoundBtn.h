#pragma once
#include "engine/core/Component.h"
#include "engine/core/Picture.h"

namespace game {

// The toggle control of one stored audio setting ("SoundState" or "MusicState"): flips it and
// shows its state on the control's image. The scene calls AudioController after it on the same
// press so that the sources follow the new value.
class SoundBtn : public engine::Component {
public:
    bool isSoundEffect = true;
    engine::PicturePtr soundOnSprite;
    engine::PicturePtr soundOffSprite;
    engine::PicturePtr pressedSoundOn;
    engine::PicturePtr pressedSoundOff;

    void OnStart() override { ShowImages(); }
    void OnSoundBtnClick() { Flip("SoundState"); }
    void OnMusicBtnClick() { Flip("MusicState"); }

private:
    const char* Key() const { return isSoundEffect ? "SoundState" : "MusicState"; }
    void Flip(const char* key);
    void ShowImages();
};

}  // namespace game

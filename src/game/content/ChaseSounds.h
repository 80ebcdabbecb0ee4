#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

// Sounds of the chase, synthesised in code when first played. Each call gives a fresh clip: make
// it once and share it.

// A police siren's rise and fall, 2 s, looping without a seam. Kept low and round (no upper
// harmonics to speak of), as it plays quietly under the music.
std::shared_ptr<const engine::AudioClip> SirenClip();
// A police car wrecked: a low boom, a gritty crunch of metal and a few bits of debris.
std::shared_ptr<const engine::AudioClip> PoliceCrashClip();

}  // namespace game

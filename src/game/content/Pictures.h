#pragma once
#include <vector>

#include "engine/core/Picture.h"

namespace game {

// Pictures drawn in code for the cars and the screens.

// The thirty skin textures: ten hues in three patterns (racing stripes, checks, two-tone fade).
std::vector<engine::PicturePtr> BuildSkinTextures();
// A ring between two radii (fractions of half the picture), soft at its edges.
engine::PicturePtr RingPicture(int size, float inner, float outer, engine::Color c);
// A filled disc with a lighter rim.
engine::PicturePtr DiscPicture(int size, engine::Color fill, engine::Color rim);
// A gauge's face: a disc in `face` with a thin `rim` round its edge and a `track` band between
// two radii (fractions of half the picture) for the gauge's arc to run along.
engine::PicturePtr DialPicture(int size, engine::Color face, engine::Color track, float inner, float outer, engine::Color rim);
// A steering wheel: rim, hub and three spokes, with a top marker so the turn is visible.
engine::PicturePtr WheelPicture(int size, engine::Color rim, engine::Color marker);
// Two curved arrows round a centre: the hint that the wheel turns under the finger.
engine::PicturePtr WheelHintPicture(int size, engine::Color c);
// A tyre tread for the wheel trails.
engine::PicturePtr TreadPicture();
// Between the points of a trail drawn with the tread: a car's marks bend gently, so points this
// far apart follow them (a police car's tightest turn strays from the straight piece between two
// by a third of a pixel, the player's by about a pixel), and every point is two more thin triangles.
constexpr float kTreadSpacing = 0.6f;
// Screen pictures: a gold coin, a tick, and a speaker with sound waves or, when crossed, an X.
engine::PicturePtr CoinPicture(int size);
engine::PicturePtr CheckMarkPicture(int size);
// White icons for the corner buttons, tinted by their images: an arrow pointing left (back) and
// two upright bars (pause).
engine::PicturePtr BackArrowPicture(int size);
engine::PicturePtr PausePicture(int size);
// A heart in `fill` with a darker rim and a highlight on its upper left lobe.
engine::PicturePtr HeartPicture(int size, engine::Color fill);
engine::PicturePtr SpeakerPicture(int size, engine::Color color, bool crossed);

}  // namespace game

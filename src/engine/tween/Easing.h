#pragma once

namespace engine {

// Shapes of a value's progress over a tween's duration. Every curve starts at 0 and ends at 1;
// the Back and Elastic curves overshoot in between.
enum class Easing {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    SineIn, SineOut, SineInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BounceIn, BounceOut, BounceInOut,
};

// The eased position for a linear position t in [0, 1] (t is clamped).
float ApplyEasing(Easing easing, float t);

}  // namespace engine

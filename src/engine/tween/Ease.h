#pragma once

// The easing curves that shape a tween's progress: each maps a time from 0 to 1 to a progress that starts at 0 and
// ends at 1, and may overshoot in between (back, elastic). `Custom` stands for a keyframe curve set on the tween.

#include <cstdint>

namespace Engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,
};

// How far a back ease pulls away before it goes (or beyond the end before it settles).
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

// The progress at a time from 0 to 1. `Custom` reads as linear here; the tween evaluates its own curve.
float EaseAt(Ease ease, float time, float overshoot = DEFAULT_OVERSHOOT);

} // namespace Engine

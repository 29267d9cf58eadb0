/*
 * Works out easing progress mostly from out forms: EaseAt picks a formula by the enum value and
 * calls it directly, or through In or InOut, which mirror that same formula. Nothing is stored
 * between calls, so a result depends on the arguments alone. The overshoot matters only to the
 * back eases.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Four parabolas of equal steepness, each shifted to its own lowest point. SLOPE is SPAN squared,
// so the pieces meet at exactly 1: the first ends at 7.5625 / 7.5625, and the second, half a step
// from its middle, at 0.25 + 0.75. Changing one constant alone opens a jump.
float OutBounce(float t)
{
    constexpr float SLOPE = 7.5625f;
    constexpr float SPAN = 2.75f;
    if (t < 1 / SPAN)
        return SLOPE * t * t;
    if (t < 2 / SPAN) {
        t -= 1.5f / SPAN;
        return SLOPE * t * t + 0.75f;
    }
    if (t < 2.5f / SPAN) {
        t -= 2.25f / SPAN;
        return SLOPE * t * t + 0.9375f;
    }
    t -= 2.625f / SPAN;
    return SLOPE * t * t + 0.984375f;
}

float OutElastic(float t)
{
    // The formula does not quite land at the end: at 1 it gives about 1.0005, so the ends are
    // returned outright.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    constexpr float PERIOD = 0.3f;
    return std::pow(2.0f, -10 * t) * std::sin((t - PERIOD / 4) * (2 * PI) / PERIOD) + 1;
}

// The in form of an ease is its out form turned about the centre, and the in-out form joins the two halves.
template <class Out>
float In(Out out, float t)
{
    return 1 - out(1 - t);
}

// Each half runs the out form at double speed and half height, meeting at 0.5. With a power of 2,
// t = 0.25 gives (1 - 0.75) / 2 = 0.125 and t = 0.75 gives 0.875.
template <class Out>
float InOut(Out out, float t)
{
    return t < 0.5f ? (1 - out(1 - 2 * t)) / 2 : (1 + out(2 * t - 1)) / 2;
}

float OutPower(float t, int power)
{
    const float rest = 1 - t;
    // The value already holds one factor, so the loop multiplies power - 1 times: t = 0.5 with
    // power 3 gives 1 - 0.125 = 0.875.
    float value = rest;
    for (int step = 1; step < power; ++step)
        value *= rest;
    return 1 - value;
}

} // namespace

// The time is not clamped here, and outside 0 to 1 some curves turn back: OutQuad at 2 gives 0.
float EaseAt(Ease ease, float t, float overshoot)
{
    // The inner lambda copies n, because it is called after the outer one has returned.
    const auto power = [](int n) { return [n](float x) { return OutPower(x, n); }; };
    const auto sine = [](float x) { return std::sin(x * PI / 2); };
    // The power only reaches 1 - 1/1024 at x = 1, so the end is set by hand.
    const auto expo = [](float x) { return x >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * x); };
    // The max keeps a time outside the range from taking the root of a negative number, which
    // would give NaN.
    const auto circ = [](float x) { return std::sqrt(std::max(0.0f, 1 - (x - 1) * (x - 1))); };
    const auto back = [overshoot](float x) {
        const float rest = x - 1;
        return rest * rest * ((overshoot + 1) * rest + overshoot) + 1;
    };
    // An in-out back overshoots as much on each side as a plain one does on its one side.
    const auto halfBack = [overshoot](float x) {
        // InOut halves the height, so the pull has to be larger first: the default overshoot peaks
        // about 0.2 beyond the end here, and 0.1 after halving.
        const float s = overshoot * 1.525f;
        const float rest = x - 1;
        return rest * rest * ((s + 1) * rest + s) + 1;
    };

    switch (ease) {
    case Ease::Linear:
    case Ease::Custom:
        return t;
    case Ease::InSine:
        return In(sine, t);
    case Ease::OutSine:
        return sine(t);
    case Ease::InOutSine:
        // The same curve as InOut(sine, t) in one step, since sin((1 - 2t) * PI / 2) equals cos(t
        // * PI).
        return (1 - std::cos(t * PI)) / 2;
    case Ease::InQuad:
        return In(power(2), t);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOut(power(2), t);
    case Ease::InCubic:
        return In(power(3), t);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOut(power(3), t);
    case Ease::InQuart:
        return In(power(4), t);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOut(power(4), t);
    case Ease::InQuint:
        return In(power(5), t);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOut(power(5), t);
    case Ease::InExpo:
        return t <= 0 ? 0 : In(expo, t);
    case Ease::OutExpo:
        return expo(t);
    case Ease::InOutExpo:
        return t <= 0 ? 0 : t >= 1 ? 1 : InOut(expo, t);
    case Ease::InCirc:
        return In(circ, t);
    case Ease::OutCirc:
        return circ(t);
    case Ease::InOutCirc:
        return InOut(circ, t);
    case Ease::InBack:
        return In(back, t);
    case Ease::OutBack:
        return back(t);
    case Ease::InOutBack:
        return InOut(halfBack, t);
    case Ease::InElastic:
        return In(OutElastic, t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOut(OutElastic, t);
    case Ease::InBounce:
        return In(OutBounce, t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(OutBounce, t);
    }
    // Reached only by a value that is none of the enumerators, which then reads as linear.
    return t;
}

} // namespace Engine

/*
 * Samples colour and alpha from two separate key lists, whose times need not match, and joins the
 * results. The constructor sorts both lists, which the binary search in Sample relies on.
 */
#include "engine/tween/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, float time, Value Key::*field, Value fallback)
{
    // A list without keys yields the caller's fallback, so an empty gradient is opaque white.
    if (keys.empty())
        return fallback;
    if (time <= keys.front().time)
        return keys.front().*field;
    if (time >= keys.back().time)
        return keys.back().*field;
    // The time lies between two keys here. With keys at 0 and 0.5, a time of 0.25 blends them half
    // and half.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    const Key& right = *next;
    const Key& left = *(next - 1);
    const float span = right.time - left.time;
    return Lerp(left.*field, right.*field, span > 0 ? (time - left.time) / span : 1.0f);
}

} // namespace

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : m_colors(std::move(colors)), m_alphas(std::move(alphas))
{
    std::ranges::stable_sort(m_colors, {}, &ColorKey::time);
    std::ranges::stable_sort(m_alphas, {}, &AlphaKey::time);
}

Gradient Gradient::Between(Color from, Color to)
{
    // The alphas go into their own list as well, because Evaluate takes the final alpha from
    // there.
    return Gradient({{0, from}, {1, to}}, {{0, from.a}, {1, to.a}});
}

Color Gradient::Evaluate(float time) const
{
    const Color color = Sample(m_colors, time, &ColorKey::color, Color::WHITE);
    return color.WithAlpha(Sample(m_alphas, time, &AlphaKey::alpha, 1.0f));
}

} // namespace Engine

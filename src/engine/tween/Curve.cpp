/*
 * Keeps keys sorted by time and joins neighbours with a cubic that meets both values and both
 * tangents. The constructors and AddKey keep the order that the binary searches in AddKey and
 * Evaluate depend on. AddKey leaves tangents as given, so a caller that wants a smooth join calls
 * SmoothTangents with the returned index, and again for the neighbours, whose slopes the new key
 * changes.
 */
#include "engine/tween/Curve.h"

#include <algorithm>

namespace Engine {

Curve::Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}

Curve::Curve(std::vector<Key> keys) : m_keys(std::move(keys))
{
    std::ranges::stable_sort(m_keys, {}, &Key::time);
}

Curve Curve::Linear(float from, float to)
{
    // The keys lie one unit apart, so the difference is also the slope; with both tangents equal
    // to it the cubic collapses to a straight line.
    const float slope = to - from;
    return Curve({{0, from, slope, slope}, {1, to, slope, slope}});
}

Curve Curve::Constant(float value)
{
    return Curve({{0, value, 0, 0}, {1, value, 0, 0}});
}

Curve Curve::Smooth(std::initializer_list<std::pair<float, float>> points)
{
    std::vector<Key> keys;
    for (const auto& [time, value] : points)
        keys.push_back({time, value, 0, 0});
    // Neighbours are read by index below, so the order has to be right before any tangent is
    // worked out.
    std::ranges::stable_sort(keys, {}, &Key::time);
    for (size_t index = 0; index < keys.size(); ++index) {
        // An end key stands in for its missing neighbour, which makes its slope one-sided. For (0,
        // 0), (1, 2), (3, 3) the tangents are 2, 3 / 3 = 1 and 0.5; a lone key has no span and
        // gets 0.
        const Key& before = keys[index == 0 ? index : index - 1];
        const Key& after = keys[index + 1 == keys.size() ? index : index + 1];
        const float span = after.time - before.time;
        const float tangent = span > 0 ? (after.value - before.value) / span : 0;
        keys[index].inTangent = keys[index].outTangent = tangent;
    }
    return Curve(std::move(keys));
}

size_t Curve::AddKey(Key key)
{
    const auto index = static_cast<size_t>(std::ranges::upper_bound(m_keys, key.time, {}, &Key::time) - m_keys.begin());
    m_keys.insert(m_keys.begin() + static_cast<std::ptrdiff_t>(index), key);
    return index;
}

void Curve::SmoothTangents(size_t index)
{
    if (index >= m_keys.size())
        return;
    const Key& before = m_keys[index == 0 ? index : index - 1];
    const Key& after = m_keys[index + 1 == m_keys.size() ? index : index + 1];
    const float span = after.time - before.time;
    const float tangent = span > 0 ? (after.value - before.value) / span : 0;
    m_keys[index].inTangent = m_keys[index].outTangent = tangent;
}

float Curve::Evaluate(float time) const
{
    if (m_keys.empty())
        return 0;
    if (time <= m_keys.front().time)
        return m_keys.front().value;
    if (time >= m_keys.back().time)
        return m_keys.back().value;
    // The first key later than the time is the right one. Where two keys share a time, the curve
    // arrives at the first and leaves from the second, which makes a step.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    const Key& right = *next;
    const Key& left = *(next - 1);
    const float span = right.time - left.time;
    if (span <= 0)
        return right.value;
    const float t = (time - left.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time while t runs from 0 to 1, so they are multiplied by the
    // span. From value 0 at time 0 to value 4 at time 2, an out tangent of 2 and an in tangent of
    // 0 give 0.125 * 2 * 2 + 0.5 * 4 = 2.5 at time 1.
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value + h11 * span * right.inTangent;
}

} // namespace Engine

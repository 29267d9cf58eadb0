#pragma once

// A keyframe curve evaluated at a time, as the falling speed of pieces, the drop arrows and the paths of flying
// sprites use it: keys with a time, a value and in and out tangents, joined by cubic Hermite segments. Before the
// first key and after the last the curve holds their values.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Engine {

class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys);
    explicit Curve(std::vector<Key> keys);

    // A straight line from (0, from) to (1, to), and a curve that stays at one value.
    static Curve Linear(float from = 0, float to = 1);
    static Curve Constant(float value);
    // Smooth keys whose tangents follow their neighbours, for a curve given as points.
    static Curve Smooth(std::initializer_list<std::pair<float, float>> points);

    // Adds a key among the others in time order (after any at the same time) and returns its index.
    size_t AddKey(Key key);
    // Turns a key's tangents to follow its neighbours, as `Smooth` makes them, so the curve passes through it
    // without a kink.
    void SmoothTangents(size_t index);

    float Evaluate(float time) const;
    bool IsEmpty() const { return m_keys.empty(); }
    const std::vector<Key>& Keys() const { return m_keys; }
    float Duration() const { return m_keys.empty() ? 0 : m_keys.back().time; }

private:
    std::vector<Key> m_keys;
};

} // namespace Engine

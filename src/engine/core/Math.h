#pragma once

// The vectors, colours and rectangles that everything else is measured in. In the world and on the canvas alike,
// x points right, y points up, a smaller z is nearer the viewer, and angles are degrees, anticlockwise.

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

// A colour whose alpha is not multiplied in; each channel runs from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static const Color WHITE;
    static const Color BLACK;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::WHITE{1, 1, 1, 1};
inline constexpr Color Color::BLACK{0, 0, 0, 1};

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    static Rect Around(Vec2 center, Vec2 size) { return {center - size / 2.0f, center + size / 2.0f}; }

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) / 2.0f; }
    bool Contains(Vec2 point) const
    {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    bool Overlaps(const Rect& other) const
    {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool operator==(const Rect&) const = default;
};

// A turn, stretch and shift in the plane, with a depth that simply adds up from parent to child.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec3 origin{0};

    Vec2 Turn(Vec2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
    Vec2 operator*(Vec2 point) const { return Turn(point) + Vec2(origin); }
    Vec3 operator*(Vec3 point) const { return {*this * Vec2(point), origin.z + point.z}; }
    Affine operator*(const Affine& child) const { return {Turn(child.xAxis), Turn(child.yAxis), *this * child.origin}; }

    // What has been scaled to nothing has no inverse; only its shift is undone.
    Affine Inverse() const
    {
        const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
        Affine inverse;
        if (std::abs(determinant) > 1e-20f) {
            inverse.xAxis = Vec2(yAxis.y, -xAxis.y) / determinant;
            inverse.yAxis = Vec2(-yAxis.x, xAxis.x) / determinant;
        }
        inverse.origin = {-inverse.Turn(origin), -origin.z};
        return inverse;
    }
};

constexpr float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Not clamped, so that an ease may overshoot.
template <class T>
constexpr T Lerp(T from, T to, float t)
{
    return from + (to - from) * t;
}

constexpr Color Lerp(Color from, Color to, float t)
{
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

// The unit vector, or zero for a vector too short to have a direction.
template <class Vector>
Vector Normalized(Vector vector)
{
    const float length = glm::length(vector);
    return length < 0.00001f ? Vector(0) : vector / length;
}

// A number from 0 to 1 that a seed and a salt always give alike, for looks that must stay the same each time they
// are drawn (a particle's own gravity, a shake's path) without drawing from a generator again.
constexpr float Hash01(uint32_t seed, uint32_t salt)
{
    uint32_t value = seed ^ (salt * 0x9E3779B9u);
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return static_cast<float>(value >> 8) / static_cast<float>(1u << 24);
}

// The same place, so many units towards the viewer.
inline Vec3 Nearer(Vec3 position, float distance)
{
    return {position.x, position.y, position.z - distance};
}

} // namespace Engine

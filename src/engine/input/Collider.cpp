/*
 * Lists each collider in a shared registry for as long as it exists, and tests world points by
 * bringing them into the object's local space.
 */
#include "engine/input/Collider.h"

#include "engine/scene/Object.h"

#include <algorithm>

namespace Engine {

Collider::Collider()
{
    s_all.push_back(this);
}

Collider::~Collider()
{
    std::erase(s_all, this);
}

void Collider::SetBox(Vec2 size, Vec2 offset)
{
    m_kind = Kind::Box;
    m_size = glm::abs(size);
    m_offset = offset;
}

void Collider::SetCircle(float radius, Vec2 offset)
{
    m_kind = Kind::Circle;
    // Stored as a diameter, so halving the size serves both kinds.
    m_size = Vec2(std::abs(radius) * 2);
    m_offset = offset;
}

bool Collider::Contains(Vec2 world) const
{
    const Vec2 local = Vec2(Owner().InverseTransformPoint(Vec3(world, 0))) - m_offset;
    const Vec2 half = m_size / 2.0f;
    // A flat shape contains nothing, and the circle's division below needs nonzero halves.
    if (half.x <= 0 || half.y <= 0)
        return false;
    if (m_kind == Kind::Box)
        return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
    const Vec2 scaled = local / half;
    return glm::dot(scaled, scaled) <= 1;
}

} // namespace Engine

/*
 * Maps between world units and screen pixels from the owner's position, and picks a camera from a
 * static list that constructors and destructors maintain.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Object.h"

#include <algorithm>

namespace Engine {

Camera::Camera()
{
    s_all.push_back(this);
}

Camera::~Camera()
{
    std::erase(s_all, this);
}

float Camera::PixelsPerUnit() const
{
    // With the default size 9.6 and a screen 1920 high this is 1920 / 19.2 = 100. A size of zero
    // or less gives 1, avoiding a division by zero.
    return m_orthographicSize > 0 ? s_screenSize.y / (2 * m_orthographicSize) : 1.0f;
}

Affine Camera::WorldToScreen() const
{
    const float scale = PixelsPerUnit();
    const Vec3 centre = Owner().Position();
    Affine affine;
    affine.xAxis = {scale, 0};
    // World y points up and screen y down, hence the minus.
    affine.yAxis = {0, -scale};
    affine.origin = {s_screenSize.x / 2 - centre.x * scale, s_screenSize.y / 2 + centre.y * scale, -centre.z};
    return affine;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, float z) const
{
    const Vec3 world = WorldToScreen().Inverse() * Vec3(screen, 0);
    return {world.x, world.y, Owner().Position().z + z};
}

Rect Camera::VisibleWorldRect() const
{
    const Vec2 centre(Owner().Position());
    const Vec2 half = s_screenSize / (2 * PixelsPerUnit());
    return {centre - half, centre + half};
}

Camera* Camera::Main(uint32_t mask)
{
    Camera* best = nullptr;
    for (Camera* camera : s_all) {
        if (camera->IsActiveAndEnabled() && (camera->m_cullingMask & mask) &&
            (!best || camera->m_order < best->m_order))
            best = camera;
    }
    return best;
}

} // namespace Engine

#pragma once

// An orthographic camera: it shows the world around its object's position, OrthographicSize world units from its
// centre to the top of its view, and converts between world positions and screen pixels (x right, y down). Cameras
// draw in ascending Order, each the renderers whose layer mask it shares; a canvas camera draws in screen space.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    int Order() const { return m_order; }
    void SetOrder(int order) { m_order = order; }
    uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }
    // The colour the view is cleared to before the first camera draws; only the lowest camera clears.
    Color Background() const { return m_background; }
    void SetBackground(Color color) { m_background = color; }

    // The screen that the camera draws to, in pixels; the drawing device sets it before each frame.
    static Vec2 ScreenSize() { return s_screenSize; }
    static void SetScreenSize(Vec2 size) { s_screenSize = size; }

    // World units to screen pixels (y down), and back; a screen point comes back at the camera's depth plus z.
    Affine WorldToScreen() const;
    Vec2 WorldToScreenPoint(Vec3 world) const { return Vec2(WorldToScreen() * world); }
    Vec3 ScreenToWorldPoint(Vec2 screen, float z = 0) const;
    // How many screen pixels one world unit spans.
    float PixelsPerUnit() const;
    // The world rectangle that the camera sees.
    Rect VisibleWorldRect() const;

    static const std::vector<Camera*>& All() { return s_all; }
    // The live camera with the lowest order that sees the mask, or none.
    static Camera* Main(uint32_t mask = 1);

private:
    static inline std::vector<Camera*> s_all;
    static inline Vec2 s_screenSize{1080, 1920};

    float m_orthographicSize = 9.6f;
    int m_order = 0;
    uint32_t m_cullingMask = 1;
    Color m_background{0.13f, 0.16f, 0.22f, 1};
};

} // namespace Engine

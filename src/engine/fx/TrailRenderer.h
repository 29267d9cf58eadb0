#pragma once

// A ribbon that follows a moving object, as projectiles and flying pieces leave behind them: the object drops a
// point whenever it has moved far enough, each point lives for the trail's lifetime, and the ribbon through them
// narrows and changes colour along its length, from the object (0) to the oldest point (1). A sprite, when given,
// is stretched along the whole ribbon.

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Gradient.h"

#include <vector>

namespace Engine {

struct Sprite;

class TrailRenderer : public Renderer {
public:
    struct Point {
        Vec3 position; // in the world
        double born;   // on the trail's clock
    };

    // Seconds a point lasts.
    float Lifetime() const { return m_lifetime; }
    void SetLifetime(float seconds) { m_lifetime = seconds; }
    // Width in world units: the curve over the length times the multiplier; an empty curve is 1 all along.
    const Curve& WidthCurve() const { return m_widthCurve; }
    void SetWidthCurve(Curve curve) { m_widthCurve = std::move(curve); }
    float WidthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float width) { m_widthMultiplier = width; }
    // Colour over the length; an empty gradient is white.
    const Gradient& ColorGradient() const { return m_colorGradient; }
    void SetColorGradient(Gradient gradient) { m_colorGradient = std::move(gradient); }
    float MinVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float distance) { m_minVertexDistance = distance; }
    const Sprite* TrailSprite() const { return m_sprite; }
    void SetTrailSprite(const Sprite* sprite) { m_sprite = sprite; }
    BlendMode Blend() const { return m_blend; }
    void SetBlend(BlendMode blend) { m_blend = blend; }
    bool UnscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }

    // While not emitting, the object drops no points and the ribbon shrinks away behind it.
    bool Emitting() const { return m_emitting; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }
    // Forgets every point, as after a jump that should leave no streak.
    void Clear() { m_points.clear(); }

    // The tint on top of the gradient.
    Engine::Color Color() const override { return m_tint; }
    void SetColor(Engine::Color color) override { m_tint = color; }

    size_t PointCount() const { return m_points.size(); }
    const Point& PointAt(size_t index) const { return m_points[index]; } // oldest first

    // Moves the trail's clock on, lets old points go and drops a new one; the late frame does this.
    void Advance(float seconds);
    void Draw(DrawContext& context) override;

    void OnLateFrame() override;
    void OnDisabled() override { Clear(); }

private:
    float m_lifetime = 0.5f;
    Curve m_widthCurve;
    float m_widthMultiplier = 0.2f;
    Gradient m_colorGradient;
    float m_minVertexDistance = 0.1f;
    const Sprite* m_sprite = nullptr;
    BlendMode m_blend = BlendMode::Alpha;
    Engine::Color m_tint = Engine::Color::WHITE;
    bool m_unscaledTime = false;
    bool m_emitting = true;

    double m_clock = 0;
    std::vector<Point> m_points;
    std::vector<Vec3> m_path; // this frame's ribbon from the head, kept to save allocating
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
};

} // namespace Engine

/*
 * Keeps a list of timed points behind the object and builds a textured ribbon through them. The
 * late frame ages the list and may add a point; drawing then rebuilds path, vertices and indices
 * from that list and the object's current position.
 */
#include "engine/fx/TrailRenderer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Engine {

namespace {

// The ribbon's two vertices a point take 16-bit indices.
constexpr size_t MOST_PATH_POINTS = 65536 / 2;

} // namespace

void TrailRenderer::OnLateFrame()
{
    Advance(m_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void TrailRenderer::Advance(float seconds)
{
    // Points are stored oldest first, so the first one still young enough ends the expired run.
    // With a lifetime of 0.5, a point exactly 0.5 old goes too.
    m_clock += seconds;
    const auto expired = std::ranges::find_if(
        m_points, [this](const Point& point) { return m_clock - point.born < static_cast<double>(m_lifetime); });
    m_points.erase(m_points.begin(), expired);

    // The one added here leaves room for the head that Draw puts in front. At most 32767 points
    // plus the head give 65536 vertices, whose last index, 65535, still fits in 16 bits.
    if (!m_emitting || m_points.size() + 1 >= MOST_PATH_POINTS)
        return;
    const Vec3 position = Owner().Position();
    if (m_points.empty() || glm::distance(Vec2(m_points.back().position), Vec2(position)) >= m_minVertexDistance)
        m_points.push_back({position, m_clock});
}

void TrailRenderer::Draw(DrawContext& context)
{
    // The ribbon runs from the object itself, while it emits, back to the oldest point.
    m_path.clear();
    if (m_emitting) {
        const Vec3 head = Owner().Position();
        // A head lying on the newest point would only add a segment of no length.
        if (m_points.empty() || Vec2(m_points.back().position) != Vec2(head))
            m_path.push_back(head);
    }
    for (auto point = m_points.rbegin(); point != m_points.rend(); ++point)
        m_path.push_back(point->position);
    if (m_path.size() < 2)
        return;

    float length = 0;
    for (size_t index = 1; index < m_path.size(); ++index)
        length += glm::distance(Vec2(m_path[index - 1]), Vec2(m_path[index]));
    // Points can all share one x and y, and the length is a divisor below.
    if (length <= 0)
        return;

    const Rect uv = m_sprite ? m_sprite->uv : Rect{{0, 0}, {1, 1}};
    m_vertices.resize(m_path.size() * 2);
    float along = 0;
    for (size_t index = 0; index < m_path.size(); ++index) {
        const Vec2 point(m_path[index]);
        if (index > 0)
            along += glm::distance(Vec2(m_path[index - 1]), point);
        // The direction at a point runs from its older neighbour to its newer one, which smooths
        // corners; an end point stands in for its own missing neighbour.
        const Vec2 before(m_path[index > 0 ? index - 1 : index]);
        const Vec2 after(m_path[std::min(index + 1, m_path.size() - 1)]);
        const Vec2 tangent = Normalized(before - after);
        const Vec2 side(-tangent.y, tangent.x);
        // Points 1 and then 3 units apart give 0, 0.25 and 1, so width, colour and sprite follow
        // distance, not point count.
        const float u = along / length;
        const float width = (m_widthCurve.IsEmpty() ? 1 : m_widthCurve.Evaluate(u)) * m_widthMultiplier;
        const Engine::Color color =
            (m_colorGradient.IsEmpty() ? Engine::Color::WHITE : m_colorGradient.Evaluate(u)) * m_tint;

        Vertex& left = m_vertices[index * 2];
        Vertex& right = m_vertices[index * 2 + 1];
        left.position = context.worldToScreen * (point + side * (width / 2));
        right.position = context.worldToScreen * (point - side * (width / 2));
        left.uv = {Lerp(uv.min.x, uv.max.x, u), uv.min.y};
        right.uv = {Lerp(uv.min.x, uv.max.x, u), uv.max.y};
        left.SetColor(color);
        right.SetColor(color);
    }

    const size_t segments = m_path.size() - 1;
    m_indices.resize(segments * 6);
    for (size_t segment = 0; segment < segments; ++segment) {
        // Even vertices are left, odd ones right. Segment 1 starts at vertex 2 and makes triangles
        // 2, 3, 5 and 2, 5, 4.
        const auto first = static_cast<uint16_t>(segment * 2);
        uint16_t* quad = &m_indices[segment * 6];
        quad[0] = first;
        quad[1] = static_cast<uint16_t>(first + 1);
        quad[2] = static_cast<uint16_t>(first + 3);
        quad[3] = first;
        quad[4] = static_cast<uint16_t>(first + 3);
        quad[5] = static_cast<uint16_t>(first + 2);
    }
    context.list.Add(KeyAt(context, Owner().Position().z), m_sprite ? m_sprite->texture : nullptr, m_blend, m_vertices,
                     m_indices);
}

} // namespace Engine

#include "engine/tween/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// How far a handle reaches along its segment. Each handle points along the line between the waypoints on either
// side, but only so far as its own segment is long, so a short segment between long ones makes no loop.
constexpr float HANDLE_REACH = 1.0f / 3;

} // namespace

BezierPath BezierPath::FromControlPoints(std::span<const Vec3> points)
{
    BezierPath path;
    path.SetControlPoints(points);
    return path;
}

void BezierPath::SetControlPoints(std::span<const Vec3> points)
{
    m_points.assign(points.begin(), points.end());
    // A list that stops mid-segment keeps its whole segments.
    if (m_points.size() >= 4)
        m_points.resize(SegmentCount() * 3 + 1);
    Measure();
}

void BezierPath::SetWaypoints(std::span<const Vec3> waypoints)
{
    m_points.clear();
    const size_t count = waypoints.size();
    if (count == 1) {
        m_points.assign(4, waypoints[0]);
    } else if (count >= 2) {
        m_points.reserve((count - 1) * 3 + 1);
        for (size_t index = 0; index + 1 < count; ++index) {
            const Vec3 from = waypoints[index];
            const Vec3 to = waypoints[index + 1];
            // The ends have no neighbour beyond them and take the direction of their own segment.
            const Vec3 before = index == 0 ? from : waypoints[index - 1];
            const Vec3 after = index + 2 < count ? waypoints[index + 2] : to;
            if (index == 0)
                m_points.push_back(from);
            const float reach = glm::length(to - from) * HANDLE_REACH;
            m_points.push_back(from + Normalized(to - before) * reach);
            m_points.push_back(to - Normalized(after - from) * reach);
            m_points.push_back(to);
        }
    }
    Measure();
}

Vec3 BezierPath::Evaluate(size_t segment, float t) const
{
    const Vec3* p = &m_points[segment * 3];
    const float u = 1 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

Vec3 BezierPath::Derivative(size_t segment, float t) const
{
    const Vec3* p = &m_points[segment * 3];
    const float u = 1 - t;
    return 3 * u * u * (p[1] - p[0]) + 6 * u * t * (p[2] - p[1]) + 3 * t * t * (p[3] - p[2]);
}

void BezierPath::Measure()
{
    m_lengths.clear();
    const size_t segments = SegmentCount();
    m_lengths.reserve(segments * PIECES_PER_SEGMENT);
    float length = 0;
    for (size_t segment = 0; segment < segments; ++segment) {
        Vec3 previous = Evaluate(segment, 0);
        for (int piece = 1; piece <= PIECES_PER_SEGMENT; ++piece) {
            const Vec3 point = Evaluate(segment, static_cast<float>(piece) / PIECES_PER_SEGMENT);
            length += glm::length(point - previous);
            m_lengths.push_back(length);
            previous = point;
        }
    }
}

float BezierPath::ParameterAt(float distance, size_t& segment) const
{
    distance = std::clamp(distance, 0.0f, Length());
    const auto found = std::ranges::lower_bound(m_lengths, distance);
    const size_t piece = std::min(static_cast<size_t>(found - m_lengths.begin()), m_lengths.size() - 1);
    const float pieceEnd = m_lengths[piece];
    const float pieceStart = piece == 0 ? 0 : m_lengths[piece - 1];
    const float within = pieceEnd > pieceStart ? (distance - pieceStart) / (pieceEnd - pieceStart) : 0;
    segment = piece / PIECES_PER_SEGMENT;
    const auto pieceInSegment = static_cast<float>(piece % PIECES_PER_SEGMENT);
    return (pieceInSegment + within) / PIECES_PER_SEGMENT;
}

Vec3 BezierPath::PointAtDistance(float distance) const
{
    if (m_lengths.empty())
        return m_points.empty() ? Vec3(0) : m_points.front();
    size_t segment = 0;
    const float t = ParameterAt(distance, segment);
    return Evaluate(segment, t);
}

Vec3 BezierPath::DirectionAtDistance(float distance) const
{
    if (m_lengths.empty())
        return Vec3(0);
    size_t segment = 0;
    const float t = ParameterAt(distance, segment);
    Vec3 direction = Derivative(segment, t);
    // A handle that sits on its end point leaves no derivative there; the chord just inside shows the way.
    if (glm::length(direction) < 0.00001f)
        direction = Evaluate(segment, std::min(t + 0.01f, 1.0f)) - Evaluate(segment, std::max(t - 0.01f, 0.0f));
    return Normalized(direction);
}

float BezierPath::AngleAtDistance(float distance) const
{
    const Vec3 direction = DirectionAtDistance(distance);
    return glm::degrees(std::atan2(direction.y, direction.x));
}

} // namespace Engine

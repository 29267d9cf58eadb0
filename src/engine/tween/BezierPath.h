#pragma once

// A smooth path through waypoints made of cubic Bezier segments, measured by length: a point at so many units along
// it moves evenly however the waypoints are spaced, as a flight through a few scattered points needs. The handles
// are made smooth automatically, or given as control points.

#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace Engine {

class BezierPath {
public:
    BezierPath() = default;
    // Through the waypoints in order, each segment's handles following the direction from the waypoint before to
    // the one after, so the path turns smoothly at every waypoint.
    explicit BezierPath(std::span<const Vec3> waypoints) { SetWaypoints(waypoints); }
    BezierPath(std::initializer_list<Vec3> waypoints) { SetWaypoints(waypoints); }
    // Given control points: start, handle, handle, end, handle, handle, end, ... (3 n + 1 points for n segments).
    static BezierPath FromControlPoints(std::span<const Vec3> points);

    // These keep the storage, so a path that is set again and again does not allocate.
    void SetWaypoints(std::span<const Vec3> waypoints);
    void SetWaypoints(std::initializer_list<Vec3> waypoints)
    {
        SetWaypoints(std::span<const Vec3>(waypoints.begin(), waypoints.size()));
    }
    void SetControlPoints(std::span<const Vec3> points);

    bool IsEmpty() const { return m_points.empty(); }
    size_t SegmentCount() const { return m_points.size() < 4 ? 0 : (m_points.size() - 1) / 3; }
    const std::vector<Vec3>& ControlPoints() const { return m_points; }
    float Length() const { return m_lengths.empty() ? 0 : m_lengths.back(); }

    // By the distance along the path, clamped to its ends.
    Vec3 PointAtDistance(float distance) const;
    // The unit direction of travel, and its angle in degrees anticlockwise from the x axis.
    Vec3 DirectionAtDistance(float distance) const;
    float AngleAtDistance(float distance) const;
    // By the fraction of the length, 0 to 1.
    Vec3 PointAt(float fraction) const { return PointAtDistance(fraction * Length()); }

private:
    // Each segment is measured in so many straight pieces; a piece is where a distance is looked up.
    static constexpr int PIECES_PER_SEGMENT = 32;

    void Measure();
    // The segment and its own parameter (0 to 1) at a distance.
    float ParameterAt(float distance, size_t& segment) const;
    Vec3 Evaluate(size_t segment, float t) const;
    Vec3 Derivative(size_t segment, float t) const;

    std::vector<Vec3> m_points;
    std::vector<float> m_lengths; // the length up to the end of each piece
};

} // namespace Engine

/*
 * Builds paths from waypoints or from raw control points and checks length, position, direction
 * and angle against known geometry or against small differences along the path itself. Four of the
 * five tests share one list of uneven waypoints, so equal steps of the curve's own parameter would
 * not be equal distances. The last test hands such a path to a tween and compares the moved object
 * with the path step by step.
 */
#include "engine/scene/Object.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

// Far-apart and close-together waypoints, as a butterfly's scattered flight has them.
const std::vector<Vec3> WAYPOINTS = {{0, 0, 0}, {1, 3, 0}, {1.5f, 3.2f, 0}, {6, 0, 0}, {6, -5, 0}, {5.8f, -5.1f, 0}};

} // namespace

TEST(BezierPath, GoesThroughItsWaypoints)
{
    const BezierPath path(WAYPOINTS);
    ASSERT_EQ(path.SegmentCount(), WAYPOINTS.size() - 1);
    // Neighbouring segments share an end point, so waypoint i is control point 3i: six waypoints
    // make five segments, and the last waypoint is control point 15.
    for (size_t index = 0; index < WAYPOINTS.size(); ++index)
        EXPECT_EQ(path.ControlPoints()[index * 3], WAYPOINTS[index]);
    EXPECT_EQ(path.PointAtDistance(0), WAYPOINTS.front());
    EXPECT_NEAR(glm::length(path.PointAtDistance(path.Length()) - WAYPOINTS.back()), 0, 1e-5f);
    // A distance past the end stays at the last waypoint.
    EXPECT_NEAR(glm::length(path.PointAtDistance(path.Length() + 5) - WAYPOINTS.back()), 0, 1e-5f);
}

TEST(BezierPath, EqualDistancesAreEqualSteps)
{
    const BezierPath path(WAYPOINTS);
    constexpr int STEPS = 60;
    constexpr int MEASURES = 8; // chords along each step, so a sharp turn is measured along the curve
    const float step = path.Length() / STEPS;
    for (int index = 0; index < STEPS; ++index) {
        float arc = 0;
        for (int measure = 0; measure < MEASURES; ++measure) {
            const float from = step * (static_cast<float>(index) + static_cast<float>(measure) / MEASURES);
            arc += glm::length(path.PointAtDistance(from + step / MEASURES) - path.PointAtDistance(from));
        }
        EXPECT_NEAR(arc, step, step * 0.01f) << index;
    }
}

TEST(BezierPath, DirectionFollowsTheWay)
{
    const Vec3 line[] = {{0, 0, 0}, {3, 3, 0}};
    const BezierPath straight(line);
    EXPECT_NEAR(straight.Length(), std::sqrt(18.0f), 1e-4f);
    EXPECT_NEAR(straight.AngleAtDistance(1), 45, 1e-3f);

    const BezierPath path(WAYPOINTS);
    const float distance = path.Length() * 0.3f;
    const Vec3 ahead = path.PointAtDistance(distance + 0.01f) - path.PointAtDistance(distance - 0.01f);
    // The two samples straddle the distance, 0.02 apart, so their difference approximates the
    // tangent there; a dot product of 1 means the unit vectors agree.
    EXPECT_NEAR(glm::dot(Normalized(ahead), path.DirectionAtDistance(distance)), 1, 1e-3f);
}

TEST(BezierPath, ControlPointsAreTakenAsGiven)
{
    // A quarter circle, near enough, of radius 1.
    const Vec3 points[] = {{1, 0, 0}, {1, 0.5523f, 0}, {0.5523f, 1, 0}, {0, 1, 0}, {-1, 1, 0}};
    const BezierPath path = BezierPath::FromControlPoints(points); // the unfinished segment is dropped
    EXPECT_EQ(path.SegmentCount(), 1);
    EXPECT_NEAR(path.Length(), 3.14159f / 2, 1e-3f);
    // At the middle of the cubic each axis gives (1 + 3 + 3 * 0.5523) / 8 = 0.70711.
    EXPECT_NEAR(glm::length(path.PointAt(0.5f) - Vec3(0.70711f, 0.70711f, 0)), 0, 1e-3f);
}

TEST(BezierPath, AFollowerMovesEvenlyAndTurnsAlong)
{
    TweenTestWorld world;
    Object& butterfly = Object::Create("butterfly");
    const BezierPath path(WAYPOINTS);
    TweenHandle flight = Tween(butterfly).FollowPath(path, 2).OrientToPath(90);
    for (int frame = 1; frame <= 100; ++frame) {
        world.Play(0.02f);
        // No ease is set, yet distance has to grow linearly with time: step 50, at one second, is
        // half the length.
        const float distance = path.Length() * static_cast<float>(frame) / 100;
        EXPECT_NEAR(glm::length(butterfly.Position() - path.PointAtDistance(distance)), 0, 1e-3f) << frame;
        if (frame < 100) {
            EXPECT_NEAR(butterfly.Rotation(), path.AngleAtDistance(distance) + 90, 0.05f) << frame;
        }
    }
    // A hundred float steps of 0.02 may sum to just under 2, so one more makes sure the tween has
    // ended.
    world.Play(0.02f);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_NEAR(glm::length(butterfly.Position() - WAYPOINTS.back()), 0, 1e-4f);
}

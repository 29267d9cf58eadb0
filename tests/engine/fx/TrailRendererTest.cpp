/*
 * Flies an object in fixed time steps and checks the trail's stored points and drawn vertices.
 * MakeTrail sets the trail up, Fly moves the object and runs the frames, and scene.Draw returns
 * the draw list for that moment. Points are added and aged as frames run, so the expected counts
 * depend on both distance and frame count.
 */
#include "engine/fx/TrailRenderer.h"

#include "engine/render/Sprite.h"
#include "support/engine/EffectScene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The lifetime spans five of Fly's frames, and the counts and positions expected below rest on
// these values.
TrailRenderer& MakeTrail(Object& object)
{
    auto& trail = object.AddComponent<TrailRenderer>();
    trail.SetLifetime(0.5f);
    trail.SetMinVertexDistance(0.5f);
    trail.SetWidthMultiplier(0.4f);
    return trail;
}

// Moves the object right by so much a frame, for so many frames of a tenth of a second.
void Fly(EngineTest::EffectScene& scene, Object& object, float step, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        // Moving before the frame puts the first point one step along: at 0.25 for a step of 0.25,
        // not at 0.
        object.SetPosition(object.Position() + Vec3(step, 0, 0));
        scene.Frames(1, 0.1f);
    }
}

} // namespace

TEST(TrailRenderer, DropsPointsAsItMovesFarEnoughAndLetsThemGoWithTime)
{
    EngineTest::EffectScene scene;
    Object& comet = Object::Create("Comet");
    TrailRenderer& trail = MakeTrail(comet);

    Fly(scene, comet, 0.25f, 4); // a point at the first frame, then every other frame
    EXPECT_EQ(trail.PointCount(), 2u);
    // Points run from oldest to newest: 0.25, then 0.75. The object at 1 is only 0.25 further on,
    // too near for a third.
    EXPECT_FLOAT_EQ(trail.PointAt(1).position.x, 0.75f);

    Fly(scene, comet, 0, 5); // standing still, the points age out but for the one under the object
    ASSERT_EQ(trail.PointCount(), 1u);
    EXPECT_FLOAT_EQ(trail.PointAt(0).position.x, 1);
    EXPECT_EQ(scene.Draw(trail).ItemCount(), 0u);

    Fly(scene, comet, 1, 3);
    EXPECT_EQ(trail.PointCount(), 4u);
    trail.SetEmitting(false);
    Fly(scene, comet, 1, 2);
    EXPECT_EQ(trail.PointCount(), 3u) << "no new points while not emitting, and the oldest gone";
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0u);
    EXPECT_EQ(scene.Draw(trail).ItemCount(), 0u);
}

TEST(TrailRenderer, ARibbonNarrowsAndFadesFromTheObjectToItsOldestPoint)
{
    EngineTest::EffectScene scene;
    Sprite streak;
    streak.uv = {{0.5f, 0}, {1, 0.25f}};
    Object& comet = Object::Create("Comet");
    TrailRenderer& trail = MakeTrail(comet);
    trail.SetWidthCurve(Curve::Linear(1, 0));
    trail.SetColorGradient(Gradient({{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 1}}}, {{0, 1}, {1, 0}}));
    trail.SetTrailSprite(&streak);

    Fly(scene, comet, 1, 3); // points at x 1, 2 and 3, the object at 3
    comet.SetPosition({4, 0, 0});
    const DrawList& list = scene.Draw(trail);
    ASSERT_EQ(list.ItemCount(), 1u);
    const auto vertices = list.Vertices();
    // Each place has a left and a right vertex, and the three stretches between take two triangles
    // each: 3 * 6 = 18 indices.
    ASSERT_EQ(vertices.size(), 8u); // the head at 4, then 3, 2, 1
    EXPECT_EQ(list.Indices().size(), 18u);

    const float pixels = EngineTest::EffectScene::PIXELS_PER_UNIT;
    // Point 1 is a third of the way to the tail, so two thirds remain: red and alpha are 255 * 2 /
    // 3 = 170.
    const struct {
        size_t point;
        float x, width, u;
        uint8_t red, alpha;
    } expected[] = {
        {0, 4, 0.4f, 0.5f, 255, 255},
        {1, 3, 0.4f * 2 / 3, 0.5f + 0.5f / 3, 170, 170},
        {3, 1, 0, 1, 0, 0},
    };
    for (const auto& point : expected) {
        const Vertex& left = vertices[point.point * 2];
        const Vertex& right = vertices[point.point * 2 + 1];
        EXPECT_NEAR(left.position.x, scene.ToScreen({point.x, 0}).x, 0.01f) << point.point;
        EXPECT_NEAR(std::abs(left.position.y - right.position.y), point.width * pixels, 0.01f) << point.point;
        EXPECT_NEAR(left.uv.x, point.u, 1e-5f) << point.point;
        EXPECT_FLOAT_EQ(left.uv.y, 0);
        EXPECT_FLOAT_EQ(right.uv.y, 0.25f);
        EXPECT_EQ(left.r, point.red) << point.point;
        EXPECT_EQ(left.a, point.alpha) << point.point;
    }
}

TEST(TrailRenderer, AHiddenTrailComesBackWithoutAStreak)
{
    EngineTest::EffectScene scene;
    Object& comet = Object::Create("Comet");
    TrailRenderer& trail = MakeTrail(comet);
    Fly(scene, comet, 1, 3);
    // No frame runs before the count, so switching off and on must itself drop the points, or a
    // ribbon would stretch from 3 to -5.
    comet.SetActive(false);
    comet.SetPosition({-5, 0, 0});
    comet.SetActive(true);
    EXPECT_EQ(trail.PointCount(), 0u);
}

/*
 * Checks the vertices, texture coordinates and triangles that a SpriteRenderer adds to a DrawList
 * in its draw modes. The fixture builds a world, a camera and a sprite, and its Draw sends
 * whichever renderer m_renderer points to into the shared list. One table covers the geometry:
 * each row sets up a fresh renderer and is judged by vertex count, bounds and, where given, one
 * vertex. The other tests follow tint, blend and texture into the batches and add up triangle
 * areas.
 */
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "support/engine/render/FakeRenderDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace Engine {
namespace {

// The camera shows 100 screen pixels a world unit with the world's origin at (540, 960); the sprite is one unit
// square, the left half of a 200 x 100 page, with borders of a quarter of its size.
class SpriteRendererTest : public testing::Test {
protected:
    SpriteRendererTest() : m_page("page", 200, 100)
    {
        Object::Create("Camera").AddComponent<Camera>();
        m_sprite.texture = &m_page;
        m_sprite.uv = {{0, 0}, {0.5f, 1}};
        m_sprite.size = {100, 100};
        // 25 pixels are 0.125 of the page's width of 200 and 0.25 of its height of 100, the
        // fractions that the sliced cases look for.
        m_sprite.border = {25, 25, 25, 25};
        m_object = &Object::Create("Sprite");
        m_renderer = &m_object->AddComponent<SpriteRenderer>();
        // The renderer keeps a pointer, so a later change to m_sprite, such as a new pivot, shows
        // in the next Draw.
        m_renderer->SetSprite(&m_sprite);
    }

    // The span looks into m_list, so it holds only until the next Draw clears and refills that
    // list.
    std::span<const Vertex> Draw()
    {
        const Camera& camera = *Camera::Main();
        DrawContext context{m_list, camera, camera.WorldToScreen(), 0};
        m_list.Clear();
        m_renderer->Draw(context);
        return m_list.Vertices();
    }

    World m_world;
    Testing::FakeTexture m_page;
    Sprite m_sprite;
    Object* m_object;
    SpriteRenderer* m_renderer;
    DrawList m_list;
};

TEST_F(SpriteRendererTest, Geometry)
{
    // One vertex that must exist with both this place and this texture coordinate. Bounds alone
    // can't tell a flipped sprite from a plain one.
    struct Probe {
        Vec2 screen;
        Vec2 uv;
    };
    const struct {
        const char* name;
        std::function<void(SpriteRenderer&, Object&)> setUp;
        size_t vertices;
        // In screen pixels with y running downwards, so min is the upper left corner.
        Rect bounds;
        std::optional<Probe> probe;
    } cases[] = {
        {"centred pivot", [](SpriteRenderer&, Object&) {}, 4, {{490, 910}, {590, 1010}}, Probe{{490, 910}, {0, 0}}},
        {"lower left pivot",
         [&](SpriteRenderer&, Object&) {
             // The sprite now extends right and up from (540, 960). This changes the sprite shared
             // by all rows, which is why the loop sets the pivot back.
             m_sprite.pivot = {0, 0};
         },
         4,
         {{540, 860}, {640, 960}},
         Probe{{540, 860}, {0, 0}}},
        {"flipped in x",
         [](SpriteRenderer& r, Object&) { r.SetFlipX(true); },
         4,
         {{490, 910}, {590, 1010}},
         Probe{{490, 910}, {0.5f, 0}}},
        {"flipped in y",
         [](SpriteRenderer& r, Object&) { r.SetFlipY(true); },
         4,
         {{490, 910}, {590, 1010}},
         Probe{{490, 910}, {0, 1}}},
        {"scaled and moved",
         [](SpriteRenderer&, Object& o) {
             // Twice the size is 200 pixels, and the centre moves to (640, 860), so the sprite
             // spans 540 to 740 by 760 to 960.
             o.SetLocalScale(2);
             o.SetLocalPosition({1, 1, 0});
         },
         4,
         {{540, 760}, {740, 960}},
         Probe{{540, 760}, {0, 0}}},
        {"turned a quarter anticlockwise",
         [](SpriteRenderer&, Object& o) { o.SetLocalRotation(90); },
         4,
         {{490, 910}, {590, 1010}},
         Probe{{490, 1010}, {0, 0}}},
        {"size ignored when simple",
         [](SpriteRenderer& r, Object&) {
             r.SetSize({3, 2});
         },
         4,
         {{490, 910}, {590, 1010}},
         std::nullopt},
        {"sliced larger",
         [](SpriteRenderer& r, Object&) {
             // The frame is 300 x 200 pixels around the centre, cut into a grid of 4 x 4 vertices.
             // The borders keep their 25 pixels, so the first inner vertex is at 390 + 25 = 415
             // and 860 + 25 = 885.
             r.SetDrawMode(SpriteDrawMode::Sliced);
             r.SetSize({3, 2});
         },
         16,
         {{390, 860}, {690, 1060}},
         Probe{{415, 885}, {0.125f, 0.25f}}},
        {"sliced smaller than its borders",
         [](SpriteRenderer& r, Object&) {
             // The frame is 25 x 50 pixels. Two borders of 25 don't fit its width and shrink to
             // 12.5 each, while they just fit its height: each axis shrinks by itself. The inner
             // lines therefore meet at (540, 960), where four vertices with different uv coincide.
             r.SetDrawMode(SpriteDrawMode::Sliced);
             r.SetSize({0.25f, 0.5f});
         },
         16,
         {{527.5f, 935}, {552.5f, 985}},
         Probe{{540, 960}, {0.125f, 0.75f}}},
        {"tiled",
         [](SpriteRenderer& r, Object&) {
             // Two and a half tiles make three quads. The last is cut at half its width, so its
             // right edge shows u = 0.25 instead of 0.5.
             r.SetDrawMode(SpriteDrawMode::Tiled);
             r.SetSize({2.5f, 1});
         },
         12,
         {{415, 910}, {665, 1010}},
         Probe{{665, 910}, {0.25f, 0}}},
        {"half filled from the left",
         [](SpriteRenderer& r, Object&) {
             // Filling cuts the quad and its texture coordinates together: half the width ends at
             // 540 and at half of 0.5, so the picture is not squeezed.
             r.SetDrawMode(SpriteDrawMode::Filled);
             r.SetFillAmount(0.5f);
         },
         4,
         {{490, 910}, {540, 1010}},
         Probe{{540, 910}, {0.25f, 0}}},
        {"a quarter filled from the right",
         [](SpriteRenderer& r, Object&) {
             // Origin 1 fills from the right: a quarter is 25 pixels, from 565, and the cut lies
             // at three quarters of the sprite's u range, 0.75 x 0.5 = 0.375.
             r.SetDrawMode(SpriteDrawMode::Filled);
             r.SetFillAmount(0.25f);
             r.SetFillOrigin(1);
         },
         4,
         {{565, 910}, {590, 1010}},
         Probe{{565, 910}, {0.375f, 0}}},
        {"half filled from the bottom",
         [](SpriteRenderer& r, Object&) {
             // Vertical filling starts at the bottom by default, so the lower half remains, from
             // 960 to 1010.
             r.SetDrawMode(SpriteDrawMode::Filled);
             r.SetFill(FillMethod::Vertical);
             r.SetFillAmount(0.5f);
         },
         4,
         {{490, 960}, {590, 1010}},
         Probe{{490, 960}, {0, 0.5f}}},
        {"radial quarter from the bottom",
         [](SpriteRenderer& r, Object&) {
             // The sweep starts at the bottom and runs clockwise, so a quarter covers the lower
             // left: centre, bottom middle, corner and left middle.
             r.SetDrawMode(SpriteDrawMode::Filled);
             r.SetFill(FillMethod::Radial360);
             r.SetFillAmount(0.25f);
         },
         4,
         {{490, 960}, {540, 1010}},
         Probe{{490, 1010}, {0, 1}}},
        {"radial eighth from the top",
         [](SpriteRenderer& r, Object&) {
             // Origin 2 starts at the top. An eighth is 45 degrees clockwise and ends exactly in
             // the upper right corner, which must not appear twice: three vertices, not four.
             r.SetDrawMode(SpriteDrawMode::Filled);
             r.SetFill(FillMethod::Radial360);
             r.SetFillAmount(0.125f);
             r.SetFillOrigin(2);
         },
         3,
         {{540, 910}, {590, 960}},
         Probe{{590, 910}, {0.5f, 0}}},
        {"radial full",
         [](SpriteRenderer& r, Object&) {
             // A full turn needs the centre, the four corners and the bottom middle twice, as
             // start and as end of the sweep.
             r.SetDrawMode(SpriteDrawMode::Filled);
             r.SetFill(FillMethod::Radial360);
         },
         7,
         {{490, 910}, {590, 1010}},
         Probe{{590, 1010}, {0.5f, 1}}},
        {"radial empty",
         [](SpriteRenderer& r, Object&) {
             r.SetDrawMode(SpriteDrawMode::Filled);
             r.SetFill(FillMethod::Radial360);
             r.SetFillAmount(0);
         },
         0,
         {},
         std::nullopt},
        {"transparent", [](SpriteRenderer& r, Object&) { r.SetColor(Color::WHITE.WithAlpha(0)); }, 0, {}, std::nullopt},
        {"without a sprite", [](SpriteRenderer& r, Object&) { r.SetSprite(nullptr); }, 0, {}, std::nullopt},
    };
    for (const auto& [name, setUp, vertexCount, bounds, probe] : cases) {
        m_sprite.pivot = Vec2(0.5f);
        Object& object = Object::Create(name);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(&m_sprite);
        // Draw uses m_renderer, so it must point to this row's renderer; those of earlier rows
        // stay in the world but are not drawn.
        m_renderer = &renderer;
        setUp(renderer, object);

        const std::span<const Vertex> vertices = Draw();
        ASSERT_EQ(vertices.size(), vertexCount) << name;
        // Rows that draw nothing have no first vertex to start the bounds from.
        if (vertices.empty())
            continue;
        Rect found{vertices[0].position, vertices[0].position};
        for (const Vertex& vertex : vertices) {
            found.min = glm::min(found.min, vertex.position);
            found.max = glm::max(found.max, vertex.position);
        }
        EXPECT_NEAR(found.min.x, bounds.min.x, 0.01f) << name;
        EXPECT_NEAR(found.min.y, bounds.min.y, 0.01f) << name;
        EXPECT_NEAR(found.max.x, bounds.max.x, 0.01f) << name;
        EXPECT_NEAR(found.max.y, bounds.max.y, 0.01f) << name;
        if (probe) {
            const Vertex* at = nullptr;
            for (const Vertex& vertex : vertices) {
                // Place and uv must match on the same vertex, since several vertices can share one
                // place, as in the sliced frame smaller than its borders.
                if (glm::distance(vertex.position, probe->screen) < 0.01f &&
                    glm::distance(vertex.uv, probe->uv) < 0.001f)
                    at = &vertex;
            }
            EXPECT_NE(at, nullptr) << name << ": no vertex at (" << probe->screen.x << ", " << probe->screen.y
                                   << ") shows (" << probe->uv.x << ", " << probe->uv.y << ")";
        }
    }
}

TEST_F(SpriteRendererTest, TintBlendTextureAndDepthReachTheList)
{
    Renderer& renderer = *m_renderer;
    renderer.SetColor({1, 0.5f, 0, 0.5f});
    EXPECT_EQ(renderer.Color(), (Color{1, 0.5f, 0, 0.5f}));
    m_renderer->SetBlend(BlendMode::Additive);
    m_object->SetLocalPosition({0, 0, 3});

    const std::span<const Vertex> vertices = Draw();
    ASSERT_EQ(vertices.size(), 4u);
    for (const Vertex& vertex : vertices) {
        EXPECT_EQ(vertex.r, 255);
        // 0.5 x 255 is 127.5, which rounds up to 128.
        EXPECT_EQ(vertex.g, 128);
        EXPECT_EQ(vertex.b, 0);
        EXPECT_EQ(vertex.a, 128);
    }
    m_list.Build();
    ASSERT_EQ(m_list.Batches().size(), 1u);
    EXPECT_EQ(m_list.Batches()[0].texture, &m_page);
    EXPECT_EQ(m_list.Batches()[0].blend, BlendMode::Additive);
    EXPECT_EQ(m_list.Batches()[0].indexCount, 6u);
}

TEST_F(SpriteRendererTest, SlicedTrianglesCoverTheFrameOnce)
{
    m_renderer->SetDrawMode(SpriteDrawMode::Sliced);
    m_renderer->SetSize({3, 2});
    Draw();
    m_list.Build();
    ASSERT_EQ(m_list.Batches().size(), 1u);
    const std::span<const int> indices = m_list.Indices();
    // Nine cells of two triangles with three indices each.
    ASSERT_EQ(indices.size(), 54u);
    float area = 0;
    for (size_t index = 0; index < indices.size(); index += 3) {
        const Vec2 a = m_list.Vertices()[indices[index]].position;
        const Vec2 b = m_list.Vertices()[indices[index + 1]].position;
        const Vec2 c = m_list.Vertices()[indices[index + 2]].position;
        // Half the cross product of two edges is the area. The absolute value keeps triangles of
        // opposite winding from cancelling out, so a missing cell or one drawn twice changes the
        // sum.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    // The size of 3 x 2 units at 100 pixels a unit.
    EXPECT_NEAR(area, 300 * 200, 0.5f);
}

} // namespace
} // namespace Engine

/*
 * Checks that Mesh::Combine joins meshes without losing triangles, that unusable meshes are
 * refused with exceptions, and that a MeshRenderer turns its mesh into screen vertices. The
 * drawing test hands Draw a context made by hand, so neither a drawing phase nor a device takes
 * part.
 */
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "support/engine/render/FakeRenderDevice.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine {
namespace {

// A right triangle with legs of one unit and its right angle at the offset. Without colours that
// list stays empty, which is the gap Combine has to fill.
Mesh Triangle(Vec2 offset, bool withColors)
{
    Mesh mesh;
    mesh.vertices = {Vec3(offset, 0), Vec3(offset + Vec2(1, 0), 0), Vec3(offset + Vec2(0, 1), 0)};
    mesh.uv = {{0, 0}, {1, 0}, {0, 1}};
    if (withColors)
        mesh.colors = {Color::BLACK, Color::BLACK, Color::BLACK};
    mesh.indices = {0, 1, 2};
    return mesh;
}

TEST(Mesh, CombiningKeepsEveryTriangleAndFillsMissingLists)
{
    Mesh withoutUv = Triangle({5, -2}, false);
    // Now it lacks both uv and colours, so vertices 3 to 5 of the result must get the origin and
    // white.
    withoutUv.uv.clear();
    const Mesh meshes[] = {Triangle({0, 0}, true), withoutUv, Triangle({-1, 3}, false)};
    const Mesh combined = Mesh::Combine(meshes);

    EXPECT_EQ(combined.VertexCount(), 9u);
    EXPECT_EQ(combined.TriangleCount(), 3u);
    EXPECT_EQ(combined.indices, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_EQ(combined.uv.size(), 9u);
    EXPECT_EQ(combined.uv[4], Vec2(0));
    // Vertex 7 is the second corner of the third mesh, so its uv shows that the filled entries
    // kept the lists in step.
    EXPECT_EQ(combined.uv[7], Vec2(1, 0));
    ASSERT_EQ(combined.colors.size(), 9u);
    EXPECT_EQ(combined.colors[0], Color::BLACK);
    EXPECT_EQ(combined.colors[3], Color::WHITE);
    // The second triangle reaches right to 5 + 1 = 6 and down to -2, the third left to -1 and up
    // to 3 + 1 = 4.
    EXPECT_EQ(combined.bounds, (Rect{{-1, -2}, {6, 4}}));

    EXPECT_TRUE(Mesh::Combine({}).IsEmpty());
}

TEST(Mesh, TooManyVerticesAreRefused)
{
    Mesh big;
    big.vertices.resize(40000);
    // Together 80000 vertices, more than the 65536 that a 16-bit index can tell apart.
    const Mesh two[] = {big, big};
    EXPECT_THROW(Mesh::Combine(two), std::length_error);

    World world;
    auto& renderer = Object::Create("Outline").AddComponent<MeshRenderer>();
    Mesh wrong = Triangle({0, 0}, false);
    wrong.indices = {0, 1, 3};
    EXPECT_THROW(renderer.SetMesh(wrong), std::out_of_range);
    // The refused mesh leaves nothing behind in the renderer.
    EXPECT_EQ(renderer.Mesh(), nullptr);
}

TEST(MeshRenderer, DrawsTheMeshWithItsTransformTintAndTexture)
{
    World world;
    Object::Create("Camera").AddComponent<Camera>();
    const Testing::FakeTexture page("page", 64, 64);
    Object& object = Object::Create("Outline");
    object.SetLocalPosition({1, 0, 2});
    object.SetLocalScale(2);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(Triangle({0, 0}, true));
    renderer.SetTexture(&page);
    renderer.SetColor({1, 1, 1, 0.5f});
    renderer.SetOrderInLayer(7);

    DrawList list;
    const Camera& camera = *Camera::Main();
    DrawContext context{list, camera, camera.WorldToScreen(), 0};
    renderer.Draw(context);
    ASSERT_EQ(list.Vertices().size(), 3u);
    // At 100 pixels a unit with the origin at (540, 960), x = 1 lands on 640. The scale of 2 makes
    // each leg 200 pixels, and as screen y runs downwards, the upper corner is at 760.
    EXPECT_EQ(list.Vertices()[0].position, Vec2(640, 960));
    EXPECT_EQ(list.Vertices()[1].position, Vec2(840, 960));
    EXPECT_EQ(list.Vertices()[2].position, Vec2(640, 760));
    EXPECT_EQ(list.Vertices()[2].uv, Vec2(0, 1));
    EXPECT_EQ(list.Vertices()[0].r, 0);
    // Half of 255 is 127.5, rounded up. Red stays 0 because the white tint multiplies the mesh's
    // black.
    EXPECT_EQ(list.Vertices()[0].a, 128);
    list.Build();
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].texture, &page);

    renderer.ClearMesh();
    list.Clear();
    renderer.Draw(context);
    EXPECT_EQ(list.ItemCount(), 0u);
}

} // namespace
} // namespace Engine

/*
 * Draws worlds of cameras and quads through a DrawingPhase and checks who draws what, in which
 * order, and what reaches the device. The phase is built over a world and a device and runs within
 * World::Frame, or directly through Draw. The quads record which cameras drew them, the null
 * device reports draw calls and background, and the offscreen device gives pixels to read. While
 * it lives the phase also governs Camera::ScreenSize, which is shared by all cameras.
 */
#include "engine/render/DrawingPhase.h"

#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "support/engine/AllocationCounter.h"
#include "support/engine/QuadRenderer.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::QuadRenderer;

Camera& MakeCamera(int order, uint32_t mask, Color background)
{
    Camera& camera = Object::Create("Camera").AddComponent<Camera>();
    camera.SetOrder(order);
    camera.SetCullingMask(mask);
    camera.SetBackground(background);
    return camera;
}

// The mask decides which cameras see the quad, by any bit in common with their culling mask; the
// layer only orders it among the quads of one camera.
QuadRenderer& MakeQuad(uint32_t mask, Vec2 size = {1, 1}, Color color = Color::WHITE, int layer = 0)
{
    QuadRenderer& quad = Object::Create("Quad").AddComponent<QuadRenderer>(size, color);
    quad.SetLayerMask(mask);
    quad.SetSortingLayer(layer);
    return quad;
}

TEST(DrawingPhase, EachCameraDrawsWhatItsMaskSees)
{
    World world;
    NullRenderDevice device({300, 600});
    DrawingPhase drawing(world, device);
    // Made out of order: the order, not the making, decides.
    Camera& canvas = MakeCamera(5, 2, Color::BLACK);
    // The mask is 5, which shares a bit with the quads of mask 1 and 3 but not with those of 2 and
    // 8.
    MakeCamera(-1, 1 | 4, {0.2f, 0.4f, 0.6f, 1});
    // Has the lowest order of all, so if it still counted while disabled, the background would be
    // white and the camera numbers below would shift by one.
    Camera& off = MakeCamera(-9, 1, Color::WHITE);
    off.SetEnabled(false);

    QuadRenderer& world1 = MakeQuad(1);
    QuadRenderer& canvas2 = MakeQuad(2);
    QuadRenderer& both = MakeQuad(1 | 2);
    QuadRenderer& unseen = MakeQuad(8);
    QuadRenderer& disabled = MakeQuad(1);
    disabled.SetEnabled(false);
    QuadRenderer& inactive = MakeQuad(2);
    inactive.Owner().SetActive(false);

    world.Frame(1 / 60.0f);

    // The numbers are places among the enabled cameras sorted by order, not the orders themselves:
    // order -1 is 0 and order 5 is 1.
    EXPECT_EQ(world1.DrawnBy(), std::vector<int>{0});
    EXPECT_EQ(canvas2.DrawnBy(), std::vector<int>{1});
    EXPECT_EQ(both.DrawnBy(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(unseen.DrawnBy().empty());
    EXPECT_TRUE(disabled.DrawnBy().empty());
    EXPECT_TRUE(inactive.DrawnBy().empty());
    EXPECT_EQ(Camera::ScreenSize(), Vec2(300, 600));
    EXPECT_EQ(device.LastBackground(), (Color{0.2f, 0.4f, 0.6f, 1})) << "the lowest live camera clears";
    // One item for each camera that sees a quad: one for world1, one for canvas2 and two for both.
    EXPECT_EQ(drawing.List().ItemCount(), 4u);
    EXPECT_EQ(device.DrawCallsLastFrame(), 1) << "plain quads of every camera in one batch";
    EXPECT_EQ(drawing.DrawCallsLastFrame(), 1);
    EXPECT_EQ(device.FramesDrawn(), 1);

    canvas.SetEnabled(false);
    // The record grows with each frame; without this it would still hold the 0 of the first frame.
    world1.Forget();
    canvas2.Forget();
    world.Frame(1 / 60.0f);
    EXPECT_EQ(world1.DrawnBy(), std::vector<int>{0});
    EXPECT_TRUE(canvas2.DrawnBy().empty());
}

TEST(DrawingPhase, ALaterCameraDrawsOverAnEarlierOne)
{
    World world;
    OffscreenDevice device(40, 80);
    DrawingPhase drawing(world, device);
    MakeCamera(1, 2, Color::BLACK);
    MakeCamera(0, 1, {1, 0, 0, 1});
    // The first camera's quad is on a higher layer, yet under the second camera's.
    MakeQuad(1, {8, 8}, {0, 1, 0, 1}, 10);
    // Layer 0 against layer 10: if layers were compared before cameras, the green quad would cover
    // this one.
    MakeQuad(2, {2, 2}, {0, 0, 1, 1}, 0).Owner().SetPosition({0, 0, 0});

    world.Frame(1 / 60.0f);
    const Image image = device.ReadPixels();
    ASSERT_EQ(image.width, 40);
    // 80 pixels show 2 x 9.6 units: an 8-unit quad spans about 33 pixels, a 2-unit one about 8.
    EXPECT_EQ(image.Pixel(20, 40), 0x0000FFFFu) << "the second camera's quad in the middle";
    // The scale is 80 / 19.2, about 4.17 pixels a unit. Around row 40 the green quad reaches from
    // about 23 to 57 and the blue one from 36 to 44, so row 28 is green only and row 5 is bare
    // background.
    EXPECT_EQ(image.Pixel(20, 28), 0x00FF00FFu) << "the first camera's around it";
    EXPECT_EQ(image.Pixel(20, 5), 0xFF0000FFu) << "the background of the lowest camera";
    EXPECT_EQ(drawing.DrawCallsLastFrame(), 1);
}

TEST(DrawingPhase, FollowsTheDrawingSizeWhileItLives)
{
    const Vec2 before = Camera::ScreenSize();
    World world;
    NullRenderDevice device({540, 960});
    {
        // The inner scope destroys the phase before the last check, while world and device live
        // on.
        DrawingPhase drawing(world, device);
        Camera& camera = MakeCamera(0, 1, Color::BLACK);
        world.Frame(1 / 60.0f);
        // The view is 19.2 units high, so 960 pixels give 50 a unit, and 1280 give about 66.7
        // after the next frame.
        EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 960 / 19.2f);
        device.SetSize({720, 1280});
        world.Frame(1 / 60.0f);
        EXPECT_EQ(Camera::ScreenSize(), Vec2(720, 1280));
        EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 1280 / 19.2f);
    }
    EXPECT_EQ(Camera::ScreenSize(), before) << "the size from before the phase";
}

TEST(DrawingPhase, AllocatesNothingOnceWarm)
{
    World world;
    NullRenderDevice device({540, 960});
    DrawingPhase drawing(world, device);
    MakeCamera(0, 1, Color::BLACK);
    MakeCamera(1, 1, Color::BLACK);
    std::vector<QuadRenderer*> quads;
    for (int quad = 0; quad < 200; ++quad) {
        quads.push_back(&MakeQuad(1));
        quads.back()->SetSortingLayer(quad % 4);
    }
    drawing.Draw();
    drawing.Draw();
    // Empties the quads' own records, so that their growth is not counted as an allocation of the
    // phase.
    for (QuadRenderer* quad : quads)
        quad->Forget();
    const Testing::AllocationScope scope;
    drawing.Draw();
    EXPECT_EQ(scope.Allocations(), 0u);
    // Both cameras have mask 1, so each of the 200 quads is added twice.
    EXPECT_EQ(drawing.List().ItemCount(), 400u);
}

} // namespace
} // namespace Engine

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "support/engine/render/FakeRenderDevice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

// The camera shows 100 screen pixels a world unit, one screen pixel a design pixel, with the origin at (540, 960).
class TextRendererTest : public testing::Test {
protected:
    TextRendererTest()
    {
        TextCache::Clear();
        m_camera = &Object::Create("Camera").AddComponent<Camera>();
        m_object = &Object::Create("Score");
        m_object->SetPosition({1, 2, 0});
        m_text = &m_object->AddComponent<TextRenderer>();
        TextStyle style;
        style.size = 40;
        style.outlineWidth = 3;
        m_text->SetStyle(style);
        m_text->SetText("+1,250");
    }
    ~TextRendererTest() override { TextCache::Clear(); }

    std::span<const Vertex> Draw()
    {
        DrawContext context{m_list, *m_camera, m_camera->WorldToScreen(), 0};
        m_list.Clear();
        m_text->Draw(context);
        return m_list.Vertices();
    }

    Testing::FakeRenderDevice m_device;
    World m_world;
    Camera* m_camera;
    Object* m_object;
    TextRenderer* m_text;
    DrawList m_list;
};

TEST_F(TextRendererTest, DrawsOneQuadAtTheScreensOwnPixelSize)
{
    const std::span<const Vertex> quad = Draw();
    ASSERT_EQ(quad.size(), 4u);
    const RenderedText* rendered = m_text->Rendered();
    ASSERT_TRUE(rendered && rendered->texture);
    EXPECT_FLOAT_EQ(rendered->metrics.size, 40);
    // One texel a pixel, on whole pixels, centred on the object at (640, 760).
    EXPECT_FLOAT_EQ(quad[1].position.x - quad[0].position.x, static_cast<float>(rendered->texture->Width()));
    EXPECT_FLOAT_EQ(quad[3].position.y - quad[0].position.y, static_cast<float>(rendered->texture->Height()));
    EXPECT_FLOAT_EQ(quad[0].position.x, std::round(quad[0].position.x));
    EXPECT_FLOAT_EQ(quad[0].position.y, std::round(quad[0].position.y));
    EXPECT_NEAR((quad[0].position.x + quad[1].position.x) / 2, 640, 1.5f);
    EXPECT_NEAR((quad[0].position.y + quad[3].position.y) / 2, 760, 6);
    EXPECT_EQ(quad[2].uv, Vec2(1, 1));

    // A camera that shows twice as many pixels a unit rasterises twice as large, not a stretched picture.
    const int width = rendered->texture->Width();
    m_camera->SetOrthographicSize(4.8f);
    Draw();
    EXPECT_FLOAT_EQ(m_text->Rendered()->metrics.size, 80);
    EXPECT_NEAR(m_text->Rendered()->texture->Width(), 2 * width, 4);

    // Any window size: a text at rest is still one texel a pixel.
    m_camera->SetOrthographicSize(10.37f);
    const std::span<const Vertex> odd = Draw();
    EXPECT_NEAR(m_text->Rendered()->metrics.size, 40 * 1920 / (2 * 10.37f * 100), 0.01f);
    EXPECT_FLOAT_EQ(odd[1].position.x - odd[0].position.x, static_cast<float>(m_text->Rendered()->texture->Width()));
}

TEST_F(TextRendererTest, AFrameWithoutChangesShapesNothing)
{
    Draw();
    const uint64_t shapes = TextLayout::ShapeCount();
    const uint64_t layouts = TextLayout::LayoutCount();
    for (int frame = 0; frame < 10; ++frame)
        Draw();
    m_text->SetText("+1,250");
    Draw();
    EXPECT_EQ(TextLayout::ShapeCount(), shapes);
    EXPECT_EQ(TextLayout::LayoutCount(), layouts);

    m_text->SetText("+1,300");
    Draw();
    EXPECT_EQ(TextLayout::ShapeCount(), shapes + 1);
    // Back to a text the cache still has.
    m_text->SetText("+1,250");
    Draw();
    EXPECT_EQ(TextLayout::ShapeCount(), shapes + 1);

    // A number that pops in size rasterises a few steps, not every frame.
    for (int frame = 0; frame <= 20; ++frame) {
        m_object->SetLocalScale(1.0f + 0.01f * static_cast<float>(frame));
        Draw();
    }
    EXPECT_LE(TextLayout::ShapeCount(), shapes + 3);
}

TEST_F(TextRendererTest, FollowsTheGamesLanguageUnlessGivenItsOwn)
{
    SetTextLanguage("en");
    Draw();
    const uint64_t shapes = TextLayout::ShapeCount();
    SetTextLanguage("ja");
    Draw();
    EXPECT_EQ(TextLayout::ShapeCount(), shapes + 1);
    m_text->SetLanguage("th");
    Draw();
    SetTextLanguage("ko");
    Draw();
    EXPECT_EQ(TextLayout::ShapeCount(), shapes + 2);
    SetTextLanguage("en");
}

TEST_F(TextRendererTest, TintsAndHides)
{
    m_text->SetColor({1, 1, 1, 0.5f});
    ASSERT_EQ(Draw().size(), 4u);
    EXPECT_EQ(Draw()[0].a, 128);
    m_text->SetColor({1, 1, 1, 0});
    EXPECT_TRUE(Draw().empty());
    m_text->SetColor(Color::WHITE);
    m_text->SetText("");
    EXPECT_TRUE(Draw().empty());
}

} // namespace
} // namespace Engine

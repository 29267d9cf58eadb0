/*
 * Tests the drawing devices and the PNG routines, mostly through real pixels. Helpers make solid
 * images and add rectangles to a draw list; a test builds the list, passes it to a device between
 * BeginFrame and EndFrame, then reads the picture back and compares colours at chosen points. The
 * offscreen device really draws, while the null one is checked for its counts. Packed colours are
 * 0xRRGGBBAA, and screen y runs down.
 */
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/OffscreenDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {

// Splits the packed colour into four bytes for each pixel, red first: 0x10203040 becomes 10, 20,
// 30, 40 in hex.
Image Solid(int width, int height, uint32_t rgba)
{
    Image image{width, height, {}};
    for (int pixel = 0; pixel < width * height; ++pixel) {
        image.pixels.push_back(static_cast<uint8_t>(rgba >> 24));
        image.pixels.push_back(static_cast<uint8_t>(rgba >> 16));
        image.pixels.push_back(static_cast<uint8_t>(rgba >> 8));
        image.pixels.push_back(static_cast<uint8_t>(rgba));
    }
    return image;
}

// A rectangle in screen pixels, tinted.
void AddRect(DrawList& list, int layer, const Texture* texture, BlendMode blend, Rect rect, uint32_t tint)
{
    Vertex corners[4];
    const Vec2 positions[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int corner = 0; corner < 4; ++corner) {
        corners[corner].position = positions[corner];
        corners[corner].uv = uvs[corner];
        corners[corner].r = static_cast<uint8_t>(tint >> 24);
        corners[corner].g = static_cast<uint8_t>(tint >> 16);
        corners[corner].b = static_cast<uint8_t>(tint >> 8);
        corners[corner].a = static_cast<uint8_t>(tint);
    }
    list.AddQuad({0, layer}, texture, blend, corners);
}

// Channels may differ by rounding.
void ExpectColour(const Image& image, int x, int y, uint32_t expected, const char* what)
{
    const uint32_t actual = image.Pixel(x, y);
    // Starting at bit 8 leaves out alpha, the lowest byte, so only red, green and blue are
    // compared.
    for (int shift = 8; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        EXPECT_NEAR(a, e, 2) << what << ": 0x" << std::hex << actual << " where 0x" << expected << " was expected";
    }
}

class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp writes the chosen name over the six X characters, so it needs a buffer that can
        // be changed rather than a constant.
        std::string pattern = (std::filesystem::temp_directory_path() / "device-test-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

TEST(OffscreenDevice, DrawsTexturedTintedAndBlendedQuads)
{
    OffscreenDevice device(80, 40);
    EXPECT_EQ(device.Size(), Vec2(80, 40));
    EXPECT_EQ(device.RendererName(), "software");
    const auto red = device.CreateTexture("red", Solid(2, 2, 0xFF0000FF));
    const auto grey = device.CreateTexture("grey", Solid(2, 2, 0x808080FF));
    const auto white = device.CreateTexture("white", Solid(2, 2, 0xFFFFFFFF));
    const auto halfClear = device.CreateTexture("half clear", Solid(2, 2, 0xFFFFFF80));
    ASSERT_TRUE(red && grey && white && halfClear);
    EXPECT_EQ(red->Width(), 2);

    DrawList list;
    AddRect(list, 0, red.get(), BlendMode::Alpha, {{0, 0}, {10, 10}}, 0xFFFFFFFF);
    // The tint multiplies the texture: 0x808080 times 0xFF00FF keeps red and blue and clears
    // green, giving 0x800080.
    AddRect(list, 0, grey.get(), BlendMode::Alpha, {{10, 0}, {20, 10}}, 0xFF00FFFF);
    // Alpha 0x80 is about half. White over the blue background 0x000080 gives 0x80 in red and
    // green, and 0x80 + 0x40 = 0xC0 in blue.
    AddRect(list, 0, white.get(), BlendMode::Alpha, {{20, 0}, {30, 10}}, 0xFFFFFF80);
    AddRect(list, 0, halfClear.get(), BlendMode::Alpha, {{30, 0}, {40, 10}}, 0x00FF00FF);
    // An additive quad over red, and a multiplying one over white.
    AddRect(list, 0, nullptr, BlendMode::Alpha, {{40, 0}, {60, 10}}, 0xC80000FF);
    // The red must be drawn first, so this goes in a higher layer. 0xC80000 plus 0x0000C8 gives
    // 0xC800C8; at alpha 0x80 the next quad adds only half, 0x64.
    AddRect(list, 1, white.get(), BlendMode::Additive, {{40, 0}, {50, 10}}, 0x0000C8FF);
    AddRect(list, 1, white.get(), BlendMode::Additive, {{50, 0}, {60, 10}}, 0x0000C880);
    AddRect(list, 0, white.get(), BlendMode::Alpha, {{60, 0}, {80, 10}}, 0xFFFFFFFF);
    // White times the tint leaves the tint itself, 0x80FF40. The next quad must give the same with
    // no texture, so a null texture acts as plain white.
    AddRect(list, 1, white.get(), BlendMode::Multiply, {{60, 0}, {70, 10}}, 0x80FF40FF);
    AddRect(list, 1, nullptr, BlendMode::Multiply, {{70, 0}, {80, 10}}, 0x80FF40FF);
    // Clipped to its upper half.
    list.PushClip({0, 20, 10, 5});
    AddRect(list, 2, white.get(), BlendMode::Alpha, {{0, 20}, {10, 30}}, 0xFFFFFFFF);
    list.PopClip();
    list.Build();

    device.BeginFrame({0, 0, 0.5f, 1});
    device.Draw(list);
    device.EndFrame();
    const Image image = device.ReadPixels();
    ASSERT_EQ(image.width, 80);
    ASSERT_EQ(image.height, 40);

    ExpectColour(image, 5, 5, 0xFF0000FF, "a textured quad");
    ExpectColour(image, 15, 5, 0x800080FF, "a tinted texture");
    ExpectColour(image, 25, 5, 0x8080C0FF, "half-clear white over the background");
    ExpectColour(image, 35, 5, 0x008040FF, "the texture's own alpha times the tint");
    ExpectColour(image, 45, 5, 0xC800C8FF, "additive");
    ExpectColour(image, 55, 5, 0xC80064FF, "additive at half strength");
    ExpectColour(image, 65, 5, 0x80FF40FF, "multiplied");
    ExpectColour(image, 75, 5, 0x80FF40FF, "multiplied without a texture");
    ExpectColour(image, 5, 22, 0xFFFFFFFF, "inside the clip");
    ExpectColour(image, 5, 27, 0x000080FF, "outside the clip");
    ExpectColour(image, 5, 35, 0x000080FF, "the background");
    EXPECT_EQ(device.DrawCallsLastFrame(), static_cast<int>(list.Batches().size()));
}

TEST(OffscreenDevice, DrawsOnlyTheLastFrame)
{
    OffscreenDevice device(8, 8);
    DrawList list;
    AddRect(list, 0, nullptr, BlendMode::Alpha, {{0, 0}, {8, 8}}, 0x00FF00FF);
    list.Build();
    device.BeginFrame(Color::BLACK);
    device.Draw(list);
    device.EndFrame();
    // The second frame has nothing to draw, so only its clearing to red can remove the green left
    // from the first.
    list.Clear();
    list.Build();
    device.BeginFrame({1, 0, 0, 1});
    device.Draw(list);
    device.EndFrame();
    ExpectColour(device.ReadPixels(), 4, 4, 0xFF0000FF, "the second frame's background");
    EXPECT_EQ(device.DrawCallsLastFrame(), 0);
}

TEST(OffscreenDevice, TexturesMayOutliveTheirDevice)
{
    auto device = std::make_unique<OffscreenDevice>(4, 4);
    std::unique_ptr<Texture> texture = device->CreateTexture("kept", Solid(1, 1, 0xFFFFFFFF));
    ASSERT_TRUE(texture);
    // The texture is released after its device, so its destructor must not rely on the device
    // being there.
    device.reset();
    EXPECT_EQ(texture->Name(), "kept");
    texture.reset();

    // A texture of another device is not drawn.
    OffscreenDevice first(4, 4);
    OffscreenDevice second(4, 4);
    const auto foreign = first.CreateTexture("foreign", Solid(1, 1, 0xFFFFFFFF));
    DrawList list;
    AddRect(list, 0, foreign.get(), BlendMode::Alpha, {{0, 0}, {4, 4}}, 0xFFFFFFFF);
    list.Build();
    second.BeginFrame(Color::BLACK);
    second.Draw(list);
    second.EndFrame();
    ExpectColour(second.ReadPixels(), 2, 2, 0x000000FF, "nothing drawn");
}

// Four corners from the top left, clockwise, each with its own texture coordinates.
void AddMapped(DrawList& list, const Texture* texture, Rect rect, const Vec2 (&uvs)[4])
{
    // No tint is set here, so the quad keeps the vertex's default colour, opaque white.
    Vertex corners[4];
    const Vec2 positions[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    for (int corner = 0; corner < 4; ++corner) {
        corners[corner].position = positions[corner];
        corners[corner].uv = uvs[corner];
    }
    list.AddQuad({}, texture, BlendMode::Alpha, corners);
}

void DrawOnce(OffscreenDevice& device, DrawList& list)
{
    list.Build();
    device.BeginFrame(Color::BLACK);
    device.Draw(list);
    device.EndFrame();
}

TEST(OffscreenDevice, ABatchWithStrayTextureCoordinatesLeavesTheOthersDrawn)
{
    OffscreenDevice device(40, 10);
    const auto red = device.CreateTexture("red", Solid(2, 2, 0xFF0000FF));
    const auto green = device.CreateTexture("green", Solid(2, 2, 0x00FF00FF));
    ASSERT_TRUE(red && green);
    DrawList list;
    AddRect(list, 0, red.get(), BlendMode::Alpha, {{0, 0}, {10, 10}}, 0xFFFFFFFF);
    // Plain colour has no use for its coordinates, whatever they hold.
    AddMapped(list, nullptr, {{10, 0}, {20, 10}}, {{7, -3}, {7, -3}, {7, -3}, {7, -3}});
    // Added after the stray batch, so the check at (25, 5) would find black if that batch stopped
    // the rest of the frame.
    AddRect(list, 0, green.get(), BlendMode::Alpha, {{20, 0}, {30, 10}}, 0xFFFFFFFF);
    // Coordinates a hair beyond the texture, as arithmetic leaves them, take its edge.
    AddMapped(list, red.get(), {{30, 0}, {40, 10}}, {{-1e-6f, 0}, {1.000001f, 0}, {1, 1.000001f}, {0, 1}});
    DrawOnce(device, list);
    const Image image = device.ReadPixels();
    ExpectColour(image, 5, 5, 0xFF0000FF, "the first texture");
    ExpectColour(image, 15, 5, 0xFFFFFFFF, "the plain colour");
    ExpectColour(image, 25, 5, 0x00FF00FF, "the second texture");
    ExpectColour(image, 35, 5, 0xFF0000FF, "coordinates at the texture's edge");
}

// The texture runs across an upright rectangle rather than along it: its left column goes down the rectangle's
// top row, as a strip of the board's frame that runs up the screen has it.
TEST(OffscreenDevice, AnUprightRectangleTakesItsTextureTurned)
{
    Image picture = Solid(4, 4, 0xFF0000FF);
    // Turns columns 2 and 3 from red to green; with four bytes to a pixel, the pixel at (2, 1)
    // starts at byte (1 * 4 + 2) * 4 = 24.
    for (int y = 0; y < 4; ++y) {
        for (int x = 2; x < 4; ++x) {
            picture.pixels[(y * 4 + x) * 4 + 0] = 0;
            picture.pixels[(y * 4 + x) * 4 + 1] = 0xFF;
        }
    }
    OffscreenDevice device(200, 100);
    const auto texture = device.CreateTexture("halves", picture);
    ASSERT_TRUE(texture);
    DrawList list;
    // The horizontal texture coordinate is 0 at both top corners and 1 at both bottom ones, so it
    // grows down the screen: y 10 reads 0.1, in the red half, and y 90 reads 0.9, in the green.
    AddMapped(list, texture.get(), {{0, 0}, {100, 100}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Only the middle of the picture's right half, the same all along the strip, across its width.
    AddMapped(list, texture.get(), {{100, 0}, {200, 100}}, {{0.875f, 0}, {0.875f, 1}, {0.875f, 1}, {0.875f, 0}});
    DrawOnce(device, list);
    const Image image = device.ReadPixels();
    ExpectColour(image, 10, 10, 0xFF0000FF, "the top left");
    ExpectColour(image, 90, 10, 0xFF0000FF, "the top right");
    ExpectColour(image, 10, 90, 0x00FF00FF, "the bottom left");
    ExpectColour(image, 90, 90, 0x00FF00FF, "the bottom right");
    // The strip's coordinate 0.875 * 4 = 3.5 is the centre of the last column, which is green. It
    // is the same at all four corners, so the strip covers no area of the texture and must still
    // be drawn.
    ExpectColour(image, 110, 50, 0x00FF00FF, "the strip's left");
    ExpectColour(image, 190, 50, 0x00FF00FF, "the strip's right");
}

// A large window's dialog: one rectangle most of the screen wide, from a small part of a large page.
TEST(OffscreenDevice, ALargeTriangleShowsItsOwnPartOfALargeTexture)
{
    constexpr int PAGE = 2048;
    Image page = Solid(PAGE, PAGE, 0x0000FFFF);
    // The part is the square from 2048 * 5 / 16 = 640 up to, but not including, 768: yellow on a
    // blue page, so a sample from outside it shows.
    const int from = PAGE * 5 / 16;
    const int to = PAGE * 6 / 16;
    for (int y = from; y < to; ++y) {
        for (int x = from; x < to; ++x) {
            uint8_t* pixel = &page.pixels[(static_cast<size_t>(y) * PAGE + x) * 4];
            pixel[0] = pixel[1] = 0xFF;
            pixel[2] = 0;
        }
    }
    OffscreenDevice device(1440, 2560);
    const auto texture = device.CreateTexture("page", page);
    ASSERT_TRUE(texture);
    // One pixel of the page. Moving the edges in by that much, to 641 and 767, keeps filtering at
    // the edge from mixing in the blue around the part.
    const float inside = 1.0f / PAGE;
    const float low = static_cast<float>(from) / PAGE + inside;
    const float high = static_cast<float>(to) / PAGE - inside;
    // From the lower left, as the canvas gives its corners (its y runs up).
    Vertex corners[4];
    const Vec2 positions[4] = {{232, 1700}, {1208, 1700}, {1208, 845}, {232, 845}};
    // The first corner is the lower left on screen and takes the high vertical coordinate, which
    // keeps the part upright. The order runs the other way round from AddRect, so both directions
    // must be drawn.
    const Vec2 uvs[4] = {{low, high}, {high, high}, {high, low}, {low, low}};
    for (int corner = 0; corner < 4; ++corner) {
        corners[corner].position = positions[corner];
        corners[corner].uv = uvs[corner];
    }
    DrawList list;
    list.AddQuad({}, texture.get(), BlendMode::Alpha, corners);
    DrawOnce(device, list);
    const Image image = device.ReadPixels();
    // The points are spread over the rectangle, x 232 to 1208 and y 845 to 1700, so that both of
    // the quad's triangles are sampled.
    for (const Vec2 point : {Vec2(250, 1400), Vec2(720, 1270), Vec2(1190, 860), Vec2(250, 860), Vec2(1190, 1690)})
        ExpectColour(image, static_cast<int>(point.x), static_cast<int>(point.y), 0xFFFF00FF, "inside the part");
}

TEST(Png, WritesAndReadsBack)
{
    TempFolder folder;
    Image image = Solid(3, 2, 0x10203040);
    image.pixels[4 * 4 + 0] = 0xFF; // the pixel at (1, 1)
    const std::filesystem::path path = folder.Path() / "picture.png";
    ASSERT_TRUE(SavePng(image, path));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "picture.png.partial"));

    const std::optional<Image> loaded = LoadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    EXPECT_EQ(loaded->pixels, image.pixels);
    // Only red was raised, from 0x10 to 0xFF. The other bytes come back exact, alpha 0x40
    // included.
    EXPECT_EQ(loaded->Pixel(1, 1), 0xFF203040u);
    EXPECT_EQ(loaded->Pixel(0, 0), 0x10203040u);
    EXPECT_EQ(loaded->Pixel(3, 0), 0u) << "outside the picture";

    OffscreenDevice device(4, 4);
    const auto texture = device.LoadTexture(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
}

TEST(Png, RefusesWhatItCannotReadOrWrite)
{
    TempFolder folder;
    const std::filesystem::path missing = folder.Path() / "missing.png";
    EXPECT_FALSE(LoadPng(missing));
    {
        // This file exists but holds plain text, so the refusal must come from its contents.
        std::FILE* file = std::fopen((folder.Path() / "broken.png").c_str(), "wb");
        std::fputs("not a picture", file);
        std::fclose(file);
    }
    EXPECT_FALSE(LoadPng(folder.Path() / "broken.png"));
    OffscreenDevice device(4, 4);
    EXPECT_FALSE(device.LoadTexture(missing));
    NullRenderDevice null;
    EXPECT_FALSE(null.LoadTexture(missing));
    EXPECT_FALSE(device.CreateTexture("empty", Image{}));

    EXPECT_FALSE(SavePng(Image{}, folder.Path() / "empty.png"));
    // The image is valid, so only the missing folder can cause the refusal: saving does not create
    // folders.
    EXPECT_FALSE(SavePng(Solid(1, 1, 0), folder.Path() / "no folder" / "picture.png"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "empty.png"));
}

TEST(NullRenderDevice, CountsWhatItWouldDraw)
{
    NullRenderDevice device({100, 200});
    const auto texture = device.CreateTexture("atlas", Solid(2, 2, 0xFFFFFFFF));
    DrawList list;
    AddRect(list, 0, texture.get(), BlendMode::Alpha, {{0, 0}, {10, 10}}, 0xFFFFFFFF);
    AddRect(list, 0, texture.get(), BlendMode::Alpha, {{0, 0}, {10, 10}}, 0xFFFFFFFF);
    AddRect(list, 1, texture.get(), BlendMode::Additive, {{0, 0}, {10, 10}}, 0xFFFFFFFF);
    list.Build();
    device.BeginFrame({0.5f, 0, 0, 1});
    device.Draw(list);
    device.EndFrame();
    // The first two quads share layer, texture and blend and merge into one batch; the third needs
    // its own. Three quads of two triangles make 6.
    EXPECT_EQ(device.DrawCallsLastFrame(), 2);
    EXPECT_EQ(device.TrianglesLastFrame(), 6);
    EXPECT_EQ(device.LastBackground(), (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(device.Size(), Vec2(100, 200));
}

} // namespace
} // namespace Engine

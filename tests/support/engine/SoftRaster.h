#pragma once

// A small software rasteriser for tests that look at what effects draw: it fills a draw list's triangles into an
// image with their vertex colours, nearest-pixel texturing and the list's blend modes, and writes the image out
// when a test is asked for pictures.

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <string>

namespace EngineTest {

// A texture whose pixels the rasteriser can read.
class ImageTexture : public Engine::Texture {
public:
    ImageTexture(std::string name, Engine::Image image)
        : Texture(std::move(name), image.width, image.height), m_image(std::move(image))
    {
    }
    const Engine::Image& Pixels() const { return m_image; }

    // A soft white dot, opaque in the middle and clear at the rim.
    static ImageTexture SoftDot(int size);

private:
    Engine::Image m_image;
};

// An opaque image of one colour.
Engine::Image BlankImage(int width, int height, Engine::Color color);

// Draws the built list's batches; textures must be ImageTextures. A non-zero offset shifts the list (in pixels)
// before drawing, for a picture of part of the screen.
void Rasterise(const Engine::DrawList& list, Engine::Image& image, Engine::Vec2 offset = {0, 0});

// Writes the image as a binary PPM into the folder named by VELLORAN_TEST_PICTURES, when it is set.
void SavePictureIfAsked(const Engine::Image& image, const std::string& name);

} // namespace EngineTest

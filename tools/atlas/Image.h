#pragma once

// A picture in 8-bit RGBA with straight alpha, as the pages are stored: the game's software renderer has no
// premultiplied blending.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Atlas {

struct Image {
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels; // RGBA, row by row from the top

    Image() = default;
    Image(int width, int height) : m_width(width), m_height(height), m_pixels(std::size_t(width) * height * 4) {}

    std::uint8_t* At(int x, int y) { return &m_pixels[(std::size_t(y) * m_width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &m_pixels[(std::size_t(y) * m_width + x) * 4]; }

    bool IsEmpty() const;

    // Copies `source` with its upper left corner at (x, y).
    void Paste(const Image& source, int x, int y);
};

// Returns `image` inside a transparent margin of `padding` pixels, where every pixel that is (nearly) transparent
// takes the colour of the nearest pixel that is not, keeping its alpha. Filtering that mixes a sprite's edge with
// its surroundings then mixes in the edge's own colour, not black.
Image PadAndBleed(const Image& image, int padding);

// Writes `image` as a PNG file, through a temporary file, so a stopped build leaves no half-written page.
void WritePng(const Image& image, const std::filesystem::path& file);
// Writes a PNG file, or a JPEG one when the name ends in .jpg or .jpeg.
void WriteImage(const Image& image, const std::filesystem::path& file);

} // namespace Atlas

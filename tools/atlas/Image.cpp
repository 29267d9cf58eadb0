/*
 * Works on RGBA pictures in memory and encodes them for disk. PadAndBleed pastes a picture into a
 * larger transparent one and then floods the colours of its visible pixels outward. Both writers
 * let stb append the encoded bytes to a string and pass that to WriteFile once encoding has
 * succeeded, so a picture that cannot be encoded throws before its file is touched. WriteImage
 * picks the format by extension and leaves PNG to WritePng.
 */
#include "Image.h"

#include "AtlasError.h"
#include "Files.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

// stb's own deflate is slow and weak; zlib does better on the large smooth areas of the scenery.
static unsigned char* CompressWithZlib(unsigned char* data, int length, int* outLength, int quality);
// stb reads this macro while its implementation is compiled, so it and the declaration must stand
// above the include.
#define STBIW_ZLIB_COMPRESS CompressWithZlib
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

static unsigned char* CompressWithZlib(unsigned char* data, int length, int* outLength, int quality)
{
    // The worst-case size goes in as the capacity, and compress2 replaces it with the length
    // really used.
    uLongf size = compressBound(uLong(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    // Null makes stb give up on the PNG, which WritePng then reports as an AtlasError.
    if (out == nullptr || compress2(out, &size, data, uLong(length), std::clamp(quality, 1, 9)) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = int(size);
    // stb releases this with free, so it has to come from malloc.
    return out;
}

namespace Atlas {

// Colour from pixels as faint as this is mostly rounding noise of the renderer's premultiplied storage.
constexpr std::uint8_t SOURCE_ALPHA = 8;

// Looks at alpha alone: colour under zero alpha does not count, and a picture without pixels is
// empty.
bool Image::IsEmpty() const
{
    for (std::size_t i = 3; i < m_pixels.size(); i += 4) {
        if (m_pixels[i] != 0) {
            return false;
        }
    }
    return true;
}

// Replaces pixels, alpha included, without blending or clipping, so the source must fit at (x, y).
void Image::Paste(const Image& source, int x, int y)
{
    for (int row = 0; row < source.m_height; ++row) {
        std::memcpy(At(x, y + row), source.At(0, row), std::size_t(source.m_width) * 4);
    }
}

Image PadAndBleed(const Image& image, int padding)
{
    Image padded(image.m_width + 2 * padding, image.m_height + 2 * padding);
    padded.Paste(image, padding, padding);

    // The threshold is the picture's strongest alpha, capped at SOURCE_ALPHA. A picture that peaks
    // at 5 uses 5 and so still has sources; one that peaks at 255 uses 8. Zero means there is no
    // colour to spread.
    std::uint8_t threshold = 0;
    for (std::size_t i = 3; i < image.m_pixels.size(); i += 4) {
        threshold = std::max(threshold, image.m_pixels[i]);
    }
    threshold = std::min(threshold, SOURCE_ALPHA);
    if (threshold == 0) {
        return padded;
    }

    // A breadth-first flood from every source pixel at once hands each other pixel the colour of a nearest source.
    const int width = padded.m_width;
    const int height = padded.m_height;
    std::vector<bool> done(std::size_t(width) * height);
    std::vector<int> queue;
    queue.reserve(done.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (padded.At(x, y)[3] >= threshold) {
                done[std::size_t(y) * width + x] = true;
                queue.push_back(y * width + x);
            }
        }
    }
    // The queue grows during the walk, hence an index and no iterator. With a width of 10, entry
    // 23 is x 3, y 2.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int x = queue[next] % width;
        const int y = queue[next] / width;
        const std::uint8_t* colour = padded.At(x, y);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height || done[std::size_t(ny) * width + nx]) {
                    continue;
                }
                // Marking on entry to the queue keeps a pixel from being queued twice or
                // recoloured by a later neighbour.
                done[std::size_t(ny) * width + nx] = true;
                // Three bytes only, so the alpha stays as it was.
                std::memcpy(padded.At(nx, ny), colour, 3);
                queue.push_back(ny * width + nx);
            }
        }
    }
    return padded;
}

void WritePng(const Image& image, const std::filesystem::path& file)
{
    std::string bytes;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
    };
    stbi_write_png_compression_level = 6;
    if (stbi_write_png_to_func(append, &bytes, image.m_width, image.m_height, 4, image.m_pixels.data(),
                               image.m_width * 4) == 0) {
        throw AtlasError(file, "could not encode the page");
    }
    WriteFile(file, bytes);
}

void WriteImage(const Image& image, const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // The extension is in lower case by now, so .JPG counts too; a name without an extension gets
    // a PNG.
    if (extension != ".jpg" && extension != ".jpeg") {
        WritePng(image, file);
        return;
    }
    // A JPEG keeps no alpha, so the picture is laid on white first.
    std::vector<unsigned char> rgb(std::size_t(image.m_width) * std::size_t(image.m_height) * 3);
    for (std::size_t pixel = 0; pixel < rgb.size() / 3; ++pixel) {
        const unsigned char* source = &image.m_pixels[pixel * 4];
        const int alpha = source[3];
        // Black at alpha 128 becomes 255 * 127 / 255 = 127; alpha 0 gives white and alpha 255
        // keeps the colour.
        for (int channel = 0; channel < 3; ++channel)
            rgb[pixel * 3 + std::size_t(channel)] =
                (unsigned char)((source[channel] * alpha + 255 * (255 - alpha)) / 255);
    }
    std::string bytes;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
    };
    if (stbi_write_jpg_to_func(append, &bytes, image.m_width, image.m_height, 3, rgb.data(), 90) == 0)
        throw AtlasError(file, "could not encode the picture");
    WriteFile(file, bytes);
}

} // namespace Atlas

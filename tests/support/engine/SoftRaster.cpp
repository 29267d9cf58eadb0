#include "support/engine/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace EngineTest {

using Engine::Vec2;

ImageTexture ImageTexture::SoftDot(int size)
{
    Engine::Image image{size, size, std::vector<uint8_t>(static_cast<size_t>(size * size * 4), 255)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float fade = Engine::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            image.pixels[static_cast<size_t>((y * size + x) * 4 + 3)] = Engine::Vertex::Channel(fade * fade * 1.5f);
        }
    }
    return ImageTexture("soft-dot", std::move(image));
}

Engine::Image BlankImage(int width, int height, Engine::Color color)
{
    Engine::Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4))};
    for (size_t pixel = 0; pixel < image.pixels.size(); pixel += 4) {
        image.pixels[pixel] = Engine::Vertex::Channel(color.r);
        image.pixels[pixel + 1] = Engine::Vertex::Channel(color.g);
        image.pixels[pixel + 2] = Engine::Vertex::Channel(color.b);
        image.pixels[pixel + 3] = 255;
    }
    return image;
}

namespace {

float Edge(Vec2 a, Vec2 b, Vec2 p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

void FillTriangle(const Engine::Vertex& a, const Engine::Vertex& b, const Engine::Vertex& c,
                  const ImageTexture* texture, Engine::BlendMode blend, Engine::Image& image, Vec2 offset)
{
    const Vec2 pa = a.position + offset, pb = b.position + offset, pc = c.position + offset;
    const float area = Edge(pa, pb, pc);
    if (std::abs(area) < 1e-6f)
        return;
    const int minX = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
    const int maxX = std::min(image.width - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
    const int maxY = std::min(image.height - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float wa = Edge(pb, pc, p) / area, wb = Edge(pc, pa, p) / area, wc = Edge(pa, pb, p) / area;
            if (wa < 0 || wb < 0 || wc < 0)
                continue;
            float source[4] = {(wa * a.r + wb * b.r + wc * c.r) / 255, (wa * a.g + wb * b.g + wc * c.g) / 255,
                               (wa * a.b + wb * b.b + wc * c.b) / 255, (wa * a.a + wb * b.a + wc * c.a) / 255};
            if (texture) {
                const Vec2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
                const Engine::Image& pixels = texture->Pixels();
                const int tx =
                    std::clamp(static_cast<int>(uv.x * static_cast<float>(pixels.width)), 0, pixels.width - 1);
                const int ty =
                    std::clamp(static_cast<int>(uv.y * static_cast<float>(pixels.height)), 0, pixels.height - 1);
                const uint8_t* texel = &pixels.pixels[static_cast<size_t>((ty * pixels.width + tx) * 4)];
                for (int channel = 0; channel < 4; ++channel)
                    source[channel] *= static_cast<float>(texel[channel]) / 255;
            }
            uint8_t* target = &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
            for (int channel = 0; channel < 3; ++channel) {
                const float below = static_cast<float>(target[channel]) / 255;
                const float mixed = blend == Engine::BlendMode::Additive ? below + source[channel] * source[3]
                                    : blend == Engine::BlendMode::Multiply
                                        ? below * Engine::Lerp(1.0f, source[channel], source[3])
                                        : Engine::Lerp(below, source[channel], source[3]);
                target[channel] = Engine::Vertex::Channel(mixed);
            }
        }
    }
}

} // namespace

void Rasterise(const Engine::DrawList& list, Engine::Image& image, Vec2 offset)
{
    const auto vertices = list.Vertices();
    const auto indices = list.Indices();
    for (const Engine::DrawList::Batch& batch : list.Batches()) {
        const auto* texture = dynamic_cast<const ImageTexture*>(batch.texture);
        for (uint32_t corner = 0; corner + 2 < batch.indexCount; corner += 3) {
            const auto at = [&](uint32_t index) -> const Engine::Vertex& {
                return vertices[static_cast<size_t>(indices[batch.firstIndex + index])];
            };
            FillTriangle(at(corner), at(corner + 1), at(corner + 2), texture, batch.blend, image, offset);
        }
    }
}

void SavePictureIfAsked(const Engine::Image& image, const std::string& name)
{
    const char* folder = std::getenv("VELLORAN_TEST_PICTURES");
    if (!folder || !*folder)
        return;
    std::ofstream file(std::filesystem::path(folder) / (name + ".ppm"), std::ios::binary);
    file << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    for (size_t pixel = 0; pixel < image.pixels.size(); pixel += 4)
        file.write(reinterpret_cast<const char*>(&image.pixels[pixel]), 3);
}

} // namespace EngineTest

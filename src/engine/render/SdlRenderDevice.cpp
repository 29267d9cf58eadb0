#include "engine/render/SdlRenderDevice.h"

#include "engine/render/DrawList.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Engine {

// The list's vertices go to SDL as they lie.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

// SDL's software renderer interpolates a triangle's texture coordinates in 32-bit integers, which overflow once
// the triangle's area times the texture's size grows large: a dialog's paper on a 1440x2560 window showed another
// part of its atlas page. Triangles that span more than this on the screen are cut into smaller ones for it.
constexpr float LARGEST_SOFTWARE_TRIANGLE = 512;

Vertex Middle(const Vertex& a, const Vertex& b)
{
    const auto channel = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    Vertex middle;
    middle.position = (a.position + b.position) / 2.0f;
    middle.uv = (a.uv + b.uv) / 2.0f;
    middle.r = channel(a.r, b.r);
    middle.g = channel(a.g, b.g);
    middle.b = channel(a.b, b.b);
    middle.a = channel(a.a, b.a);
    return middle;
}

float Extent(const Vertex& a, const Vertex& b, const Vertex& c)
{
    const Vec2 size =
        glm::max(glm::max(a.position, b.position), c.position) - glm::min(glm::min(a.position, b.position), c.position);
    return std::max(size.x, size.y);
}

void Split(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<Vertex>& out)
{
    if (Extent(a, b, c) <= LARGEST_SOFTWARE_TRIANGLE) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const Vertex ab = Middle(a, b);
    const Vertex bc = Middle(b, c);
    const Vertex ca = Middle(c, a);
    Split(a, ab, ca, out);
    Split(ab, b, bc, out);
    Split(ca, bc, c, out);
    Split(ab, bc, ca, out);
}

} // namespace

class SdlRenderDevice::SdlTexture : public Texture {
public:
    SdlTexture(SdlRenderDevice& device, SDL_Texture* texture, std::string name, int width, int height)
        : Texture(std::move(name), width, height), m_device(&device), m_texture(texture)
    {
        device.m_textures.push_back(this);
    }
    ~SdlTexture() override
    {
        if (m_device) {
            SDL_DestroyTexture(m_texture);
            std::erase(m_device->m_textures, this);
        }
    }

    const SdlRenderDevice* Device() const { return m_device; }
    SDL_Texture* Handle() const { return m_texture; }
    void Orphan()
    {
        m_device = nullptr;
        m_texture = nullptr;
    }

private:
    SdlRenderDevice* m_device;
    SDL_Texture* m_texture;
};

namespace {

SDL_BlendMode ToSdl(BlendMode blend)
{
    switch (blend) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MUL;
    case BlendMode::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

} // namespace

SdlRenderDevice::~SdlRenderDevice()
{
    ReleaseRenderer();
}

void SdlRenderDevice::ReleaseRenderer()
{
    for (SdlTexture* texture : m_textures)
        texture->Orphan();
    m_textures.clear();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
}

Vec2 SdlRenderDevice::Size() const
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    return {width, height};
}

std::unique_ptr<Texture> SdlRenderDevice::CreateTexture(std::string name, const Image& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        fmt::print(stderr, "Cannot make the texture {}: the picture has no pixels\n", name);
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        fmt::print(stderr, "Cannot make the texture {} ({}x{}): {}\n", name, image.width, image.height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_unique<SdlTexture>(*this, texture, std::move(name), image.width, image.height);
}

std::unique_ptr<Texture> SdlRenderDevice::LoadTexture(const std::filesystem::path& path)
{
    std::optional<Image> image = LoadPng(path);
    if (!image)
        return nullptr;
    return CreateTexture(path.string(), *image);
}

void SdlRenderDevice::BeginFrame(Color background)
{
    m_drawCalls = 0;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, Vertex::Channel(background.r), Vertex::Channel(background.g),
                           Vertex::Channel(background.b), 255);
    SDL_RenderClear(m_renderer);
}

void SdlRenderDevice::Draw(const DrawList& list)
{
    const std::span<const Vertex> vertices = list.Vertices();
    const std::span<const int> indices = list.Indices();
    ClipRect clip;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    for (const DrawList::Batch& batch : list.Batches()) {
        if (batch.clip != clip) {
            clip = batch.clip;
            const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
            SDL_RenderSetClipRect(m_renderer, clip.IsNone() ? nullptr : &rect);
        }
        SDL_Texture* texture = nullptr;
        if (batch.texture) {
            const auto* ours = dynamic_cast<const SdlTexture*>(batch.texture);
            if (!ours || ours->Device() != this)
                continue;
            texture = ours->Handle();
            SDL_SetTextureBlendMode(texture, ToSdl(batch.blend));
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, ToSdl(batch.blend));
        }
        // A batch goes to SDL with the corners of its own triangles alone, three to each triangle, and the indices
        // that count them off. SDL refuses a whole call when any vertex it is given has texture coordinates outside
        // the texture, so a call never sees another batch's vertices. And its software renderer takes two triangles
        // that share an edge and make an upright rectangle for a plain copy of the picture, which is wrong when the
        // texture runs across the rectangle (an upright strip of the board's frame came out white); triangles that
        // share no corner are always drawn as triangles.
        const bool software = IsSoftware();
        m_batch.clear();
        for (uint32_t index = 0; index + 2 < batch.indexCount; index += 3) {
            const int* corners = indices.data() + batch.firstIndex + index;
            const Vertex& a = vertices[static_cast<size_t>(corners[0])];
            const Vertex& b = vertices[static_cast<size_t>(corners[1])];
            const Vertex& c = vertices[static_cast<size_t>(corners[2])];
            if (software)
                Split(a, b, c, m_batch);
            else
                m_batch.insert(m_batch.end(), {a, b, c});
        }
        if (texture) {
            for (Vertex& vertex : m_batch)
                vertex.uv = glm::clamp(vertex.uv, Vec2(0), Vec2(1));
        }
        while (m_sequence.size() < m_batch.size())
            m_sequence.push_back(static_cast<int>(m_sequence.size()));
        if (!m_batch.empty() &&
            SDL_RenderGeometry(m_renderer, texture, reinterpret_cast<const SDL_Vertex*>(m_batch.data()),
                               static_cast<int>(m_batch.size()), m_sequence.data(),
                               static_cast<int>(m_batch.size())) == 0)
            ++m_drawCalls;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

bool SdlRenderDevice::IsSoftware()
{
    if (m_software < 0) {
        SDL_RendererInfo info{};
        m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) ? 1 : 0;
    }
    return m_software == 1;
}

void SdlRenderDevice::EndFrame()
{
    m_drawCallsLastFrame = m_drawCalls;
    SDL_RenderFlush(m_renderer);
}

Image SdlRenderDevice::ReadPixels() const
{
    return ReadRenderer();
}

Image SdlRenderDevice::ReadRenderer() const
{
    Image image;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4) != 0) {
        fmt::print(stderr, "Cannot read the drawn frame: {}\n", SDL_GetError());
        return {};
    }
    return image;
}

std::string SdlRenderDevice::RendererName() const
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer, &info) != 0)
        return {};
    return info.name;
}

bool SdlRenderDevice::IsSoftware() const
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

} // namespace Engine

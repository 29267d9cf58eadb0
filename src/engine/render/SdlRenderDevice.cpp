#include "engine/render/SdlRenderDevice.h"

#include "engine/render/DrawList.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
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
        // A batch goes to SDL with the corners of its own triangles alone: SDL refuses a whole call when any vertex
        // it is given has texture coordinates outside the texture, so a call never sees another batch's vertices.
        // Its software renderer takes two triangles in a row that share two corners and make an upright rectangle
        // for a plain copy of the picture, which is wrong when the texture runs across the rectangle rather than
        // along it (an upright strip of the board's frame came out white). So only a rectangle that such a copy
        // shows as it is keeps its shared corners there; every other triangle gets three corners of its own.
        const bool software = IsSoftware();
        m_batch.clear();
        m_batchIndices.clear();
        const int* corners = indices.data() + batch.firstIndex;
        for (uint32_t index = 0; index + 2 < batch.indexCount;) {
            if (software && index + 5 < batch.indexCount && IsPlainCopy(vertices, corners + index)) {
                AddShared(vertices, corners + index);
                index += 6;
                continue;
            }
            const Vertex& a = vertices[static_cast<size_t>(corners[index])];
            const Vertex& b = vertices[static_cast<size_t>(corners[index + 1])];
            const Vertex& c = vertices[static_cast<size_t>(corners[index + 2])];
            const size_t first = m_batch.size();
            if (software)
                Split(a, b, c, m_batch);
            else
                m_batch.insert(m_batch.end(), {a, b, c});
            for (size_t corner = first; corner < m_batch.size(); ++corner)
                m_batchIndices.push_back(static_cast<int>(corner));
            index += 3;
        }
        if (texture) {
            for (Vertex& vertex : m_batch)
                vertex.uv = glm::clamp(vertex.uv, Vec2(0), Vec2(1));
        }
        if (!m_batchIndices.empty() &&
            SDL_RenderGeometry(m_renderer, texture, reinterpret_cast<const SDL_Vertex*>(m_batch.data()),
                               static_cast<int>(m_batch.size()), m_batchIndices.data(),
                               static_cast<int>(m_batchIndices.size())) == 0)
            ++m_drawCalls;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

bool SdlRenderDevice::IsPlainCopy(std::span<const Vertex> vertices, const int* six)
{
    int distinct[4];
    int count = 0;
    for (int corner = 0; corner < 6; ++corner) {
        if (std::find(distinct, distinct + count, six[corner]) != distinct + count)
            continue;
        if (count == 4)
            return false;
        distinct[count++] = six[corner];
    }
    if (count != 4)
        return false;
    // Two columns and two rows, each column of one u and each row of one v, the two of each apart; and small
    // enough that drawn as triangles after all it would need no cutting.
    const Vertex& origin = vertices[static_cast<size_t>(distinct[0])];
    int sameX = 0;
    int sameY = 0;
    for (int corner = 1; corner < 4; ++corner) {
        const Vertex& other = vertices[static_cast<size_t>(distinct[corner])];
        const bool x = other.position.x == origin.position.x;
        const bool y = other.position.y == origin.position.y;
        if ((x && other.uv.x != origin.uv.x) || (!x && other.uv.x == origin.uv.x) || (y && other.uv.y != origin.uv.y) ||
            (!y && other.uv.y == origin.uv.y) || (x && y))
            return false;
        sameX += x;
        sameY += y;
        if (std::abs(other.position.x - origin.position.x) > LARGEST_SOFTWARE_TRIANGLE ||
            std::abs(other.position.y - origin.position.y) > LARGEST_SOFTWARE_TRIANGLE)
            return false;
    }
    if (sameX != 1 || sameY != 1)
        return false;
    // The corner across from the first lies on neither of its lines, so the four make a rectangle only when the
    // other two share one line each with it.
    int across = 1;
    while (across < 4 && (vertices[static_cast<size_t>(distinct[across])].position.x == origin.position.x ||
                          vertices[static_cast<size_t>(distinct[across])].position.y == origin.position.y))
        ++across;
    const Vertex& far = vertices[static_cast<size_t>(distinct[across])];
    for (int corner = 1; corner < 4; ++corner) {
        const Vertex& other = vertices[static_cast<size_t>(distinct[corner])];
        if (corner == across)
            continue;
        const bool x = other.position.x == far.position.x;
        const bool y = other.position.y == far.position.y;
        if (x == y || (x && other.uv.x != far.uv.x) || (y && other.uv.y != far.uv.y))
            return false;
    }
    return true;
}

void SdlRenderDevice::AddShared(std::span<const Vertex> vertices, const int* six)
{
    const size_t first = m_batch.size();
    int added[4];
    int count = 0;
    for (int corner = 0; corner < 6; ++corner) {
        const int* found = std::find(added, added + count, six[corner]);
        if (found == added + count) {
            added[count++] = six[corner];
            m_batch.push_back(vertices[static_cast<size_t>(six[corner])]);
        }
        m_batchIndices.push_back(static_cast<int>(first) + static_cast<int>(found - added));
    }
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

/*
 * Keeps the counts of a frame in place of its picture. BeginFrame zeroes the running counts, Draw
 * adds a list's batches and triangles to them, and EndFrame copies them to the last-frame values,
 * so those stay those of a finished frame while the next is under way.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/DrawList.h"

namespace Engine {

namespace {

class NullTexture : public Texture {
public:
    NullTexture(std::string name, int width, int height) : Texture(std::move(name), width, height) {}
};

} // namespace

std::unique_ptr<Texture> NullRenderDevice::CreateTexture(std::string name, const Image& image)
{
    if (image.width <= 0 || image.height <= 0)
        return nullptr;
    return std::make_unique<NullTexture>(std::move(name), image.width, image.height);
}

std::unique_ptr<Texture> NullRenderDevice::LoadTexture(const std::filesystem::path& path)
{
    const std::optional<Image> image = LoadPng(path);
    if (!image)
        return nullptr;
    // Only the name and size outlive this call; the decoded pixels are dropped.
    return CreateTexture(path.string(), *image);
}

void NullRenderDevice::BeginFrame(Color background)
{
    m_background = background;
    m_drawCalls = 0;
    m_triangles = 0;
}

void NullRenderDevice::Draw(const DrawList& list)
{
    for (const DrawList::Batch& batch : list.Batches()) {
        ++m_drawCalls;
        m_triangles += static_cast<int>(batch.indexCount / 3);
    }
}

void NullRenderDevice::EndFrame()
{
    m_drawCallsLastFrame = m_drawCalls;
    m_trianglesLastFrame = m_triangles;
    ++m_frames;
}

} // namespace Engine

/*
 * Stands in as the current render device from construction to destruction, then puts back the one
 * before it, so nested devices must end in the reverse order of their making. Textures carry a
 * name and size but no pixels, and drawing only notes how many batches the latest list had.
 */
#include "support/engine/render/FakeRenderDevice.h"

#include "engine/render/DrawList.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace Engine::Testing {

FakeRenderDevice::FakeRenderDevice() : m_previous(Current())
{
    SetCurrent(this);
}

FakeRenderDevice::~FakeRenderDevice()
{
    SetCurrent(m_previous);
}

std::unique_ptr<Texture> FakeRenderDevice::CreateTexture(std::string name, const Image& image)
{
    return std::make_unique<FakeTexture>(std::move(name), image.width, image.height);
}

std::unique_ptr<Texture> FakeRenderDevice::LoadTexture(const std::filesystem::path& path)
{
    // Noted before the file is opened, so failed loads are listed too.
    m_loaded.push_back(path);
    // The signature, then the header chunk's length and name, then its width and height, big-endian.
    static constexpr std::array<uint8_t, 16> START = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    std::ifstream file(path, std::ios::binary);
    std::array<uint8_t, 24> header{};
    // A file shorter than 24 bytes fails the read and gives null, as does a wrong start.
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        !std::equal(START.begin(), START.end(), header.begin()))
        return nullptr;
    const auto word = [&](size_t at) {
        // The first byte weighs most: 0, 0, 1, 0 gives 256.
        return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]);
    };
    return std::make_unique<FakeTexture>(path.filename().string(), word(16), word(20));
}

void FakeRenderDevice::Draw(const DrawList& list)
{
    m_drawCalls = static_cast<int>(list.Batches().size());
}

} // namespace Engine::Testing

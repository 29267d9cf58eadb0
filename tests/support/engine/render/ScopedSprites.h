#pragma once

// Points the sprites at a folder for the length of a scope: the atlases loaded meanwhile are dropped at its end and
// the folder before it is back, so no later test finds atlases (or a folder) that a drawing device it lacks would
// have to load.

#include "engine/render/Atlas.h"

#include <filesystem>

namespace Engine::Testing {

class ScopedSprites {
public:
    explicit ScopedSprites(std::filesystem::path folder) : m_previous(Sprites::Folder())
    {
        Sprites::SetFolder(std::move(folder));
    }
    ~ScopedSprites() { Sprites::SetFolder(std::move(m_previous)); }
    ScopedSprites(const ScopedSprites&) = delete;
    ScopedSprites& operator=(const ScopedSprites&) = delete;

private:
    std::filesystem::path m_previous;
};

} // namespace Engine::Testing

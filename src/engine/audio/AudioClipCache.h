#pragma once

// The clips of the game's resource folder by their path in it, such as "Audio/burst.ogg": each is read once, on
// first use, and lives as long as the cache.

#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace Engine {

class AudioClipCache {
public:
    static constexpr std::string_view FOLDER = "Audio";

    explicit AudioClipCache(std::filesystem::path resourceFolder);

    // The clips of the program's resource folder, made on first use.
    static AudioClipCache& Current();

    // None when the file is missing or unreadable, or the path leads out of the resource folder; the console says
    // so once for each path.
    const AudioClip* Get(std::string_view resourcePath);
    // The clip "Audio/<name>.ogg".
    const AudioClip* Named(std::string_view name);

private:
    std::filesystem::path m_resourceFolder;
    StringMap<std::unique_ptr<AudioClip>> m_clips; // none for a path that failed
};

} // namespace Engine

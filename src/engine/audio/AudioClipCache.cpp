/*
 * Turns a resource path into a clip: the first request loads it, later ones are answered from the
 * map. A failure is stored as well, as a null pointer, so a bad path is neither read nor reported
 * again. Named only builds a path and goes through Get.
 */
#include "engine/audio/AudioClipCache.h"

#include "engine/audio/AudioReport.h"
#include "engine/platform/Folders.h"

#include <fmt/format.h>

namespace Engine {

AudioClipCache& AudioClipCache::Current()
{
    static AudioClipCache cache(Folders::Current().Resources());
    return cache;
}

namespace {

// A resource path stays in the resource folder: relative, and never up a level.
bool IsInside(const std::filesystem::path& path)
{
    // An absolute path would replace the resource folder when joined to it with "/".
    if (path.empty() || path.has_root_path())
        return false;
    // Compares whole parts: "Audio/../x.ogg" is refused, "Audio/a..b.ogg" passes.
    return std::ranges::none_of(path, [](const std::filesystem::path& part) { return part == ".."; });
}

} // namespace

AudioClipCache::AudioClipCache(std::filesystem::path resourceFolder) : m_resourceFolder(std::move(resourceFolder)) {}

const AudioClip* AudioClipCache::Get(std::string_view resourcePath)
{
    if (const auto found = m_clips.find(resourcePath); found != m_clips.end())
        return found->second.get();

    std::unique_ptr<AudioClip> clip;
    const std::filesystem::path path(resourcePath);
    if (!IsInside(path)) {
        ReportAudioProblem(fmt::format("Sound \"{}\" is not a path in the resource folder.", resourcePath));
    } else {
        std::string error;
        clip = AudioClip::Load(m_resourceFolder / path, AudioClip::Decoding::ByLength, &error);
        if (!clip)
            ReportAudioProblem(fmt::format("Sound \"{}\" cannot be read: {}", resourcePath, error));
    }
    // The clip lives on the heap, so the returned pointer stays good while the map grows.
    return m_clips.emplace(std::string(resourcePath), std::move(clip)).first->second.get();
}

const AudioClip* AudioClipCache::Named(std::string_view name)
{
    return Get(fmt::format("{}/{}.ogg", FOLDER, name));
}

} // namespace Engine

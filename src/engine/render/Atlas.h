#pragma once

// A sprite atlas as the art build writes it: `Atlas/<name>.json` with its PNG pages in a resource folder. `Atlas`
// is one loaded atlas; `Sprites` is the cache that game code and templates ask for "atlas/name", which loads an
// atlas when one of its sprites is first wanted and unloads it when a scene no longer needs it. An atlas that is
// not loaded holds nothing in memory.

#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A sprite or an atlas that is asked for and does not exist; the message names it.
class UnknownSprite : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Atlas {
public:
    // Reads `<folder>/Atlas/<name>.json` and its pages through the current drawing device. A file that is
    // missing, unreadable or malformed throws a `std::runtime_error` that names it.
    static std::unique_ptr<Atlas> Load(const std::filesystem::path& folder, std::string_view name);

    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    ~Atlas();

    const std::string& Name() const { return m_name; }
    // Page pixels for one design pixel, as the art was rendered.
    float Scale() const { return m_scale; }
    size_t PageCount() const { return m_pages.size(); }
    const Texture& Page(size_t index) const { return *m_pages[index]; }
    size_t SpriteCount() const { return m_sprites.size(); }

    // The sprite of that name, or none; the pointer stays valid while the atlas is loaded.
    const Sprite* Find(std::string_view name) const;

private:
    explicit Atlas(std::string name) : m_name(std::move(name)) {}

    std::string m_name;
    float m_scale = 1;
    std::vector<std::unique_ptr<Texture>> m_pages;
    StringMap<Sprite> m_sprites;
};

class Sprites {
public:
    // The folder that holds `Atlas/`. Changing it unloads every atlas.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder() { return s_folder; }

    // "atlas/name": the sprite, loading its atlas first when needed, or none when the atlas has no such sprite or
    // does not exist. A broken atlas file throws.
    static const Sprite* Find(std::string_view path);
    // The same, but a name that finds nothing throws `UnknownSprite`, which names it.
    static const Sprite& Get(std::string_view path);

    // Loads an atlas ahead of use (a scene's preparation does this); throws `UnknownSprite` when there is none.
    static const Atlas& Load(std::string_view atlas);
    // Frees an atlas and its pages. Nothing may still show one of its sprites.
    static void Unload(std::string_view atlas);
    static void UnloadAll();
    static bool IsLoaded(std::string_view atlas);
    static size_t LoadedCount() { return s_atlases.size(); }

private:
    // Loads on first use; none when the atlas file does not exist.
    static const Atlas* Acquire(std::string_view atlas);

    static inline std::filesystem::path s_folder;
    static inline std::vector<std::unique_ptr<Atlas>> s_atlases;
    static inline std::vector<std::string> s_missing; // asked for and not found, so the disk is not asked again
};

} // namespace Engine

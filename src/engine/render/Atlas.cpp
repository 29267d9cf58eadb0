/*
 * Turns an atlas's JSON and page images into sprites, and caches loaded atlases by name. Lookups
 * through Sprites split the path, go to Acquire, which loads at most once while the atlas stays
 * cached, and then search that atlas. The cache is static and has no lock of its own. Sprites
 * point into their atlas's textures, so both live exactly as long as the cache entry.
 */
#include "engine/render/Atlas.h"

#include "engine/render/RenderDevice.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>

namespace Engine {

namespace {

using Json = nlohmann::json;

// A fixed-length list of numbers, or the fallback when the key is absent.
template <size_t N>
std::array<float, N> Numbers(const Json& sprite, const char* key, std::array<float, N> fallback)
{
    const auto found = sprite.find(key);
    if (found == sprite.end())
        return fallback;
    // A present key of the wrong length is an error, not a reason for the fallback; Load adds the
    // file and sprite to the message.
    if (!found->is_array() || found->size() != N)
        throw std::runtime_error(fmt::format("\"{}\" needs {} numbers", key, N));
    std::array<float, N> numbers{};
    for (size_t index = 0; index < N; ++index)
        numbers[index] = (*found)[index].get<float>();
    return numbers;
}

// "ui/icons/coin" gives "ui" and "icons/coin", as only the first slash splits. Without a slash the
// atlas name is empty, which Acquire answers with none.
std::pair<std::string_view, std::string_view> SplitPath(std::string_view path)
{
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos)
        return {{}, path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace

Atlas::~Atlas() = default;

std::unique_ptr<Atlas> Atlas::Load(const std::filesystem::path& folder, std::string_view name)
{
    const std::filesystem::path file = folder / "Atlas" / (std::string(name) + ".json");
    std::ifstream stream(file);
    if (!stream)
        throw std::runtime_error(fmt::format("Cannot read the atlas {}", file.string()));
    RenderDevice* device = RenderDevice::Current();
    // Thrown outside the try block, so that a missing device is not reported as a broken atlas
    // file.
    if (!device)
        throw std::logic_error(fmt::format("The atlas {} needs a drawing device", name));

    std::unique_ptr<Atlas> atlas(new Atlas(std::string(name)));
    // The sprite being read, for the error message; it stays empty while the pages load.
    std::string sprite;
    try {
        const Json json = Json::parse(stream);
        atlas->m_scale = json.value("scale", 1.0f);
        for (const Json& page : json.at("pages")) {
            const std::filesystem::path pagePath = folder / "Atlas" / page.get<std::string>();
            std::unique_ptr<Texture> texture = device->LoadTexture(pagePath);
            if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
                throw std::runtime_error(fmt::format("cannot read the page {}", pagePath.string()));
            atlas->m_pages.push_back(std::move(texture));
        }
        const Json& sprites = json.at("sprites");
        atlas->m_sprites.reserve(sprites.size());
        for (const auto& [key, entry] : sprites.items()) {
            sprite = key;
            const size_t page = entry.at("page").get<size_t>();
            // Pages are loaded before sprites, so this index can be checked and the texture taken
            // at once.
            if (page >= atlas->m_pages.size())
                throw std::runtime_error(fmt::format("page {} does not exist", page));
            const Texture& texture = *atlas->m_pages[page];
            const auto rect = Numbers<4>(entry, "rect", {0, 0, 0, 0});
            if (rect[2] <= 0 || rect[3] <= 0 || rect[0] < 0 || rect[1] < 0 ||
                rect[0] + rect[2] > static_cast<float>(texture.Width()) ||
                rect[1] + rect[3] > static_cast<float>(texture.Height()))
                throw std::runtime_error("\"rect\" lies outside its page");
            // Without "size", page pixels are turned into design pixels: a 200 by 100 rect at
            // scale 2 gives 100 by 50.
            const auto size = Numbers<2>(entry, "size", {rect[2] / atlas->m_scale, rect[3] / atlas->m_scale});
            const auto pivot = Numbers<2>(entry, "pivot", {0.5f, 0.5f});
            const auto border = Numbers<4>(entry, "border", {0, 0, 0, 0});

            Sprite& made = atlas->m_sprites[key];
            made.name = key;
            // The texture is held by a unique_ptr, so its address stays the same when the atlas is
            // returned and cached.
            made.texture = &texture;
            const Vec2 pageSize(static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
            // Corners become fractions of the page: x 256 and width 128 on a page 1024 wide give
            // 0.25 to 0.375.
            made.uv = {Vec2(rect[0], rect[1]) / pageSize, Vec2(rect[0] + rect[2], rect[1] + rect[3]) / pageSize};
            made.size = {size[0], size[1]};
            made.pivot = {pivot[0], pivot[1]};
            made.border = {border[0], border[1], border[2], border[3]};
        }
    } catch (const std::exception& error) {
        if (sprite.empty())
            throw std::runtime_error(fmt::format("The atlas {} is broken: {}", file.string(), error.what()));
        throw std::runtime_error(
            fmt::format("The atlas {} is broken at the sprite \"{}\": {}", file.string(), sprite, error.what()));
    }
    return atlas;
}

const Sprite* Atlas::Find(std::string_view name) const
{
    const auto found = m_sprites.find(name);
    return found == m_sprites.end() ? nullptr : &found->second;
}

void Sprites::SetFolder(std::filesystem::path folder)
{
    // Also forgets the missing names, since the new folder may have those atlases.
    UnloadAll();
    s_folder = std::move(folder);
}

const Atlas* Sprites::Acquire(std::string_view name)
{
    for (const auto& atlas : s_atlases) {
        if (atlas->Name() == name)
            return atlas.get();
    }
    // A file that appears after its name was noted here is not seen until UnloadAll or SetFolder
    // clears the list.
    if (std::find(s_missing.begin(), s_missing.end(), name) != s_missing.end())
        return nullptr;
    if (name.empty() || !std::filesystem::exists(s_folder / "Atlas" / (std::string(name) + ".json"))) {
        s_missing.emplace_back(name);
        return nullptr;
    }
    // If Load throws, nothing is cached or noted as missing, so the next request reads the file
    // again.
    s_atlases.push_back(Atlas::Load(s_folder, name));
    return s_atlases.back().get();
}

const Sprite* Sprites::Find(std::string_view path)
{
    const auto [atlasName, spriteName] = SplitPath(path);
    const Atlas* atlas = Acquire(atlasName);
    return atlas ? atlas->Find(spriteName) : nullptr;
}

const Sprite& Sprites::Get(std::string_view path)
{
    if (const Sprite* sprite = Find(path))
        return *sprite;
    throw UnknownSprite(fmt::format("Unknown sprite \"{}\"", path));
}

const Atlas& Sprites::Load(std::string_view name)
{
    if (const Atlas* atlas = Acquire(name))
        return *atlas;
    throw UnknownSprite(fmt::format("Unknown atlas \"{}\"", name));
}

void Sprites::Unload(std::string_view name)
{
    // Destroys the atlas with its textures, so earlier Sprite pointers dangle. A name that is not
    // loaded changes nothing.
    std::erase_if(s_atlases, [name](const std::unique_ptr<Atlas>& atlas) { return atlas->Name() == name; });
}

void Sprites::UnloadAll()
{
    s_atlases.clear();
    s_missing.clear();
}

bool Sprites::IsLoaded(std::string_view name)
{
    return std::any_of(s_atlases.begin(), s_atlases.end(),
                       [name](const std::unique_ptr<Atlas>& atlas) { return atlas->Name() == name; });
}

} // namespace Engine

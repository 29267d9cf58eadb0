#pragma once

// A sprite, sound clip or template that the design data names. The settings file holds the name; loading resolves
// it through the lookups that the art, sound and template code put in place, so that a name which names nothing is
// an error at load, not a blank picture in play. Until a kind has its lookup, a name of that kind cannot resolve.

#include "content/ZorvKel3.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
struct Sprite;
class Template;
class AudioClip;
} // namespace Engine

namespace ZorvKel3 {

template <class T>
struct AssetLink {
    std::string name;
    const T* asset = nullptr;

    bool IsSet() const { return !name.empty(); }
    const T* Get() const { return asset; }
    explicit operator bool() const { return asset != nullptr; }
    bool operator==(const AssetLink&) const = default;
};

using SpriteLink = AssetLink<Engine::Sprite>;
using ClipLink = AssetLink<Engine::AudioClip>;
using PrefabLink = AssetLink<Engine::Template>;

// How names become assets. Each lookup answers none for a name it does not know.
struct AssetLookups {
    std::function<const Engine::Sprite*(std::string_view name)> sprite;
    std::function<const Engine::AudioClip*(std::string_view name)> clip;
    std::function<const Engine::Template*(std::string_view name)> prefab;

    static AssetLookups& Current()
    {
        static AssetLookups lookups;
        return lookups;
    }
};

// The display text of a text id. The text table puts its lookup in place; until then a text is its own id.
class ContentText {
public:
    static std::string Localize(std::string_view id) { return s_lookup ? s_lookup(id) : std::string(id); }
    static void SetLookup(std::function<std::string(std::string_view id)> lookup) { s_lookup = std::move(lookup); }

private:
    static inline std::function<std::string(std::string_view)> s_lookup;
};

} // namespace ZorvKel3

#pragma once

// The drawn texts: each text, style, language and box is shaped and rasterised once and kept as a texture on the
// current drawing device (or as its picture while there is none). The cache holds at most so many texts and so
// many pixels, dropping those used longest ago, so a counter that changes every frame does not grow it. A texture
// that is still drawn stays alive with whoever holds it after the cache lets go of it.

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

struct RenderedText {
    TextMetrics metrics;
    std::unique_ptr<Texture> texture; // none without a drawing device, or for a text with nothing to show
    Image image;                      // kept only while there is no texture
};

class TextCache {
public:
    static constexpr size_t MAX_TEXTS = 512;
    static constexpr size_t MAX_PIXELS = 4 * 1024 * 1024;

    // The text as drawn, shaping it only the first time. An empty language tag means TextLanguage().
    static std::shared_ptr<const RenderedText> Get(std::string_view text, const TextStyle& style,
                                                   std::string_view language, Vec2 box);

    static size_t Count() { return Storage().entries.size(); }
    static size_t Pixels() { return Storage().pixels; }
    // Drops every text; those still drawn live on with their holders. Changing the drawing device calls for it.
    static void Clear();

private:
    struct Key {
        std::string text;
        TextStyle style;
        std::string language;
        Vec2 box;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        std::shared_ptr<const RenderedText> rendered;
        std::list<const Key*>::iterator use;
        size_t pixels = 0;
    };

    struct State {
        std::unordered_map<Key, Entry, KeyHash> entries;
        std::list<const Key*> uses; // the most recent first
        size_t pixels = 0;
    };

    // Never destroyed: at the program's end the drawing device may already be gone, and its textures with it.
    static State& Storage();
    static void Trim(State& state);
};

} // namespace Engine

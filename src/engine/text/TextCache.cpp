/*
 * Finds a rendered text by its key, or shapes, rasterises and stores it on a miss. The map owns
 * keys and entries, while the uses list points at those keys in order of use, and each entry
 * remembers its place there, so a hit moves to the front without a search. Map, list and pixel
 * total must change together, as Trim relies on all three.
 */
#include "engine/text/TextCache.h"

#include <functional>

namespace Engine {

namespace {

void Mix(size_t& hash, size_t value)
{
    // The running hash feeds into each step, so the order of values matters: swapping red and
    // green generally gives another hash.
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

void MixFloat(size_t& hash, float value)
{
    Mix(hash, std::hash<float>()(value));
}

void MixColor(size_t& hash, const Color& color)
{
    MixFloat(hash, color.r);
    MixFloat(hash, color.g);
    MixFloat(hash, color.b);
    MixFloat(hash, color.a);
}

} // namespace

size_t TextCache::KeyHash::operator()(const Key& key) const
{
    size_t hash = std::hash<std::string>()(key.text);
    Mix(hash, std::hash<std::string>()(key.language));
    const TextStyle& style = key.style;
    Mix(hash, std::hash<std::string>()(style.families));
    MixFloat(hash, style.size);
    MixFloat(hash, style.outlineWidth);
    MixFloat(hash, style.minSize);
    MixFloat(hash, style.lineSpacing);
    MixColor(hash, style.color);
    MixColor(hash, style.outlineColor);
    // Each flag has its own bit and align starts at bit 3: bold with shrinkToFit contributes 1 + 4
    // = 5.
    Mix(hash, static_cast<size_t>(style.bold) | static_cast<size_t>(style.wrap) << 1 |
                  static_cast<size_t>(style.shrinkToFit) << 2 | static_cast<size_t>(style.align) << 3 |
                  static_cast<size_t>(style.verticalAlign) << 5);
    MixFloat(hash, key.box.x);
    MixFloat(hash, key.box.y);
    return hash;
}

std::shared_ptr<const RenderedText> TextCache::Get(std::string_view text, const TextStyle& style,
                                                   std::string_view language, Vec2 box)
{
    State& state = Storage();
    // The default language is filled in before the lookup, so a change of TextLanguage() leads to
    // a new entry rather than a stale one.
    Key key{std::string(text), style, std::string(language.empty() ? std::string_view(TextLanguage()) : language), box};
    if (const auto found = state.entries.find(key); found != state.entries.end()) {
        state.uses.splice(state.uses.begin(), state.uses, found->second.use);
        return found->second.rendered;
    }

    const TextLayout layout = TextLayout::Shape(key.text, key.style, key.language, box);
    auto rendered = std::make_shared<RenderedText>();
    rendered->metrics = layout.Metrics();
    Image image = layout.Rasterize();
    const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    RenderDevice* device = RenderDevice::Current();
    if (device && pixels > 0)
        rendered->texture = device->CreateTexture("text", image);
    // Also covers a device that returned no texture.
    if (!rendered->texture)
        rendered->image = std::move(image);

    const auto placed = state.entries.emplace(std::move(key), Entry{rendered, {}, pixels}).first;
    // Map nodes stay put when the table rehashes, so this pointer holds until the entry is erased.
    state.uses.push_front(&placed->first);
    placed->second.use = state.uses.begin();
    state.pixels += pixels;
    Trim(state);
    return rendered;
}

TextCache::State& TextCache::Storage()
{
    static State* state = new State;
    return *state;
}

void TextCache::Trim(State& state)
{
    // The newest text stays even when it alone is over the limit.
    while (state.entries.size() > 1 && (state.entries.size() > MAX_TEXTS || state.pixels > MAX_PIXELS)) {
        const Key* oldest = state.uses.back();
        state.uses.pop_back();
        // The key lives inside the entry, so it must be used before the erase.
        const auto found = state.entries.find(*oldest);
        state.pixels -= found->second.pixels;
        state.entries.erase(found);
    }
}

void TextCache::Clear()
{
    State& state = Storage();
    state.entries.clear();
    state.uses.clear();
    state.pixels = 0;
}

} // namespace Engine

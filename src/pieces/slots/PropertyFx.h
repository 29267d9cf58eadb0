#pragma once

// The small effects and drawing tools that the turn-phase cell properties share: bursts of sparkles, rings and puffs
// tinted to the moment, and sprites drawn at the cells' scale in the layer of a depth.

#include "content/Kinds.h"
#include "engine/core/Math.h"

#include <string>

namespace Engine {
class Object;
class SpriteRenderer;
class Template;
struct Sprite;
} // namespace Engine

namespace ZorvKel3::Slots {

class PropertyFx {
public:
    enum class Kind {
        Sparkle, // a handful of sparkles thrown out
        Stars,   // star sparkles rising, for something found or opened
        Ring,    // a ring that widens and fades
        Puff,    // a soft cloud of drops, for an entrance or a fall
    };

    static const Engine::Template* Template(Kind kind);
    // The effect at a world position, tinted; nothing when no pool can make it.
    static void Play(Kind kind, Engine::Vec3 position, Engine::Color color, float scale = 1);

    // A child of `parent` that draws `sprite` at the cells' scale, in the layer that `depth` gives a property.
    static Engine::SpriteRenderer& AddArt(Engine::Object& parent, const std::string& name, const std::string& sprite,
                                          int depth, int order = 0);
    static const Engine::Sprite* Art(const std::string& name);
    static void ShowArt(Engine::SpriteRenderer& renderer, const Engine::Sprite* sprite);
};

} // namespace ZorvKel3::Slots

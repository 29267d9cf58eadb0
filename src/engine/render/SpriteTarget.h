#pragma once

// What a renderer that shows one sprite at a time offers, so that a clip animation can swap its sprite.

namespace Engine {

struct Sprite;

class SpriteTarget {
public:
    virtual ~SpriteTarget() = default;
    virtual void ShowAnimatedSprite(const Sprite* sprite) = 0;
};

} // namespace Engine

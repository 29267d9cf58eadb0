#pragma once

// The burst of a piece or of a special's blast: a pooled effect in the colour of what burst. An effect made of
// particles picks its colour by frame or takes it as a tint; one played as a clip animation shows the sprite of
// the colour on its renderers. Its effect player gives it back to the pool once it has played.

#include "content/Kinds.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class SpriteRenderer;
struct Sprite;
} // namespace Engine

namespace ZorvFrame {
class ParticleSystemPlayer;
class AnimationPlayer;
} // namespace ZorvFrame

namespace ZorvKel3::Elements {
class Element;
}

namespace ZorvKel3::Effects {

class ElementBurst : public Engine::Component {
public:
    // What the template sets: the renderers to re-sprite or tint, one sprite a colour (colour - 1), and whether a
    // re-sprited renderer also takes the tint.
    void SetSprites(std::vector<Engine::SpriteRenderer*> renderers, std::vector<const Engine::Sprite*> srcSprites,
                    bool withColor = true);

    // At the piece, a unit nearer than it, in its colour.
    void Play(const Elements::Element& element);
    // Where it stands, in the colour.
    void Play(ElementColor color);
    // Where it stands: a particle effect takes the tint; an animated one shows the colour's sprite, when it has one,
    // tinted as the template says, and is only tinted otherwise.
    void Play(ElementColor colorIndex, Engine::Color color);

    void OnCreate() override;

    bool HasPlayer() const { return m_particlePlayer || m_animationPlayer; }

private:
    void ShowSprite(int index, const Engine::Color* tint);

    std::vector<Engine::Handle<Engine::SpriteRenderer>> m_spriteRenderers;
    std::vector<const Engine::Sprite*> m_srcSprites;
    bool m_withColor = true;
    ZorvFrame::ParticleSystemPlayer* m_particlePlayer = nullptr;
    ZorvFrame::AnimationPlayer* m_animationPlayer = nullptr;
};

} // namespace ZorvKel3::Effects

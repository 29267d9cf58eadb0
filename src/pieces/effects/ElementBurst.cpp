/*
 * Plays a burst in a piece's colour through whichever player its object carries. OnCreate looks up
 * the particle player first and the animation player only without it, and the Play overloads
 * branch on what was found. The particle player receives an index or a colour, while the other
 * path swaps sprites on the renderers given to SetSprites.
 */
#include "pieces/effects/ElementBurst.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "framework/pool/EffectPlayers.h"
#include "pieces/elements/Element.h"

namespace ZorvKel3::Effects {

// The sprites are indexed by colour minus 1. `withColor` decides whether a swapped sprite is
// tinted too.
void ElementBurst::SetSprites(std::vector<Engine::SpriteRenderer*> renderers,
                              std::vector<const Engine::Sprite*> srcSprites, bool withColor)
{
    m_spriteRenderers.assign(renderers.begin(), renderers.end());
    m_srcSprites = std::move(srcSprites);
    m_withColor = withColor;
}

void ElementBurst::OnCreate()
{
    m_particlePlayer = Owner().GetComponent<ZorvFrame::ParticleSystemPlayer>();
    if (!m_particlePlayer)
        m_animationPlayer = Owner().GetComponent<ZorvFrame::AnimationPlayer>();
}

// Moves the burst to the piece, with z lowered by 1, before playing.
void ElementBurst::Play(const Elements::Element& element)
{
    const Engine::Vec3 at = element.Owner().Position();
    Owner().SetPosition({at.x, at.y, at.z - 1});
    Play(element.Color());
}

void ElementBurst::Play(ElementColor color)
{
    const int index = static_cast<int>(color) - 1;
    // The index goes on unchecked here, -1 for colour 0 included; only the sprite path tests its
    // range.
    if (m_particlePlayer)
        m_particlePlayer->PlayWithSpriteIndex(index);
    else if (m_animationPlayer && index >= 0 && index < static_cast<int>(m_srcSprites.size()))
        ShowSprite(index, nullptr);
}

void ElementBurst::Play(ElementColor colorIndex, Engine::Color color)
{
    if (m_particlePlayer) {
        m_particlePlayer->PlayWithColor(color);
        return;
    }
    if (!m_animationPlayer)
        return;
    const int index = static_cast<int>(colorIndex) - 1;
    if (index >= 0 && index < static_cast<int>(m_srcSprites.size())) {
        ShowSprite(index, m_withColor ? &color : nullptr);
        return;
    }
    // Without a sprite for this colour, the renderers keep their art and are only tinted.
    for (const auto& renderer : m_spriteRenderers) {
        if (renderer)
            renderer->SetColor(color);
    }
}

// The caller must have checked `index`. A null `tint` leaves the renderers' colour as it is.
void ElementBurst::ShowSprite(int index, const Engine::Color* tint)
{
    for (const auto& renderer : m_spriteRenderers) {
        if (!renderer)
            continue;
        renderer->SetSprite(m_srcSprites[static_cast<size_t>(index)]);
        if (tint)
            renderer->SetColor(*tint);
    }
}

} // namespace ZorvKel3::Effects

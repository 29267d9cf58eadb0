/*
 * Shows a fading copy of a sprite that is about to change or vanish. The static call takes an
 * effect from the pool, copies the source renderer's look onto it and starts two tweens that last
 * as long as the effect itself.
 */
#include "pieces/slots/PropertyBurst.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"

namespace ZorvKel3::Slots {

void PropertyBurst::OnCreate()
{
    VfxPlayer::OnCreate();
    m_renderer = Owner().GetComponent<Engine::SpriteRenderer>();
}

void PropertyBurst::Play(const Engine::SpriteRenderer& from)
{
    if (!from.Sprite() || !from.Enabled())
        return;
    auto* burst = ZorvFrame::ObjectPoolManager::InstantiateWithPool<PropertyBurst>(PieceTemplates::PropertyBurstFx(),
                                                                                   from.Owner().Position());
    if (!burst || !burst->m_renderer)
        return;
    Engine::SpriteRenderer& renderer = *burst->m_renderer;
    renderer.SetSprite(from.Sprite());
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer.SetSize(from.Size());
    renderer.SetSortingLayer(from.SortingLayer());
    // One above the source in the same layer, so the copy covers what stays behind.
    renderer.SetOrderInLayer(from.OrderInLayer() + 1);
    Engine::Color color = from.Color();
    renderer.SetColor(color);
    Engine::Object& object = burst->Owner();
    object.SetLocalRotation(from.Owner().Rotation());
    // A reused object may still hold the end of its last run, scale 1.25 and alpha 0.
    object.SetLocalScale(1);
    Engine::Tween(object).Scale(1.25f, DURATION).Ease(Engine::Ease::OutQuad);
    Engine::Tween(renderer).Fade(0, DURATION).Ease(Engine::Ease::InQuad);
    burst->SetDuration(DURATION);
    // The qualified name is needed, because this class's static Play hides the inherited one.
    burst->VfxPlayer::Play();
}

} // namespace ZorvKel3::Slots

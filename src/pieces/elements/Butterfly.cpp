/*
 * Keeps a waiting butterfly alive with wing beats and blinks, and hands its flight over to the
 * board. Burst serves a hit and Combine a swap; both pass the board this piece's slot, and neither
 * calls it while IgnoreTalent is set. SetSprite remembers the colour shown, so that the idle loop
 * can put the open-eyed face back after a blink.
 */
#include "pieces/elements/Butterfly.h"

#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace ZorvKel3::Elements {

using T = ZorvKel3::Type;

void Butterfly::Initialize(Slots::Slot* slot, T type, ElementColor color)
{
    Colorable::Initialize(slot, type, color);
    m_combineTarget = T::None;
    // The base call stops the piece's routines, so the idle loop has to start after it.
    StartRoutine(Idle());
}

void Butterfly::SetSprite(int index)
{
    Colorable::SetSprite(index);
    // An index out of range leaves the last good one, so m_spriteIndex is -1 or 0 to 5.
    if (index >= 0 && index < static_cast<int>(COLORS))
        m_spriteIndex = index;
}

Engine::Routine Butterfly::Idle()
{
    Engine::Random& random = Engine::Random::Particles();
    for (;;) {
        co_await Engine::Seconds(random.Range(2.0f, 5.0f));
        // Two quick beats of the wings: the body narrows and opens again.
        Engine::Object& body = Body();
        const Engine::Vec3 scale = body.LocalScale();
        // Four passes of 0.1 s fill the 0.4 s wait below, and the even count ends the yoyo at the
        // width it began with.
        Engine::Tween(body)
            .Scale(Engine::Vec3(scale.x * 0.8f, scale.y, scale.z), 0.1f)
            .Loops(4, Engine::LoopType::Yoyo);
        co_await Engine::Seconds(0.4f);
        const Engine::Sprite* blink = m_spriteIndex >= 0 ? m_blinkSprites[static_cast<size_t>(m_spriteIndex)] : nullptr;
        if (Renderer() && blink) {
            Renderer()->SetSprite(blink);
            co_await Engine::Seconds(0.15f);
            Colorable::SetSprite(m_spriteIndex);
        }
    }
}

bool Butterfly::Burst(int combo)
{
    if (!IgnoreTalent) {
        // Must be cleared before Element::Burst, which reads it.
        EnableBurstFx = false;
        if (Playboard* board = Playboard::Instance())
            board->ActivateButterfly(GetSlot());
    }
    return Element::Burst(combo);
}

bool Butterfly::Combine(T type)
{
    m_combineTarget = type;
    if (IgnoreTalent)
        return true;
    if (type == T::HorLineBomb || type == T::VerLineBomb || type == T::Bomb || type == T::Butterfly) {
        if (Playboard* board = Playboard::Instance())
            board->ActivateMixedButterfly(GetSlot(), type);
    }
    return true;
}

bool Butterfly::UpdateMission()
{
    // The base answers true once per life, which keeps a second call from counting the piece
    // twice.
    if (!Element::UpdateMission())
        return false;
    if (MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr)
        missions->Check(&Owner(), GetType(), Color());
    return true;
}

} // namespace ZorvKel3::Elements

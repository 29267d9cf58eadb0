/*
 * Picks the board effect of a rainbow from how it goes off: a plain burst takes a random colour,
 * while a swap goes by the partner's kind. Combine stores that partner, and UpdateMission reads it
 * to credit the pair. Between the two ends of its life, the Idle routine that Initialize starts
 * keeps the face moving.
 */
#include "pieces/elements/Rainbow.h"

#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace ZorvKel3::Elements {

namespace {

using T = ZorvKel3::Type;

// The partners whose colour a rainbow sweeps, and those whose special it spreads over a colour, as bits of their kind.
constexpr unsigned SWEEP_PARTNERS = 0x2f81;
// These are bits 1, 2, 4 and 6, while the mask above has bits 0, 7 to 11 and 13. They share none,
// so the order of the tests in Combine does not matter.
constexpr unsigned SPREAD_PARTNERS = 0x56;

bool IsIn(unsigned mask, T type)
{
    return (mask & (1u << static_cast<unsigned>(type))) != 0;
}

} // namespace

void Rainbow::Initialize(Slots::Slot* slot, T type, ElementColor color)
{
    Element::Initialize(slot, type, color);
    m_combineTarget = T::None;
    Owner().SetLocalScale(1);
    Engine::Tweens::Kill(Body(), true);
    // Idle turns the body relative to its current angle, so a tilt left from an earlier life would
    // otherwise stay.
    Body().SetRotation(0);
    if (Renderer()) {
        Renderer()->SetSprite(m_face);
        Renderer()->SetColor(Engine::Color::WHITE);
    }
    StartRoutine(Idle());
}

Engine::Routine Rainbow::Idle()
{
    Engine::Random& random = Engine::Random::Particles();
    for (;;) {
        // The random wait keeps several rainbows from moving in step. It is also longer than the
        // half second of the sway below, which is thus back at its start before the angle is read
        // again.
        co_await Engine::Seconds(random.Range(2.5f, 6.0f));
        Engine::Object& body = Body();
        Engine::Tween(body)
            .LocalRotate(body.LocalRotation() + 12, 0.25f)
            .Ease(Engine::Ease::InOutSine)
            .Loops(2, Engine::LoopType::Yoyo);
        if (Renderer() && m_blink) {
            Renderer()->SetSprite(m_blink);
            co_await Engine::Seconds(0.15f);
            Renderer()->SetSprite(m_face);
        }
    }
}

bool Rainbow::Burst(int combo)
{
    if (!IgnoreTalent) {
        if (Playboard* board = Playboard::Instance())
            board->ActivateRainbow(GetSlot(), ElementColor::Random);
    }
    return Element::Burst(combo);
}

bool Rainbow::Combine(T type)
{
    // Stored before the early returns, so the pair counts for the missions even when no effect
    // runs.
    m_combineTarget = type;
    // 13 is the highest bit in either mask, and the limit also keeps the shift in IsIn within its
    // 32 bits.
    if (IgnoreTalent || static_cast<int>(type) > 13)
        return true;
    Playboard* board = Playboard::Instance();
    if (!board)
        return true;
    if (IsIn(SWEEP_PARTNERS, type))
        board->ActivateRainbow(GetSlot());
    else if (IsIn(SPREAD_PARTNERS, type))
        board->ActivateRainbowAndBomb(GetSlot(), type);
    else if (type == T::Rainbow)
        board->ActivateRainbowAndRainbow(GetSlot());
    return true;
}

bool Rainbow::UpdateMission()
{
    if (!Element::UpdateMission())
        return false;
    MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;
    // The update still counts as done without a manager, as the base has already marked it.
    if (!missions)
        return true;
    missions->Check(&Owner(), GetType(), Color());
    // Both line bomb directions count for the same mission.
    if (m_combineTarget == T::HorLineBomb || m_combineTarget == T::VerLineBomb)
        missions->Check(&Owner(), MissionType::Rainbow_Line);
    else if (m_combineTarget == T::Bomb)
        missions->Check(&Owner(), MissionType::Rainbow_Bomb);
    else if (m_combineTarget == T::Rainbow)
        missions->Check(&Owner(), MissionType::Rainbow_Rainbow);
    return true;
}

} // namespace ZorvKel3::Elements

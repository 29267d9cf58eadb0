/*
 * Shows a looping hint over a board cell, either a swipe or a tap. Both forms of Activate go
 * through SetUp, which drops old tweens, borrows the piece's sprite and hides both renderers, and
 * then start a named routine that loops until Inactivate stops it. The routines use the two
 * renderers unchecked, so SetRenderers must come first.
 */
#include "pieces/effects/Guider.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Slot.h"

namespace ZorvKel3::Slots {

using Engine::Seconds;
using Engine::Tween;

namespace {

// White with no alpha, so the fades have nothing but the alpha to change.
constexpr Engine::Color CLEAR{1, 1, 1, 0};
// The finger rests at the cell; before each swipe it comes in from below right.
constexpr Engine::Vec3 HAND_REST{0, 0, -20};
constexpr Engine::Vec3 HAND_APPROACH{1, -2, -20};

} // namespace

void Guider::SetRenderers(Engine::SpriteRenderer& element, Engine::SpriteRenderer& hand)
{
    m_elementRenderer = &element;
    m_handRenderer = &hand;
}

void Guider::SetUp(Slot* targetSlot)
{
    KillTweens();
    const Elements::Element* piece = targetSlot ? targetSlot->GetElement() : nullptr;
    if (m_elementRenderer)
        m_elementRenderer->SetSprite(piece && piece->Renderer() ? piece->Renderer()->Sprite() : nullptr);
    m_startPosition = targetSlot ? targetSlot->Position() : Engine::Vec3(0);
    // If the swipe finds no neighbour in its direction, this stays the target and the gesture
    // plays on the spot.
    m_targetPosition = m_startPosition;
    Owner().SetPosition(m_startPosition);
    if (m_elementRenderer)
        m_elementRenderer->SetColor(CLEAR);
    if (m_handRenderer)
        m_handRenderer->SetColor(CLEAR);
    Owner().SetActive(true);
}

void Guider::Activate(Slot* targetSlot, Direction dir)
{
    SetUp(targetSlot);
    if (const Slot* neighbour = targetSlot ? targetSlot->Item(dir) : nullptr)
        m_targetPosition = neighbour->Position();
    StartRoutine(SWIPE_ROUTINE, SwipeGuiding());
}

void Guider::Activate(Slot* targetSlot)
{
    SetUp(targetSlot);
    StartRoutine(TOUCH_ROUTINE, TouchGuiding());
}

void Guider::Inactivate()
{
    if (!Owner().ActiveSelf())
        return;
    StopRoutine(SWIPE_ROUTINE);
    StopRoutine(TOUCH_ROUTINE);
    KillTweens();
    Owner().SetActive(false);
}

void Guider::KillTweens()
{
    // The routines tween five separate targets: this object, the two renderers and the renderers'
    // objects. Killing just some would let a leftover tween pull against the next hint.
    Engine::Tweens::Kill(Owner());
    if (m_elementRenderer) {
        Engine::Tweens::Kill(*m_elementRenderer);
        Engine::Tweens::Kill(m_elementRenderer->Owner());
    }
    if (m_handRenderer) {
        Engine::Tweens::Kill(*m_handRenderer);
        Engine::Tweens::Kill(m_handRenderer->Owner());
    }
}

// The hand comes in, presses the piece, carries it to the neighbour and lets go, over and over.
Engine::Routine Guider::SwipeGuiding()
{
    Engine::Object& element = m_elementRenderer->Owner();
    Engine::Object& hand = m_handRenderer->Owner();
    while (true) {
        // Both renderers are transparent at this point, so the jump back from the neighbour is not
        // seen. One round takes 2.1 s.
        Owner().SetPosition(m_startPosition);
        element.SetLocalScale(0);
        hand.SetLocalPosition(HAND_APPROACH);
        Tween(*m_handRenderer).Fade(1, 0.5f);
        co_await Seconds(0.5f);

        Tween(hand).LocalMove(HAND_REST, 0.5f);
        co_await Seconds(0.5f);

        Tween(element).Scale(1, 0.3f).Ease(Engine::Ease::OutBack);
        Tween(*m_elementRenderer).Fade(1, 0.2f);
        co_await Seconds(0.2f);

        // The swelling lasts 0.3 s but was waited on for 0.2 s, so it ends during the carry. The
        // fade likewise outlasts the move by 0.1 s and ends while the hand is fading.
        Tween(Owner()).Move(m_targetPosition, 0.3f);
        Tween(*m_elementRenderer).Fade(0, 0.4f);
        co_await Seconds(0.3f);

        Tween(*m_handRenderer).Fade(0, 0.3f);
        co_await Seconds(0.3f);

        co_await Seconds(0.3f);
    }
}

// Both fade in; then the piece swells a little as the finger presses it, and both come back.
Engine::Routine Guider::TouchGuiding()
{
    Engine::Object& element = m_elementRenderer->Owner();
    Engine::Object& hand = m_handRenderer->Owner();
    // A swipe that was cut short can leave the hand away from its rest and the piece at another
    // scale.
    hand.SetLocalPosition(HAND_REST);
    element.SetLocalScale(1);
    hand.SetLocalScale(1);
    Tween(*m_elementRenderer).Fade(1, 0.5f);
    Tween(*m_handRenderer).Fade(1, 0.5f);
    co_await Seconds(0.5f);
    while (true) {
        Tween(element).Scale(1.1f, 0.3f);
        Tween(hand).Scale(0.9f, 0.3f);
        co_await Seconds(0.3f);
        Tween(element).Scale(1, 0.3f);
        Tween(hand).Scale(1, 0.3f);
        co_await Seconds(0.3f);
    }
}

} // namespace ZorvKel3::Slots

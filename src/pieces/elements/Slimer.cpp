/*
 * Runs the life of a piece that fills up by eating: it counts what it swallows, wakes at the
 * limit, can be focused and is finally thrown. Both Feed methods go through Eat, which vets a cell
 * and sends off a morsel but leaves the counting to them. They then end in ShowEating or, at the
 * limit, in Full. SetDefFood and Copy set the count directly and reach Full the same way.
 * Initialize puts the count, the indicators and the body back to the sleeping state, so it has to
 * come before any feeding.
 */
#include "pieces/elements/Slimer.h"

#include "board/BoardSound.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/effects/EffectTemplates.h"
#include "pieces/effects/Projectile.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3::Elements {

using Engine::Tween;

void Slimer::OnCreate()
{
    Colorable::OnCreate();
    if (Engine::Object* face = Owner().Find("Body/Face"))
        m_faceRenderer = face->GetComponent<Engine::SpriteRenderer>();
    m_sleepingIndicator = Owner().Find("Body/Sleeping");
    m_fullIndicator = Owner().Find("Full");
    m_focusIndicator = Owner().Find("Focus");
    // The scale found here is what SetFocused grows the indicator back to. It has to be read
    // before any focus tween runs, because those tweens take the scale down to zero.
    if (m_focusIndicator)
        m_focusIndicatorScale = m_focusIndicator->LocalScale();
}

void Slimer::Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color)
{
    Colorable::Initialize(slot, type, color);
    m_eatCount = 0;
    // Full starts the endless spin only when this indicator is inactive. Hiding it here, with its
    // old tween stopped, lets the next filling start a fresh spin.
    if (m_fullIndicator) {
        Engine::Tweens::Kill(*m_fullIndicator, false);
        m_fullIndicator->SetActive(false);
    }
    if (m_focusIndicator) {
        Engine::Tweens::Kill(*m_focusIndicator, false);
        m_focusIndicator->SetActive(false);
    }
    Engine::Object& body = Body();
    Engine::Tweens::Kill(body, true);
    body.SetLocalScale(1);
    body.SetLocalPosition(Engine::Vec3(0));
    if (m_faceRenderer)
        m_faceRenderer->SetEnabled(false);
    if (m_sleepingIndicator)
        m_sleepingIndicator->SetActive(true);
}

void Slimer::SetSprite(int index)
{
    Colorable::SetSprite(index);
    // An index outside 0 to COLORS - 1 leaves the face as it was instead of reading past
    // m_faceSprites.
    if (m_faceRenderer && index >= 0 && index < static_cast<int>(COLORS))
        m_faceRenderer->SetSprite(m_faceSprites[static_cast<size_t>(index)]);
}

void Slimer::Copy(const Element& source)
{
    // Going through SetDefFood means that copying a full slimer also wakes this one. A source of
    // another kind changes nothing.
    if (const auto* slimer = dynamic_cast<const Slimer*>(&source))
        SetDefFood(slimer->m_eatCount);
}

bool Slimer::IsFood(const Slots::Slot* slot) const
{
    const Element* piece = slot ? slot->GetElement() : nullptr;
    // The cell list may include the slimer's own cell, so it must rule itself out, and other
    // slimers of its colour are no food either. An empty or null cell fails as well.
    return piece && piece != this && piece->GetType() != ZorvKel3::Type::Slimer && piece->Color() == Color();
}

// Marks the piece as eaten but neither removes it nor touches m_eatCount. A cell without food
// returns false before anything has changed.
bool Slimer::Eat(Slots::Slot* slot)
{
    if (!IsFood(slot))
        return false;
    // The slimer swallows it, so it leaves no juice behind; a morsel of it flies into the slimer.
    Element* food = slot->GetElement();
    food->EnableBurstFx = false;
    const Engine::Sprite* sprite = food->Renderer() ? food->Renderer()->Sprite() : nullptr;
    const Engine::Template* trail = m_trailPrefab ? m_trailPrefab : Effects::EffectTemplates::SlimerFood();
    // The morsel is only for show: if the pool gives none, the piece still counts as eaten.
    if (auto* morsel = ZorvFrame::ObjectPoolManager::InstantiateWithPool<Effects::SlimerFood>(trail)) {
        const Engine::Vec3 from = slot->Position();
        const Engine::Vec3 to = Owner().Position();
        morsel->Do(Engine::Vec3(from.x, from.y, from.z - 1), Engine::Vec3(to.x, to.y, to.z - 1), sprite);
    }
    return true;
}

void Slimer::Feed(const std::vector<Slots::Slot*>& foodList)
{
    // A special that forms in the match lifts its pieces away; the slimer stays, so it settles back.
    Engine::Object& body = Body();
    // The running tweens are stopped before the pose is set, or they would overwrite it on their
    // next step.
    Engine::Tweens::Kill(body, false);
    body.SetLocalPosition(DefBodyPosition());
    body.SetLocalRotation(0);
    body.SetLocalScale(1);
    if (Renderer()) {
        Engine::Tweens::Kill(*Renderer(), false);
        Renderer()->SetColor(Engine::Color::WHITE);
    }
    int eaten = 0;
    for (Slots::Slot* slot : foodList)
        eaten += Eat(slot) ? 1 : 0;
    // With 6 eaten and 3 more in the list, 9 is cut to 8 and the slimer is full. An empty list
    // leaves the count alone but still plays the reaction.
    m_eatCount = std::min(m_eatCount + eaten, MAX_EAT_COUNT);
    if (m_eatCount > MAX_EAT_COUNT - 1)
        Full();
    else
        ShowEating();
}

// Unlike the list version, this one does not reset the body's pose. The reaction follows the
// count, so a slimer that is already full runs Full again.
void Slimer::Feed(Slots::Slot* slot)
{
    if (Eat(slot))
        m_eatCount = std::min(m_eatCount + 1, MAX_EAT_COUNT);
    if (m_eatCount > MAX_EAT_COUNT - 1)
        Full();
    else
        ShowEating();
}

void Slimer::ShowEating()
{
    PlaySfx(&ContentsSetting::m_sfxSlimerEat);
    Engine::Object& body = Body();
    Tween tween(body);
    // Squashes wide and low for 0.12 s, then springs back over 0.25 s, ending at scale 1.
    tween.Sequence()
        .Append(tween.Scale(Engine::Vec3(1.15f, 0.85f, 1), 0.12f).Ease(Engine::Ease::OutQuad))
        .Append(tween.Scale(Engine::Vec3(1), 0.25f).Ease(Engine::Ease::OutBack));
}

void Slimer::SetDefFood(int food)
{
    // Out-of-range values are pulled in: -2 becomes 0 and 12 becomes 8. A value below the limit
    // sets only the number and does not put a woken slimer back to sleep.
    m_eatCount = std::clamp(food, 0, MAX_EAT_COUNT);
    if (IsFull())
        Full();
}

void Slimer::Full()
{
    if (m_faceRenderer)
        m_faceRenderer->SetEnabled(true);
    if (m_sleepingIndicator)
        m_sleepingIndicator->SetActive(false);
    m_eatCount = MAX_EAT_COUNT;
    // Full can run again on a full slimer. The check keeps a second endless rotation from being
    // stacked on the first.
    if (m_fullIndicator && !m_fullIndicator->ActiveSelf()) {
        m_fullIndicator->SetActive(true);
        m_fullIndicator->SetLocalRotation(0);
        Tween(*m_fullIndicator).LocalRotate(360, 4).Ease(Engine::Ease::Linear).Loops(-1);
    }
    Engine::Object& body = Body();
    // The punch may outlive the body, so its end goes through a handle and not a reference.
    // Setting the scale there leaves it at exactly 1.
    Engine::Handle<Engine::Object> handle(body);
    Tween(body).PunchScale(Engine::Vec3(0.2f), 0.3f, 10, 1).OnComplete([handle] {
        if (Engine::Object* object = handle.Get())
            object->SetLocalScale(1);
    });
    PlaySfx(&ContentsSetting::m_sfxSlimerFull);
}

void Slimer::SetFocused(bool isFocused)
{
    if (!m_focusIndicator)
        return;
    // A shrink still under way would otherwise go on against a new growth and switch the indicator
    // off when it ended.
    Engine::Tweens::Kill(*m_focusIndicator, false);
    if (isFocused) {
        PlaySfx(&ContentsSetting::m_sfxSlimerFocused);
        m_focusIndicator->SetActive(true);
        m_focusIndicator->SetLocalScale(0);
        Tween(*m_focusIndicator).Scale(m_focusIndicatorScale, 0.3f).Ease(Engine::Ease::OutBack);
    } else {
        Engine::Handle<Engine::Object> handle(*m_focusIndicator);
        Tween(*m_focusIndicator).Scale(0, 0.3f).Ease(Engine::Ease::InBack).OnComplete([handle] {
            if (Engine::Object* object = handle.Get())
                object->SetActive(false);
        });
    }
}

// Only the leap is played: the count and the cells stay as they are, and the caller gets 0.6 s to
// time what follows. The target must not be null.
float Slimer::Throw(Slots::Slot* targetSlot)
{
    PlaySfx(&ContentsSetting::m_sfxSlimerThrow);
    Engine::Object& body = Body();
    const Engine::Vec3 at = body.Position();
    body.SetPosition(Engine::Vec3(at.x, at.y, at.z - 1));
    const Engine::Vec3 target = targetSlot->Position();
    Tween tween(body);
    // The body swells to 1.5 by 0.3 s and is back at 1 by 0.6 s, while the straight move spans
    // both halves, which gives the look of an arc.
    tween.Sequence()
        .Insert(0, tween.Scale(1.5f, THROW_DURATION / 2).Ease(Engine::Ease::OutCubic))
        .Insert(THROW_DURATION / 2, tween.Scale(1, THROW_DURATION / 2).Ease(Engine::Ease::InCubic))
        .Insert(0,
                tween.Move(Engine::Vec3(target.x, target.y, target.z - 1), THROW_DURATION).Ease(Engine::Ease::Linear))
        .OnComplete([] { PlaySfx(&ContentsSetting::m_sfxSlimerBurtst); });
    return THROW_DURATION;
}

} // namespace ZorvKel3::Elements

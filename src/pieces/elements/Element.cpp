/*
 * Carries a board piece through its life, from pool to pool. Instantiate takes an object out,
 * Initialize wipes what the last life left and ties the piece to a slot, and Destroy gives it
 * back. The MoveTo that takes a slot starts a fall which OnFrame advances: UpdateMoving steps the
 * position, OnArrived runs the callback, and on a later frame DoLandingAction bounces the piece,
 * unless the callback began another move. Falls and landings move the owner object while pushes
 * move the Body child, so the two can overlap. Completions that may outlive the piece hold a
 * Handle and test it.
 */
#include "pieces/elements/Element.h"

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "content/ContentsSetting.h"
#include "engine/assets/Template.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "framework/core/Log.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/effects/ElementBurst.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <array>

namespace ZorvKel3::Elements {

using Engine::Tween;
using ZorvFrame::ObjectPoolManager;

namespace {

constexpr std::array MATCHABLE_TYPES{ZorvKel3::Type::Rainbow,     ZorvKel3::Type::Bomb,
                                     ZorvKel3::Type::VerLineBomb, ZorvKel3::Type::HorLineBomb,
                                     ZorvKel3::Type::Butterfly,   ZorvKel3::Type::Normal};

} // namespace

std::span<const ZorvKel3::Type> Element::GetMatchableTypes()
{
    return MATCHABLE_TYPES;
}

// Returns null when the type has no template, the pool gives no object or the object has no
// Element. The piece has no slot, type or colour of this life until Initialize is called on it.
Element* Element::Instantiate(ZorvKel3::Type type)
{
    const Engine::Template* prefab = PieceTemplates::Element(type);
    if (!prefab)
        return nullptr;
    Engine::Object* object = ObjectPoolManager::InstantiateWithPool(prefab);
    if (!object)
        return nullptr;
    if (Playboard* board = Playboard::Instance())
        object->SetParent(&board->FieldAnchor(), false);
    return object->GetComponent<Element>();
}

void Element::Suction(Engine::Vec3 position, std::span<Engine::Object* const> targets)
{
    s_isCombinePresent = true;
    const Engine::Vec3 to(position.x, position.y, position.z - 10);
    for (Engine::Object* target : targets) {
        Tween tween(*target);
        // The flight begins 0.2 s in, after 0.15 s of punch and 0.05 s of rest, so the whole takes
        // SUCTION_DURATION plus 0.2 s. No entry of targets may be null.
        tween.Sequence()
            .Append(tween.PunchScale(Engine::Vec3(0.4f), 0.15f, 10, 1))
            .AppendInterval(0.05f)
            .Append(tween.Move(to, SUCTION_DURATION));
    }
}

void Element::OnCreate()
{
    // The Body child is optional. Its pose at creation is the rest pose that Initialize restores
    // and that pushes start from and return to.
    m_bodyAnchor = Owner().Find("Body");
    if (m_bodyAnchor) {
        m_defBodyPosition = m_bodyAnchor->LocalPosition();
        m_defBodyScale = m_bodyAnchor->LocalScale();
    }
    m_renderer = Owner().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

void Element::OnEnabled()
{
    // Paired with the decrement in OnDisabled: m_spawnType must not change while the piece is
    // enabled, or one type's count would rise and another's fall.
    if (m_spawnType != SpawnType::None)
        SpawnManager::IncSpawnFilter(m_spawnType);
}

void Element::OnDisabled()
{
    // A pooled object must not go on being animated after it has left the board.
    Engine::Tweens::Kill(Owner(), false);
    ResetMoving();
    if (m_spawnType != SpawnType::None)
        SpawnManager::DecSpawnFilter(m_spawnType);
}

Engine::Object& Element::Body() const
{
    return m_bodyAnchor ? *m_bodyAnchor : Owner();
}

void Element::Destroy()
{
    ResetPushBack();
    // The coin is a pooled object of its own under this one. It goes back first, or it would
    // travel into the pool inside the piece.
    ResetCoin();
    ObjectPoolManager::DestroyWithPool(&Owner());
}

void Element::OnTouchUp()
{
    if (Playboard* board = Playboard::Instance())
        board->OnElementTouchUp(this);
}

void Element::OnTouchDown()
{
    if (Playboard* board = Playboard::Instance())
        board->OnElementTouchDown(this);
}

void Element::OnTouchEnter()
{
    if (Playboard* board = Playboard::Instance())
        board->OnElementTouchDrag(this);
}

void Element::Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor /*color*/)
{
    m_slot = slot;
    m_type = type;
    // Tweens end before the pose is written, since a live one would overwrite it on its next step.
    Engine::Tweens::Kill(Owner(), true);
    Owner().SetLocalScale(1);
    Owner().SetLocalPosition(Engine::Vec3(0));
    if (m_bodyAnchor) {
        Engine::Tweens::Kill(*m_bodyAnchor, true);
        m_bodyAnchor->SetLocalPosition(m_defBodyPosition);
        m_bodyAnchor->SetLocalScale(m_defBodyScale);
        m_bodyAnchor->SetLocalRotation(0);
    }
    if (m_renderer) {
        // A fade of the piece's last life would otherwise go on in this one.
        Engine::Tweens::Kill(*m_renderer, false);
        m_renderer->SetColor(Engine::Color::WHITE);
    }
    SetVisible(true);
    // Lets UpdateMission count the piece again in its new life.
    m_isUpdatedMission = false;
    ResetMoving();
    ResetPushBack();
    ResetDropParams();
    // Ends the routines of the last life. An override that starts a routine has to do so after
    // calling this.
    StopAllRoutines();
    // These switches last for one life: Butterfly::Burst, for one, turns EnableBurstFx off, and a
    // reused piece must not inherit that.
    EnableBurstFx = true;
    EnableBurstSound = true;
    EnableBurstArround = true;
    IgnoreTalent = false;
}

bool Element::IsNeighbor(const Element* element) const
{
    if (!element || !m_slot)
        return false;
    const Slots::Slot* other = element->GetSlot();
    // Only the four sides count, not the diagonals. Testing other first keeps a missing side at
    // the board's edge from matching a piece without a slot.
    return other &&
           (other == m_slot->Top() || other == m_slot->Bottom() || other == m_slot->Left() || other == m_slot->Right());
}

void Element::SetVisible(bool visible)
{
    if (m_renderer)
        m_renderer->SetEnabled(visible);
}

void Element::ResetAction()
{
    Engine::Tweens::Kill(Owner(), false);
}

namespace {

Engine::TweenHandle Finish(Engine::TweenHandle tween, std::function<void()> callback)
{
    // Without a callback the tween is returned as it is, so the caller may still set a completion
    // of its own.
    if (!callback)
        return tween;
    return tween.OnComplete([callback = std::move(callback)] { callback(); });
}

} // namespace

Engine::TweenHandle Element::MoveTo(Engine::Vec3 position, float duration, Engine::Ease ease,
                                    std::function<void()> callback)
{
    return Finish(Tween(Owner()).Move(position, duration).Ease(ease), std::move(callback));
}

Engine::TweenHandle Element::ScaleTo(float scale, float duration, Engine::Ease ease, std::function<void()> callback)
{
    return Finish(Tween(Owner()).Scale(scale, duration).Ease(ease), std::move(callback));
}

void Element::OnSpawn()
{
    if (!m_renderer)
        return;
    Engine::Color clear = Engine::Color::WHITE;
    clear.a = 0;
    // The alpha drops to zero at once, so the piece is not seen at full strength before the
    // tween's first step.
    m_renderer->SetColor(clear);
    Tween(*m_renderer).Fade(1, FADE_DURATION).Ease(Engine::Ease::InQuad);
}

void Element::FadeIn(float duration, float delay)
{
    if (!m_renderer)
        return;
    Engine::Color clear = Engine::Color::WHITE;
    clear.a = 0;
    m_renderer->SetColor(clear);
    // A duration of zero or less means FADE_DURATION. The piece stays invisible through the delay,
    // as its alpha is already zero.
    Tween(*m_renderer).Fade(1, duration > 0 ? duration : FADE_DURATION).Ease(Engine::Ease::InQuad).Delay(delay);
}

void Element::FadeOut(Engine::Vec3 direction, float duration, std::function<void()> callback)
{
    // Comes before the tweens below: it settles a fall, running its callback, and kills a landing
    // bounce, and that kill would also take a new move on the owner.
    StopMoving();
    const float time = duration > 0 ? duration : FADE_DURATION;
    Engine::Handle<Element> self(*this);
    // The callback runs before the piece is destroyed, so it can still use the piece. The handle
    // covers a piece that is gone before the fade ends.
    const auto destroy = [self, callback = std::move(callback)] {
        if (callback)
            callback();
        if (Element* piece = self.Get())
            piece->Destroy();
    };
    if (direction.x != 0 || direction.y != 0)
        Tween(Owner()).Move(Owner().Position() + direction, time).Ease(Engine::Ease::OutSine);
    // Without a renderer, a scale tween to the present scale changes nothing and serves as a
    // timer, so the piece is still destroyed after the same time.
    if (m_renderer)
        Tween(*m_renderer).Fade(0, time).OnComplete(destroy);
    else
        Tween(Owner()).Scale(Owner().LocalScale(), time).OnComplete(destroy);
}

float Element::InitSpeed()
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents ? contents->m_elementInitSpeed : 0.25f;
}

void Element::MoveTo(Engine::Vec3 destination, bool isSpawned, Slots::Slot* dstSlot, std::function<void()> callback,
                     Direction direction)
{
    if (isSpawned)
        m_createDrop = true;
    // A bounce still running would pull the piece back to its former cell, and its completion
    // would clear m_isMoving under the new move.
    if (m_landing) {
        Engine::Tweens::Kill(Owner(), false);
        m_landing = false;
    }
    m_isMoving = true;
    // Cancels the landing that OnArrived reserved when its callback comes straight back here. The
    // piece then passes from cell to cell without a bounce and keeps its m_movingAcceleration,
    // which this method leaves alone on purpose of a continuous fall.
    m_reservedLandingAction = false;
    m_movingDestination = destination;
    m_movingDir = direction;
    const Engine::Vec3 way = destination - Owner().Position();
    const float length = glm::length(way);
    // A unit vector: from (0, 5) to (0, 2) it is (0, -1). A move to where the piece already stands
    // gets a zero vector instead of a division by zero.
    m_movingVector = length < 0.00001f ? Engine::Vec3(0) : way / length;
    m_movingDstSlot = dstSlot;
    m_movingCallback = std::move(callback);
    const bool vertical = direction == Direction::Up || direction == Direction::Dn;
    // Stretches the piece along its path and narrows it across; the landing puts the scale back to
    // 1.
    Tween(Owner()).Scale(vertical ? Engine::Vec3(0.85f, 1.1f, 1) : Engine::Vec3(1.1f, 0.85f, 1), 0.15f);
}

void Element::OnFrame()
{
    // Arrival and landing fall on different frames: the landing is reached only when the piece was
    // not moving at the start of this call.
    if (m_isMoving) {
        UpdateMoving();
    } else if (m_reservedLandingAction) {
        m_reservedLandingAction = false;
        DoLandingAction();
    }
}

void Element::UpdateMoving()
{
    const float delta = Engine::Time::DeltaTime();
    // The time into the falling curve, held at 1. From a start of 0.25 it gets there after 0.75 s
    // of falling.
    const float t = std::min(m_movingAcceleration + delta, 1.0f);
    m_movingAcceleration = t;
    // Used when there are no content settings; otherwise the curve times the drop speed, capped at
    // the maximum, replaces it.
    float speed = 16;
    if (const ContentsSetting* contents = ContentsSetting::Instance())
        speed = std::min(contents->m_fallingCurve.Evaluate(t) * contents->m_elementDropSpeed,
                         contents->m_elementMaxDropSpeed);
    const Engine::Vec3 position = Owner().Position() + m_movingVector * (speed * delta);
    Owner().SetPosition(position);
    const float distance = glm::length(m_movingDestination - position);
    bool arrived = false;
    // Without a target slot, coming within 0.2 units is enough. With one, the piece has to reach
    // or pass the destination on its axis, so a long step cannot jump over the end.
    if (!m_movingDstSlot) {
        arrived = distance <= 0.2f;
    } else if (distance > 10) {
        // A piece more than 10 units from its destination counts as arrived, and the landing then
        // places it there.
        arrived = true;
    } else {
        switch (m_movingDir) {
        // In a move the direction names the side the piece comes from: Up falls towards lower y.
        // With a destination at y 2, a step from 2.3 to 1.8 arrives, and the landing corrects the
        // 0.2 of overshoot.
        case Direction::Up:
            arrived = position.y <= m_movingDestination.y;
            break;
        case Direction::Dn:
            arrived = position.y >= m_movingDestination.y;
            break;
        case Direction::Lt:
            arrived = position.x >= m_movingDestination.x;
            break;
        case Direction::Rt:
            arrived = position.x <= m_movingDestination.x;
            break;
        default:
            break;
        }
    }
    if (arrived)
        OnArrived();
}

void Element::OnArrived()
{
    // Both flags are set before the callback runs, so that a MoveTo inside it can overturn them.
    m_isMoving = false;
    m_reservedLandingAction = true;
    if (m_movingDstSlot && m_movingDstSlot->CheckLastDrop()) {
        if (ContentsSetting* contents = ContentsSetting::Instance())
            PlaySfx(contents->ElementLandingClip());
    }
    if (m_movingCallback) {
        // The callback may start the next move, which replaces it.
        std::function<void()> callback = std::move(m_movingCallback);
        m_movingCallback = nullptr;
        callback();
    }
}

void Element::DoLandingAction()
{
    // The fall ends here, so the next one starts again from InitSpeed.
    ResetDropParams();
    // Ends the stretch begun by MoveTo, which would compete with the squash below.
    Engine::Tweens::Kill(Owner(), false);
    Engine::Object& object = Owner();
    object.SetPosition(m_movingDestination);
    object.SetLocalScale(1);
    // A point 0.15 units back along the path: a piece that fell to y 2 rises to 2.15 in 0.2 s and
    // settles again in the next 0.2 s.
    const Engine::Vec3 rebound = m_movingDestination - m_movingVector * 0.15f;
    const bool vertical = m_movingDir == Direction::Up || m_movingDir == Direction::Dn;
    const Engine::Vec3 squash = vertical ? Engine::Vec3(1.15f, 0.85f, 1) : Engine::Vec3(0.85f, 1.15f, 1);
    Tween tween(object);
    // Tells MoveTo, StopMoving and ResetMoving that a bounce is running on the owner and has to be
    // killed before they go on.
    m_landing = true;
    Engine::Handle<Element> self(*this);
    const Engine::Vec3 destination = m_movingDestination;
    tween.Sequence()
        .Insert(0, tween.Move(rebound, 0.2f).Ease(Engine::Ease::OutCubic))
        .Insert(0.2f, tween.Move(destination, 0.2f).Ease(Engine::Ease::OutCubic))
        .Insert(0, tween.Scale(squash, 0.2f).Ease(Engine::Ease::OutCubic))
        .Insert(0.2f, tween.Scale(Engine::Vec3(1), 0.2f).Ease(Engine::Ease::OutCubic))
        .OnComplete([self, destination] {
            if (Element* piece = self.Get()) {
                piece->Owner().SetPosition(destination);
                piece->Owner().SetLocalScale(1);
                piece->m_landing = false;
                piece->m_isMoving = false;
            }
        });
}

// Ends a fall as an arrival, so the callback runs and a landing is reserved. ResetMoving drops the
// fall without either.
void Element::StopMoving()
{
    if (m_isMoving)
        OnArrived();
    if (m_landing) {
        Engine::Tweens::Kill(Owner(), false);
        m_landing = false;
    }
}

void Element::ResetMoving()
{
    m_isMoving = false;
    m_reservedLandingAction = false;
    // A reused piece must not begin its first fall at the speed of its last one.
    m_movingAcceleration = InitSpeed();
    if (m_landing) {
        Engine::Tweens::Kill(Owner(), false);
        m_landing = false;
    }
}

void Element::ResetDropParams()
{
    m_createDrop = false;
    m_movingAcceleration = InitSpeed();
}

// Lets this piece go on with the drop of another at the speed that one had reached, instead of
// starting from InitSpeed.
void Element::CopyDropParams(const Element& source)
{
    m_createDrop = source.m_createDrop;
    m_movingAcceleration = source.m_movingAcceleration;
}

void Element::PushBack(Engine::Vec3 dir, float delay)
{
    // A push during a push is ignored, and a piece without a Body child is not pushed, since its
    // owner's position belongs to the falls.
    if (m_isPushing || !m_bodyAnchor)
        return;
    m_isPushing = true;
    Engine::Vec2 flat(dir.x, dir.y);
    const float length = glm::length(flat);
    flat = length < 0.00001f ? Engine::Vec2(0) : flat / length;
    // Measured from the rest position, not the present one, so pushes cannot add up. The length of
    // dir does not matter: (3, 4) shifts the body by (0.18, 0.24).
    const Engine::Vec3 to(m_defBodyPosition.x + flat.x * 0.3f, m_defBodyPosition.y + flat.y * 0.3f,
                          m_defBodyPosition.z);
    Engine::Handle<Element> self(*this);
    Tween(*m_bodyAnchor)
        .LocalMove(to, 0.2f)
        .Ease(Engine::Ease::OutQuad)
        .Loops(2, Engine::LoopType::Yoyo)
        .Delay(delay)
        .OnComplete([self] {
            if (Element* piece = self.Get()) {
                piece->m_bodyAnchor->SetLocalPosition(piece->m_defBodyPosition);
                piece->m_isPushing = false;
            }
        });
}

// Here a direction is the way the body goes, so Up is towards higher y, unlike in a fall.
void Element::PushBack(Direction dir, float delay)
{
    switch (dir) {
    case Direction::Up:
        PushBack(Engine::Vec3(0, 1, 0), delay);
        break;
    case Direction::Dn:
        PushBack(Engine::Vec3(0, -1, 0), delay);
        break;
    case Direction::Lt:
        PushBack(Engine::Vec3(-1, 0, 0), delay);
        break;
    case Direction::Rt:
        PushBack(Engine::Vec3(1, 0, 0), delay);
        break;
    default:
        // A zero vector moves nothing, yet the piece counts as pushing until the tween ends.
        PushBack(Engine::Vec3(0), delay);
        break;
    }
}

void Element::ResetPushBack()
{
    if (m_isPushing && m_bodyAnchor) {
        Engine::Tweens::Kill(*m_bodyAnchor, false);
        // The flag has to drop with the tween, for PushBack turns away while it is set.
        m_isPushing = false;
    }
    if (m_bodyAnchor)
        m_bodyAnchor->SetLocalPosition(m_defBodyPosition);
}

void Element::SetFocus()
{
    // Restarting mid-hop would record a point in the air as the place to return to, so the old
    // focus is undone first.
    if (m_focusSequence)
        ResetFocus();
    m_befFocusPosition = Owner().Position();
    const Engine::Vec3 here = Owner().LocalPosition();
    const Tween tween(Owner());
    // Repeats until ResetFocus kills it, and the handle is what tells that a focus is running.
    m_focusSequence = tween.Sequence()
                          .Append(tween.LocalJump(here, 0.1f, 1, 0.5f))
                          .Append(tween.LocalJump(here, 0.05f, 1, 0.3f))
                          .AppendInterval(0.1f)
                          .Loops(-1, Engine::LoopType::Restart);
}

void Element::ResetFocus()
{
    if (!m_focusSequence)
        return;
    m_focusSequence.Kill();
    m_focusSequence.Reset();
    // The kill can catch the piece in mid-hop, so it is put back where SetFocus found it.
    Owner().SetPosition(m_befFocusPosition);
}

namespace {

// The coin inside a piece, when the content settings name no template of their own.
const Engine::Template& CoinTemplate()
{
    // Static, so the template is built on first use and the returned reference stays valid for
    // later coins.
    static const Engine::CodeTemplate coin("pieces/PiggyCoin", [](Engine::Object& root) {
        auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSortingLayer(PieceTemplates::PIECE_LAYER);
        renderer.SetOrderInLayer(100);
        renderer.SetSprite(Engine::Sprites::Find("kinds/piggy_coin"));
        renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
        renderer.SetSize(Engine::Vec2(0.6f));
    });
    return coin;
}

} // namespace

void Element::AttachCoin()
{
    // A piece carries one coin at most; another call leaves the first in place.
    if (m_coin)
        return;
    const ContentsSetting* contents = ContentsSetting::Instance();
    const Engine::Template* prefab =
        contents && contents->m_coinPrefab.Get() ? contents->m_coinPrefab.Get() : &CoinTemplate();
    Engine::Object* coin = ObjectPoolManager::InstantiateWithPool(prefab);
    if (!coin)
        return;
    coin->SetParent(&Owner(), false);
    coin->SetLocalPosition(Engine::Vec3(0.35f, -0.35f, -0.1f));
    m_coin = coin;
}

bool Element::HasCoin() const
{
    return static_cast<bool>(m_coin);
}

void Element::ResetCoin()
{
    // Get gives null when the coin object is already gone; the handle is cleared either way.
    if (Engine::Object* coin = m_coin.Get())
        ObjectPoolManager::DestroyWithPool(coin);
    m_coin.Reset();
}

void Element::LiftForSuction()
{
    Engine::Object& body = Body();
    const Engine::Vec3 at = body.Position();
    // Only the body is lifted, in world space. With a Body child, the next Initialize restores its
    // position and rotation, and the renderer's colour after the fade.
    body.SetPosition(Engine::Vec3(at.x, at.y, at.z - 10));
    if (m_renderer)
        Tween(*m_renderer).Fade(0.5f, 0.2f);
    Tween(body).LocalRotate(body.LocalRotation() + 360, 0.2f);
}

bool Element::Burst(int /*combo*/)
{
    ResetPushBack();
    if (EnableBurstFx)
        PlayBurstFx();
    if (m_coin) {
        // The board is told while the coin is still attached; afterwards it goes back to its pool
        // even when there is no board.
        if (Playboard* board = Playboard::Instance())
            board->CollectPiggyCoin(this);
        ResetCoin();
    }
    if (m_spawnType != SpawnType::None)
        SpawnManager::BURST(m_spawnType);
    return true;
}

// Shows a pooled copy of the sprite that grows and fades, so the piece itself need not wait for
// the effect. A grow of 0.3 ends at scale 1.3.
void Element::PlayGhost(float grow) const
{
    if (!m_renderer || !m_renderer->Sprite())
        return;
    Engine::Object* ghost = ObjectPoolManager::InstantiateWithPool(PieceTemplates::Ghost());
    auto* renderer = ghost ? ghost->GetComponent<Engine::SpriteRenderer>() : nullptr;
    if (!renderer)
        return;
    // A sibling of the piece, not its child, so that it stays visible when the piece is switched
    // off.
    ghost->SetParent(Owner().Parent(), false);
    ghost->SetPosition(m_renderer->Owner().Position());
    ghost->SetLocalScale(1);
    renderer->SetSprite(m_renderer->Sprite());
    renderer->SetColor(Engine::Color::WHITE);
    Engine::Handle<Engine::Object> handle(*ghost);
    Tween(*ghost).Scale(1 + grow, BURSTING_DURATION).Ease(Engine::Ease::OutQuad);
    // Both tweens take the same time, so the end of the fade alone can return the ghost to the
    // pool.
    Tween(*renderer).Fade(0, BURSTING_DURATION).Ease(Engine::Ease::InQuad).OnComplete([handle] {
        if (Engine::Object* object = handle.Get())
            ObjectPoolManager::DestroyWithPool(object);
    });
}

void Element::PlayBurstFx()
{
    if (!m_burstFxPrefab)
        return;
    auto* burst = ZorvFrame::ObjectPoolManager::InstantiateWithPool<Effects::ElementBurst>(m_burstFxPrefab);
    if (burst)
        burst->Play(*this);
    else
        Log::Error("Invalid VFx prefab.");
}

void Element::PlayElementBurstFx(const Engine::Template* prefab, Engine::Vec3 position)
{
    ZorvFrame::ObjectPoolManager::InstantiateVfx(prefab, {position.x, position.y, position.z - 10}, 1);
}

void Element::PlayElementBurstFx(const Engine::Template* prefab, Engine::Vec3 position, ElementColor color)
{
    if (!prefab)
        return;
    auto* burst = ZorvFrame::ObjectPoolManager::InstantiateWithPool<Effects::ElementBurst>(
        prefab, {position.x, position.y, position.z - 10});
    const ContentsSetting* contents = ContentsSetting::Instance();
    // Without content settings the burst is still played, in white.
    if (burst)
        burst->Play(color, contents ? contents->GetElementColor(color) : Engine::Color::WHITE);
    else
        Log::Error("Invalid Fx type - " + prefab->Name());
}

void Element::PlayElementBurstFx(const Engine::Template* prefab, const Slots::Slot* slot, ElementColor color)
{
    // No slot means no place to play the effect, so nothing happens.
    if (slot)
        PlayElementBurstFx(prefab, slot->Position(), color);
}

bool Element::UpdateMission()
{
    // The first call after Initialize counts the piece and returns true, later ones return false.
    // Overrides rely on this to report a piece to the missions once.
    if (m_isUpdatedMission)
        return false;
    SpawnManager::IncElementBurst(m_type);
    m_isUpdatedMission = true;
    return true;
}

} // namespace ZorvKel3::Elements

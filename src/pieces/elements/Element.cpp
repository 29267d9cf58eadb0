#include "pieces/elements/Element.h"

#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"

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
        tween.Sequence()
            .Append(tween.PunchScale(Engine::Vec3(0.4f), 0.15f, 10, 1))
            .AppendInterval(0.05f)
            .Append(tween.Move(to, SUCTION_DURATION));
    }
}

void Element::OnCreate()
{
    m_bodyAnchor = Owner().Find("Body");
    if (m_bodyAnchor) {
        m_defBodyPosition = m_bodyAnchor->LocalPosition();
        m_defBodyScale = m_bodyAnchor->LocalScale();
    }
    m_renderer = Owner().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

Engine::Object& Element::Body() const
{
    return m_bodyAnchor ? *m_bodyAnchor : Owner();
}

void Element::Destroy()
{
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
    Engine::Tweens::Kill(Owner(), true);
    Owner().SetLocalScale(1);
    Owner().SetLocalPosition(Engine::Vec3(0));
    if (m_bodyAnchor) {
        Engine::Tweens::Kill(*m_bodyAnchor, true);
        m_bodyAnchor->SetLocalPosition(m_defBodyPosition);
        m_bodyAnchor->SetLocalScale(m_defBodyScale);
        m_bodyAnchor->SetLocalRotation(0);
    }
    if (m_renderer)
        m_renderer->SetColor(Engine::Color::WHITE);
    SetVisible(true);
    m_isUpdatedMission = false;
    m_isMoving = false;
    StopAllRoutines();
    EnableBurstFx = true;
    EnableBurstSound = true;
    EnableBurstArround = true;
    IgnoreTalent = false;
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

void Element::OnSpawn()
{
    if (!m_renderer)
        return;
    Engine::Color clear = Engine::Color::WHITE;
    clear.a = 0;
    m_renderer->SetColor(clear);
    Tween(*m_renderer).Fade(1, FADE_DURATION).Ease(Engine::Ease::InQuad);
}

void Element::LiftForSuction()
{
    Engine::Object& body = Body();
    const Engine::Vec3 at = body.Position();
    body.SetPosition(Engine::Vec3(at.x, at.y, at.z - 10));
    if (m_renderer)
        Tween(*m_renderer).Fade(0.5f, 0.2f);
    Tween(body).LocalRotate(body.LocalRotation() + 360, 0.2f);
}

bool Element::Burst(int /*combo*/)
{
    return true;
}

bool Element::UpdateMission()
{
    if (m_isUpdatedMission)
        return false;
    m_isUpdatedMission = true;
    return true;
}

} // namespace ZorvKel3::Elements

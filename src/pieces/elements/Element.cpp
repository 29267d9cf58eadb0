#include "pieces/elements/Element.h"

#include "board/Playboard.h"
#include "engine/scene/Object.h"

namespace ZorvKel3::Elements {

void Element::OnTouchUp() {}

void Element::OnTouchDown() {}

void Element::OnTouchEnter() {}

void Element::Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor /*color*/)
{
    m_slot = slot;
    m_type = type;
    Owner().SetLocalScale(1);
    Owner().SetLocalPosition(Engine::Vec3(0));
    m_isUpdatedMission = false;
    m_isMoving = false;
    StopAllRoutines();
    EnableBurstFx = true;
    EnableBurstSound = true;
    EnableBurstArround = true;
    IgnoreTalent = false;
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

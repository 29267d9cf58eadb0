#include "pieces/slots/Slot.h"

#include "board/Playboard.h"
#include "engine/scene/Object.h"

namespace ZorvKel3::Slots {

void Slot::Initialize(int x, int y, const LevelData& stage)
{
    m_col = x;
    m_row = y;
    m_stage = stage;
    Owner().SetLocalPosition(
        Engine::Vec3(static_cast<float>(x) * Playboard::SLOT_SIZE, -static_cast<float>(y) * Playboard::SLOT_SIZE, 0));
    m_isTargeted = false;
    m_isBursting = false;
    m_isElementBrusting = false;
    m_isCombined = false;
    m_reservedElementType = ZorvKel3::Type::None;
    StopAllRoutines();
    m_scoreEarned = 0;
}

bool Slot::ChangeProcess()
{
    if (m_reservedElementType == ZorvKel3::Type::None)
        return false;
    m_reservedElementType = ZorvKel3::Type::None;
    return false;
}

} // namespace ZorvKel3::Slots

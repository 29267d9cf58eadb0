/*
 * Starts the board effects of the line and area specials and reports them to the missions. Combine
 * keeps the swap partner in m_combineTarget, and UpdateMission reads it later to add the credit
 * for the pair. The pieces only choose which effect to run; the board carries it out.
 */
#include "pieces/elements/LineBomb.h"

#include "board/MissionManager.h"
#include "board/Playboard.h"

namespace ZorvKel3::Elements {

namespace {

MissionManager* Missions()
{
    return MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;
}

bool IsLineBomb(ZorvKel3::Type type)
{
    return type == ZorvKel3::Type::HorLineBomb || type == ZorvKel3::Type::VerLineBomb;
}

} // namespace

void LineBomb::Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color)
{
    Colorable::Initialize(slot, type, color);
    // Pieces are pooled, so a partner left from an earlier life would earn this one a false pair
    // credit.
    m_combineTarget = ZorvKel3::Type::None;
}

bool LineBomb::Burst(int combo)
{
    // With its talent ignored, the piece bursts like a plain one and keeps its own burst effect.
    // Otherwise the board is called first, before the base burst ends the piece.
    if (!IgnoreTalent) {
        EnableBurstFx = false;
        if (Playboard* board = Playboard::Instance())
            board->ActivateLineBomb(GetSlot(), GetType(), Color());
    }
    return Element::Burst(combo);
}

bool LineBomb::Combine(ZorvKel3::Type type)
{
    m_combineTarget = type;
    // Other partners are only remembered here, without an effect.
    if (IsLineBomb(type) && !IgnoreTalent) {
        if (Playboard* board = Playboard::Instance())
            board->ActivateCrossedLineBomb();
    }
    return true;
}

bool LineBomb::UpdateMission()
{
    if (!Element::UpdateMission())
        return false;
    if (MissionManager* missions = Missions()) {
        // A line bomb swapped with another earns two checks, one for itself and one for the pair.
        missions->Check(&Owner(), MissionType::Line);
        if (IsLineBomb(m_combineTarget))
            missions->Check(&Owner(), MissionType::Line_Line);
    }
    return true;
}

// clang-format off
const int Bomb::s_normalEffectiveRange[9] = {
    1, 1, 1,
    1, 0, 1,
    1, 1, 1};
// A 5 by 5 ring of 16 cells whose zeros cover the 3 by 3 area above.
const int Bomb::s_normalPushRange[25] = {
    1, 1, 1, 1, 1,
    1, 0, 0, 0, 1,
    1, 0, 0, 0, 1,
    1, 0, 0, 0, 1,
    1, 1, 1, 1, 1};
// A 7 by 7 square with clipped corners, 36 cells without the centre.
const int Bomb::s_doubleEffectiveRange[49] = {
    0, 0, 1, 1, 1, 0, 0,
    0, 1, 1, 1, 1, 1, 0,
    1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 0, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1,
    0, 1, 1, 1, 1, 1, 0,
    0, 0, 1, 1, 1, 0, 0};
// The ring that encloses the area above, one cell wider on each side: the top row there has ones
// in its middle three columns, and the second row here has zeros in the same places.
const int Bomb::s_doublePushRange[81] = {
    0, 0, 1, 1, 1, 1, 1, 0, 0,
    0, 1, 1, 0, 0, 0, 1, 1, 0,
    1, 1, 0, 0, 0, 0, 0, 1, 1,
    1, 0, 0, 0, 0, 0, 0, 0, 1,
    1, 0, 0, 0, 0, 0, 0, 0, 1,
    1, 0, 0, 0, 0, 0, 0, 0, 1,
    1, 1, 0, 0, 0, 0, 0, 1, 1,
    0, 1, 1, 0, 0, 0, 1, 1, 0,
    0, 0, 1, 1, 1, 1, 1, 0, 0};
// clang-format on

void Bomb::Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color)
{
    Colorable::Initialize(slot, type, color);
    m_combineTarget = ZorvKel3::Type::None;
}

bool Bomb::Burst(int combo)
{
    EnableBurstFx = false;
    if (Playboard* board = Playboard::Instance())
        board->ActivateBomb(GetSlot(), this);
    return Element::Burst(combo);
}

bool Bomb::Combine(ZorvKel3::Type type)
{
    m_combineTarget = type;
    Playboard* board = Playboard::Instance();
    if (!board)
        return true;
    // Both directions of line bomb lead to the same effect, and a partner of another kind adds
    // none.
    if (IsLineBomb(type))
        board->ActivateNormalAndLineBombs(GetSlot());
    else if (type == ZorvKel3::Type::Bomb)
        board->ActivateCombinedNormalBombs(GetSlot());
    return true;
}

bool Bomb::UpdateMission()
{
    if (!Element::UpdateMission())
        return false;
    if (MissionManager* missions = Missions()) {
        missions->Check(&Owner(), GetType(), Color());
        // The pair check comes on top of the bomb's own.
        if (IsLineBomb(m_combineTarget))
            missions->Check(&Owner(), MissionType::Bomb_Line);
        else if (m_combineTarget == ZorvKel3::Type::Bomb)
            missions->Check(&Owner(), MissionType::Bomb_Bomb);
    }
    return true;
}

} // namespace ZorvKel3::Elements

// Gravity over the drop chains, the search for a possible move, and the reshuffle of a board without one.

#include "board/BoardScreens.h"
#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3 {

using Engine::Seconds;
using Slots::Slot;

namespace {

constexpr Direction FOUR_WAYS[] = {Direction::Up, Direction::Dn, Direction::Lt, Direction::Rt};

void AddOnce(std::vector<Slot*>& list, Slot* slot)
{
    if (std::ranges::find(list, slot) == list.end())
        list.push_back(slot);
}

Direction Opposite(Direction direction)
{
    switch (direction) {
    case Direction::Up:
        return Direction::Dn;
    case Direction::Dn:
        return Direction::Up;
    case Direction::Lt:
        return Direction::Rt;
    case Direction::Rt:
        return Direction::Lt;
    default:
        return Direction::_UNKNOWN;
    }
}

} // namespace

std::vector<Slot*> Playboard::GetMovableSlots(Slot* slot) const
{
    std::vector<Slot*> ends;
    if (!slot->IsBlocked()) {
        for (const Direction direction : FOUR_WAYS) {
            Slot* next = slot->Item(direction);
            if (!next || next->IsBlocked())
                continue;
            if (next->DirectionCount() > 1) {
                const auto& directions = next->PrevSlotDirections();
                if (std::ranges::find(directions, slot->PrevSlotDirection()) != directions.end())
                    AddOnce(ends, slot);
            } else if (next->PrevSlot() == slot) {
                const bool same = next->PrevSlotDirection() == slot->PrevSlotDirection();
                const bool allowed = same ? !slot->IsExistProperty(PropertyType::WarpEntrance)
                                          : !next->IsExistProperty(PropertyType::WarpExit);
                if (allowed) {
                    if (next->IsExistProperty(PropertyType::WarpExit))
                        AddOnce(ends, slot);
                    for (Slot* end : GetMovableSlots(next))
                        ends.push_back(end);
                }
            }
        }
    }
    Slot* exit = slot->WarpExitSlot();
    if (exit && !exit->IsBlocked() && slot->IsExistProperty(PropertyType::WarpEntrance)) {
        for (Slot* end : GetMovableSlots(exit))
            ends.push_back(end);
    }
    if (ends.empty())
        ends.push_back(slot);
    return ends;
}

void Playboard::PrepareDefaultMovableSlots()
{
    m_defaultMovableSlots.clear();
    for (Slot* slot : m_slotList) {
        if (slot->IsBlocked())
            continue;
        if (slot->DirectionCount() > 1)
            AddOnce(m_defaultMovableSlots, slot);
        const Slot* source = slot->PrevSlot();
        if (!source || source->IsBlocked() || source->DirectionCount() > 1) {
            for (Slot* end : GetMovableSlots(slot))
                AddOnce(m_defaultMovableSlots, end);
        }
    }
}

bool Playboard::DoDropElements()
{
    for (Slot* slot : m_defaultMovableSlots)
        slot->GravityDropItemRow(nullptr);
    return std::ranges::any_of(m_slotList, [](const Slot* slot) { return slot->IsElementMoving(); });
}

bool Playboard::IsSwitchableSlot(const Slot* src, const Slot* dst) const
{
    if (!src || !dst || !src->IsSwitchable() || !dst->IsSwitchable())
        return false;
    return !Slots::PartitionWalls::Of(src).IsBlocked(GetDirection(src, dst)) &&
           !Slots::PartitionWalls::Of(dst).IsBlocked(GetDirection(dst, src));
}

bool Playboard::IsPossibleMatch(const Slot* bd, ElementColor color, Direction exception) const
{
    if (!bd || !bd->IsSwitchable())
        return false;
    auto run = [&](Slots::Dir dir, Direction side) {
        if (side == exception)
            return 0;
        std::vector<Slot*> found;
        bd->FindMatchableSlots(color, found, dir);
        return static_cast<int>(found.size());
    };
    const int hor = run(Slots::Dir::L, Direction::Lt) + run(Slots::Dir::R, Direction::Rt);
    const int ver = run(Slots::Dir::T, Direction::Up) + run(Slots::Dir::B, Direction::Dn);
    return hor >= 2 || ver >= 2;
}

bool Playboard::IsPossibleToCombine(const Slot* a, const Slot* b) const
{
    if (!a || !b || !IsSwitchableSlot(a, b))
        return false;
    return a->GetElement()->IsCombinable(b->GetElement()->GetType()) ||
           b->GetElement()->IsCombinable(a->GetElement()->GetType());
}

int Playboard::GetCanSwitchingCount(const Slot* slot) const
{
    if (!slot->IsSwitchable())
        return 0;
    int count = 0;
    if (slot->IsMatchable()) {
        for (const Direction direction : FOUR_WAYS) {
            const Slot* neighbour = slot->Item(direction);
            if (IsSwitchableSlot(slot, neighbour) &&
                IsPossibleMatch(neighbour, slot->GetElement()->Color(), Opposite(direction)))
                ++count;
        }
        if (count > 0)
            return count;
    }
    for (const Direction direction : FOUR_WAYS) {
        if (IsPossibleToCombine(slot, slot->Item(direction)))
            ++count;
    }
    return count;
}

bool Playboard::IsMatchable() const
{
    return std::ranges::any_of(m_slotList, [this](const Slot* slot) { return GetCanSwitchingCount(slot) > 0; });
}

bool Playboard::ShufflingImpl(bool isForced)
{
    if (!isForced && IsMatchable())
        return true;
    for (int pass = 0; pass <= SHUFFLE_MAX_TRY; ++pass) {
        for (Slot* slot : m_slotList) {
            Elements::Element* piece = slot->GetElement();
            if (!piece || slot->IsExistProperty(PropertyType::Locked) || piece->GetType() != Type::Normal)
                continue;
            for (int attempt = 0; attempt <= 100; ++attempt) {
                piece->SetColor(SpawnManager::GetRandomColor(piece->Color()));
                if (slot->FindMatchesAround(2).empty())
                    break;
            }
        }
        if (IsMatchable())
            break;
    }
    return IsMatchable();
}

// The pieces shrink away, change colour out of sight, and grow back.
Engine::Routine Playboard::ShufflingRoutine()
{
    if (m_screens)
        m_screens->OpenShuffling();
    co_await Seconds(0.5f);

    PlaySfx(&ContentsSetting::m_sfxUIShuffle);
    ScaleLoosePieces(0, Engine::Ease::InBack);
    co_await Seconds(0.5f);

    const bool hasMove = ShufflingImpl(false);
    ScaleLoosePieces(1, Engine::Ease::OutBack);
    co_await Seconds(0.3f);
    co_await Seconds(0.2f);

    if (hasMove) {
        m_combo = 0;
        SetMatchingState(PlayState::BurstButterfly);
    } else {
        if (MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr)
            missions->SetFailReason(FailReason::ShufflingOver);
        SetState(PlayState::MissionFailed);
    }
}

void Playboard::ScaleLoosePieces(float scale, Engine::Ease ease)
{
    for (Slot* slot : m_slotList) {
        Elements::Element* piece = slot->GetElement();
        if (!piece || slot->IsExistProperty(PropertyType::Locked) || piece->GetType() != Type::Normal)
            continue;
        Engine::Tweens::Kill(piece->Owner(), false);
        Engine::Tween(piece->Owner()).Scale(scale, 0.35f).Ease(ease);
    }
}

} // namespace ZorvKel3

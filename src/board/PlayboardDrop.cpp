// Gravity over the drop chains: where the board pulls them, and whether anything still falls.

#include "board/Playboard.h"
#include "engine/scene/Object.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3 {

using Slots::Slot;

namespace {

constexpr Direction FOUR_WAYS[] = {Direction::Up, Direction::Dn, Direction::Lt, Direction::Rt};

void AddOnce(std::vector<Slot*>& list, Slot* slot)
{
    if (std::ranges::find(list, slot) == list.end())
        list.push_back(slot);
}

} // namespace

// Follows the chain onwards from `slot`, through neighbours whose PrevSlot is this cell, and
// returns the cells where it ends. If nothing leads on, that is `slot` itself, so the result is
// never empty. The recursion relies on chains without loops.
std::vector<Slot*> Playboard::GetMovableSlots(Slot* slot) const
{
    std::vector<Slot*> ends;
    if (!slot->IsBlocked()) {
        for (const Direction direction : FOUR_WAYS) {
            Slot* next = slot->Item(direction);
            if (!next || next->IsBlocked())
                continue;
            // A neighbour fed from several directions is not walked through; the chain ends at the
            // cell before it.
            if (next->DirectionCount() > 1) {
                const auto& directions = next->PrevSlotDirections();
                if (std::ranges::find(directions, slot->PrevSlotDirection()) != directions.end())
                    AddOnce(ends, slot);
            } else if (next->PrevSlot() == slot) {
                const bool same = next->PrevSlotDirection() == slot->PrevSlotDirection();
                // Straight on, a warp entrance does not pass to its neighbour, as its way leads
                // through the exit further down. Round a bend, a warp exit is not entered.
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
        // A walk starts at each head of a chain: a cell with no source, a blocked one, or one fed
        // from several directions.
        if (!source || source->IsBlocked() || source->DirectionCount() > 1) {
            for (Slot* end : GetMovableSlots(slot))
                AddOnce(m_defaultMovableSlots, end);
        }
    }
}

// Works from the stored ends, so PrepareDefaultMovableSlots has to run again when blocking
// changes. The answer covers the whole board, not just those ends.
bool Playboard::DoDropElements()
{
    for (Slot* slot : m_defaultMovableSlots)
        slot->GravityDropItemRow(nullptr);
    return std::ranges::any_of(m_slotList, [](const Slot* slot) { return slot->IsElementMoving(); });
}

} // namespace ZorvKel3

#pragma once

// The properties of one kind on the board of the play scene, in cell index order, which is the order in which the
// level build made them. The turn-phase properties walk their kind with it.

#include "board/Playboard.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <vector>

namespace ZorvKel3::Slots {

template <class T>
std::vector<T*> PropertiesOnBoard(PropertyType type)
{
    std::vector<T*> found;
    const Playboard* board = Playboard::Instance();
    if (!board)
        return found;
    for (const Slot* slot : board->SlotList()) {
        for (Property* property : slot->ManagedProperties()) {
            if (property->Type() != type || property->GetSlot() != slot)
                continue;
            if (T* kind = dynamic_cast<T*>(property))
                found.push_back(kind);
        }
    }
    return found;
}

} // namespace ZorvKel3::Slots

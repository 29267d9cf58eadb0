/*
 * A bursting key hands itself to the lock code before its own burst ends it, and Clear turns the
 * leftover keys plain once no cell is locked.
 */
#include "pieces/elements/Key.h"

#include "board/Playboard.h"
#include "pieces/slots/Slot.h"
#include "pieces/slots/TurnPhaseProperties.h"

#include <vector>

namespace ZorvKel3::Elements {

void Key::Clear()
{
    Playboard* board = Playboard::Instance();
    if (!board)
        return;
    std::vector<Slots::Slot*> keys;
    for (Slots::Slot* slot : board->SlotList()) {
        // One locked cell is enough to leave every key alone, as nothing has been changed yet.
        if (slot->IsExistProperty(PropertyType::Locked))
            return;
        if (const Element* piece = slot->GetElement(); piece && piece->GetType() == ZorvKel3::Type::Key)
            keys.push_back(slot);
    }
    for (Slots::Slot* slot : keys)
        slot->ChangeElement(ZorvKel3::Type::Normal, false);
}

bool Key::Burst(int combo)
{
    Slots::Locked::DoUnlock(*this);
    PlayGhost(0.3f);
    return Colorable::Burst(combo);
}

} // namespace ZorvKel3::Elements

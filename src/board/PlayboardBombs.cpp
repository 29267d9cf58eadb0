// Line bombs, bombs and their combinations.

#include "board/Playboard.h"
#include "pieces/elements/LineBomb.h"
#include "pieces/slots/Slot.h"

namespace ZorvKel3 {

void Playboard::ActivateLineBomb(Slots::Slot* /*slot*/, ZorvKel3::Type /*type*/, ElementColor /*color*/) {}

void Playboard::ActivateCrossedLineBomb() {}

void Playboard::ActivateBomb(Slots::Slot* /*slot*/, Elements::Bomb* /*bomb*/) {}

void Playboard::ActivateNormalAndLineBombs(Slots::Slot* /*slot*/) {}

void Playboard::ActivateCombinedNormalBombs(Slots::Slot* /*slot*/) {}

} // namespace ZorvKel3

// Touches on the board: the swap gesture and the swap itself.

#include "board/Playboard.h"
#include "pieces/elements/Element.h"

namespace ZorvKel3 {

void Playboard::OnElementTouchDown(Elements::Element* /*element*/) {}

void Playboard::OnElementTouchDrag(Elements::Element* /*element*/) {}

void Playboard::OnElementTouchUp(Elements::Element* /*element*/) {}

} // namespace ZorvKel3

// The intruder's attack at the end of a turn on an intruder level.

#include "board/Playboard.h"

namespace ZorvKel3 {

Engine::Routine Playboard::IntruderAttackRoutine()
{
    if (IsProcessedState(PlayState::Intruder)) {
        SetState(PlayState::Ready);
        co_return;
    }
    SetStateProcessed(PlayState::Intruder);
    SetState(IsMatchable() ? PlayState::Ready : PlayState::Shuffling);
}

} // namespace ZorvKel3

// Gravity over the drop chains, the search for a possible move, hints and the reshuffle.

#include "board/BoardScreens.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"

namespace ZorvKel3 {

using Engine::Seconds;

bool Playboard::DoDropElements()
{
    return false;
}

bool Playboard::IsMatchable() const
{
    return true;
}

Engine::Routine Playboard::ShufflingRoutine()
{
    if (m_screens)
        m_screens->OpenShuffling();
    co_await Seconds(0.5f);
    m_combo = 0;
    SetMatchingState(PlayState::BurstButterfly);
}

} // namespace ZorvKel3

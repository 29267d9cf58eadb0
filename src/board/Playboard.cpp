/*
 * Runs the turn as a state machine whose states are registered and set under the names of the
 * PlayState values, and holds the level's data, its slot grid and the party-time speed-up.
 * PreInitialize registers the states, so it has to come before the first SetState. Each frame the
 * base class steps first, and only then is the time scale raised.
 */
#include "board/Playboard.h"

#include "content/ContentsSetting.h"
#include "engine/core/Enum.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "framework/core/Log.h"
#include "framework/sound/SoundManager.h"
#include "pieces/effects/EffectTemplates.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3 {

using ZorvFrame::Sound::SoundManager;

void Playboard::PreInitialize()
{
    StateMachine::PreInitialize();
    RegisterStates();
    s_instance = this;
}

void Playboard::OnDestroyed()
{
    // Another board may have taken over s_instance by now; only the one still registered there
    // clears it.
    if (s_instance == this)
        s_instance.Reset();
}

void Playboard::RegisterState(PlayState state, onUpdateState update, Action enter, Action leave)
{
    AddState(Engine::EnumName(state), std::move(update), std::move(enter), std::move(leave));
}

void Playboard::SetSlots(std::vector<Slots::Slot*> slots)
{
    m_slotList = std::move(slots);
}

StateMachine::State* Playboard::SetState(PlayState state)
{
    // A level whose start found no move is already lost; the Prepare and Briefing that the play scene sets after
    // its loading screen come too late to start it.
    if (m_isStartFailed && (state == PlayState::Prepare || state == PlayState::Briefing))
        return nullptr;
    // Stored before the base call, so code that runs during the change already reads the new
    // state.
    m_curPlayState = state;
    return StateMachine::SetState(Engine::EnumName(state));
}

void Playboard::SetMatchingState(PlayState afterMatching)
{
    m_stateAfterMatching = afterMatching;
    SetState(PlayState::Matching);
}

// True on the first call for a state, then false for as long as its processed mark stands.
bool Playboard::FirstEntry(PlayState state)
{
    if (IsProcessedState(state))
        return false;
    SetStateProcessed(state);
    return true;
}

void Playboard::OnFrame()
{
    StateMachine::OnFrame();
    if (m_isPartyTime && m_partyTimeScale < 1.2f) {
        // The scale climbs by 0.2 per second of DeltaTime, so 1 to 1.2 takes one such second;
        // after that it is no longer written here.
        m_partyTimeScale = std::min(m_partyTimeScale + Engine::Time::DeltaTime() * 0.2f, 1.2f);
        Engine::Time::SetTimeScale(m_partyTimeScale);
    }
}

void Playboard::StartPartyTime()
{
    m_isPartyTime = true;
    m_partyTimeScale = 1;
    if (SoundManager* sound = (SoundManager::IsValidInstance() ? SoundManager::Instance() : nullptr))
        sound->SetMusicPitch(1.2f);
}

void Playboard::ResetPartyTime()
{
    m_isPartyTime = false;
    if (SoundManager* sound = (SoundManager::IsValidInstance() ? SoundManager::Instance() : nullptr))
        sound->SetMusicPitch(1);
    m_partyTimeScale = 1;
    Engine::Time::SetTimeScale(1);
}

Slots::Slot* Playboard::GetSlot(int x, int y) const
{
    // Each axis is checked by itself, because x = -1 with y = 1 would otherwise give the last cell
    // of row 0. A cell within range still gives null while the list is shorter than the grid.
    if (x < 0 || x >= MAX_COLUMNS || y < 0 || y >= MAX_ROWS)
        return nullptr;
    const size_t index = static_cast<size_t>(x + MAX_COLUMNS * y);
    return index < m_slotList.size() ? m_slotList[index] : nullptr;
}

void Playboard::ResetSlotStatus()
{
    for (Slots::Slot* slot : m_slotList)
        slot->SetIsMatchingCheck(false);
}

void Playboard::SetLevel(ZorvKel3::LevelData level, int number, LevelData::Mode mode)
{
    // Effects that the settings leave unnamed are the board's own.
    if (ContentsSetting* contents = ContentsSetting::Instance())
        Effects::EffectTemplates::Install(*contents);
    m_levelData = std::move(level);
    m_curLevel = number;
    m_levelMode = mode;
    // Arcade counts moves in twentieths.
    m_maxMoves = m_levelData.Moves() * (mode == LevelData::Mode::Arcade ? 20 : 1);
    // A level of 15 moves starts at 300 in Arcade and at 15 in other modes.
    m_moves = m_maxMoves;
    m_gameScore = 0;
    m_stars = 0;
    m_combo = 0;
    m_countine = 0;
    m_isClear = false;
    m_isSkipable = false;
}

Engine::Object& Playboard::FieldAnchor() const
{
    return m_fieldAnchor ? *m_fieldAnchor : Owner();
}

bool Playboard::IsIntruderLevel() const
{
    return m_intruder != nullptr;
}

} // namespace ZorvKel3

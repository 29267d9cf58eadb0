// The level's start: its music, its notice and the boosters taken before play.

#include "board/BoardScreens.h"
#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "framework/sound/SoundManager.h"

namespace ZorvKel3 {

void Playboard::PlayLevelMusic()
{
    auto* sound = ZorvFrame::Sound::SoundManager::Instance();
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (!sound || !contents)
        return;
    if (const Engine::AudioClip* clip = contents->GetPlayBGMClip(m_curLevel, IsIntruderLevel()))
        sound->PlayMusic(clip, 0.5f);
}

void Playboard::OpenMissionBriefing()
{
    auto onClosed = [this] { SetState(PlayState::ApplyBooster); };
    if (m_screens)
        m_screens->OpenMissionBriefing(onClosed);
    else
        onClosed();
}

Engine::Routine Playboard::ApplyBoosterRoutine()
{
    SetState(PlayState::Guide);
    co_return;
}

void Playboard::ClearPiggyCoins() {}

} // namespace ZorvKel3

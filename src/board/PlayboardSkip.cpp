#include "board/Playboard.h"
#include "content/EventMessenger.h"
#include "framework/sound/SoundManager.h"

namespace ZorvKel3 {

// Whatever is under way goes on; the next drop ends the level without announcing the clear again.
void Playboard::SkipBonusTime()
{
    if (m_isSkip)
        return;
    m_isSkip = true;
    if (ZorvFrame::Sound::SoundManager::IsValidInstance())
        ZorvFrame::Sound::SoundManager::Instance()->StopMusic(0.5f);
    FinalizeScore();
    ResetPartyTime();
    EventMessenger::Broadcast(Message::LevelClear);
}

} // namespace ZorvKel3

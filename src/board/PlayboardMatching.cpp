// The match search, the combo and the score.

#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "framework/core/Options.h"
#include "framework/sound/SoundManager.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3 {

namespace {

void PlaySfx(const SfxSetting* sfx)
{
    if (sfx && sfx->m_audipClip)
        ZorvFrame::Sound::SoundManager::Play(sfx->m_audipClip.Get(), sfx->m_volume);
}

} // namespace

bool Playboard::DoMatching()
{
    m_isSpecialMatching = false;
    return false;
}

bool Playboard::BurstSlots()
{
    return false;
}

void Playboard::IncCombo(bool playSfx)
{
    ContentsSetting* contents = ContentsSetting::Instance();
    if (playSfx && contents)
        PlaySfx(contents->GetComboDropSfx(m_combo));
    ++m_combo;
    EventMessenger::Broadcast(Message::ActivateCombo);
}

void Playboard::ComboText()
{
    if (m_combo < COMBO_EXCITED)
        return;
    const int index = std::min(m_combo - COMBO_EXCITED, 5);
    if (ContentsSetting* contents = ContentsSetting::Instance()) {
        PlaySfx(contents->GetComboUIFx(index));
        PlaySfx(contents->GetComboVoice(index));
    }
    if (!ZorvFrame::Options::IsExcitedOnlySound())
        EventMessenger::Broadcast(Message::ActivateExcitedNoti);
}

void Playboard::AddScore(int score)
{
    m_gameScore += score;
    EventMessenger::Broadcast(Message::UpdateScore);
}

void Playboard::AddScore(int score, Slots::Slot* /*slot*/, Engine::Color /*color*/)
{
    if (m_combo >= 2)
        score *= m_combo;
    m_gameScore += score;
    EventMessenger::Broadcast(Message::UpdateScore);
}

void Playboard::FinalizeScore()
{
    if (m_gameScore >= m_levelData.Star3Score())
        m_stars = 3;
    else if (m_gameScore >= m_levelData.Star2Score())
        m_stars = 2;
    else
        m_stars = 1;
}

int Playboard::CalcBonusScore() const
{
    if (m_moves < 1)
        return 0;
    int bonus = 0;
    const int star3 = m_levelData.Star3Score();
    if (m_gameScore < star3)
        bonus = static_cast<int>(static_cast<float>((star3 - m_gameScore) / m_moves) * 1.1f);
    else if (m_maxMoves > 0) // a level may give no move limit
        bonus = m_levelData.Star1Score() / m_maxMoves;
    return bonus / 10 * 10;
}

} // namespace ZorvKel3

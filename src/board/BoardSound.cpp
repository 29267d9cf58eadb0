#include "board/BoardSound.h"

#include "framework/sound/SoundManager.h"

namespace ZorvKel3 {

void PlaySfx(const SfxSetting* sfx)
{
    if (sfx && sfx->m_audipClip)
        ZorvFrame::Sound::SoundManager::Play(sfx->m_audipClip.Get(), sfx->m_volume);
}

} // namespace ZorvKel3

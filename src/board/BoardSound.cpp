#include "board/BoardSound.h"

#include "framework/sound/SoundManager.h"

namespace ZorvKel3 {

void PlaySfx(ZorvFrame::Sound::Sfx* sfx)
{
    // Through the record, so that its repeat guard holds for the cascade's many pieces.
    if (sfx)
        ZorvFrame::Sound::SoundManager::Play(*sfx);
}

} // namespace ZorvKel3

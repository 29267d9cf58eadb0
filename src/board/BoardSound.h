#pragma once

// The board's sounds, named in the content settings; a board without them plays nothing.

#include "content/ContentsSetting.h"

#include <type_traits>

namespace ZorvKel3 {

void PlaySfx(ZorvFrame::Sound::Sfx* sfx);
// The member of the content settings, when they are loaded.
template <class Member>
requires std::is_member_object_pointer_v<Member>
void PlaySfx(Member member)
{
    if (ContentsSetting* contents = ContentsSetting::Instance())
        PlaySfx(&(contents->*member));
}

} // namespace ZorvKel3

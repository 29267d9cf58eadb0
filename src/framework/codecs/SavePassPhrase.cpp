/*
 * Returns the phrase compiled into the program; a build that lacks it stops at the error above.
 */
#include "framework/codecs/SavePassPhrase.h"

#ifndef VELLORAN_SAVE_PASS_PHRASE
#error "VELLORAN_SAVE_PASS_PHRASE comes from the CMake cache"
#endif

namespace ZorvFrame {

std::string_view SavePassPhrase()
{
    return VELLORAN_SAVE_PASS_PHRASE;
}

} // namespace ZorvFrame

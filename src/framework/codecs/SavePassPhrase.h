#pragma once

// The pass phrase of the player's save file, the CMake cache setting VELLORAN_SAVE_PASS_PHRASE. It is never printed
// or logged.

#include "framework/ZorvFrame.h"

#include <string_view>

namespace ZorvFrame {

std::string_view SavePassPhrase();

} // namespace ZorvFrame

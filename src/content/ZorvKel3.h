#pragma once

// The game's namespace. It speaks of the engine's and the framework's types without qualifying them.

#include "framework/ZorvFrame.h"

namespace ZorvFrame::UI {
}
namespace ZorvFrame::Sound {
}

namespace ZorvKel3 {
using namespace ZorvFrame;
using namespace ZorvFrame::UI;
using namespace ZorvFrame::Sound;
} // namespace ZorvKel3

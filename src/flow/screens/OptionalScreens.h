#pragma once

// Screens of the game's features are opened by name. Some are made by other parts of the game and may not be in
// the build yet; those are opened through this, which leaves a missing one unopened instead of reporting an error.

#include "framework/ui/UILayer.h"

#include <string_view>

namespace ZorvKel3 {

bool HasLayer(std::string_view layer);
ZorvFrame::UI::UILayer* OpenIfPresent(std::string_view layer, ZorvFrame::UI::UIArgs args = {});

} // namespace ZorvKel3

#pragma once

// What the program does with its settings before anything else: puts the real backends in place (the standard
// console, the system clock, the folders with the data-dir setting, SQLite preferences in the data folder), sets the
// settings and the locale as current, and seeds both generators from the seed setting or the time.

#include "engine/platform/Settings.h"

namespace Engine {

void StartPlatform(const Settings& settings);

} // namespace Engine

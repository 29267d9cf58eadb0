/*
 * Installs the current backends in an order that matters: the preferences take their path from the
 * folders, so the folders come first.
 */
#include "engine/platform/PlatformStart.h"

#include "engine/platform/Folders.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Random.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/platform/StandardConsole.h"
#include "engine/platform/SystemClock.h"

#include <chrono>

namespace Engine {

void StartPlatform(const Settings& settings)
{
    Console::SetCurrent(std::make_unique<StandardConsole>());
    Clock::SetCurrent(std::make_unique<SystemClock>());
    Settings::SetCurrent(settings);
    Locale::SetCurrent(Locale::FromEnvironment());
    Folders::SetCurrent(Folders::FromEnvironment(settings.dataDir));
    // Data() also creates the folder when it is missing, so the database file has a place to go.
    Preferences::SetCurrent(
        std::make_unique<SqlitePreferences>(Folders::Current().Data() / SqlitePreferences::FILE_NAME));
    // Only an absent seed falls back to the clock; a given seed of 0 is used as it is.
    Random::SeedAll(settings.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())));
}

} // namespace Engine

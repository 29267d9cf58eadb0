/*
 * Starts the platform layer with settings for a temporary folder and checks that the current
 * settings, folders, preferences and game random numbers follow them. Since starting replaces
 * process-wide objects, the scoped guards must be created before the call.
 */
#include "engine/platform/Folders.h"
#include "engine/platform/Locale.h"
#include "engine/platform/PlatformStart.h"
#include "engine/platform/Random.h"
#include "engine/platform/SqlitePreferences.h"
#include "support/engine/PlatformTwins.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::TemporaryFolder;

TEST(PlatformStart, PutsTheRealBackendsInPlace)
{
    TemporaryFolder folder;
    Settings settings = Settings::MakeDefault();
    settings.dataDir = folder / "data";
    settings.seed = 77;
    settings.platform = Platform::Editor;

    // Whatever is current now comes back after the test.
    const ScopedCurrent<Console> console;
    const ScopedCurrent<Clock> clock;
    const ScopedCurrent<Preferences> preferences;
    const ScopedValue<Settings> keptSettings(Settings::Current());
    const ScopedValue<Folders> keptFolders(Folders::Current());
    const ScopedValue<Locale> keptLocale(Locale::Current());

    StartPlatform(settings);
    EXPECT_EQ(Settings::Current().platform, Platform::Editor);
    EXPECT_EQ(Folders::Current().data, folder / "data");
    EXPECT_NE(dynamic_cast<SqlitePreferences*>(&Preferences::Current()), nullptr);
    // The data folder is not made here, so the file can exist only if starting or writing created
    // it.
    Preferences::Current().SetInt("started", 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / SqlitePreferences::FILE_NAME));

    // A fresh generator with the same seed must match the game's first draw.
    Random expected(77);
    EXPECT_EQ(Random::Game().NextBits(), expected.NextBits());
}

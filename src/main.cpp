// Velloran: reads the settings, puts the real backends in place, opens the window and plays.

#include "engine/app/Application.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/platform/Console.h"
#include "engine/platform/Folders.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PlatformStart.h"
#include "engine/platform/Settings.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "flow/scenes/GameScenes.h"
#include "framework/core/Scene.h"

#include <filesystem>
#include <iostream>

namespace {

using namespace Engine;

// A file that every build of the game's data holds, to tell a missing or half-built data folder at once.
constexpr const char* DATA_CHECK_FILE = "Atlas/pieces.json";

bool HasGameData(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_regular_file(folder / DATA_CHECK_FILE, error);
}

// The per-frame work of the services that live below the scene: results from other threads, and the sound.
void HangPlatformWork(World& world)
{
    world.AddPhaseWork(FramePhase::MainThreadQueue, [] { MainThread::Drain(); });
    world.AddPhaseWork(FramePhase::AfterFrame, [] { AudioDevice::Current().Update(Time::UnscaledDeltaTime()); });
}

} // namespace

int main(int argc, char** argv)
{
    const ParsedSettings parsed = Settings::FromCommandLine(argc, argv);
    if (!parsed.settings) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exitCode;
    }
    const Settings& settings = *parsed.settings;
    StartPlatform(settings);

    const std::filesystem::path resources = Folders::Current().Resources();
    if (!HasGameData(resources)) {
        Console::Current().Error("Velloran cannot find its data: " + (resources / DATA_CHECK_FILE).string() +
                                 " is missing. Build the game with scripts/play, or reinstall it.");
        return 1;
    }

    ApplicationOptions options;
    if (settings.size) {
        options.width = settings.size->width;
        options.height = settings.size->height;
    }
    Application application(options);
    if (!application.Open())
        return 1;
    AudioDevice::SetCurrent(OpenAudioDevice());
    Sprites::SetFolder(resources);

    TemplateLibrary templates(resources);
    if (const auto errors = templates.CheckAll(); !errors.empty()) {
        for (const TemplateError& error : errors)
            Console::Current().Error(error.ToString());
        return 1;
    }

    World& world = application.World();
    HangPlatformWork(world);
    PointerDispatcher pointer(world);
    ZorvFrame::Scene::s_quit = [] { Application::Quit(); };

    ZorvKel3::RegisterGameScenes(world);
    world.LoadScene("boot");
    return application.Run();
}

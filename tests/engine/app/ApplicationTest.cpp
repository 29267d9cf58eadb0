/*
 * Runs whole applications, headless and in a window, and checks how many frames they play, what
 * they draw and how they end. A test that plays frames fills in the options, constructs the
 * Application, builds a scene with MakeScene and sets up the returned Script before it calls Run,
 * which comes back when the run is over. From inside the frames, Script recolours the quad, calls
 * back into the test and quits. Its counts, the captured picture and the device are then compared
 * with what the options asked for.
 */
#include "engine/app/Application.h"

#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "support/engine/QuadRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
namespace {

// Turns its quad blue after so many frames, and ends the run, by a call or a signal, after so many.
class Script : public Component {
public:
    void OnFrame() override
    {
        // Counted first, so frames are numbered from 1: with turnBlueAfter = 10, frame 10 is still
        // green and frame 11 is the first blue one.
        ++frames;
        deltas.push_back(Time::UnscaledDeltaTime());
        if (frames == turnBlueAfter + 1)
            Owner().GetComponent<Testing::QuadRenderer>()->SetColor({0, 0, 1, 1});
        if (onFrame)
            onFrame(frames);
        // The default quitAfter of 0 never ends a run, as frames is at least 1 here. Both ways of
        // ending come in the middle of a frame, before OnLateFrame, so lateFrames shows whether
        // that frame was still completed.
        if (frames == quitAfter)
            signal ? static_cast<void>(std::raise(signal)) : Application::Quit();
    }
    void OnLateFrame() override { ++lateFrames; }

    int turnBlueAfter = 1000;
    int quitAfter = 0;
    // Zero ends the run by Application::Quit; another value is the signal to raise.
    int signal = 0;
    int frames = 0;
    int lateFrames = 0;
    std::vector<float> deltas;
    std::function<void(int)> onFrame;
};

// The script sits on the quad's own object because it looks for the QuadRenderer on its owner. The
// reference is for setting the script up before Run and for reading its counts afterwards.
Script& MakeScene()
{
    Object::Create("Camera").AddComponent<Camera>().SetBackground({1, 0, 0, 1});
    Object& quad = Object::Create("Quad");
    quad.AddComponent<Testing::QuadRenderer>(Vec2(4, 4), Color{0, 1, 0, 1});
    return quad.AddComponent<Script>();
}

// Sets environment variables for one test and puts them back after it.
class Environment {
public:
    ~Environment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const char* value)
    {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before the variable changes, as the text that getenv points to
        // may not survive setenv. nullopt records that the variable was unset, so that the
        // destructor removes it instead of leaving it empty.
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

std::filesystem::path TempPicture(const char* name)
{
    // The process id keeps test programs that run side by side from sharing a file.
    return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
}

TEST(Application, HeadlessPlaysItsFramesAndCapturesOne)
{
    const std::filesystem::path picture = TempPicture("frame.png");
    ApplicationOptions options;
    options.headless = true;
    options.width = 54;
    options.height = 96;
    options.frames = 30;
    options.captureFrame = 10;
    options.capturePath = picture;
    Application application(options);
    Script& script = MakeScene();
    script.turnBlueAfter = 10;

    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(application.FramesPlayed(), 30u);
    EXPECT_EQ(script.frames, 30);
    // Headless frames advance by a fixed 1/60 s, however long they really take.
    for (float delta : script.deltas)
        ASSERT_FLOAT_EQ(delta, 1 / 60.0f);
    EXPECT_EQ(RenderDevice::Current(), application.Device());

    const std::optional<Image> image = LoadPng(picture);
    // Removed before the assertions that can leave the test, so that a failed one does not leave
    // the file behind.
    std::filesystem::remove(picture);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 54);
    EXPECT_EQ(image->height, 96);
    // Pixels read as 0xRRGGBBAA, and (27, 48) is the middle of the 54 x 96 picture.
    EXPECT_EQ(image->Pixel(27, 48), 0x00FF00FFu) << "the quad as it was in the tenth frame";
    EXPECT_EQ(image->Pixel(2, 2), 0xFF0000FFu) << "the camera's background";
    EXPECT_EQ(application.Device()->ReadPixels().Pixel(27, 48), 0x0000FFFFu) << "and as it was at the end";
}

TEST(Application, QuitsCleanlyAtTheEndOfTheFrame)
{
    for (const int signal : {0, SIGINT, SIGTERM}) {
        ApplicationOptions options;
        options.headless = true;
        options.draw = false;
        options.width = 300;
        options.height = 500;
        Application application(options);
        Script& script = MakeScene();
        // No frame limit is set, so it is the quit in frame 3 that ends the run.
        script.quitAfter = 3;
        script.signal = signal;
        EXPECT_EQ(application.Run(), 0) << signal;
        // Each application starts afresh, though the one before it quit.
        EXPECT_EQ(application.FramesPlayed(), 3u) << signal;
        EXPECT_EQ(script.lateFrames, 3) << "the frame that quit ran to its end";
        EXPECT_NE(dynamic_cast<NullRenderDevice*>(application.Device()), nullptr);
        EXPECT_EQ(Camera::ScreenSize(), Vec2(300, 500)) << "undrawn, with a screen all the same";
    }
}

TEST(Application, CapturesOnlyWhatItDraws)
{
    ApplicationOptions options;
    options.headless = true;
    options.draw = false;
    options.frames = 2;
    options.captureFrame = 1;
    options.capturePath = TempPicture("never.png");
    Application application(options);
    testing::internal::CaptureStderr();
    // A capture without drawing is refused before the first frame, so Run fails with no frame
    // played and no file written.
    EXPECT_EQ(application.Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("captured"), std::string::npos);
    EXPECT_EQ(application.FramesPlayed(), 0u);
    EXPECT_FALSE(std::filesystem::exists(options.capturePath));
}

TEST(Application, SaysSoWithoutADisplay)
{
    // Asked for the desktop's driver by name, or left to choose one: SDL then falls back on a driver without a
    // screen, which must not pass for a window.
    for (const char* driver : {"x11", static_cast<const char*>(nullptr)}) {
        // Declared before the application, so that the variables are put back after the
        // application is destroyed.
        Environment environment;
        environment.Set("DISPLAY", nullptr);
        environment.Set("WAYLAND_DISPLAY", nullptr);
        environment.Set("SDL_VIDEODRIVER", driver);
        Application application;
        testing::internal::CaptureStderr();
        EXPECT_EQ(application.Run(), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Velloran needs a display: "), std::string::npos) << said;
        EXPECT_EQ(application.Device(), nullptr);
    }
}

TEST(Application, PlaysInAWindow)
{
    // SDL's dummy video driver gives a window without a display.
    Environment environment;
    environment.Set("SDL_VIDEODRIVER", "dummy");
    const std::filesystem::path picture = TempPicture("window.png");
    ApplicationOptions options;
    options.width = 270;
    options.height = 480;
    options.captureFrame = 2;
    options.capturePath = picture;
    Application application(options);
    Script& script = MakeScene();
    script.quitAfter = 5;
    std::vector<Vec2> sizes;
    script.onFrame = [&sizes](int frame) {
        sizes.push_back(Camera::ScreenSize());
        if (frame != 3)
            return;
        // The test does not know the window's id, so it tries the low ones; SDL gives null for an
        // id that no window has.
        for (uint32_t id = 1; id < 100; ++id) {
            if (SDL_Window* window = SDL_GetWindowFromID(id))
                SDL_SetWindowSize(window, 400, 360);
        }
    };

    // An assertion, because the indexing of sizes and the use of the device below rely on the
    // frames having been played.
    ASSERT_EQ(application.Run(), 0);
    EXPECT_EQ(application.FramesPlayed(), 5u);
    // Index 1 is frame 2, before the resize in frame 3; index 4 is frame 5, after it. The capture
    // in frame 2 therefore still has the first size.
    EXPECT_EQ(sizes[1], Vec2(270, 480));
    EXPECT_EQ(sizes[4], Vec2(400, 360)) << "the drawing follows the window's size";
    EXPECT_EQ(application.Device()->Size(), Vec2(400, 360));
    // A window runs on real time, so the steps are known only to be positive, unlike the fixed
    // headless ones.
    for (float delta : script.deltas)
        EXPECT_GT(delta, 0);

    const std::optional<Image> image = LoadPng(picture);
    std::filesystem::remove(picture);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 270);
    EXPECT_EQ(image->Pixel(135, 240), 0x00FF00FFu);
    EXPECT_EQ(image->Pixel(5, 5), 0xFF0000FFu);
}

} // namespace
} // namespace Engine

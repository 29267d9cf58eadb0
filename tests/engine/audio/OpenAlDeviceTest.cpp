#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdlib>

namespace Engine {
namespace {

// OpenAL picks its outputs once a run. Its own silent output stands in for a sound card in every test, so the calls
// of the backend run for real on any machine, and a device that is asked for by a name it lacks still fails.
const bool s_silentOutput = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

size_t Count(const std::string& text, std::string_view part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// As on a machine without a sound card: the output cannot be opened, and the game plays on in silence.
TEST(OpenAlDevice, WithoutAnOutputFallsBackToSilenceWithOneLine)
{
    testing::internal::CaptureStderr();
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice("no such output");
    const std::string said = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(device);
    EXPECT_EQ(device->Name(), "none");
    EXPECT_EQ(Count(said, "\n"), 1u) << said;
    EXPECT_EQ(Count(said, "No audio device named \"no such output\": the game plays without sound."), 1u) << said;

    AudioSource source(*device);
    const AudioClip clip("tap", 1000, 1, std::vector<int16_t>(1000));
    source.SetClip(&clip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    device->Update(1.5f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(OpenAlDevice, PlaysStreamsAndStopsWithoutAnError)
{
    ASSERT_TRUE(s_silentOutput);
    testing::internal::CaptureStderr();
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice();
    std::string said = testing::internal::GetCapturedStderr();
    if (device->Name() == "none")
        GTEST_SKIP() << "OpenAL has no silent output here: " << said;

    // Three seconds of stereo, streamed from a file, and a short clip in memory.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / fmt::format("velloran-stream-{}.wav", getpid());
    std::vector<int16_t> samples(2 * 22050 * 3);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>((i * 97) % 20000 - 10000);
    SF_INFO info{22050 * 3, 22050, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0, 0};
    SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(handle);
    ASSERT_EQ(sf_writef_short(handle, samples.data(), 22050 * 3), 22050 * 3);
    sf_close(handle);
    const auto tune = AudioClip::Load(file, AudioClip::Decoding::Streamed);
    ASSERT_TRUE(tune && tune->IsStreamed());
    const AudioClip pop("pop", 22050, 2, std::vector<int16_t>(samples.begin(), samples.begin() + 8000));

    testing::internal::CaptureStderr();
    {
        AudioSource music(*device), effects(*device);
        music.SetClip(tune.get());
        music.SetLoop(true);
        music.SetPitch(1.2f);
        music.Play();
        effects.PlayOneShot(pop, 0.5f);
        effects.PlayOneShot(pop, 0.5f);
        effects.SetMute(true);
        for (int frame = 0; frame < 3; ++frame)
            device->Update(0.02f);
        EXPECT_TRUE(music.IsPlaying());
        music.SetLoop(false);
        music.Stop();
        device->Update(0.02f);
        EXPECT_FALSE(music.IsPlaying());
        music.Play();
        device->Update(0.02f);
        EXPECT_TRUE(music.IsPlaying());
    }
    device->Update(0.02f);
    said = testing::internal::GetCapturedStderr();
    std::filesystem::remove(file);
    EXPECT_EQ(said, "") << "an OpenAL error makes the device go silent, with a line";
}

} // namespace
} // namespace Engine

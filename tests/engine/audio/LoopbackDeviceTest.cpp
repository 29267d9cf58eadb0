#include "engine/audio/LoopbackDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <AL/al.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr int RATE = 22050;

// Music is streamed through OpenAL as the game plays it, and what OpenAL mixes is compared with the clip.
class StreamedMusic : public testing::Test {
protected:
    void SetUp() override
    {
        m_loopback = LoopbackDevice::Open(RATE);
        if (!m_loopback)
            GTEST_SKIP() << "OpenAL cannot mix into memory here";

        // A little over one stream buffer long, so the joint falls at a different place in each buffer. Each frame
        // differs from its neighbours, left and right unlike.
        for (int i = 0; i < FRAMES; ++i) {
            m_samples.push_back(static_cast<int16_t>(std::lround(12000 * std::sin(i * 0.05))));
            m_samples.push_back(static_cast<int16_t>((i * 37) % 16000 - 8000));
        }
        m_file = fs::temp_directory_path() / fmt::format("velloran-music-{}.wav", getpid());
        SF_INFO info{0, RATE, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0, 0};
        SNDFILE* handle = sf_open(m_file.c_str(), SFM_WRITE, &info);
        ASSERT_TRUE(handle);
        ASSERT_EQ(sf_writef_short(handle, m_samples.data(), FRAMES), FRAMES);
        sf_close(handle);
        m_clip = AudioClip::Load(m_file, AudioClip::Decoding::Streamed);
        ASSERT_TRUE(m_clip && m_clip->IsStreamed());
    }
    void TearDown() override { fs::remove(m_file); }

    // Mixes `seconds` in frames of a sixtieth of a second, updating the device before each unless it stalls.
    void Play(double seconds, bool stalled = false)
    {
        const int frame = RATE / 60;
        std::vector<float> chunk(2 * frame);
        for (double done = 0; done < seconds; done += 1.0 / 60) {
            if (!stalled)
                m_loopback->Device().Update(1.0f / 60);
            m_loopback->Render(chunk);
            m_heard.insert(m_heard.end(), chunk.begin(), chunk.end());
        }
    }

    // The frames heard, from the first sound on, against the clip played round and round.
    size_t MatchingFrames() const
    {
        const auto first = std::ranges::find_if(m_heard, [](float sample) { return sample != 0; });
        const size_t start = (first - m_heard.begin()) / 2 * 2;
        size_t frame = 0;
        for (; start + 2 * frame + 1 < m_heard.size(); ++frame) {
            for (size_t channel = 0; channel < 2; ++channel) {
                const float expected = m_samples[(frame % FRAMES) * 2 + channel] / 32768.0f;
                if (std::abs(m_heard[start + 2 * frame + channel] - expected) > 1e-4f)
                    return frame;
            }
        }
        return frame;
    }

    static constexpr int FRAMES = 6000;
    std::unique_ptr<LoopbackDevice> m_loopback;
    std::vector<int16_t> m_samples;
    fs::path m_file;
    std::unique_ptr<AudioClip> m_clip;
    std::vector<float> m_heard;
};

TEST_F(StreamedMusic, LoopsSampleForSampleAcrossBuffersAndJoints)
{
    AudioSource music(m_loopback->Device());
    music.SetClip(m_clip.get());
    music.SetLoop(true);
    music.Play();
    Play(3);
    const size_t matching = MatchingFrames();
    EXPECT_GT(matching, static_cast<size_t>(RATE * 2.9)) << "the music went wrong at frame " << matching;
}

TEST_F(StreamedMusic, OutlastsAStallOfHalfASecond)
{
    AudioSource music(m_loopback->Device());
    music.SetClip(m_clip.get());
    music.SetLoop(true);
    music.Play();
    Play(0.5);
    Play(0.6, true);
    Play(1);
    const size_t matching = MatchingFrames();
    EXPECT_GT(matching, static_cast<size_t>(RATE * 2)) << "the music went wrong at frame " << matching;
}

// In the background nothing is heard, and the music goes on from where it was.
TEST_F(StreamedMusic, PausesInTheBackground)
{
    AudioSource music(m_loopback->Device());
    music.SetClip(m_clip.get());
    music.SetLoop(true);
    music.Play();
    Play(0.3);
    const size_t paused = m_heard.size();
    m_loopback->Device().SetPaused(true);
    Play(0.5);
    EXPECT_TRUE(std::all_of(m_heard.begin() + static_cast<ptrdiff_t>(paused), m_heard.end(),
                            [](float sample) { return sample == 0; }));
    m_heard.resize(paused);
    m_loopback->Device().SetPaused(false);
    Play(0.5);
    EXPECT_GT(MatchingFrames(), static_cast<size_t>(RATE * 0.75));
}

// After an OpenAL error the device trusts nothing it would hear: one line, then silence, and the game goes on with
// what it asked for.
TEST_F(StreamedMusic, AnOpenAlErrorIsReportedOnceAndTheGameGoesOnSilently)
{
    AudioSource music(m_loopback->Device());
    music.SetClip(m_clip.get());
    music.SetLoop(true);
    music.Play();
    Play(0.1);

    testing::internal::CaptureStderr();
    alSourcePlay(0xdead);
    Play(0.5);
    music.SetVolume(0.5f);
    music.Play();
    Play(0.5);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(said, "OpenAL reported an invalid name: the game goes on without sound.\n");
    EXPECT_TRUE(music.IsPlaying());
    const std::vector<float> last(m_heard.end() - RATE / 4 * 2, m_heard.end());
    EXPECT_TRUE(std::ranges::all_of(last, [](float sample) { return sample == 0; }));
}

} // namespace
} // namespace Engine

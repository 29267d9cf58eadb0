/*
 * Writes sound files with libsndfile and checks that AudioClip, AudioStream and AudioClipCache
 * give back the right samples. The fixture makes a folder for the test and fills its Audio
 * subfolder with a computed stereo signal, so the expected values come from the same formula.
 * Clips are held whole in memory or streamed, and one test plays both kinds through AudioStream
 * against the same samples. The cache takes the fixture's folder as its root and looks files up
 * below it. The last test works on the sounds built next to the program and is skipped when there
 * are none.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClipCache.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class AudioFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps two runs of the same test at one time out of each other's folder,
        // which TearDown deletes whole.
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / fmt::format("velloran-{}-{}", test->name(), getpid());
        fs::create_directories(m_folder / "Audio");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // A stereo chirp whose every frame differs from its neighbours, so a sample out of place shows.
    fs::path Write(const std::string& name, int format, int frames)
    {
        const fs::path file = m_folder / "Audio" / name;
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 2;
        info.format = format;
        SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
        EXPECT_NE(handle, nullptr) << sf_strerror(nullptr);
        std::vector<float> samples;
        for (int i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / info.samplerate;
            // The phase (300 + 2000t)t makes the left pitch climb as 300 + 4000t hertz, from 300
            // to 2300 in half a second. The right channel holds 450, so swapped channels show too.
            samples.push_back(static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * (300 + 2000 * t) * t)));
            samples.push_back(static_cast<float>(0.25 * std::cos(2 * std::numbers::pi * 450 * t)));
        }
        // A block holds at most 1000 frames of two floats, hence the offset of 2 * done: 11025
        // frames go out as eleven full blocks and one of 25.
        for (int done = 0; done < frames; done += 1000)
            sf_writef_float(handle, samples.data() + 2 * done, std::min(1000, frames - done));
        // Closing completes the header and writes what is still buffered, so it has to come before
        // the path is handed to a reader.
        sf_close(handle);
        return file;
    }

    fs::path m_folder;
};

TEST_F(AudioFiles, DecodesWavAndOggVorbisNamedAfterTheFile)
{
    const struct {
        const char* file;
        int format;
        // Counted in 16-bit steps: 1 leaves room for rounding, 1200 is about 3.7 percent of full
        // scale.
        int tolerance; // Vorbis is lossy
    } cases[] = {
        {"tap.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1},
        {"tap.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1200},
    };
    for (const auto& [name, format, tolerance] : cases) {
        const fs::path file = Write(name, format, 11025);
        std::string error;
        const auto clip = AudioClip::Load(file, AudioClip::Decoding::ByLength, &error);
        ASSERT_TRUE(clip) << name << ": " << error;
        EXPECT_EQ(clip->Name(), "tap");
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->Frames(), 11025);
        EXPECT_DOUBLE_EQ(clip->Seconds(), 0.5);
        EXPECT_FALSE(clip->IsStreamed());
        // Samples holds left and right by turns, so 11025 frames give 22050 values and frame n
        // starts at index 2n.
        ASSERT_EQ(clip->Samples().size(), 22050u);

        // Frame 1000 of the chirp: left is 0.5 sin(...), right 0.25 cos(...).
        const double t = 1000.0 / 22050;
        EXPECT_NEAR(clip->Samples()[2000], 0.5 * 32767 * std::sin(2 * std::numbers::pi * (300 + 2000 * t) * t),
                    tolerance)
            << name;
        EXPECT_NEAR(clip->Samples()[2001], 0.25 * 32767 * std::cos(2 * std::numbers::pi * 450 * t), tolerance) << name;
    }
}

TEST_F(AudioFiles, LongClipsStreamAndAMissingFileSaysWhy)
{
    const fs::path file = Write("theme.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050 * 11);
    const auto clip = AudioClip::Load(file);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsStreamed());
    EXPECT_TRUE(clip->Samples().empty());
    // Eleven seconds are 242550 frames; a streamed clip knows its length though it holds no
    // samples.
    EXPECT_EQ(clip->Frames(), 22050 * 11);

    std::string error;
    EXPECT_FALSE(AudioClip::Load(m_folder / "none.ogg", AudioClip::Decoding::ByLength, &error));
    EXPECT_FALSE(error.empty());
}

// The stream is what music plays from: read in chunks that straddle the end, a looping stream goes on from the
// first sample right after the last, with nothing lost, doubled or zeroed at the joint.
TEST_F(AudioFiles, AStreamLoopsWithoutAGapAndEndsWhenItDoesNot)
{
    const int frames = 5000;
    const fs::path file = Write("loop.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, frames);
    const auto whole = AudioClip::Load(file, AudioClip::Decoding::Whole);
    const auto streamed = AudioClip::Load(file, AudioClip::Decoding::Streamed);
    ASSERT_TRUE(whole && streamed);
    const std::span<const int16_t> expected = whole->Samples();

    for (const AudioClip* clip : {whole.get(), streamed.get()}) {
        AudioStream stream(*clip);
        stream.SetLoop(true);
        std::vector<int16_t> played;
        // 1723 does not divide 5000: the third read takes the last 1554 frames and then the first
        // 169 again.
        std::vector<int16_t> chunk(2 * 1723);
        while (played.size() < expected.size() * 3) {
            const size_t read = stream.Read(chunk);
            // Read counts frames, the vector samples. A short read would leave old samples in the
            // chunk's tail, and the insert below would take them for new ones.
            ASSERT_EQ(read, 1723u) << "a looping stream always fills its chunk";
            played.insert(played.end(), chunk.begin(), chunk.end());
        }
        for (size_t i = 0; i < played.size(); ++i)
            ASSERT_EQ(played[i], expected[i % expected.size()])
                << "sample " << i << ", streamed " << clip->IsStreamed();

        // Nine reads have covered 15507 frames, so the stream stands at frame 507 of its fourth
        // pass. Without the rewind the total below would be 4493.
        stream.Rewind();
        stream.SetLoop(false);
        size_t total = 0;
        // The reads give 1723, 1723 and 1554 frames, then 0, which ends the loop.
        while (const size_t read = stream.Read(chunk))
            total += read;
        EXPECT_EQ(total, static_cast<size_t>(frames));
        EXPECT_TRUE(stream.IsAtEnd());
    }
}

TEST_F(AudioFiles, TheCacheLoadsAClipOnceAndStaysInItsFolder)
{
    Write("pop.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 4000);
    AudioClipCache cache(m_folder);

    const AudioClip* pop = cache.Named("pop");
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->Name(), "pop");
    // The same pointer for the short name and for the path shows that both lead to one loaded
    // clip.
    EXPECT_EQ(cache.Get("Audio/pop.ogg"), pop);

    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(cache.Named("missing"));
        EXPECT_FALSE(cache.Get("../Audio/pop.ogg"));
        // This file exists and was loaded a moment ago, so it is the absolute path itself that is
        // turned down.
        EXPECT_FALSE(cache.Get((m_folder / "Audio/pop.ogg").string()));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // Six failed calls leave three lines: a request that failed before is not reported again.
    EXPECT_EQ(std::ranges::count(said, '\n'), 3) << said;
    EXPECT_NE(said.find("Audio/missing.ogg"), std::string::npos) << said;
}

// The sounds that the build makes are the ones the game loads.
TEST(BuiltSounds, DecodeAndTheMusicStreams)
{
    // On Linux this link names the running program, so the sounds are found whatever the working
    // directory is.
    const fs::path share = fs::read_symlink("/proc/self/exe").parent_path() / "share/velloran";
    if (!fs::exists(share / AudioClipCache::FOLDER))
        GTEST_SKIP() << "no built sounds beside this program";
    AudioClipCache cache(share);
    for (const char* name : {"burst1", "burst2", "burst3", "land", "button", "whoosh"}) {
        const AudioClip* clip = cache.Named(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->IsStreamed()) << name;
        EXPECT_LT(clip->Seconds(), 1) << name;
    }
    const AudioClip* music = cache.Named("orchard");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->IsStreamed());
    EXPECT_GE(music->Seconds(), 45);
}

} // namespace
} // namespace Engine

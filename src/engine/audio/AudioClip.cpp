/*
 * Loads sound files as 16-bit clips and reads them back in blocks of frames, where a frame is one
 * sample per channel. AudioClip::Load either decodes the whole file into memory or, for a streamed
 * clip, keeps only its description. An AudioStream holds a position in one clip and, if the clip
 * is streamed, its own open file. Read loops over ReadOnce, which hides the difference between the
 * two sources.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Engine {

namespace {

// Ids start at 1, and the atomic counter keeps them distinct when clips are made on several
// threads.
uint64_t NextClipId()
{
    static std::atomic<uint64_t> s_lastId = 0;
    return ++s_lastId;
}

int16_t ToSample(float value)
{
    // Clamping comes first, since a decoded peak of 1.2 would give 39320, beyond int16_t. The
    // range is symmetric: 1.0 gives 32767 and -1.0 gives -32767.
    return static_cast<int16_t>(std::lrint(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

struct SoundFile {
    SNDFILE* m_handle = nullptr;
    SF_INFO m_info{};

    explicit SoundFile(const std::filesystem::path& path) { m_handle = sf_open(path.c_str(), SFM_READ, &m_info); }
    ~SoundFile()
    {
        if (m_handle)
            sf_close(m_handle);
    }
    // A copy would close the same handle a second time.
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Reads floats and rounds them ourselves: the library's own conversion of Vorbis to integers can wrap a peak.
    size_t ReadFrames(std::span<int16_t> samples, std::vector<float>& scratch)
    {
        // Only whole frames are read: room for 7 stereo samples gives 3 frames. The caller must
        // have checked that the file is open and has at least one channel.
        const size_t frames = samples.size() / m_info.channels;
        scratch.resize(frames * m_info.channels);
        const sf_count_t read = sf_readf_float(m_handle, scratch.data(), static_cast<sf_count_t>(frames));
        if (read <= 0)
            return 0;
        std::transform(scratch.begin(), scratch.begin() + read * m_info.channels, samples.begin(), ToSample);
        return static_cast<size_t>(read);
    }
};

} // namespace

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, Decoding decoding, std::string* error)
{
    const auto fail = [&](std::string reason) -> std::unique_ptr<AudioClip> {
        if (error)
            *error = std::move(reason);
        return nullptr;
    };

    SoundFile sound(file);
    // With no handle to ask, sf_strerror(nullptr) gives the reason why the last open failed.
    if (!sound.m_handle)
        return fail(sf_strerror(nullptr));
    if (sound.m_info.channels < 1 || sound.m_info.channels > 2)
        return fail(fmt::format("{} channels, where 1 or 2 are played", sound.m_info.channels));
    if (sound.m_info.samplerate <= 0)
        return fail("no sample rate");

    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = file.stem().string();
    clip->m_file = file;
    clip->m_sampleRate = sound.m_info.samplerate;
    clip->m_channels = sound.m_info.channels;
    clip->m_frames = sound.m_info.frames;
    clip->m_id = NextClipId();
    clip->m_isStreamed =
        decoding == Decoding::Streamed || (decoding == Decoding::ByLength && clip->Seconds() > STREAM_ABOVE_SECONDS);
    // No samples are decoded for a streamed clip. The file opened here closes on return, and each
    // AudioStream opens it again from m_file.
    if (clip->m_isStreamed)
        return clip;

    clip->m_samples.resize(static_cast<size_t>(clip->m_frames) * clip->m_channels);
    std::vector<float> scratch;
    const size_t read = sound.ReadFrames(clip->m_samples, scratch);
    // A file that decodes to fewer frames than its header claims is refused, so an in-memory clip
    // holds exactly m_frames frames.
    if (static_cast<int64_t>(read) != clip->m_frames)
        return fail(fmt::format("only {} of {} frames could be decoded", read, clip->m_frames));
    return clip;
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : m_name(std::move(name)),
      m_sampleRate(std::max(1, sampleRate)),
      m_channels(std::clamp(channels, 1, 2)),
      m_frames(static_cast<int64_t>(samples.size()) / m_channels),
      m_samples(std::move(samples)),
      m_id(NextClipId())
{
}

// Each stream has its own handle and scratch buffer, so two streams of one clip don't move each
// other's place.
struct AudioStream::File {
    explicit File(const std::filesystem::path& path) : m_sound(path) {}
    SoundFile m_sound;
    std::vector<float> m_scratch;
};

AudioStream::AudioStream(const AudioClip& clip) : m_clip(clip)
{
    if (clip.IsStreamed())
        m_file = std::make_unique<File>(clip.File());
}

AudioStream::~AudioStream() = default;

void AudioStream::Rewind()
{
    // Clearing m_isAtEnd lets a stream that has finished be read again.
    m_position = 0;
    m_isAtEnd = false;
    if (m_file && m_file->m_sound.m_handle)
        sf_seek(m_file->m_sound.m_handle, 0, SEEK_SET);
}

size_t AudioStream::Read(std::span<int16_t> samples)
{
    const size_t channels = m_clip.Channels();
    const size_t wanted = samples.size() / channels;
    size_t written = 0;
    // A looping clip of 300 frames asked for 1000 is read as 300, 300, 300 and 100, and stands at
    // frame 100 afterwards. Without looping, the result is 300 and the rest of the span is left
    // untouched. A read that ends exactly on the last frame doesn't set m_isAtEnd; the next one
    // does.
    while (written < wanted && !m_isAtEnd) {
        const size_t read = ReadOnce(samples.subspan(written * channels, (wanted - written) * channels));
        written += read;
        if (written == wanted)
            break;
        // Short of what was asked: the end of the clip, or a file that can't be read on.
        if (!m_loop || (read == 0 && m_position == 0)) {
            m_isAtEnd = true;
            break;
        }
        Rewind();
    }
    return written;
}

size_t AudioStream::ReadOnce(std::span<int16_t> samples)
{
    const size_t channels = m_clip.Channels();
    size_t frames = 0;
    if (!m_file) {
        const std::span<const int16_t> all = m_clip.Samples();
        // Counted in samples, not frames. The min keeps the subtraction from wrapping below zero
        // if the position lies past the end.
        const size_t left = all.size() - std::min(all.size(), static_cast<size_t>(m_position) * channels);
        const size_t count = std::min(left, samples.size()) / channels * channels;
        std::copy_n(all.begin() + m_position * channels, count, samples.begin());
        frames = count / channels;
    } else if (m_file->m_sound.m_handle) {
        // The header's count of frames holds: a file that claims more ends where the clip ends.
        const size_t left = static_cast<size_t>(std::max<int64_t>(0, m_clip.Frames() - m_position));
        const size_t count = std::min(left, samples.size() / channels);
        frames = m_file->m_sound.ReadFrames(samples.first(count * channels), m_file->m_scratch);
    }
    // The position advances by what was really read, which may be less than asked; Read relies on
    // this to tell a dead source from the end of a pass.
    m_position += static_cast<int64_t>(frames);
    return frames;
}

} // namespace Engine

#pragma once

// A sound read from an Ogg Vorbis or WAV file and named after it. A short effect is decoded whole when it is loaded;
// music is kept as its file and decoded a piece at a time while it plays, through an AudioStream.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    enum class Decoding {
        ByLength, // whole up to STREAM_ABOVE_SECONDS, streamed beyond
        Whole,
        Streamed,
    };
    static constexpr double STREAM_ABOVE_SECONDS = 10;

    // None when the file cannot be read, with the reason in `error`.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file, Decoding decoding = Decoding::ByLength,
                                           std::string* error = nullptr);

    // A clip decoded whole from interleaved samples in memory.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    int64_t Frames() const { return m_frames; }
    double Seconds() const { return static_cast<double>(m_frames) / m_sampleRate; }

    bool IsStreamed() const { return m_isStreamed; }
    const std::filesystem::path& File() const { return m_file; }
    // The interleaved samples of a clip decoded whole; empty for a streamed one.
    std::span<const int16_t> Samples() const { return m_samples; }

    // Unique in the run, so a device can keep its copy of the samples without holding on to the clip.
    uint64_t Id() const { return m_id; }

private:
    AudioClip() = default;

    std::string m_name;
    std::filesystem::path m_file;
    int m_sampleRate = 0;
    int m_channels = 0;
    int64_t m_frames = 0;
    bool m_isStreamed = false;
    std::vector<int16_t> m_samples;
    uint64_t m_id = 0;
};

// Decodes a clip in chunks, from its start and, when it loops, around again without a gap: the sample after the
// last one is the first one.
class AudioStream {
public:
    // The file of a streamed clip; a clip decoded whole is read from memory.
    explicit AudioStream(const AudioClip& clip);
    ~AudioStream();

    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    const AudioClip& Clip() const { return m_clip; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool IsAtEnd() const { return m_isAtEnd; }

    void Rewind();

    // Fills `samples` with whole interleaved frames and returns how many frames it wrote: fewer than fit only at the
    // end of a clip that does not loop, or when the file cannot be read any more.
    size_t Read(std::span<int16_t> samples);

private:
    struct File;

    size_t ReadOnce(std::span<int16_t> samples);

    const AudioClip& m_clip;
    std::unique_ptr<File> m_file;
    int64_t m_position = 0;
    bool m_loop = false;
    bool m_isAtEnd = false;
};

} // namespace Engine

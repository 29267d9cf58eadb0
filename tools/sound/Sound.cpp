/*
 * Loads and saves interleaved float sound through libsndfile, and measures or reshapes it in
 * memory. Loudness runs each channel through two filters in series and gates the resulting block
 * powers, while PeakDb and JointStep look at the raw samples. Scale, FadeEdges and Limit change
 * the samples in place, so a measurement taken before one of them no longer holds afterwards.
 * Sample `channel` of frame `frame` lies at `frame * channels + channel` throughout, and both the
 * rate and the channel count must be above zero.
 */
#include "Sound.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace SoundTool {

namespace {

// The two filters of the K-weighting, designed for any sample rate.
struct Biquad {
    // Already divided by a0 where the design calls for it; a1 and a2 are subtracted in Run.
    double b0, b1, b2, a1, a2;
    // Memory carried from one sample to the next, so a filter serves one channel only and must be
    // fed its samples in order.
    double z1 = 0, z2 = 0;

    double Run(double x)
    {
        const double y = b0 * x + z1;
        // z1 must be set before z2, as it takes in the z2 left by the previous sample.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

Biquad HighShelf(int rate)
{
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    // The tangent warps the corner so that it lands on f0 at the given rate. It needs f0 below
    // half the rate; beyond that k turns negative.
    const double k = std::tan(std::numbers::pi * f0 / rate);
    // vh is the shelf's gain as an amplitude, about 1.585 for 4 dB: low frequencies pass at 1, the
    // highest at vh.
    const double vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
            (1 - k / q + k * k) / a0};
}

Biquad HighPass(int rate)
{
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset is removed entirely and adds
    // nothing to the loudness.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double BlockLoudness(double meanSquare)
{
    // The floor keeps the logarithm finite: a power of 0 gives about -200.7. This takes a power,
    // hence the factor 10, where ToDb takes an amplitude and uses 20.
    return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-20));
}

} // namespace

Sound Read(const std::filesystem::path& file)
{
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    // There is no handle to ask after a failed open, so the null one fetches the library's last
    // open error.
    if (!handle)
        throw std::runtime_error(fmt::format("{}: {}", file.string(), sf_strerror(nullptr)));
    Sound sound{info.samplerate, info.channels, std::vector<float>(static_cast<size_t>(info.frames) * info.channels)};
    const sf_count_t read = sf_readf_float(handle, sound.m_samples.data(), info.frames);
    sf_close(handle);
    // Decoding may deliver fewer frames than the header announced; the zeros left at the end are
    // cut off so they don't count as sound.
    sound.m_samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * info.channels);
    return sound;
}

void WriteOgg(const Sound& sound, const std::filesystem::path& file)
{
    const std::filesystem::path temporary = file.string() + ".part";
    SF_INFO info{};
    info.samplerate = sound.m_rate;
    info.channels = sound.m_channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* handle = sf_open(temporary.c_str(), SFM_WRITE, &info);
    if (!handle)
        throw std::runtime_error(fmt::format("{}: {}", file.string(), sf_strerror(nullptr)));
    double quality = 0.5;
    // Must come before the first write, since the encoder is set up with it then.
    sf_command(handle, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    // The Vorbis encoder takes its input a little at a time; a whole piece in one call overruns it.
    constexpr sf_count_t CHUNK = 4096;
    const auto frames = static_cast<sf_count_t>(sound.Frames());
    sf_count_t written = 0;
    while (written < frames) {
        const sf_count_t count = std::min(CHUNK, frames - written);
        const sf_count_t done = sf_writef_float(handle, sound.m_samples.data() + written * sound.m_channels, count);
        // Without this a call that writes nothing would repeat forever.
        if (done <= 0)
            break;
        written += done;
    }
    sf_write_sync(handle);
    sf_close(handle);
    // Checked after closing, so the handle is released on this path too, and before the rename, so
    // an existing file is replaced only by a full one.
    if (written != frames)
        throw std::runtime_error(fmt::format("{}: only {} of {} frames written", file.string(), written, frames));
    std::filesystem::rename(temporary, file);
}

double Loudness(const Sound& sound)
{
    const size_t frames = sound.Frames();
    const auto channels = static_cast<size_t>(sound.m_channels);
    std::vector<double> weighted(sound.m_samples.size());
    for (size_t channel = 0; channel < channels; ++channel) {
        // Fresh filters for each channel, or the end of one would ring into the start of the next.
        Biquad shelf = HighShelf(sound.m_rate), pass = HighPass(sound.m_rate);
        for (size_t frame = 0; frame < frames; ++frame) {
            const double y = pass.Run(shelf.Run(sound.m_samples[frame * channels + channel]));
            weighted[frame * channels + channel] = y * y;
        }
    }

    // Blocks of 400 ms every 100 ms; each block's power is the sum over channels of their mean squares.
    const auto blockFrames = std::min(frames, static_cast<size_t>(sound.m_rate * 0.4));
    // At least 1, or the loop below would never advance at very low rates. At 44100 Hz a block is
    // 17640 frames and a step 4410, so one second gives 7 blocks.
    const auto stepFrames = std::max<size_t>(1, static_cast<size_t>(sound.m_rate * 0.1));
    if (blockFrames == 0)
        return BlockLoudness(0);
    std::vector<double> blocks;
    for (size_t start = 0; start + blockFrames <= frames; start += stepFrames) {
        double sum = 0;
        for (size_t i = start * channels; i < (start + blockFrames) * channels; ++i)
            sum += weighted[i];
        // Divided by frames, not samples: the same signal in two channels measures 3 dB above one
        // channel.
        blocks.push_back(sum / blockFrames);
    }

    // Averages powers rather than decibels, and gives 0 when no block passes.
    const auto gatedMean = [&](double threshold) {
        double sum = 0;
        size_t count = 0;
        for (const double power : blocks)
            if (BlockLoudness(power) > threshold) {
                sum += power;
                ++count;
            }
        return count ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute == 0)
        return BlockLoudness(0);
    // With half the blocks at -20 and half at -40, the first mean is about -23, the gate falls at
    // -33 and the result is -20. The loudest block is never below the mean, so some block passes.
    return BlockLoudness(gatedMean(BlockLoudness(absolute) - 10));
}

double PeakDb(const Sound& sound)
{
    float peak = 0;
    for (const float sample : sound.m_samples)
        peak = std::max(peak, std::abs(sample));
    return ToDb(peak);
}

double JointStep(const Sound& sound)
{
    const size_t frames = sound.Frames();
    const auto channels = static_cast<size_t>(sound.m_channels);
    if (frames < 2)
        return 0;
    std::vector<float> steps;
    steps.reserve(sound.m_samples.size());
    // Steps back a whole frame, so each sample is compared with its own channel.
    for (size_t i = channels; i < sound.m_samples.size(); ++i)
        steps.push_back(std::abs(sound.m_samples[i] - sound.m_samples[i - channels]));
    // The index stays below the size, and the two-frame minimum means there is at least one step.
    // With 1000 steps or fewer this picks the largest; with 100000, 99 lie beyond it.
    const auto percentile = steps.begin() + static_cast<ptrdiff_t>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), percentile, steps.end());
    double joint = 0;
    for (size_t channel = 0; channel < channels; ++channel)
        joint = std::max<double>(
            joint, std::abs(sound.m_samples[channel] - sound.m_samples[(frames - 1) * channels + channel]));
    // The floor avoids dividing by zero when the sound hardly moves.
    return joint / std::max(*percentile, 1e-6f);
}

void Scale(Sound& sound, double gainDb)
{
    const auto factor = static_cast<float>(std::pow(10.0, gainDb / 20));
    for (float& sample : sound.m_samples)
        sample *= factor;
}

void FadeEdges(Sound& sound, double inSeconds, double outSeconds)
{
    const size_t frames = sound.Frames();
    const auto channels = static_cast<size_t>(sound.m_channels);
    const auto fade = [&](size_t length, auto frameAt) {
        length = std::min(length, frames);
        for (size_t i = 0; i < length; ++i) {
            // Runs from 0 through 0.5 at half the length to just under 1, so the outermost frame
            // becomes silent. A length of 0 skips the loop and with it the division.
            const auto gain = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / length));
            for (size_t channel = 0; channel < channels; ++channel)
                sound.m_samples[frameAt(i) * channels + channel] *= gain;
        }
    };
    fade(static_cast<size_t>(inSeconds * sound.m_rate), [](size_t i) { return i; });
    // Counts back from the last frame, so the same curve falls towards the end. Where both fades
    // overlap in a short sound, their gains multiply.
    fade(static_cast<size_t>(outSeconds * sound.m_rate), [&](size_t i) { return frames - 1 - i; });
}

void Limit(Sound& sound, double ceilingDb, double lookAheadSeconds, double releaseSeconds)
{
    const size_t frames = sound.Frames();
    const auto channels = static_cast<size_t>(sound.m_channels);
    const double ceiling = std::pow(10.0, ceilingDb / 20);
    const size_t window = std::max<size_t>(1, static_cast<size_t>(lookAheadSeconds * sound.m_rate));
    if (frames == 0)
        return;

    // The gain each frame needs on its own.
    std::vector<double> needed(frames, 1.0);
    for (size_t frame = 0; frame < frames; ++frame)
        for (size_t channel = 0; channel < channels; ++channel) {
            // The loudest channel decides for the whole frame, which keeps the balance between
            // channels. With a ceiling of 0.5, a level of 0.8 needs a gain of 0.625.
            const double level = std::abs(sound.m_samples[frame * channels + channel]);
            if (level > ceiling)
                needed[frame] = std::min(needed[frame], ceiling / level);
        }
    // The least of it over the window ahead, so the gain is down before the peak arrives; it then rises again no
    // faster than the release allows, and never above what a frame needs.
    std::vector<double> held(frames);
    for (size_t frame = 0; frame < frames; ++frame) {
        double least = 1.0;
        for (size_t ahead = frame; ahead < std::min(frames, frame + window); ++ahead)
            least = std::min(least, needed[ahead]);
        held[frame] = least;
    }
    // The largest gain increase per frame: 0.06 s at 44100 Hz is 2646 frames from 0 to 1, so a
    // gain of 0.5 recovers in 1323.
    const double rise = 1.0 / std::max(1.0, releaseSeconds * sound.m_rate);
    for (size_t frame = 1; frame < frames; ++frame)
        held[frame] = std::min(held[frame], held[frame - 1] + rise);
    // Averaged over the window behind: every value averaged saw this frame's need, so the mean does not exceed it.
    double sum = 0;
    std::vector<double> gain(frames);
    for (size_t frame = 0; frame < frames; ++frame) {
        sum += held[frame];
        // Drops the value that has left the window, so the sum needn't be rebuilt for each frame.
        if (frame >= window)
            sum -= held[frame - window];
        const size_t count = std::min(frame + 1, window);
        gain[frame] = std::min(sum / static_cast<double>(count), held[frame]);
    }
    for (size_t frame = 0; frame < frames; ++frame)
        for (size_t channel = 0; channel < channels; ++channel)
            sound.m_samples[frame * channels + channel] *= static_cast<float>(gain[frame]);
}

double ToDb(double amplitude)
{
    // The floor makes silence -200 dB instead of minus infinity; an amplitude of 0.5 gives about
    // -6.
    return 20 * std::log10(std::max(amplitude, 1e-10));
}

} // namespace SoundTool

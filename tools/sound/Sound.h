#pragma once

// Sound in memory for the build step: interleaved float samples, read and written through libsndfile, and the
// figures that tell whether a sound is ready to ship.

#include <filesystem>
#include <string>
#include <vector>

namespace SoundTool {

struct Sound {
    int m_rate = 44100;
    int m_channels = 1;
    std::vector<float> m_samples; // interleaved

    size_t Frames() const { return m_samples.size() / m_channels; }
    double Seconds() const { return static_cast<double>(Frames()) / m_rate; }
};

// Throws std::runtime_error with the file's name and the reason.
Sound Read(const std::filesystem::path& file);
// Ogg Vorbis, written beside the file and renamed over it, so a failed step leaves no half-written sound.
void WriteOgg(const Sound& sound, const std::filesystem::path& file);

// Integrated loudness after ITU-R BS.1770-4 (K-weighting, 400 ms blocks, absolute and relative gates), in LUFS; a
// sound shorter than a block is measured as one block. Very low for silence.
double Loudness(const Sound& sound);
// The highest sample, in dBFS.
double PeakDb(const Sound& sound);
// How far the last frame is from the first, as a ratio to the sound's own largest steps between neighbours (the
// 99.9th percentile): up to 1, a loop joint is heard as no more than the music itself.
double JointStep(const Sound& sound);

void Scale(Sound& sound, double gainDb);
// Raised-cosine fades over the first and last seconds given.
void FadeEdges(Sound& sound, double inSeconds, double outSeconds);

// Holds every sample at or below the ceiling (dBFS) by a gain that falls over the few milliseconds before a peak and
// comes back over `releaseSeconds`: the loud onsets of an effect are rounded off without a click.
void Limit(Sound& sound, double ceilingDb, double lookAheadSeconds = 0.003, double releaseSeconds = 0.06);

double ToDb(double amplitude);

} // namespace SoundTool

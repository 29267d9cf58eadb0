// The build step for the game's sound: synthesis recipes and rendered scores become Ogg Vorbis files at the game's
// loudness, and each file is checked once written, so a silent or clipping sound fails the build.
//
//   velloran_sound sfx RECIPE.sfx OUTPUT_FOLDER WORK_FOLDER [SOX]
//   velloran_sound music SCORE.abc RENDERED.wav OUTPUT.ogg   (a loop, or a clip played once over the music)
//   velloran_sound measure FILE...

#include "Sound.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace SoundTool {

namespace fs = std::filesystem;

namespace {

constexpr int RATE = 44100;
// Music lies near -20 LUFS and effects a little above it; nothing comes near full scale.
constexpr double MUSIC_LOUDNESS = -20;
// The music lies under the effects, so its few loudest onsets are rounded off to leave them room.
constexpr double MUSIC_PEAK = -9;
constexpr double EFFECT_LOUDNESS = -18;
// The board's effects come in crowds: a cascade, or a blast over the whole board bursts twenty pieces with a bomb and
// a rainbow over the music, and that sum must not clip. A recipe marked `crowd` is levelled lower for it. The limiter
// rounds off the onsets of every effect to its peak.
constexpr double EFFECT_PEAK = -6;
constexpr double CROWD_LOUDNESS = -20;
constexpr double CROWD_PEAK = -14;
constexpr double PEAK_TARGET = -1.5;
constexpr double PEAK_CEILING = -1;
constexpr double SILENT_BELOW = -50;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Run(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw Failure(fmt::format("cannot run {}", arguments[0]));
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Failure(fmt::format("{} failed: {}", arguments[0], fmt::join(arguments, " ")));
}

double Number(const std::string& word, const std::string& where)
{
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != word.size() || !std::isfinite(value))
        throw Failure(fmt::format("{}: \"{}\" is not a number", where, word));
    return value;
}

// A recipe is a short text of lines, each a keyword and its words; '#' starts a comment.
//   length SECONDS            how long each layer is synthesised
//   layer [at SECONDS] SYNTH... [| EFFECT...]
//                             one sox synth voice after the length, and effects of its own; `at` delays it
//   master EFFECT...          sox effects over the mix of the layers
//   variants SEMITONES...     one file for each, played that much higher: NAME1.ogg, NAME2.ogg, ...
//   crowd                     the effect sounds with many others at once (bursts, bombs, landings) and lies lower
struct Layer {
    double m_at = 0;
    std::vector<std::string> m_synth;
    std::vector<std::string> m_effects;
};

struct Recipe {
    double m_length = 0;
    std::vector<Layer> m_layers;
    std::vector<std::string> m_master;
    std::vector<double> m_variants;
    bool m_crowd = false;
};

Recipe ReadRecipe(const fs::path& file)
{
    std::ifstream input(file);
    if (!input)
        throw Failure(fmt::format("{}: cannot be read", file.string()));
    Recipe recipe;
    std::string line;
    for (int number = 1; std::getline(input, line); ++number) {
        const std::string where = fmt::format("{}:{}", file.string(), number);
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        if (parts.empty())
            continue;
        const std::string keyword = parts[0];
        parts.erase(parts.begin());

        if (keyword == "length" && parts.size() == 1) {
            recipe.m_length = Number(parts[0], where);
        } else if (keyword == "layer" && !parts.empty()) {
            Layer layer;
            auto word = parts.begin();
            if (*word == "at" && parts.size() > 2) {
                layer.m_at = Number(word[1], where);
                word += 2;
            }
            auto* into = &layer.m_synth;
            for (; word != parts.end(); ++word) {
                if (*word == "|")
                    into = &layer.m_effects;
                else
                    into->push_back(*word);
            }
            if (layer.m_synth.empty())
                throw Failure(fmt::format("{}: a layer needs a synth voice", where));
            recipe.m_layers.push_back(std::move(layer));
        } else if (keyword == "master") {
            recipe.m_master.insert(recipe.m_master.end(), parts.begin(), parts.end());
        } else if (keyword == "crowd" && parts.empty()) {
            recipe.m_crowd = true;
        } else if (keyword == "variants" && !parts.empty()) {
            for (const std::string& part : parts)
                recipe.m_variants.push_back(Number(part, where));
        } else {
            throw Failure(fmt::format("{}: unknown line \"{}\"", where, keyword));
        }
    }
    if (recipe.m_length <= 0 || recipe.m_layers.empty())
        throw Failure(fmt::format("{}: a recipe needs a length and a layer", file.string()));
    return recipe;
}

// Fails, and leaves no file behind, when the sound is silent, clips or, for a loop, clicks at its joint.
void Verify(const fs::path& file, bool loops)
{
    const Sound sound = Read(file);
    const double loudness = Loudness(sound);
    const double peak = PeakDb(sound);
    std::string problem;
    if (peak < SILENT_BELOW || loudness < SILENT_BELOW)
        problem = "it is silent";
    else if (peak > PEAK_CEILING)
        problem = fmt::format("its peak lies above {} dBFS", PEAK_CEILING);
    const double joint = loops ? JointStep(sound) : 0;
    if (loops && joint > 1)
        problem = "its loop clicks at the joint";

    fmt::print("{}: {:.1f} LUFS, peak {:.1f} dBFS, {:.3f} s{}\n", file.filename().string(), loudness, peak,
               sound.Seconds(), loops ? fmt::format(", joint step {:.2f} of the largest", joint) : "");
    if (!problem.empty()) {
        fs::remove(file);
        throw Failure(fmt::format("{}: {} ({:.1f} LUFS, peak {:.1f} dBFS)", file.string(), problem, loudness, peak));
    }
}

// A source this quiet is a mistake in the score or the recipe, which levelling would only hide.
void Normalise(Sound& sound, double loudness, const fs::path& source)
{
    if (PeakDb(sound) < SILENT_BELOW - 20)
        throw Failure(fmt::format("{}: makes no sound (peak {:.1f} dBFS)", source.string(), PeakDb(sound)));
    const double gain = std::min(loudness - Loudness(sound), PEAK_TARGET - PeakDb(sound));
    Scale(sound, gain);
}

// Sets the loudness and keeps the peaks at or below `peak`, levelling and limiting in turn, as limiting takes a
// little of the loudness each time.
void Level(Sound& sound, double loudness, double peak, const fs::path& source)
{
    Normalise(sound, loudness, source);
    for (int pass = 0; pass < 4; ++pass) {
        Scale(sound, loudness - Loudness(sound));
        if (PeakDb(sound) <= peak)
            break;
        Limit(sound, peak);
    }
}

void MakeEffect(const fs::path& recipeFile, const fs::path& outputFolder, const fs::path& workFolder,
                const std::string& sox)
{
    const Recipe recipe = ReadRecipe(recipeFile);
    const std::string name = recipeFile.stem().string();
    fs::create_directories(workFolder);
    fs::create_directories(outputFolder);
    const std::vector<std::string> rawFormat = {"-e", "floating-point", "-b", "32"};

    std::vector<std::string> mix = {sox, "-q", "-R", "-G"};
    if (recipe.m_layers.size() > 1)
        mix.push_back("-m");
    for (size_t index = 0; index < recipe.m_layers.size(); ++index) {
        const Layer& layer = recipe.m_layers[index];
        const std::string layerFile = (workFolder / fmt::format("{}-layer{}.wav", name, index + 1)).string();
        std::vector<std::string> command = {sox, "-q", "-R", "-r", std::to_string(RATE), "-c", "1", "-n"};
        command.insert(command.end(), rawFormat.begin(), rawFormat.end());
        command.insert(command.end(), {layerFile, "synth", fmt::format("{}", recipe.m_length)});
        command.insert(command.end(), layer.m_synth.begin(), layer.m_synth.end());
        command.insert(command.end(), layer.m_effects.begin(), layer.m_effects.end());
        if (layer.m_at > 0)
            command.insert(command.end(), {"pad", fmt::format("{}", layer.m_at)});
        Run(command);
        // Each layer at 1/n, so that their sum cannot clip as they are combined; the level is set afterwards.
        if (recipe.m_layers.size() > 1)
            mix.insert(mix.end(), {"-v", fmt::format("{:.6f}", 1.0 / static_cast<double>(recipe.m_layers.size()))});
        mix.push_back(layerFile);
    }

    std::vector<double> variants = recipe.m_variants;
    const bool numbered = !variants.empty();
    if (!numbered)
        variants.push_back(0);
    for (size_t index = 0; index < variants.size(); ++index) {
        const std::string stem = numbered ? fmt::format("{}{}", name, index + 1) : name;
        const std::string mixed = (workFolder / (stem + ".wav")).string();
        std::vector<std::string> command = mix;
        command.insert(command.end(), rawFormat.begin(), rawFormat.end());
        command.push_back(mixed);
        command.insert(command.end(), recipe.m_master.begin(), recipe.m_master.end());
        if (variants[index] != 0)
            command.insert(command.end(), {"speed", fmt::format("{}c", std::lround(variants[index] * 100)), "rate",
                                           std::to_string(RATE)});
        Run(command);

        Sound sound = Read(mixed);
        // Soft at the edges, whatever the recipe does: no click as it starts or stops.
        FadeEdges(sound, 0.003, std::min(0.03, sound.Seconds() * 0.2));
        const double loudness = recipe.m_crowd ? CROWD_LOUDNESS : EFFECT_LOUDNESS;
        const double peak = recipe.m_crowd ? CROWD_PEAK : EFFECT_PEAK;
        Level(sound, loudness, peak, recipeFile);
        const fs::path output = outputFolder / (stem + ".ogg");
        WriteOgg(sound, output);
        Verify(output, false);
    }
}

// The score's bar length and how many bars loop, from its header: M:, Q:1/4=N and a comment "% loop-bars N". A
// clip laid once over the music says "% clip-bars N" instead: it lasts N bars and what rings on after them.
struct Timing {
    double m_barSeconds = 0;
    int m_loopBars = 0;
    int m_clipBars = 0;
};

Timing ReadTiming(const fs::path& score)
{
    std::ifstream input(score);
    if (!input)
        throw Failure(fmt::format("{}: cannot be read", score.string()));
    double meter = 0, beat = 0, beatsPerMinute = 0;
    int loopBars = 0, clipBars = 0;
    for (std::string line; std::getline(input, line);) {
        int a = 0, b = 0, n = 0;
        if (meter == 0 && std::sscanf(line.c_str(), "M:%d/%d", &a, &b) == 2 && b > 0)
            meter = static_cast<double>(a) / b;
        else if (meter == 0 && line.rfind("M:C", 0) == 0)
            meter = 1;
        else if (beat == 0 && std::sscanf(line.c_str(), "Q:%d/%d=%d", &a, &b, &n) == 3 && b > 0)
            beat = static_cast<double>(a) / b, beatsPerMinute = n;
        else if (std::sscanf(line.c_str(), "%% loop-bars %d", &n) == 1)
            loopBars = n;
        else if (std::sscanf(line.c_str(), "%% clip-bars %d", &n) == 1)
            clipBars = n;
    }
    if (meter <= 0 || beat <= 0 || beatsPerMinute <= 0 || (loopBars <= 0) == (clipBars <= 0))
        throw Failure(fmt::format("{}: the header needs M:, Q:1/4=N and one of \"% loop-bars N\" or \"% clip-bars N\"",
                                  score.string()));
    return {meter / beat * 60 / beatsPerMinute, loopBars, clipBars};
}

// A clip keeps its bars and at most RING_SECONDS of what rings on after them, cut where that has died away and
// faded out, so it ends softly wherever the render stops.
void MakeClip(const fs::path& score, const Timing& timing, Sound sound, const fs::path& output)
{
    constexpr double RING_SECONDS = 2.5, QUIET_DB = -60;
    const auto channels = static_cast<size_t>(sound.m_channels);
    const auto clipFrames = static_cast<size_t>(std::lround(timing.m_barSeconds * timing.m_clipBars * sound.m_rate));
    if (sound.Frames() < clipFrames / 2)
        throw Failure(fmt::format("{}: renders {:.2f} s, far shorter than its {} bars", score.string(), sound.Seconds(),
                                  timing.m_clipBars));
    size_t end = std::min(sound.Frames(), clipFrames + static_cast<size_t>(RING_SECONDS * sound.m_rate));
    const auto quiet = static_cast<float>(std::pow(10.0, (PeakDb(sound) + QUIET_DB) / 20));
    while (end > clipFrames) {
        bool heard = false;
        for (size_t channel = 0; channel < channels; ++channel)
            heard = heard || std::abs(sound.m_samples[(end - 1) * channels + channel]) > quiet;
        if (heard)
            break;
        --end;
    }
    sound.m_samples.resize(end * channels);
    const double ring = static_cast<double>(end - std::min(end, clipFrames)) / sound.m_rate;
    FadeEdges(sound, 0.003, std::max(0.05, ring));

    Level(sound, MUSIC_LOUDNESS, MUSIC_PEAK, score);
    fs::create_directories(output.parent_path());
    WriteOgg(sound, output);
    Verify(output, false);
}

// A looping score holds its loop and one bar more, so what rings on past the loop's end can be laid over its start:
// the last sample then leads into the first as it would into the next bar.
void MakeMusic(const fs::path& score, const fs::path& rendered, const fs::path& output)
{
    const Timing timing = ReadTiming(score);
    Sound sound = Read(rendered);
    if (timing.m_clipBars > 0)
        return MakeClip(score, timing, std::move(sound), output);
    const auto loopFrames = static_cast<size_t>(std::lround(timing.m_barSeconds * timing.m_loopBars * sound.m_rate));
    if (sound.Frames() < loopFrames)
        throw Failure(fmt::format("{}: renders {:.2f} s, shorter than its loop of {:.2f} s", score.string(),
                                  sound.Seconds(), static_cast<double>(loopFrames) / sound.m_rate));
    const size_t fadeFrames = std::min({sound.Frames() - loopFrames, loopFrames,
                                        static_cast<size_t>(std::min(timing.m_barSeconds, 2.0) * sound.m_rate)});
    if (fadeFrames < static_cast<size_t>(0.05 * sound.m_rate))
        throw Failure(fmt::format("{}: the score needs one bar beyond its loop", score.string()));

    const auto channels = static_cast<size_t>(sound.m_channels);
    for (size_t frame = 0; frame < fadeFrames; ++frame) {
        const auto head = static_cast<float>(frame) / fadeFrames;
        for (size_t channel = 0; channel < channels; ++channel) {
            float& sample = sound.m_samples[frame * channels + channel];
            sample = sample * head + sound.m_samples[(loopFrames + frame) * channels + channel] * (1 - head);
        }
    }
    sound.m_samples.resize(loopFrames * channels);

    Level(sound, MUSIC_LOUDNESS, MUSIC_PEAK, score);
    fs::create_directories(output.parent_path());
    WriteOgg(sound, output);
    Verify(output, true);
}

void Measure(const fs::path& file)
{
    const Sound sound = Read(file);
    fmt::print("{}: {:.1f} LUFS, peak {:.1f} dBFS, {:.3f} s, {} channels, joint step {:.2f}\n", file.string(),
               Loudness(sound), PeakDb(sound), sound.Seconds(), sound.m_channels, JointStep(sound));
}

} // namespace

} // namespace SoundTool

int main(int argc, char** argv)
{
    using namespace SoundTool;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        if ((arguments.size() == 4 || arguments.size() == 5) && arguments[0] == "sfx")
            MakeEffect(arguments[1], arguments[2], arguments[3], arguments.size() == 5 ? arguments[4] : "sox");
        else if (arguments.size() == 4 && arguments[0] == "music")
            MakeMusic(arguments[1], arguments[2], arguments[3]);
        else if (arguments.size() >= 2 && arguments[0] == "measure")
            for (size_t i = 1; i < arguments.size(); ++i)
                Measure(arguments[i]);
        else {
            std::cerr << "usage: velloran_sound sfx RECIPE OUTPUT_FOLDER WORK_FOLDER [SOX]\n"
                         "       velloran_sound music SCORE RENDERED.wav OUTPUT.ogg\n"
                         "       velloran_sound measure FILE...\n";
            return 2;
        }
    } catch (const std::exception& error) {
        std::cerr << "velloran_sound: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

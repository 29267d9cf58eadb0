// The level step: turns one level sketch into the level file that the game loads. A mistake in the sketch is
// printed as `file:line: error: ...` and fails the build.

#include "Sketch.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

std::optional<std::string> ReadText(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// A temporary file beside the level, then renamed over it: the game never finds half a level.
bool WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".part";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << text;
        stream.flush();
        if (!stream)
            return false;
    }
    std::filesystem::rename(temporary, file, error);
    return !error;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Turns a level sketch into a level file");
    std::string sketch;
    std::string output;
    std::string mode;
    app.add_option("sketch", sketch, "the sketch (.txt)")->required();
    app.add_option("output", output, "the level file to write (.json)")->required();
    app.add_option("--mode", mode, "the mode folder the sketch belongs to (Level, Arcade or Gravity)")
        ->check(CLI::IsMember({"Level", "Arcade", "Gravity"}));
    CLI11_PARSE(app, argc, argv);

    const std::optional<std::string> text = ReadText(sketch);
    if (!text) {
        std::cerr << fmt::format("{}: error: cannot read the sketch\n", sketch);
        return 1;
    }
    try {
        const Levels::LevelRecord level = Levels::ReadSketch(*text, mode);
        if (!WriteText(output, Levels::LevelJson(level))) {
            std::cerr << fmt::format("{}: error: cannot write the level file\n", output);
            return 1;
        }
    } catch (const Levels::SketchError& error) {
        std::cerr << fmt::format("{}:{}: error: {}\n", sketch, error.Line(), error.what());
        // A level that no longer builds must not be played from its last good version.
        std::filesystem::remove(output);
        return 1;
    }
    return 0;
}

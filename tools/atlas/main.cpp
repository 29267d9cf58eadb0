// The build step that turns a folder of SVG files into an atlas. Run by the build, once for each folder of
// assets/art/. With `--single <pixels>` it renders one SVG file alone into a PNG file, such as the icon, or a JPEG one.

#include "Atlas.h"
#include "AtlasError.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <fstream>
#include <iostream>

namespace {

// Ninja reads this to rebuild the atlas when a shared drawing that it uses changes.
void WriteDepfile(const std::filesystem::path& depfile, const std::filesystem::path& target,
                  const std::vector<std::filesystem::path>& sources)
{
    auto escaped = [](const std::filesystem::path& file) {
        std::string text;
        for (const char c : std::filesystem::absolute(file).lexically_normal().string()) {
            if (c == ' ' || c == '#' || c == '\\') {
                text += '\\';
            }
            text += c == '$' ? std::string("$$") : std::string(1, c);
        }
        return text;
    };
    std::ofstream stream(depfile, std::ios::trunc);
    stream << escaped(target) << ":";
    for (const auto& source : sources) {
        stream << " \\\n  " << escaped(source);
    }
    stream << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Turns a folder of SVG files into atlas pages and their index."};
    std::filesystem::path folder;
    std::filesystem::path output;
    std::filesystem::path depfile;
    int single = 0;
    app.add_option("folder", folder, "The folder of SVG files; the atlas takes its name (with --single, one SVG file)")
        ->required();
    app.add_option("output", output, "Where the pages and the index go (with --single, the picture file)")->required();
    app.add_option("--depfile", depfile, "A file that lists what the output was made from, for the build");
    app.add_option("--single", single,
                   "Render one SVG file alone into a PNG file (a JPEG one for .jpg) this many pixels wide");
    CLI11_PARSE(app, argc, argv);

    try {
        if (app.count("--single") > 0) {
            const std::vector<std::filesystem::path> sources = Atlas::RenderSingle(folder, output, single);
            if (!depfile.empty()) {
                WriteDepfile(depfile, output, sources);
            }
            return 0;
        }
        const Atlas::BuiltAtlas atlas = Atlas::BuildAtlas(folder, output);
        if (!depfile.empty()) {
            WriteDepfile(depfile, atlas.m_index, atlas.m_sources);
        }
    } catch (const Atlas::AtlasError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << folder.string() << ": error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

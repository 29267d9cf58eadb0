#pragma once

// Turns one folder of SVG files into an atlas: pages of packed sprites and the index that the game loads.
//
// `<folder>/strawberry.svg` becomes the sprite `strawberry`, and `<folder>/flap@4.svg`, four equal frames side by
// side, becomes `flap_0` to `flap_3`. Subfolders hold shared drawings, not sprites. `<folder>/atlas.json` may set
// the page pixels per design pixel: `{"scale": 1.5}`.

#include <filesystem>
#include <vector>

namespace Atlas {

inline constexpr int PAGE_SIZE = 4096;
inline constexpr int PADDING = 2;
inline constexpr double DEFAULT_SCALE = 2.0;

struct BuiltAtlas {
    std::filesystem::path m_index;                // <output>/<name>.json
    std::vector<std::filesystem::path> m_sources; // every file that was read
};

// Writes `<output>/<name>.json` and `<output>/<name>-<page>.png`, `name` being the folder's. Throws AtlasError on
// a fault in the art.
BuiltAtlas BuildAtlas(const std::filesystem::path& folder, const std::filesystem::path& output);

// Renders one SVG file alone into a PNG file `width` pixels wide, for a picture that lives outside the atlases, such
// as the application's icon. Returns every file that was read. Throws AtlasError on a fault in the art.
std::vector<std::filesystem::path> RenderSingle(const std::filesystem::path& svg, const std::filesystem::path& png,
                                                int width);

} // namespace Atlas

#pragma once

// One sprite's SVG file, ready to render. Shared drawings come in through `<use href="../parts/fruits.svg#red"/>`
// and `fill="url(../parts/fruits.svg#red-skin)"`: the referenced files are copied into the document's definitions,
// since librsvg does not follow references inside another file. The sprite's pivot and nine-slice borders are
// attributes of the root element in our own namespace (`xmlns:v="urn:velloran:art"`, `v:pivot="0.5 0.1"`,
// `v:border="40 40 40 40"`).

#include "Image.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace Atlas {

inline constexpr const char* ART_NAMESPACE = "urn:velloran:art";

class SvgFile {
public:
    // Reads the file and what it uses. Throws AtlasError on a fault, naming the file and line.
    explicit SvgFile(std::filesystem::path file);

    const std::filesystem::path& File() const { return m_file; }
    // The sprite file and every shared file that it pulled in.
    const std::vector<std::filesystem::path>& Sources() const { return m_sources; }

    // From the lower left corner, in fractions of the size.
    std::array<double, 2> Pivot() const { return m_pivot; }
    // Nine-slice insets left, bottom, right, top, in design pixels.
    std::array<double, 4> Border() const { return m_border; }

    // Width and height in design pixels: the document's own user units.
    std::array<double, 2> Size() const { return m_size; }

    // Renders the document as `frames` equal frames side by side, at `scale` pixels per design pixel.
    std::vector<Image> Render(double scale, int frames) const;

private:
    std::filesystem::path m_file;
    std::vector<std::filesystem::path> m_sources;
    std::string m_xml;
    std::array<double, 2> m_pivot{0.5, 0.5};
    std::array<double, 4> m_border{};
    std::array<double, 2> m_size{};
};

} // namespace Atlas

// Runs the atlas step on small folders of art and reads back what it wrote.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

using std::filesystem::path;

// A folder of art in a fresh temporary folder, and the output of the step run on it.
class ArtFolder {
public:
    // The step names its output after the art folder, so `name` decides on names such as
    // fixture-0.png.
    explicit ArtFolder(const std::string& name)
    {
        // mkdtemp replaces the X's in place, so the string must be writable.
        std::string pattern = (std::filesystem::temp_directory_path() / "atlas-test-XXXXXX").string();
        m_root = mkdtemp(pattern.data());
        m_folder = m_root / name;
        std::filesystem::create_directories(m_folder);
    }
    // Takes the art, the output and the depfile along, since all of them lie under the one root.
    ~ArtFolder() { std::filesystem::remove_all(m_root); }

    void Write(const std::string& file, const std::string& text)
    {
        // Lets a test write parts/dots.svg without making the folder first.
        std::filesystem::create_directories((m_folder / file).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a build starts.
        std::ofstream(m_folder / file) << text;
    }

    // Leaves the output of an earlier build in place, so a test can see what the next build does
    // with it.
    void Remove(const std::string& file) { std::filesystem::remove(m_folder / file); }

    // Runs the step; returns its exit code and keeps what it printed.
    int Build()
    {
        // The quotes keep paths with spaces whole in the shell. Faults go to the error stream,
        // which popen does not read, hence 2>&1.
        return Run(fmt::format("'{}' '{}' '{}' --depfile '{}' 2>&1", ATLAS_PROGRAM, m_folder.string(),
                               Output().string(), (m_root / "atlas.d").string()));
    }

    // Renders one file of the folder alone into `<output>/<png>`.
    int BuildSingle(const std::string& file, const std::string& png, int pixels)
    {
        // The output argument is a file here, where Build passes a folder.
        return Run(fmt::format("'{}' '{}' '{}' --single {} --depfile '{}' 2>&1", ATLAS_PROGRAM,
                               (m_folder / file).string(), (Output() / png).string(), pixels,
                               (m_root / "atlas.d").string()));
    }

    path Output() const { return m_root / "out"; }
    const std::string& Printed() const { return m_printed; }
    nlohmann::json Index() const
    {
        // Throws when the index is missing or is not JSON, which fails the test.
        return nlohmann::json::parse(std::ifstream(Output() / (m_folder.filename().string() + ".json")));
    }
    std::string Depfile() const
    {
        // A missing depfile reads as an empty string.
        std::ifstream stream(m_root / "atlas.d");
        return {std::istreambuf_iterator<char>(stream), {}};
    }

private:
    int Run(const std::string& command)
    {
        FILE* pipe = popen(command.c_str(), "r");
        m_printed.clear();
        char buffer[256];
        // Reads until the program closes its end, so it cannot stall on a full pipe and no output
        // is lost.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            m_printed += buffer;
        }
        // pclose returns a wait status, from which the macro takes the exit code.
        return WEXITSTATUS(pclose(pipe));
    }

    path m_root;
    path m_folder;
    std::string m_printed;
};

// A picture file read back as RGBA. A file that cannot be opened leaves the width at 0 and no
// pixels, so tests assert the size before they call At, which checks no bounds.
struct Page {
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_pixels;

    explicit Page(const path& file)
    {
        int channels = 0;
        // Asking for four channels gives one layout for PNG and JPEG; a file without alpha reads
        // as 255 there.
        unsigned char* data = stbi_load(file.c_str(), &m_width, &m_height, &channels, 4);
        if (data != nullptr) {
            m_pixels.assign(data, data + std::size_t(m_width) * m_height * 4);
            stbi_image_free(data);
        }
    }
    std::array<int, 4> At(int x, int y) const
    {
        const unsigned char* pixel = &m_pixels[(std::size_t(y) * m_width + x) * 4];
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
};

std::string Svg(double width, double height, const std::string& body, const std::string& attributes = "")
{
    return fmt::format(R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:v="urn:velloran:art" width="{}" height="{}"{}>
{}
</svg>
)~",
                       width, height, attributes, body);
}

// One build that covers shared files, settings, frames, packing and bleeding, checked first in the
// index and then in the pixels of the page.
TEST(Atlas, BuildsPagesAndIndexOfAFolder)
{
    ArtFolder art("fixture");
    // Rectangles on the page are three times the design size, while the index keeps design units:
    // the panel has size 20 x 10 and a rect of 60 x 30.
    art.Write("atlas.json", R"~({"scale": 3})~");
    // A blue dot drawn from a shared file, its colour in a gradient that the shared file refers to.
    art.Write("parts/dots.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg"><defs>
<linearGradient id="blue-paint"><stop stop-color="#0000ff"/></linearGradient>
<circle id="dot" cx="5" cy="5" r="3" fill="url(#blue-paint)"/>
</defs></svg>)~");
    art.Write("dot.svg", Svg(10, 10, R"~(<use href="parts/dots.svg#dot"/>)~"));
    art.Write("panel.svg", Svg(20, 10, R"~(<rect width="20" height="10" fill="#ff0000"/>)~",
                               R"~( v:pivot="0.25 0" v:border="2 3 4 1")~"));
    // The @2 makes two frames, flap_0 and flap_1, of 10 x 10 each. Different colours show their
    // order, and that neither bleeds into the other.
    art.Write("flap@2.svg", Svg(20, 10, R"~(<rect width="10" height="10" fill="#00ff00"/>
<rect x="10" width="10" height="10" fill="#ffff00"/>)~"));
    ASSERT_EQ(art.Build(), 0) << art.Printed();

    const nlohmann::json index = art.Index();
    EXPECT_EQ(index["scale"], 3.0);
    ASSERT_EQ(index["pages"], nlohmann::json::array({"fixture-0.png"}));
    const nlohmann::json& sprites = index["sprites"];
    // dot, panel and the two frames of flap; the file in parts/ is no sprite of its own.
    EXPECT_EQ(sprites.size(), 4u);
    EXPECT_EQ(sprites["panel"]["size"], nlohmann::json::array({20, 10}));
    EXPECT_EQ(sprites["panel"]["pivot"], nlohmann::json::array({0.25, 0}));
    EXPECT_EQ(sprites["panel"]["border"], nlohmann::json::array({2, 3, 4, 1}));
    // Nothing is set on the dot, so this is the default pivot.
    EXPECT_EQ(sprites["dot"]["pivot"], nlohmann::json::array({0.5, 0.5}));
    EXPECT_EQ(sprites["dot"]["border"], nlohmann::json::array({0, 0, 0, 0}));
    EXPECT_EQ(sprites["flap_1"]["size"], nlohmann::json::array({10, 10}));

    const Page page(art.Output() / "fixture-0.png");
    ASSERT_GT(page.m_width, 0);
    // Sizes are in page pixels, so the design size times 3.
    const struct {
        const char* sprite;
        int width;
        int height;
        std::array<int, 3> colour;
    } cases[] = {
        {"dot", 30, 30, {0, 0, 255}},
        {"panel", 60, 30, {255, 0, 0}},
        {"flap_0", 30, 30, {0, 255, 0}},
        {"flap_1", 30, 30, {255, 255, 0}},
    };
    for (const auto& [name, width, height, colour] : cases) {
        const nlohmann::json& sprite = sprites[name];
        EXPECT_EQ(sprite["page"], 0) << name;
        const int x = sprite["rect"][0];
        const int y = sprite["rect"][1];
        ASSERT_EQ(sprite["rect"][2], width) << name;
        ASSERT_EQ(sprite["rect"][3], height) << name;
        // The rect leaves out the padding, so two pixels must fit between it and the edge of the
        // page.
        ASSERT_GE(x, 2) << name;
        ASSERT_GE(y, 2) << name;
        ASSERT_LE(x + width + 2, page.m_width) << name;
        ASSERT_LE(y + height + 2, page.m_height) << name;

        const auto [r, g, b] = colour;
        EXPECT_EQ(page.At(x + width / 2, y + height / 2), (std::array{r, g, b, 255})) << name;
        // The two pixels of padding all round are transparent, in the colour of the sprite's edge.
        for (int d = 1; d <= 2; ++d) {
            // Left, right, above, below and the upper left corner; the last shows that the colour
            // also spreads diagonally.
            for (const auto& [px, py] : {std::pair{x - d, y + height / 2},
                                         {x + width - 1 + d, y + height / 2},
                                         {x + width / 2, y - d},
                                         {x + width / 2, y + height - 1 + d},
                                         {x - d, y - d}}) {
                EXPECT_EQ(page.At(px, py), (std::array{r, g, b, 0})) << name << " at " << px << ", " << py;
            }
        }
    }
    // No sprite's padding overlaps another's.
    for (const auto& [name, sprite] : sprites.items()) {
        for (const auto& [otherName, other] : sprites.items()) {
            const auto& a = sprite["rect"];
            const auto& b = other["rect"];
            // Each sprite has two pixels of padding, so the rects must be 4 apart on at least one
            // axis. A rect 30 wide at x 2 allows a neighbour beside it from x 36.
            const bool apart = int(a[0]) + int(a[2]) + 4 <= int(b[0]) || int(b[0]) + int(b[2]) + 4 <= int(a[0]) ||
                               int(a[1]) + int(a[3]) + 4 <= int(b[1]) || int(b[1]) + int(b[3]) + 4 <= int(a[1]);
            // The loops also pair each sprite with itself, which the name test lets through.
            EXPECT_TRUE(name == otherName || apart) << name << " and " << otherName;
        }
    }
    // The dot's transparent corner has bled too.
    EXPECT_EQ(page.At(sprites["dot"]["rect"][0], sprites["dot"]["rect"][1]), (std::array{0, 0, 255, 0}));

    // The depfile names the shared file, so that an edit of it rebuilds the atlas.
    EXPECT_NE(art.Depfile().find("parts/dots.svg"), std::string::npos) << art.Depfile();
    // The settings are an input as well: a new scale changes the pages.
    EXPECT_NE(art.Depfile().find("atlas.json"), std::string::npos) << art.Depfile();
}

// Builds twice into one output folder, so the second run finds a page that it no longer fills.
TEST(Atlas, FillsMorePagesAndRemovesThoseNoLongerFilled)
{
    ArtFolder art("big");
    // At scale 1 a sprite takes 2060 + 4 = 2064 pixels with its padding. Two need 4128, more than
    // the 4096 that a page may have.
    art.Write("atlas.json", R"~({"scale": 1})~");
    // Too large for two to share a page, side by side or one above the other.
    for (const char* name : {"a", "b"}) {
        art.Write(fmt::format("{}.svg", name),
                  Svg(2060, 2060, R"~(<rect width="2060" height="2060" fill="#808080"/>)~"));
    }
    ASSERT_EQ(art.Build(), 0) << art.Printed();
    EXPECT_EQ(art.Index()["pages"], nlohmann::json::array({"big-0.png", "big-1.png"}));
    // Which of the two comes first is left open.
    EXPECT_NE(art.Index()["sprites"]["a"]["page"], art.Index()["sprites"]["b"]["page"]);
    for (int page = 0; page < 2; ++page) {
        const Page image(art.Output() / fmt::format("big-{}.png", page));
        EXPECT_LE(image.m_width, 4096);
        EXPECT_LE(image.m_height, 4096);
    }

    art.Remove("b.svg");
    ASSERT_EQ(art.Build(), 0) << art.Printed();
    EXPECT_EQ(art.Index()["pages"], nlohmann::json::array({"big-0.png"}));
    // The first build wrote this page, so its absence shows that the second one deleted it.
    EXPECT_FALSE(std::filesystem::exists(art.Output() / "big-1.png"));
}

// Each fault gets a folder of its own, because the step ends at the first one it meets.
TEST(Atlas, StopsOnAFaultWithItsFileAndLine)
{
    // Faults in one element are expected with a line, those of the whole drawing without. The
    // numbers for huge.svg are 2100 * 2 + 4 = 4204 and 10 * 2 + 4 = 24: a scale of 2 without an
    // atlas.json, plus the padding. prefix.svg gets past pugixml, which does not check namespaces,
    // and is stopped by librsvg; its line is right because the sprite's text keeps its line
    // breaks.
    const struct {
        const char* file;
        std::string text;
        // A part of the output, not all of it, so the path before the file name does not matter.
        std::string expected;
    } cases[] = {
        {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n<rect>\n</svg>\n",
         "broken.svg:3: error: is not well-formed XML"},
        {"typo.svg", Svg(10, 10, R"~(<rect width="10" height="10"/>)~", R"~( v:pivto="0 0")~"),
         "typo.svg:1: error: unknown attribute 'v:pivto'"},
        {"prefix.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"\n v:pivot=\"0 0\">\n<rect width=\"10\" "
         "height=\"10\"/>\n</svg>\n",
         "prefix.svg:2: error: Namespace prefix v for pivot on svg is not defined"},
        {"pivot.svg", Svg(10, 10, R"~(<rect width="10" height="10"/>)~", R"~( v:pivot="0.5")~"),
         "pivot.svg:1: error: v:pivot takes two numbers"},
        {"inner.svg", Svg(10, 10, R"~(<rect width="10" height="10" v:border="1 1 1 1"/>)~"),
         "inner.svg:2: error: v:border belongs on the root"},
        {"borders.svg", Svg(10, 10, R"~(<rect width="10" height="10"/>)~", R"~( v:border="6 0 6 0")~"),
         "borders.svg: error: its borders are wider"},
        {"huge.svg", Svg(2100, 10, R"~(<rect width="2100" height="10"/>)~"), "huge.svg: error: is 4204 x 24 pixels"},
        {"lost.svg", Svg(10, 10, "<g/>\n<use href=\"#gone\"/>"), "lost.svg:3: error: refers to '#gone'"},
        {"away.svg", Svg(10, 10, R"~(<use href="parts/none.svg#x"/>)~"),
         "away.svg:2: error: refers to 'parts/none.svg', which is missing"},
        {"blank.svg", Svg(10, 10, R"~(<rect width="10" height="10" fill="none"/>)~"),
         "blank.svg: error: draws nothing"},
        {"sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>",
         "sizeless.svg: error: has no size"},
        {"bad name.svg", Svg(10, 10, R"~(<rect width="10" height="10"/>)~"), "bad name.svg: error: a sprite's name"},
    };
    for (const auto& [file, text, expected] : cases) {
        ArtFolder art("faults");
        art.Write(file, text);
        EXPECT_EQ(art.Build(), 1) << file;
        EXPECT_NE(art.Printed().find(expected), std::string::npos) << art.Printed();
        EXPECT_NE(art.Printed().find(file), std::string::npos) << art.Printed();
        // A build that failed must not leave an index that looks finished.
        EXPECT_FALSE(std::filesystem::exists(art.Output() / "faults.json")) << file;
    }
}

TEST(Atlas, StopsOnAFaultOfTheFolder)
{
    const struct {
        // May be empty, for the folder that holds no art at all.
        std::vector<std::pair<const char*, std::string>> files;
        std::string expected;
    } cases[] = {
        {{{"atlas.json", R"~({"scael": 2})~"}, {"a.svg", Svg(4, 4, R"~(<rect width="4" height="4"/>)~")}},
         "atlas.json: error: unknown setting 'scael'"},
        {{{"atlas.json", R"~({"scale": 0})~"}, {"a.svg", Svg(4, 4, R"~(<rect width="4" height="4"/>)~")}},
         "atlas.json: error: the scale must be a number above 0"},
        {{{"a_1.svg", Svg(4, 4, R"~(<rect width="4" height="4"/>)~")},
          {"a@2.svg", Svg(8, 4, R"~(<rect width="8" height="4"/>)~")}},
         "error: the sprite 'a_1' also comes from"},
        {{{"shared.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg"><rect id="box" width="4" height="4"/></svg>)~"},
          {"a.svg", Svg(4, 4, R"~(<rect id="box" width="4" height="4"/><use href="shared.svg#box"/>)~")}},
         "error: the id 'box' is also defined"},
        {{}, "error: holds no SVG files"},
    };
    for (const auto& [files, expected] : cases) {
        ArtFolder art("folder");
        for (const auto& [file, text] : files) {
            art.Write(file, text);
        }
        // The expected text labels the case, since the folder name is the same in all of them.
        EXPECT_EQ(art.Build(), 1) << expected;
        EXPECT_NE(art.Printed().find(expected), std::string::npos) << art.Printed();
    }
}

// Covers the --single mode: size, alpha, depfile, choice of format and faults.
TEST(Atlas, RendersASingleFileAtTheAskedWidth)
{
    ArtFolder art("single");
    art.Write("parts/dots.svg", R"~(<svg xmlns="http://www.w3.org/2000/svg"><defs>
<rect id="left" width="10" height="10" fill="#0000ff"/>
</defs></svg>)~");
    // The left half is opaque blue from the shared file, the right half red at half opacity, so
    // one picture tests both the reference and the alpha.
    art.Write("icon.svg", Svg(20, 10, R"~(<use href="parts/dots.svg#left"/>
<rect x="10" width="10" height="10" fill="#ff0000" opacity="0.5"/>)~"));
    // The drawing is half as high as it is wide, rounded up: 48 gives 24, and 7 gives 3.5 and so
    // 4.
    for (const int pixels : {48, 7}) {
        ASSERT_EQ(art.BuildSingle("icon.svg", "icon.png", pixels), 0) << art.Printed();
        const Page picture(art.Output() / "icon.png");
        ASSERT_EQ(picture.m_width, pixels);
        ASSERT_EQ(picture.m_height, (pixels + 1) / 2);
    }
    // This is the last size of the loop, 7 pixels wide. The halves meet at 3.5, so x 1 is purely
    // blue and x 5 purely red.
    const Page picture(art.Output() / "icon.png");
    EXPECT_EQ(picture.At(1, 1), (std::array{0, 0, 255, 255}));
    // Straight alpha, as in the pages.
    const std::array<int, 4> half = picture.At(5, 1);
    // Premultiplied storage would give about 128 here.
    EXPECT_EQ(half[0], 255);
    // Half of 255 is 127.5, which may round either way.
    EXPECT_NEAR(half[3], 128, 1);
    EXPECT_NE(art.Depfile().find("parts/dots.svg"), std::string::npos) << art.Depfile();
    // With --single the target in the depfile is the picture itself.
    EXPECT_NE(art.Depfile().find("icon.png"), std::string::npos) << art.Depfile();

    // A JPEG has no alpha: the picture is laid on white.
    ASSERT_EQ(art.BuildSingle("icon.svg", "icon.jpg", 48), 0) << art.Printed();
    std::ifstream jpeg(art.Output() / "icon.jpg", std::ios::binary);
    // A JPEG file starts with the bytes ff d8, so this shows that the name chose the format and
    // not just the extension on a PNG.
    EXPECT_EQ(jpeg.get(), 0xff);
    EXPECT_EQ(jpeg.get(), 0xd8);
    const Page flat(art.Output() / "icon.jpg");
    ASSERT_EQ(flat.m_width, 48);
    const std::array<int, 4> blue = flat.At(5, 5);
    // The red half starts at x 24 in this width. Both points lie well away from the seam, where
    // compression mixes the colours.
    const std::array<int, 4> pink = flat.At(40, 5);
    // JPEG is lossy, so these are bounds and not exact values.
    EXPECT_LT(blue[0], 16);
    EXPECT_GT(blue[2], 239);
    EXPECT_GT(pink[0], 239);
    // Red has no green of its own, so half opacity on white leaves about 255 / 2.
    EXPECT_NEAR(pink[1], 127, 12);
    EXPECT_EQ(pink[3], 255);

    // lost.svg comes twice: with a width of 0 the width is reported, not the missing part, so that
    // check has to come first.
    const struct {
        std::string file;
        int pixels;
        std::string expected;
    } faults[] = {
        {"lost.svg", 16, "lost.svg:2: error: refers to 'parts/none.svg', which is missing"},
        {"lost.svg", 0, "error: a picture is at least one pixel wide"},
        {"blank.svg", 16, "blank.svg: error: draws nothing"},
    };
    // Written only now, as --single reads the named file and not the folder, so the renders above
    // do not depend on them.
    art.Write("lost.svg", Svg(10, 10, R"~(<use href="parts/none.svg#x"/>)~"));
    art.Write("blank.svg", Svg(10, 10, R"~(<rect width="10" height="10" fill="none"/>)~"));
    for (const auto& [file, pixels, expected] : faults) {
        EXPECT_EQ(art.BuildSingle(file, "fault.png", pixels), 1) << expected;
        EXPECT_NE(art.Printed().find(expected), std::string::npos) << art.Printed();
        // No fault may leave a picture behind, whether it lies in the width, the references or the
        // drawing.
        EXPECT_FALSE(std::filesystem::exists(art.Output() / "fault.png")) << expected;
    }
}

} // namespace

/*
 * Builds an atlas in four steps: render the SVG files, sort the sprites by name, pack them into
 * pages, then write the pages and the index. Rendering and page writing run in parallel, but each
 * task fills only its own slot or file, and the results are joined in a fixed order, so thread
 * timing does not change the output. Pages point into the sprite vector, which must therefore be
 * neither sorted nor resized after packing. Faults in the art are thrown as AtlasError and leave
 * through the calling thread. A single picture takes a shorter path, with no padding or packing.
 */
#include "Atlas.h"

#include "AtlasError.h"
#include "Files.h"
#include "Image.h"
#include "SvgFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace Atlas {

namespace {

using std::filesystem::path;

// One frame on its way from SVG to index. RenderSprites() fills all but the page and position,
// which PackPages() sets. m_size is in design units, while m_x and m_y are page pixels of the
// padded image's corner.
struct Sprite {
    std::string m_name;
    path m_file;
    Image m_image; // with its padding
    std::array<double, 2> m_size{};
    std::array<double, 2> m_pivot{};
    std::array<double, 4> m_border{};
    int m_page = 0;
    int m_x = 0;
    int m_y = 0;
};

// The size is the smallest that encloses the placed sprites, not the width that was tried. The
// sprites belong to the caller's vector.
struct Page {
    int m_width = 0;
    int m_height = 0;
    std::vector<Sprite*> m_sprites;
};

// Runs `work(0)` to `work(count - 1)` on a few threads; the fault of the lowest index wins, so that the build
// reports the same file each time.
template <typename Work>
void ForEachInParallel(std::size_t count, const Work& work)
{
    // Each thread claims the next index with one atomic step, so no index is run twice or skipped.
    std::atomic<std::size_t> next = 0;
    std::mutex mutex;
    std::size_t faultIndex = count;
    std::exception_ptr fault;
    auto run = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (...) {
                // A fault does not stop the other indexes. All of them run, which is what makes
                // the lowest failing index the same each time.
                const std::lock_guard lock(mutex);
                if (index < faultIndex) {
                    faultIndex = index;
                    fault = std::current_exception();
                }
            }
        }
    };
    // hardware_concurrency() may return 0 when the number is unknown; the clamp turns that into 1.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::jthread> workers;
    // Starts at 1 because the calling thread works too: with 4 threads and 3 items, two workers
    // are started. With one item or none, no worker is.
    for (std::size_t i = 1; i < std::min(threads, count); ++i) {
        workers.emplace_back(run);
    }
    run();
    // Destroying a jthread joins it, so `fault` can be read below without the lock, and `work` is
    // not used after the return.
    workers.clear();
    if (fault) {
        std::rethrow_exception(fault);
    }
}

// An absent file or an empty object gives the default scale. The file joins `sources` before it is
// parsed.
double ReadScale(const path& folder, std::vector<path>& sources)
{
    const path file = folder / "atlas.json";
    if (!std::filesystem::exists(file)) {
        return DEFAULT_SCALE;
    }
    sources.push_back(file);
    nlohmann::json settings;
    try {
        settings = nlohmann::json::parse(ReadFile(file));
    } catch (const nlohmann::json::parse_error& error) {
        throw AtlasError(file, error.what());
    }
    if (!settings.is_object()) {
        throw AtlasError(file, "must hold an object, such as {\"scale\": 2}");
    }
    double scale = DEFAULT_SCALE;
    for (const auto& [key, value] : settings.items()) {
        // Unknown keys are refused, so a misspelt "scale" stops the build instead of quietly
        // giving the default.
        if (key != "scale") {
            throw AtlasError(file, fmt::format("unknown setting '{}'; an atlas has a scale", key));
        }
        if (!value.is_number() || !(value.get<double>() > 0)) {
            throw AtlasError(file, "the scale must be a number above 0");
        }
        scale = value.get<double>();
    }
    return scale;
}

// The name of the sprite in `file`, and how many frames it holds.
std::pair<std::string, int> SpriteName(const path& file)
{
    static const std::regex NAME(R"(([A-Za-z0-9_\-]+)(?:@([0-9]+))?)");
    std::smatch match;
    // Kept in a variable because `match` holds iterators into this string.
    const std::string stem = file.stem().string();
    if (!std::regex_match(stem, match, NAME)) {
        throw AtlasError(file, "a sprite's name has only letters, digits, '_' and '-', and may end in @<frames>");
    }
    // "strawberry" has no second group and gives {"strawberry", 1}; "flap@4" gives {"flap", 4}.
    if (!match[2].matched) {
        return {stem, 1};
    }
    const int frames = std::stoi(match[2]);
    if (frames < 1) {
        throw AtlasError(file, "an animation strip has at least one frame");
    }
    return {match[1], frames};
}

// Renders in parallel, then merges in the order of `files`. Appends every SVG's sources to
// `sources` and refuses two sprites of one name.
std::vector<Sprite> RenderSprites(const std::vector<path>& files, double scale, std::vector<path>& sources)
{
    // One slot per file, sized beforehand, lets the threads write without a lock.
    std::vector<std::vector<Sprite>> rendered(files.size());
    std::vector<std::vector<path>> used(files.size());
    ForEachInParallel(files.size(), [&](std::size_t index) {
        const path& file = files[index];
        const auto [name, frames] = SpriteName(file);
        const SvgFile svg(file);
        used[index] = svg.Sources();
        const std::vector<Image> images = svg.Render(scale, frames);
        for (int frame = 0; frame < frames; ++frame) {
            Sprite sprite;
            // The stem is compared so that a strip of one frame keeps its number: "flap@1" becomes
            // "flap_0", while plain "flap" stays "flap".
            sprite.m_name = frames == 1 && file.stem() == name ? name : fmt::format("{}_{}", name, frame);
            sprite.m_file = file;
            if (images[frame].IsEmpty()) {
                throw AtlasError(file, frames == 1 ? "draws nothing" : fmt::format("frame {} draws nothing", frame));
            }
            sprite.m_image = PadAndBleed(images[frame], PADDING);
            // PackPages() relies on this check: a sprite larger than a page would never be placed,
            // and its loop would not end. With 2 pixels of padding on each side, the drawing
            // itself may be up to 4092 pixels wide or high.
            if (sprite.m_image.m_width > PAGE_SIZE || sprite.m_image.m_height > PAGE_SIZE) {
                throw AtlasError(file,
                                 fmt::format("is {} x {} pixels with its padding, more than a page of {} x {}",
                                             sprite.m_image.m_width, sprite.m_image.m_height, PAGE_SIZE, PAGE_SIZE));
            }
            // The file's width covers the whole strip: 400 x 100 with 4 frames gives each sprite a
            // size of 100 x 100. Pivot and border are shared by all frames.
            sprite.m_size = {svg.Size()[0] / frames, svg.Size()[1]};
            sprite.m_pivot = svg.Pivot();
            sprite.m_border = svg.Border();
            rendered[index].push_back(std::move(sprite));
        }
    });

    std::vector<Sprite> sprites;
    std::map<std::string, path> names;
    for (std::size_t index = 0; index < files.size(); ++index) {
        sources.insert(sources.end(), used[index].begin(), used[index].end());
        for (Sprite& sprite : rendered[index]) {
            if (const auto [other, added] = names.emplace(sprite.m_name, sprite.m_file); !added) {
                throw AtlasError(sprite.m_file, fmt::format("the sprite '{}' also comes from {}", sprite.m_name,
                                                            other->second.filename().string()));
            }
            sprites.push_back(std::move(sprite));
        }
    }
    return sprites;
}

// Packs `rects` into a page `width` wide and up to a page high; returns the height used, or 0 if some are left out.
int Pack(std::vector<stbrp_rect>& rects, int width)
{
    stbrp_context context;
    // With at least as many nodes as the page is wide, the packer need not round widths up to save
    // nodes.
    std::vector<stbrp_node> nodes{std::size_t(width)};
    stbrp_init_target(&context, width, PAGE_SIZE, nodes.data(), int(nodes.size()));
    // The positions and was_packed flags are written into `rects` itself, so callers pass a copy
    // if they need the list again.
    const bool all = stbrp_pack_rects(&context, rects.data(), int(rects.size())) == 1;
    int height = 0;
    for (const stbrp_rect& rect : rects) {
        if (rect.was_packed) {
            height = std::max(height, rect.y + rect.h);
        }
    }
    return all ? height : 0;
}

// Fills pages one by one; each holds all that is left, or as much as fits on a full page.
std::vector<Page> PackPages(std::vector<Sprite>& sprites)
{
    std::vector<Sprite*> left;
    for (Sprite& sprite : sprites) {
        left.push_back(&sprite);
    }
    std::vector<Page> pages;
    while (!left.empty()) {
        std::vector<stbrp_rect> rects;
        for (std::size_t i = 0; i < left.size(); ++i) {
            // The id is the index in `left`, which leads back from a packed rectangle to its
            // sprite.
            rects.push_back({int(i), left[i]->m_image.m_width, left[i]->m_image.m_height, 0, 0, 0});
        }
        // Of the widths that hold all, the squarest page, so that neither side nears a texture's limit.
        std::pair<int, int> bestCost;
        std::vector<stbrp_rect> best;
        for (int width = 256; width <= PAGE_SIZE; width *= 2) {
            std::vector<stbrp_rect> tried = rects;
            const int height = Pack(tried, width);
            int usedWidth = 0;
            for (const stbrp_rect& rect : tried) {
                if (rect.was_packed) {
                    usedWidth = std::max(usedWidth, rect.x + rect.w);
                }
            }
            // The longer side counts first, then the area. Four sprites of 200 x 200 make a column
            // of 200 x 800 at width 256, a square of 400 x 400 at 512 and a row of 800 x 200 at
            // 1024, so 512 wins with a longer side of 400. On a tie the narrower width, tried
            // first, stays.
            const std::pair cost{std::max(usedWidth, height), usedWidth * height};
            if (height > 0 && (best.empty() || cost < bestCost)) {
                bestCost = cost;
                best = tried;
            }
        }
        // No width holds everything, so a page of full width takes what it can and the rest goes
        // to the next round.
        if (best.empty()) {
            best = rects;
            Pack(best, PAGE_SIZE);
        }

        Page& page = pages.emplace_back();
        std::vector<Sprite*> rest;
        for (const stbrp_rect& rect : best) {
            Sprite* sprite = left[std::size_t(rect.id)];
            if (!rect.was_packed) {
                rest.push_back(sprite);
                continue;
            }
            sprite->m_page = int(pages.size()) - 1;
            sprite->m_x = rect.x;
            sprite->m_y = rect.y;
            // Trims the page to what is used: the square in a width of 512 gives a page only 400
            // wide.
            page.m_width = std::max(page.m_width, rect.x + rect.w);
            page.m_height = std::max(page.m_height, rect.y + rect.h);
            page.m_sprites.push_back(sprite);
        }
        std::sort(rest.begin(), rest.end(), [](const Sprite* a, const Sprite* b) { return a->m_name < b->m_name; });
        left = rest;
    }
    return pages;
}

// Writing, removing old pages and the index all take the name from here, so they agree. Pages
// count from 0: "fruit" has "fruit-0.png" first.
std::string PageName(const std::string& atlas, int page)
{
    return fmt::format("{}-{}.png", atlas, page);
}

} // namespace

BuiltAtlas BuildAtlas(const path& folder, const path& output)
{
    if (!std::filesystem::is_directory(folder)) {
        throw AtlasError(folder, "is not a folder");
    }
    path normal = std::filesystem::absolute(folder).lexically_normal();
    // A path such as "art/fruit/" ends in an empty file name, which would leave the atlas
    // nameless; its parent path is "art/fruit".
    if (!normal.has_filename()) {
        normal = normal.parent_path();
    }
    const std::string name = normal.filename().string();
    std::vector<path> sources;
    const double scale = ReadScale(folder, sources);

    std::vector<path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, and sorting makes both the output and the first reported
    // fault repeatable.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        throw AtlasError(folder, "holds no SVG files");
    }

    std::vector<Sprite> sprites = RenderSprites(files, scale, sources);
    // Must come before PackPages(), which keeps pointers to these elements. The order is that of
    // text, so "flap_10" stands before "flap_2".
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.m_name < b.m_name; });
    const std::vector<Page> pages = PackPages(sprites);

    std::filesystem::create_directories(output);
    ForEachInParallel(pages.size(), [&](std::size_t index) {
        Image image(pages[index].m_width, pages[index].m_height);
        for (const Sprite* sprite : pages[index].m_sprites) {
            image.Paste(sprite->m_image, sprite->m_x, sprite->m_y);
        }
        WritePng(image, output / PageName(name, int(index)));
    });
    // A page that the atlas no longer fills must not stay behind.
    for (int stale = int(pages.size()); std::filesystem::remove(output / PageName(name, stale)); ++stale) {
    }

    // One sprite a line, so that a diff of two builds reads well.
    std::string text = fmt::format("{{\n \"scale\": {},\n \"pages\": [", nlohmann::json(scale).dump());
    for (std::size_t page = 0; page < pages.size(); ++page) {
        text += (page > 0 ? ", " : "") + nlohmann::json(PageName(name, int(page))).dump();
    }
    text += "],\n \"sprites\": {";
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& sprite = sprites[i];
        // An ordered_json keeps the keys as written here, where a plain json would sort them.
        const nlohmann::ordered_json entry = {
            {"page", sprite.m_page},
            {"rect",
             {sprite.m_x + PADDING, sprite.m_y + PADDING, sprite.m_image.m_width - 2 * PADDING,
              sprite.m_image.m_height - 2 * PADDING}},
            {"size", sprite.m_size},
            {"pivot", sprite.m_pivot},
            {"border", sprite.m_border},
        };
        text += fmt::format("{}\n  {}: {}", i > 0 ? "," : "", nlohmann::json(sprite.m_name).dump(), entry.dump());
    }
    text += "\n }\n}\n";
    const path indexFile = output / (name + ".json");
    // Written last, when the pages it names are already there.
    WriteFile(indexFile, text);
    return {indexFile, sources};
}

// The scale follows from the width alone, so the height keeps the drawing's proportions: a drawing
// 64 units wide is rendered at scale 8 for 512 pixels.
std::vector<path> RenderSingle(const path& svg, const path& png, int width)
{
    if (width < 1) {
        throw AtlasError(png, "a picture is at least one pixel wide");
    }
    const SvgFile file(svg);
    const std::vector<Image> images = file.Render(width / file.Size()[0], 1);
    if (images[0].IsEmpty()) {
        throw AtlasError(svg, "draws nothing");
    }
    // A bare file name has an empty parent path, which create_directories() would not accept.
    if (png.has_parent_path()) {
        std::filesystem::create_directories(png.parent_path());
    }
    WriteImage(images[0], png);
    return file.Sources();
}

} // namespace Atlas

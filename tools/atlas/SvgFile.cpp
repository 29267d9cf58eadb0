/*
 * Joins an SVG sprite and the shared files it uses into one document, and renders that with
 * librsvg and cairo. The constructor does the checking: Drawing parses the files and follows their
 * references, CheckIds looks at all of them together, and ReadSettings takes the pivot and borders
 * from the root. The sprite then goes on as its original text, with file names cut from its
 * references and the shared elements inserted before its closing tag, so that line numbers in
 * librsvg's messages still fit the file. Render depends on the document and size that the
 * constructor stored, and draws each frame on a surface of its own.
 */
#include "SvgFile.h"

#include "AtlasError.h"
#include "Files.h"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace Atlas {

namespace {

using std::filesystem::path;

// Streams, files and handles are all GObjects with one release function, so one deleter on a void
// pointer serves them.
struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
using Handle = std::unique_ptr<RsvgHandle, GObjectDeleter>;

// One file of the drawing: the sprite itself or a shared file that it uses.
struct Source {
    // The path as it was reached, not the canonical one: messages show it, and references inside
    // the file are resolved against its folder.
    path m_file;
    // Line counts in this text by the offsets that pugixml recorded, so it must stay as loaded
    // even when attributes in the tree change.
    std::string m_text;
    pugi::xml_document m_document;

    int Line(pugi::xml_node node) const { return LineAt(m_text, node.offset_debug()); }
};

bool IsReference(const pugi::xml_attribute& attribute)
{
    // pugixml does not resolve namespaces, so names are compared as written, prefix included.
    return std::strcmp(attribute.name(), "href") == 0 || std::strcmp(attribute.name(), "xlink:href") == 0;
}

// url(file.svg#id) in a presentation attribute or a style.
const std::regex URL_REFERENCE(R"(url\(\s*(['"]?)([^#)'"]*)#([^)'"\s]+))");

// Visits the given node, its later siblings and all their descendants, parents before children,
// passing over text and comments. Since siblings are included, a call that should cover only the
// inside of an element passes its first child.
template <typename Visit>
void ForEachElement(pugi::xml_node node, const Visit& visit)
{
    for (pugi::xml_node child = node; child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            visit(child);
            ForEachElement(child.first_child(), visit);
        }
    }
}

// Loads the sprite and, transitively, every file that it refers to.
class Drawing {
public:
    Source& Load(const path& file)
    {
        // The canonical path makes parts/../a.svg and a.svg one entry, so a file reached by two
        // routes is copied into the document once.
        const path key = std::filesystem::weakly_canonical(file);
        if (auto found = m_byPath.find(key); found != m_byPath.end()) {
            return *found->second;
        }
        // Each Source has its own allocation, because nested Load calls grow the vector while
        // outer ones still hold references to theirs.
        auto& source = *m_sources.emplace_back(std::make_unique<Source>());
        // Registered before its references are followed: two files that refer to each other then
        // find the existing entry instead of recursing for ever.
        m_byPath[key] = &source;
        source.m_file = file;
        source.m_text = ReadFile(file);
        // load_buffer parses a copy, which leaves m_text intact for counting lines.
        const pugi::xml_parse_result parsed = source.m_document.load_buffer(source.m_text.data(), source.m_text.size(),
                                                                            pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            throw AtlasError(file, LineAt(source.m_text, parsed.offset),
                             std::string("is not well-formed XML: ") + parsed.description());
        }
        const pugi::xml_node root = source.m_document.document_element();
        if (std::strcmp(root.name(), "svg") != 0) {
            throw AtlasError(file, source.Line(root), "the root element must be <svg>");
        }
        // Loads further files from within the walk. The sprite therefore comes first in m_sources,
        // and SharedDefinitions relies on that.
        ForEachElement(root, [&](pugi::xml_node element) { ResolveFiles(source, element); });
        return source;
    }

    const std::vector<std::unique_ptr<Source>>& Sources() const { return m_sources; }

    // Every #id that is used must be defined, and defined once, or librsvg silently draws nothing.
    void CheckIds() const
    {
        // Maps each id to the place that first defined it. One map covers all the files, since
        // they end up in one document where ids must not clash.
        std::map<std::string, std::pair<const Source*, int>> ids;
        for (const auto& source : m_sources) {
            ForEachElement(source->m_document.document_element(), [&](pugi::xml_node element) {
                // A missing id attribute reads as an empty string and is skipped like an empty
                // one.
                if (const char* id = element.attribute("id").value(); *id != '\0') {
                    const auto [found, added] = ids.try_emplace(id, source.get(), source->Line(element));
                    if (!added) {
                        throw AtlasError(source->m_file, source->Line(element),
                                         fmt::format("the id '{}' is also defined at {}:{}", id,
                                                     found->second.first->m_file.string(), found->second.second));
                    }
                }
            });
        }
        // A second pass, because a reference may stand before its definition or in an earlier
        // file. ResolveFiles has already removed the file names, so an id counts as defined
        // whichever file holds it.
        for (const auto& source : m_sources) {
            ForEachElement(source->m_document.document_element(), [&](pugi::xml_node element) {
                for (const pugi::xml_attribute& attribute : element.attributes()) {
                    // One attribute can use several ids, as in
                    // style="fill:url(#a);stroke:url(#b)".
                    std::vector<std::string> used;
                    // A named copy, because the regex iterators point into it.
                    const std::string value = attribute.value();
                    if (IsReference(attribute) && value.starts_with('#')) {
                        used.push_back(value.substr(1));
                    }
                    for (auto match = std::sregex_iterator(value.begin(), value.end(), URL_REFERENCE);
                         match != std::sregex_iterator(); ++match) {
                        used.push_back((*match)[3]);
                    }
                    for (const std::string& id : used) {
                        if (!ids.contains(id)) {
                            throw AtlasError(source->m_file, source->Line(element),
                                             fmt::format("refers to '#{}', which no element defines", id));
                        }
                    }
                }
            });
        }
    }

private:
    // Turns references into other files into references within the one document that librsvg will see.
    void ResolveFiles(Source& source, pugi::xml_node element)
    {
        for (pugi::xml_attribute attribute : element.attributes()) {
            std::string value = attribute.value();
            if (IsReference(attribute)) {
                // parts/a.svg#dot loads parts/a.svg and leaves #dot. A plain #dot, or a link
                // without any #, stays as it is.
                if (const auto hash = value.find('#'); hash != std::string::npos && hash > 0) {
                    Include(source, element, value.substr(0, hash));
                    attribute.set_value(value.substr(hash).c_str());
                }
                continue;
            }
            // Rebuilds the value from the text between matches, with `last` marking how far it has
            // been copied. In fill:url(a.svg#x); the match is url(a.svg#x, which becomes url(#x;
            // the closing bracket is outside the match and comes along with the text after it.
            std::string resolved;
            auto last = value.cbegin();
            for (auto match = std::sregex_iterator(value.begin(), value.end(), URL_REFERENCE);
                 match != std::sregex_iterator(); ++match) {
                if ((*match)[2].length() > 0) {
                    Include(source, element, (*match)[2]);
                }
                resolved.append(last, (*match)[0].first);
                resolved += "url(" + (*match)[1].str() + "#" + (*match)[3].str();
                last = (*match)[0].second;
            }
            // Still at the start means that nothing matched, and the attribute is left alone.
            if (last != value.cbegin()) {
                resolved.append(last, value.cend());
                attribute.set_value(resolved.c_str());
            }
        }
    }

    void Include(const Source& source, pugi::xml_node element, const std::string& reference)
    {
        // Relative to the file that holds the reference, which for a shared file need not be the
        // sprite's folder.
        const path file = source.m_file.parent_path() / reference;
        // Checked before Load so that the message points at the element that refers to the file.
        if (!std::filesystem::is_regular_file(file)) {
            throw AtlasError(source.m_file, source.Line(element),
                             fmt::format("refers to '{}', which is missing", reference));
        }
        Load(file);
    }

    // Owns the files in the order of loading, the sprite first.
    std::vector<std::unique_ptr<Source>> m_sources;
    // Canonical path to entry; the pointers are owned by m_sources.
    std::map<path, Source*> m_byPath;
};

// Takes numbers parted by spaces or commas: "0.5, 0.1" gives 0.5 and 0.1. A field that is not
// wholly a finite number empties the result, so the caller's check of the count reports bad text
// as well.
std::vector<double> ParseNumbers(const std::string& text)
{
    std::vector<double> numbers;
    std::string field;
    std::istringstream stream(std::regex_replace(text, std::regex(","), " "));
    while (stream >> field) {
        char* end = nullptr;
        const double number = std::strtod(field.c_str(), &end);
        if (*end != '\0' || !std::isfinite(number)) {
            return {};
        }
        numbers.push_back(number);
    }
    return numbers;
}

// The sprite's own text with its references into other files pointed at the copies, so that librsvg reports the
// lines of the file as it was written.
std::string ResolvedText(const std::string& text)
{
    // Both patterns want at least one character before the #, so references within the document do
    // not match. The spelling and quote are put back from the groups: href="parts/a.svg#x" becomes
    // href="#x".
    static const std::regex FILE_HREF(R"(((?:xlink:)?href\s*=\s*)(["'])[^"'#]+#)");
    static const std::regex FILE_URL(R"(url\(\s*(['"]?)[^#)'"]+#)");
    std::string resolved = std::regex_replace(text, FILE_HREF, "$1$2#");
    return std::regex_replace(resolved, FILE_URL, "url($1#");
}

// Gathers the children of each shared root into one <defs>, where they are not drawn until
// something uses them. The root elements themselves, with attributes such as viewBox, are not
// carried over.
std::string SharedDefinitions(const Drawing& drawing)
{
    std::ostringstream xml;
    xml << "<defs>";
    // Entry 0 is the sprite, whose own text is already the document.
    for (std::size_t i = 1; i < drawing.Sources().size(); ++i) {
        for (pugi::xml_node child : drawing.Sources()[i]->m_document.document_element().children()) {
            const std::string_view name = child.name();
            if (child.type() != pugi::node_element || name == "title" || name == "desc" || name == "metadata") {
                continue;
            }
            if (name != "defs") {
                // Raw format adds no line breaks or indentation to the inserted text.
                child.print(xml, "", pugi::format_raw);
                continue;
            }
            // The contents of a shared <defs> go straight into the one opened above, without their
            // wrapper.
            for (pugi::xml_node part : child.children()) {
                if (part.type() == pugi::node_element) {
                    part.print(xml, "", pugi::format_raw);
                }
            }
        }
    }
    xml << "</defs>";
    return xml.str();
}

Handle OpenHandle(const path& file, const std::string& xml)
{
    // The stream reads the string's memory without copying it. That is enough because the handle
    // is loaded completely before this function returns.
    std::unique_ptr<GInputStream, GObjectDeleter> stream(
        g_memory_input_stream_new_from_data(xml.data(), gssize(xml.size()), nullptr));
    // Gives librsvg a base for relative links that are still in the document.
    std::unique_ptr<GFile, GObjectDeleter> base(g_file_new_for_path(file.c_str()));
    GError* error = nullptr;
    Handle handle(rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &error));
    if (!handle) {
        // Owns the error so that it is freed when one of the throws below leaves the function; a
        // null error needs no freeing.
        const std::unique_ptr<GError, ErrorDeleter> owned(error);
        std::string message = error != nullptr ? error->message : "cannot be read";
        while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) {
            message.pop_back();
        }
        // librsvg words the line of a fault in two ways.
        std::smatch line;
        if (std::regex_search(message, line, std::regex(R"(\(null\):(\d+):\d+: (.*))"))) {
            throw AtlasError(file, std::stoi(line[1]), line[2]);
        }
        if (std::regex_search(message, line, std::regex(R"(on line (\d+))"))) {
            throw AtlasError(file, std::stoi(line[1]), message);
        }
        throw AtlasError(file, message);
    }
    // At 96 dots per inch one CSS pixel is one pixel, so 1in measures 96 units.
    rsvg_handle_set_dpi(handle.get(), 96);
    return handle;
}

// Rounds up so that a partly covered pixel is kept: 30.2 gives 31. The small allowance absorbs
// floating-point error, so 30.0000001 stays 30, and the result is never below 1.
int PixelSize(double size)
{
    return std::max(1, int(std::ceil(size - 1e-6)));
}

Image Unpremultiplied(cairo_surface_t* surface)
{
    // Drawing that cairo still holds back must reach memory before the pixels are read.
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be longer than width * 4 bytes, so they are stepped by the stride.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.m_height; ++y) {
        for (int x = 0; x < image.m_width; ++x) {
            // ARGB32 is a 32-bit word in the machine's byte order, alpha on top. Shifting the word
            // works on either order, which fixed byte offsets would not.
            std::uint32_t pixel;
            std::memcpy(&pixel, data + std::ptrdiff_t(y) * stride + x * 4, 4);
            const std::uint32_t alpha = pixel >> 24;
            std::uint8_t* out = image.At(x, y);
            // The new image is all zero already, and the division below needs an alpha above zero.
            if (alpha == 0) {
                continue;
            }
            for (int channel = 0; channel < 3; ++channel) {
                const std::uint32_t premultiplied = (pixel >> (16 - 8 * channel)) & 0xff;
                // Rounds to nearest: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. The limit
                // catches a channel that is larger than its alpha.
                out[channel] = std::uint8_t(std::min<std::uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha));
            }
            out[3] = std::uint8_t(alpha);
        }
    }
    return image;
}

// Reads the pivot and the borders from the attributes in our namespace, which may stand on the root alone.
void ReadSettings(const Source& sprite, std::array<double, 2>& pivot, std::array<double, 4>& border)
{
    const path& file = sprite.m_file;
    const std::string& text = sprite.m_text;
    const pugi::xml_node root = sprite.m_document.document_element();
    // The prefix is the sprite's own choice, so those bound to our namespace on the root are
    // collected.
    std::set<std::string> prefixes;
    for (const pugi::xml_attribute& attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        // The length 6 cuts off "xmlns:". A near miss of our namespace is an error below, as its
        // attributes would otherwise be passed over in silence.
        if (name.starts_with("xmlns:") && value == ART_NAMESPACE) {
            prefixes.emplace(name.substr(6));
        } else if (name.starts_with("xmlns") && value.starts_with("urn:velloran") && value != ART_NAMESPACE) {
            throw AtlasError(file, LineAt(text, root.offset_debug()),
                             fmt::format("unknown namespace '{}'; ours is '{}'", value, ART_NAMESPACE));
        }
    }
    // Gives the name without its prefix if the prefix is ours, and an empty string otherwise: with
    // v bound, v:pivot gives pivot and xlink:href gives nothing.
    auto ours = [&](std::string_view name) -> std::string {
        const auto colon = name.find(':');
        if (colon == std::string_view::npos || !prefixes.contains(std::string(name.substr(0, colon)))) {
            return {};
        }
        return std::string(name.substr(colon + 1));
    };
    ForEachElement(root, [&](pugi::xml_node element) {
        const int line = LineAt(text, element.offset_debug());
        // The namespace has attributes only, so an element in it is a mistake.
        if (!ours(element.name()).empty()) {
            throw AtlasError(file, line, fmt::format("unknown element <{}>", element.name()));
        }
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            const std::string name = ours(attribute.name());
            if (name.empty()) {
                continue;
            }
            if (element != root) {
                throw AtlasError(file, line, fmt::format("{} belongs on the root <svg> element", attribute.name()));
            }
            const std::vector<double> numbers = ParseNumbers(attribute.value());
            if (name == "pivot") {
                if (numbers.size() != 2) {
                    throw AtlasError(file, line, fmt::format("{} takes two numbers: x and y", attribute.name()));
                }
                // Without the attribute the caller's value stays, which is the default set in the
                // class.
                pivot = {numbers[0], numbers[1]};
            } else if (name == "border") {
                // The count is tested first, because an empty list has no smallest element to
                // read.
                if (numbers.size() != 4 || *std::min_element(numbers.begin(), numbers.end()) < 0) {
                    throw AtlasError(file, line,
                                     fmt::format("{} takes four numbers of 0 or more: left, bottom, right and top",
                                                 attribute.name()));
                }
                border = {numbers[0], numbers[1], numbers[2], numbers[3]};
            } else {
                throw AtlasError(
                    file, line, fmt::format("unknown attribute '{}'; a sprite has pivot and border", attribute.name()));
            }
        }
    });
}

} // namespace

SvgFile::SvgFile(std::filesystem::path file) : m_file(std::move(file))
{
    Drawing drawing;
    const Source& sprite = drawing.Load(m_file);
    // Runs before librsvg sees the document, so a bad reference is reported with the file and line
    // it came from.
    drawing.CheckIds();
    for (const auto& source : drawing.Sources()) {
        m_sources.push_back(source->m_file);
    }
    ReadSettings(sprite, m_pivot, m_border);

    // Also done for a sprite without shared files: one that names its own file in a reference gets
    // the plain #id that way.
    m_xml = ResolvedText(sprite.m_text);
    if (drawing.Sources().size() > 1) {
        const std::string rootName = sprite.m_document.document_element().name();
        const auto close = m_xml.rfind("</" + rootName);
        // A root written as <svg ... /> has no closing tag to insert before.
        if (close == std::string::npos) {
            throw AtlasError(m_file, "uses shared drawings but has no children of its own");
        }
        // At the very end, so the sprite's own elements keep their lines.
        m_xml.insert(close, SharedDefinitions(drawing));
    }

    const Handle handle = OpenHandle(m_file, m_xml);
    gdouble width = 0;
    gdouble height = 0;
    // Fails when the root has no usable width and height. The viewBox then gives the size: "0 0 64
    // 32" makes 64 x 32.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
        gboolean hasWidth = false;
        gboolean hasHeight = false;
        gboolean hasViewBox = false;
        RsvgLength unusedWidth;
        RsvgLength unusedHeight;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &unusedWidth, &hasHeight, &unusedHeight,
                                             &hasViewBox, &viewBox);
        if (!hasViewBox) {
            throw AtlasError(m_file, "has no size: give the root element a width and height, or a viewBox");
        }
        width = viewBox.width;
        height = viewBox.height;
    }
    // Put as a negation so that NaN is refused too.
    if (!(width > 0 && height > 0)) {
        throw AtlasError(m_file, "has no area");
    }
    m_size = {width, height};
    // Opposite borders share one dimension: 6 on the left and 6 on the right do not fit a width of
    // 10. Borders that exactly fill the size are allowed.
    if (m_border[0] + m_border[2] > width || m_border[1] + m_border[3] > height) {
        throw AtlasError(m_file, fmt::format("its borders are wider than its size of {} x {}", width, height));
    }
}

std::vector<Image> SvgFile::Render(double scale, int frames) const
{
    const Handle handle = OpenHandle(m_file, m_xml);
    // `frames` must be at least 1. A 20 x 10 document with two frames at scale 3 gives two images
    // of 30 x 30.
    const double frameWidth = m_size[0] / frames;
    const int width = PixelSize(frameWidth * scale);
    const int height = PixelSize(m_size[1] * scale);
    std::vector<Image> images;
    for (int frame = 0; frame < frames; ++frame) {
        // A new surface starts fully transparent, so nothing of the previous frame shows through.
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), &cairo_destroy);
        // Moves the wanted frame to the left edge by its exact offset. Only the image size is
        // rounded, so rounding does not add up from frame to frame.
        cairo_translate(cairo.get(), -frame * frameWidth * scale, 0);
        // The viewport spans the whole document; the surface cuts off the other frames.
        const RsvgRectangle viewport{0, 0, m_size[0] * scale, m_size[1] * scale};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error)) {
            const std::unique_ptr<GError, ErrorDeleter> owned(error);
            throw AtlasError(m_file, std::string("cannot be drawn: ") + (error ? error->message : "unknown fault"));
        }
        // cairo keeps a drawing error in the context instead of returning it from each call, so it
        // has to be asked for.
        if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) {
            throw AtlasError(m_file,
                             std::string("cannot be drawn: ") + cairo_status_to_string(cairo_status(cairo.get())));
        }
        images.push_back(Unpremultiplied(surface.get()));
    }
    return images;
}

} // namespace Atlas

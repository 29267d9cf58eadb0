/*
 * Turns the text sketch of a level into a LevelRecord, and writes such a record as one line of
 * JSON. ReadSketch hands the text to a Reader, which splits it into header lines and pictures,
 * reads the header, draws the cells, joins the parts of larger objects, fills the record and then
 * checks it. These steps share the Reader's members and depend on their order. Words and cell
 * codes are looked up in constant tables, whose numbers go into the record. Input that breaks a
 * rule throws a SketchError with a line number, so no half-filled record is returned.
 */
#include "Sketch.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

namespace Levels {

namespace {

using Json = nlohmann::ordered_json;

// ---- The legend ------------------------------------------------------------------------------------------------
// The numbers are those of the level file: piece kinds, colours, cell property kinds, missions and the rest.

struct Named {
    // The word or code as it is written in a sketch; lookups compare it whole and with its case.
    std::string_view m_name;
    int m_value;
};

// Colours 1 to 6 are the fixed ones of COLOUR_NAMES. This next number leaves the colour open, for
// marks drawn without a colour letter and for `cr` and `tn` without one.
constexpr int RANDOM = 7;
// Written as `_` in a sketch. Playable takes it as the sign of a cell without a piece.
constexpr int NO_PIECE = -1;
constexpr int NORMAL = 0;
// Must stay the number of `?` in COLOURED_PIECES, because Spawns looks for drawn mystery pieces by
// it.
constexpr int OBSCURED_PIECE = 9;

constexpr Named COLOUR_NAMES[] = {{"red", 1}, {"yellow", 2}, {"green", 3}, {"blue", 4}, {"purple", 5}, {"orange", 6}};
// The position of a letter plus one is its colour number, so the order must match COLOUR_NAMES:
// `G` is at position 2 and gives 3, green.
constexpr std::string_view COLOUR_LETTERS = "RYGBPO";

// Pieces that carry a colour: a colour letter in front fixes it (`R*` a red bomb), the mark alone leaves it random.
constexpr Named COLOURED_PIECES[] = {{"-", 1}, {"|", 2}, {"*", 4},  {"&", 6},  {"j", 7},
                                     {"t", 8}, {"?", 9}, {"~", 10}, {"s", 11}, {"k", 13}};
// PieceOf gives these colour 0 and takes no colour letter before them, so `R@` is not a piece.
constexpr Named PLAIN_PIECES[] = {{"@", 5},   {"!", 12},  {"pr", 14}, {"ob", 15}, {"c1", 16}, {"c2", 17},
                                  {"c3", 18}, {"c4", 19}, {"c5", 20}, {"c6", 21}, {"ly", 22}};

// Cell property kinds.
constexpr int GAP = 0;
constexpr int BLOCK = 1;
// BuildLevel puts this first in each cell that is neither a gap nor an opening; the drawn
// properties come after it.
constexpr int FLOOR = 2;
constexpr int MOVING = 3;
constexpr int BREEDING = 5;
constexpr int BREEDING_GENERATOR = 6;
constexpr int CRACKER = 10;
constexpr int TUNNEL = 11;
// The four parts of a factory take this number and the three after it, 13 to 16, in the order top
// left, top right, bottom left, bottom right.
constexpr int FACTORY1 = 13;
// Parts are numbered like those of the factory, here 17 to 20. CheckMissions relies on this
// unbroken run when it adds up the parts of an explosion.
constexpr int EXPLOSION1 = 17;
constexpr int WARP_ENTRANCE = 24;
constexpr int WARP_EXIT = 25;
constexpr int JUMPER_BASE = 27;
constexpr int OPENING = 28;
constexpr int INTRUDER = 40;
// For the three other cells of the intruder's square; its top-left cell has INTRUDER and carries
// the data.
constexpr int INTRUDER_DUMMY = 41;

// Properties without a number.
constexpr Named SIMPLE_PROPERTIES[] = {{"bk", BLOCK}, {"fl", 4},    {"bg", BREEDING_GENERATOR},
                                       {"cc", 12},    {"bs", 26},   {"jb", JUMPER_BASE},
                                       {"go", 29},    {"gt", 30},   {"gto", 31},
                                       {"gc", 32},    {"gco", 33},  {"gct", 34},
                                       {"gk", 53},    {"gko", 54},  {"gck", 55},
                                       {"gp", 56},    {"gtk", 57},  {"h1x2", 35},
                                       {"h2x3", 36},  {"h2x1", 37}, {"h3x2", 38}};

// Properties in layers: the code and its number of layers (`ic2` is ice of two layers), up to what the art draws.
struct Layered {
    // PropertyOf expects this code followed by a single digit, so m_most must stay at 9 or below
    // for each number of layers to be writable.
    std::string_view m_code;
    int m_type;
    int m_most;
    // Used only in the message about a wrong number of layers.
    std::string_view m_name;
};
// The number of layers goes into m_param. The table holds just the upper bound; the lower one is
// 1, or 2 for an explosion part, and is set in PropertyOf.
constexpr Layered LAYERED_PROPERTIES[] = {{"br", BREEDING, 3, "breeding"}, {"wf", 7, 2, "wafer"},
                                          {"tw", 8, 5, "tower"},           {"ru", 9, 3, "ruins"},
                                          {"cg", 21, 2, "cage"},           {"ic", 22, 3, "ice"},
                                          {"lk", 23, 3, "lock"},           {"hc", 39, 2, "cover"},
                                          {"cv", 58, 2, "covering"},       {"ex", EXPLOSION1, 3, "explosion part"}};

// Walls on the sides of a cell, by the sides they close (in the order t, b, l, r).
constexpr Named WALLS[] = {{"b", 42},  {"l", 43},  {"bl", 44}, {"lr", 45}, {"tl", 46},  {"r", 47},
                           {"br", 48}, {"tr", 49}, {"t", 50},  {"tb", 51}, {"tblr", 52}};

// Where pieces can stand: the kinds on which a piece is drawn or, when none is, a random one is placed.
constexpr int HOLDS_PIECE[] = {FLOOR, MOVING, 4,  7,  12, 21, 22, 23, 24, 25, 26, 27, 35, 36, 37,
                               38,    39,     42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 58};

// Drop directions drawn as the way pieces move; the file names the neighbour they come from.
constexpr int FROM_ABOVE = 0;
// The results match the numbers that ReadHeader gives to `gravity:`, so a drawn `>` and `gravity:
// right` both give 2, meaning that the cell is fed from its left. Draw passes only arrows, so -1
// does not reach a cell from there.
int DirectionOf(char arrow)
{
    switch (arrow) {
    case 'v':
        return FROM_ABOVE;
    case '^':
        return 1;
    case '>':
        return 2;
    case '<':
        return 3;
    default:
        return -1;
    }
}

// A belt cell's sides are Left 0, Top 1, Right 2, Bottom 3: the side by which pieces moving along an arrow come in
// (moving right, they come in on the left), and the side by which they leave.
int BeltSideIn(char arrow)
{
    // The position in the string is the side number: `v` is at 1, so a piece moving down comes in
    // at the Top.
    const size_t side = std::string_view(">v<^").find(arrow);
    return side == std::string_view::npos ? -1 : static_cast<int>(side);
}
int BeltSideOut(char arrow)
{
    // The same arrow gives the opposite side here: `v` is at 3, the Bottom. For the straight belt
    // `m>` the two functions give 0 and 2.
    const size_t side = std::string_view("<^>v").find(arrow);
    return side == std::string_view::npos ? -1 : static_cast<int>(side);
}

// What CheckMissions must find before it accepts a mission: nothing at all, a colour in play, a
// drawn or spawned piece, a cell property, the intruder, or a hidden object.
enum class Need { Nothing, Colour, Piece, Property, Intruder, Hidden };

// A mission word with its number in the level file and what is needed to check it. m_type is the
// mission's own number and not that of the piece or property it counts: ice is mission 11 but
// property 22.
struct MissionKind {
    std::string_view m_name;
    int m_type;
    Need m_need;
    // The piece or property kind counted, and for pieces the spawn kind that brings more.
    int m_target = 0;
    // Index into the level's spawn rules. Each entry with Need::Piece must set it, because Spawns
    // uses it directly as an index.
    int m_spawn = -1;
    // Whether more of the counted properties can appear in play than the board starts with.
    bool m_grows = false;
};
// For the first six entries the mission number is also the colour number; CheckMissions uses
// m_type as it stands to look the colour up in m_spawnable and on drawn pieces.
constexpr MissionKind MISSIONS[] = {
    {"red", 1, Need::Colour},
    {"yellow", 2, Need::Colour},
    {"green", 3, Need::Colour},
    {"blue", 4, Need::Colour},
    {"purple", 5, Need::Colour},
    {"orange", 6, Need::Colour},
    {"prop", 7, Need::Piece, 14, 3},
    {"obstacle", 8, Need::Piece, 15, 2},
    {"tower", 9, Need::Property, 8},
    {"cage", 10, Need::Property, 21},
    {"ice", 11, Need::Property, 22},
    {"cracker", 12, Need::Property, CRACKER},
    {"locked", 13, Need::Property, 23},
    {"ruins", 14, Need::Property, 9},
    {"line", 15, Need::Nothing},
    {"line+line", 16, Need::Nothing},
    {"intruder", 17, Need::Intruder},
    {"bomb", 20, Need::Nothing},
    {"bomb+line", 21, Need::Nothing},
    {"bomb+bomb", 23, Need::Nothing},
    {"rainbow", 24, Need::Nothing},
    {"rainbow+line", 25, Need::Nothing},
    {"rainbow+bomb", 27, Need::Nothing},
    {"rainbow+rainbow", 28, Need::Nothing},
    {"timebomb", 29, Need::Piece, 8, 4},
    {"wafer", 30, Need::Property, 7},
    {"collectible1", 31, Need::Piece, 16, 1},
    {"collectible2", 32, Need::Piece, 17, 1},
    {"collectible3", 33, Need::Piece, 18, 1},
    {"collectible4", 34, Need::Piece, 19, 1},
    {"collectible5", 35, Need::Piece, 20, 1},
    {"collectible6", 36, Need::Piece, 21, 1},
    {"jumper", 37, Need::Piece, 7, 9},
    {"breeding", 38, Need::Property, BREEDING, -1, true},
    {"fill", 39, Need::Property, 4, -1, true},
    {"find", 40, Need::Hidden},
    {"layered", 41, Need::Piece, 22, 8},
    {"explosion", 42, Need::Property, EXPLOSION1},
    {"covered", 43, Need::Property, 58},
};
constexpr int MOST_MISSIONS = 4;

// The number is the index of the rule in m_spawns and the `tp` that LevelJson writes for it, so it
// must stay below SPAWN_KINDS.
constexpr Named SPAWN_KINDS_NAMED[] = {{"normal", 0},   {"collectible", 1}, {"obstacle", 2},   {"prop", 3},
                                       {"timebomb", 4}, {"obscured", 5},    {"changeable", 6}, {"key", 7},
                                       {"layered", 8},  {"jumper", 9}};

// The generators by the spawn kinds that their names say they make.
struct Generated {
    int m_property;
    int m_spawn;
};
// A property has one entry for each spawn kind it supports: 31, drawn as `gto`, stands here twice,
// for timebombs (4) and for obstacles (2).
constexpr Generated GENERATORS[] = {{29, 2}, {30, 4}, {31, 4}, {31, 2}, {32, 1}, {33, 1}, {33, 2}, {34, 1}, {34, 4},
                                    {53, 7}, {54, 7}, {54, 2}, {55, 1}, {55, 7}, {56, 3}, {57, 4}, {57, 7}};

// The numbers go to the level in the order in which `obscured:` names them. ObscuredMakes tests
// ranges of them, so renumbering an entry means changing that function too.
constexpr Named OBSCURED[] = {{"normal", 0},     {"line", 1},       {"bomb", 2},       {"rainbow", 3},
                              {"changeable", 4}, {"jumper", 5},     {"obstacle", 6},   {"timebomb", 7},
                              {"iced", 9},       {"iced-line", 10}, {"iced-bomb", 11}, {"iced-rainbow", 12},
                              {"tower1", 13},    {"tower2", 14},    {"tower3", 15},    {"tower4", 16},
                              {"tower5", 17},    {"breeding", 18},  {"cage", 19}};
// What a revealed mystery piece may leave on its cell.
bool ObscuredMakes(int choice, int property)
{
    // Connects the choices of OBSCURED with property kinds: 9 to 12, the `iced` ones, leave ice
    // (22), the towers 13 to 17 leave property 8, 18 leaves breeding and 19 a cage. CheckMissions
    // uses the answer to let a count exceed what is drawn.
    return (property == 22 && choice >= 9 && choice <= 12) || (property == 8 && choice >= 13 && choice <= 17) ||
           (property == BREEDING && choice == 18) || (property == 21 && choice == 19);
}

// The number becomes the m_id of an `item-unlock` or `item-select` step; `item-use` stores a cell
// there instead.
constexpr Named ITEMS[] = {{"single-burster", 1},    {"vertical-burster", 2}, {"horizontal-burster", 3},
                           {"line-bomb-booster", 4}, {"bomb-booster", 5},     {"rainbow-booster", 6}};

// Tutorial step kinds.
constexpr int SWIPE = 0;
constexpr int TEXT = 1;
constexpr int ITEM_SUPPLY = 2;
constexpr int ITEM_SELECT = 3;
constexpr int ITEM_USING = 4;

// Upper bound for moves, mission counts, the intruder's hit points and the numbers in spawn rules.
// A larger value is reported as an error, not cut down.
constexpr int MOST_COUNT = 999;
constexpr int MOST_SCORE = 9'999'999;
constexpr int MOST_SLIMER = 8;
constexpr int MOST_PRODUCTS = 4;

// The array's length is deduced, so tables of different sizes share this search. An empty result
// means that the name is unknown, which lets a caller try another table or write its own message.
template <size_t N>
std::optional<int> Find(const Named (&table)[N], std::string_view name)
{
    for (const Named& entry : table)
        if (entry.m_name == name)
            return entry.m_value;
    return std::nullopt;
}

// Joins the names with commas, for messages that list what would have been accepted.
template <size_t N>
std::string Names(const Named (&table)[N])
{
    std::string names;
    for (const Named& entry : table)
        names += (names.empty() ? "" : ", ") + std::string(entry.m_name);
    return names;
}

// The inverse of CellOf. Cells are numbered row by row from 0, so with nine columns 39 is column
// 39 % 9 = 3 and row 39 / 9 = 4, written D5.
std::string CellName(int cell)
{
    return fmt::format("{}{}", static_cast<char>('A' + cell % WIDTH), cell / WIDTH + 1);
}

// ---- Lines -----------------------------------------------------------------------------------------------------

struct Line {
    // Lines count from 1, which lets ReadSpawns use 0 for a kind whose line has not been seen.
    int m_number = 0;
    std::string m_key;
    std::string m_value;
};

// The result is a view into the given text and must not outlive it. Removing `\r` lets a sketch
// with Windows line ends read like any other.
std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // Some other character exists at this point, so the search from the end finds one too and the
    // length is at least 1.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Words of a value; commas separate as spaces do.
std::vector<std::string> Words(std::string_view text)
{
    // Several separators in a row make no empty words, so callers may look at the first character
    // of a word without a test. Empty text gives an empty list.
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before it collects
            // the next word.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// Reads a whole decimal number between lowest and highest, both included, or throws with `what` as
// the name of the value.
int Number(const std::string& word, int line, int lowest, int highest, std::string_view what)
{
    int number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // from_chars stops at the first character it cannot use, so the end is compared as well: `12x`
    // would otherwise read as 12. A number too large for an int also lands here and is reported as
    // not a number, and so does one with a leading plus.
    if (error != std::errc() || end != word.data() + word.size())
        throw SketchError(line, fmt::format("{} `{}` is not a number", what, word));
    if (number < lowest || number > highest)
        throw SketchError(line, fmt::format("{} {} is out of range ({} to {})", what, number, lowest, highest));
    return number;
}

// Takes the full name in small letters or the single capital, so `green` and `G` both give 3. The
// result is 1 to 6; callers that index m_spawnable subtract 1.
int ColourOf(const std::string& word, int line)
{
    if (const std::optional<int> colour = Find(COLOUR_NAMES, word))
        return *colour;
    if (word.size() == 1 && COLOUR_LETTERS.find(word[0]) != std::string_view::npos)
        return static_cast<int>(COLOUR_LETTERS.find(word[0])) + 1;
    throw SketchError(line, fmt::format("`{}` is not a colour ({})", word, Names(COLOUR_NAMES)));
}

std::optional<int> CellOf(std::string_view word)
{
    if (word.size() != 2 || word[0] < 'A' || word[0] > 'I' || word[1] < '1' || word[1] > '9')
        return std::nullopt;
    return (word[0] - 'A') + WIDTH * (word[1] - '1');
}

int CellAt(const std::string& word, int line)
{
    const std::optional<int> cell = CellOf(word);
    if (!cell)
        throw SketchError(line, fmt::format("`{}` is not a cell (a column A to I and a row 1 to 9)", word));
    return *cell;
}

// `D5`, or the cells of a rectangle `D5-F6`.
std::vector<int> CellsAt(const std::string& word, int line)
{
    // A cell name has no dash in it, so the first dash separates the two corners.
    const size_t dash = word.find('-');
    if (dash == std::string::npos)
        return {CellAt(word, line)};
    const int from = CellAt(word.substr(0, dash), line);
    const int to = CellAt(word.substr(dash + 1), line);
    std::vector<int> cells;
    // The corners may be any two opposite ones, in either order. A smaller cell number is never in
    // a lower row, so the rows follow from the numbers, but the columns need their own minimum and
    // maximum. `F5-D6` is 41 and 48: rows 4 to 5 and columns 3 to 5, the same six cells as
    // `D5-F6`.
    for (int row = std::min(from, to) / WIDTH; row <= std::max(from, to) / WIDTH; ++row)
        for (int column = std::min(from % WIDTH, to % WIDTH); column <= std::max(from % WIDTH, to % WIDTH); ++column)
            cells.push_back(column + WIDTH * row);
    return cells;
}

// A list of columns (`A-I`, `B D F`) or rows (`1`, `1-3 9`) as a mask; `none` for none.
std::uint32_t Mask(const std::vector<std::string>& words, size_t& at, int line, bool columns)
{
    // Reads words from `at` onwards and leaves `at` on the first word that is not part of the
    // list, where ReadSpawns goes on. Bit 0 is column A or row 1: `B D F` sets bits 1, 3 and 5,
    // which makes 42, and `1-3 9` makes 7 + 256 = 263.
    std::uint32_t mask = 0;
    const auto index = [&](std::string_view word) {
        if (word.size() == 1 && columns && word[0] >= 'A' && word[0] <= 'I')
            return word[0] - 'A';
        if (word.size() == 1 && !columns && word[0] >= '1' && word[0] <= '9')
            return word[0] - '1';
        throw SketchError(line, fmt::format("`{}` is not a {} ({})", word, columns ? "column" : "row",
                                            columns ? "A to I" : "1 to 9"));
    };
    bool any = false;
    for (; at < words.size(); ++at) {
        const std::string& word = words[at];
        // Adds no bits but counts as an answer, so an empty mask that is meant differs from a list
        // that was forgotten.
        if (word == "none") {
            any = true;
            continue;
        }
        // One character or a form like `A-C` may belong to the list. `min` has three characters
        // too, but no dash in the middle, so it ends the list.
        const bool listed = word.size() == 1 || (word.size() == 3 && word[1] == '-');
        const bool letter = std::isalpha(static_cast<unsigned char>(word[0])) != 0;
        // A letter among rows or a digit among columns ends the list without an error; the caller
        // then judges that word.
        if (!listed || letter != columns)
            break;
        // The form is right by now, but the range is not yet checked: `A-K` passes the test above
        // and throws here.
        const int from = index(word.substr(0, 1));
        const int to = word.size() == 3 ? index(word.substr(2, 1)) : from;
        // A range may be written backwards: `C-A` sets bits 0 to 2, as `A-C` does.
        for (int i = std::min(from, to); i <= std::max(from, to); ++i)
            mask |= 1u << i;
        any = true;
    }
    if (!any)
        throw SketchError(line, fmt::format("`{}` names no {}", columns ? "columns" : "rows",
                                            columns ? "columns (A to I, or none)" : "rows (1 to 9, or none)"));
    return mask;
}

// ---- Pictures --------------------------------------------------------------------------------------------------

enum class Layer { Board, Under, Drops };

// One drawn grid. m_codes holds the texts of the cells row by row, still joined with `+`.
// m_rowLines keeps the source line of each row for messages, and m_rows counts the rows read so
// far, which tells AddRow where the next one goes.
struct Picture {
    Layer m_layer = Layer::Board;
    std::string m_name;
    int m_line = 0;
    std::array<std::string, CELLS> m_codes;
    std::array<int, HEIGHT> m_rowLines{};
    int m_rows = 0;
};

// A property as drawn, waiting for what depends on its neighbours: the parts of 2 x 2 objects and conveyors.
enum class Shape { Single, Factory, Explosion, Intruder, Belt };

// m_record is what goes into the level. For parts of larger objects BuildSquares and BuildBelts
// still complete its type or text, and they find those parts by m_shape.
struct Drawn {
    PropertyRecord m_record;
    Shape m_shape = Shape::Single;
    int m_line = 0;
    std::string m_code;
    // The sides by which pieces enter and leave, numbered as in BeltSideIn; they have a meaning
    // just for the shape Belt.
    int m_in = 0;
    int m_out = 0;
};

// What the pictures together say about one cell, before defaults are filled in. Several pictures
// may add to the same Cell.
struct Cell {
    // The line of the cell's row in the board picture, even when another picture draws on the cell
    // too.
    int m_line = 0;
    bool m_gap = false;
    bool m_opening = false;
    // Kind and colour. An empty optional means that no piece was drawn, so a random one may be
    // placed; NO_PIECE inside it means that the cell was drawn empty and stays so.
    std::optional<std::pair<int, int>> m_piece;
    std::string m_pieceCode;
    std::vector<Drawn> m_properties;
    std::vector<int> m_directions;
    int m_directionLine = 0;
};

// Holds the state that the reading steps share. One Reader is for one sketch: its members collect
// results as the steps run, and Read moves the finished record out.
class Reader {
public:
    explicit Reader(std::string_view folder) : m_folder(folder) {}

    LevelRecord Read(std::string_view text)
    {
        // The header comes before the objects, because BuildSquares needs the intruder's text from
        // it. BuildObjects completes the records that BuildLevel copies into m_level. The last
        // three steps look at the cells of m_level, where defaults and random pieces are already
        // filled in.
        SplitLines(text);
        ReadHeader();
        DrawCells();
        BuildObjects();
        BuildLevel();
        CheckLoops();
        ReadTutorial();
        CheckMissions();
        // A member is not moved by a plain return, so the explicit move avoids a copy of the whole
        // record.
        return std::move(m_level);
    }

private:
    // ---- Splitting the text into header lines and pictures

    void SplitLines(std::string_view text)
    {
        int number = 0;
        // The picture last started, while it may still take rows. It points into m_pictures and is
        // reset before another picture is added, since adding one may move the elements.
        Picture* picture = nullptr;
        size_t start = 0;
        while (start < text.size()) {
            // Without a further line end, find gives npos, the largest size_t, and min makes the
            // last line end with the text.
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view raw = text.substr(start, end - start);
            start = end + 1;
            m_lastLine = ++number;
            // What follows a `#` is dropped, in rows and values alike. Without a `#`, npos as the
            // length takes the whole line.
            const std::string_view line = Trim(raw.substr(0, raw.find('#')));
            // Blank lines and comments are skipped even between the rows of a picture. They have
            // been counted already, so the numbers in messages match the text.
            if (line.empty())
                continue;
            // As long as the picture lacks rows, a line without a colon is a row. A line with one
            // means that the header goes on too early, which the next check reports.
            if (picture && picture->m_rows < HEIGHT && line.find(':') == std::string_view::npos) {
                AddRow(*picture, line, number);
                continue;
            }
            if (picture && picture->m_rows < HEIGHT)
                throw SketchError(number,
                                  fmt::format("`{}:` has {} rows, not {}", picture->m_name, picture->m_rows, HEIGHT));
            picture = nullptr;
            // The first colon splits the line, so a value may contain further colons.
            const size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                throw SketchError(number,
                                  fmt::format("`{}` is neither a `key: value` line nor a row of a picture", line));
            Line entry{number, std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))};
            if (entry.m_key == "board" || entry.m_key == "under" || entry.m_key == "drops") {
                if (!entry.m_value.empty())
                    throw SketchError(
                        number, fmt::format("`{}:` starts a picture; its rows follow on the next lines", entry.m_key));
                // Together with the next check this makes the board the first element of
                // m_pictures, which Once relies on.
                if (entry.m_key == "board" && !m_pictures.empty())
                    throw SketchError(number, "`board:` must be the first picture, and drawn once");
                if (entry.m_key != "board" && m_pictures.empty())
                    throw SketchError(number, fmt::format("`{}:` comes after `board:`", entry.m_key));
                Picture& added = m_pictures.emplace_back();
                added.m_layer =
                    entry.m_key == "board" ? Layer::Board : (entry.m_key == "under" ? Layer::Under : Layer::Drops);
                added.m_name = entry.m_key;
                added.m_line = number;
                picture = &added;
                continue;
            }
            m_lines.push_back(std::move(entry));
        }
        // A text that ends in the middle of a picture leaves the loop without meeting the same
        // check there.
        if (picture && picture->m_rows < HEIGHT)
            throw SketchError(m_lastLine,
                              fmt::format("`{}:` has {} rows, not {}", picture->m_name, picture->m_rows, HEIGHT));
        if (m_pictures.empty())
            throw SketchError(m_lastLine, "the sketch has no `board:` picture");
    }

    // Splits at blanks alone, not at commas as Words does, and stores the codes as text. What they
    // mean is checked later, in DrawCells.
    static void AddRow(Picture& picture, std::string_view line, int number)
    {
        std::vector<std::string> codes;
        std::string code;
        for (char c : line) {
            if (c == ' ' || c == '\t') {
                if (!code.empty())
                    codes.push_back(std::move(code));
                code.clear();
            } else {
                code += c;
            }
        }
        if (!code.empty())
            codes.push_back(std::move(code));
        // The column letters may head a picture.
        if (picture.m_rows == 0 && codes == std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H", "I"})
            return;
        // And a row may start with its number.
        if (!codes.empty() &&
            std::all_of(codes[0].begin(), codes[0].end(), [](char c) { return c >= '0' && c <= '9'; })) {
            // A label must be the number that comes next, so a lost or swapped row shows up here.
            // No cell code consists of digits alone, so a label cannot be mistaken for a cell.
            if (codes[0] != std::to_string(picture.m_rows + 1))
                throw SketchError(number, fmt::format("row {} of `{}:` is labelled {}", picture.m_rows + 1,
                                                      picture.m_name, codes[0]));
            codes.erase(codes.begin());
        }
        // Counted after the label is removed, so rows with and without one need the same number of
        // cells. The copy below relies on this count.
        if (codes.size() != WIDTH)
            throw SketchError(number, fmt::format("row {} of `{}:` has {} cells, not {}", picture.m_rows + 1,
                                                  picture.m_name, codes.size(), WIDTH));
        for (int column = 0; column < WIDTH; ++column)
            picture.m_codes[static_cast<size_t>(column + WIDTH * picture.m_rows)] = codes[static_cast<size_t>(column)];
        picture.m_rowLines[static_cast<size_t>(picture.m_rows)] = number;
        ++picture.m_rows;
    }

    // ---- The header

    const Line* Once(std::string_view key, bool required)
    {
        // The search goes on after a match, so that a repeated key is an error instead of being
        // ignored. `spawn` and the tutorial keys may repeat and are read without this method. The
        // result points into m_lines, which no longer changes after SplitLines; it is null just
        // for an absent key that is not required.
        const Line* found = nullptr;
        for (const Line& line : m_lines) {
            if (line.m_key != key)
                continue;
            if (found)
                throw SketchError(line.m_number,
                                  fmt::format("a second `{}:` line (the first is line {})", key, found->m_number));
            found = &line;
        }
        // An absent line has no number of its own, so the message points at the board picture,
        // which SplitLines has made certain to exist.
        if (!found && required)
            throw SketchError(m_pictures.front().m_line, fmt::format("the sketch has no `{}:` line", key));
        return found;
    }

    // Reads the keys that do not depend on drawn cells and stores them in m_level or in members
    // for later steps. Missions and tutorial steps wait for CheckMissions and ReadTutorial, which
    // need the finished cells.
    void ReadHeader()
    {
        // Tested before anything is read, so a misspelt optional key is an error and not a setting
        // that is quietly missing.
        static const std::set<std::string, std::less<>> KEYS = {
            "idea",     "mode",  "moves",    "stars",       "colours",     "missions",
            "gravity",  "spawn", "reserved", "obscured",    "slimer",      "factory",
            "intruder", "swap",  "text",     "item-unlock", "item-select", "item-use"};
        for (const Line& line : m_lines)
            if (!KEYS.contains(line.m_key))
                throw SketchError(line.m_number, fmt::format("`{}:` is not a key of a sketch", line.m_key));

        if (Once("idea", true)->m_value.empty())
            throw SketchError(Once("idea", true)->m_number, "`idea:` names the one idea of the level");

        const Line* mode = Once("mode", true);
        static const std::map<std::string, std::string, std::less<>> FOLDERS = {
            {"normal", "Level"}, {"arcade", "Arcade"}, {"gravity", "Gravity"}};
        const auto folder = FOLDERS.find(mode->m_value);
        if (folder == FOLDERS.end())
            throw SketchError(mode->m_number,
                              fmt::format("`{}` is not a mode (normal, arcade, gravity)", mode->m_value));
        // An empty folder turns this check off.
        if (!m_folder.empty() && folder->second != m_folder)
            throw SketchError(mode->m_number, fmt::format("a level of mode {} belongs in the folder {}, not {}",
                                                          mode->m_value, folder->second, m_folder));
        // CheckMissions lets an arcade level leave out `missions:`.
        m_arcade = mode->m_value == "arcade";

        const Line* moves = Once("moves", true);
        const std::vector<std::string> moveWords = Words(moves->m_value);
        if (moveWords.size() != 1)
            throw SketchError(moves->m_number, "`moves:` takes one number");
        m_level.m_moves = Number(moveWords[0], moves->m_number, 1, MOST_COUNT, "moves");

        const Line* stars = Once("stars", true);
        const std::vector<std::string> scores = Words(stars->m_value);
        if (scores.size() != 3)
            throw SketchError(stars->m_number, "`stars:` takes the scores of one, two and three stars");
        for (size_t i = 0; i < 3; ++i) {
            m_level.m_stars[i] = Number(scores[i], stars->m_number, 1, MOST_SCORE, "a star score");
            // The scores must rise strictly, so `1000 1000 2000` is refused.
            if (i > 0 && m_level.m_stars[i] <= m_level.m_stars[i - 1])
                throw SketchError(stars->m_number, "each star needs a higher score than the one before");
        }

        const Line* colours = Once("colours", true);
        int inPlay = 0;
        for (const std::string& word : Words(colours->m_value)) {
            // One entry for each colour, 1 when it is in play: `green` is colour 3 and sets entry
            // 2. The reference lets the same entry be tested for a repeat and then set.
            int& entry = m_level.m_spawnable[static_cast<size_t>(ColourOf(word, colours->m_number) - 1)];
            if (entry)
                throw SketchError(colours->m_number, fmt::format("the colour {} is named twice", word));
            entry = 1;
            ++inPlay;
        }
        if (inPlay < 3)
            throw SketchError(colours->m_number, "a level needs at least three colours in play");

        if (const Line* gravity = Once("gravity", false)) {
            // The same numbers as in DirectionOf, with -1 for standard, which m_gravity also holds
            // when the line is absent. BuildLevel takes a negative value as the default direction.
            static const std::map<std::string, int, std::less<>> GRAVITY = {
                {"standard", -1}, {"down", 0}, {"up", 1}, {"right", 2}, {"left", 3}};
            const auto found = GRAVITY.find(gravity->m_value);
            if (found == GRAVITY.end())
                throw SketchError(gravity->m_number, fmt::format("`{}` is not a gravity (standard, down, up, left, "
                                                                 "right)",
                                                                 gravity->m_value));
            m_gravity = found->second;
        }

        ReadSpawns();

        // Must follow the block for `colours:`, since a reserved colour has to be in play. Unlike
        // m_spawnable, this list holds the colour numbers themselves, 1 to 6.
        if (const Line* reserved = Once("reserved", false)) {
            for (const std::string& word : Words(reserved->m_value)) {
                const int colour = ColourOf(word, reserved->m_number);
                if (!m_level.m_spawnable[static_cast<size_t>(colour - 1)])
                    throw SketchError(reserved->m_number, fmt::format("the reserved colour {} is not in play", word));
                m_level.m_reservedColours.push_back(colour);
            }
        }
        if (const Line* obscured = Once("obscured", false)) {
            for (const std::string& word : Words(obscured->m_value)) {
                const std::optional<int> choice = Find(OBSCURED, word);
                if (!choice)
                    throw SketchError(obscured->m_number, fmt::format("`{}` is not what a mystery piece can become "
                                                                      "({})",
                                                                      word, Names(OBSCURED)));
                m_level.m_obscured.push_back(*choice);
            }
        }
        if (const Line* slimer = Once("slimer", false)) {
            const std::vector<std::string> words = Words(slimer->m_value);
            if (words.size() != 1)
                throw SketchError(slimer->m_number, "`slimer:` takes one number");
            m_level.m_slimer = Number(words[0], slimer->m_number, 0, MOST_SLIMER, "the slimer's eaten count");
        }
        if (const Line* factory = Once("factory", false)) {
            const std::vector<std::string> words = Words(factory->m_value);
            if (words.empty() || words.size() > MOST_PRODUCTS)
                throw SketchError(factory->m_number, fmt::format("a factory makes 1 to {} products", MOST_PRODUCTS));
            for (const std::string& word : words) {
                const std::optional<std::pair<int, int>> piece = PieceOf(word);
                if (!piece)
                    throw SketchError(factory->m_number, fmt::format("`{}` is not a piece", word));
                // The two lists run in parallel: `R* pr` stores the pieces 4 and 14 and the
                // colours 1 and 0.
                m_level.m_factoryPieces.push_back(piece->first);
                m_level.m_factoryColours.push_back(piece->second);
            }
        }
        if (const Line* intruder = Once("intruder", false)) {
            const std::vector<std::string> words = Words(intruder->m_value);
            Json data;
            // Created before any attack is read, so it is written as an empty list when the line
            // names none. The ordered JSON also keeps it ahead of `hp`.
            data["mt"] = Json::array();
            int hp = 0;
            for (size_t at = 0; at < words.size(); ++at) {
                // An `hp` at the end of the line, with no number behind it, ends in the error
                // below. `hp 30 attacks line bomb` sets hp to 30 and puts the mission numbers 15
                // and 20 into `mt`.
                if (words[at] == "hp" && at + 1 < words.size()) {
                    hp = Number(words[++at], intruder->m_number, 1, MOST_COUNT, "the intruder's hit points");
                } else if (words[at] == "attacks") {
                    while (at + 1 < words.size() && words[at + 1] != "hp")
                        data["mt"].push_back(MissionOf(words[++at], intruder->m_number).m_type);
                } else {
                    throw SketchError(intruder->m_number,
                                      fmt::format("`{}` is not part of `intruder: hp N attacks ...`", words[at]));
                }
            }
            // Number accepts nothing below 1 here, so 0 still means that no hit points were given.
            if (hp == 0)
                throw SketchError(intruder->m_number, "the intruder needs its hit points (`hp N`)");
            data["hp"] = hp;
            // Kept as text, because it becomes the m_text of the intruder's top-left cell. That it
            // is not empty also tells later steps that the sketch has an `intruder:` line.
            m_intruder = data.dump();
            m_intruderLine = intruder->m_number;
        }
    }

    // Fills one rule for each `spawn:` line, chosen by its first word. Kinds without a line keep
    // what m_spawns starts with, except the normal kind, which gets a default at the end.
    void ReadSpawns()
    {
        // The line on which each kind was seen, or 0, for finding repeats and naming the first
        // line in the message.
        std::array<int, SPAWN_KINDS> lines{};
        for (const Line& line : m_lines) {
            if (line.m_key != "spawn")
                continue;
            const std::vector<std::string> words = Words(line.m_value);
            const std::optional<int> kind = words.empty() ? std::nullopt : Find(SPAWN_KINDS_NAMED, words[0]);
            if (!kind)
                throw SketchError(line.m_number,
                                  fmt::format("`spawn:` starts with what spawns ({})", Names(SPAWN_KINDS_NAMED)));
            if (lines[static_cast<size_t>(*kind)])
                throw SketchError(line.m_number, fmt::format("a second `spawn: {}` line (the first is line {})",
                                                             words[0], lines[static_cast<size_t>(*kind)]));
            lines[static_cast<size_t>(*kind)] = line.m_number;
            SpawnRecord& rule = m_level.m_spawns[static_cast<size_t>(*kind)];
            // The rule starts afresh, so what the line leaves out does not come from values
            // already in the level.
            rule = {};
            // The loop header has no step, because each keyword moves `at` past itself and past
            // its number or list.
            for (size_t at = 1; at < words.size();) {
                const std::string& word = words[at++];
                // Reads the number behind a keyword, 0 to 999, and uses the keyword itself as the
                // name in messages.
                const auto number = [&](int& into) {
                    if (at >= words.size())
                        throw SketchError(line.m_number, fmt::format("`{}` needs a number", word));
                    into = Number(words[at++], line.m_number, 0, MOST_COUNT, word);
                };
                if (word == "columns")
                    rule.m_columns = Mask(words, at, line.m_number, true);
                else if (word == "rows")
                    rule.m_rows = Mask(words, at, line.m_number, false);
                else if (word == "min")
                    number(rule.m_min);
                else if (word == "max")
                    number(rule.m_max);
                else if (word == "interval")
                    number(rule.m_interval);
                else if (word == "maintain")
                    number(rule.m_maintain);
                else if (word == "value")
                    number(rule.m_value);
                else if (word == "per-turn")
                    number(rule.m_perTurn);
                else if (word == "recognize")
                    rule.m_recognize = true;
                else
                    throw SketchError(line.m_number, fmt::format("`{}` is not part of a spawn rule (columns, rows, "
                                                                 "min, max, interval, maintain, value, per-turn, "
                                                                 "recognize)",
                                                                 word));
            }
        }
        // New plain pieces may appear anywhere at the top of the board unless the sketch says otherwise.
        if (!lines[0]) {
            // (1 << 9) - 1 is 511, the bits of columns A to I, and a row mask of 1 is bit 0, the
            // top row. A `spawn: normal` line replaces this default as a whole, even if it names
            // no columns.
            m_level.m_spawns[0].m_columns = (1u << WIDTH) - 1;
            m_level.m_spawns[0].m_rows = 1;
        }
    }

    // Serves both `missions:` and the attacks of the intruder, which use the same words. The
    // result refers to the constant table and so stays valid.
    static const MissionKind& MissionOf(const std::string& word, int line)
    {
        for (const MissionKind& kind : MISSIONS)
            if (kind.m_name == word)
                return kind;
        std::string names;
        for (const MissionKind& kind : MISSIONS)
            names += (names.empty() ? "" : ", ") + std::string(kind.m_name);
        throw SketchError(line, fmt::format("`{}` is not a mission ({})", word, names));
    }

    // ---- The cells

    // A piece code: kind and colour.
    static std::optional<std::pair<int, int>> PieceOf(std::string_view code)
    {
        // Tried before the colour letter, so a plain code is taken whole. The colour is 0 here,
        // unlike the RANDOM of a coloured mark without a letter.
        if (const std::optional<int> plain = Find(PLAIN_PIECES, code))
            return std::pair(*plain, 0);
        // Without a letter the colour stays random: `*` gives kind 4 and colour 7. `R*` sets
        // colour 1, then looks up `*` and gives 4 and 1, while `R` alone is a normal piece of
        // colour 1.
        int colour = RANDOM;
        if (!code.empty() && COLOUR_LETTERS.find(code[0]) != std::string_view::npos) {
            colour = static_cast<int>(COLOUR_LETTERS.find(code[0])) + 1;
            code.remove_prefix(1);
            if (code.empty())
                return std::pair(NORMAL, colour);
        }
        if (const std::optional<int> coloured = Find(COLOURED_PIECES, code))
            return std::pair(*coloured, colour);
        return std::nullopt;
    }

    // An empty result means that the code is no property, and Draw then tries it as a piece. A
    // code with the form of a property but a wrong detail throws instead, so that the message can
    // say what is wrong with it.
    static std::optional<Drawn> PropertyOf(std::string_view code, int line)
    {
        Drawn drawn;
        drawn.m_line = line;
        drawn.m_code = code;
        if (const std::optional<int> simple = Find(SIMPLE_PROPERTIES, code)) {
            drawn.m_record.m_type = *simple;
            return drawn;
        }
        // The four parts of a factory are drawn with the same code; which of them a cell is
        // becomes known in BuildSquares.
        if (code == "fa") {
            drawn.m_record.m_type = FACTORY1;
            drawn.m_shape = Shape::Factory;
            return drawn;
        }
        if (code == "it") {
            drawn.m_record.m_type = INTRUDER;
            drawn.m_shape = Shape::Intruder;
            return drawn;
        }
        for (const Layered& kind : LAYERED_PROPERTIES) {
            // `ic2` is the code `ic` and one more character. `ic` alone and `ic12` have another
            // length and are not read as ice.
            if (code.size() != kind.m_code.size() + 1 || !code.starts_with(kind.m_code))
                continue;
            const char layers = code.back();
            // CheckMissions counts an explosion part as one less than its number, so a part of 1
            // would count for nothing.
            const int lowest = kind.m_type == EXPLOSION1 ? 2 : 1;
            if (layers < '0' || layers > '9' || layers - '0' < lowest || layers - '0' > kind.m_most)
                throw SketchError(line, fmt::format("`{}`: {} takes {} to {} {}", code, kind.m_name, lowest,
                                                    kind.m_most, kind.m_type == EXPLOSION1 ? "" : "layers"));
            drawn.m_record.m_type = kind.m_type;
            drawn.m_record.m_param = layers - '0';
            if (kind.m_type == EXPLOSION1)
                drawn.m_shape = Shape::Explosion;
            return drawn;
        }
        // The length leaves room for one character after the code, which must then be a colour
        // letter: `cr` keeps RANDOM as its parameter and `crG` gets 3.
        if ((code.starts_with("cr") || code.starts_with("tn")) && code.size() <= 3) {
            drawn.m_record.m_type = code.starts_with("cr") ? CRACKER : TUNNEL;
            drawn.m_record.m_param = RANDOM;
            if (code.size() == 3) {
                const size_t colour = COLOUR_LETTERS.find(code[2]);
                if (colour == std::string_view::npos)
                    throw SketchError(line,
                                      fmt::format("`{}`: `{}` is not a colour letter (R Y G B P O)", code, code[2]));
                drawn.m_record.m_param = static_cast<int>(colour) + 1;
            }
            return drawn;
        }
        // Warps: `(a` is where pieces fall in, `a)` where they come out; the letter pairs them.
        if (code.size() == 2 && code[0] == '(' && code[1] >= 'a' && code[1] <= 'z') {
            drawn.m_record.m_type = WARP_ENTRANCE;
            // `(c` and `c)` both get 3, the number by which CheckWarps and CheckLoops pair them.
            drawn.m_record.m_param = code[1] - 'a' + 1;
            return drawn;
        }
        if (code.size() == 2 && code[1] == ')' && code[0] >= 'a' && code[0] <= 'z') {
            drawn.m_record.m_type = WARP_EXIT;
            drawn.m_record.m_param = code[0] - 'a' + 1;
            return drawn;
        }
        if (code.size() >= 2 && code[0] == 'w' && code.find_first_not_of("tblr", 1) == std::string_view::npos) {
            // The sides are put in the order of WALLS, whatever order they are drawn in, so `wrb`
            // and `wbr` are both looked up as `br`.
            std::string sides;
            for (char side : std::string_view("tblr"))
                if (code.find(side, 1) != std::string_view::npos)
                    sides += side;
            // Each side is added once, so fewer sides than letters means a repeat, as in `wtt`.
            if (sides.size() != code.size() - 1)
                throw SketchError(line, fmt::format("`{}` names a side twice", code));
            const std::optional<int> wall = Find(WALLS, sides);
            if (!wall)
                throw SketchError(line, fmt::format("`{}`: walls close one side, two sides or all four", code));
            drawn.m_record.m_type = *wall;
            return drawn;
        }
        // Conveyors: the way pieces arrive, then the way they leave when the belt turns (`m>`, `m>v`).
        if ((code.size() == 2 || code.size() == 3) && code[0] == 'm') {
            // In `m>` the second character is also the last, so pieces arrive and leave in the
            // same direction: in 0, out 2. `m>v` gives in 0 and out 3.
            const char arrives = code[1];
            const char leaves = code.back();
            if (BeltSideIn(arrives) < 0 || BeltSideOut(leaves) < 0)
                throw SketchError(line, fmt::format("`{}`: a belt is drawn with `m` and arrows (< > ^ v)", code));
            drawn.m_record.m_type = MOVING;
            drawn.m_shape = Shape::Belt;
            drawn.m_in = BeltSideIn(arrives);
            drawn.m_out = BeltSideOut(leaves);
            // `m><` would enter and leave on side 0.
            if (drawn.m_in == drawn.m_out)
                throw SketchError(line, fmt::format("`{}`: a belt cannot turn back on itself", code));
            return drawn;
        }
        return std::nullopt;
    }

    static bool HoldsPiece(int type)
    {
        return std::find(std::begin(HOLDS_PIECE), std::end(HOLDS_PIECE), type) != std::end(HOLDS_PIECE);
    }

    // Adds one part of a cell's code to the cell. The kinds of part are tried in turn: nothing,
    // arrows, gap or void, property, piece. Pieces come last, so a part that fits none of them
    // ends in the message about an unknown cell code.
    void Draw(Cell& cell, std::string_view part, Layer layer, int line, int index)
    {
        const std::string where = CellName(index);
        if (part == ".")
            return;
        // True for a part made of arrows alone; `vd` has another letter and goes on to the void
        // below. An empty part would pass too, but DrawCells refuses it earlier.
        if (part.find_first_not_of("v^<>") == std::string_view::npos) {
            if (layer == Layer::Under)
                throw SketchError(
                    line, fmt::format("{}: `under:` holds cell properties; draw `{}` in `drops:`", where, part));
            // Arrows may stand in `board:` or in `drops:`, but just once for each cell. Several
            // directions belong in one part: `v>` stores 0 and 2.
            if (!cell.m_directions.empty())
                throw SketchError(line, fmt::format("{}: its drop directions are drawn twice", where));
            for (char arrow : part)
                cell.m_directions.push_back(DirectionOf(arrow));
            cell.m_directionLine = line;
            return;
        }
        if (layer == Layer::Drops)
            throw SketchError(line, fmt::format("{}: `{}` is not a drop direction (v ^ < > and their "
                                                "combinations)",
                                                where, part));
        if (part == "x" || part == "vd") {
            (part == "x" ? cell.m_gap : cell.m_opening) = true;
            return;
        }
        // Properties are accepted from both `board:` and `under:`, and a cell may collect several.
        if (std::optional<Drawn> property = PropertyOf(part, line)) {
            cell.m_properties.push_back(std::move(*property));
            return;
        }
        // The explicit empty cell is stored like a piece, so BuildLevel puts no random one there
        // and a second piece in the cell is refused.
        const std::optional<std::pair<int, int>> piece = part == "_" ? std::pair(NO_PIECE, 0) : PieceOf(part);
        if (!piece)
            throw SketchError(line, fmt::format("{}: `{}` is not a cell code", where, part));
        if (layer != Layer::Board)
            throw SketchError(line, fmt::format("{}: pieces are drawn in `board:`", where));
        if (cell.m_piece)
            throw SketchError(line, fmt::format("{}: two pieces in one cell", where));
        cell.m_piece = piece;
        cell.m_pieceCode = part;
    }

    // Splits each code at `+`, hands the parts to Draw and then checks the combinations. The
    // checks wait until the pictures have been drawn, because a piece from `board:` may meet a
    // property from `under:`.
    void DrawCells()
    {
        for (const Picture& picture : m_pictures) {
            for (int index = 0; index < CELLS; ++index) {
                const int line = picture.m_rowLines[static_cast<size_t>(index / WIDTH)];
                Cell& cell = m_cells[static_cast<size_t>(index)];
                if (picture.m_layer == Layer::Board)
                    cell.m_line = line;
                const std::string& code = picture.m_codes[static_cast<size_t>(index)];
                size_t start = 0;
                // Ends after the part that has no `+` behind it. `R+ic2` gives `R` and `ic2`; `R+`
                // gives `R` and an empty last part, which is reported.
                while (true) {
                    const size_t plus = code.find('+', start);
                    const std::string part = code.substr(start, plus == std::string::npos ? plus : plus - start);
                    if (part.empty())
                        throw SketchError(line, fmt::format("{}: `{}` joins nothing with `+`", CellName(index), code));
                    Draw(cell, part, picture.m_layer, line, index);
                    if (plus == std::string::npos)
                        break;
                    start = plus + 1;
                }
            }
        }

        for (int index = 0; index < CELLS; ++index) {
            Cell& cell = m_cells[static_cast<size_t>(index)];
            const std::string where = CellName(index);
            // Drop directions are not part of this test, so arrows may be drawn on a gap or a
            // void.
            if ((cell.m_gap || cell.m_opening) && (!cell.m_properties.empty() || cell.m_piece))
                throw SketchError(cell.m_properties.empty() ? cell.m_line : cell.m_properties.front().m_line,
                                  fmt::format("{}: a {} holds nothing else", where, cell.m_gap ? "gap" : "void"));
            if (cell.m_gap && cell.m_opening)
                throw SketchError(cell.m_line, fmt::format("{}: a gap and a void in one cell", where));
            for (const Drawn& property : cell.m_properties) {
                // A cell drawn empty passes, since it places nothing. For a real piece a single
                // property that holds none is enough to refuse it.
                if (cell.m_piece && cell.m_piece->first != NO_PIECE && !HoldsPiece(property.m_record.m_type))
                    throw SketchError(property.m_line, fmt::format("{}: the piece `{}` cannot stand on `{}`", where,
                                                                   cell.m_pieceCode, property.m_code));
            }
        }
    }

    // ---- Objects that span cells

    // The 2 x 2 objects: the top-left part names the kind, the three others follow it.
    void BuildSquares(Shape shape, std::string_view name)
    {
        // Cells already claimed by a square. The scan goes row by row, so the first part not yet
        // taken must be the top-left corner of its square. A row of four `fa` above another row of
        // four thus makes two factories side by side.
        std::array<bool, CELLS> taken{};
        // The pointers stay valid, because no property is added while squares are built.
        const auto partAt = [&](int index) -> Drawn* {
            for (Drawn& drawn : m_cells[static_cast<size_t>(index)].m_properties)
                if (drawn.m_shape == shape)
                    return &drawn;
            return nullptr;
        };
        for (int index = 0; index < CELLS; ++index) {
            Drawn* corner = partAt(index);
            if (!corner || taken[static_cast<size_t>(index)])
                continue;
            const int column = index % WIDTH;
            const int row = index / WIDTH;
            // For a corner at D5 these are 39, 40, 48 and 49, that is D5, E5, D6 and E6.
            const std::array<int, 4> square = {index, index + 1, index + WIDTH, index + WIDTH + 1};
            for (int part = 0; part < 4; ++part) {
                const int cell = square[static_cast<size_t>(part)];
                // The test for the last column and row must come before partAt: there index + 1
                // would be the first cell of the next row, and index + WIDTH would lie beyond the
                // board.
                Drawn* drawn = column < WIDTH - 1 && row < HEIGHT - 1 ? partAt(cell) : nullptr;
                if (!drawn || taken[static_cast<size_t>(cell)])
                    throw SketchError(corner->m_line,
                                      fmt::format("{}: {} fills a square of 2 x 2 cells, from its top-left cell",
                                                  CellName(index), name));
                taken[static_cast<size_t>(cell)] = true;
                if (shape == Shape::Factory)
                    drawn->m_record.m_type = FACTORY1 + part;
                if (shape == Shape::Explosion)
                    drawn->m_record.m_type = EXPLOSION1 + part;
                if (shape == Shape::Intruder)
                    drawn->m_record.m_type = part == 0 ? INTRUDER : INTRUDER_DUMMY;
            }
            if (shape == Shape::Intruder) {
                // Starts at -1 and is set by the first square, so a second intruder is an error.
                // CheckMissions also reads it to learn whether an intruder is drawn.
                if (m_intruderCell >= 0)
                    throw SketchError(corner->m_line, "a level has one intruder");
                m_intruderCell = index;
                if (m_intruder.empty())
                    throw SketchError(corner->m_line, "the intruder needs an `intruder: hp N` line");
                corner->m_record.m_text = m_intruder;
            }
        }
    }

    void BuildBelts()
    {
        // The neighbour on a side: Left, Top, Right, Bottom.
        const auto neighbour = [](int index, int side) {
            const int column = index % WIDTH + (side == 0 ? -1 : side == 2 ? 1 : 0);
            const int row = index / WIDTH + (side == 1 ? -1 : side == 3 ? 1 : 0);
            // A side beyond the edge gives -1, for which beltAt finds no belt.
            return column < 0 || column >= WIDTH || row < 0 || row >= HEIGHT ? -1 : column + WIDTH * row;
        };
        const auto beltAt = [&](int index) -> Drawn* {
            if (index < 0)
                return nullptr;
            for (Drawn& drawn : m_cells[static_cast<size_t>(index)].m_properties)
                if (drawn.m_shape == Shape::Belt)
                    return &drawn;
            return nullptr;
        };
        // A belt cell passes its piece to the cell on its out side when that cell takes pieces in from it.
        std::array<int, CELLS> next{};
        // The links of next, reversed. A belt cell takes pieces in from one side, so at most one
        // cell can link to it and no entry is overwritten.
        std::array<int, CELLS> previous{};
        next.fill(-1);
        previous.fill(-1);
        for (int index = 0; index < CELLS; ++index) {
            const Drawn* belt = beltAt(index);
            if (!belt)
                continue;
            const int to = neighbour(index, belt->m_out);
            const Drawn* following = beltAt(to);
            // Both cells must agree. `m>` with another `m>` on its right is linked, since the
            // second takes pieces in on its Left; `m>` with `mv` on its right is not, since that
            // one takes them in at the Top.
            if (following && neighbour(to, following->m_in) == index) {
                next[static_cast<size_t>(index)] = to;
                previous[static_cast<size_t>(to)] = index;
            }
        }
        // Belts are numbered from 0 in the order in which the row-by-row scan first meets one of
        // their cells.
        std::array<int, CELLS> group{};
        group.fill(-1);
        int groups = 0;
        for (int index = 0; index < CELLS; ++index) {
            if (!beltAt(index) || group[static_cast<size_t>(index)] >= 0)
                continue;
            // Walk back to the belt's start (or around a closed loop) and number the belt from there.
            int start = index;
            // Each cell has at most one link each way, so the walk back reaches a cell without a
            // predecessor or comes around to index. In a closed loop the start is then the cell
            // after index, and the forward walk ends at the first cell already numbered.
            while (previous[static_cast<size_t>(start)] >= 0 && previous[static_cast<size_t>(start)] != index)
                start = previous[static_cast<size_t>(start)];
            for (int cell = start; cell >= 0 && group[static_cast<size_t>(cell)] < 0;
                 cell = next[static_cast<size_t>(cell)])
                group[static_cast<size_t>(cell)] = groups;
            ++groups;
        }
        for (int index = 0; index < CELLS; ++index) {
            Drawn* belt = beltAt(index);
            if (!belt)
                continue;
            const bool first = previous[static_cast<size_t>(index)] < 0;
            const bool last = next[static_cast<size_t>(index)] < 0;
            if (first && last)
                throw SketchError(belt->m_line, fmt::format("{}: a belt of one cell carries nothing; its arrows "
                                                            "must lead into the next belt cell",
                                                            CellName(index)));
            Json data;
            data["gp"] = group[static_cast<size_t>(index)];
            // 0 is the start of a belt, 1 its middle and 2 its end: three `m>` in a row get 0, 1
            // and 2. In a closed loop each cell has both links, so they all get 1.
            data["tp"] = first ? 0 : (last ? 2 : 1);
            data["id"] = belt->m_in;
            data["od"] = belt->m_out;
            belt->m_record.m_text = data.dump();
        }
    }

    void CheckWarps()
    {
        // Keyed by letter number, with the cell and its line for messages. try_emplace keeps the
        // first cell in board order that has the letter.
        std::map<int, std::pair<int, int>> entrances;
        std::map<int, std::pair<int, int>> exits;
        for (int index = 0; index < CELLS; ++index)
            for (const Drawn& drawn : m_cells[static_cast<size_t>(index)].m_properties) {
                if (drawn.m_record.m_type == WARP_ENTRANCE)
                    entrances.try_emplace(drawn.m_record.m_param, index, drawn.m_line);
                if (drawn.m_record.m_type == WARP_EXIT)
                    exits.try_emplace(drawn.m_record.m_param, index, drawn.m_line);
            }
        for (const auto& [pair, where] : entrances)
            if (!exits.contains(pair))
                throw SketchError(where.second,
                                  fmt::format("{}: the warp `({}` has no exit `{})`", CellName(where.first),
                                              static_cast<char>('a' + pair - 1), static_cast<char>('a' + pair - 1)));
        for (const auto& [pair, where] : exits)
            if (!entrances.contains(pair))
                throw SketchError(where.second,
                                  fmt::format("{}: the warp `{})` has no entrance `({}`", CellName(where.first),
                                              static_cast<char>('a' + pair - 1), static_cast<char>('a' + pair - 1)));
    }

    void BuildObjects()
    {
        BuildSquares(Shape::Factory, "a factory");
        BuildSquares(Shape::Explosion, "an explosion");
        BuildSquares(Shape::Intruder, "the intruder");
        // Must follow the squares, because BuildSquares sets m_intruderCell. The opposite case, an
        // intruder drawn without its header line, is reported there.
        if (!m_intruder.empty() && m_intruderCell < 0)
            throw SketchError(m_intruderLine, "`intruder:` gives hit points, but no intruder `it` is drawn");
        BuildBelts();
        CheckWarps();
    }

    // Copies the drawn cells into m_level and fills in what the sketch leaves out: the floor,
    // random pieces and drop directions.
    void BuildLevel()
    {
        bool drawnDirections = false;
        int firstDirectionLine = 0;
        for (const Cell& cell : m_cells)
            if (!cell.m_directions.empty()) {
                drawnDirections = true;
                // Line numbers are not 0, so 0 means not yet set, and the line of the first such
                // cell in board order is kept.
                firstDirectionLine = firstDirectionLine ? firstDirectionLine : cell.m_directionLine;
            }
        if (drawnDirections && m_gravity < 0)
            throw SketchError(firstDirectionLine, "drop directions are drawn, so `gravity:` must say how the other "
                                                  "cells are fed (down, up, left or right); standard gravity feeds "
                                                  "every cell from above");
        // Set for standard gravity. The directions are still stored then, as FROM_ABOVE for each
        // cell, because the check above has refused drawn ones.
        m_level.m_defaultDirection = m_gravity < 0;

        for (int index = 0; index < CELLS; ++index) {
            const Cell& cell = m_cells[static_cast<size_t>(index)];
            CellRecord& record = m_level.m_cells[static_cast<size_t>(index)];
            if (cell.m_gap) {
                record.m_properties.push_back({GAP, 0, {}});
            } else if (cell.m_opening) {
                record.m_properties.push_back({OPENING, 0, {}});
            } else {
                record.m_properties.push_back({FLOOR, 0, {}});
                // One property that holds no piece turns this off. No random piece is placed then,
                // and the cell keeps the piece with which a new CellRecord starts.
                bool holds = true;
                for (const Drawn& drawn : cell.m_properties) {
                    record.m_properties.push_back(drawn.m_record);
                    holds = holds && HoldsPiece(drawn.m_record.m_type);
                }
                // A drawn piece needs no test of `holds`, since DrawCells has already refused it
                // on a property that cannot hold it.
                if (cell.m_piece) {
                    record.m_piece = cell.m_piece->first;
                    record.m_colour = cell.m_piece->second;
                } else if (holds) {
                    record.m_piece = NORMAL;
                    record.m_colour = RANDOM;
                }
            }
            if (!cell.m_directions.empty())
                record.m_directions = cell.m_directions;
            else
                record.m_directions = {m_gravity < 0 ? FROM_ABOVE : m_gravity};
        }
    }

    // The cell that each cell's gravity asks for a piece, as the board walks it: a warp exit asks its entrance,
    // another cell the neighbour it is fed from, when that neighbour is fed from one side only. A loop of them
    // would never end, and the game refuses such a level.
    void CheckLoops() const
    {
        const auto first = [&](int cell, int type) -> const PropertyRecord* {
            for (const PropertyRecord& property : m_level.m_cells[static_cast<size_t>(cell)].m_properties)
                if (property.m_type == type)
                    return &property;
            return nullptr;
        };
        // The one cell that each cell asks, or -1 where the chain ends.
        std::array<int, CELLS> next{};
        next.fill(-1);
        for (int cell = 0; cell < CELLS; ++cell) {
            // An exit asks its entrance whatever its own drop directions are, so its neighbour is
            // not looked at.
            if (const PropertyRecord* exit = first(cell, WARP_EXIT)) {
                for (int entrance = 0; entrance < CELLS; ++entrance) {
                    const PropertyRecord* found = first(entrance, WARP_ENTRANCE);
                    if (found && found->m_param == exit->m_param) {
                        next[static_cast<size_t>(cell)] = entrance;
                        break;
                    }
                }
                continue;
            }
            const std::vector<int>& directions = m_level.m_cells[static_cast<size_t>(cell)].m_directions;
            int column = cell % WIDTH;
            int row = cell / WIDTH;
            // A direction says how pieces move, so the source lies the other way: 0, down, asks
            // the row above, and 2, to the right, asks the column on the left. D5 with 0 is cell
            // 39 and asks 30, D4. Of several directions the first counts.
            switch (m_level.m_defaultDirection ? FROM_ABOVE : directions.front()) {
            case 0:
                --row;
                break;
            case 1:
                ++row;
                break;
            case 2:
                --column;
                break;
            default:
                ++column;
                break;
            }
            // The source would lie outside the board, so the chain ends at this cell.
            if (column < 0 || column >= WIDTH || row < 0 || row >= HEIGHT)
                continue;
            const int source = column + WIDTH * row;
            if (m_level.m_defaultDirection || m_level.m_cells[static_cast<size_t>(source)].m_directions.size() == 1)
                next[static_cast<size_t>(cell)] = source;
        }
        // 0 not seen, 1 on the walk in progress, 2 known to end.
        std::array<int, CELLS> state{};
        // A cell asks at most one other, so following the links from each start finds any loop.
        // Cells of finished walks are at 2 and are not walked again, so each cell is visited once.
        for (int start = 0; start < CELLS; ++start) {
            std::vector<int> walk;
            int cell = start;
            while (cell >= 0 && state[static_cast<size_t>(cell)] == 0) {
                state[static_cast<size_t>(cell)] = 1;
                walk.push_back(cell);
                cell = next[static_cast<size_t>(cell)];
            }
            // Finished walks have been set to 2, so a 1 belongs to the present walk. The loop runs
            // from the first visit of this cell to the end of the walk; cells that merely lead
            // into it are left out of the message.
            if (cell >= 0 && state[static_cast<size_t>(cell)] == 1) {
                std::vector<int> loop(std::find(walk.begin(), walk.end(), cell), walk.end());
                // Sorted so that the message names the cells in board order and points at the row
                // of the first.
                std::sort(loop.begin(), loop.end());
                std::vector<std::string> names;
                for (int looped : loop)
                    names.push_back(CellName(looped));
                throw SketchError(m_cells[static_cast<size_t>(loop.front())].m_line,
                                  fmt::format("drop directions and warps feed each other in a loop through {}",
                                              fmt::join(names, ", ")));
            }
            for (int seen : walk)
                state[static_cast<size_t>(seen)] = 2;
        }
    }

    // ---- Tutorial steps, in the order of their lines

    bool Playable(int cell) const
    {
        const CellRecord& record = m_level.m_cells[static_cast<size_t>(cell)];
        // A random piece that BuildLevel placed counts as well, so a swap may use cells for which
        // the sketch draws no piece.
        return record.m_piece != NO_PIECE;
    }

    // Makes one step from each tutorial line, in the order of the sketch. The words that a kind of
    // step requires come first, the options follow in any order. Words splits at blanks and
    // commas, so the text of a message is a single word.
    void ReadTutorial()
    {
        static const std::map<std::string, int, std::less<>> STEPS = {{"swap", SWIPE},
                                                                      {"text", TEXT},
                                                                      {"item-unlock", ITEM_SUPPLY},
                                                                      {"item-select", ITEM_SELECT},
                                                                      {"item-use", ITEM_USING}};
        for (const Line& line : m_lines) {
            const auto kind = STEPS.find(line.m_key);
            if (kind == STEPS.end())
                continue;
            StepRecord step;
            step.m_type = kind->second;
            const std::vector<std::string> words = Words(line.m_value);
            size_t at = 0;
            // Takes the next word, or reports what is missing. The result refers into `words`,
            // which lives until the step is finished.
            const auto need = [&](std::string_view what) -> const std::string& {
                if (at >= words.size())
                    throw SketchError(line.m_number, fmt::format("`{}:` needs {}", line.m_key, what));
                return words[at++];
            };
            switch (step.m_type) {
            case SWIPE: {
                step.m_id = CellAt(need("the cell of the piece that moves"), line.m_number);
                if (need("`>` and the cell it moves to") != ">")
                    throw SketchError(line.m_number, "a swap is written `swap: D5 > D6`");
                const int to = CellAt(need("the cell it moves to"), line.m_number);
                const int dx = to % WIDTH - step.m_id % WIDTH;
                const int dy = to / WIDTH - step.m_id / WIDTH;
                // The sum is 0 for the same cell and 2 for a diagonal neighbour, and both are
                // refused.
                if (std::abs(dx) + std::abs(dy) != 1)
                    throw SketchError(line.m_number, fmt::format("a swap moves a piece to a neighbouring cell, and "
                                                                 "{} is not next to {}",
                                                                 CellName(to), CellName(step.m_id)));
                // 0 up, 1 down, 2 left, 3 right, which is not the numbering of drop directions.
                // `D5 > D6` has dy = 1 and gives 1.
                step.m_direction = dy < 0 ? 0 : dy > 0 ? 1 : dx < 0 ? 2 : 3;
                for (int cell : {step.m_id, to})
                    if (!Playable(cell))
                        throw SketchError(
                            line.m_number,
                            fmt::format("the swap moves the piece at {}, but that cell holds none", CellName(cell)));
                break;
            }
            case TEXT:
                // A message has neither cell nor item; -1 keeps it apart from cell 0, which is A1.
                step.m_id = -1;
                step.m_text = need("the text of the message");
                break;
            case ITEM_SUPPLY:
            case ITEM_SELECT: {
                const std::string& item = need("the item");
                const std::optional<int> found = Find(ITEMS, item);
                if (!found)
                    throw SketchError(line.m_number, fmt::format("`{}` is not an item ({})", item, Names(ITEMS)));
                step.m_id = *found;
                break;
            }
            case ITEM_USING:
                step.m_id = CellAt(need("the cell the hand taps"), line.m_number);
                break;
            default:
                break;
            }
            while (at < words.size()) {
                const std::string& word = words[at++];
                if (word == "top") {
                    step.m_top = true;
                } else if (word == "activated") {
                    step.m_activated = true;
                } else if (word == "text") {
                    step.m_text = need("the text of the message after `text`");
                } else if (word == "guide") {
                    // Cells begin with a capital and options with a small letter, so the list ends
                    // at the next option. `guide D5-F6 top` adds six cells and leaves `top` to be
                    // read next.
                    while (at < words.size() && std::isupper(static_cast<unsigned char>(words[at][0])))
                        for (int cell : CellsAt(words[at++], line.m_number))
                            step.m_guides.push_back(cell);
                    if (step.m_guides.empty())
                        throw SketchError(line.m_number, "`guide` names the cells to outline");
                } else {
                    throw SketchError(line.m_number, fmt::format("`{}` is not part of a tutorial step (text, guide, "
                                                                 "top, activated)",
                                                                 word));
                }
            }
            // A `text:` step has its text from above, so this concerns `swap`, `item-select` and
            // `item-use`. An `item-unlock` step may go without a message.
            if (step.m_text.empty() && step.m_type != ITEM_SUPPLY)
                throw SketchError(line.m_number,
                                  fmt::format("`{}:` shows a message: name its text with `text ...`", line.m_key));
            m_level.m_tutorial.push_back(std::move(step));
        }
    }

    // ---- Missions: each names something that the board has or brings

    int CountProperties(std::initializer_list<int> types) const
    {
        // Counts properties and not their layers, so `tw3` adds 1.
        int count = 0;
        for (const CellRecord& cell : m_level.m_cells)
            for (const PropertyRecord& property : cell.m_properties)
                if (std::find(types.begin(), types.end(), property.m_type) != types.end())
                    count += 1;
        return count;
    }

    int DrawnPieces(const MissionKind& kind) const
    {
        int drawn = 0;
        // Compares the kind alone, so pieces of that kind count whatever their colour.
        for (const CellRecord& cell : m_level.m_cells)
            drawn += cell.m_piece == kind.m_target;
        return drawn;
    }

    // Whether a piece of the mission's kind can come onto the board during play.
    bool Spawns(const MissionKind& kind) const
    {
        if (!m_level.m_obscured.empty() &&
            std::ranges::any_of(m_level.m_cells, [](const CellRecord& cell) { return cell.m_piece == OBSCURED_PIECE; }))
            return true;
        const SpawnRecord& rule = m_level.m_spawns[static_cast<size_t>(kind.m_spawn)];
        // A rule without a positive `maintain` brings nothing, whatever its columns and rows say.
        if (rule.m_maintain <= 0)
            return false;
        // Jumpers depend on a jumper base on the board, so the columns and rows of their rule are
        // not asked.
        if (kind.m_spawn == 9)
            return CountProperties({JUMPER_BASE}) > 0;
        // Either mask is enough. With both empty, pieces can still come from a drawn generator
        // that GENERATORS lists for this spawn kind.
        if (rule.m_columns || rule.m_rows)
            return true;
        for (const Generated& generator : GENERATORS)
            if (generator.m_spawn == kind.m_spawn && CountProperties({generator.m_property}) > 0)
                return true;
        return false;
    }

    void CheckMissions()
    {
        const Line* line = Once("missions", !m_arcade);
        if (!line)
            return;
        const std::vector<std::string> words = Words(line->m_value);
        // The comma is a separator, so `red 12, ice 9` gives four words, two for each mission. An
        // odd number means that a word or a count is missing.
        if (words.empty() || words.size() % 2 != 0)
            throw SketchError(line->m_number, "`missions:` lists each mission with its count (`red 12, ice 9`)");
        if (words.size() / 2 > MOST_MISSIONS)
            throw SketchError(line->m_number, fmt::format("a level has at most {} missions", MOST_MISSIONS));
        for (size_t at = 0; at < words.size(); at += 2) {
            const MissionKind& kind = MissionOf(words[at], line->m_number);
            const int count = Number(words[at + 1], line->m_number, 1, MOST_COUNT, "the count of " + words[at]);
            m_level.m_missions.push_back({kind.m_type, count});
            // Throws on each call, so the code after a call runs just when its condition was
            // false.
            const auto nothing = [&](std::string_view what) {
                throw SketchError(line->m_number,
                                  fmt::format("the mission {} names nothing on the board: {}", kind.m_name, what));
            };
            switch (kind.m_need) {
            case Need::Nothing:
                break;
            case Need::Colour: {
                bool drawn = false;
                // A drawn piece counts when it is a normal one of this fixed colour. A random one
                // has colour 7 and does not match.
                for (const CellRecord& cell : m_level.m_cells)
                    drawn = drawn || (cell.m_piece == NORMAL && cell.m_colour == kind.m_type);
                if (!m_level.m_spawnable[static_cast<size_t>(kind.m_type - 1)] && !drawn)
                    nothing("the colour is not in play and no piece of it is drawn");
                break;
            }
            case Need::Piece: {
                // Unless more can spawn, the drawn pieces must cover the count: with two timebombs
                // drawn, no rule and no intruder line, `timebomb 2` passes and `timebomb 3` is
                // refused.
                const int drawn = DrawnPieces(kind);
                const bool spawns = Spawns(kind);
                if (drawn == 0 && !spawns)
                    nothing("no such piece is drawn, and no spawn rule with `maintain` brings one");
                // On an intruder level the counts only name what strikes the intruder.
                if (!spawns && count > drawn && m_intruder.empty())
                    throw SketchError(line->m_number,
                                      fmt::format("the mission {} counts {}, but only {} are drawn and no spawn rule "
                                                  "brings more",
                                                  kind.m_name, count, drawn));
                break;
            }
            case Need::Intruder:
                if (m_intruderCell < 0)
                    nothing("no intruder `it` is drawn");
                break;
            case Need::Hidden: {
                // The codes `h1x2`, `h2x3`, `h2x1` and `h3x2`. Each drawn code counts as one
                // object, whatever its size.
                const int hidden = CountProperties({35, 36, 37, 38});
                if (hidden == 0)
                    nothing("no hidden object is drawn");
                if (count > hidden)
                    throw SketchError(line->m_number, fmt::format("the mission find counts {}, but only {} hidden "
                                                                  "objects are drawn",
                                                                  count, hidden));
                break;
            }
            case Need::Property: {
                // A generator counts as breeding too, so a board on which just `bg` is drawn has
                // something to spread from.
                int drawn = kind.m_target == BREEDING ? CountProperties({BREEDING, BREEDING_GENERATOR})
                                                      : CountProperties({kind.m_target});
                // Besides the missions that grow by themselves, a mystery choice that leaves the
                // property lifts the limit: with `iced` in the list, `ice 9` passes although fewer
                // are drawn.
                bool grows = kind.m_grows;
                for (int choice : m_level.m_obscured)
                    grows = grows || ObscuredMakes(choice, kind.m_target);
                if (drawn == 0 && !grows)
                    nothing("none is drawn");
                // The test before this one lets `breeding` and `fill` pass with nothing drawn,
                // because they can grow, but growth needs a start.
                if (drawn == 0 && kind.m_grows)
                    nothing("none is drawn to spread from");
                // An explosion counts each piece of its cage peeled off: one fewer than each part's number.
                if (kind.m_target == EXPLOSION1) {
                    // Up to here the number covered just the top-left parts, type 17. It is
                    // replaced by the sum over types 17 to 20: a square drawn with 3, 3, 2 and 2
                    // gives 2 + 2 + 1 + 1 = 6.
                    drawn = 0;
                    for (const CellRecord& cell : m_level.m_cells)
                        for (const PropertyRecord& property : cell.m_properties)
                            if (property.m_type >= EXPLOSION1 && property.m_type < EXPLOSION1 + 4)
                                drawn += property.m_param - 1;
                }
                if (!grows && count > drawn)
                    throw SketchError(line->m_number, fmt::format("the mission {} counts {}, but the board has only "
                                                                  "{}",
                                                                  kind.m_name, count, drawn));
                break;
            }
            }
        }
    }

    std::string m_folder;
    std::vector<Line> m_lines;
    std::vector<Picture> m_pictures;
    std::array<Cell, CELLS> m_cells;
    // For errors that show up only when the text has ended.
    int m_lastLine = 0;
    bool m_arcade = false;
    int m_gravity = -1;
    std::string m_intruder;
    int m_intruderLine = 0;
    int m_intruderCell = -1;
    LevelRecord m_level;
};

} // namespace

// Must agree with the folder names in ReadHeader, which refuses a sketch whose mode belongs to
// another folder.
bool IsModeFolder(std::string_view folder)
{
    return folder == "Level" || folder == "Arcade" || folder == "Gravity";
}

// Each call has a fresh Reader, so nothing carries over from one sketch to the next. Reading stops
// at the first problem, so a call reports one error at most.
LevelRecord ReadSketch(std::string_view text, std::string_view folder)
{
    return Reader(folder).Read(text);
}

// Keys are written in the order in which they are first set here, because Json keeps insertion
// order, so moving a line changes the output. The record is written as it is, without the checks
// that ReadSketch makes.
std::string LevelJson(const LevelRecord& level)
{
    Json json;
    json["ud"] = level.m_defaultDirection;
    // `ps`, `es`, `cs` and `ds` are parallel lists with one entry for each cell, in the order of
    // cell numbers.
    json["ps"] = Json::array();
    json["es"] = Json::array();
    json["cs"] = Json::array();
    json["ds"] = Json::array();
    for (const CellRecord& cell : level.m_cells) {
        Json list = Json::array();
        for (const PropertyRecord& property : cell.m_properties)
            list.push_back({{"tp", property.m_type}, {"ip", property.m_param}, {"pm", property.m_text}});
        // The inner list is wrapped in an object with the key `lt`.
        json["ps"].push_back({{"lt", std::move(list)}});
        json["es"].push_back(cell.m_piece);
        json["cs"].push_back(cell.m_colour);
        json["ds"].push_back({{"d", cell.m_directions}});
    }
    json["sw"] = level.m_spawnable;
    // The masks of the spawn rules go here and their other values into `si` below. Both lists
    // follow the order of the spawn kinds, so entries at the same position belong to one rule.
    json["sd"] = Json::array();
    for (const SpawnRecord& rule : level.m_spawns)
        json["sd"].push_back({{"c", rule.m_columns}, {"r", rule.m_rows}});
    json["lm"] = level.m_moves;
    json["s1"] = level.m_stars[0];
    json["s2"] = level.m_stars[1];
    json["s3"] = level.m_stars[2];
    // Set before the loop, so a level without missions still has the key, with an empty list.
    json["ms"] = Json::array();
    for (const MissionRecord& mission : level.m_missions)
        json["ms"].push_back({{"tp", mission.m_type}, {"ct", mission.m_count}});
    json["si"] = Json::array();
    for (int kind = 0; kind < SPAWN_KINDS; ++kind) {
        const SpawnRecord& rule = level.m_spawns[static_cast<size_t>(kind)];
        json["si"].push_back({{"tp", kind},
                              {"mn", rule.m_min},
                              {"mx", rule.m_max},
                              {"iv", rule.m_interval},
                              {"mt", rule.m_maintain},
                              {"it", rule.m_value},
                              {"st", rule.m_perTurn},
                              {"rc", rule.m_recognize}});
    }
    json["fe"] = level.m_factoryPieces;
    json["fc"] = level.m_factoryColours;
    json["tt"] = Json::array();
    // `id` depends on the kind of step: a cell for `swap` and `item-use`, an item for
    // `item-unlock` and `item-select`, and -1 for `text`.
    for (const StepRecord& step : level.m_tutorial)
        json["tt"].push_back({{"tt", step.m_type},
                              {"ds", step.m_text},
                              {"tp", step.m_top},
                              {"at", step.m_activated},
                              {"id", step.m_id},
                              {"dr", step.m_direction},
                              {"gd", step.m_guides}});
    json["rsc"] = level.m_reservedColours;
    json["ot"] = level.m_obscured;
    json["sv"] = level.m_slimer;
    // dump without an indent writes a single line. It throws when a string is not valid UTF-8,
    // which matters for tutorial texts, as they are copied from the sketch.
    return json.dump() + "\n";
}

} // namespace Levels

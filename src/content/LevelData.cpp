/*
 * Turns level JSON into a LevelData and back, and answers questions about a loaded level.
 * LevelData::Parse hands each key to a Read function, and these check every value through one
 * Reader. Any bad value throws BadLevel, which Parse catches and returns as a Damaged result, so a
 * caller gets either a complete level or a message. The last step of loading follows drop
 * directions and warps from cell to cell and rejects a level in which they form a loop. Lists such
 * as "ps" and "ds" are indexed by cell, while "sd" and "si" are looked up by SpawnType number.
 */
#include "content/LevelData.h"

#include "engine/core/Enum.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <limits>

namespace ZorvKel3 {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Stands for "no particular cell" in error messages and for the end of a chain in GravityChain.
// Cell numbers start at 0, so it can't collide with one.
constexpr int NO_CELL = -1;
// The highest item number that a tutorial step may name.
constexpr int ITEM_TYPES = 6;

// Thrown inside Parse with the whole message; Parse turns it into a failed result.
struct BadLevel {
    // An owned string, because it has to outlive the Reader and the JSON value that it was built
    // from.
    std::string message;
};

// The range of numbers that a file may write for each kind. The _MAX entries are not kinds, apart from those that
// share their number with one (Direction's _UNKNOWN, ElementColor's Random).
struct Range {
    // Both ends are allowed. With TYPES, -1 and 22 pass, while -2 and 23 fail.
    int lowest;
    int highest;
    const char* name;
};
constexpr Range DIRECTIONS{0, 4, "Direction"};
constexpr Range COLORS{0, 7, "ElementColor"};
constexpr Range TYPES{-1, 22, "piece Type"};
constexpr Range PROPERTIES{-1, 58, "PropertyType"};
constexpr Range MISSIONS{0, 43, "MissionType"};
constexpr Range SPAWNS{-1, 9, "SpawnType"};
constexpr Range OBSCURABLES{0, 19, "ObscurableType"};
constexpr Range MOVING_TYPES{0, 2, "MovingType"};
constexpr Range MOVING_DIRS{0, 3, "MovingDir"};

// Reads one file, remembering where it is so that an error can say so.
class Reader {
public:
    // Keeps only a view of the source name, so the text behind it must live as long as the Reader.
    explicit Reader(std::string_view source) : m_source(source) {}

    // Never returns, which is why the checks below go on without a return or an else after calling
    // it. The key is the one to show in the message; the Read functions pass the name of the whole
    // list, such as "ps", even when the bad value sits under an inner key.
    [[noreturn]] void Fail(std::string_view key, int cell, std::string_view what) const
    {
        std::string where = fmt::format("\"{}\"", key);
        if (cell != NO_CELL) {
            const Point point = LevelData::Index2Point(cell);
            where += fmt::format(", cell {} ({}, {})", cell, point.x, point.y);
        }
        throw BadLevel{fmt::format("Invalid level file - {}: {}: {}", m_source, where, what)};
    }

    // A null pointer means that the key is missing. A key written with a JSON null gives a pointer
    // to that null, so callers that accept null test is_null() as well. The pointer leads into the
    // parsed document and is good only while that document lives unchanged.
    const Json* Find(const Json& object, std::string_view key) const
    {
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }

    // Strict: 0 and 1 are refused as well as texts.
    bool Bool(const Json& value, std::string_view key, int cell) const
    {
        if (!value.is_boolean())
            Fail(key, cell, fmt::format("{} is not true or false", value.dump()));
        return value.get<bool>();
    }

    long long Integer(const Json& value, std::string_view key, int cell, long long lowest, long long highest) const
    {
        // Goes by how the number was written: 3 passes, but 3.0 is stored as a floating-point
        // number and fails.
        if (!value.is_number_integer())
            Fail(key, cell, fmt::format("{} is not a whole number", value.dump()));
        // Must come before the conversion to long long. 18446744073709551615 would turn into -1
        // there and pass the range test below. The cast of highest needs an upper limit that isn't
        // negative, which holds for both callers.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(highest))
            Fail(key, cell, fmt::format("{} is out of range", value.dump()));
        const long long number = value.get<long long>();
        if (number < lowest || number > highest)
            Fail(key, cell, fmt::format("{} is out of range", number));
        return number;
    }

    int Int(const Json& value, std::string_view key, int cell) const
    {
        return static_cast<int>(
            Integer(value, key, cell, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    template <class E>
    E Enum(const Json& value, std::string_view key, int cell, const Range& range) const
    {
        if (!value.is_number_integer())
            Fail(key, cell, fmt::format("{} is not a {}", value.dump(), range.name));
        // Large unsigned numbers are caught before they are converted, since 18446744073709551615
        // would become -1, a legal value in ranges such as TYPES. They are replaced by highest +
        // 1, so the range test below refuses them with the usual message. The limit of 1000 only
        // has to lie above the highest number of every Range.
        const bool huge = value.is_number_unsigned() && value.get<unsigned long long>() > 1000;
        const long long number = huge ? range.highest + 1 : value.get<long long>();
        if (number < range.lowest || number > range.highest)
            Fail(key, cell, fmt::format("{} is not a {}", value.dump(), range.name));
        return static_cast<E>(number);
    }

    std::string Text(const Json& value, std::string_view key, int cell) const
    {
        if (!value.is_string())
            Fail(key, cell, fmt::format("{} is not a text", value.dump()));
        return value.get<std::string>();
    }

    const Json& Array(const Json& value, std::string_view key, int cell) const
    {
        // The value goes through Short, because a list or object of the wrong kind could fill the
        // message with a whole level.
        if (!value.is_array())
            Fail(key, cell, fmt::format("{} is not a list", Short(value)));
        return value;
    }

    const Json& Object(const Json& value, std::string_view key, int cell) const
    {
        if (!value.is_object())
            Fail(key, cell, fmt::format("{} is not an object", Short(value)));
        return value;
    }

    // A per-cell array: exactly one entry per cell.
    const Json& Cells(const Json& value, std::string_view key) const
    {
        // The kind is checked before the size, because size() on an object counts its members and
        // could match by chance.
        Array(value, key, NO_CELL);
        if (value.size() != LevelData::CELLS)
            Fail(key, NO_CELL, fmt::format("has {} entries, not {}", value.size(), LevelData::CELLS));
        return value;
    }

    // A list of numbers of one kind; `cellOf` tells whether entry i is cell i.
    template <class E>
    std::vector<E> EnumList(const Json& value, std::string_view key, const Range& range, bool perCell) const
    {
        // Expects a value that the caller has already checked with Array or Cells. The order of
        // the entries is kept, so for a per-cell list the result can be indexed by cell.
        std::vector<E> list;
        list.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i)
            list.push_back(Enum<E>(value[i], key, perCell ? static_cast<int>(i) : NO_CELL, range));
        return list;
    }

private:
    static std::string Short(const Json& value)
    {
        // A text of up to 40 characters stays whole; a longer one is cut to 37 plus three dots,
        // which makes 40 again.
        std::string text = value.dump();
        return text.size() > 40 ? text.substr(0, 37) + "..." : text;
    }

    std::string_view m_source;
};

// Reads one property of a cell. Keys that are missing leave the defaults of PropertyData in place,
// and a null "pm" counts as missing.
PropertyData ReadProperty(const Reader& reader, const Json& value, int cell)
{
    reader.Object(value, "ps", cell);
    PropertyData property;
    if (const Json* type = reader.Find(value, "tp"))
        property.SetType(reader.Enum<PropertyType>(*type, "ps", cell, PROPERTIES));
    if (const Json* number = reader.Find(value, "ip"))
        property.SetIntParam(reader.Int(*number, "ps", cell));
    if (const Json* text = reader.Find(value, "pm"); text && !text->is_null())
        property.SetExtraParam(reader.Text(*text, "ps", cell));

    // The "pm" text of a conveyor is JSON inside a string. It is parsed here only to see that it
    // can be, and the result is dropped; the property keeps the text. This has to follow the
    // reading of both "tp" and "pm", as it depends on the two together.
    if (property.Type() == PropertyType::Moving && !MovingData::ToObject(property.ExtraParam()))
        reader.Fail("ps", cell,
                    fmt::format("the conveyor's \"pm\" {} does not parse", Json(property.ExtraParam()).dump()));
    if (property.Type() == PropertyType::Intruder && !IntruderData::ToObject(property.ExtraParam()))
        reader.Fail("ps", cell,
                    fmt::format("the intruder's \"pm\" {} does not parse", Json(property.ExtraParam()).dump()));
    return property;
}

std::vector<PropertiesData> ReadProperties(const Reader& reader, const Json& value)
{
    reader.Cells(value, "ps");
    // One element per cell from the start, so a cell without a list can be skipped and keeps an
    // empty one. GravityChain relies on this size when it indexes by cell.
    std::vector<PropertiesData> cells(LevelData::CELLS);
    for (int cell = 0; cell < LevelData::CELLS; ++cell) {
        const Json& entry = reader.Object(value[static_cast<size_t>(cell)], "ps", cell);
        const Json* list = reader.Find(entry, "lt");
        if (!list || list->is_null())
            continue;
        reader.Array(*list, "ps", cell);
        for (const Json& property : *list)
            cells[static_cast<size_t>(cell)].Properties().push_back(ReadProperty(reader, property, cell));
    }
    return cells;
}

std::vector<DropData> ReadDirections(const Reader& reader, const Json& value)
{
    reader.Cells(value, "ds");
    std::vector<DropData> cells;
    cells.reserve(LevelData::CELLS);
    for (int cell = 0; cell < LevelData::CELLS; ++cell) {
        const Json& entry = reader.Object(value[static_cast<size_t>(cell)], "ds", cell);
        const Json* list = reader.Find(entry, "d");
        if (!list || list->is_null()) {
            // This list grows by appending, so a cell without directions must still add an empty
            // entry. Skipping it would shift all later cells by one.
            cells.emplace_back();
            continue;
        }
        reader.Array(*list, "ds", cell);
        std::vector<Direction> directions;
        for (const Json& direction : *list)
            directions.push_back(reader.Enum<Direction>(direction, "ds", cell, DIRECTIONS));
        cells.emplace_back(std::move(directions));
    }
    return cells;
}

// Reads column and row masks, each an unsigned 32-bit number with one bit per column or row. The
// order of the entries matters: IsSpawnableColumn and IsSpawnableRow use the SpawnType number as
// the position in this list.
std::vector<SpawnData> ReadSpawnData(const Reader& reader, const Json& value)
{
    reader.Array(value, "sd", NO_CELL);
    std::vector<SpawnData> list;
    for (const Json& entry : value) {
        reader.Object(entry, "sd", NO_CELL);
        SpawnData data;
        if (const Json* column = reader.Find(entry, "c"))
            data.SetColumn(static_cast<std::uint32_t>(reader.Integer(*column, "sd", NO_CELL, 0, UINT32_MAX)));
        if (const Json* row = reader.Find(entry, "r"))
            data.SetRow(static_cast<std::uint32_t>(reader.Integer(*row, "sd", NO_CELL, 0, UINT32_MAX)));
        list.push_back(data);
    }
    return list;
}

std::vector<SpawnInfo> ReadSpawnInfos(const Reader& reader, const Json& value)
{
    reader.Array(value, "si", NO_CELL);
    std::vector<SpawnInfo> list;
    for (const Json& entry : value) {
        reader.Object(entry, "si", NO_CELL);
        SpawnInfo info;
        // Passes an optional number to the given setter; a missing key leaves the default. It
        // refers to the entry and info of the current round, so it has to be made inside the loop.
        const auto number = [&](const char* key, void (SpawnInfo::*set)(int)) {
            if (const Json* found = reader.Find(entry, key))
                (info.*set)(reader.Int(*found, "si", NO_CELL));
        };
        if (const Json* type = reader.Find(entry, "tp"))
            info.SetType(reader.Enum<SpawnType>(*type, "si", NO_CELL, SPAWNS));
        number("mn", &SpawnInfo::SetMin);
        number("mx", &SpawnInfo::SetMax);
        number("iv", &SpawnInfo::SetInterval);
        number("mt", &SpawnInfo::SetMaintain);
        number("it", &SpawnInfo::SetValue);
        number("st", &SpawnInfo::SetSpawnPerTurn);
        if (const Json* recognize = reader.Find(entry, "rc"))
            info.SetIsRecognize(reader.Bool(*recognize, "si", NO_CELL));
        // The position in the list counts, because GetSpawnInfo looks an entry up by its place and
        // not by its "tp".
        list.push_back(info);
    }
    return list;
}

// Unlike the per-cell lists, this one may have any length, including none.
std::vector<Mission> ReadMissions(const Reader& reader, const Json& value)
{
    reader.Array(value, "ms", NO_CELL);
    std::vector<Mission> list;
    for (const Json& entry : value) {
        reader.Object(entry, "ms", NO_CELL);
        Mission mission;
        if (const Json* type = reader.Find(entry, "tp"))
            mission.SetType(reader.Enum<MissionType>(*type, "ms", NO_CELL, MISSIONS));
        if (const Json* count = reader.Find(entry, "ct"))
            mission.SetCount(reader.Int(*count, "ms", NO_CELL));
        list.push_back(mission);
    }
    return list;
}

// A step's cell, where it names one, must lie on the board; a negative number names none.
void CheckCell(const Reader& reader, int index, std::string_view what)
{
    // With a board of CELLS cells the last valid index is CELLS - 1, so CELLS itself already
    // fails.
    if (index >= LevelData::CELLS)
        reader.Fail("tt", index, fmt::format("the {} is off the board", what));
}

std::vector<Tutorial> ReadTutorial(const Reader& reader, const Json& value)
{
    reader.Array(value, "tt", NO_CELL);
    std::vector<Tutorial> list;
    for (const Json& entry : value) {
        reader.Object(entry, "tt", NO_CELL);
        Tutorial step;
        // Inside a step the short keys have their own meaning: "tt" is the step's type although it
        // is also the name of the whole list, and "tp" below is a flag, not a type as in "ms" or
        // "si". The type is taken as any int without a Range check.
        if (const Json* type = reader.Find(entry, "tt"))
            step.SetType(static_cast<TutorialType>(reader.Int(*type, "tt", NO_CELL)));
        if (const Json* text = reader.Find(entry, "ds"); text && !text->is_null())
            step.SetDescription(reader.Text(*text, "tt", NO_CELL));
        if (const Json* top = reader.Find(entry, "tp"))
            step.SetIsTop(reader.Bool(*top, "tt", NO_CELL));
        if (const Json* activated = reader.Find(entry, "at"))
            step.SetIsActivated(reader.Bool(*activated, "tt", NO_CELL));
        if (const Json* id = reader.Find(entry, "id"))
            step.SetId(reader.Int(*id, "tt", NO_CELL));
        if (const Json* guides = reader.Find(entry, "gd"); guides && !guides->is_null()) {
            reader.Array(*guides, "tt", NO_CELL);
            std::vector<int> cells;
            for (const Json& guide : *guides) {
                const int cell = reader.Int(guide, "tt", NO_CELL);
                // Guides are stricter than the step's own cell: CheckCell lets negative numbers
                // through as "none", so they are refused here first.
                if (cell < 0)
                    reader.Fail("tt", NO_CELL, fmt::format("the guide cell {} is off the board", cell));
                CheckCell(reader, cell, "guide cell");
                cells.push_back(cell);
            }
            step.SetGuides(std::move(cells));
        }
        // These tests need the type and the id, so they come after both have been read. What the
        // id means depends on the type: a cell for Swipe and ItemUsing, an item number for
        // ItemSupply and ItemSelect. For other types it isn't checked.
        const bool onCell = step.Type() == TutorialType::Swipe || step.Type() == TutorialType::ItemUsing;
        const bool onItem = step.Type() == TutorialType::ItemSupply || step.Type() == TutorialType::ItemSelect;
        if (onCell)
            CheckCell(reader, step.Id(), "step's cell");
        // Item numbers run from 1 to 6 (ItemType); a negative one names none.
        if (onItem && step.Id() > ITEM_TYPES)
            reader.Fail("tt", NO_CELL, fmt::format("{} is not an ItemType", step.Id()));
        if (const Json* direction = reader.Find(entry, "dr")) {
            // Only a swipe shows its direction; other kinds keep whatever number they were written with.
            if (step.Type() == TutorialType::Swipe)
                step.SetDir(reader.Enum<Direction>(*direction, "tt", step.Id() >= 0 ? step.Id() : NO_CELL, DIRECTIONS));
            else
                step.SetDir(static_cast<Direction>(reader.Int(*direction, "tt", NO_CELL)));
        }
        list.push_back(std::move(step));
    }
    return list;
}

// The cell whose gravity step a cell's step calls in turn, or NO_CELL where the chain ends: a warp exit asks its
// entrance; any other cell asks the neighbour of its current source direction, when that neighbour has exactly one
// direction (a cell with several takes part only when it is itself the one asked).
std::array<int, LevelData::CELLS> GravityChain(const LevelData& level)
{
    // The directions that count for a cell. With the default direction set, every cell has just Up
    // and the "ds" list is ignored. Without it, an empty "ds" list gives no directions at all, and
    // otherwise the cell's own list is used.
    const auto workingDirections = [&](int cell) {
        std::vector<Direction> directions = level.UseDefaultDirection() || level.Directions().empty()
                                                ? std::vector<Direction>{Direction::Up}
                                                : level.Directions()[static_cast<size_t>(cell)].Directions();
        if (level.Directions().empty() && !level.UseDefaultDirection())
            directions.clear();
        // An _UNKNOWN entry is taken out before the count, so a cell written as Up and _UNKNOWN
        // has one working direction and can be asked by a neighbour.
        const auto unknown = std::find(directions.begin(), directions.end(), Direction::_UNKNOWN);
        if (unknown != directions.end())
            directions.erase(unknown);
        return directions;
    };
    // Finds the first cell, in cell order, whose entrance carries the same number as the exit. If
    // two entrances share a number, the lower cell wins.
    const auto warpEntrance = [&](int id) {
        for (int cell = 0; cell < LevelData::CELLS; ++cell) {
            if (level.Properties().empty())
                break;
            const PropertyData* entrance =
                level.Properties()[static_cast<size_t>(cell)].FindProperty(PropertyType::WarpEntrance);
            if (entrance && entrance->IntParam() == id)
                return cell;
        }
        return NO_CELL;
    };

    std::array<int, LevelData::CELLS> next{};
    for (int cell = 0; cell < LevelData::CELLS; ++cell) {
        next[static_cast<size_t>(cell)] = NO_CELL;
        const PropertyData* exit =
            level.Properties().empty()
                ? nullptr
                : level.Properties()[static_cast<size_t>(cell)].FindProperty(PropertyType::WarpExit);
        // A warp exit takes its pieces from the entrance, so its own drop directions aren't looked
        // at. An exit without a matching entrance gets NO_CELL and ends the chain.
        if (exit) {
            next[static_cast<size_t>(cell)] = warpEntrance(exit->IntParam());
            continue;
        }
        const std::vector<Direction> directions = workingDirections(cell);
        if (directions.empty())
            continue;
        Point source = LevelData::Index2Point(cell);
        // A direction names the side that pieces come from, and y grows downwards. For a cell at
        // (2, 3), Up gives the source (2, 2) and Dn gives (2, 4). Only the first direction counts
        // here.
        switch (directions.front()) {
        case Direction::Up:
            --source.y;
            break;
        case Direction::Dn:
            ++source.y;
            break;
        case Direction::Lt:
            --source.x;
            break;
        case Direction::Rt:
            ++source.x;
            break;
        default:
            continue;
        }
        // The bounds have to be tested on x and y before the point is turned into an index. A cell
        // whose source lies off the board ends the chain.
        if (source.x < 0 || source.x >= LevelData::WIDTH || source.y < 0 || source.y >= LevelData::HEIGHT)
            continue;
        const int sourceCell = LevelData::Point2Index(source);
        // Only a neighbour with exactly one direction continues the chain; with none or several
        // the entry stays NO_CELL.
        if (workingDirections(sourceCell).size() == 1)
            next[static_cast<size_t>(cell)] = sourceCell;
    }
    return next;
}

// Each cell leads to at most one other, so it is enough to follow the chain from every start until
// it ends or meets a cell seen before. Example: with 2 to 5, 5 to 8 and 8 to 5, the walk from 2
// collects 2, 5, 8 and comes back to 5, which is still marked 1, so a loop is reported.
void CheckGravityLoops(const Reader& reader, const LevelData& level)
{
    const std::array<int, LevelData::CELLS> next = GravityChain(level);
    // 0 not seen, 1 on the walk in progress, 2 known to end.
    std::array<int, LevelData::CELLS> state{};
    for (int start = 0; start < LevelData::CELLS; ++start) {
        std::vector<int> walk;
        int cell = start;
        // Stops at cells marked 2 as well, so each cell is walked only once in the whole check.
        while (cell != NO_CELL && state[static_cast<size_t>(cell)] == 0) {
            state[static_cast<size_t>(cell)] = 1;
            walk.push_back(cell);
            cell = next[static_cast<size_t>(cell)];
        }
        if (cell != NO_CELL && state[static_cast<size_t>(cell)] == 1) {
            // Cuts off the lead-in: from the walk 2, 5, 8 that returned to 5, only 5 and 8 belong
            // to the loop. Sorting makes the message list them in cell order and puts the lowest
            // first, as the cell to report.
            std::vector<int> loop(std::find(walk.begin(), walk.end(), cell), walk.end());
            std::sort(loop.begin(), loop.end());
            // With the default direction every cell asks the one above, which alone can't close a
            // loop. A warp must be part of it, so the message points to "ps" instead of "ds".
            reader.Fail(level.UseDefaultDirection() ? "ps" : "ds", loop.front(),
                        fmt::format("drop directions and warps form a loop through cells {}", fmt::join(loop, ", ")));
        }
        // Must be done before the next start. Cells left at 1 would look like part of the next
        // walk, and a chain merely joining an earlier one would be taken for a loop.
        for (int seen : walk)
            state[static_cast<size_t>(seen)] = 2;
    }
}

} // namespace

// True when at least one property has one of the given kinds; an empty list of kinds gives false.
bool PropertiesData::IsExist(std::initializer_list<PropertyType> kinds) const
{
    return std::any_of(m_properties.begin(), m_properties.end(), [&](const PropertyData& property) {
        return std::find(kinds.begin(), kinds.end(), property.Type()) != kinds.end();
    });
}

// Returns the first property of that type, or null. The pointer leads into this cell's list, so
// adding or removing properties can make it invalid.
const PropertyData* PropertiesData::FindProperty(PropertyType type) const
{
    const auto found = std::find_if(m_properties.begin(), m_properties.end(),
                                    [type](const PropertyData& property) { return property.Type() == type; });
    return found == m_properties.end() ? nullptr : &*found;
}

// Clears only these five numbers. The type, the spawn per turn and the recognize flag keep their
// values.
void SpawnInfo::Reset()
{
    m_interval = 0;
    m_maintain = 0;
    m_min = 0;
    m_max = 0;
    m_value = 0;
}

std::string MovingData::ToString() const
{
    // The ordered JSON type writes the keys in the order they are set here, where the plain one
    // would sort them. The result is compact, for example {"gp":1,"tp":0,"id":2,"od":3}.
    OrderedJson json;
    json["gp"] = Group;
    json["tp"] = ToInt(Type);
    json["id"] = ToInt(In);
    json["od"] = ToInt(Out);
    return json.dump();
}

// Uses the same Reader checks as a level file, but drops the message: both bad JSON and a bad
// value give nullopt. Missing keys keep the defaults of MovingData, so an empty object is valid.
// ReadProperty calls this to check a conveyor's text.
std::optional<MovingData> MovingData::ToObject(std::string_view text)
{
    try {
        const Reader reader("pm");
        const Json json = Json::parse(text);
        reader.Object(json, "pm", NO_CELL);
        MovingData data;
        if (const Json* group = reader.Find(json, "gp"))
            data.Group = reader.Int(*group, "gp", NO_CELL);
        if (const Json* type = reader.Find(json, "tp"))
            data.Type = reader.Enum<MovingType>(*type, "tp", NO_CELL, MOVING_TYPES);
        if (const Json* in = reader.Find(json, "id"))
            data.In = reader.Enum<MovingDir>(*in, "id", NO_CELL, MOVING_DIRS);
        if (const Json* out = reader.Find(json, "od"))
            data.Out = reader.Enum<MovingDir>(*out, "od", NO_CELL, MOVING_DIRS);
        return data;
    } catch (const Json::exception&) {
        // Covers text that isn't JSON, while BadLevel below covers JSON with a wrong kind or range
        // of value.
        return std::nullopt;
    } catch (const BadLevel&) {
        return std::nullopt;
    }
}

std::string IntruderData::ToString() const
{
    OrderedJson json;
    json["mt"] = OrderedJson::array();
    for (MissionType type : MeansOfAttack)
        json["mt"].push_back(ToInt(type));
    json["hp"] = HP;
    return json.dump();
}

std::optional<IntruderData> IntruderData::ToObject(std::string_view text)
{
    try {
        const Reader reader("pm");
        const Json json = Json::parse(text);
        reader.Object(json, "pm", NO_CELL);
        IntruderData data;
        // A missing or null "mt" leaves the default list. One number outside MISSIONS makes the
        // whole text fail; entries aren't skipped one by one.
        if (const Json* means = reader.Find(json, "mt"); means && !means->is_null())
            data.MeansOfAttack =
                reader.EnumList<MissionType>(reader.Array(*means, "mt", NO_CELL), "mt", MISSIONS, false);
        if (const Json* hp = reader.Find(json, "hp"))
            data.HP = reader.Int(*hp, "hp", NO_CELL);
        return data;
    } catch (const Json::exception&) {
        return std::nullopt;
    } catch (const BadLevel&) {
        return std::nullopt;
    }
}

// The source is used only in error messages. Nothing is returned half read: the level is built in
// a local variable and handed out after the last check.
Result<LevelData> LevelData::Parse(std::string_view text, std::string_view source)
{
    const Reader reader(source);
    Json json;
    try {
        // Has its own try block, so that a syntax error is reported with the parser's description
        // of the place. The later block catches only BadLevel, which is enough as long as each
        // value's kind is checked before it is read.
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return Engine::Fail(Engine::ErrorKind::Damaged,
                            fmt::format("Invalid level file - {}: not valid JSON: {}", source, error.what()));
    }

    try {
        // There is no key to name at the top level, so "(file)" takes its place in the message.
        reader.Object(json, "(file)", NO_CELL);
        LevelData level;
        // For lists that may be missing or null, both of which leave the default. The lists read
        // without it, such as "ps", "es", "ds" or "ms", may be missing too, but a null there is an
        // error.
        const auto optionalList = [&](const char* key) -> const Json* {
            const Json* found = reader.Find(json, key);
            return found && !found->is_null() ? &reader.Array(*found, key, NO_CELL) : nullptr;
        };
        const auto number = [&](const char* key, void (LevelData::*set)(int)) {
            if (const Json* found = reader.Find(json, key))
                (level.*set)(reader.Int(*found, key, NO_CELL));
        };

        if (const Json* found = reader.Find(json, "ud"))
            level.m_useDefaultDirection = reader.Bool(*found, "ud", NO_CELL);
        if (const Json* found = reader.Find(json, "ps"))
            level.m_properties = ReadProperties(reader, *found);
        if (const Json* found = reader.Find(json, "es"))
            level.m_elements = reader.EnumList<ZorvKel3::Type>(reader.Cells(*found, "es"), "es", TYPES, true);
        if (const Json* found = reader.Find(json, "cs"))
            level.m_colors = reader.EnumList<ElementColor>(reader.Cells(*found, "cs"), "cs", COLORS, true);
        // Kept even when "ud" is set: the level start then replaces it with CreateGravity.
        if (const Json* found = reader.Find(json, "ds"))
            level.m_directions = ReadDirections(reader, *found);
        if (const Json* found = optionalList("sw")) {
            for (const Json& entry : *found)
                level.m_spawnableColors.push_back(reader.Int(entry, "sw", NO_CELL));
        }
        if (const Json* found = reader.Find(json, "sd"))
            level.m_spawnData = ReadSpawnData(reader, *found);
        number("lm", &LevelData::SetMoves);
        number("s1", &LevelData::SetStar1Score);
        number("s2", &LevelData::SetStar2Score);
        number("s3", &LevelData::SetStar3Score);
        if (const Json* found = reader.Find(json, "ms"))
            level.m_missions = ReadMissions(reader, *found);
        if (const Json* found = reader.Find(json, "si"))
            level.m_spawnInfos = ReadSpawnInfos(reader, *found);
        // Unlike "es", which uses the same TYPES range, this list isn't per cell and may have any
        // length, as long as "fc" below has the same. Six entries here and five there fail with:
        // has 5 entries, not 6 as "fe".
        if (const Json* found = optionalList("fe"))
            level.m_factoryElements = reader.EnumList<ZorvKel3::Type>(*found, "fe", TYPES, false);
        if (const Json* found = optionalList("fc"))
            level.m_factoryColors = reader.EnumList<ElementColor>(*found, "fc", COLORS, false);
        // Each product slot of the factory takes its piece from "fe" and its colour from "fc".
        if (level.m_factoryColors.size() != level.m_factoryElements.size())
            reader.Fail("fc", NO_CELL,
                        fmt::format("has {} entries, not {} as \"fe\"", level.m_factoryColors.size(),
                                    level.m_factoryElements.size()));
        if (const Json* found = optionalList("tt"))
            level.m_tutorial = ReadTutorial(reader, *found);
        if (const Json* found = optionalList("rsc"))
            level.m_reservedSpawnColors = reader.EnumList<ElementColor>(*found, "rsc", COLORS, false);
        if (const Json* found = optionalList("ot"))
            level.m_obscuredType = reader.EnumList<ObscurableType>(*found, "ot", OBSCURABLES, false);
        number("sv", &LevelData::SetSlimerValue);

        // Has to come last: whether there is a loop depends on "ud", "ds" and "ps" together, and
        // the check indexes the last two by cell, relying on their lengths having been checked.
        CheckGravityLoops(reader, level);
        return level;
    } catch (const BadLevel& bad) {
        return Engine::Fail(Engine::ErrorKind::Damaged, bad.message);
    }
}

// Writes every key that Parse reads, including those that still hold their default, in the fixed
// order below. Enums are written as numbers.
std::string LevelData::ToJson() const
{
    const auto numbers = [](const auto& list) {
        OrderedJson array = OrderedJson::array();
        for (const auto& entry : list) {
            // The loop variable is a const reference, which is never an enum type itself, so the
            // reference is stripped before the test.
            if constexpr (std::is_enum_v<std::decay_t<decltype(entry)>>)
                array.push_back(ToInt(entry));
            else
                array.push_back(entry);
        }
        return array;
    };

    OrderedJson json;
    json["ud"] = m_useDefaultDirection;
    json["ps"] = OrderedJson::array();
    for (const PropertiesData& cell : m_properties) {
        OrderedJson list = OrderedJson::array();
        for (const PropertyData& property : cell.Properties())
            list.push_back(
                {{"tp", ToInt(property.Type())}, {"ip", property.IntParam()}, {"pm", property.ExtraParam()}});
        json["ps"].push_back({{"lt", std::move(list)}});
    }
    json["es"] = numbers(m_elements);
    json["cs"] = numbers(m_colors);
    json["ds"] = OrderedJson::array();
    for (const DropData& cell : m_directions)
        json["ds"].push_back({{"d", numbers(cell.Directions())}});
    json["sw"] = numbers(m_spawnableColors);
    json["sd"] = OrderedJson::array();
    for (const ZorvKel3::SpawnData& data : m_spawnData)
        json["sd"].push_back({{"c", data.Column()}, {"r", data.Row()}});
    json["lm"] = m_moves;
    json["s1"] = m_star1Score;
    json["s2"] = m_star2Score;
    json["s3"] = m_star3Score;
    json["ms"] = OrderedJson::array();
    for (const Mission& mission : m_missions)
        json["ms"].push_back({{"tp", ToInt(mission.Type())}, {"ct", mission.Count()}});
    json["si"] = OrderedJson::array();
    for (const SpawnInfo& info : m_spawnInfos) {
        json["si"].push_back({{"tp", ToInt(info.Type())},
                              {"mn", info.Min()},
                              {"mx", info.Max()},
                              {"iv", info.Interval()},
                              {"mt", info.Maintain()},
                              {"it", info.Value()},
                              {"st", info.SpawnPerTurn()},
                              {"rc", info.IsRecognize()}});
    }
    json["fe"] = numbers(m_factoryElements);
    json["fc"] = numbers(m_factoryColors);
    json["tt"] = OrderedJson::array();
    // The direction is written for every kind of step, not only for a swipe, matching the way
    // ReadTutorial keeps the number for other kinds.
    for (const ZorvKel3::Tutorial& step : m_tutorial) {
        json["tt"].push_back({{"tt", ToInt(step.Type())},
                              {"ds", step.Description()},
                              {"tp", step.IsTop()},
                              {"at", step.IsActivated()},
                              {"id", step.Id()},
                              {"dr", ToInt(step.Dir())},
                              {"gd", step.Guides()}});
    }
    json["rsc"] = numbers(m_reservedSpawnColors);
    json["ot"] = numbers(m_obscuredType);
    json["sv"] = m_slimerValue;
    return json.dump();
}

// Replaces the directions of all cells with Up alone, whatever the file said. A ToJson after this
// writes these lists and no longer those that were loaded.
void LevelData::CreateGravity()
{
    m_directions.assign(CELLS, DropData({Direction::Up}));
}

bool LevelData::HasMission(MissionType type) const
{
    return std::any_of(m_missions.begin(), m_missions.end(),
                       [type](const Mission& mission) { return mission.Type() == type; });
}

bool LevelData::HasCollectMission() const
{
    // Depends on Collection01 to Collection06 being numbered in a row: any mission type given a
    // number between them would count as a collect mission too.
    return std::any_of(m_missions.begin(), m_missions.end(), [](const Mission& mission) {
        return mission.Type() >= MissionType::Collection01 && mission.Type() <= MissionType::Collection06;
    });
}

int LevelData::GetElementCount(ZorvKel3::Type type) const
{
    return static_cast<int>(std::count(m_elements.begin(), m_elements.end(), type));
}

// Counts every property, so a cell that holds the same type twice adds 2.
int LevelData::GetPropertyCount(PropertyType type) const
{
    int count = 0;
    for (const PropertiesData& cell : m_properties)
        for (const PropertyData& property : cell.Properties())
            count += property.Type() == type;
    return count;
}

// Counts the properties whose number is above zero; it doesn't add the numbers up. Three
// properties with 3, 1 and 0 give 2.
int LevelData::GetPropertyLayerCount(PropertyType type) const
{
    int count = 0;
    for (const PropertiesData& cell : m_properties)
        for (const PropertyData& property : cell.Properties())
            count += property.Type() == type && property.IntParam() > 0;
    return count;
}

std::optional<PropertyData> LevelData::GetPropertyData(Point point, PropertyType type) const
{
    // The index is used only after the point has passed the bounds test. The size test covers a
    // level whose property list is empty.
    const int index = Point2Index(point);
    if (point.x < 0 || point.x >= WIDTH || point.y < 0 || point.y >= HEIGHT ||
        index >= static_cast<int>(m_properties.size()))
        return std::nullopt;
    const PropertyData* found = m_properties[static_cast<size_t>(index)].FindProperty(type);
    // Hands out a copy, so a change to it doesn't reach the level.
    return found ? std::optional(*found) : std::nullopt;
}

// Takes at most one property per cell, the first of that type, so the result can be shorter than
// GetPropertyCount says.
std::vector<PropertyData> LevelData::FindProperties(PropertyType type) const
{
    std::vector<PropertyData> found;
    for (const PropertiesData& cell : m_properties)
        if (const PropertyData* property = cell.FindProperty(type))
            found.push_back(*property);
    return found;
}

bool LevelData::IsExistFactory() const
{
    return IsExist({PropertyType::Factory1});
}

bool LevelData::IsExist(std::initializer_list<PropertyType> kinds) const
{
    return std::any_of(m_properties.begin(), m_properties.end(),
                       [&](const PropertiesData& cell) { return cell.IsExist(kinds); });
}

bool LevelData::IsIntruderMode() const
{
    return IsExist({PropertyType::Intruder});
}

// The type's number picks the entry of "sd", and the bits of its column mask say which columns may
// spawn. A mask of 5 is binary 101, so columns 0 and 2 give true and column 1 gives false. A
// negative type or one past the end of the list gives false.
bool LevelData::IsSpawnableColumn(int column, SpawnType type) const
{
    const int index = ToInt(type);
    // The limit of 32 is the width of the mask, not of the board; shifting a 32-bit number by 32
    // or more is undefined.
    if (index < 0 || index >= static_cast<int>(m_spawnData.size()) || column < 0 || column >= 32)
        return false;
    return (m_spawnData[static_cast<size_t>(index)].Column() >> column & 1u) != 0;
}

// Tries only the columns of the board, so a mask whose set bits all lie at WIDTH or above gives
// false.
bool LevelData::IsSpawnableColumn(SpawnType type) const
{
    for (int column = 0; column < WIDTH; ++column)
        if (IsSpawnableColumn(column, type))
            return true;
    return false;
}

bool LevelData::IsSpawnableRow(int row, SpawnType type) const
{
    const int index = ToInt(type);
    if (index < 0 || index >= static_cast<int>(m_spawnData.size()) || row < 0 || row >= 32)
        return false;
    // Shifting binds tighter than &, so the mask is moved down first and then its lowest bit is
    // taken.
    return (m_spawnData[static_cast<size_t>(index)].Row() >> row & 1u) != 0;
}

// Picks the entry by position: the type with number 3 gets the fourth entry of "si", whatever type
// that entry names itself. The list therefore has to be in the order of the SpawnType numbers.
std::optional<SpawnInfo> LevelData::GetSpawnInfo(SpawnType type) const
{
    const int index = ToInt(type);
    if (index < 0 || index >= static_cast<int>(m_spawnInfos.size()))
        return std::nullopt;
    return m_spawnInfos[static_cast<size_t>(index)];
}

// Looks only at the first property of the type in each cell and returns a copy of the first match
// in cell order. For warps this is the same choice that GravityChain makes for an entrance, so
// both agree when a number is used twice.
std::optional<PropertyData> LevelData::FindFirstWithParam(PropertyType type, int id) const
{
    for (const PropertiesData& cell : m_properties) {
        const PropertyData* property = cell.FindProperty(type);
        if (property && property->IntParam() == id)
            return *property;
    }
    return std::nullopt;
}

std::optional<PropertyData> LevelData::FindWarpExitProperty(int id) const
{
    return FindFirstWithParam(PropertyType::WarpExit, id);
}

std::optional<PropertyData> LevelData::FindWarpEntranceProperty(int id) const
{
    return FindFirstWithParam(PropertyType::WarpEntrance, id);
}

} // namespace ZorvKel3

#pragma once

// One level as its file describes it: the cell properties, starting pieces and colours, drop directions, spawn
// rules, move limit, star scores, missions and tutorial steps of the 9 x 9 board. The board builds the level from
// it and the cells and pieces read their parameters from it. Parse checks a file whole, so that a bad file is one
// error naming its key and cell, never a board built from half of it.

#include "content/Kinds.h"
#include "content/ZorvKel3.h"
#include "engine/platform/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZorvKel3 {

// One cell property: its kind, its number (layers, colour or warp pair) and its text (a conveyor's or an
// intruder's own JSON).
class PropertyData {
public:
    PropertyData() = default;
    PropertyData(PropertyType type, int intParam, std::string extraParam = {})
        : m_type(type), m_intParam(intParam), m_extraParam(std::move(extraParam))
    {
    }

    PropertyType Type() const { return m_type; }
    int IntParam() const { return m_intParam; }
    const std::string& ExtraParam() const { return m_extraParam; }
    void SetType(PropertyType type) { m_type = type; }
    void SetIntParam(int value) { m_intParam = value; }
    void SetExtraParam(std::string value) { m_extraParam = std::move(value); }

    bool operator==(const PropertyData&) const = default;

private:
    PropertyType m_type = PropertyType::None;
    int m_intParam = 0;
    std::string m_extraParam;
};

// The properties of one cell, in the order they are built.
class PropertiesData {
public:
    const std::vector<PropertyData>& Properties() const { return m_properties; }
    std::vector<PropertyData>& Properties() { return m_properties; }

    bool IsExist(std::initializer_list<PropertyType> kinds) const;
    const PropertyData* FindProperty(PropertyType type) const;

    bool operator==(const PropertiesData&) const = default;

private:
    std::vector<PropertyData> m_properties;
};

// The directions from which pieces enter one cell.
class DropData {
public:
    DropData() = default;
    explicit DropData(std::vector<Direction> directions) : m_directions(std::move(directions)) {}

    const std::vector<Direction>& Directions() const { return m_directions; }
    int Count() const { return static_cast<int>(m_directions.size()); }
    Direction operator[](int index) const { return m_directions[static_cast<size_t>(index)]; }
    Direction& operator[](int index) { return m_directions[static_cast<size_t>(index)]; }

    bool operator==(const DropData&) const = default;

private:
    std::vector<Direction> m_directions;
};

// Where one spawn kind may appear: bit n of the column mask for column n, of the row mask for row n.
class SpawnData {
public:
    SpawnData() = default;
    SpawnData(std::uint32_t column, std::uint32_t row) : m_column(column), m_row(row) {}

    std::uint32_t Column() const { return m_column; }
    std::uint32_t Row() const { return m_row; }
    void SetColumn(std::uint32_t value) { m_column = value; }
    void SetRow(std::uint32_t value) { m_row = value; }

    bool operator==(const SpawnData&) const = default;

private:
    std::uint32_t m_column = 0;
    std::uint32_t m_row = 0;
};

// The spawn limits of one kind.
class SpawnInfo {
public:
    SpawnType Type() const { return m_type; }
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Interval() const { return m_interval; }
    int Maintain() const { return m_maintain; }
    int Value() const { return m_value; }
    int SpawnPerTurn() const { return m_spawnPerTurn; }
    bool IsRecognize() const { return m_isRecognize; }

    void SetType(SpawnType value) { m_type = value; }
    void SetMin(int value) { m_min = value; }
    void SetMax(int value) { m_max = value; }
    void SetInterval(int value) { m_interval = value; }
    void SetMaintain(int value) { m_maintain = value; }
    void SetValue(int value) { m_value = value; }
    void SetSpawnPerTurn(int value) { m_spawnPerTurn = value; }
    void SetIsRecognize(bool value) { m_isRecognize = value; }

    // Clears "iv", "mt", "mn", "mx" and "it"; the kind, the per-turn limit and the recognition stay.
    void Reset();

    bool operator==(const SpawnInfo&) const = default;

private:
    SpawnType m_type = SpawnType::Normal;
    int m_min = 0;
    int m_max = 0;
    int m_interval = 0;
    int m_maintain = 0;
    int m_value = 0;
    int m_spawnPerTurn = 0;
    bool m_isRecognize = false;
};

class Mission {
public:
    Mission() = default;
    Mission(MissionType type, int count) : m_type(type), m_count(count) {}

    MissionType Type() const { return m_type; }
    int Count() const { return m_count; }
    void SetType(MissionType value) { m_type = value; }
    void SetCount(int value) { m_count = value; }
    void Copy(const Mission& other) { *this = other; }

    bool operator==(const Mission&) const = default;

private:
    MissionType m_type = MissionType::None;
    int m_count = 0;
};

// One tutorial step. Its kind is kept as written, since a step of an unknown kind is simply not shown.
class Tutorial {
public:
    TutorialType Type() const { return m_type; }
    const std::string& Description() const { return m_description; }
    bool IsTop() const { return m_isTop; }
    bool IsActivated() const { return m_isActivated; }
    // A cell index (Swipe, ItemUsing) or an item number (ItemSupply, ItemSelect).
    int Id() const { return m_id; }
    Direction Dir() const { return m_direction; }
    const std::vector<int>& Guides() const { return m_guides; }

    void SetType(TutorialType value) { m_type = value; }
    void SetDescription(std::string value) { m_description = std::move(value); }
    void SetIsTop(bool value) { m_isTop = value; }
    void SetIsActivated(bool value) { m_isActivated = value; }
    void SetId(int value) { m_id = value; }
    void SetDir(Direction value) { m_direction = value; }
    void SetGuides(std::vector<int> value) { m_guides = std::move(value); }

    bool operator==(const Tutorial&) const = default;

private:
    TutorialType m_type = TutorialType::Swipe;
    std::string m_description;
    bool m_isTop = false;
    bool m_isActivated = false;
    int m_id = 0;
    Direction m_direction = Direction::Up;
    std::vector<int> m_guides;
};

// A conveyor cell's own parameters, the text parameter of a Moving property.
enum class MovingType : int { Start = 0, Mid = 1, End = 2 };
enum class MovingDir : int { Left = 0, Top = 1, Right = 2, Bottom = 3 };

struct MovingData {
    int Group = 0;
    MovingType Type = MovingType::Start;
    MovingDir In = MovingDir::Left;
    MovingDir Out = MovingDir::Left;

    std::string ToString() const;
    // None for a text that is not such a record.
    static std::optional<MovingData> ToObject(std::string_view text);
    bool operator==(const MovingData&) const = default;
};

// The intruder's parameters, the text parameter of an Intruder property.
struct IntruderData {
    std::vector<MissionType> MeansOfAttack;
    int HP = 0;

    std::string ToString() const;
    static std::optional<IntruderData> ToObject(std::string_view text);
    bool operator==(const IntruderData&) const = default;
};

class LevelData {
public:
    enum class Mode : int { Normal = 0, Arcade = 1, Gravity = 2, _MAX = 3 };

    static constexpr int WIDTH = 9;
    static constexpr int HEIGHT = 9;
    static constexpr int CELLS = WIDTH * HEIGHT;

    static int Point2Index(Point point) { return point.x + WIDTH * point.y; }
    static int Point2Index(int col, int row) { return col + WIDTH * row; }
    static Point Index2Point(int index) { return {index % WIDTH, index / WIDTH}; }

    // The record of a level file's text; `source` names the file in the error. A failed result's message names
    // the file, the key and, for per-cell data, the cell.
    static Result<LevelData> Parse(std::string_view text, std::string_view source);
    // The file's text, keys in their written order.
    std::string ToJson() const;

    bool UseDefaultDirection() const { return m_useDefaultDirection; }
    const std::vector<PropertiesData>& Properties() const { return m_properties; }
    const std::vector<Type>& Elements() const { return m_elements; }
    const std::vector<ElementColor>& Colors() const { return m_colors; }
    const std::vector<DropData>& Directions() const { return m_directions; }
    const std::vector<int>& SpawnableColors() const { return m_spawnableColors; }
    const std::vector<ZorvKel3::SpawnData>& SpawnData() const { return m_spawnData; }
    int Moves() const { return m_moves; }
    int Star1Score() const { return m_star1Score; }
    int Star2Score() const { return m_star2Score; }
    int Star3Score() const { return m_star3Score; }
    const std::vector<Mission>& Missions() const { return m_missions; }
    const std::vector<SpawnInfo>& SpawnInfos() const { return m_spawnInfos; }
    const std::vector<ZorvKel3::Type>& FactoryElements() const { return m_factoryElements; }
    const std::vector<ElementColor>& FactoryColors() const { return m_factoryColors; }
    const std::vector<ZorvKel3::Tutorial>& Tutorial() const { return m_tutorial; }
    const std::vector<ElementColor>& ReservedSpawnColors() const { return m_reservedSpawnColors; }
    const std::vector<ObscurableType>& ObscuredType() const { return m_obscuredType; }
    int SlimerValue() const { return m_slimerValue; }

    void SetUseDefaultDirection(bool value) { m_useDefaultDirection = value; }
    void SetProperties(std::vector<PropertiesData> value) { m_properties = std::move(value); }
    void SetElements(std::vector<ZorvKel3::Type> value) { m_elements = std::move(value); }
    void SetColors(std::vector<ElementColor> value) { m_colors = std::move(value); }
    void SetDirections(std::vector<DropData> value) { m_directions = std::move(value); }
    void SetSpawnableColors(std::vector<int> value) { m_spawnableColors = std::move(value); }
    void SetSpawnData(std::vector<ZorvKel3::SpawnData> value) { m_spawnData = std::move(value); }
    void SetMoves(int value) { m_moves = value; }
    void SetStar1Score(int value) { m_star1Score = value; }
    void SetStar2Score(int value) { m_star2Score = value; }
    void SetStar3Score(int value) { m_star3Score = value; }
    void SetMissions(std::vector<Mission> value) { m_missions = std::move(value); }
    void SetSpawnInfos(std::vector<SpawnInfo> value) { m_spawnInfos = std::move(value); }
    void SetFactoryElements(std::vector<ZorvKel3::Type> value) { m_factoryElements = std::move(value); }
    void SetFactoryColors(std::vector<ElementColor> value) { m_factoryColors = std::move(value); }
    void SetTutorial(std::vector<ZorvKel3::Tutorial> value) { m_tutorial = std::move(value); }
    void SetReservedSpawnColors(std::vector<ElementColor> value) { m_reservedSpawnColors = std::move(value); }
    void SetObscuredType(std::vector<ObscurableType> value) { m_obscuredType = std::move(value); }
    void SetSlimerValue(int value) { m_slimerValue = value; }

    // Every cell gets the single drop direction Up.
    void CreateGravity();

    bool HasMission(MissionType type) const;
    bool HasCollectMission() const;
    int GetElementCount(ZorvKel3::Type type) const;
    bool IsExistElement(ZorvKel3::Type type) const { return GetElementCount(type) > 0; }
    int GetPropertyCount(PropertyType type) const;
    int GetPropertyLayerCount(PropertyType type) const;
    std::optional<PropertyData> GetPropertyData(Point point, PropertyType type) const;
    std::vector<PropertyData> FindProperties(PropertyType type) const;
    bool IsExistFactory() const;
    bool IsExist(std::initializer_list<PropertyType> kinds) const;
    bool IsIntruderMode() const;
    bool IsSpawnableColumn(int column, SpawnType type) const;
    bool IsSpawnableColumn(SpawnType type) const;
    bool IsSpawnableRow(int row, SpawnType type) const;
    std::optional<SpawnInfo> GetSpawnInfo(SpawnType type) const;
    std::optional<PropertyData> FindWarpExitProperty(int id) const;
    std::optional<PropertyData> FindWarpEntranceProperty(int id) const;

    bool operator==(const LevelData&) const = default;

private:
    std::optional<PropertyData> FindFirstWithParam(PropertyType type, int id) const;

    bool m_useDefaultDirection = false;
    std::vector<PropertiesData> m_properties;
    std::vector<ZorvKel3::Type> m_elements;
    std::vector<ElementColor> m_colors;
    std::vector<DropData> m_directions;
    std::vector<int> m_spawnableColors;
    std::vector<ZorvKel3::SpawnData> m_spawnData;
    int m_moves = 0;
    int m_star1Score = 0;
    int m_star2Score = 0;
    int m_star3Score = 0;
    std::vector<Mission> m_missions;
    std::vector<SpawnInfo> m_spawnInfos;
    std::vector<ZorvKel3::Type> m_factoryElements;
    std::vector<ElementColor> m_factoryColors;
    std::vector<ZorvKel3::Tutorial> m_tutorial;
    std::vector<ElementColor> m_reservedSpawnColors;
    std::vector<ObscurableType> m_obscuredType;
    int m_slimerValue = 0;
};

} // namespace ZorvKel3

#pragma once

// A level sketch: a few header lines, the board drawn as 9 rows of 9 cell codes (with more pictures where a cell
// holds more than one thing) and the tutorial steps, read into the record of a level file. docs/levels.md is the
// designer's guide to the format; the tables in Sketch.cpp are its legend.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Levels {

constexpr int WIDTH = 9;
constexpr int HEIGHT = 9;
constexpr int CELLS = WIDTH * HEIGHT;
constexpr int SPAWN_KINDS = 10;
constexpr int COLOURS = 6;

// A mistake in a sketch, with the line that holds it.
class SketchError : public std::runtime_error {
public:
    SketchError(int line, const std::string& message) : std::runtime_error(message), m_line(line) {}
    int Line() const { return m_line; }

private:
    int m_line;
};

struct PropertyRecord {
    int m_type = 0;
    int m_param = 0;
    std::string m_text;
};

struct CellRecord {
    std::vector<PropertyRecord> m_properties;
    int m_piece = -1;
    int m_colour = 0;
    std::vector<int> m_directions;
};

struct SpawnRecord {
    std::uint32_t m_columns = 0;
    std::uint32_t m_rows = 0;
    int m_min = 0;
    int m_max = 0;
    int m_interval = 0;
    int m_maintain = 0;
    int m_value = 0;
    int m_perTurn = 0;
    bool m_recognize = false;
};

struct StepRecord {
    int m_type = 0;
    std::string m_text;
    bool m_top = false;
    bool m_activated = false;
    int m_id = 0;
    int m_direction = 0;
    std::vector<int> m_guides;
};

struct MissionRecord {
    int m_type = 0;
    int m_count = 0;
};

// What a level file holds, as numbers.
struct LevelRecord {
    bool m_defaultDirection = true;
    std::array<CellRecord, CELLS> m_cells;
    std::array<int, COLOURS> m_spawnable{};
    std::array<SpawnRecord, SPAWN_KINDS> m_spawns;
    int m_moves = 0;
    std::array<int, 3> m_stars{};
    std::vector<MissionRecord> m_missions;
    std::vector<int> m_factoryPieces;
    std::vector<int> m_factoryColours;
    std::vector<StepRecord> m_tutorial;
    std::vector<int> m_reservedColours;
    std::vector<int> m_obscured;
    int m_slimer = 0;
};

// The folder names of the three modes, as the level list knows them.
bool IsModeFolder(std::string_view folder);

// Reads a sketch; `folder` is the mode folder it sits in, which its `mode:` line must name. Throws SketchError.
LevelRecord ReadSketch(std::string_view text, std::string_view folder);

// The level file's text, keys in their written order.
std::string LevelJson(const LevelRecord& level);

} // namespace Levels

// Runs the level step on the shipped sketches and on small ones of its own, and reads what it wrote with the
// game's own reader of level files.

#include "content/LevelData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using std::filesystem::path;
using namespace ZorvKel3;

// Returns an empty string when the file cannot be opened and reports no error itself; a missing
// file shows up only in what the caller does with the empty text.
std::string ReadText(const path& file)
{
    std::ifstream stream(file);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// A fresh temporary folder for the step's output.
class Workspace {
public:
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer and not a
    // string literal. The pointer it returns points into `pattern`, and the assignment copies the
    // characters into m_root before `pattern` goes away.
    Workspace()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "levels-test-XXXXXX").string();
        m_root = mkdtemp(pattern.data());
    }
    // Removes the folder with everything in it, so sketches and levels written under Root() last
    // only as long as the Workspace.
    ~Workspace() { std::filesystem::remove_all(m_root); }

    const path& Root() const { return m_root; }

    // Runs the step; returns its exit code and keeps what it printed.
    int Build(const path& sketch, const std::string& mode, const path& output)
    {
        // The single quotes keep a path with spaces together as one shell argument. The step
        // prints its mistakes to stderr while popen reads only stdout, so without `2>&1` Printed()
        // would miss them.
        const std::string command =
            fmt::format("'{}' --mode {} '{}' '{}' 2>&1", LEVELS_PROGRAM, mode, sketch.string(), output.string());
        FILE* pipe = popen(command.c_str(), "r");
        // One Workspace serves many runs. Without this, the text of an earlier run would stay in
        // front and the exact comparison of Printed() would fail from the second mistake on.
        m_printed.clear();
        char buffer[512];
        // fgets takes at most 511 characters at a time, so a longer line arrives in pieces that
        // are joined here. The pipe is read to its end before pclose, which waits for the step to
        // exit.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            m_printed += buffer;
        // pclose gives a wait status, not the exit code: `return 1` in the step arrives as 256 on
        // Linux, and WEXITSTATUS turns it back into 1.
        return WEXITSTATUS(pclose(pipe));
    }

    // Holds the output of the latest Build alone; the next Build replaces the text behind this
    // reference.
    const std::string& Printed() const { return m_printed; }

private:
    path m_root;
    std::string m_printed;
};

// Builds a sketch and reads the level back as the game does.
LevelData BuildAndRead(Workspace& workspace, const path& sketch, const std::string& mode)
{
    // For example, Level/swap.txt becomes Level/swap.json under the root. The mode folder need not
    // exist, because the step creates the parent folder of its output, and it keeps sketches of
    // the same name in different modes apart.
    const path output = workspace.Root() / mode / (sketch.stem().string() + ".json");
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
    // compile in a function that returns one. After a failure the code goes on to the parse.
    EXPECT_EQ(workspace.Build(sketch, mode, output), 0) << workspace.Printed();
    Result<LevelData> level = LevelData::Parse(ReadText(output), output.string());
    EXPECT_TRUE(level) << (level ? "" : level.Error().message);
    // When the parse fails, the caller gets a default LevelData and its own checks run on that, so
    // the first failure reported is the one to look at.
    return level ? std::move(level).Value() : LevelData();
}

// Gives the types of all properties of a cell in their stored order and drops their parameters;
// Last is the helper for checking a parameter.
std::vector<PropertyType> Kinds(const LevelData& level, const char* cell)
{
    // Cells are stored row by row from A1. With rows of 9 cells, D4 is 3 + 9 * 3 = 30. The name
    // must be one capital letter and one digit, since nothing here checks it.
    const int index = (cell[0] - 'A') + LevelData::WIDTH * (cell[1] - '1');
    std::vector<PropertyType> kinds;
    for (const PropertyData& property : level.Properties()[static_cast<size_t>(index)].Properties())
        kinds.push_back(property.Type());
    return kinds;
}

// Gives the property stored last in the cell, type and parameters together. A cell such as A2
// holds Default first and Ice after it, so this picks the Ice. The cell must hold at least one
// property, because back() on an empty vector is undefined.
const PropertyData& Last(const LevelData& level, const char* cell)
{
    const int index = (cell[0] - 'A') + LevelData::WIDTH * (cell[1] - '1');
    return level.Properties()[static_cast<size_t>(index)].Properties().back();
}

// Gives the same row-by-row number that the tutorial steps use for their ids and guides. It is an
// int, so indexing a vector with it takes a cast to size_t.
int At(const char* cell)
{
    return (cell[0] - 'A') + LevelData::WIDTH * (cell[1] - '1');
}

} // namespace

// Checks both directions: each file in the mode folders must build and read back, and each entry
// of the level list must have a sketch. The first loop alone would not notice a listed level whose
// sketch is gone.
TEST(Levels, EveryShippedSketchBuildsAndEveryListedLevelHasOne)
{
    Workspace workspace;
    int built = 0;
    // The loop variable is a std::string so that the comparison with "Arcade" below compares text
    // and not pointers.
    for (const std::string mode : {"Level", "Arcade", "Gravity"}) {
        // Each entry of the folder is handed to the step whatever its extension, so a file that is
        // not a sketch fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(path(LEVELS_SKETCHES) / mode)) {
            SCOPED_TRACE(entry.path().string());
            const LevelData level = BuildAndRead(workspace, entry.path(), mode);
            // 81 is the full board of 9 x 9 cells; cells without a piece count too.
            EXPECT_EQ(level.Properties().size(), 81u);
            EXPECT_GT(level.Moves(), 0);
            // An arcade level may come without missions; in the other two modes an empty list is a
            // failure.
            if (mode != "Arcade") {
                EXPECT_FALSE(level.Missions().empty());
            }
            ++built;
        }
    }
    // Guards against the loop passing because the folders were empty: with no sketches found, none
    // of the checks above would have run.
    EXPECT_GE(built, 4);

    const nlohmann::json list = nlohmann::json::parse(ReadText(LEVELS_LIST));
    // Each pair names the array of levels in the list and the key that holds the folder of their
    // sketches.
    for (const auto& [key, folder] : {std::pair("m_levelList", "m_folder"), std::pair("m_arcadeList", "m_arcadeFolder"),
                                      std::pair("m_gravityList", "m_gravityFolder")}) {
        // `list` is const, and operator[] on a const json object neither inserts nor checks a key,
        // so the keys named above must be in the list file.
        for (const nlohmann::json& info : list[key]) {
            const path sketch = path(LEVELS_SKETCHES) / list[folder].get<std::string>() /
                                path(info["m_file"].get<std::string>()).replace_extension(".txt");
            // An EXPECT lets the loop go on, so one run names all the sketches that are missing.
            EXPECT_TRUE(std::filesystem::exists(sketch)) << sketch;
        }
    }
}

TEST(Levels, ALevelHasTheNumbersItsSketchGave)
{
    const struct {
        const char* sketch;
        std::function<void(const LevelData&)> check;
    } cases[] = {
        {"swap.txt",
         [](const LevelData& level) {
             EXPECT_TRUE(level.UseDefaultDirection());
             EXPECT_EQ(level.Moves(), 12);
             EXPECT_EQ(level.Star1Score(), 100);
             EXPECT_EQ(level.Star3Score(), 300);
             // One flag for each of the six colours: the first, third and fourth are in play here.
             EXPECT_EQ(level.SpawnableColors(), (std::vector<int>{1, 0, 1, 1, 0, 0}));
             EXPECT_EQ(level.Missions(), std::vector<Mission>{Mission(MissionType::Red, 10)});
             // A cell drawn `.` gets a random piece; a drawn piece keeps its colour.
             EXPECT_EQ(level.Elements()[0], Type::Normal);
             EXPECT_EQ(level.Colors()[0], ElementColor::Random);
             EXPECT_EQ(level.Colors()[static_cast<size_t>(At("D4"))], ElementColor::Red);
             EXPECT_EQ(level.Colors()[static_cast<size_t>(At("D5"))], ElementColor::Blue);
             // A plain cell is not without properties; it holds the single property Default.
             EXPECT_EQ(Kinds(level, "A1"), std::vector<PropertyType>{PropertyType::Default});
             // New pieces appear at the top unless the sketch says otherwise.
             EXPECT_TRUE(level.IsSpawnableColumn(8, SpawnType::Normal));
             EXPECT_TRUE(level.IsSpawnableRow(0, SpawnType::Normal));
             // The second row is checked as well, because a rule that let pieces in at every row
             // would pass the two checks above.
             EXPECT_FALSE(level.IsSpawnableRow(1, SpawnType::Normal));
             ASSERT_EQ(level.SpawnInfos().size(), 10u);
             // A fatal check, because the next line takes element 0. It leaves only this lambda;
             // the loop then goes on to the next fixture.
             ASSERT_EQ(level.Tutorial().size(), 1u);
             const Tutorial& step = level.Tutorial()[0];
             EXPECT_EQ(step.Type(), TutorialType::Swipe);
             // The id of a swipe is the cell it starts from, D4 = 30, and the direction Dn leads
             // from there to D5.
             EXPECT_EQ(step.Id(), At("D4"));
             EXPECT_EQ(step.Dir(), Direction::Dn);
             EXPECT_EQ(step.Description(), "tip_swap");
             EXPECT_TRUE(step.IsTop());
             // The guides are compared in order: the rectangle D4 to F5 row by row, which is 30,
             // 31, 32, 39, 40, 41.
             EXPECT_EQ(step.Guides(), (std::vector<int>{At("D4"), At("E4"), At("F4"), At("D5"), At("E5"), At("F5")}));
         }},
        {"everything.txt",
         [](const LevelData& level) {
             EXPECT_FALSE(level.UseDefaultDirection());
             EXPECT_EQ(Kinds(level, "A1"), std::vector<PropertyType>{PropertyType::None});
             EXPECT_EQ(Kinds(level, "B1"), std::vector<PropertyType>{PropertyType::Void});
             EXPECT_EQ(level.Elements()[0], Type::None);
             EXPECT_EQ(level.Elements()[static_cast<size_t>(At("A2"))], Type::HorLineBomb);
             EXPECT_EQ(level.Colors()[static_cast<size_t>(At("A2"))], ElementColor::Red);
             EXPECT_EQ(level.Elements()[static_cast<size_t>(At("B2"))], Type::VerLineBomb);
             // A line bomb drawn without a colour gets Random, while the rainbow at E2 has no
             // colour at all and gets None.
             EXPECT_EQ(level.Colors()[static_cast<size_t>(At("B2"))], ElementColor::Random);
             EXPECT_EQ(level.Elements()[static_cast<size_t>(At("E2"))], Type::Rainbow);
             EXPECT_EQ(level.Colors()[static_cast<size_t>(At("E2"))], ElementColor::None);
             EXPECT_EQ(level.Elements()[static_cast<size_t>(At("I2"))], Type::Collection03);
             EXPECT_EQ(level.Elements()[static_cast<size_t>(At("I9"))], Type::Layered);
             // C3 holds a tower, as checked further down, and no piece.
             EXPECT_EQ(level.Elements()[static_cast<size_t>(At("C3"))], Type::None);
             EXPECT_EQ(level.Elements()[static_cast<size_t>(At("I5"))], Type::None);
             // Layers of the board picture come before those of `under:`.
             EXPECT_EQ(Kinds(level, "A2"), (std::vector<PropertyType>{PropertyType::Default, PropertyType::Ice}));
             // From here on the parameter is compared along with the type, so a right kind with a
             // wrong number of layers fails.
             EXPECT_EQ(Last(level, "A3"), PropertyData(PropertyType::Ice, 2));
             EXPECT_EQ(Last(level, "C3"), PropertyData(PropertyType::Tower, 5));
             EXPECT_EQ(Last(level, "D3"), PropertyData(PropertyType::Locked, 2));
             EXPECT_EQ(Last(level, "E3"), PropertyData(PropertyType::Cracker, 3));
             EXPECT_EQ(Last(level, "F3"), PropertyData(PropertyType::Cracker, 7));
             EXPECT_EQ(Last(level, "G3"), PropertyData(PropertyType::Tunnel, 4));
             EXPECT_EQ(Last(level, "C4"), PropertyData(PropertyType::GenTimebombKey, 0));
             EXPECT_EQ(Last(level, "D4"), PropertyData(PropertyType::Hidden2x3, 0));
             EXPECT_EQ(Last(level, "B5"), PropertyData(PropertyType::PartitionLB, 0));
             EXPECT_EQ(Last(level, "C5"), PropertyData(PropertyType::PartitionFull, 0));
             // The two ends of a warp are tied together by their number: the entrance found under
             // 1 belongs to the exit with 1 at E5.
             EXPECT_EQ(level.FindWarpEntranceProperty(1), PropertyData(PropertyType::WarpEntrance, 1));
             EXPECT_EQ(Last(level, "E5"), PropertyData(PropertyType::WarpExit, 1));
             // The 2 x 2 objects, part by part.
             EXPECT_EQ(Last(level, "A6").Type(), PropertyType::Factory1);
             EXPECT_EQ(Last(level, "B6").Type(), PropertyType::Factory2);
             EXPECT_EQ(Last(level, "A7").Type(), PropertyType::Factory3);
             EXPECT_EQ(Last(level, "B7").Type(), PropertyType::Factory4);
             // The parts of an explosion carry parameters of their own: 3 at D6 and 2 at C7.
             EXPECT_EQ(Last(level, "D6"), PropertyData(PropertyType::Explosion2, 3));
             EXPECT_EQ(Last(level, "C7"), PropertyData(PropertyType::Explosion3, 2));
             // The intruder's data is packed into the text parameter of its top-left cell E7, so
             // it is decoded before the comparison. F8, the opposite corner, is only a dummy.
             EXPECT_EQ(IntruderData::ToObject(Last(level, "E7").ExtraParam()),
                       (IntruderData{{MissionType::Line, MissionType::Bomb_Bomb}, 30}));
             EXPECT_EQ(Last(level, "F8").Type(), PropertyType::IntruderDummy);
             // The belt F5 > G5, down to G6 and left to F6.
             const auto belt = [&](const char* cell) { return MovingData::ToObject(Last(level, cell).ExtraParam()); };
             // The last two fields are the side a piece comes from and the side it leaves by. G5
             // takes from the left and gives to the bottom, so G6 below it takes from the top. The
             // ends have no neighbour on one side and name the side opposite the other: F5 leaves
             // right and so has Left, F6 is entered from the right and so has Right, then Left.
             EXPECT_EQ(belt("F5"), (MovingData{0, MovingType::Start, MovingDir::Left, MovingDir::Right}));
             EXPECT_EQ(belt("G5"), (MovingData{0, MovingType::Mid, MovingDir::Left, MovingDir::Bottom}));
             EXPECT_EQ(belt("G6"), (MovingData{0, MovingType::Mid, MovingDir::Top, MovingDir::Left}));
             EXPECT_EQ(belt("F6"), (MovingData{0, MovingType::End, MovingDir::Right, MovingDir::Left}));
             EXPECT_EQ(level.Directions()[static_cast<size_t>(At("H8"))].Directions(),
                       (std::vector<Direction>{Direction::Up, Direction::Rt}));
             // With the default direction off, even A1, where nothing is drawn to stand, carries a
             // direction.
             EXPECT_EQ(level.Directions()[0].Directions(), std::vector<Direction>{Direction::Up});
             // Spawn rules by kind.
             EXPECT_EQ(level.SpawnData()[2], SpawnData(0b111010, 0));
             // The result is dereferenced unchecked, so the fixture must give a rule for
             // obstacles.
             const SpawnInfo obstacles = *level.GetSpawnInfo(SpawnType::Obstacle);
             EXPECT_EQ(obstacles.Type(), SpawnType::Obstacle);
             EXPECT_EQ(obstacles.Max(), 10);
             EXPECT_EQ(obstacles.Interval(), 3);
             EXPECT_EQ(obstacles.Maintain(), 2);
             EXPECT_EQ(obstacles.SpawnPerTurn(), 1);
             EXPECT_TRUE(obstacles.IsRecognize());
             // The two numbers are bit masks: here the first is empty and the second, 0b11, sets
             // bits 0 and 1.
             EXPECT_EQ(level.SpawnData()[4], SpawnData(0, 0b11));
             EXPECT_EQ(level.GetSpawnInfo(SpawnType::TimeBomb)->Value(), 15);
             EXPECT_EQ(level.GetSpawnInfo(SpawnType::TimeBomb)->Min(), 1);
             EXPECT_EQ(level.Missions(), (std::vector<Mission>{{MissionType::Ice, 3},
                                                               {MissionType::Cracker, 2},
                                                               {MissionType::Explosion, 4},
                                                               {MissionType::Obstacle, 5}}));
             // Repeats and order both count: red twice and then blue is not the same as red and
             // blue.
             EXPECT_EQ(level.ReservedSpawnColors(),
                       (std::vector<ElementColor>{ElementColor::Red, ElementColor::Red, ElementColor::Blue}));
             EXPECT_EQ(
                 level.ObscuredType(),
                 (std::vector<ObscurableType>{ObscurableType::Normal, ObscurableType::Bomb, ObscurableType::IcedNormal,
                                              ObscurableType::Tower2, ObscurableType::Cage}));
             EXPECT_EQ(level.SlimerValue(), 3);
             EXPECT_EQ(level.FactoryElements(), (std::vector<Type>{Type::Bomb, Type::Rainbow, Type::Obstacle}));
             // Runs parallel to FactoryElements: entry 0 is a red bomb, while the rainbow and the
             // obstacle have None as placeholders that keep the two lists in step.
             EXPECT_EQ(level.FactoryColors(),
                       (std::vector<ElementColor>{ElementColor::Red, ElementColor::None, ElementColor::None}));
             // The tutorial steps in the order of their lines.
             ASSERT_EQ(level.Tutorial().size(), 4u);
             EXPECT_EQ(level.Tutorial()[0].Type(), TutorialType::ItemSupply);
             // What the id means depends on the type of step: a plain number here, a cell index
             // for ItemUsing below, and a negative number for Text, which can match no cell
             // because cells count from 0.
             EXPECT_EQ(level.Tutorial()[0].Id(), 1);
             EXPECT_EQ(level.Tutorial()[1].Type(), TutorialType::ItemSelect);
             EXPECT_EQ(level.Tutorial()[1].Description(), "tip_select");
             EXPECT_EQ(level.Tutorial()[2].Type(), TutorialType::ItemUsing);
             EXPECT_EQ(level.Tutorial()[2].Id(), At("E9"));
             EXPECT_EQ(level.Tutorial()[2].Guides(), std::vector<int>{At("E9")});
             EXPECT_EQ(level.Tutorial()[3].Type(), TutorialType::Text);
             EXPECT_LT(level.Tutorial()[3].Id(), 0);
             EXPECT_TRUE(level.Tutorial()[3].IsActivated());
         }},
    };
    Workspace workspace;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.sketch);
        test.check(BuildAndRead(workspace, path(LEVELS_FIXTURES) / test.sketch, "Level"));
    }
}

// Each case writes an edited copy of swap.txt, runs the step on it, and checks the exit code, the
// whole printed message and that the old level file is gone.
TEST(Levels, AMistakeStopsTheBuildWithItsLine)
{
    // Edits of swap.txt: the lines replaced, the line of the mistake and its message.
    const struct {
        // Line numbers count from 1, as in the step's messages. An edit replaces a line and never
        // adds or removes one, so the other lines keep their numbers.
        std::vector<std::pair<int, std::string>> edits;
        int line;
        std::string message;
    } cases[] = {
        {{{13, "3  .  .  .  zz .  .  .  .  ."}}, 13, "D3: `zz` is not a cell code"},
        {{{16, "6  .  .  .  .  .  .  .  ."}}, 16, "row 6 of `board:` has 8 cells, not 9"},
        {{{19, ""}}, 21, "`board:` has 8 rows, not 9"},
        {{{7, "missions: ice 3"}}, 7, "the mission ice names nothing on the board: none is drawn"},
        {{{7, "missions: purple 5"}},
         7,
         "the mission purple names nothing on the board: the colour is not in play and no piece of it is drawn"},
        {{{7, "missions: obstacle 5"}},
         7,
         "the mission obstacle names nothing on the board: no such piece is drawn, and no spawn rule with `maintain` "
         "brings one"},
        {{{7, "missions: obstacle 3"}, {12, "2  ob ob .  .  .  .  .  .  ."}},
         7,
         "the mission obstacle counts 3, but only 2 are drawn and no spawn rule brings more"},
        {{{7, "missions: ice 3"}, {12, "2  ic1 ic1 .  .  .  .  .  .  ."}},
         7,
         "the mission ice counts 3, but the board has only 2"},
        {{{12, "2  .  (a .  .  .  .  .  .  ."}}, 12, "B2: the warp `(a` has no exit `a)`"},
        {{{12, "2  .  a) .  .  .  .  .  .  ."}}, 12, "B2: the warp `a)` has no entrance `(a`"},
        {{{4, "moves: 1000"}}, 4, "moves 1000 is out of range (1 to 999)"},
        {{{12, "2  ic4 .  .  .  .  .  .  .  ."}}, 12, "`ic4`: ice takes 1 to 3 layers"},
        {{{5, "stars: 100 300 200"}}, 5, "each star needs a higher score than the one before"},
        {{{3, "mode: arcade"}}, 3, "a level of mode arcade belongs in the folder Arcade, not Level"},
        {{{8, "colour: red"}}, 8, "`colour:` is not a key of a sketch"},
        {{{21, "swap: D4 > F4 text tip_swap"}},
         21,
         "a swap moves a piece to a neighbouring cell, and F4 is not next to D4"},
        {{{21, "swap: D4 > D5"}}, 21, "`swap:` shows a message: name its text with `text ...`"},
        {{{14, "4  .  .  .  R+tw2 .  .  .  .  ."}}, 14, "D4: the piece `R` cannot stand on `tw2`"},
        {{{12, "2  fa fa .  .  .  .  .  .  ."}},
         12,
         "A2: a factory fills a square of 2 x 2 cells, from its top-left cell"},
        {{{12, "2  it it .  .  .  .  .  .  ."}, {13, "3  it it .  .  .  .  .  .  ."}},
         12,
         "the intruder needs an `intruder: hp N` line"},
        {{{12, "2  >  .  .  .  .  .  .  .  ."}},
         12,
         "drop directions are drawn, so `gravity:` must say how the other cells are fed (down, up, left or right); "
         "standard gravity feeds every cell from above"},
        {{{2, "# no idea"}}, 9, "the sketch has no `idea:` line"},
        {{{12, "2  .  a) .  .  .  .  .  .  ."}, {13, "3  .  (a .  .  .  .  .  .  ."}},
         12,
         "drop directions and warps feed each other in a loop through B2, B3"},
    };

    const std::string base = ReadText(path(LEVELS_FIXTURES) / "swap.txt");
    Workspace workspace;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.message);
        // Built anew from the untouched text for each case, so the edits of one case do not leak
        // into the next.
        std::vector<std::string> lines;
        std::istringstream stream(base);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        for (const auto& [number, text] : test.edits)
            lines[static_cast<size_t>(number - 1)] = text;
        const path sketch = workspace.Root() / "swap.txt";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the step reads it. Opening it also empties the sketch of the case before.
        std::ofstream(sketch) << fmt::format("{}\n", fmt::join(lines, "\n"));

        // A level built before the mistake must not stay behind for the game to play.
        const path output = workspace.Root() / "swap.json";
        // Written again for each case, because the step deletes it; without a file here the last
        // check would pass even if nothing were removed.
        std::ofstream(output) << "{}";
        EXPECT_EQ(workspace.Build(sketch, "Level", output), 1);
        // Compares the full output, with the sketch path as it was passed and the closing newline,
        // so a second message or a stray line fails too.
        EXPECT_EQ(workspace.Printed(), fmt::format("{}:{}: error: {}\n", sketch.string(), test.line, test.message));
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

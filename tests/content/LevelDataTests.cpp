/*
 * Checks the level file format and the level lists built on it. PlainLevel gives a valid level as
 * JSON; a test changes a few keys, dumps it to text and hands that to LevelData::Parse, which
 * returns either a level or one error naming the key and, where there is one, the cell. The later
 * tests go through LevelManager, which finds a level by number and mode, loads its file and logs
 * the error instead of returning it. Cells are numbered row by row, nine to a row, so cell 12 is
 * column 3 of row 1.
 */
#include "content/LevelData.h"
#include "content/LevelManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "support/content/ContentTestbed.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ZorvKel3;
using Json = nlohmann::json;
using Mode = LevelData::Mode;

namespace {

// A sound level: every cell a floor tile with a random normal piece, falling from above.
Json PlainLevel()
{
    // The per-cell lists "ps", "ds", "es" and "cs" need one entry for each of the 81 cells, or the
    // parser refuses the level.
    Json level;
    level["ud"] = false;
    level["ps"] = Json::array();
    level["ds"] = Json::array();
    for (int i = 0; i < LevelData::CELLS; ++i) {
        level["ps"].push_back({{"lt", {{{"tp", 2}, {"ip", 0}, {"pm", ""}}}}});
        level["ds"].push_back({{"d", {0}}});
    }
    level["es"] = Json(std::vector<int>(LevelData::CELLS, 0));
    level["cs"] = Json(std::vector<int>(LevelData::CELLS, 7));
    level["lm"] = 20;
    level["ms"] = {{{"tp", 1}, {"ct", 10}}};
    return level;
}

void AddProperty(Json& level, int cell, int type, int number = 0, const std::string& text = "")
{
    // Adds behind the floor tile that PlainLevel puts in each cell, so the first property added
    // this way has index 1 in its cell.
    level["ps"][cell]["lt"].push_back({{"tp", type}, {"ip", number}, {"pm", text}});
}

} // namespace

TEST(LevelData, EveryShippedLevelLoads)
{
    ZorvKel3::Testing::ContentTestbed testbed;
    const LevelManager& levels = testbed.Contents().m_levelManager;
    for (const Mode mode : {Mode::Normal, Mode::Arcade, Mode::Gravity}) {
        // Walks by index until GetLevelInfo gives null, so no count is needed and a mode without
        // levels is simply passed over.
        for (int index = 0; const LevelManager::LevelInfo* info = levels.GetLevelInfo(index, mode); ++index) {
            const std::optional<LevelData> level = levels.LoadLevel(info->m_level, mode);
            ASSERT_TRUE(level) << "mode " << static_cast<int>(mode) << " level " << info->m_level;
            EXPECT_EQ(level->Properties().size(), 81u);
        }
    }
    EXPECT_EQ(testbed.Errors(), std::vector<std::string>());
}

TEST(LevelData, ReadsEachKeyAndWritesItBack)
{
    Json file = PlainLevel();
    file["ud"] = true;
    file["ds"][5]["d"] = {2, 4};
    file["sw"] = {1, 0, 1, 1, 0, 1};
    file["sd"] = {{{"c", 0x1FF}, {"r", 1}}, {{"c", 1u << 9}, {"r", 0}}};
    file["s1"] = 100;
    file["s2"] = 200;
    file["s3"] = 300;
    file["si"] = {{{"tp", 0}, {"mn", 1}, {"mx", 2}, {"iv", 3}, {"mt", 4}, {"it", 5}, {"st", 6}, {"rc", true}}};
    // Both lists are read in pairs and must have the same length.
    file["fe"] = {4, 5};
    file["fc"] = {1, 2};
    file["tt"] = {{{"tt", 0}, {"ds", "tip"}, {"tp", true}, {"at", false}, {"id", 40}, {"dr", 3}, {"gd", {40, 41}}}};
    file["rsc"] = {3};
    file["ot"] = {0, 2, 19};
    file["sv"] = 4;
    // The last argument is JSON inside a string. The parser checks that it can be read, but it
    // stays text in the level until ToObject turns it into fields.
    AddProperty(file, 10, 3, 0, R"({"gp":1,"tp":0,"id":0,"od":2})");
    AddProperty(file, 20, 40, 0, R"({"mt":[15,20],"hp":12})");

    Result<LevelData> parsed = LevelData::Parse(file.dump(), "test.json");
    ASSERT_TRUE(parsed) << parsed.Error().message;
    const LevelData& level = *parsed;
    EXPECT_EQ(level.Moves(), 20);
    // The numbers 2 and 4 of the file come back as Lt and _UNKNOWN; 4 is thus still accepted,
    // while 5 is refused.
    EXPECT_EQ(level.Directions()[5].Directions(), (std::vector<Direction>{Direction::Lt, Direction::_UNKNOWN}));
    EXPECT_EQ(level.Star3Score(), 300);
    EXPECT_EQ(level.SlimerValue(), 4);
    EXPECT_EQ(level.Missions(), std::vector<Mission>{Mission(MissionType::Red, 10)});
    EXPECT_EQ(level.SpawnInfos()[0].SpawnPerTurn(), 6);
    EXPECT_TRUE(level.SpawnInfos()[0].IsRecognize());
    EXPECT_EQ(level.Tutorial()[0].Dir(), Direction::Rt);
    EXPECT_EQ(level.ObscuredType().back(), ObscurableType::Cage);
    EXPECT_EQ(MovingData::ToObject(level.Properties()[10].Properties()[1].ExtraParam())->Out, MovingDir::Right);
    EXPECT_EQ(IntruderData::ToObject(level.Properties()[20].Properties()[1].ExtraParam())->HP, 12);

    // Written back, the keys keep their order and the record its values.
    const std::string written = level.ToJson();
    // The writer's own order, not that of the input: the JSON library sorts the keys of an object
    // by name, so the text that was parsed began with "cs".
    const std::vector<std::string> order = {"ud", "ps", "es", "cs", "ds", "sw", "sd",  "lm", "s1", "s2",
                                            "s3", "ms", "si", "fe", "fc", "tt", "rsc", "ot", "sv"};
    size_t position = 0;
    for (const std::string& key : order) {
        // The search goes on from the last key found, so a key written too early is not seen and
        // fails the test. Quotes and colon are part of the search, which keeps it from matching
        // plain text.
        const size_t found = written.find("\"" + key + "\":", position);
        ASSERT_NE(found, std::string::npos) << key;
        position = found;
    }
    // Comparing whole levels also covers the fields that were not checked one by one above.
    Result<LevelData> again = LevelData::Parse(written, "again.json");
    ASSERT_TRUE(again) << again.Error().message;
    EXPECT_EQ(*again, level);
}

TEST(LevelData, ABadFileIsOneErrorNamingTheKeyAndTheCell)
{
    // Every case starts from a fresh valid level, so the change made to it is the sole cause of
    // the error.
    const auto with = [](auto change) {
        Json level = PlainLevel();
        change(level);
        return level.dump();
    };
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{\"ud\": true,", "x.json: not valid JSON"},
        {"[1, 2]", "\"(file)\": [1,2] is not an object"},
        {with([](Json& l) { l["ud"] = 1; }), "\"ud\": 1 is not true or false"},
        {with([](Json& l) { l["lm"] = "20"; }), "\"lm\": \"20\" is not a whole number"},
        {with([](Json& l) { l["lm"] = 2.5; }), "\"lm\": 2.5 is not a whole number"},
        {with([](Json& l) { l["es"].erase(80); }), "\"es\": has 80 entries, not 81"},
        {with([](Json& l) { l["ps"].push_back(l["ps"][0]); }), "\"ps\": has 82 entries, not 81"},
        {with([](Json& l) { l["es"][12] = 23; }), "\"es\", cell 12 (3, 1): 23 is not a piece Type"},
        {with([](Json& l) { l["cs"][80] = 8; }), "\"cs\", cell 80 (8, 8): 8 is not a ElementColor"},
        {with([](Json& l) { l["cs"][3] = "red"; }), "\"cs\", cell 3 (3, 0): \"red\" is not a ElementColor"},
        {with([](Json& l) { AddProperty(l, 5, 59); }), "\"ps\", cell 5 (5, 0): 59 is not a PropertyType"},
        {with([](Json& l) { l["ps"][6]["lt"] = 2; }), "\"ps\", cell 6 (6, 0): 2 is not a list"},
        {with([](Json& l) { l["ds"][3]["d"] = {5}; }), "\"ds\", cell 3 (3, 0): 5 is not a Direction"},
        // "ud" replaces the directions at level start, but the file must still hold sound ones.
        {with([](Json& l) {
             l["ud"] = true;
             l["ds"][3]["d"] = {5};
         }),
         "\"ds\", cell 3 (3, 0): 5 is not a Direction"},
        {R"({"ud": true, "ds": "not looked at"})", "\"ds\": \"not looked at\" is not a list"},
        {with([](Json& l) {
             l["ud"] = true;
             // The length is checked too, even though "ud" means these directions will not be
             // used.
             l["ds"].erase(0);
         }),
         "\"ds\": has 80 entries, not 81"},
        {with([](Json& l) { l["ms"][0]["tp"] = 44; }), "\"ms\": 44 is not a MissionType"},
        {with([](Json& l) {
             // The mask is unsigned: -1 is out of range, while 4294967295, with all 32 bits set,
             // is allowed.
             l["sd"] = {{{"c", -1}, {"r", 0}}};
         }),
         "\"sd\": -1 is out of range"},
        {with([](Json& l) { l["ot"] = {20}; }), "\"ot\": 20 is not a ObscurableType"},
        {with([](Json& l) {
             // Each list would be fine alone; it is the difference in length that is refused. An
             // absent "fe" counts as 0 entries, as the next case shows.
             l["fe"] = {4, 5};
             l["fc"] = {1};
         }),
         "\"fc\": has 1 entries, not 2 as \"fe\""},
        {with([](Json& l) { l["fc"] = {1}; }), "\"fc\": has 1 entries, not 0 as \"fe\""},
        {with([](Json& l) {
             // The last cell is 80, so 81 is the first number off the board.
             l["tt"] = {{{"tt", 0}, {"id", 81}, {"dr", 1}}};
         }),
         "\"tt\", cell 81"},
        {with([](Json& l) {
             l["tt"] = {{{"tt", 4}, {"id", 90}}};
         }),
         "the step's cell is off the board"},
        {with([](Json& l) {
             // Each guide cell is checked by itself: 3 is on the board and 81 is not.
             l["tt"] = {{{"tt", 1}, {"gd", {3, 81}}}};
         }),
         "the guide cell is off the board"},
        {with([](Json& l) {
             // A swipe needs a direction from the list, and 7 is none. A step of an unknown kind
             // may carry any number there.
             l["tt"] = {{{"tt", 0}, {"id", 4}, {"dr", 7}}};
         }),
         "\"tt\", cell 4 (4, 0): 7 is not"},
        {with([](Json& l) { AddProperty(l, 30, 3, 0, "left to right"); }),
         "\"ps\", cell 30 (3, 3): the conveyor's \"pm\" \"left to right\" does not parse"},
        {with([](Json& l) { AddProperty(l, 31, 3, 0, R"({"gp":0,"tp":3})"); }), "cell 31 (4, 3): the conveyor's"},
        {with([](Json& l) { AddProperty(l, 32, 40, 0, R"({"hp":"many"})"); }), "cell 32 (5, 3): the intruder's"},
        // Two cells that feed each other: each would ask the other for a piece without end.
        {with([](Json& l) { l["ds"][0]["d"] = {1}; }), "\"ds\", cell 0 (0, 0): drop directions and warps form a "
                                                       "loop through cells 0, 9"},
        {with([](Json& l) {
             // A ring of four: cell 10 takes its pieces from 11 on its right, 11 from 20 below, 20
             // from 19 on its left and 19 from 10 above. The error lists the cells by number, not
             // in the order of the ring.
             l["ds"][10]["d"] = {3};
             l["ds"][11]["d"] = {1};
             l["ds"][20]["d"] = {2};
             l["ds"][19]["d"] = {0};
         }),
         "loop through cells 10, 11, 19, 20"},
        // A warp whose entrance lies below its exit, in the exit's own column.
        {with([](Json& l) {
             // With "ud" every cell takes from the one above, so the loop is found in the
             // directions that will be in force. The exit is cell 2 * 9 + 3 = 21 and the entrance
             // 6 * 9 + 3 = 57. The exit takes from the entrance, and 57 takes from 48, 39, 30 and
             // at last 21 again.
             l["ud"] = true;
             AddProperty(l, LevelData::Point2Index(3, 2), 25, 1);
             AddProperty(l, LevelData::Point2Index(3, 6), 24, 1);
         }),
         "\"ps\", cell 21 (3, 2): drop directions and warps form a loop through cells 21, 30, 39, 48, 57"},
    };
    for (const auto& [text, error] : cases) {
        const Result<LevelData> level = LevelData::Parse(text, "Level/x.json");
        // Error may be asked for only once the read is known to have failed.
        ASSERT_FALSE(level) << error;
        EXPECT_NE(level.Error().message.find(error), std::string::npos) << level.Error().message;
        // Searching backwards from position 0 can match only at the start, so this requires the
        // message to begin with the file's name.
        EXPECT_EQ(level.Error().message.rfind("Invalid level file - Level/x.json: ", 0), 0u) << level.Error().message;
    }
}

TEST(LevelData, WhatTheFormatAllowsStillLoads)
{
    // The other side of the errors above: input that looks odd but must go on loading, such as an
    // unknown key, a null in place of a list, or a swipe whose cell is -1.
    const struct {
        const char* text;
        const char* what;
    } cases[] = {
        {"{}", "every key absent"},
        {R"({"tt": [{"tt": 9, "id": -4, "dr": 12}]})", "a tutorial step of an unknown kind"},
        {R"({"tt": [{"tt": 0, "id": -1, "dr": 1}]})", "a swipe without a cell"},
        {R"({"tt": [{"tt": 3, "id": 6}, {"tt": 2, "id": -1}]})", "item steps"},
        {R"({"ot": null, "rsc": null, "fe": null, "fc": null})", "missing lists"},
        {R"({"sd": [{"c": 4294967295, "r": 0}], "unknown": [1, 2]})", "the whole mask and an unknown key"},
        {R"({"ms": [{"tp": 18, "ct": 1}]})", "a deprecated mission"},
    };
    for (const auto& [text, what] : cases) {
        const Result<LevelData> level = LevelData::Parse(text, "x.json");
        // The error text is fetched only on failure, as a level that loaded has none.
        EXPECT_TRUE(level) << what << ": " << (level ? "" : level.Error().message);
    }
    const LevelData empty = *LevelData::Parse("{}", "x.json");
    // Absent keys leave zeros and empty lists. The rule of 81 entries holds for a list that is
    // present, not for one that is left out.
    EXPECT_EQ(empty.Moves(), 0);
    EXPECT_TRUE(empty.Elements().empty());
    EXPECT_TRUE(empty.ObscuredType().empty());
    // Parsing does not build directions for "ud"; without "ds" the list stays empty.
    EXPECT_TRUE(LevelData::Parse(R"({"ud": true})", "x.json")->Directions().empty());
}

TEST(LevelData, AnswersItsQueries)
{
    Json file = PlainLevel();
    file["ud"] = true;
    // Directions that "ud" overrules: with them alone, cells 10 and 11 would feed each other.
    file["ds"][10]["d"] = {3};
    file["ds"][11]["d"] = {2};
    file["ds"][40]["d"] = {1, 4};
    file["sw"] = {1, 0, 1, 1, 0, 1};
    // The column mask 0x201 has bits 0 and 9 set, and the row mask 0x100 has bit 8. Columns 0 and
    // 9 and row 8 are therefore open below, and column 1 is not.
    file["sd"] = {{{"c", 0x201}, {"r", 0x100}}};
    file["si"] = {{{"tp", 0}, {"mx", 5}}};
    file["es"][4] = 13;
    file["es"][5] = 13;
    // Two properties of the same type in one cell. They count as two, but FindProperties gives one
    // entry, and GetPropertyData returns the first, with number 1.
    AddProperty(file, 7, 23, 1);
    AddProperty(file, 7, 23, 0);
    // Warp 3 gets two exits, the one in the higher cell added first. The entrance in cell 2 is in
    // the top row, so nothing leads back from it to an exit.
    AddProperty(file, 60, 25, 3, "the exit in cell 60");
    AddProperty(file, 40, 25, 3, "the exit in cell 40");
    AddProperty(file, 2, 24, 3);
    AddProperty(file, 70, 13);
    // Replaces the whole mission list, so the Red mission of PlainLevel is gone.
    file["ms"] = {{{"tp", 33}, {"ct", 4}}};
    LevelData level = *LevelData::Parse(file.dump(), "x.json");

    EXPECT_EQ(level.GetPropertyCount(PropertyType::Locked), 2);
    EXPECT_EQ(level.GetPropertyLayerCount(PropertyType::Locked), 1);
    EXPECT_EQ(level.FindProperties(PropertyType::Locked).size(), 1u);
    EXPECT_EQ(level.GetPropertyData({7, 0}, PropertyType::Locked)->IntParam(), 1);
    EXPECT_FALSE(level.GetPropertyData({9, 0}, PropertyType::Locked));
    // The floor tiles of PlainLevel, one in each cell.
    EXPECT_EQ(level.GetPropertyCount(PropertyType::Default), 81);
    EXPECT_EQ(level.GetElementCount(ZorvKel3::Type::Key), 2);
    EXPECT_TRUE(level.IsExistFactory());
    EXPECT_FALSE(level.IsIntruderMode());
    EXPECT_TRUE(level.HasCollectMission());
    EXPECT_FALSE(level.HasMission(MissionType::Red));

    // The exit at the lower cell index comes first.
    ASSERT_TRUE(level.FindWarpExitProperty(3));
    EXPECT_EQ(level.FindWarpExitProperty(3)->ExtraParam(), "the exit in cell 40");
    EXPECT_TRUE(level.FindWarpEntranceProperty(3));
    EXPECT_FALSE(level.FindWarpEntranceProperty(4));

    EXPECT_TRUE(level.IsSpawnableColumn(0, SpawnType::Normal));
    EXPECT_FALSE(level.IsSpawnableColumn(1, SpawnType::Normal));
    EXPECT_TRUE(level.IsSpawnableColumn(9, SpawnType::Normal)); // bit 9 decides, though no file sets it
    // The file has one "sd" entry, which serves Normal. A spawn type without an entry of its own
    // has no open column.
    EXPECT_FALSE(level.IsSpawnableColumn(0, SpawnType::Collection));
    EXPECT_TRUE(level.IsSpawnableRow(8, SpawnType::Normal));
    EXPECT_EQ(level.GetSpawnInfo(SpawnType::Normal)->Max(), 5);
    EXPECT_FALSE(level.GetSpawnInfo(SpawnType::Jumper));
    EXPECT_EQ(level.SpawnableColors(), (std::vector<int>{1, 0, 1, 1, 0, 1}));

    // A copy, so the changes below leave the level as it is. Reset clears the maximum but keeps
    // the amount per turn.
    SpawnInfo info = *level.GetSpawnInfo(SpawnType::Normal);
    info.SetSpawnPerTurn(2);
    info.Reset();
    EXPECT_EQ(info.Max(), 0);
    EXPECT_EQ(info.SpawnPerTurn(), 2);

    ASSERT_EQ(level.Directions().size(), 81u);
    // Although "ud" is set, the level still shows the directions of the file here: 1 and 4 are Dn
    // and _UNKNOWN.
    EXPECT_EQ(level.Directions()[40].Directions(), (std::vector<Direction>{Direction::Dn, Direction::_UNKNOWN}));
    // This is the step that puts "ud" into effect: each cell's own list is replaced by the single
    // direction Up.
    level.CreateGravity();
    ASSERT_EQ(level.Directions().size(), 81u);
    for (const DropData& cell : level.Directions())
        EXPECT_EQ(cell.Directions(), std::vector<Direction>{Direction::Up});
    // 40 is 4 * 9 + 4, so column and row are both 4. The other way, 8 * 9 + 8 gives 80, the last
    // cell.
    EXPECT_EQ(LevelData::Index2Point(40), (Point{4, 4}));
    EXPECT_EQ(LevelData::Point2Index(8, 8), 80);
}

TEST(LevelManager, AnswersForItsLists)
{
    Engine::Testing::PlatformTwins twins;
    LevelManager levels;
    EXPECT_EQ(LevelManager::Instance(), &levels);
    // Gives levels 1 to 10 one by one, then 20, 30 and so on to 1500. The gaps make the index in
    // the list differ from the level number.
    for (int level = 1; level <= 1500; level += level < 10 ? 1 : 10) {
        LevelManager::LevelInfo info(level);
        // Level 3 is listed but has no file, which makes it fail to load further down.
        info.m_file = level == 3 ? "" : "level.json";
        info.m_episodeGoal = level == 20;
        levels.m_levelList.push_back(info);
    }
    // The list runs to 1500, but the highest level is capped at 500 and the service level at 1000.
    // Modes with an empty list, and _MAX, which is no real mode, give 0.
    EXPECT_EQ(levels.GetMaxLevel(Mode::Normal), 500);
    EXPECT_EQ(levels.GetServiceLevel(Mode::Normal), 1000);
    EXPECT_EQ(levels.GetMaxLevel(Mode::Arcade), 0);
    EXPECT_EQ(levels.GetServiceLevel(Mode::Gravity), 0);
    EXPECT_EQ(levels.GetMaxLevel(Mode::_MAX), 0);
    EXPECT_TRUE(levels.IsEpisodeGoal(20, Mode::Normal));
    EXPECT_FALSE(levels.IsEpisodeGoal(21, Mode::Normal));
    // The index counts from 0, so 1 gives level 2; a negative index gives null.
    EXPECT_EQ(levels.GetLevelInfo(1, Mode::Normal)->m_level, 2);
    EXPECT_FALSE(levels.GetLevelInfo(-1, Mode::Normal));
    levels.SetMissionType(20, Mode::Normal, MissionType::Intruder);
    EXPECT_EQ(levels.FindLevel(20, Mode::Normal)->m_mission, MissionType::Intruder);

    // Keeps levels 1 to 10 and thirty more, 20 to 310. The list now ends below the cap, so its
    // last level is the answer.
    levels.m_levelList.resize(40);
    EXPECT_EQ(levels.GetMaxLevel(Mode::Normal), levels.m_levelList.back().m_level);

    twins.Console().Clear();
    // Four ways to fail, each with one error: zero, a negative number, a level beyond the list,
    // and level 3 without a file.
    for (const int level : {0, -2, 5000, 3})
        EXPECT_FALSE(levels.LoadLevel(level, Mode::Normal));
    EXPECT_EQ(twins.Console().Texts(Engine::ConsoleLevel::Error).size(), 4u);
}

TEST(LevelManager, LogsOneErrorForALevelItCannotLoad)
{
    ZorvKel3::Testing::ContentTestbed testbed(false);
    Engine::Testing::TemporaryFolder resources;
    std::filesystem::create_directories(resources / "Level");
    Engine::Files::Write(resources / "Level/bad.json", R"({"es": [1, 2]})").Value();
    // Works on a copy and installs it for this scope, so the real resource folder is back in use
    // after the test. Level files are looked for in its "Level" folder.
    Engine::Folders folders = Engine::Folders::Current();
    folders.resources = resources.Path();
    const Engine::ScopedValue<Engine::Folders> scoped(folders);

    LevelManager levels;
    // The first entry is written out as a pair because the type of the list is deduced from it;
    // the others could not supply it.
    for (const auto& [level, file] : {std::pair{1, "bad.json"}, {2, "missing.json"}, {3, "../../escape.json"}}) {
        LevelManager::LevelInfo info(level);
        info.m_file = file;
        levels.m_levelList.push_back(info);
    }
    // A file that opens but does not parse keeps the parser's own message. One that cannot be
    // found is reported by its path, and level 4, which is not in the list, by its number because
    // it has no path.
    const struct {
        int level;
        std::string error;
    } cases[] = {
        {1, "Invalid level file - Level/bad.json: \"es\": has 2 entries, not 81"},
        {2, "Invalid level file path - path: Level/missing.json"},
        {3, "Invalid level file path - path: Level/../../escape.json"},
        {4, "Invalid level file path - level: 4"},
    };
    for (const auto& [level, error] : cases) {
        // Keeps the cases apart, so the comparison proves that each failed load logs exactly one
        // error.
        testbed.Twins().Console().Clear();
        EXPECT_FALSE(levels.LoadLevel(level, Mode::Normal));
        EXPECT_EQ(testbed.Errors(), std::vector<std::string>{error});
    }
}

/*
 * Exercises MissionManager on a testbed board: how checks reduce the missions, how a count travels
 * to the HUD before it shows, and how collectibles, spent moves and continues are worked out. A
 * mission holds a remaining count and a displayed count, and the two differ while a sprite is in
 * flight. Tests feed Check directly instead of bursting pieces, and play time only where a flight
 * or a continue needs it. The last test covers the static lookups between missions and what they
 * count.
 */
#include "TurnTestbed.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

// Reads the counts as shown, which can lag behind GetRamainedCount while a count is still flying.
std::vector<int> DisplayCounts(const MissionManager& missions)
{
    std::vector<int> counts;
    for (int index = 0; index < missions.Count(); ++index)
        counts.push_back(missions.Item(index).DisplayCount());
    return counts;
}

TEST(Missions, AMissionCountsOnlyWhileItHasAnyLeftAndTheNextOfItsKindWaits)
{
    // Five red checks meet goals of 2 and 1. The first two go to mission 0, the third to mission
    // 1, and the last two find no red mission with anything left, so they cause no update. The
    // fill check then reaches mission 2.
    TurnTestbed game(TurnLevel(10, {{MissionType::Red, 2}, {MissionType::Red, 1}, {MissionType::Fill, 1}}));
    MissionManager& missions = game.Missions();
    std::vector<int> updates;
    missions.OnMissionUpdate = [&updates](int index, const MissionInstance& /*mission*/) { updates.push_back(index); };
    for (int piece = 0; piece < 5; ++piece)
        missions.Check(nullptr, Type::Normal, ElementColor::Red);
    missions.Check(nullptr, MissionType::Fill);
    // Counts beyond the goal are ignored; with no HUD to fly to, each count shows at once.
    EXPECT_EQ(DisplayCounts(missions), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(updates, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(missions.Flying(), 0);
    EXPECT_TRUE(missions.IsCompleted());
}

TEST(Missions, ACountFliesToTheHudAndTheTurnWaitsForItToLand)
{
    TurnTestbed game(TurnLevel(10, {{MissionType::Red, 2}, {MissionType::Fill, 3}}));
    MissionManager& missions = game.Missions();
    // Giving the manager a HUD position is what lets a count fly; the previous test leaves this
    // callback unset and its counts show at once.
    missions.GetMissionPositionInHud = [](int index, const MissionInstance& /*mission*/) {
        return Engine::Vec3(static_cast<float>(index), 9, 0);
    };
    const Engine::Sprite sprite;
    missions.Check(&game.Cell(0, 0).Owner(), MissionType::Red, &sprite);
    missions.Check(&game.Cell(0, 0).Owner(), MissionType::Fill, &sprite);
    EXPECT_EQ(missions.Flying(), 1);
    // The remaining count drops from 2 to 1 as soon as the check is made, while the displayed
    // count stays at 2 until the sprite lands.
    EXPECT_EQ(missions.GetRamainedCount(MissionType::Red), 1);
    // The fill mission never flies.
    EXPECT_EQ(DisplayCounts(missions), (std::vector<int>{2, 2}));

    // The Mission phase must not end during a flight. After 0.5 s the count is still in the air
    // and the phase holds; 1.1 s in, it has landed, the display shows 1 and the turn has reached
    // Ready.
    game.Set(PlayState::Mission);
    game.Play(0.5f);
    EXPECT_EQ(game.Board().CurPlayState(), PlayState::Mission);
    game.Play(0.6f);
    EXPECT_EQ(missions.Flying(), 0);
    EXPECT_EQ(DisplayCounts(missions), (std::vector<int>{1, 2}));
    EXPECT_EQ(game.Board().CurPlayState(), PlayState::Ready);
}

TEST(Missions, TheFirstFourMissionsCountAndEveryCollectMissionLimitsTheCollectibles)
{
    // The two collect missions stand fifth and sixth, beyond the four that are counted, yet their
    // goals still limit what may spawn.
    LevelData level = TurnLevel(10, {{MissionType::Red, 1},
                                     {MissionType::Blue, 1},
                                     {MissionType::Green, 1},
                                     {MissionType::Yellow, 1},
                                     {MissionType::Collection01, 2},
                                     {MissionType::Collection02, 1}});
    // One collectible of the second kind already lies on the board.
    std::vector<Type> elements(81, Type::Normal);
    // Index 40 is column 4, row 4. The elements must be set before the testbed is built from the
    // level, since the manager is to find this piece on the board.
    elements[40] = Type::Collection02;
    level.SetElements(elements);
    TurnTestbed game(level);
    EXPECT_EQ(game.Missions().Count(), MissionManager::MAX_MISSION);
    // The first kind has a goal of 2 and none on the board, so it may spawn twice. The second has
    // a goal of 1 that the piece already lying there covers, so the third request gets -1.
    EXPECT_EQ(game.Missions().SpawnCollectionElement(nullptr), static_cast<int>(Type::Collection01));
    EXPECT_EQ(game.Missions().SpawnCollectionElement(nullptr), static_cast<int>(Type::Collection01));
    EXPECT_EQ(game.Missions().SpawnCollectionElement(nullptr), -1);
}

TEST(Missions, MovesAreSpentAndAddedInTheUnitsOfTheMode)
{
    // A normal move costs 1. An arcade move costs 20 units, so 45 becomes 25, and 15 stops at 0
    // instead of going negative.
    const struct {
        LevelData::Mode mode;
        int before;
        int after;
    } spent[] = {{LevelData::Mode::Normal, 3, 2}, {LevelData::Mode::Arcade, 15, 0}, {LevelData::Mode::Arcade, 45, 25}};
    for (const auto& [mode, before, after] : spent) {
        TurnTestbed game(TurnLevel(10, {}), mode);
        game.Board().SetMoves(before);
        game.Missions().UPDATE_MOVES();
        EXPECT_EQ(game.Board().Moves(), after) << before;
    }

    // A times continue tops the moves up to its amount; a moves continue adds it.
    const struct {
        ContinueType type;
        int before;
        int after;
    } continued[] = {{ContinueType::Times, 3, 5},
                     {ContinueType::Times, 6, 6},
                     {ContinueType::Moves, 0, 5},
                     {ContinueType::Moves, 2, 7}};
    for (const auto& [type, before, after] : continued) {
        TurnTestbed game(TurnLevel(10, {}));
        game.Board().SetMoves(before);
        game.Missions().ContinueBonus(type, 5);
        // The bonus is not checked right after the call; the board gets 1.5 s to apply it and to
        // go on to its next turn.
        game.Play(1.5f);
        EXPECT_EQ(game.Board().Moves(), after) << before;
        // Then the board's continue begins a turn.
        const std::vector<std::string> road = game.Road();
        // An empty road has no front, so the test has to stop here before reading it.
        ASSERT_FALSE(road.empty()) << before;
        EXPECT_EQ(road.front(), "Ready") << before;
    }
}

TEST(Missions, EachMissionNamesWhatItCounts)
{
    // A mission counts by element, property or colour, and the kinds that do not apply come back
    // as None or Unknown. Rainbow_Bomb and the number 60 show that a mission with no counterpart
    // in these tables gets the same neutral answers.
    const struct {
        MissionType mission;
        Type element;
        PropertyType property;
        ElementColor color;
    } cases[] = {
        {MissionType::Purple, Type::Normal, PropertyType::Unknown, ElementColor::Purple},
        {MissionType::Ice, Type::None, PropertyType::Ice, ElementColor::None},
        {MissionType::Explosion, Type::None, PropertyType::Explosion1, ElementColor::None},
        {MissionType::Collection03, Type::Collection03, PropertyType::Unknown, ElementColor::None},
        {MissionType::Rainbow_Bomb, Type::None, PropertyType::Unknown, ElementColor::None},
        {static_cast<MissionType>(60), Type::None, PropertyType::Unknown, ElementColor::None},
    };
    for (const auto& [mission, element, property, color] : cases) {
        EXPECT_EQ(MissionManager::GetValidElementType(mission), element) << static_cast<int>(mission);
        EXPECT_EQ(MissionManager::MISSION2PROPERTYTYPE(mission), property) << static_cast<int>(mission);
        EXPECT_EQ(MissionManager::MISSION2ELEMENTCOLOR(mission), color) << static_cast<int>(mission);
    }
    EXPECT_EQ(MissionManager::GetMissionType(Type::Collection06, ElementColor::None), MissionType::Collection06);
    // The reverse lookup needs a definite colour: a normal piece of random colour belongs to no
    // mission.
    EXPECT_EQ(MissionManager::GetMissionType(Type::Normal, ElementColor::Random), MissionType::None);
}

} // namespace
} // namespace ZorvKel3::Testing

/*
 * Checks which kinds of piece may enter the board, what a refill or a generator then makes of that
 * answer, and how breeding cells spread. The state under test sits behind static functions of
 * SpawnManager, so it outlives a test: each test starts by loading a level, either through
 * SpawnManager::Init or by building a TurnTestbed, whose constructor calls Init.
 * SpawnManager::UPDATE stands for the step to the next move. The earlier tests ask the gate
 * directly, the later ones ask for pieces on a drawn board, and both take their levels mostly from
 * Rule and SpawnLevel.
 */
#include "board/TurnTestbed.h"
#include "pieces/slots/SlotManager.h"

#include <gtest/gtest.h>

#include <set>

namespace ZorvKel3::Testing {
namespace {

using Slots::Slot;

// Zero in `max`, `interval` or `perTurn` means that the limit is off, which is why they default to
// it. Zero in `maintain` is the opposite: the kind then never passes, so each caller has to give
// that one.
SpawnInfo Rule(SpawnType type, int maintain, int max = 0, int interval = 0, int perTurn = 0, bool recognize = false)
{
    SpawnInfo info;
    info.SetType(type);
    info.SetMaintain(maintain);
    info.SetMax(max);
    info.SetInterval(interval);
    info.SetSpawnPerTurn(perTurn);
    info.SetIsRecognize(recognize);
    return info;
}

// A level whose spawn rules are the given ones, each kind spawning at every column and row.
LevelData SpawnLevel(std::vector<SpawnInfo> rules, std::vector<Mission> missions = {{MissionType::Red, 99}})
{
    LevelData level = TurnLevel(20, std::move(missions));
    // One entry for each kind, so that the type can serve as the index. Kinds that the caller left
    // out keep a default rule, and the gate refuses them.
    std::vector<SpawnInfo> infos(static_cast<size_t>(SpawnType::_MAX));
    for (size_t index = 0; index < infos.size(); ++index)
        infos[index].SetType(static_cast<SpawnType>(index));
    // A rule lands at the index of its type. The order of the list is lost here, and a second rule
    // for the same type replaces the first.
    for (const SpawnInfo& rule : rules)
        infos[static_cast<size_t>(rule.Type())] = rule;
    level.SetSpawnInfos(infos);
    // 0x1ff has its nine low bits set, one for each of the nine columns or rows.
    level.SetSpawnData(std::vector<SpawnData>(static_cast<size_t>(SpawnType::_MAX), SpawnData(0x1ff, 0x1ff)));
    // The flags stand in the order red, yellow, green, blue, then the last two colours, so the
    // first four can be drawn here.
    level.SetSpawnableColors({1, 1, 1, 1, 0, 0});
    return level;
}

// Which of the moves pass the gate, asking it `asks` times in each; a move is spent before each but the first.
std::string Gate(SpawnType type, int moves, int asks)
{
    std::string passes;
    for (int move = 0; move < moves; ++move) {
        if (move > 0)
            SpawnManager::UPDATE();
        int passed = 0;
        // Asking is not free: a yes uses up allowance. With a most of 3 and two asks a move, the
        // answers run 2, 1, 0.
        for (int ask = 0; ask < asks; ++ask)
            passed += SpawnManager::IsAvailableSpawn(type) ? 1 : 0;
        // One digit a move, which reads clearly only while `asks` stays below ten.
        passes += std::to_string(passed);
    }
    return passes;
}

// The interval also holds from the start of the level: with 3, moves 0 to 2 are refused, move 3
// passes, 4 to 6 are refused and move 7 passes.
TEST(SpawnManager, TheGateHoldsEachLimitOfTheKind)
{
    const struct {
        const char* name;
        SpawnInfo rule;
        int moves, asks;
        const char* passes;
    } cases[] = {
        // Three moves without a spawn of the kind before the next.
        {"interval", Rule(SpawnType::Obstacle, 99, 0, 3), 8, 1, "00010001"},
        {"per turn", Rule(SpawnType::Obstacle, 99, 0, 0, 1), 3, 4, "111"},
        {"max", Rule(SpawnType::Obstacle, 99, 3), 3, 2, "210"},
        {"maintain 0", Rule(SpawnType::Obstacle, 0), 2, 2, "00"},
        // Collectibles are bounded by the missions, not by the rule's most.
        {"collection max", Rule(SpawnType::Collection, 99, 1), 2, 2, "22"},
    };
    for (const auto& c : cases) {
        // Several rows use the obstacle, so each needs the counts set back; what an earlier row
        // let through would otherwise eat into the most of a later one.
        SpawnManager::Init(SpawnLevel({c.rule}));
        EXPECT_EQ(Gate(c.rule.Type(), c.moves, c.asks), c.passes) << c.name;
    }
}

TEST(SpawnManager, TheGateCountsWhatIsOnTheBoardAndWhatBurst)
{
    SpawnManager::Init(SpawnLevel({Rule(SpawnType::TimeBomb, 2), Rule(SpawnType::Prop, 9, 0, 0, 0, true)}));
    // The rule keeps two time bombs at most. Two counted in fill it and the gate shuts; one
    // counted out leaves 1, below 2, and it opens again.
    SpawnManager::IncSpawnFilter(SpawnType::TimeBomb);
    SpawnManager::IncSpawnFilter(SpawnType::TimeBomb);
    EXPECT_FALSE(SpawnManager::IsAvailableSpawn(SpawnType::TimeBomb));
    SpawnManager::DecSpawnFilter(SpawnType::TimeBomb);
    EXPECT_TRUE(SpawnManager::IsAvailableSpawn(SpawnType::TimeBomb));
    // A yes counts against the rule's most but not against the number on the board, which moves
    // only through IncSpawnFilter and DecSpawnFilter. It is therefore still 1 after the passing
    // answer above.
    EXPECT_EQ(SpawnManager::GetSpawnCount(SpawnType::TimeBomb), 1) << "the gate does not count the new piece";

    // With recognition, a kind that burst spawns no more in that move.
    SpawnManager::BURST(SpawnType::Prop);
    EXPECT_FALSE(SpawnManager::IsAvailableSpawn(SpawnType::Prop));
    // The next move forgets the burst, so the same question now passes although no count was
    // changed.
    SpawnManager::UPDATE();
    EXPECT_TRUE(SpawnManager::IsAvailableSpawn(SpawnType::Prop));

    // A kind without a rule in the level never spawns.
    LevelData bare = TurnLevel(20, {});
    // Unlike SpawnLevel({}), which holds a default rule for each kind, this level has no rule list
    // at all, and the lookup must cope with that.
    SpawnManager::Init(bare);
    EXPECT_FALSE(SpawnManager::IsAvailableSpawn(SpawnType::Obstacle));
}

TEST(SpawnManager, ACountThatWouldGoBelowZeroIsRefused)
{
    // Has to exist before the refused call, because the error is read back from it. No game
    // content is needed, hence false.
    ContentTestbed content(false);
    SpawnManager::Init(SpawnLevel({}));
    SpawnManager::DecSpawnFilter(SpawnType::Obstacle);
    EXPECT_EQ(SpawnManager::GetSpawnCount(SpawnType::Obstacle), 0);
    const std::vector<std::string> errors = content.Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The whole text is compared, so a new wording of the message has to be changed here as well.
    EXPECT_EQ(errors[0], "There are no valid spawn type - type: Obstacle");
}

// The colour to avoid is a wish that gives way when nothing else can be drawn: with blue alone,
// asking for anything but blue still gives blue.
TEST(SpawnManager, ARandomColourOtherThanOneAlwaysComesBack)
{
    const struct {
        std::vector<int> spawnable;
        ElementColor without;
        std::set<ElementColor> allowed;
    } cases[] = {
        {{1, 1, 1, 0, 0, 0}, ElementColor::Red, {ElementColor::Yellow, ElementColor::Green}},
        // The only colour there is.
        {{0, 0, 0, 1, 0, 0}, ElementColor::Blue, {ElementColor::Blue}},
        {{0, 0, 0, 1, 0, 0}, ElementColor::Red, {ElementColor::Blue}},
        // A level without colours draws among all six.
        {{},
         ElementColor::Green,
         {ElementColor::Red, ElementColor::Yellow, ElementColor::Blue, ElementColor::Purple, ElementColor::Orange}},
    };
    for (const auto& c : cases) {
        LevelData level = TurnLevel(20, {});
        level.SetSpawnableColors(c.spawnable);
        SpawnManager::Init(level);
        std::set<ElementColor> drawn;
        // The sets must be equal, so each allowed colour has to turn up at least once. If five
        // colours are drawn evenly, one given colour stays away for 200 draws with a chance of
        // 0.8^200, about 4e-20.
        for (int draw = 0; draw < 200; ++draw)
            drawn.insert(SpawnManager::GetRandomColor(c.without));
        EXPECT_EQ(drawn, c.allowed) << static_cast<int>(c.without);
    }
}

TEST(SpawnManager, ReservedColoursGoToTheFirstPlainRefills)
{
    LevelData level = SpawnLevel({});
    level.SetReservedSpawnColors({ElementColor::Blue, ElementColor::Blue, ElementColor::Red});
    // The constructor hands the level to SpawnManager::Init, so the reserved colours have to be
    // set before this.
    TurnTestbed game(".", level);
    std::vector<ElementColor> colors;
    const std::vector<SpawnType> generated{SpawnType::Obstacle};
    // Refills and generator calls take turns, to show that they do not share the list. If the
    // generator took from it too, the refills would get blue, red, random, random. The fourth
    // refill finds the list empty and gets a random colour.
    for (int refill = 0; refill < 4; ++refill) {
        ElementColor color = ElementColor::None;
        EXPECT_EQ(SpawnManager::GetSpawnableElement(game.Cell(0, 0), color), ZorvKel3::Type::Normal);
        colors.push_back(color);
        // A generator's plain piece takes none of them.
        SpawnManager::GetGeneratableElement(game.Cell(0, 0), generated, color);
        EXPECT_EQ(color, ElementColor::Random);
    }
    EXPECT_EQ(colors, (std::vector{ElementColor::Blue, ElementColor::Blue, ElementColor::Red, ElementColor::Random}));
}

// The rows name their rules in an order that must not matter, since SpawnLevel files them by type.
// What is tested is the order in which the manager tries the kinds: the obstacle wins although the
// prop is listed first.
TEST(SpawnManager, ARefillTakesTheFirstKindThatPasses)
{
    using T = ZorvKel3::Type;
    const Mission collect{MissionType::Collection01, 1};
    const struct {
        const char* name;
        std::vector<SpawnInfo> rules;
        std::vector<Mission> missions;
        bool locked;
        T expected;
    } cases[] = {
        {"obstacle before prop", {Rule(SpawnType::Prop, 9), Rule(SpawnType::Obstacle, 9)}, {}, false, T::Obstacle},
        {"time bomb", {Rule(SpawnType::TimeBomb, 9), Rule(SpawnType::Layered, 9)}, {}, false, T::TimeBomb},
        {"owed collectible",
         {Rule(SpawnType::Collection, 9), Rule(SpawnType::Obstacle, 9)},
         {collect},
         false,
         T::Collection01},
        {"no key without locks", {Rule(SpawnType::Key, 9)}, {}, false, T::Normal},
        {"key", {Rule(SpawnType::Key, 9)}, {}, true, T::Key},
    };
    for (const auto& c : cases) {
        // The locked cell lies below the one that is refilled. It is there only so that the board
        // holds a lock for a key to open.
        TurnTestbed game(c.locked ? ". / $" : ".", SpawnLevel(c.rules, c.missions));
        ElementColor color = ElementColor::None;
        EXPECT_EQ(SpawnManager::GetSpawnableElement(game.Cell(0, 0), color), c.expected) << c.name;
    }
}

TEST(SpawnManager, APassedCollectibleGateWithNothingOwedGivesAPlainPiece)
{
    LevelData level =
        SpawnLevel({Rule(SpawnType::Collection, 9), Rule(SpawnType::Obstacle, 9)}, {{MissionType::Collection02, 1}});
    // The one collectible that the mission asks for is already on the board.
    std::vector<ZorvKel3::Type> pieces(LevelData::CELLS, ZorvKel3::Type::Normal);
    // Cell 40 is (4, 4), as 4 + 9 * 4 = 40.
    pieces[40] = ZorvKel3::Type::Collection02;
    level.SetElements(pieces);
    TurnTestbed game(".", level);
    ElementColor color = ElementColor::None;
    EXPECT_EQ(SpawnManager::GetSpawnableElement(game.Cell(0, 0), color), ZorvKel3::Type::Normal);
    EXPECT_EQ(color, ElementColor::Random);
    // The obstacle's rule would have let one through. An amount of 0 shows that the choice ended
    // at the collectible and was not handed on to the next kind.
    EXPECT_EQ(SpawnManager::GetSpawnFilter(SpawnType::Obstacle).m_spawnedAmount, 0);
}

TEST(SpawnManager, AGeneratorMakesTheFirstOfItsKindsThatPasses)
{
    using T = ZorvKel3::Type;
    const std::vector<SpawnType> keyThenObstacle{SpawnType::Key, SpawnType::Obstacle};
    const std::vector<SpawnType> timeBomb{SpawnType::TimeBomb};
    const struct {
        const char* name;
        std::vector<SpawnInfo> rules;
        // A reference to one of the two lists above, which live as long as the table does.
        const std::vector<SpawnType>& kinds;
        bool locked;
        T expected;
        ElementColor color;
    } cases[] = {
        {"key",
         {Rule(SpawnType::Key, 9), Rule(SpawnType::Obstacle, 9)},
         keyThenObstacle,
         true,
         T::Key,
         ElementColor::Random},
        {"no locks",
         {Rule(SpawnType::Key, 9), Rule(SpawnType::Obstacle, 9)},
         keyThenObstacle,
         false,
         T::Obstacle,
         ElementColor::None},
        {"nothing passes", {}, timeBomb, false, T::Normal, ElementColor::Random},
    };
    for (const auto& c : cases) {
        TurnTestbed game(c.locked ? ". / $" : ".", SpawnLevel(c.rules));
        ElementColor color = ElementColor::None;
        // Here the caller's list sets the order: the key is tried first, and only when the board
        // has no lock does the obstacle behind it get its turn.
        EXPECT_EQ(SpawnManager::GetGeneratableElement(game.Cell(0, 0), c.kinds, color), c.expected) << c.name;
        EXPECT_EQ(color, c.color) << c.name;
    }
}

TEST(SpawnManager, BreedingTakesOneNormalNeighbourAMoveAndRaisesItsMissionByOne)
{
    // B2 breeds (three layers); above it a bomb, left of it a block, right of it a plain piece, below it an empty
    // floor: only the plain piece can be taken.
    TurnTestbed game("R*R / #.G / R.R", SpawnLevel({}, {{MissionType::Breeding, 1}}));
    // Draw knows no mark for a bomb: the '*' in the picture leaves an empty floor, so the piece is
    // put in by hand.
    game.Cell(1, 0).SpawnElement(ZorvKel3::Type::Bomb, ElementColor::Red, false);
    game.AddProperty(game.Cell(1, 1), PropertyType::Breeding, 3);

    EXPECT_TRUE(SpawnManager::SpawnBreddingProperty(game.Board()));
    const Slots::Property* spread = game.Cell(2, 1).GetProperty(PropertyType::Breeding);
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->IntParam(), 3);
    EXPECT_FALSE(game.Cell(2, 1).HasElement());
    // The goal grows with the spread: the mission asked for 1, and the new cell makes it 2.
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Breeding), 2);

    // Once a move; in the next, the new cell may take one of the red pieces above and below it.
    EXPECT_FALSE(SpawnManager::SpawnBreddingProperty(game.Board()));
    SpawnManager::UPDATE();
    EXPECT_TRUE(SpawnManager::SpawnBreddingProperty(game.Board()));
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Breeding), 3);
}

TEST(SpawnManager, AHitBreedingCellStopsTheSpreadForTheMove)
{
    TurnTestbed game("RR", SpawnLevel({}));
    // The picture puts a red piece here; it goes first, so that the breeding cell stands empty as
    // in the test above.
    game.Cell(0, 0).DestroyElement();
    game.AddProperty(game.Cell(0, 0), PropertyType::Breeding, 2);
    // The hit takes one layer, from 2 to 1, so the cell is still breeding. The plain neighbour at
    // (1, 0) could be taken, and only the hit in this move prevents it.
    game.Cell(0, 0).Burst(true, 0);
    EXPECT_EQ(game.Cell(0, 0).GetProperty(PropertyType::Breeding)->IntParam(), 1);
    EXPECT_FALSE(SpawnManager::SpawnBreddingProperty(game.Board()));
    EXPECT_TRUE(game.Cell(1, 0).HasElement());
}

TEST(SpawnManager, BurstCountsStartAgainWithEachLevel)
{
    SpawnManager::Init(SpawnLevel({}));
    SpawnManager::IncElementBurst(ZorvKel3::Type::Rainbow);
    SpawnManager::IncElementBurst(ZorvKel3::Type::Rainbow);
    EXPECT_EQ(SpawnManager::GetElementBurstCount(ZorvKel3::Type::Rainbow), 2);
    // Loading a level is what clears the count; without it the 2 would carry over.
    SpawnManager::Init(SpawnLevel({}));
    EXPECT_EQ(SpawnManager::GetElementBurstCount(ZorvKel3::Type::Rainbow), 0);
}

} // namespace
} // namespace ZorvKel3::Testing

/*
 * Lets pieces fall on small boards drawn as text and checks where they end. Rows are separated by
 * slashes from the top down, a dot is an empty cell, and Cell(x, y) counts from the top left.
 * RefillLevel adds new pieces at the top; without it a board has only what was drawn or what a
 * generator makes. Settle runs the falling to its end, while DoDropElements makes a single step
 * for tests that look at what happens in between.
 */
#include "board/TurnTestbed.h"
#include "pieces/slots/IndicationSign.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

// In the left column G already lies at the bottom, so R drops one cell onto it and a new piece
// fills the top. The right column does the same with B and Y, and the middle one is filled
// entirely with new pieces.
TEST(Gravity, PiecesFallIntoEmptyCellsAndTheTopRefills)
{
    TurnTestbed game("R.B / ... / G.Y", RefillLevel());
    game.Settle();
    const std::string after = game.Picture(3, 3);
    EXPECT_EQ(TurnTestbed::Mark(game.Cell(0, 1)), 'R');
    EXPECT_EQ(TurnTestbed::Mark(game.Cell(0, 2)), 'G');
    EXPECT_EQ(TurnTestbed::Mark(game.Cell(2, 1)), 'B');
    EXPECT_EQ(TurnTestbed::Mark(game.Cell(2, 2)), 'Y');
    EXPECT_EQ(after.find('.'), std::string::npos) << after;
    // False means that nothing was left to move.
    EXPECT_FALSE(game.Board().DoDropElements());
}

// The middle cell can hold no piece, so R goes from row 0 straight to row 2 and the middle stays
// empty after refilling.
TEST(Gravity, APieceIsCarriedOverAGap)
{
    TurnTestbed game("R / _ / .", RefillLevel());
    game.Settle();
    EXPECT_EQ(TurnTestbed::Mark(game.Cell(0, 2)), 'R');
    EXPECT_TRUE(game.Cell(0, 0).HasElement());
    EXPECT_FALSE(game.Cell(0, 1).HasElement());
}

// Nothing can drop into the left column from above, so its two cells take pieces from the right
// column. R still falls straight down.
TEST(Gravity, ACellUnderAWallIsFilledFromTheSide)
{
    TurnTestbed game("#R / .. / ..", RefillLevel());
    game.Settle();
    EXPECT_EQ(game.Picture(2, 3).find('.'), std::string::npos) << game.Picture(2, 3);
    EXPECT_EQ(TurnTestbed::Mark(game.Cell(1, 2)), 'R');
}

TEST(Gravity, AFallAcrossTheBoardTakesAboutHalfASecond)
{
    TurnTestbed game("R / . / . / . / . / . / . / . / .");
    const double start = Engine::Time::Now();
    // A cell can hold its piece before the piece has arrived on screen, so the loop waits for
    // both.
    while (!game.Cell(0, 8).HasElement() || game.Cell(0, 8).IsElementMoving()) {
        game.Board().DoDropElements();
        game.Frame();
        // Ends the loop if the piece never arrives.
        ASSERT_LT(Engine::Time::Now() - start, 3.0);
    }
    EXPECT_EQ(TurnTestbed::Mark(game.Cell(0, 8)), 'R');
    EXPECT_LT(Engine::Time::Now() - start, 1.0);
}

// Replaces a cell's properties by one of the given kind.
Slots::Property& Become(TurnTestbed& game, int x, int y, PropertyType kind, int param = 0)
{
    Slots::Slot& cell = game.Cell(x, y);
    cell.DestroyElement();
    cell.DestroyProperties();
    return game.AddProperty(cell, kind, param);
}

TEST(Gravity, AWallKeepsAPieceFromFallingAndTheCellBelowFillsFromTheSide)
{
    // A wall under the red piece; the cell beneath it can only take a piece that slides in from the right. A wall
    // on the left side of the second column's lowest cell lets pieces through from above.
    TurnTestbed game("RG / .. / ..", RefillLevel());
    game.AddProperty(game.Cell(0, 0), PropertyType::PartitionB, 0);
    game.AddProperty(game.Cell(1, 2), PropertyType::PartitionL, 0);
    // Kept as pointers, because refilled pieces may have the same colours.
    const Elements::Element* red = game.Cell(0, 0).GetElement();
    const Elements::Element* green = game.Cell(1, 0).GetElement();
    game.Settle();
    EXPECT_EQ(game.Cell(0, 0).GetElement(), red);
    EXPECT_EQ(game.Cell(1, 2).GetElement(), green);
    EXPECT_EQ(game.Picture(2, 3).find('.'), std::string::npos) << game.Picture(2, 3);
}

TEST(Gravity, AGeneratorFeedsTheCellAfterItAndTurnsItsCog)
{
    // No refill at the top: the pieces can come only from the generator.
    TurnTestbed game(". / . / .");
    Slots::Property& generator = Become(game, 0, 0, PropertyType::GenObstacle);
    const Engine::Object* cog = generator.Owner().Find("Cog");
    ASSERT_NE(cog, nullptr);
    game.Board().DoDropElements();
    game.Frame();
    // The cog is turned while the generator feeds and is back at 0 once the column is full.
    EXPECT_NE(cog->LocalRotation(), 0.0f);
    game.Settle();
    // The first character is the generator's own cell, which stays empty, so it is cut off before
    // the search for gaps.
    EXPECT_EQ(game.Picture(1, 3).substr(1).find('.'), std::string::npos) << game.Picture(1, 3);
    EXPECT_FALSE(game.Cell(0, 0).HasElement());
    EXPECT_EQ(cog->LocalRotation(), 0.0f);
}

TEST(Gravity, AGeneratorMakesItsKindWhileItsRuleAllows)
{
    // Obstacles while fewer than two are on the board, plain pieces after that.
    LevelData level = TurnLevel(20, {{MissionType::Red, 99}});
    // The list is indexed by spawn type, so it is made large enough for each of them.
    std::vector<SpawnInfo> rules(static_cast<size_t>(SpawnType::_MAX));
    rules[static_cast<size_t>(SpawnType::Obstacle)].SetType(SpawnType::Obstacle);
    rules[static_cast<size_t>(SpawnType::Obstacle)].SetMaintain(2);
    level.SetSpawnInfos(rules);
    level.SetSpawnableColors({1, 1, 1, 0, 0, 0});
    TurnTestbed game(". / . / . / .", level);
    Become(game, 0, 0, PropertyType::GenObstacle);
    game.Settle();
    int obstacles = 0;
    for (int y = 1; y < 4; ++y) {
        ASSERT_TRUE(game.Cell(0, y).HasElement()) << y;
        obstacles += game.Cell(0, y).GetElement()->GetType() == ZorvKel3::Type::Obstacle ? 1 : 0;
    }
    // Three cells lie below the generator: the limit of 2 allows two obstacles, and the third cell
    // gets a plain piece. The spawn counter must agree with the board.
    EXPECT_EQ(obstacles, 2);
    EXPECT_EQ(SpawnManager::GetSpawnCount(SpawnType::Obstacle), 2);
}

TEST(Gravity, AWarpMovesAReadyPieceToItsExitInOneStep)
{
    LevelData level = TurnLevel(20, {{MissionType::Red, 99}});
    std::vector<PropertiesData> records(LevelData::CELLS);
    records[0].Properties().emplace_back(PropertyType::WarpEntrance, 3);
    // Records run row by row, nine to a row, so cell (0, 2) is 2 * 9 + 0 = 18. Entrance and exit
    // carry the same number, 3.
    records[18].Properties().emplace_back(PropertyType::WarpExit, 3);
    level.SetProperties(records);
    TurnTestbed game("R / # / .", level);
    game.Cell(0, 0).InstantiateInitialProperty(records[0].Properties()[0]);
    game.Cell(0, 2).InstantiateInitialProperty(records[18].Properties()[0]);

    // A single step, with no settling: the blocked cell between the two means that R can reach the
    // bottom only by the warp.
    game.Board().DoDropElements();
    EXPECT_FALSE(game.Cell(0, 0).HasElement());
    ASSERT_TRUE(game.Cell(0, 2).HasElement());
    // It enters from one cell behind the exit.
    EXPECT_NEAR(game.Cell(0, 2).GetElement()->Owner().Position().y, game.Cell(0, 1).Position().y, 0.01f);
    game.Settle();
    EXPECT_EQ(TurnTestbed::Mark(game.Cell(0, 2)), 'R');
}

TEST(Gravity, TheArrowsShowOnlyOnBoardsFedFromAnotherSide)
{
    {
        // UseDefaultGravity is static, so this board gets its own scope and is gone before the
        // next one is built.
        TurnTestbed game("RG / BY");
        Slots::IndicationSign::ClearData(game.Board().SlotList());
        EXPECT_TRUE(Slots::IndicationSign::UseDefaultGravity);
        game.Cell(0, 0).Indicator()->Play();
        EXPECT_TRUE(Slots::IndicationSign::UseDefaultGravity) << "a cell fed from above never clears it";
    }
    // A board whose cells are fed from the right.
    LevelData level = TurnLevel(20, {{MissionType::Red, 99}});
    level.SetDirections(std::vector<DropData>(LevelData::CELLS, DropData({Direction::Rt})));
    TurnTestbed game("RGB", level);
    Slots::IndicationSign::ClearData(game.Board().SlotList());
    EXPECT_FALSE(Slots::IndicationSign::UseDefaultGravity);

    // The arrow at the entry plays, and sets off the cell that it feeds a moment later.
    Slots::IndicationSign* entry = game.Cell(2, 0).Indicator();
    Slots::IndicationSign* fed = game.Cell(1, 0).Indicator();
    entry->Play();
    EXPECT_TRUE(entry->IsPlaying());
    EXPECT_FALSE(fed->IsPlaying());
    // Long enough for the signal to reach the next arrow, but too short for either arrow to
    // finish.
    game.Play(0.2f);
    EXPECT_TRUE(fed->IsPlaying());
    game.Play(1.5f);
    EXPECT_FALSE(entry->IsPlaying());
    EXPECT_FALSE(fed->IsPlaying());
}

} // namespace
} // namespace ZorvKel3::Testing

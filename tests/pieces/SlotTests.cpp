/*
 * Checks what a single board cell does with its piece and properties: which actions it permits,
 * how a hit is absorbed or spills onto neighbours, and which other cells it finds. Boards are
 * written as strings with a slash between rows, and results are read back from the cells or the
 * game score. Searches are compared by cell index, counted row by row with nine cells to a row.
 */
#include "board/TurnTestbed.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

using Slots::Slot;

std::vector<int> Indices(const std::vector<Slot*>& slots)
{
    std::vector<int> indices;
    for (const Slot* slot : slots)
        indices.push_back(slot->Index());
    return indices;
}

TEST(Slot, FoldsItsPropertiesIntoWhatMayHappenInIt)
{
    // The first row: a piece on the floor, an empty floor, a block, a piece under ice, a locked piece; below, a
    // cell that is not part of the field.
    TurnTestbed game("R.#r$");
    // The block and the cell outside the field give the same answers. The locked piece differs
    // from the iced one only in IsLocked, so IsBlocked does not cover a lock.
    const struct {
        int x, y;
        bool placeable, movable, switchable, matchable, blocked, locked, burstable;
    } cases[] = {
        {0, 0, true, true, true, true, false, false, true},     {1, 0, true, true, false, false, false, false, false},
        {2, 0, false, false, false, false, true, false, false}, {3, 0, true, false, false, false, false, false, false},
        {4, 0, true, false, false, false, false, true, false},  {0, 1, false, false, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        const Slot& slot = game.Cell(c.x, c.y);
        EXPECT_EQ(slot.IsPlaceable(), c.placeable) << c.x << "," << c.y;
        EXPECT_EQ(slot.IsMovable(), c.movable) << c.x << "," << c.y;
        EXPECT_EQ(slot.IsSwitchable(), c.switchable) << c.x << "," << c.y;
        EXPECT_EQ(slot.IsMatchable(), c.matchable) << c.x << "," << c.y;
        EXPECT_EQ(slot.IsBlocked(), c.blocked) << c.x << "," << c.y;
        EXPECT_EQ(slot.IsLocked(), c.locked) << c.x << "," << c.y;
        EXPECT_EQ(slot.HasBurstableElement(), c.burstable) << c.x << "," << c.y;
    }
}

TEST(Slot, AHitBurstsThePieceAndReportsItsScore)
{
    TurnTestbed game("RG");
    game.Cell(0, 0).Burst(true, 0);
    EXPECT_FALSE(game.Cell(0, 0).HasElement());
    EXPECT_FALSE(game.Cell(0, 0).IsElementBrusting());
    EXPECT_TRUE(game.Cell(1, 0).HasElement());
    EXPECT_EQ(game.Board().GameScore(), 20);
}

// The ice pays its 100 only when the last layer goes, and the piece's own score is not added: the
// total is 0 after the first hit and 100 after the second.
TEST(Slot, IceTakesTheHitForItsPieceOneLayerAtATime)
{
    TurnTestbed game("r");
    Slot& cell = game.Cell(0, 0);
    cell.GetProperty(PropertyType::Ice)->SetIntParam(2);
    cell.GetProperty(PropertyType::Ice)->SetScoreAtDestory(100);

    cell.Burst(true, 0);
    EXPECT_TRUE(cell.HasElement());
    EXPECT_TRUE(cell.IsMatchingCheck());
    EXPECT_EQ(game.Board().GameScore(), 0);

    cell.Burst(true, 0);
    EXPECT_TRUE(cell.HasElement());
    EXPECT_FALSE(cell.IsExistProperty(PropertyType::Ice));
    EXPECT_EQ(game.Board().GameScore(), 100);
    EXPECT_TRUE(cell.IsMatchable());
}

TEST(Slot, ALockedCellTakesNoHit)
{
    TurnTestbed game("$");
    game.Cell(0, 0).Burst(true, 0);
    EXPECT_TRUE(game.Cell(0, 0).HasElement());
    EXPECT_TRUE(game.Cell(0, 0).IsExistProperty(PropertyType::Locked));
}

TEST(Slot, ABurstSpillsOntoTheSensitivePropertiesAround)
{
    // The ice on the green piece beside the red one is sensitive; the yellow piece below is not touched.
    TurnTestbed game("Rg / Y.");
    game.Cell(0, 0).Burst(true, 0);
    EXPECT_FALSE(game.Cell(1, 0).IsExistProperty(PropertyType::Ice));
    EXPECT_TRUE(game.Cell(1, 0).HasElement());
    EXPECT_TRUE(game.Cell(0, 1).HasElement());
}

TEST(Slot, FindsTheCellsThatMatchWithIt)
{
    // The searching cell has index 1 and is not in its own result. Index 10 lies right below it,
    // 19 two below, 0 to its left and 9 under that one. The order of the result is compared too.
    const struct {
        const char* board;
        std::vector<int> partners;
    } cases[] = {
        {"RRG / GRB / BRG", {10, 19}},       // one to the left is too few; the two below match
        {"RRG / RRB / BRG", {0, 10, 19, 9}}, // the square's corner below-left brings the left one in
        {"RGR / BRB", {}},
    };
    for (const auto& [board, partners] : cases) {
        TurnTestbed game(board);
        EXPECT_EQ(Indices(game.Cell(1, 0).FindMatchesAround(2)), partners) << board;
    }
}

TEST(Slot, ListsTheCellsOfAPatternInsideTheBoard)
{
    TurnTestbed game(".");
    // The cross is laid with its middle on the cell. At (0, 0) the arms above and to the left fall
    // off the board, which leaves 0 itself, 1 to the right and 9 below.
    const int cross[] = {0, 1, 0, 1, 1, 1, 0, 1, 0};
    EXPECT_EQ(Indices(game.Cell(0, 0).GetSlotsWithLookUp(3, cross)), (std::vector<int>{0, 1, 9}));
    // The length of 3 includes the starting cell, index 80.
    EXPECT_EQ(Indices(game.Cell(8, 8).GetSlots(Slots::Dir::L, 3)), (std::vector<int>{80, 79, 78}));
    EXPECT_EQ(game.Cell(4, 4).GetAroundSlots(1, true).size(), 8u);
}

} // namespace
} // namespace ZorvKel3::Testing

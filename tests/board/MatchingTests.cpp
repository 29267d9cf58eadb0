/*
 * Checks the search for matches on small boards drawn as text, without playing whole turns. A test
 * marks a cell with SetIsMatchingCheck and calls DoMatching; where the outcome of the burst
 * matters, MatchFrom also bursts the slots and runs the combined pass. The remaining tests look at
 * what the search reserves, which cells it skips, and how combo and moves left turn into score.
 */
#include "TurnTestbed.h"
#include "pieces/slots/SlotManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace ZorvKel3::Testing {
namespace {

// Searches from one marked cell, as after a swap onto it, and bursts what matched.
bool MatchFrom(TurnTestbed& game, int x, int y)
{
    game.Cell(x, y).SetIsMatchingCheck(true);
    const bool found = game.Board().DoMatching(game.Board().SlotList());
    // The search has to come first, because the burst acts on what it found in the slots. The
    // combined pass follows the burst and is then reset; both are static calls, so state left
    // there would reach the next case's board.
    game.Board().BurstSlots(game.Board().SlotList());
    Slots::SlotManager::CombinedProcess();
    Slots::SlotManager::ResetCombinedProcess();
    return found;
}

TEST(Matching, ShapesLeaveTheirSpecialOnThePivot)
{
    // A picture lists rows from the top, parted by slashes, with a letter for a coloured piece and
    // a dot for an empty cell. The two cases with a star join a row of three and a column of three
    // at the pivot. The last board has no three in a line, so it must come back unchanged.
    const struct {
        const char* board;
        int x, y;
        const char* after;
    } cases[] = {
        {"RRRG", 1, 0, "...G"},
        {"RRRRG", 1, 0, ".|..G"},                         // four in a row clear a column
        {"R / R / R / R / G", 0, 1, ". / - / . / . / G"}, // four in a column clear a row
        {"RRRG / RGBY / RBYG", 0, 0, "*..G / .GBY / .BYG"},
        {"YRRRY / GBRBG / BYRYB", 2, 0, "Y.*.Y / GB.BG / BY.YB"},
        {"RGR / GRG", 1, 1, "RGR / GRG"},
    };
    for (const auto& [board, x, y, after] : cases) {
        TurnTestbed game(board);
        // The width is the length of the first row, up to the first space, or the whole text when
        // there is a single row. For "RRRG / RGBY / RBYG" that gives 4 columns, and two slashes
        // plus one give 3 rows.
        const int columns = static_cast<int>(std::string_view(board).find(' ') == std::string_view::npos
                                                 ? std::string_view(board).size()
                                                 : std::string_view(board).find(' '));
        const int rows = static_cast<int>(std::count(board, board + std::strlen(board), '/')) + 1;
        MatchFrom(game, x, y);
        game.Frame();
        EXPECT_EQ(game.Picture(columns, rows), after) << board;
    }
}

TEST(Matching, FiveInALineAndASquareReserveTheirSpecials)
{
    const struct {
        const char* board;
        int x, y;
        ZorvKel3::Type special;
    } cases[] = {
        {"RRRRR", 2, 0, ZorvKel3::Type::Rainbow},
        {"RR / RR", 0, 0, ZorvKel3::Type::Butterfly},
    };
    for (const auto& [board, x, y, special] : cases) {
        TurnTestbed game(board);
        // Nothing is burst here, so the special is still a reservation on the marked cell and not
        // yet a piece.
        game.Cell(x, y).SetIsMatchingCheck(true);
        EXPECT_TRUE(game.Board().DoMatching(game.Board().SlotList())) << board;
        EXPECT_TRUE(game.Board().IsSpecialMatching()) << board;
        EXPECT_EQ(game.Cell(x, y).ReservedElementType(), special) << board;
        // The reservation holds the colour of the matched pieces even for a rainbow, although the
        // rainbow piece itself carries no colour.
        EXPECT_EQ(game.Cell(x, y).ReservedElementColor(), ElementColor::Red) << board;
    }
}

TEST(Matching, OnlyMarkedCellsAreSearchedAndATargetedCellIsNoPivot)
{
    TurnTestbed game("RRRG");
    // The row of three reds is there, but no cell is marked yet, so the search finds nothing.
    EXPECT_FALSE(game.Board().DoMatching(game.Board().SlotList()));
    game.Cell(1, 0).SetIsTargeted(true);
    game.Cell(1, 0).SetIsMatchingCheck(true);
    EXPECT_FALSE(game.Board().DoMatching(game.Board().SlotList()));
    // The mark is used up even though the targeted cell gave no match, so it does not linger into
    // a later search.
    EXPECT_FALSE(game.Cell(1, 0).IsMatchingCheck());
}

TEST(Matching, TheComboMultipliesTheScoreOfACell)
{
    // Three cells burst, so 60 is 20 for each cell. A combo of 0 scores like a combo of 1, and a
    // combo of 2 doubles each cell to 40.
    const struct {
        int combo;
        int score;
    } cases[] = {{0, 60}, {1, 60}, {2, 120}};
    for (const auto& [combo, score] : cases) {
        TurnTestbed game("RRRG");
        for (int index = 0; index < combo; ++index)
            game.Board().SetCombo(game.Board().Combo() + 1);
        MatchFrom(game, 1, 0);
        EXPECT_EQ(game.Board().GameScore(), score) << combo;
    }
}

TEST(Matching, TheBonusOfEachMoveLeftIsARoundedShareOfTheWayToTheTopScore)
{
    const struct {
        int maxMoves, moves, score, bonus;
    } cases[] = {
        {25, 7, 4000, 940},  // 6000 / 7 = 857, a tenth more is 942, rounded down to tens
        {25, 7, 10000, 120}, // at the top score: the first threshold over the level's moves
        {0, 3, 10000, 0},    // a level without a move limit divides by nothing
        {25, 0, 4000, 0},
    };
    for (const auto& [maxMoves, moves, score, bonus] : cases) {
        // The level's own move limit and the moves left are separate inputs: maxMoves goes into
        // the level, while SetMoves overrides the counter later. At the top score the limit is the
        // divisor, 3000 / 25 = 120; below it the moves left are, and with none left the bonus is
        // 0.
        LevelData level = TurnLevel(maxMoves, {{MissionType::Red, 5}});
        level.SetStar1Score(3000);
        level.SetStar2Score(6000);
        level.SetStar3Score(10000);
        TurnTestbed game("RG / GR", level);
        game.Board().SetMoves(moves);
        game.Board().AddScore(score);
        EXPECT_EQ(game.Board().CalcBonusScore(), bonus) << maxMoves << " " << moves << " " << score;
    }
}

} // namespace
} // namespace ZorvKel3::Testing

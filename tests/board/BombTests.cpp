/*
 * Checks which cells the special pieces clear, by comparing a picture of the board, where a dot is
 * an empty cell, with the expected one. The first test bursts a single special in the middle
 * without starting a turn. The second goes through a real swap of two specials and follows the
 * play states until the burst is over and nothing has fallen yet.
 */
#include "TurnTestbed.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

using T = ZorvKel3::Type;

// No two neighbours share a colour, so no match can arise and every gap comes from the special.
constexpr const char* CHECKERS = "YBYBY / BYBYB / YBYBY / BYBYB / YBYBY";

TEST(Bombs, EachSpecialClearsItsShape)
{
    const struct {
        T special;
        const char* after;
    } cases[] = {
        {T::HorLineBomb, "YBYBY / BYBYB / ..... / BYBYB / YBYBY"},
        {T::VerLineBomb, "YB.BY / BY.YB / YB.BY / BY.YB / YB.BY"},
        {T::Bomb, "YBYBY / B...B / Y...Y / B...B / YBYBY"},
    };
    for (const auto& [special, after] : cases) {
        TurnTestbed game(CHECKERS);
        game.AddPiece(game.Cell(2, 2), ElementColor::Red, special);
        game.Cell(2, 2).Burst(true, 0);
        game.Play(0.5f);
        EXPECT_EQ(game.Picture(5, 5), after) << static_cast<int>(special);
        EXPECT_FALSE(game.Board().IsSpecialBursting());
    }
}

TEST(Bombs, ABombSwappedWithALineBombClearsThreeLinesEachWayEvenAtTheEdge)
{
    const struct {
        int bx, by;
        // With the centre at (2, 1), rows 0 to 2 and columns 1 to 3 go, which leaves the outer two
        // columns of the lower rows.
        const char* after;
    } cases[] = {
        {2, 1, "..... / ..... / ..... / B...B / Y...Y"},
        // On the top row the middle column still runs down through the centre.
        {2, 0, "..... / ..... / Y...Y / B...B / Y...Y"},
    };
    for (const auto& [bx, by, after] : cases) {
        TurnTestbed game(CHECKERS);
        // The bomb starts one cell below the line bomb and is swapped up, so the expected pictures
        // are centred on (bx, by).
        game.AddPiece(game.Cell(bx, by + 1), ElementColor::Red, T::Bomb);
        game.AddPiece(game.Cell(bx, by), ElementColor::Blue, T::HorLineBomb);
        game.Start();
        ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
        game.Swap(bx, by + 1, bx, by);
        ASSERT_TRUE(game.PlayUntil(PlayState::ApplyChange)) << by;
        EXPECT_EQ(game.Picture(5, 5), after) << by;
        EXPECT_EQ(game.Board().Moves(), 19);
    }
}

} // namespace
} // namespace ZorvKel3::Testing

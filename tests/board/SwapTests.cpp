#include "TurnTestbed.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

// Starts the level and waits for the first move.
void Begin(TurnTestbed& game)
{
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
}

TEST(Swap, AMoveThatMatchesIsSpentAndClears)
{
    const struct {
        const char* board;
        int x1, y1, x2, y2;
        const char* after;
    } cases[] = {
        // A run in each of the two cells; the yellow piece then slides down round the corner.
        {"RGRY / GRGB", 1, 0, 1, 1, ".... / ..YB"},
        {"RGRY / GRGB", 1, 1, 1, 0, ".... / ..YB"}, // the same, dragged the other way
        {"RGRY / GRBB", 1, 0, 1, 1, "...Y / GGBB"}, // a run in the first cell only
        {"RGRR / BRBB", 1, 1, 1, 0, ".|.. / BGBB"}, // four in a row leave a vertical line bomb
    };
    for (const auto& [board, x1, y1, x2, y2, after] : cases) {
        TurnTestbed game(board);
        Begin(game);
        game.Swap(x1, y1, x2, y2);
        ASSERT_TRUE(game.PlayUntil(PlayState::Mission)) << board;
        EXPECT_EQ(game.Picture(4, 2), after) << board;
        EXPECT_EQ(game.Board().Moves(), 19) << board;
    }
}

TEST(Swap, TheNextTurnStartsWithoutTheLastGesture)
{
    TurnTestbed game("RGRY / GRGB");
    Begin(game);
    game.Swap(1, 0, 1, 1);
    EXPECT_NE(game.Board().Swap1stElement(), nullptr);
    EXPECT_NE(game.Board().Swap2ndElement(), nullptr);
    ASSERT_TRUE(game.PlayUntil(PlayState::Mission));
    // This small board has no move left, so the turn is brought to its end by hand.
    game.Set(PlayState::Ready);
    EXPECT_EQ(game.Board().Swap1stElement(), nullptr);
    EXPECT_EQ(game.Board().Swap2ndElement(), nullptr);
}

TEST(Swap, AMoveThatMatchesNothingSwapsBackForFree)
{
    TurnTestbed game("RG / GB");
    Begin(game);
    game.Swap(0, 0, 1, 0);
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_EQ(game.Picture(2, 2), "RG / GB");
    EXPECT_EQ(game.Board().Moves(), 20);
    EXPECT_EQ(game.Board().CurPlayState(), PlayState::Switching);
}

TEST(Swap, OnlyANeighbourTakesTheSwap)
{
    TurnTestbed game("RGR / GRG / RGR");
    Begin(game);
    game.Swap(0, 0, 1, 1);
    game.Swap(0, 0, 2, 0);
    game.PlayTurn();
    EXPECT_EQ(game.Picture(3, 3), "RGR / GRG / RGR");
    EXPECT_EQ(game.Board().Moves(), 20);
}

} // namespace
} // namespace ZorvKel3::Testing

#include "board/TurnTestbed.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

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
    EXPECT_FALSE(game.Board().DoDropElements());
}

TEST(Gravity, APieceIsCarriedOverAGap)
{
    TurnTestbed game("R / _ / .", RefillLevel());
    game.Settle();
    EXPECT_EQ(TurnTestbed::Mark(game.Cell(0, 2)), 'R');
    EXPECT_TRUE(game.Cell(0, 0).HasElement());
    EXPECT_FALSE(game.Cell(0, 1).HasElement());
}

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
    while (!game.Cell(0, 8).HasElement() || game.Cell(0, 8).IsElementMoving()) {
        game.Board().DoDropElements();
        game.Frame();
        ASSERT_LT(Engine::Time::Now() - start, 3.0);
    }
    EXPECT_EQ(TurnTestbed::Mark(game.Cell(0, 8)), 'R');
    EXPECT_LT(Engine::Time::Now() - start, 1.0);
}

} // namespace
} // namespace ZorvKel3::Testing

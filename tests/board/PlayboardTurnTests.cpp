/*
 * Plays turns on the testbed and checks the order of the board's phases, from the opening briefing
 * to a failed or cleared level. Tests set a state or spend a move, advance with Frame, Play or
 * PlayUntil, and read the phases entered from Road. Reading the road also empties it, so a test
 * reads it once to drop the opening phases before the part it checks. The last test looks at how
 * cells are addressed.
 */
#include "TurnTestbed.h"
#include "pieces/elements/Element.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ZorvKel3::Testing {
namespace {

using Strings = std::vector<std::string>;

// A move as the swap leaves it: one move spent, then the cascade.
void SpendMove(TurnTestbed& game)
{
    // The move is taken off before the cascade starts, so the phases that judge the turn see the
    // reduced count.
    game.Missions().UPDATE_MOVES();
    game.Board().SetMatchingState(PlayState::BurstButterfly);
}

TEST(PlayboardTurn, StartsThroughTheBriefingToTheFirstTurn)
{
    // More than ten moves, so that no beginners' notice on moves opens with the first turn.
    TurnTestbed game(TurnLevel(20, {{MissionType::Red, 5}}));
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    EXPECT_EQ(game.Road(), (Strings{"Prepare", "Briefing", "ApplyBooster", "Guide", "Ready", "Switching"}));
    EXPECT_EQ(game.Screens().Opened(), Strings{"MissionBriefing"});
    EXPECT_TRUE(game.Board().IsSwitchable());
}

TEST(PlayboardTurn, AMoveRunsTheCascadeAndEveryPhaseBackToTheNextTurn)
{
    TurnTestbed game(TurnLevel(10, {{MissionType::Red, 5}}));
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    // The result is dropped on purpose: this clears the opening phases so that the next read
    // begins with the move.
    game.Road();

    SpendMove(game);
    EXPECT_FALSE(game.Board().IsSwitchable());
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    // Matching appears twice: once on the way into the cascade, and again after the pieces have
    // settled. The second pass leads on to TimeBomb and the closing phases instead of another
    // BurstButterfly.
    EXPECT_EQ(game.Road(),
              (Strings{"Matching", "BurstButterfly", "Moving", "Changeable", "ColorChanger", "Jumping", "SpawnJumper",
                       "Matching", "TimeBomb", "Breeding", "Mission", "Cheering", "Ready", "Switching"}));
    EXPECT_EQ(game.Board().Moves(), 9);
}

TEST(PlayboardTurn, ReadyAskedTwiceEntersOnceAndKeepsItsWait)
{
    TurnTestbed game(TurnLevel(10, {{MissionType::Red, 5}}));
    game.Set(PlayState::Ready);
    game.Play(0.2f);
    // The second request comes 0.2 s into the wait. The board is Switching 0.32 s after the first
    // one, and Ready stands in the road once, so the repeat neither re-enters the phase nor starts
    // a new wait.
    game.Set(PlayState::Ready);
    game.Play(0.12f);
    EXPECT_EQ(game.Board().CurPlayState(), PlayState::Switching);
    EXPECT_EQ(game.Road(), (Strings{"Ready", "Switching"}));
}

TEST(PlayboardTurn, ASpecialRoutineHoldsTheCascadeWithoutASearch)
{
    TurnTestbed game(TurnLevel(10, {{MissionType::Red, 5}}));
    game.Set(PlayState::Ready);
    // Each increase needs its matching decrease, or the board stays in Bursting. Here a full
    // second passes without progress, and the combo of 0 shows that no match was counted
    // meanwhile.
    game.Board().IncSpecialBursting();
    game.Board().SetMatchingState(PlayState::BurstButterfly);
    game.Play(1);
    EXPECT_EQ(game.Board().CurPlayState(), PlayState::Bursting);
    EXPECT_EQ(game.Board().Combo(), 0);

    game.Board().DecSpecialBursting();
    game.Frame();
    EXPECT_EQ(game.Board().CurPlayState(), PlayState::ApplyChange);
}

TEST(PlayboardTurn, TheLastMoveEndsInTheContinueOffer)
{
    // One move and an unmet goal of five reds lead to the offer. Refusing ends the level,
    // accepting returns to Ready, and in both cases the fail reason and the count of one offer
    // remain readable.
    const struct {
        bool accept;
        PlayState end;
    } cases[] = {{false, PlayState::LevelFailed}, {true, PlayState::Ready}};
    for (const auto& [accept, end] : cases) {
        TurnTestbed game(TurnLevel(1, {{MissionType::Red, 5}}));
        game.Screens().SetAcceptContinue(accept);
        game.Start();
        ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
        SpendMove(game);
        ASSERT_TRUE(game.PlayUntil(end)) << accept;
        EXPECT_EQ(game.Missions().FailReason(), FailReason::Limit_Move);
        EXPECT_EQ(game.Board().Countine(), 1);
        EXPECT_EQ(game.Screens().Opened().back(), "Continue");
    }
}

TEST(PlayboardTurn, AMetGoalClearsTheLevelThroughBonusTime)
{
    // With no missions the goal counts as met from the start, so the first move spent is enough to
    // reach Clear, with 3 moves left for bonus time.
    TurnTestbed game(TurnLevel(4, {}));
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Road();
    SpendMove(game);
    ASSERT_TRUE(game.PlayUntil(PlayState::LevelClear));
    // The bonus specials go off through the cascade, which comes back to BurstBombs until nothing is left.
    const Strings road = game.Road();
    const auto clear = std::ranges::find(road, "Clear");
    // The iterator arithmetic below needs Clear to be in the road. The slice from one before it to
    // three past it holds four phases.
    ASSERT_NE(clear, road.end());
    EXPECT_EQ(Strings(clear - 1, clear + 3), (Strings{"Mission", "Clear", "BonusTime", "BurstBombs"}));
    EXPECT_EQ(Strings(road.end() - 3, road.end()), (Strings{"BurstBombs", "MissionClear", "LevelClear"}));
    EXPECT_TRUE(game.Board().IsClear());
    // Bonus time uses up the 3 moves that were left.
    EXPECT_EQ(game.Board().Moves(), 0);
    EXPECT_GE(game.Board().Stars(), 1);
}

TEST(PlayboardTurn, ArcadeEarnsMoveUnitsForEachBurstBeyondThree)
{
    // Bursts beyond the third earn one unit each: 5 bursts give 5 - 3 = 2, while 3 or fewer give
    // nothing and never a deduction.
    const struct {
        int bursts;
        int earned;
    } cases[] = {{5, 2}, {3, 0}, {0, 0}};
    for (const auto& [bursts, earned] : cases) {
        TurnTestbed game(TurnLevel(10, {{MissionType::Red, 5}}), LevelData::Mode::Arcade);
        game.Start();
        ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
        const int before = game.Board().Moves();
        SpendMove(game);
        // The bursts are counted after the move is spent and before the turn reaches Mission,
        // where they are paid out.
        for (int index = 0; index < bursts; ++index)
            Elements::Element::IncBurstCount();
        ASSERT_TRUE(game.PlayUntil(PlayState::Cheering));
        // A reshuffle brings the turn through Mission again; it pays nothing twice.
        game.Set(PlayState::Mission);
        game.Frame();
        EXPECT_EQ(game.Board().Moves(), before - MissionManager::ARCADE_MOVE_COST + earned) << bursts;
    }
}

TEST(PlayboardTurn, CellsAreFoundByColumnAndRow)
{
    TurnTestbed game(TurnLevel(10, {}));
    // The index is column + 9 * row, here 8 + 72 = 80.
    EXPECT_EQ(game.Board().GetSlot(8, 8)->Index(), 80);
    // Cells lie 1.5 apart and rows run downwards: 3 * 1.5 = 4.5 across and 2 * -1.5 = -3 down.
    EXPECT_EQ(game.Board().GetSlot(3, 2)->Owner().LocalPosition(), Engine::Vec3(4.5f, -3, 0));
    // Column and row are checked separately. Column 9 of row 0 would otherwise give index 9, which
    // is the first cell of row 1.
    EXPECT_EQ(game.Board().GetSlot(9, 0), nullptr);
    EXPECT_EQ(game.Board().GetSlot(0, -1), nullptr);
}

} // namespace
} // namespace ZorvKel3::Testing

// Butterflies: the tiers of their target choice, the cells struck once chosen, and their flights.

#include "TurnTestbed.h"
#include "board/ButterflyManager.h"
#include "engine/platform/Random.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/TimeBomb.h"
#include "pieces/slots/SlotManager.h"

#include <gtest/gtest.h>

#include <set>

namespace ZorvKel3::Testing {
namespace {

using T = ZorvKel3::Type;

TEST(Butterfly, TargetsFollowTheTiers)
{
    const struct {
        const char* tier;
        const char* board;
        MissionType mission;
        int x, y;
    } cases[] = {
        {"a mission's property", "RGBr / GBRY / YRGB", MissionType::Ice, 3, 0},
        {"a mission's colour", "GBYR / YGBG / BYGY", MissionType::Red, 3, 0},
        {"a common obstacle", "RGBY / GBRY / yRGB", MissionType::Obstacle, 0, 2},
    };
    for (const auto& [tier, board, mission, x, y] : cases) {
        TurnTestbed game(board, TurnLevel(20, {{mission, 5}}));
        ButterflyManager::InitTargets(game.Board());
        EXPECT_EQ(ButterflyManager::GetValidTarget(), &game.Cell(x, y)) << tier;
    }
}

TEST(Butterfly, ATimeBombAboutToGoOffComesFirst)
{
    const struct {
        int time;
        bool first;
    } cases[] = {{5, true}, {6, false}};
    for (const auto& [time, first] : cases) {
        TurnTestbed game("RGBr / GBRY / YRGB", TurnLevel(20, {{MissionType::Ice, 5}}));
        auto& bomb =
            static_cast<Elements::TimeBomb&>(game.AddPiece(game.Cell(0, 2), ElementColor::Yellow, T::TimeBomb));
        bomb.SetTime(time);
        ButterflyManager::InitTargets(game.Board());
        EXPECT_EQ(ButterflyManager::GetValidTarget(), first ? &game.Cell(0, 2) : &game.Cell(3, 0)) << time;
        // Once it is taken, the next butterfly goes on to the next tier, not to a random cell.
        if (first)
            EXPECT_EQ(ButterflyManager::GetValidTarget(), &game.Cell(3, 0));
    }
}

TEST(Butterfly, ATargetedCellIsStruckFromItsTierOnce)
{
    TurnTestbed game("rGBr / GBRY / YRGB", TurnLevel(20, {{MissionType::Ice, 5}}));
    ButterflyManager::InitTargets(game.Board());
    // Each iced cell is listed once, so the second butterfly takes the other one.
    const std::set<Slots::Slot*> first{ButterflyManager::GetValidTarget(), ButterflyManager::GetValidTarget()};
    EXPECT_EQ(first, (std::set<Slots::Slot*>{&game.Cell(0, 0), &game.Cell(3, 0)}));
    // With the tier spent, later butterflies take plain pieces and not the cage of the obstacle tier.
    game.AddProperty(game.Cell(1, 2), PropertyType::Cage, 1);
    for (int flight = 0; flight < 3; ++flight) {
        const Slots::Slot* target = ButterflyManager::GetValidTarget();
        ASSERT_NE(target, nullptr);
        EXPECT_NE(target, &game.Cell(1, 2));
        EXPECT_FALSE(target->IsExistProperty(PropertyType::Ice));
        EXPECT_EQ(target->GetElement()->GetType(), T::Normal);
    }
    // A new turn forgets the targets.
    ButterflyManager::InitTargets(game.Board());
    EXPECT_TRUE(ButterflyManager::Targets().empty());

    // A cell listed twice keeps one listing once it has been chosen.
    ButterflyManager::RegisterTarget(&game.Cell(0, 0));
    std::vector<Slots::Slot*> candidates{&game.Cell(0, 0), &game.Cell(0, 0), &game.Cell(3, 0)};
    ButterflyManager::VerifyOverlappedTargets(candidates);
    EXPECT_EQ(candidates, (std::vector<Slots::Slot*>{&game.Cell(0, 0), &game.Cell(3, 0)}));
}

TEST(Butterfly, AHitFliesToItsTargetWhileTheTurnWaits)
{
    TurnTestbed game("RGBY / GBRY / YRGb", TurnLevel(20, {{MissionType::Ice, 5}}));
    game.AddPiece(game.Cell(0, 0), ElementColor::Red, T::Butterfly);
    ButterflyManager::InitTargets(game.Board());
    game.Cell(0, 0).Burst(true, 0);
    EXPECT_TRUE(ButterflyManager::IsBusy());
    EXPECT_TRUE(game.Cell(3, 2).IsTargeted());
    // A targeted cell takes no other hit.
    game.Cell(3, 2).Burst(true, 0);
    EXPECT_TRUE(game.Cell(3, 2).IsExistProperty(PropertyType::Ice));
    for (int frame = 0; frame < 300 && ButterflyManager::IsBusy(); ++frame)
        game.Frame();
    EXPECT_FALSE(ButterflyManager::IsBusy());
    EXPECT_FALSE(game.Cell(3, 2).IsTargeted());
    EXPECT_FALSE(game.Cell(3, 2).IsExistProperty(PropertyType::Ice));
    EXPECT_FALSE(game.Cell(0, 0).HasElement());
}

TEST(Butterfly, TwoButterfliesSendThreeToThreeCells)
{
    Engine::Random::Game().Seed(11);
    TurnTestbed game("RGBYR / GBRYG / YRGBY / BYRGB");
    game.AddPiece(game.Cell(1, 1), ElementColor::Blue, T::Butterfly);
    game.AddPiece(game.Cell(2, 1), ElementColor::Green, T::Butterfly);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Swap(1, 1, 2, 1);
    game.Play(0.3f);
    const std::vector<Slots::Slot*> targets = ButterflyManager::Targets();
    EXPECT_EQ(targets.size(), 3u);
    EXPECT_EQ(std::set<Slots::Slot*>(targets.begin(), targets.end()).size(), 3u);
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_FALSE(ButterflyManager::IsBusy());
    EXPECT_EQ(game.Board().Moves(), 19);
}

TEST(Butterfly, BothCellsOfACombinationScoreTheirOwnPiece)
{
    TurnTestbed game("RGBYR / GBRYG / YRGBY");
    const int butterfly = game.AddPiece(game.Cell(1, 1), ElementColor::Blue, T::Butterfly).ScoreAtDestory();
    const int bomb = game.AddPiece(game.Cell(1, 2), ElementColor::Red, T::Bomb).ScoreAtDestory();
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Swap(1, 2, 1, 1);
    // The two cells have gone and the butterfly carrying the bomb is still on its way.
    for (int frame = 0; frame < 60 && game.Cell(1, 1).HasElement(); ++frame)
        game.Frame();
    EXPECT_FALSE(game.Cell(1, 2).HasElement());
    EXPECT_TRUE(ButterflyManager::IsBusy());
    EXPECT_EQ(game.Board().GameScore(), butterfly + bomb);
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_GT(game.Board().GameScore(), butterfly + bomb);
}

TEST(Butterfly, NoFlightStartsWithoutATarget)
{
    // Nothing but specials: no tier lists a cell and no plain piece is left to draw.
    TurnTestbed game(". . .");
    game.AddPiece(game.Cell(0, 0), ElementColor::Red, T::Butterfly);
    game.AddPiece(game.Cell(2, 0), ElementColor::Blue, T::Bomb);
    ButterflyManager::InitTargets(game.Board());
    game.Cell(0, 0).Burst(true, 0);
    EXPECT_FALSE(ButterflyManager::IsBusy());
    EXPECT_TRUE(ButterflyManager::Targets().empty());
    EXPECT_TRUE(game.Cell(2, 0).HasElement());
}

TEST(Butterfly, ABlockTwoWideAndThreeTallMakesAButterflyOfFive)
{
    TurnTestbed game("RRG / RRY / RRB");
    game.Cell(0, 0).SetIsMatchingCheck(true);
    ASSERT_TRUE(game.Board().DoMatching(game.Board().SlotList()));
    game.Board().BurstSlots(game.Board().SlotList());
    Slots::SlotManager::CombinedProcess();
    Slots::SlotManager::ResetCombinedProcess();
    game.Play(0.5f);
    const Elements::Element* piece = game.Cell(0, 0).GetElement();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetType(), T::Butterfly);
    // The sixth cell of the block is no part of the square and stays.
    EXPECT_EQ(game.Picture(3, 3), "R.G / ..Y / .RB");
}

} // namespace
} // namespace ZorvKel3::Testing

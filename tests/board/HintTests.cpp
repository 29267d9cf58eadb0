#include "TurnTestbed.h"
#include "engine/platform/Random.h"
#include "pieces/elements/Element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ZorvKel3::Testing {
namespace {

using Strings = std::vector<std::string>;

// The cells of a list as "x,y" in order.
Strings Cells(const std::vector<Slots::Slot*>& slots)
{
    Strings cells;
    for (const Slots::Slot* slot : slots)
        cells.push_back(std::to_string(slot->Col()) + "," + std::to_string(slot->Row()));
    return cells;
}

bool AnyCellCanSwitch(Playboard& board)
{
    return std::ranges::any_of(board.SlotList(),
                               [&board](const Slots::Slot* slot) { return board.GetCanSwitchingCount(slot) > 0; });
}

// The quick move search gives the same answer as asking every cell, on boards of every kind: few colours and many,
// gaps, blocks, ice, locks, walls and specials.
TEST(PossibleMoves, TheQuickSearchAgreesWithEveryCellsCount)
{
    Engine::Random random(7);
    constexpr const char* MARKS = "RYGBPOrg_#$.";
    int matchable = 0;
    for (int round = 0; round < 300; ++round) {
        const int colours = 3 + round % 4;
        // Small boards often have no move, large ones nearly always have one.
        const int columns = 3 + round % 7;
        const int rows = 3 + (round / 7) % 7;
        std::string picture;
        for (int y = 0; y < rows; ++y) {
            picture += y > 0 ? " / " : "";
            for (int x = 0; x < columns; ++x) {
                const int roll = random.Range(0, 20);
                picture += roll < 16 ? MARKS[random.Range(0, colours)] : MARKS[6 + roll - 16 + random.Range(0, 3)];
            }
        }
        TurnTestbed game(picture);
        for (int special = 0; special < round % 3; ++special) {
            Slots::Slot& cell = game.Cell(random.Range(0, columns), random.Range(0, rows));
            if (cell.HasElement() && !cell.IsExistProperty(PropertyType::Locked))
                game.AddPiece(cell, ElementColor::Red, special == 0 ? Type::Bomb : Type::HorLineBomb);
        }
        if (round % 5 == 0)
            game.AddProperty(game.Cell(random.Range(0, columns), random.Range(0, rows)), PropertyType::PartitionR, 0);
        game.Frame();
        EXPECT_EQ(game.Board().IsMatchable(), AnyCellCanSwitch(game.Board())) << picture;
        matchable += game.Board().IsMatchable() ? 1 : 0;
    }
    // Both answers were met many times.
    EXPECT_GT(matchable, 30);
    EXPECT_LT(matchable, 270);
}

// Moving the lower red piece up makes a square of four with the locked ones; no swap makes a line.
constexpr const char* SQUARE_ONLY = "R$G / $BY / #RB";

TEST(PossibleMoves, OnlyLinesOfThreeAndCombinationsCount)
{
    const struct {
        const char* board;
        bool matchable;
    } cases[] = {
        {"RRGR / GBYB", true},      // a line of three
        {"RGB / BRG / GBY", false}, // no line at all
        {SQUARE_ONLY, false},       // only a 2 x 2 square would form
        {"RG / GR", false},         // a diagonal is no run
        {"RR# / GBR", false},       // the block cannot move
    };
    for (const auto& [board, matchable] : cases) {
        TurnTestbed game(board);
        EXPECT_EQ(game.Board().IsMatchable(), matchable) << board;
    }
}

TEST(PossibleMoves, AWallBetweenTwoCellsTakesThePairOutOfMovesAndHints)
{
    {
        TurnTestbed game("RRGR / GBYB");
        ASSERT_TRUE(game.Board().IsMatchable());
        game.AddProperty(game.Cell(2, 0), PropertyType::PartitionR, 0);
        EXPECT_FALSE(game.Board().IsMatchable());
        EXPECT_TRUE(game.Board().GetHintSlots().empty());
    }
    TurnTestbed specials("POGR / GBYB");
    specials.AddPiece(specials.Cell(0, 0), ElementColor::Purple, Type::Bomb);
    specials.AddPiece(specials.Cell(1, 0), ElementColor::Orange, Type::HorLineBomb);
    ASSERT_TRUE(specials.Board().IsMatchable());
    specials.AddProperty(specials.Cell(1, 0), PropertyType::PartitionL, 0);
    EXPECT_FALSE(specials.Board().IsMatchable());
    EXPECT_TRUE(specials.Board().GetHintSlots().empty());
}

TEST(Hints, FindTheLowestRightMoveWithItsPartnersFirst)
{
    const struct {
        const char* board;
        Strings hint;
    } cases[] = {
        // Two line moves: the one lower down is hinted; the partners come first, the piece that moves last.
        {"RRGR / GBYB / YYBY", {"1,2", "0,2", "3,2"}},
        {"RRGR / GBYB", {"1,0", "0,0", "3,0"}},
        // Only a square: its three cells and the piece that moves in.
        {SQUARE_ONLY, {"0,1", "1,0", "0,0", "1,2"}},
        {"RGB / BRG / GBY", {}},
    };
    for (const auto& [board, hint] : cases) {
        TurnTestbed game(board);
        EXPECT_EQ(Cells(game.Board().GetHintSlots()), hint) << board;
    }

    // Only two specials side by side: the bomb takes the line bomb.
    TurnTestbed specials("RGB / POY / BYR");
    specials.AddPiece(specials.Cell(0, 1), ElementColor::Purple, Type::Bomb);
    specials.AddPiece(specials.Cell(1, 1), ElementColor::Orange, Type::HorLineBomb);
    EXPECT_TRUE(specials.Board().IsMatchable());
    EXPECT_EQ(Cells(specials.Board().GetHintSlots()), (Strings{"1,1", "0,1"}));
}

TEST(Hints, ShowAfterThePauseAndGoWithTheSwap)
{
    TurnTestbed game("RRGR / GBYB");
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    // The content settings' wait, which a board without them keeps too.
    const float wait = 3;
    game.Play(wait - 0.2f);
    EXPECT_FALSE(game.Board().IsActivatedSwitchingIndicators());
    game.Play(0.3f);
    ASSERT_TRUE(game.Board().IsActivatedSwitchingIndicators());
    std::vector<Elements::Element*> targets = game.Board().SwitchingTargets();
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets.back(), game.Cell(3, 0).GetElement());
    EXPECT_TRUE(std::ranges::all_of(targets, [](const Elements::Element* piece) { return piece->IsFocused(); }));

    // A press pauses the hop and puts the piece back; the release starts it again.
    const Engine::Vec3 home = game.Cell(3, 0).Position();
    game.Play(0.2f);
    game.Touch(Engine::PointerEvent::Kind::Down, 0, 1);
    EXPECT_FALSE(targets.back()->IsFocused());
    EXPECT_EQ(targets.back()->Owner().Position(), home);
    game.Touch(Engine::PointerEvent::Kind::Up, 0, 1);
    EXPECT_TRUE(targets.back()->IsFocused());

    game.Swap(3, 0, 2, 0);
    EXPECT_FALSE(game.Board().IsActivatedSwitchingIndicators());
    EXPECT_TRUE(std::ranges::none_of(targets, [](const Elements::Element* piece) { return piece->IsFocused(); }));
}

TEST(Hints, ABoardWithoutAHintStaysQuietUntilTheTimerRestarts)
{
    TurnTestbed game("RRGR / GBYB");
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    // The only move goes away under the player's eyes: the search finds nothing and the hint stays off.
    game.Cell(3, 0).GetElement()->SetColor(ElementColor::Blue);
    game.Play(10);
    EXPECT_FALSE(game.Board().IsActivatedSwitchingIndicators());
    game.Cell(3, 0).GetElement()->SetColor(ElementColor::Red);
    game.Play(10);
    EXPECT_FALSE(game.Board().IsActivatedSwitchingIndicators());
}

TEST(Shuffle, ABoardWithoutAMoveIsRecolouredInPlace)
{
    // Only a square would form: no move, so the turn ends in a reshuffle.
    TurnTestbed game(SQUARE_ONLY);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    ASSERT_FALSE(game.Board().IsMatchable());
    std::vector<const Elements::Element*> before;
    for (const Slots::Slot* slot : game.Board().SlotList())
        before.push_back(slot->GetElement());
    const ElementColor locked = game.Cell(1, 0).GetElement()->Color();
    game.Road();

    game.Set(PlayState::Cheering);
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    EXPECT_EQ(game.Road(), (Strings{"Cheering", "Shuffling", "Matching", "BurstButterfly", "Moving", "Changeable",
                                    "ColorChanger", "Jumping", "SpawnJumper", "Matching", "TimeBomb", "Breeding",
                                    "Mission", "Cheering", "Ready", "Switching"}));
    EXPECT_EQ(game.Screens().Opened(), (Strings{"MissionBriefing", "Shuffling", "-Shuffling"}));
    EXPECT_TRUE(game.Board().IsMatchable());
    for (size_t index = 0; index < before.size(); ++index)
        EXPECT_EQ(game.Board().SlotList()[index]->GetElement(), before[index]) << index;
    EXPECT_EQ(game.Cell(1, 0).GetElement()->Color(), locked);
}

TEST(Shuffle, ABoardThatNoReshuffleHelpsLosesTheLevelWithoutAnOffer)
{
    // One colour and a block between every pair: no recolouring can make a move.
    LevelData level = TurnLevel(20, {{MissionType::Red, 99}});
    level.SetSpawnableColors({1, 0, 0, 0, 0, 0});
    TurnTestbed game("R#R / #R# / R#R", level);
    game.Set(PlayState::Ready);
    game.Set(PlayState::Cheering);
    ASSERT_TRUE(game.PlayUntil(PlayState::LevelFailed));
    EXPECT_EQ(game.Missions().FailReason(), FailReason::ShufflingOver);
    EXPECT_EQ(game.Screens().Opened(), (Strings{"Shuffling", "-Shuffling"}));
    EXPECT_EQ(game.Board().Countine(), 0);
}

} // namespace
} // namespace ZorvKel3::Testing

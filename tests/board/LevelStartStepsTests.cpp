/*
 * Checks what happens between loading a level and the first turn: building and recolouring the
 * board, applying reserved boosters and extra moves, and showing drop arrows, plus the piggy coins
 * that pieces carry. Some tests use a board drawn as a picture, while others pass a level from
 * BuiltLevel through StartLevel, which runs the real start routine to its end. Player holds the
 * stock and reservations statically, so tests that depend on them create a new player before
 * reserving anything.
 */
#include "TurnTestbed.h"
#include "content/Player.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/IndicationSign.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ZorvKel3::Testing {
namespace {

using Strings = std::vector<std::string>;

// Empty cells are passed over before the type is read, so boards with gaps can be counted too.
int CountOf(TurnTestbed& game, std::initializer_list<Type> types)
{
    return static_cast<int>(std::ranges::count_if(game.Board().SlotList(), [types](const Slots::Slot* slot) {
        return slot->GetElement() && std::ranges::find(types, slot->GetElement()->GetType()) != types.end();
    }));
}

// A level built from a picture of its cells: every cell of the rows given is floor with a piece of any colour,
// and the level's colours are the first `colours` of six.
LevelData BuiltLevel(int columns, int rows, int colours, std::vector<Direction> directions = {})
{
    // The level's lists describe a 9 x 9 grid, 81 entries, whatever size is asked for. Columns and
    // rows must therefore be at most 9, and colours at most 6.
    LevelData level = TurnLevel(20, {{MissionType::Red, 99}});
    std::vector<PropertiesData> cells(81);
    std::vector<Type> elements(81, Type::None);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // Row y starts at index 9 * y, so (2, 1) is entry 11. Cells outside the asked size
            // keep no property and no piece.
            cells[static_cast<size_t>(x + 9 * y)].Properties().emplace_back(PropertyType::Default, 0);
            elements[static_cast<size_t>(x + 9 * y)] = Type::Normal;
        }
    }
    level.SetProperties(cells);
    level.SetElements(elements);
    // Random leaves the colour choice to the start routine, which is what can produce the
    // ready-made matches that some tests need.
    level.SetColors(std::vector<ElementColor>(81, ElementColor::Random));
    // One flag per colour: 5 colours give 1, 1, 1, 1, 1, 0.
    std::vector<int> spawnable(6, 0);
    for (int colour = 0; colour < colours; ++colour)
        spawnable[static_cast<size_t>(colour)] = 1;
    level.SetSpawnableColors(spawnable);
    // Without directions the level keeps the drops that TurnLevel gave it.
    if (!directions.empty()) {
        std::vector<DropData> drops;
        for (const Direction direction : directions)
            drops.emplace_back(std::vector<Direction>{direction});
        // The given directions fill the front of the list and the rest become Up. {Up, Lt, Up}
        // therefore changes only entry 1.
        drops.resize(81, DropData({Direction::Up}));
        level.SetDirections(drops);
    }
    return level;
}

// Returns only after the start routine has finished, so the caller can inspect the finished board
// and IsStartFailed right away.
void StartLevel(TurnTestbed& game, const LevelData& level)
{
    const Engine::RoutineRef start =
        game.Board().StartRoutine(game.Board().StartImpl(level, 1, LevelData::Mode::Normal));
    while (start.IsRunning())
        game.Frame();
}

// Both boosters are reserved in all three cases, so what limits the result is the stock or the
// room. With only a bomb in stock one special lands; on "R###" the line bomb takes the single
// piece and the bomb stays in stock.
TEST(LevelStartSteps, BoostersTakenFromTheStockFlyToPlainPieces)
{
    const struct {
        int lineBombs, bombs; // in stock, both reserved
        const char* board;
        int placed;
        int lineBombsLeft, bombsLeft;
    } cases[] = {
        {1, 1, "RGBR / BRGB", 2, 0, 0},
        {0, 1, "RGBR / BRGB", 1, 0, 0}, // only the one in stock
        {1, 1, "R###", 1, 0, 1},        // one plain piece: the second booster stays in the stock
    };
    for (const auto& [lineBombs, bombs, board, placed, lineBombsLeft, bombsLeft] : cases) {
        TurnTestbed game(board, TurnLevel(20, {{MissionType::Red, 99}}), LevelData::Mode::Normal, true);
        Player::CreateNewPlayer();
        for (const auto& [item, count] :
             {std::pair{ItemType::LineBombBootster, lineBombs}, std::pair{ItemType::BombBooster, bombs}}) {
            // Empties whatever stock a new player begins with, so that the counts below are
            // exactly those of the case.
            Player::ConsumeItem(item, Player::GetItemCount(item));
            Player::AddItem(item, count);
        }
        Player::ReserveBooster(ItemType::LineBombBootster);
        Player::ReserveBooster(ItemType::BombBooster);
        game.Start();
        ASSERT_TRUE(game.PlayUntil(PlayState::Guide)) << board;
        // Horizontal and vertical line bombs are counted together, as the line bomb booster may
        // place either.
        EXPECT_EQ(CountOf(game, {Type::HorLineBomb, Type::VerLineBomb, Type::Bomb}), placed) << board;
        EXPECT_EQ(Player::GetItemCount(ItemType::LineBombBootster), lineBombsLeft) << board;
        EXPECT_EQ(Player::GetItemCount(ItemType::BombBooster), bombsLeft) << board;
        // The reservation is gone even when the bomb found no piece and went unused, so it does
        // not carry over to another level.
        EXPECT_FALSE(Player::IsReservedBooster(ItemType::BombBooster)) << board;
        // No cell may be left marked as bursting once the boosters have landed.
        EXPECT_TRUE(std::ranges::none_of(game.Board().SlotList(),
                                         [](const Slots::Slot* slot) { return slot->IsElementBrusting(); }));
    }
}

TEST(LevelStartSteps, ExtraMovesFlyInBeforeTheFirstTurn)
{
    TurnTestbed game("RGBR / BRGB", TurnLevel(20, {{MissionType::Red, 99}}), LevelData::Mode::Normal, true);
    Player::CreateNewPlayer();
    Player::SetIsReservedExtraMoves(true);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::ApplyBooster));
    // The clock starts on entering ApplyBooster, so the earlier start steps do not count towards
    // the 1.25 s.
    const double began = Engine::Time::Now();
    ASSERT_TRUE(game.PlayUntil(PlayState::Guide));
    // Three moves 0.05 s apart, then 1.1 s.
    EXPECT_NEAR(Engine::Time::Now() - began, 0.15 + 1.1, 0.05);
    // The level's 20 moves plus the 3 extra ones.
    EXPECT_EQ(game.Board().Moves(), 23);
    EXPECT_FALSE(Player::IsReservedExtraMoves());
}

TEST(LevelStartSteps, AStartThatFindsNoMoveFailsTheLevelOnceWithoutABriefing)
{
    TurnTestbed game("", TurnLevel(20, {}), LevelData::Mode::Normal, true);
    // A single cell has no neighbour to swap with, so no recolouring can give this board a move.
    StartLevel(game, BuiltLevel(1, 1, 1));
    EXPECT_TRUE(game.Board().IsStartFailed());
    EXPECT_EQ(game.Missions().FailReason(), FailReason::ShufflingOver);
    // The play scene sets its states after the loading screen, as for any level.
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::LevelFailed));
    // One more second after the failure would let a second MissionFailed show up in the road.
    game.Play(1);
    const Strings road = game.Road();
    EXPECT_EQ(std::ranges::count(road, "MissionFailed"), 1);
    EXPECT_EQ(std::ranges::count(road, "Briefing"), 0);
    EXPECT_EQ(game.Screens().Opened(), Strings{});
}

TEST(LevelStartSteps, ReadyMadeMatchesAreRecolouredAndTheRecolouringEnds)
{
    // With a single colour every pass finds the same match again; the passes still come to an end.
    {
        TurnTestbed game("", TurnLevel(20, {}), LevelData::Mode::Normal, true);
        // Three cells in a row with one colour are a match however they are recoloured. StartLevel
        // returning at all shows that the passes are limited, and the start is then reported as
        // failed.
        StartLevel(game, BuiltLevel(3, 1, 1));
        EXPECT_TRUE(game.Board().IsStartFailed());
    }
    TurnTestbed fine("", TurnLevel(20, {}), LevelData::Mode::Normal, true);
    StartLevel(fine, BuiltLevel(9, 9, 5));
    EXPECT_FALSE(fine.Board().IsStartFailed());
    // With five colours on a full board the start must succeed and leave no cell that is part of a
    // match.
    EXPECT_TRUE(std::ranges::none_of(fine.Board().SlotList(),
                                     [](const Slots::Slot* slot) { return !slot->FindMatchesAround(2).empty(); }));
}

TEST(LevelStartSteps, DropArrowsShowOnlyWhenPiecesComeFromElsewhereThanAbove)
{
    const struct {
        std::vector<Direction> directions;
        bool arrows;
    } cases[] = {
        {{}, false},
        {{Direction::Up, Direction::Lt, Direction::Up}, true},
    };
    for (const auto& [directions, arrows] : cases) {
        TurnTestbed game("", TurnLevel(20, {}), LevelData::Mode::Normal, true);
        StartLevel(game, BuiltLevel(9, 9, 5, directions));
        // The flag is static, shared by all signs, and is set by the start: true when pieces come
        // only from above, false once one entry says Lt.
        EXPECT_EQ(Slots::IndicationSign::UseDefaultGravity, !arrows);
        game.Start();
        ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
        // Waits just past the display time from the content settings, counted from the first
        // Switching.
        game.Play(game.Content().Contents().m_dropDirDisplayTime + 0.1f);
        Slots::Slot* head = game.Board().DropDirHeads().front();
        EXPECT_EQ(head->Indicator()->IsPlaying(), arrows);
    }
}

// The first coin arrives after 0.35 + 1.25 = 1.6 s, so nothing is saved at 1.55 s. The third
// leaves 0.3 s later and lands at 1.9 s, before the second look at 1.95 s.
TEST(LevelStartSteps, APiggyCoinPaysIntoThePiggyBankWhenItsPieceBursts)
{
    TurnTestbed game("RGBR / BRGB", TurnLevel(20, {{MissionType::Red, 99}}), LevelData::Mode::Normal, true);
    Player::CreateNewPlayer();
    Elements::Element* piece = game.Cell(0, 0).GetElement();
    piece->AttachCoin();
    ASSERT_TRUE(piece->HasCoin());
    game.Cell(0, 0).Burst(true, 0);
    // Each coin pops up for 0.35 s and flies for 1.25 s; the three leave 0.15 s apart.
    game.Play(1.55f);
    EXPECT_EQ(Player::PiggySavingsAmount(), 0);
    game.Play(0.4f);
    // Three coins, each worth 80 % to all of the content settings' amount.
    const int earned = game.Content().Contents().m_piggyEarnedInPlay;
    // Integer division rounds the lower bound down for each coin: an amount of 15 would give 12
    // per coin, so 36 to 45 in all.
    EXPECT_GE(Player::PiggySavingsAmount(), 3 * (earned * 8 / 10));
    EXPECT_LE(Player::PiggySavingsAmount(), 3 * earned);

    // A coin still on its piece when the level is cleared must be gone as soon as the Clear state
    // is set, with no frame played.
    game.Cell(1, 0).GetElement()->AttachCoin();
    game.Set(PlayState::Clear);
    EXPECT_FALSE(game.Cell(1, 0).GetElement()->HasCoin());
}

} // namespace
} // namespace ZorvKel3::Testing

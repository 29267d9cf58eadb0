// Rainbows: the colour they choose, the pace of a sweep, the spread of a special over a colour and the double sweep.

#include "TurnTestbed.h"
#include "engine/platform/Random.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/Slimer.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

using T = ZorvKel3::Type;

int CountOf(TurnTestbed& game, ElementColor color, T type = T::Normal)
{
    int count = 0;
    for (const Slots::Slot* slot : game.Board().SlotList()) {
        const Elements::Element* piece = slot->GetElement();
        count += piece && piece->Color() == color && piece->GetType() == type ? 1 : 0;
    }
    return count;
}

int CountOf(TurnTestbed& game, T type)
{
    int count = 0;
    for (const Slots::Slot* slot : game.Board().SlotList())
        count += slot->GetElement() && slot->GetElement()->GetType() == type ? 1 : 0;
    return count;
}

TEST(Rainbow, SweepsTheCommonestPlainColourTheLowerOnATie)
{
    const struct {
        const char* board;
        ElementColor expected;
    } cases[] = {
        {"RBRBR / BRBRB", ElementColor::Red},
        {"BBGYB / GYYGB", ElementColor::Blue},
        {"YYYYY / GGGGG", ElementColor::Yellow},
    };
    for (const auto& [board, expected] : cases) {
        TurnTestbed game(board);
        EXPECT_EQ(game.Board().GetRainbowTargetColor(), expected) << board;
    }
    // Specials do not count, and a board without a plain piece lets the spawn rules choose.
    LevelData level = TurnLevel(20, {{MissionType::Red, 99}});
    level.SetSpawnableColors({0, 0, 0, 0, 0, 1});
    TurnTestbed bare(". . .", level);
    bare.AddPiece(bare.Cell(0, 0), ElementColor::Red, T::Bomb);
    EXPECT_EQ(bare.Board().GetRainbowTargetColor(), ElementColor::Orange);
}

TEST(Rainbow, AHitSweepsItsColourAtTheSweepsPace)
{
    // Ten red pieces among others: the shots go out over 0.25 s, land about a second after they leave, and the
    // rainbow holds the turn until the last has been gone half a second.
    TurnTestbed game("RYRYRYRYR / YRYRYRYRY / GBGBGBGBR");
    const int score = game.AddPiece(game.Cell(4, 2), ElementColor::None, T::Rainbow).ScoreAtDestory();
    game.Board().SetCombo(1);
    game.Cell(4, 2).Burst(true, 0);
    EXPECT_TRUE(game.Board().IsRainbowBursting());
    EXPECT_TRUE(game.Cell(0, 0).IsElementBrusting());
    game.Play(1.25f);
    EXPECT_EQ(CountOf(game, ElementColor::Red), 10);
    game.Play(0.4f);
    EXPECT_EQ(CountOf(game, ElementColor::Red), 0);
    EXPECT_EQ(CountOf(game, ElementColor::Yellow), 9);
    EXPECT_EQ(CountOf(game, ElementColor::Green), 3);
    EXPECT_TRUE(game.Board().IsRainbowBursting());
    game.Play(0.5f);
    EXPECT_FALSE(game.Board().IsRainbowBursting());
    EXPECT_FALSE(game.Board().IsSpecialBursting());
    // Each hit earns the rainbow's score, taken when it burst, and the rainbow earns its own.
    EXPECT_EQ(game.Board().GameScore(), 11 * score);
}

TEST(Rainbow, AHitWithoutItsTalentSweepsNothing)
{
    TurnTestbed game("RYRYR");
    Elements::Element& rainbow = game.AddPiece(game.Cell(2, 0), ElementColor::None, T::Rainbow);
    rainbow.IgnoreTalent = true;
    game.Cell(2, 0).Burst(true, 0);
    EXPECT_FALSE(game.Board().IsRainbowBursting());
    game.Play(2);
    EXPECT_EQ(CountOf(game, ElementColor::Red), 2);
    EXPECT_FALSE(game.Cell(2, 0).HasElement());
}

TEST(Rainbow, SwappedWithAPlainPieceSweepsItsColourThePieceIncluded)
{
    TurnTestbed game("RYGRY / GRYGR");
    game.AddPiece(game.Cell(2, 0), ElementColor::None, T::Rainbow);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Swap(1, 0, 2, 0); // the yellow piece onto the rainbow
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_EQ(CountOf(game, ElementColor::Yellow), 0);
    EXPECT_EQ(CountOf(game, ElementColor::Red), 4);
    EXPECT_EQ(CountOf(game, T::Rainbow), 0);
    EXPECT_EQ(game.Board().Moves(), 19);
}

TEST(Rainbow, ASlimerEatsWhatASweepOfItsColourTakes)
{
    // The slimer is the rainbow's partner; the three other red pieces are its food.
    TurnTestbed game("RGBGR / GYRYG / BGBGB");
    auto& slimer = static_cast<Elements::Slimer&>(game.AddPiece(game.Cell(1, 2), ElementColor::Red, T::Slimer));
    game.AddPiece(game.Cell(2, 2), ElementColor::None, T::Rainbow);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Swap(2, 2, 1, 2);
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_EQ(CountOf(game, ElementColor::Red), 0);
    EXPECT_EQ(game.Cell(1, 2).GetElement(), &slimer);
    EXPECT_GE(slimer.EatCount(), 3);
}

TEST(Rainbow, SwappedWithABombTurnsItsColourIntoBombsThatGoOffOneByOne)
{
    // Three plain red pieces and the red bomb; the red line bomb is no plain piece and is not turned.
    TurnTestbed game("RYGRYGR / GBYBGBY / YGRYGBG");
    game.AddPiece(game.Cell(3, 1), ElementColor::Red, T::Bomb);
    game.AddPiece(game.Cell(4, 1), ElementColor::None, T::Rainbow);
    game.AddPiece(game.Cell(6, 0), ElementColor::Red, T::HorLineBomb);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Swap(4, 1, 3, 1);
    // The shots have landed and the bomb waits its turn after the partner.
    game.Play(1.75f);
    EXPECT_EQ(CountOf(game, ElementColor::Red, T::Bomb), 4);
    EXPECT_EQ(CountOf(game, ElementColor::Red, T::Normal), 0);
    EXPECT_EQ(CountOf(game, ElementColor::Red, T::HorLineBomb), 1);
    EXPECT_TRUE(game.Cell(0, 0).IsElementBrusting());
    // The partner goes first, then each new bomb 0.05 s after the one before.
    for (int frame = 0; frame < 60 && game.Cell(3, 1).HasElement(); ++frame)
        game.Frame();
    EXPECT_EQ(CountOf(game, ElementColor::Red, T::Bomb), 3);
    game.Play(0.05f);
    EXPECT_EQ(CountOf(game, ElementColor::Red, T::Bomb), 2);
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_EQ(CountOf(game, ElementColor::Red, T::Bomb), 0);
    EXPECT_FALSE(game.Board().IsSpecialBursting());
    EXPECT_EQ(game.Board().Moves(), 19);
}

TEST(Rainbow, SwappedWithALineBombMixesBothWays)
{
    Engine::Random::Game().Seed(3);
    TurnTestbed game("RYRYRYRYR / YGYGYGYGY / RYRYRYRYR / YGYGYGYGY");
    game.AddPiece(game.Cell(4, 1), ElementColor::Red, T::VerLineBomb);
    game.AddPiece(game.Cell(4, 2), ElementColor::None, T::Rainbow);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Swap(4, 2, 4, 1);
    game.Play(1.75f);
    const int across = CountOf(game, ElementColor::Red, T::HorLineBomb);
    const int down = CountOf(game, ElementColor::Red, T::VerLineBomb);
    EXPECT_EQ(across + down, 9 + 1);
    EXPECT_GT(across, 0);
    EXPECT_GT(down, 1);
    ASSERT_TRUE(game.PlayTurn());
}

TEST(Rainbow, TwoRainbowsSweepEveryCellThatIsNotBlocked)
{
    TurnTestbed game("RYGB# / GBYR# / YRBG.");
    game.AddPiece(game.Cell(1, 1), ElementColor::None, T::Rainbow);
    game.AddPiece(game.Cell(2, 1), ElementColor::None, T::Rainbow);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Swap(2, 1, 1, 1);
    // Each of the twelve open cells is hit as its shot lands, in random order, 0.025 s apart.
    game.Play(1.2f);
    EXPECT_GT(CountOf(game, T::Normal), 8);
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_EQ(game.Picture(5, 3), "....# / ....# / .....");
    EXPECT_EQ(game.Board().Moves(), 19);
}

TEST(Rainbow, FiveInALineAndASquareLeaveTheirSpecialOnThePivot)
{
    const struct {
        const char* board;
        int x1, y1, x2, y2;
        int x, y;
        T special;
    } cases[] = {
        {"RRBRR / GBRGB", 2, 1, 2, 0, 2, 0, T::Rainbow},
        {"RRG / RBY / YRG", 1, 2, 1, 1, 1, 1, T::Butterfly},
    };
    for (const auto& [board, x1, y1, x2, y2, x, y, special] : cases) {
        TurnTestbed game(board);
        game.Start();
        ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
        game.Swap(x1, y1, x2, y2);
        ASSERT_TRUE(game.PlayUntil(PlayState::Drop)) << board;
        const Elements::Element* piece = game.Cell(x, y).GetElement();
        ASSERT_NE(piece, nullptr) << board;
        EXPECT_EQ(piece->GetType(), special) << board;
        EXPECT_EQ(piece->Color(), special == T::Rainbow ? ElementColor::None : ElementColor::Red) << board;
    }
}

} // namespace
} // namespace ZorvKel3::Testing

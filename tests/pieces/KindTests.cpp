/*
 * Checks the special pieces one kind at a time: bombs with a countdown, slimers, layered pieces,
 * jumpers, colour changers, keys, mystery boxes and the pieces that break or are collected on the
 * board. Put swaps a special piece into a drawn board. From there a test either calls the kind's
 * own step, such as UPDATE, DoJump or Clear, or plays a real turn with Start, a swap or touch, and
 * PlayTurn. Results are read from the piece, its cell and the remaining mission counts. The last
 * tests cover what pieces share: pooling, fades, tweens and counting once per life.
 */
#include "../board/TurnTestbed.h"
#include "pieces/elements/BoardKinds.h"
#include "pieces/elements/Key.h"
#include "pieces/elements/Obscured.h"
#include "pieces/elements/Slimer.h"
#include "pieces/elements/TurnPhaseElements.h"
#include "pieces/slots/SlotManager.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

using T = ZorvKel3::Type;

// A board without a run of three anywhere.
constexpr const char* CHECKERS = "YBYBY / BYBYB / YBYBY / BYBYB / YBYBY";

// Replaces the piece in a cell and returns it as its own class. The cast to a reference throws
// when type and class do not fit, so a wrong pair ends the test there. Red is the default because
// CHECKERS has no red, so the new piece cannot complete a run.
template <class Kind>
Kind& Put(TurnTestbed& game, int x, int y, T type, ElementColor color = ElementColor::Red)
{
    return dynamic_cast<Kind&>(game.AddPiece(game.Cell(x, y), color, type));
}

// A level whose bombs start at the given count. The list is indexed by spawn type, so its size
// must stay above the index of TimeBomb.
LevelData TimeBombLevel(int time)
{
    LevelData level = TurnLevel(20, {{MissionType::TimeBomb, 9}});
    std::vector<SpawnInfo> infos(10);
    infos[static_cast<size_t>(SpawnType::TimeBomb)].SetType(SpawnType::TimeBomb);
    infos[static_cast<size_t>(SpawnType::TimeBomb)].SetValue(time);
    level.SetSpawnInfos(infos);
    return level;
}

TEST(TimeBombs, CountDownWarnOverTheLastFiveAndRegisterAtZeroEveryTurn)
{
    TurnTestbed game(CHECKERS, TimeBombLevel(6));
    auto& bomb = Put<Elements::TimeBomb>(game, 2, 2, T::TimeBomb);
    EXPECT_EQ(bomb.Time(), 6);

    // The step from 6 to 5 is the one that starts the warning.
    Elements::TimeBomb::UPDATE(game.Board());
    EXPECT_EQ(bomb.Time(), 5);
    EXPECT_TRUE(bomb.IsWarning());
    EXPECT_FALSE(game.Missions().IsTimeBombExploded());

    // Setting the time by hand ends the warning at once. The next step goes from 1 to 0, where the
    // bomb registers as exploded instead of warning.
    bomb.SetTime(1);
    EXPECT_FALSE(bomb.IsWarning());
    Elements::TimeBomb::UPDATE(game.Board());
    EXPECT_EQ(bomb.Time(), 0);
    EXPECT_FALSE(bomb.IsWarning());
    EXPECT_TRUE(game.Missions().IsTimeBombExploded());
    EXPECT_TRUE(game.Missions().IsLimitReached());
    EXPECT_EQ(game.Missions().FailReason(), FailReason::TimeBombOver);

    // A bomb already at zero registers again each turn without counting further.
    game.Missions().ResetTimeBombs();
    Elements::TimeBomb::UPDATE(game.Board());
    EXPECT_EQ(bomb.Time(), 0);
    EXPECT_TRUE(game.Missions().IsTimeBombExploded());

    // The finale: the bomb shakes, then swells to twice its size as it goes.
    game.Missions().DoTimebombExplosion();
    // The finale uses up the registration immediately, before its animation has played.
    EXPECT_FALSE(game.Missions().IsTimeBombExploded());
    game.Play(1.6f);
    EXPECT_NEAR(bomb.Owner().LocalScale().x, 2, 0.01);
}

TEST(TimeBombs, AContinueGivesFiveMoreTurnsOrAtLeastTheMinimum)
{
    const struct {
        int minValue, before, after;
    } cases[] = {{0, 0, 5}, {0, 7, 12}, {5, 2, 5}, {5, 9, 9}};
    // With a minimum of 0 five turns are added: 0 gives 5 and 7 gives 12. With a minimum of 5 the
    // count is only raised to it: 2 becomes 5, while 9 stays 9.
    for (const auto& [minValue, before, after] : cases) {
        TurnTestbed game(CHECKERS, TimeBombLevel(9));
        auto& bomb = Put<Elements::TimeBomb>(game, 2, 2, T::TimeBomb);
        bomb.SetTime(before);
        game.Board().ResetTimeBombCounter(minValue);
        EXPECT_EQ(bomb.Time(), after) << minValue << " " << before;
    }
}

TEST(TimeBombs, ALevelWithoutARuleForThemGivesTheDefaultCount)
{
    // The mission asks for bombs, but no spawn rule gives them a count.
    TurnTestbed game(CHECKERS, TurnLevel(20, {{MissionType::TimeBomb, 1}}));
    const auto& bomb = Put<Elements::TimeBomb>(game, 2, 2, T::TimeBomb);
    EXPECT_EQ(bomb.Time(), Elements::TimeBomb::DEFAULT_TIME);
}

TEST(TimeBombs, ARunOutBombLosesTheTurnAndClearingOneCountsIt)
{
    {
        TurnTestbed game(CHECKERS, TimeBombLevel(1));
        Put<Elements::TimeBomb>(game, 4, 4, T::TimeBomb);
        game.Start();
        ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
        // Makes YYY in the top row and BBB in the second, far from the bomb in the corner. The
        // turn therefore passes without clearing it, and its count of 1 runs out.
        game.Swap(1, 0, 1, 1);
        ASSERT_TRUE(game.PlayUntil(PlayState::MissionFailed, 20));
        EXPECT_EQ(game.Missions().FailReason(), FailReason::TimeBombOver);
    }
    TurnTestbed game(CHECKERS, TimeBombLevel(5));
    Put<Elements::TimeBomb>(game, 2, 2, T::TimeBomb);
    game.Cell(2, 2).Burst(true, 0);
    EXPECT_FALSE(game.Cell(2, 2).HasElement());
    // The level asks for 9 bombs, and the burst one leaves 8.
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::TimeBomb), 8);
}

TEST(Slimers, EatUpToEightOfTheirColourAndWakeWhenFull)
{
    const struct {
        int before;
        const char* food;
        int after;
        bool full;
    } cases[] = {
        {7, "RRR", 8, true},
        {0, "RRB", 2, false},
        {3, "BYB", 3, false},
    };
    for (const auto& [before, food, after, full] : cases) {
        TurnTestbed game(std::string("S") + food + " / YBYB");
        auto& slimer = Put<Elements::Slimer>(game, 0, 0, T::Slimer);
        slimer.SetDefFood(before);
        // The list holds the slimer's own cell too, as a match would, but that cell is no food:
        // from 0, "RRB" gives 2. From 7, "RRR" would make 10 and stops at 8. The slimer is red, so
        // "BYB" adds nothing.
        slimer.Feed({&game.Cell(0, 0), &game.Cell(1, 0), &game.Cell(2, 0), &game.Cell(3, 0)});
        EXPECT_EQ(slimer.EatCount(), after) << food;
        EXPECT_EQ(slimer.IsFull(), full) << food;
    }
}

TEST(Slimers, AMatchWithASlimerFeedsItAndLeavesIt)
{
    TurnTestbed game("SRBY / YBRB / BYBY");
    auto& slimer = Put<Elements::Slimer>(game, 0, 0, T::Slimer);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    // Brings R up beside the other R, so the red slimer and two reds form a run. The same swap
    // lines up three blues in the row below, and these must not be eaten: the count is 2.
    game.Swap(2, 0, 2, 1);
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_EQ(game.Cell(0, 0).GetElement(), &slimer);
    EXPECT_EQ(slimer.EatCount(), 2);
}

// The pieces of a kind on the board.
int CountKind(TurnTestbed& game, T type)
{
    int count = 0;
    // An empty slot has no element, so the pointer is tested before its type is read.
    for (const Slots::Slot* slot : game.Board().SlotList())
        count += slot->GetElement() && slot->GetElement()->GetType() == type ? 1 : 0;
    return count;
}

TEST(Slimers, AFullSlimerIsThrownOnceAndANewOneTakesTheTargetCell)
{
    TurnTestbed game(CHECKERS, TurnLevel(20, {{MissionType::Red, 99}}));
    // Eight is the full amount, so the slimer can be picked up from the start.
    Put<Elements::Slimer>(game, 0, 0, T::Slimer).SetDefFood(8);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));

    // A tap on the slimer picks it up; releasing on its own cell puts it back.
    game.Touch(Engine::PointerEvent::Kind::Down, 0, 0);
    game.Touch(Engine::PointerEvent::Kind::Up, 0, 0);
    // Picking up changes the play state, and the following touches are read as a choice of target.
    // The ASSERTs stop here because the later touches would mean something else in another state.
    ASSERT_EQ(game.Board().CurPlayState(), PlayState::Slimer);
    game.Touch(Engine::PointerEvent::Kind::Down, 0, 0);
    game.Touch(Engine::PointerEvent::Kind::Up, 0, 0);
    ASSERT_EQ(game.Board().CurPlayState(), PlayState::Switching);
    EXPECT_EQ(game.Board().ActiveSlimer(), nullptr);

    game.Touch(Engine::PointerEvent::Kind::Down, 0, 0);
    game.Touch(Engine::PointerEvent::Kind::Up, 0, 0);
    ASSERT_EQ(game.Board().CurPlayState(), PlayState::Slimer);
    game.Touch(Engine::PointerEvent::Kind::Down, 3, 3);
    game.Touch(Engine::PointerEvent::Kind::Up, 3, 3);
    // A second release while it flies is no second throw.
    game.Touch(Engine::PointerEvent::Kind::Down, 4, 1);
    game.Touch(Engine::PointerEvent::Kind::Up, 4, 1);
    ASSERT_TRUE(game.PlayTurn());
    // The thrown slimer is used up and a new one stands on the target: one in all, not two or
    // none.
    EXPECT_EQ(CountKind(game, T::Slimer), 1);
    ASSERT_TRUE(game.Cell(3, 3).HasElement());
    EXPECT_EQ(game.Cell(3, 3).GetElement()->GetType(), T::Slimer);
    // The throw costs no move, so all 20 are left.
    EXPECT_EQ(game.Board().Moves(), 20);
    EXPECT_EQ(game.Board().TouchState(), TouchState::Switching);
}

TEST(Slimers, ASlimerDraggedOntoARainbowStaysInItsCell)
{
    TurnTestbed game(CHECKERS);
    auto& slimer = Put<Elements::Slimer>(game, 0, 0, T::Slimer, ElementColor::Yellow);
    game.AddPiece(game.Cell(1, 0), ElementColor::None, T::Rainbow);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Swap(0, 0, 1, 0);
    // Looks in the middle of the sweep, where a slimer that had changed places would be seen in
    // the wrong cell.
    game.Play(0.2f);
    EXPECT_EQ(slimer.Owner().Position(), game.Cell(0, 0).Position()) << "while the rainbow sweeps";
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_EQ(game.Board().Moves(), 19);
    EXPECT_EQ(game.Cell(0, 0).GetElement(), &slimer);
}

TEST(Layered, APieceOfThreeLayersTakesThreeHitsAndCountsOnTheLast)
{
    TurnTestbed game(CHECKERS, TurnLevel(20, {{MissionType::Layered, 2}}));
    auto& rock = Put<Elements::Layered>(game, 2, 2, T::Layered, ElementColor::None);
    // The length of this list sets the number of layers, so null sprites will do. The piece was
    // initialized before it had the list and has to be initialized again.
    rock.SetLayeredSprites({nullptr, nullptr, nullptr});
    rock.Initialize(&game.Cell(2, 2), T::Layered, ElementColor::None);
    for (int hit = 1; hit <= 2; ++hit) {
        game.Cell(2, 2).Burst(true, 0);
        EXPECT_EQ(game.Cell(2, 2).GetElement(), &rock) << hit;
        // The first hit leaves 2 layers and the second 1. The cell must not stay in its bursting
        // state, as the piece is still there for the next hit.
        EXPECT_EQ(rock.CurLayer(), 3 - hit);
        EXPECT_FALSE(game.Cell(2, 2).IsElementBrusting());
    }
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Layered), 2);
    game.Cell(2, 2).Burst(true, 0);
    EXPECT_FALSE(game.Cell(2, 2).HasElement());
    // Only the third hit removes the piece and counts, taking the mission from 2 to 1.
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Layered), 1);
}

TEST(Layered, AWarpCarriesThePeeledLayersTheEatenFoodAndTheCount)
{
    TurnTestbed game(CHECKERS, TimeBombLevel(9));
    Slots::Slot& entrance = game.Cell(0, 0);
    // This cell already holds a piece, and each warp below puts a new one in its place.
    Slots::Slot& exit = game.Cell(4, 4);

    auto& rock = Put<Elements::Layered>(game, 0, 0, T::Layered, ElementColor::None);
    rock.SetLayeredSprites({nullptr, nullptr, nullptr});
    rock.Initialize(&entrance, T::Layered, ElementColor::None);
    // Peels one of the three layers, so the piece that comes out must show 2 and not a fresh 3.
    entrance.Burst(true, 0);
    exit.WarpOutItemCreate(&entrance);
    const auto* carried = dynamic_cast<const Elements::Layered*>(exit.GetElement());
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->CurLayer(), 2);

    Put<Elements::Slimer>(game, 0, 0, T::Slimer).SetDefFood(5);
    exit.WarpOutItemCreate(&entrance);
    const auto* slimer = dynamic_cast<const Elements::Slimer*>(exit.GetElement());
    ASSERT_NE(slimer, nullptr);
    EXPECT_EQ(slimer->EatCount(), 5);

    // The level starts bombs at 9. Reading 3 at the exit shows that the count was carried over and
    // not taken from the rule.
    Put<Elements::TimeBomb>(game, 0, 0, T::TimeBomb).SetTime(3);
    exit.WarpOutItemCreate(&entrance);
    const auto* bomb = dynamic_cast<const Elements::TimeBomb*>(exit.GetElement());
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->Time(), 3);
}

TEST(Jumpers, HopUpTheirPathAndTurnPlainAtItsTop)
{
    // Each row gives a start cell, its properties, and the type and row expected after one jump.
    // At the top of the board, or on a warp exit, the jumper has nowhere to go and turns plain; on
    // an exit that is also a belt it stays a jumper and waits.
    const struct {
        const char* name;
        int x, y;
        std::vector<PropertyType> properties;
        T after;
        int afterY;
    } cases[] = {
        {"hops up", 1, 2, {}, T::Jumper, 1},
        {"top row", 1, 0, {}, T::Normal, 0},
        {"warp exit", 1, 2, {PropertyType::WarpExit}, T::Normal, 2},
        {"warp exit on a belt", 1, 2, {PropertyType::WarpExit, PropertyType::Moving}, T::Jumper, 2},
    };
    for (const auto& [name, x, y, properties, after, afterY] : cases) {
        TurnTestbed game(CHECKERS);
        Put<Elements::Jumper>(game, x, y, T::Jumper);
        for (const PropertyType property : properties)
            game.AddProperty(game.Cell(x, y), property, 1);
        Elements::Jumper::DoJump(game.Board());
        game.Play(1);
        EXPECT_FALSE(Elements::Jumper::IsJumping()) << name;
        ASSERT_TRUE(game.Cell(x, afterY).HasElement()) << name;
        EXPECT_EQ(game.Cell(x, afterY).GetElement()->GetType(), after) << name;
        // A jump is a trade of places, so the start cell must now hold the plain piece from above.
        if (afterY != y)
            EXPECT_EQ(game.Cell(x, y).GetElement()->GetType(), T::Normal) << name;
    }
}

TEST(Jumpers, TheLowerOfTwoDoesNotTradeWithTheUpperAndAMetMissionTurnsThemPlain)
{
    TurnTestbed game(CHECKERS, TurnLevel(20, {{MissionType::Jumper, 1}}));
    auto& upper = Put<Elements::Jumper>(game, 2, 2, T::Jumper);
    auto& lower = Put<Elements::Jumper>(game, 2, 3, T::Jumper);
    // The upper goes from row 2 to row 1 and sends a plain piece down to row 2. The lower then
    // goes from row 3 to row 2 and sends that same piece down to row 3.
    Elements::Jumper::DoJump(game.Board());
    game.Play(1);
    // The upper hops first; the lower then trades with the plain piece that came down, never with the upper.
    EXPECT_EQ(game.Cell(2, 1).GetElement(), &upper);
    EXPECT_EQ(game.Cell(2, 2).GetElement(), &lower);
    EXPECT_EQ(game.Cell(2, 3).GetElement()->GetType(), T::Normal);

    // Clearing the upper jumper meets the mission for one.
    game.Cell(2, 1).Burst(true, 0);
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Jumper), 0);
    // With the mission met, the remaining jumper becomes plain instead of hopping. Turning plain
    // is not a clear, so the count stays at 0.
    Elements::Jumper::DoJump(game.Board());
    EXPECT_EQ(CountKind(game, T::Jumper), 0);
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Jumper), 0);
}

TEST(Changeables, TakeAnotherColourAndFlagTheTurnWhileTheySpin)
{
    TurnTestbed game(CHECKERS, RefillLevel());
    auto& piece = Put<Elements::Changeable>(game, 2, 2, T::Changeable);
    Elements::Changeable::DoChange(game.Board());
    // The flag is up as soon as the change starts, so a turn can wait for it, and it falls when
    // the spin is over.
    EXPECT_TRUE(Elements::Changeable::IsChanging());
    game.Play(1.1f);
    EXPECT_FALSE(Elements::Changeable::IsChanging());
    EXPECT_NE(piece.Color(), ElementColor::Red);
    // The new colour may complete a run, so the cell is marked to be checked for matches.
    EXPECT_TRUE(game.Cell(2, 2).IsMatchingCheck());
}

TEST(Keys, TurnPlainOnceNoLockIsLeft)
{
    TurnTestbed game(CHECKERS);
    Put<Elements::Key>(game, 1, 1, T::Key);
    game.AddProperty(game.Cell(3, 3), PropertyType::Locked, 1);
    // Called while a lock is still on the board, so the key must stay. The second call, after the
    // lock is destroyed, is the one that turns it plain, in its old colour.
    Elements::Key::Clear();
    EXPECT_EQ(CountKind(game, T::Key), 1);
    game.Cell(3, 3).DestroyProperty(game.Cell(3, 3).GetProperty(PropertyType::Locked));
    Elements::Key::Clear();
    EXPECT_EQ(CountKind(game, T::Key), 0);
    EXPECT_EQ(game.Cell(1, 1).GetElement()->Color(), ElementColor::Red);
}

TEST(Mystery, EachOutcomeGivesItsPieceAndProperty)
{
    using O = ObscurableType;
    // Type None stands for an outcome that leaves no piece, only a property, and Unknown for one
    // without a property. IcedBomb and Cage give both.
    const struct {
        O roll;
        T piece;
        PropertyType property;
        int param;
    } cases[] = {
        {O::Normal, T::Normal, PropertyType::Unknown, 0},     {O::Rainbow, T::Rainbow, PropertyType::Unknown, 0},
        {O::Obstacle, T::Obstacle, PropertyType::Unknown, 0}, {O::PropertyStart, T::None, PropertyType::Unknown, 0},
        {O::IcedBomb, T::Bomb, PropertyType::Ice, 1},         {O::Tower4, T::None, PropertyType::Tower, 4},
        {O::Breeding, T::None, PropertyType::Breeding, 1},    {O::Cage, T::Normal, PropertyType::Cage, 1},
    };
    for (const auto& [roll, piece, property, param] : cases) {
        ElementColor color = ElementColor::Blue;
        // Starts at a value no row expects, so the rows with 0 show that the call wrote it.
        int intParam = -1;
        EXPECT_EQ(Elements::Obscured::GetElementType(roll, color), piece) << static_cast<int>(roll);
        EXPECT_EQ(Elements::Obscured::GetPropertyType(roll, intParam), property) << static_cast<int>(roll);
        EXPECT_EQ(intParam, param) << static_cast<int>(roll);
    }
    LevelData empty;
    // A level that lists no outcomes falls back to a plain piece.
    EXPECT_EQ(Elements::Obscured::GetRandom(empty), O::Normal);
    LevelData propertiesOnly;
    // Both listed outcomes bring a property, so the draw for elements finds none to choose from
    // and falls back to plain as well.
    propertiesOnly.SetObscuredType({O::Tower1, O::Cage});
    EXPECT_EQ(Elements::Obscured::GetRandomElement(propertiesOnly), O::Normal);
}

TEST(Mystery, ABurstBoxRevealsWhatTheLevelDrawsAndCountsNothingItself)
{
    LevelData level = TurnLevel(20, {{MissionType::Red, 99}, {MissionType::Obstacle, 3}});
    // A single outcome makes the random draw certain.
    level.SetObscuredType({ObscurableType::Obstacle});
    TurnTestbed game(CHECKERS, level);
    Put<Elements::Obscured>(game, 2, 2, T::Obscured);
    game.Cell(2, 2).Burst(true, 0);
    // The burst box stays in its cell until ObscurableProcess replaces it. It is red, yet the red
    // mission remains at 99.
    EXPECT_TRUE(game.Cell(2, 2).IsElementBrusting());
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Red), 99);
    Slots::SlotManager::ObscurableProcess(false);
    ASSERT_TRUE(game.Cell(2, 2).HasElement());
    EXPECT_EQ(game.Cell(2, 2).GetElement()->GetType(), T::Obstacle);
    // The revealed obstacle has only appeared, not been cleared, so its mission stays at 3.
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Obstacle), 3);
}

TEST(BoardKinds, PropsAndObstaclesBreakBesideABurstAndCollectiblesOnlyInABasket)
{
    TurnTestbed game(
        "YBYBY / BRRRY / YBYBY",
        TurnLevel(20, {{MissionType::Prop, 1}, {MissionType::Obstacle, 1}, {MissionType::Collection03, 1}}));
    // Each of the three pieces touches one of the red cells that burst: the prop lies above x = 1,
    // the obstacle below x = 2 and the collectible below x = 3.
    Put<Elements::Prop>(game, 1, 0, T::Prop, ElementColor::None);
    Put<Elements::Obstacle>(game, 2, 2, T::Obstacle, ElementColor::None);
    auto& apple = Put<Elements::Collection>(game, 3, 2, T::Collection03, ElementColor::None);
    for (int x = 1; x <= 3; ++x)
        game.Cell(x, 1).Burst(true, 0);
    EXPECT_FALSE(game.Cell(1, 0).HasElement());
    EXPECT_FALSE(game.Cell(2, 2).HasElement());
    // A burst next to it does nothing to a collectible. It counts only through Collect, whose
    // callback comes after an animation.
    EXPECT_EQ(game.Cell(3, 2).GetElement(), &apple);
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Prop), 0);
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Obstacle), 0);

    bool collected = false;
    apple.Collect([&collected] { collected = true; });
    game.Play(0.6f);
    EXPECT_TRUE(collected);
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Collection03), 0);
}

TEST(BoardKinds, TheBeeTurnsThreePlainPiecesIntoBombsAndSetsThemOff)
{
    TurnTestbed game("YBYBY / BYBYB / YBYBY / BYBYB / YBYBY");
    Put<Elements::Destroyer>(game, 2, 2, T::Destroyer, ElementColor::None);
    // Starts at -1 so that the 0 expected later can only come from the callback.
    int called = -1;
    game.Board().ActivateDestroyer(
        &game.Cell(2, 2), [&called](int value) { called = value; }, false);
    EXPECT_TRUE(game.Board().IsSpecialBursting());
    game.Play(3);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(game.Board().IsSpecialBursting());
    // Three bombs of 3 x 3 each leave many cells empty, and no bomb behind.
    int empty = 0;
    // Walks the 5 by 5 board row by row: index 7 is x = 2, y = 1.
    for (int index = 0; index < 25; ++index)
        empty += game.Cell(index % 5, index / 5).HasElement() ? 0 : 1;
    EXPECT_GE(empty, 9);
    EXPECT_EQ(CountKind(game, T::Bomb), 0);
}

TEST(PieceBase, APieceTakenAgainFromThePoolShowsNoFadeOfItsLastLife)
{
    TurnTestbed game(CHECKERS);
    Elements::Element* old = game.Cell(1, 1).GetElement();
    // Starts a fade that is still running when the piece is destroyed on the next line.
    old->LiftForSuction();
    game.Cell(1, 1).DestroyElement();
    Elements::Element& reused = game.AddPiece(game.Cell(1, 1), ElementColor::Red);
    // If another object came back, the check below would say nothing about leftovers from the last
    // life.
    ASSERT_EQ(&reused, old) << "the pool hands out the piece it took back";
    // Gives a tween left over from the old life time to show itself in the alpha.
    game.Play(0.3f);
    EXPECT_FLOAT_EQ(reused.Renderer()->Color().a, 1);
}

TEST(PieceBase, AFadeRunsItsCallbackAndEndsInThePool)
{
    TurnTestbed game(CHECKERS);
    Elements::Element& other = *game.Cell(2, 2).GetElement();
    // Takes the piece out of its cell without destroying it, so that the fade alone decides when
    // it ends. The reference was taken first, because the cell no longer leads to it.
    game.Cell(2, 2).SetElement(nullptr);
    bool called = false;
    other.FadeOut(0, [&called] { called = true; });
    game.Play(0.3f);
    EXPECT_TRUE(called);
    // Being switched off is the sign that the piece has gone back to the pool.
    EXPECT_FALSE(other.Owner().ActiveSelf());
}

TEST(PieceBase, APieceCountsOncePerLifeAndItsTweensCallBack)
{
    TurnTestbed game(CHECKERS, TurnLevel(20, {{MissionType::Prop, 5}}));
    auto& pot = dynamic_cast<Elements::Prop&>(game.AddPiece(game.Cell(2, 2), ElementColor::None, T::Prop));
    EXPECT_TRUE(pot.UpdateMission());
    // The second call in the same life returns false and leaves the mission at 4.
    EXPECT_FALSE(pot.UpdateMission());
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Prop), 4);
    // Initialize begins a new life, so the piece may count again and the mission goes from 4 to 3.
    pot.Initialize(&game.Cell(2, 2), T::Prop, ElementColor::None);
    EXPECT_TRUE(pot.UpdateMission());
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Prop), 3);

    int calls = 0;
    pot.ScaleTo(2, 0.2f, Engine::Ease::OutQuad, [&calls] { ++calls; });
    // Runs beside the scaling and does not replace it. One after the other they would need 0.4 s,
    // and only 0.3 s is played, so two calls prove that they overlap.
    pot.MoveTo(game.Cell(3, 3).Position(), 0.2f, Engine::Ease::Linear, [&calls] { ++calls; });
    game.Play(0.3f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(pot.Owner().Position(), game.Cell(3, 3).Position());
}

} // namespace
} // namespace ZorvKel3::Testing

/*
 * Drives board properties that act between a player's move and the next wait, on small boards
 * written as text pictures. Each test puts properties on cells, triggers them by a direct call or
 * a real swap, then plays game time and compares cells, mission counts and score. Effects run over
 * several frames, so an end state is read only after playing slightly longer than the effect
 * lasts. Explosion, Moving, Locked and others report progress through static calls that concern
 * the whole board, while the reference kept from Make shows one property's own state.
 */
#include "board/TurnTestbed.h"
#include "pieces/PieceTemplates.h"
#include "pieces/slots/TurnPhaseProperties.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

using Slots::Explosion;
using Slots::Hidden;
using Slots::Locked;
using Slots::Moving;
using Slots::Slot;
using T = ZorvKel3::Type;

// Kind has to be the class that the property type creates, because the pointer from the cast is
// dereferenced directly.
template <class Kind>
Kind& Make(Slot& slot, PropertyType type, int intParam, const std::string& extraParam = {})
{
    return *dynamic_cast<Kind*>(slot.InstantiateProperty(type, intParam, extraParam, true));
}

// A cage over the 2 x 2 cells from (x, y), each part able to take two hits.
Explosion& PlaceCage(TurnTestbed& game, int x, int y)
{
    // The part at (x, y) is the root, which counts the hits of all four parts in PieceBrusts, so
    // callers need only this reference. A part's count of 3 allows two hits, 3 to 2 to 1, and
    // stops there.
    auto& root = Make<Explosion>(game.Cell(x, y), PropertyType::Explosion1, 3);
    Make<Explosion>(game.Cell(x + 1, y), PropertyType::Explosion2, 3);
    Make<Explosion>(game.Cell(x, y + 1), PropertyType::Explosion3, 3);
    Make<Explosion>(game.Cell(x + 1, y + 1), PropertyType::Explosion4, 3);
    return root;
}

TEST(Explosion, HitsPeelEachPartsTwoBarsAndTheEighthReservesTheCage)
{
    // The mission asks for 8, one for each of the two bars on the four parts.
    TurnTestbed game("RGBRG / GB..B / BR..R / RGBRG", TurnLevel(20, {{MissionType::Explosion, 8}}));
    Explosion& root = PlaceCage(game, 2, 1);
    Slot& topLeft = game.Cell(2, 1);

    topLeft.OnBurst(nullptr);
    // Bars go from the higher index down: the first hit on the root's part hides piece 1, the
    // second hides piece 0.
    EXPECT_FALSE(root.IsPieceShown(1));
    EXPECT_TRUE(root.IsPieceShown(0));
    topLeft.OnBurst(nullptr);
    EXPECT_FALSE(root.IsPieceShown(0));
    // A part with one hit left in its count takes no more.
    topLeft.OnBurst(nullptr);
    // Three bursts on the part, but only two were counted.
    EXPECT_EQ(root.PieceBrusts(), 2);

    // While a blast is applied, no cage is peeled.
    Explosion::SetIsBursting(true);
    game.Cell(3, 1).OnBurst(nullptr);
    // The flag is static and holds for every cage, so it must be cleared here, or the six hits
    // below would not count either.
    Explosion::SetIsBursting(false);
    EXPECT_EQ(root.PieceBrusts(), 2);

    // The three untouched parts take two hits each: 2 + 6 = 8.
    for (const auto& [x, y] : {std::pair{3, 1}, {2, 2}, {3, 2}}) {
        game.Cell(x, y).OnBurst(nullptr);
        game.Cell(x, y).OnBurst(nullptr);
    }
    EXPECT_EQ(root.PieceBrusts(), 8);
    // The eighth hit only reserves the blast. Nothing goes off until ActivateReserved is called,
    // as the next test does.
    EXPECT_TRUE(root.IsRegistered());
    EXPECT_TRUE(Explosion::HasReserved());
    EXPECT_EQ(game.Missions().Item(0).DisplayCount(), 0);
    for (int index = 0; index < Explosion::PIECES; ++index)
        EXPECT_FALSE(root.IsPieceShown(index)) << index;
}

TEST(Explosion, TheBlastClearsTheRingsAroundTheCageAndTakesTheCageAway)
{
    TurnTestbed game("RGBRGB / GB..BR / BR..RG / RGBRGB / YPYPYP");
    Explosion& root = PlaceCage(game, 2, 1);
    const std::vector<std::vector<Slot*>> rings = root.GetTargetsInRange();
    // The rings go on until the board ends on every side. The cage's lower row is 2 and the
    // board's last row is 8, so the farthest cells lie 8 - 2 = 6 rings away.
    ASSERT_EQ(rings.size(), 6u);
    // The first ring around a 2 x 2 block on a 9 x 9 board has all its 12 cells.
    EXPECT_EQ(rings[0].size(), 12u);
    // Two hits on each of the four parts make the eight that reserve the blast.
    for (Slot* cell : {&game.Cell(2, 1), &game.Cell(3, 1), &game.Cell(2, 2), &game.Cell(3, 2)}) {
        cell->OnBurst(nullptr);
        cell->OnBurst(nullptr);
    }
    ASSERT_TRUE(Explosion::ActivateReserved());
    EXPECT_TRUE(Explosion::HasActivated());
    // The blast plays out over time. Once it is over, Explosion's own flags and the board's
    // special burst flag must all be down, or later phases would still see a blast in progress.
    game.Play(1.5f);
    EXPECT_FALSE(Explosion::HasActivated());
    EXPECT_FALSE(Explosion::IsBursting());
    EXPECT_FALSE(game.Board().IsSpecialBursting());
    // Rings 1 and 2 reach every cell of the picture; the cage's own cells are free for pieces again.
    EXPECT_EQ(game.Picture(6, 5), "...... / ...... / ...... / ...... / ......");
    // All four cells are checked, since each part holds its own property and removing the root's
    // alone would leave three cells blocked.
    for (const auto& [x, y] : {std::pair{2, 1}, {3, 1}, {2, 2}, {3, 2}}) {
        EXPECT_FALSE(Explosion::HasExplosionProperty(game.Cell(x, y))) << x << "," << y;
        EXPECT_TRUE(game.Cell(x, y).IsPlaceable()) << x << "," << y;
    }
}

TEST(Explosion, AMatchBesideTheLastBarsSetsOffTheBlastWithinTheTurn)
{
    // The swap completes the red row under the cage, whose part at (1, 1) has the last bar left.
    TurnTestbed game("R..B / G..Y / YRGR / BYRY", RefillLevel());
    // The cage covers columns 1 and 2 of the top two rows, the dots in the picture.
    Explosion& root = PlaceCage(game, 1, 0);
    // Three parts lose both bars and (1, 1) loses one, so the count is 3 * 2 + 1 = 7, one hit
    // short of the blast.
    for (const auto& [x, y] : {std::pair{1, 0}, {2, 0}, {2, 1}})
        for (int hit = 0; hit < 2; ++hit)
            game.Cell(x, y).OnBurst(nullptr);
    game.Cell(1, 1).OnBurst(nullptr);
    ASSERT_EQ(root.PieceBrusts(), 7);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    // G at (2, 2) trades with the R below it, turning row 2 from Y R G R into Y R R R. The burst
    // at (1, 2), right under (1, 1), gives the eighth hit.
    game.Swap(2, 2, 2, 3);
    // Taken after the hits made by hand, so the difference holds only what the turn itself earns.
    const int before = game.Board().GameScore();
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_EQ(game.Board().CurPlayState(), PlayState::Switching);
    // The cage has gone and its cells hold pieces again; the rings' pieces earned their score.
    for (const auto& [x, y] : {std::pair{1, 0}, {2, 0}, {1, 1}, {2, 1}}) {
        EXPECT_FALSE(Explosion::HasExplosionProperty(game.Cell(x, y))) << x << "," << y;
        EXPECT_TRUE(game.Cell(x, y).HasElement()) << x << "," << y;
    }
    // The picture holds 12 pieces: two in each of its upper rows and four in each of its lower
    // ones. This is a lower bound, so extra score from pieces that fall in later does not fail it.
    EXPECT_GE(game.Board().GameScore() - before, 12 * 20);
}

TEST(Moving, AStraightBeltCarriesEachPieceOnAndBringsTheLastBackToTheStart)
{
    // Pieces move one cell to the right and the last returns to the first cell: in RGB, R and G
    // step on and B comes round, giving BRG. Gaps travel in the same way.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"RGB", "BRG"},
        // A cell whose neighbour before it lifted nothing receives nothing and is done at once.
        {".GB", "B.G"},
        {"RG.", ".RG"},
    };
    for (const auto& [before, after] : cases) {
        TurnTestbed game(before);
        // In this data tp is 0 on the first cell, 1 in between and 2 on the last; id 0 is the left
        // side, where a piece comes in, and od 2 the right side, where it leaves.
        const char* belts[] = {R"({"gp":1,"tp":0,"id":0,"od":2})", R"({"gp":1,"tp":1,"id":0,"od":2})",
                               R"({"gp":1,"tp":2,"id":0,"od":2})"};
        for (int x = 0; x < 3; ++x)
            Make<Moving>(game.Cell(x, 0), PropertyType::Moving, 0, belts[x]);
        ASSERT_TRUE(Moving::DoMovingStart()) << before;
        EXPECT_TRUE(Moving::IsMoving());
        game.Play(Moving::MOVING_DURATION + 0.1f);
        EXPECT_FALSE(Moving::IsMoving()) << before;
        // Called only once the motion has ended; the board then gets another 0.6 s to settle
        // before the picture is read.
        Moving::DoMovingStop();
        game.Play(0.6f);
        EXPECT_EQ(game.Picture(3, 1), after) << before;
        // The link must hold both ways: the piece that a cell holds has to name that same cell as
        // its slot, not the one it came from.
        for (int x = 0; x < 3; ++x) {
            if (const Elements::Element* piece = game.Cell(x, 0).GetElement())
                EXPECT_EQ(piece->GetSlot(), &game.Cell(x, 0)) << before;
        }
    }
}

TEST(Moving, EachBeltCellShowsItsShapeTurnedToItsSides)
{
    // Sides count 0 left, 1 top, 2 right, 3 bottom. Opposite sides make a straight belt,
    // neighbouring sides a corner. Unmirrored art turns by -90 degrees for each step of id, so id
    // 2 gives -180; the mirrored corner with id 3 turns the other way, to 270.
    const struct {
        const char* data;
        bool straight;
        float rotation;
        // The cover appears on the first and last cell of a belt, tp 0 and 2, and not on a cell in
        // between.
        bool flipped, cover;
    } cases[] = {
        {R"({"gp":1,"tp":0,"id":0,"od":2})", true, 0, false, true},
        {R"({"gp":1,"tp":1,"id":1,"od":3})", true, -90, false, false},
        {R"({"gp":1,"tp":2,"id":2,"od":0})", true, -180, false, true},
        // A corner from the left to the bottom is the art as drawn; from the left to the top it is mirrored.
        {R"({"gp":1,"tp":1,"id":0,"od":3})", false, 0, false, false},
        {R"({"gp":1,"tp":1,"id":0,"od":1})", false, 0, true, false},
        {R"({"gp":1,"tp":1,"id":1,"od":0})", false, -90, false, false},
        {R"({"gp":1,"tp":1,"id":3,"od":0})", false, 270, true, false},
    };
    for (const auto& c : cases) {
        TurnTestbed game("R");
        // The belt stands alone with no neighbours, so its look has to come from its own data.
        const auto& belt = Make<Moving>(game.Cell(0, 0), PropertyType::Moving, 0, c.data);
        EXPECT_EQ(belt.IsStraight(), c.straight) << c.data;
        EXPECT_FLOAT_EQ(belt.BeltRotation(), c.rotation) << c.data;
        EXPECT_EQ(belt.IsBeltFlipped(), c.flipped) << c.data;
        EXPECT_EQ(belt.IsCoverShown(), c.cover) << c.data;
    }
}

TEST(Locked, OneKeyFliesToEveryLockThatStillWaits)
{
    TurnTestbed game("RGB / YPO", TurnLevel(20, {{MissionType::Locked, 2}}));
    auto& two = Make<Locked>(game.Cell(0, 0), PropertyType::Locked, 2);
    auto& one = Make<Locked>(game.Cell(1, 0), PropertyType::Locked, 1);
    // DoUnlock is given a plain piece from the picture, so no special key piece is needed here.
    const Elements::Element& key = *game.Cell(1, 1).GetElement();

    Locked::DoUnlock(key);
    EXPECT_EQ(Locked::Flying(), 2);
    // LockedCount falls when a key sets off, not when it lands: 2 becomes 1 and 1 becomes 0. That
    // lets a lock turn away surplus keys while its last one is still flying.
    EXPECT_EQ(two.LockedCount(), 1);
    EXPECT_EQ(one.LockedCount(), 0);
    // The one-key lock has its key on the way: it refuses another.
    EXPECT_FALSE(one.BurstWithKey(key));
    EXPECT_TRUE(game.Cell(0, 0).IsLocked());

    game.Play(Locked::KEY_FLIGHT_DURATION + 0.1f);
    EXPECT_FALSE(Locked::IsBusy());
    EXPECT_FALSE(game.Cell(1, 0).IsLocked());
    EXPECT_TRUE(game.Cell(0, 0).IsLocked());
    EXPECT_EQ(two.IntParam(), 1);
    // Only the lock that opened counts for the mission, 2 - 1 = 1. The other lost a key but is
    // still shut.
    EXPECT_EQ(game.Missions().Item(0).DisplayCount(), 1);
}

TEST(Locked, KeysThatBurstWhileOthersFlyKeepTheCountExact)
{
    TurnTestbed game("RGB / YPO", TurnLevel(20, {{MissionType::Locked, 2}}));
    // The locks need 3 and 2 keys, so both can still accept one from each of the two DoUnlock
    // calls.
    Make<Locked>(game.Cell(0, 0), PropertyType::Locked, 3);
    Make<Locked>(game.Cell(1, 0), PropertyType::Locked, 2);
    const Elements::Element& key = *game.Cell(1, 1).GetElement();

    Locked::DoUnlock(key);
    game.Play(Locked::KEY_FLIGHT_DURATION / 2);
    Locked::DoUnlock(key);
    // Two flights of the first key are still in the air: the second key's two join them.
    EXPECT_EQ(Locked::Flying(), 4);
    // The first pair has now flown for a whole flight plus 0.05 s and has landed; the second pair
    // has flown for half a flight plus 0.05 s, so 4 - 2 = 2 remain.
    game.Play(Locked::KEY_FLIGHT_DURATION / 2 + 0.05f);
    EXPECT_EQ(Locked::Flying(), 2);
    EXPECT_TRUE(Locked::IsBusy());
    game.Play(Locked::KEY_FLIGHT_DURATION / 2 + 0.05f);
    EXPECT_EQ(Locked::Flying(), 0);
    // Two keys reached each lock: the one that needed 2 is open, the one that needed 3 still waits
    // for 1.
    EXPECT_FALSE(game.Cell(1, 0).IsLocked());
    EXPECT_TRUE(game.Cell(0, 0).IsLocked());
}

TEST(ColorChanger, RecoloursTheColouredPiecesOnItOnce)
{
    TurnTestbed game("R.");
    game.Content();
    Make<Slots::ColorChanger>(game.Cell(0, 0), PropertyType::ColorChanger, 0);
    Make<Slots::ColorChanger>(game.Cell(1, 0), PropertyType::ColorChanger, 0);
    // One static call works through every changer on the board, so both cells are handled here.
    Slots::ColorChanger::DoChange(game.Board());
    // The empty cell's changer has nothing to change.
    EXPECT_EQ(Slots::ColorChanger::EffectedCount(), 1);
    EXPECT_TRUE(Slots::ColorChanger::IsChanging());
    game.Play(1.1f);
    EXPECT_FALSE(Slots::ColorChanger::IsChanging());
    const Elements::Element* piece = game.Cell(0, 0).GetElement();
    ASSERT_NE(piece, nullptr);
    // The new colour must be a real one and differ from the old, or the change would not be seen.
    EXPECT_NE(piece->Color(), ElementColor::Red);
    EXPECT_NE(piece->Color(), ElementColor::None);
    // The piece must be back at its full size once the change is over.
    EXPECT_FLOAT_EQ(piece->Owner().LocalScale().x, 1);
    // A new colour can line up with its neighbours, so the cell has to be left marked for a match
    // check.
    EXPECT_TRUE(game.Cell(0, 0).IsMatchingCheck());
}

TEST(JumperBase, ChoosesOnlyPlainPiecesAndLeavesThemWhenNoJumperCanBeMade)
{
    TurnTestbed game("RRR");
    // Both special pieces are as red as the plain one, so it is their type and not their colour
    // that rules them out.
    game.AddPiece(game.Cell(1, 0), ElementColor::Red, T::Bomb);
    game.AddPiece(game.Cell(2, 0), ElementColor::Red, T::HorLineBomb);
    for (int x = 0; x < 3; ++x)
        Make<Slots::JumperBase>(game.Cell(x, 0), PropertyType::JumperBase, 0);
    EXPECT_TRUE(Slots::JumperBase::IsCandidate(game.Cell(0, 0)));
    EXPECT_FALSE(Slots::JumperBase::IsCandidate(game.Cell(1, 0)));
    EXPECT_FALSE(Slots::JumperBase::IsCandidate(game.Cell(2, 0)));
    // The level names no spawn rule for jumpers, which puts no limit on the bases. Where the game can make no
    // jumper, the pieces stay as they are.
    const bool madeJumper = Slots::JumperBase::DoSpawn(game.Board());
    // The answer must agree with whether a Jumper template exists, so the test holds with and
    // without one.
    EXPECT_EQ(madeJumper, PieceTemplates::Element(T::Jumper) != nullptr);
    game.Play(0.6f);
    EXPECT_FALSE(Slots::JumperBase::IsSpawning());
    const Elements::Element* first = game.Cell(0, 0).GetElement();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetType(), madeJumper ? T::Jumper : T::Normal);
    // The special pieces must stay whether or not a jumper was made.
    EXPECT_EQ(game.Cell(1, 0).GetElement()->GetType(), T::Bomb);
    EXPECT_EQ(game.Cell(2, 0).GetElement()->GetType(), T::HorLineBomb);
}

TEST(CollectiblesBasket, TakesOnlyACollectibleAtRestOnAMovableCell)
{
    TurnTestbed game("RG", TurnLevel(20, {{MissionType::Collection01, 1}}));
    Make<Slots::CollectiblesBasket>(game.Cell(0, 0), PropertyType::CollectiblesBasket, 0);
    Make<Slots::CollectiblesBasket>(game.Cell(1, 0), PropertyType::CollectiblesBasket, 0);
    // With baskets but no collectible on them, there is nothing to collect and the call says so.
    EXPECT_FALSE(Slots::CollectiblesBasket::DoCollect());
    // Without a template the collectible cannot be placed, so only the check above applies.
    if (!PieceTemplates::Element(T::Collection01))
        return;
    game.AddPiece(game.Cell(0, 0), ElementColor::None, T::Collection01);
    game.AddPiece(game.Cell(1, 0), ElementColor::None, T::Collection01);
    // The lock makes this cell unmovable, which is the only difference between the two baskets.
    game.AddProperty(game.Cell(1, 0), PropertyType::Locked, 1);
    ASSERT_TRUE(Slots::CollectiblesBasket::DoCollect());
    EXPECT_TRUE(Slots::CollectiblesBasket::IsBusy());
    game.Play(Slots::CollectiblesBasket::COLLECT_DURATION + 0.1f);
    EXPECT_FALSE(Slots::CollectiblesBasket::IsBusy());
    EXPECT_FALSE(game.Cell(0, 0).HasElement());
    // The locked collectible waits for its lock to open.
    EXPECT_TRUE(game.Cell(1, 0).HasElement());
    // The mission wanted one and one was taken: 1 - 1 = 0.
    EXPECT_EQ(game.Missions().Item(0).DisplayCount(), 0);
}

TEST(Hidden, TheFootprintThatTheNameGivesMustBeUncoveredEverywhere)
{
    // The name gives width, then height: Hidden1x2 is one cell wide and two high.
    const struct {
        PropertyType kind;
        Point size;
    } cases[] = {{PropertyType::Hidden1x2, {1, 2}},
                 {PropertyType::Hidden2x3, {2, 3}},
                 {PropertyType::Hidden2x1, {2, 1}},
                 {PropertyType::Hidden3x2, {3, 2}}};
    for (const auto& [kind, size] : cases) {
        TurnTestbed game("RGB / GBR / BRG");
        auto& hidden = Make<Hidden>(game.Cell(0, 0), kind, 0);
        EXPECT_EQ(hidden.Size(), size);
        // A cover on the footprint's far corner hides it; one just outside does not.
        Slot& corner = game.Cell(size.x - 1, size.y - 1);
        // The corner is counted from the object's own cell, so a 2 x 3 object at (0, 0) reaches
        // (1, 2).
        game.AddProperty(corner, PropertyType::HiddenCover, 1);
        EXPECT_FALSE(hidden.IsDiscovered(game.Board())) << static_cast<int>(kind);
        corner.DestroyProperty(corner.GetProperty(PropertyType::HiddenCover));
        // An object three cells wide fills the picture's width, leaving no column beside it to
        // cover, so that case only checks the bare footprint.
        if (size.x < 3)
            game.AddProperty(game.Cell(size.x, 0), PropertyType::HiddenCover, 1);
        EXPECT_TRUE(hidden.IsDiscovered(game.Board())) << static_cast<int>(kind);
    }
}

TEST(Hidden, AnObjectUncoveredOnTheLastMoveWinsTheLevel)
{
    // The swap completes the red row over the two covers of a 2 x 1 object with the level's last move.
    TurnTestbed game("RRGB / YBRY", TurnLevel(1, {{MissionType::Find, 1}}));
    Make<Hidden>(game.Cell(0, 0), PropertyType::Hidden2x1, 0);
    // Each cell of the footprint has its own cover, and both must break before the object counts
    // as found.
    game.AddProperty(game.Cell(0, 0), PropertyType::HiddenCover, 1);
    game.AddProperty(game.Cell(1, 0), PropertyType::HiddenCover, 1);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    // G at (2, 0) trades with the R below it, so the top row becomes R R R B and bursts over both
    // covers.
    game.Swap(2, 0, 2, 1);
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_EQ(game.Board().CurPlayState(), PlayState::LevelClear);
    // The move limit is used up in the same turn, so the reveal has to count before running out of
    // moves can fail the level.
    EXPECT_EQ(game.Missions().FailReason(), FailReason::None);
    EXPECT_EQ(game.Missions().Item(0).DisplayCount(), 0);
    // A found object leaves the board.
    EXPECT_FALSE(game.Cell(0, 0).IsExistProperty(PropertyType::Hidden2x1));
}

TEST(Hidden, AnObjectThatACagesBlastUncoversOnTheLastMoveWinsTheLevel)
{
    // The last bar of the cage goes with the swap; its blast, after the burst pass, breaks the covers at its side.
    TurnTestbed game("R..B / G..Y / YRGR / BYRY", TurnLevel(1, {{MissionType::Find, 1}}));
    Explosion& root = PlaceCage(game, 1, 0);
    for (const auto& [x, y] : {std::pair{1, 0}, {2, 0}, {2, 1}})
        for (int hit = 0; hit < 2; ++hit)
            game.Cell(x, y).OnBurst(nullptr);
    game.Cell(1, 1).OnBurst(nullptr);
    ASSERT_EQ(root.PieceBrusts(), 7);
    // Column 3 lies right beside the cage's columns 1 and 2, so both covered cells are in the
    // blast's first ring.
    Make<Hidden>(game.Cell(3, 0), PropertyType::Hidden1x2, 0);
    game.AddProperty(game.Cell(3, 0), PropertyType::HiddenCover, 1);
    game.AddProperty(game.Cell(3, 1), PropertyType::HiddenCover, 1);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Swap(2, 2, 2, 3);
    ASSERT_TRUE(game.PlayTurn());
    // With no moves left, the result must wait until the blast and the reveal it causes are over.
    EXPECT_EQ(game.Board().CurPlayState(), PlayState::LevelClear);
    EXPECT_EQ(game.Missions().Item(0).DisplayCount(), 0);
}

TEST(Hidden, ARevealCountsOnceHoweverOftenTheBoardLooks)
{
    TurnTestbed game("RG", TurnLevel(20, {{MissionType::Find, 2}}));
    Make<Hidden>(game.Cell(0, 0), PropertyType::Hidden2x1, 0);
    // The three passes take 0.6 s in all, less than one find lasts, so the later ones meet an
    // object already being found.
    for (int pass = 0; pass < 3; ++pass) {
        Hidden::DoFind(game.Board());
        game.Play(0.2f);
    }
    EXPECT_TRUE(Hidden::IsFinding());
    game.Play(1);
    EXPECT_FALSE(Hidden::IsFinding());
    // One object takes the mission from 2 to 1; counting it again would have brought it to 0.
    EXPECT_EQ(game.Missions().Item(0).DisplayCount(), 1);
}

TEST(Intruder, ItsBarShowsWhatIsLeftAndItsLastHitPointEndsIt)
{
    // The share is rounded up: 2 of 300 is 0.67% and 1 of 300 is 0.33%, yet both read 1%. So 0%
    // appears only when nothing is left.
    const struct {
        int hp, losses;
        const char* text;
        int left;
    } cases[] = {
        {4, 1, "75%", 3},
        {300, 298, "1%", 2},
        {300, 299, "1%", 1},
        {300, 300, "0%", 0},
        // Losses beyond the last hit point do nothing.
        {3, 5, "0%", 0},
    };
    for (const auto& c : cases) {
        TurnTestbed game("RG");
        auto& intruder = Make<Slots::Intruder>(game.Cell(0, 0), PropertyType::Intruder, 0,
                                               R"({"mt":[1],"hp":)" + std::to_string(c.hp) + "}");
        EXPECT_EQ(intruder.HpText(), "100%");
        // Each call takes one hit point, so five calls on 3 points stop at 0 rather than reaching
        // -2.
        for (int loss = 0; loss < c.losses; ++loss)
            intruder.DecHp();
        EXPECT_EQ(intruder.CurHp(), c.left) << c.hp << " " << c.losses;
        EXPECT_EQ(intruder.HpText(), c.text) << c.hp << " " << c.losses;
    }
}

TEST(Factory, AHitOnAnyOfItsCellsEarnsItsScoreAndLeavesItStanding)
{
    // The hit lands once on the factory's first cell and once on the opposite corner, each time on
    // a new board.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}}) {
        TurnTestbed game("R.. / ... / ...");
        game.Cell(0, 0).InstantiateInitialProperty({PropertyType::Factory1, 0});
        game.Cell(1, 0).InstantiateInitialProperty({PropertyType::Factory2, 0});
        game.Cell(0, 1).InstantiateInitialProperty({PropertyType::Factory3, 0});
        game.Cell(1, 1).InstantiateInitialProperty({PropertyType::Factory4, 0});
        const Slots::Property* factory = game.Cell(0, 0).GetProperty(PropertyType::Factory1);
        ASSERT_NE(factory, nullptr);
        // All four cells share one property: asking the far corner for Factory1 returns the very
        // object held by the first cell.
        EXPECT_EQ(game.Cell(1, 1).GetProperty(PropertyType::Factory1), factory);
        const int before = game.Board().GameScore();
        game.Cell(x, y).Burst(true, 0);
        // One hit earns SCORE once, not once for each cell covered.
        EXPECT_EQ(game.Board().GameScore() - before, Slots::Factory::SCORE) << x << "," << y;
        // The same object must still be found from every cell after the hit.
        for (const auto& [cx, cy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
            EXPECT_EQ(game.Cell(cx, cy).GetProperty(PropertyType::Factory1), factory);
    }
}

} // namespace
} // namespace ZorvKel3::Testing

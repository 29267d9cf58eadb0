/*
 * Runs the end of a level: the clear banner, bonus time that turns leftover moves into specials,
 * their bursts, and the continue offers after a failure. The tests set a play state directly, step
 * frames until a later state, and then compare the road of states passed, the opened screens and
 * the broadcast messages. The fixture resets static and global state before each test, since piece
 * changes, time scale and random numbers are shared across boards.
 */
#include "TurnTestbed.h"
#include "content/EventMessenger.h"
#include "engine/platform/Random.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/TimeBomb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ZorvKel3::Testing {
namespace {

using Strings = std::vector<std::string>;

// Cells without a piece are skipped before the type is read. Capturing the list by copy copies
// only a view of it; the caller's array lives until the count is done.
int CountOf(TurnTestbed& game, std::initializer_list<Type> types)
{
    return static_cast<int>(std::ranges::count_if(game.Board().SlotList(), [types](const Slots::Slot* slot) {
        return slot->GetElement() && std::ranges::find(types, slot->GetElement()->GetType()) != types.end();
    }));
}

// Counts the broadcasts of one message while it lives.
class MessageCount {
public:
    // The listener's callback holds this object's address, so the counter must stay where it was
    // built; that is why copying is deleted.
    explicit MessageCount(Message message) : m_message(message), m_listener(this, 0, [this] { ++m_count; })
    {
        // Registration waits for the constructor body, when m_count, declared last, has already
        // been set to 0.
        EventMessenger::AddListener(m_message, m_listener);
    }
    // Unregisters before the members are destroyed, so a later broadcast cannot reach a dead
    // counter.
    ~MessageCount() { EventMessenger::RemoveListener(m_message, m_listener); }
    MessageCount(const MessageCount&) = delete;
    MessageCount& operator=(const MessageCount&) = delete;
    int Count() const { return m_count; }

private:
    Message m_message;
    Listener m_listener;
    int m_count = 0;
};

// A test that another left with a piece change in progress would wait for it for ever; each starts afresh, as
// each level does.
class LevelEnd : public testing::Test {
protected:
    void SetUp() override
    {
        Slots::Slot::ResetElementChanging();
        Elements::Element::ResetCombinePresent();
        Engine::Time::SetTimeScale(1);
        // A fixed seed makes the random choices repeat from run to run, whichever tests ran
        // before.
        Engine::Random::Game().Seed(5);
    }
};

// A board of plain pieces with no move, so that nothing but the level's end happens on it.
constexpr const char* QUIET = "RGBR / BRGB / GBRG";

// QUIET has 12 plain pieces. With 20 moves, 12 become bombs and 8 moves remain, and the score is
// 12 times the bonus score; with 3 moves all are used up.
TEST_F(LevelEnd, TheClearShowsItsBannerThenTurnsEachMoveLeftIntoASpecial)
{
    const struct {
        int level;
        int moves;
        std::initializer_list<Type> specials;
        int made;
        int left;
    } cases[] = {
        {7, 3, {Type::HorLineBomb, Type::VerLineBomb}, 3, 0}, // odd levels make line bombs
        {8, 3, {Type::Bomb}, 3, 0},                           // even levels bombs
        {8, 20, {Type::Bomb}, 12, 8},                         // more moves than plain pieces: the rest stay
    };
    for (const auto& [level, moves, specials, made, left] : cases) {
        TurnTestbed game(QUIET);
        game.Board().SetLevel(TurnLevel(moves, {}), level, LevelData::Mode::Normal);
        game.Set(PlayState::Clear);
        // The banner must still hold the Clear state 2.85 s in.
        game.Play(2.85f);
        EXPECT_EQ(game.Board().CurPlayState(), PlayState::Clear) << level;
        // The board as bonus time leaves it: BurstBombs sets off its first special at once.
        int specialsMade = 0;
        int score = 0;
        for (int frame = 0; frame < 600 && game.Board().CurPlayState() != PlayState::BurstBombs; ++frame) {
            // The values are taken before each frame, so when the loop stops they describe the
            // last frame before BurstBombs began to change the board.
            specialsMade = CountOf(game, specials);
            score = game.Board().GameScore();
            game.Frame();
        }
        ASSERT_EQ(game.Board().CurPlayState(), PlayState::BurstBombs) << level;
        EXPECT_EQ(game.Road(), (Strings{"Clear", "BonusTime", "BurstBombs"})) << level;
        EXPECT_EQ(game.Screens().Opened(), (Strings{"LevelClear", "-LevelClear"})) << level;
        EXPECT_TRUE(game.Board().IsPartyTime());
        EXPECT_TRUE(game.Board().IsBonusTime());
        EXPECT_EQ(specialsMade, made) << level;
        EXPECT_EQ(game.Board().Moves(), left) << level;
        EXPECT_EQ(score, made * game.Board().BonusTimeScore()) << level;
    }
}

TEST_F(LevelEnd, ABonusOfThreeMovesWaitsOneAndAHalfSecondsAndAHalfMore)
{
    TurnTestbed game(QUIET);
    game.Board().SetLevel(TurnLevel(3, {}), 8, LevelData::Mode::Normal);
    game.Set(PlayState::BonusTime);
    // The expected wait is 1.5 + 0.5 = 2 s, bracketed by a look at 1.95 s and another at 2.05 s.
    game.Play(1.95f);
    EXPECT_EQ(game.Board().CurPlayState(), PlayState::BonusTime);
    game.Play(0.1f);
    EXPECT_NE(game.Board().CurPlayState(), PlayState::BonusTime);
}

// With zero moves there is nothing to turn into specials, so the bomb placed at (0, 0) is the only
// one to set off. No EnableSkip message may go out, and LevelClear must be sent once.
TEST_F(LevelEnd, ALevelClearedWithNoMoveLeftSetsOffTheSpecialsOnTheBoardAndEndsOnce)
{
    TurnTestbed game(QUIET);
    game.Board().SetLevel(TurnLevel(0, {}), 8, LevelData::Mode::Normal);
    game.AddPiece(game.Cell(0, 0), ElementColor::Red, Type::Bomb);
    MessageCount cleared(Message::LevelClear);
    MessageCount skip(Message::EnableSkip);
    game.Set(PlayState::Clear);
    ASSERT_TRUE(game.PlayUntil(PlayState::LevelClear));
    EXPECT_FALSE(game.Board().IsBonusTime());
    EXPECT_EQ(CountOf(game, {Type::Bomb}), 0);
    EXPECT_EQ(cleared.Count(), 1);
    EXPECT_EQ(skip.Count(), 0);
    EXPECT_FALSE(game.Board().IsPartyTime());
    // The road is kept in a local because begin and end must come from the same list. Only its
    // first four and last three states are compared, which leaves the number of states between
    // them open.
    const Strings road = game.Road();
    EXPECT_EQ(Strings(road.begin(), road.begin() + 4), (Strings{"Clear", "BonusTime", "BurstBombs", "Bursting"}));
    EXPECT_EQ(Strings(road.end() - 3, road.end()), (Strings{"BurstBombs", "MissionClear", "LevelClear"}));
}

TEST_F(LevelEnd, ASkipEndsTheLevelAtTheNextDropWithItsOneMessage)
{
    TurnTestbed game(QUIET);
    game.Board().SetLevel(TurnLevel(3, {}), 8, LevelData::Mode::Normal);
    MessageCount cleared(Message::LevelClear);
    game.Set(PlayState::Clear);
    ASSERT_TRUE(game.PlayUntil(PlayState::Bursting));
    game.Board().SkipBonusTime();
    // The message goes out within SkipBonusTime itself. Reaching the LevelClear state later must
    // not send it again, so the count stays at 1.
    EXPECT_EQ(cleared.Count(), 1);
    ASSERT_TRUE(game.PlayUntil(PlayState::LevelClear));
    EXPECT_EQ(cleared.Count(), 1);
    const Strings road = game.Road();
    // The skipped road goes to LevelClear without passing through MissionClear, unlike the
    // unskipped one.
    EXPECT_EQ(std::ranges::count(road, "MissionClear"), 0);
    EXPECT_GE(game.Board().Stars(), 1);
}

// The level's last move, spent on a board that has a move left.
void LoseTheLastMove(TurnTestbed& game)
{
    // A failed ASSERT here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Missions().UPDATE_MOVES();
    // Enters the turn just after its Matching state, so the move is spent without a real swap and
    // the board keeps its pieces until then.
    game.Board().SetMatchingState(PlayState::BurstButterfly);
}

// The offers step from Moves to MovesItem1 to MovesItem2 and then stay there: the fourth repeats
// the third.
TEST_F(LevelEnd, EachContinueOfferOfTheLevelGivesMore)
{
    // A board that refills, so that the continues' bombs leave it playable.
    LevelData level = RefillLevel();
    // One move in the level means that the first LoseTheLastMove already brings the count to 0.
    level.SetMoves(1);
    TurnTestbed game("RRGRBY / GBYBGR / YGBRYB / BYRGBG", level);
    game.Screens().SetAcceptContinue(true);
    game.Start();
    for (int offer = 0; offer < 4; ++offer) {
        LoseTheLastMove(game);
        ASSERT_TRUE(game.PlayUntil(PlayState::MissionFailed)) << offer;
        ASSERT_TRUE(game.PlayUntil(PlayState::Switching, 20)) << offer;
        // The paid continue's moves, one spent again at the next offer.
        EXPECT_EQ(game.Board().Moves(), BoardScreens::PAID_CONTINUE_MOVES) << offer;
        // Spends the granted moves down to one, so that the next LoseTheLastMove again takes the
        // last.
        while (game.Board().Moves() > 1)
            game.Missions().UPDATE_MOVES();
    }
    EXPECT_EQ(game.Screens().ContinueTypes(),
              (std::vector<ContinueType>{ContinueType::Moves, ContinueType::MovesItem1, ContinueType::MovesItem2,
                                         ContinueType::MovesItem2}));
    EXPECT_EQ(game.Board().Countine(), 4);
    // Three of the offers brought a bomb; the board has had no rainbow to give.
    EXPECT_GE(CountOf(game, {Type::Bomb}), 1);
}

TEST_F(LevelEnd, AContinueOntoABoardWithoutAMoveShufflesIt)
{
    // No moves and an unmet goal of 99 reds make the Mission state fail at once, on a board that
    // has no swap to offer.
    TurnTestbed game(QUIET, TurnLevel(0, {{MissionType::Red, 99}}));
    game.Screens().SetAcceptContinue(true);
    game.Set(PlayState::Ready);
    game.Set(PlayState::Mission);
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching, 20));
    const Strings road = game.Road();
    const auto failed = std::ranges::find(road, "MissionFailed");
    ASSERT_NE(failed, road.end());
    // Reading the entry after MissionFailed is valid because the road goes on at least to
    // Switching.
    EXPECT_EQ(*(failed + 1), "Shuffling");
    EXPECT_TRUE(game.Board().IsMatchable());
}

// A Times continue adds 5: 2 becomes 7 and 7 becomes 12. A Moves continue lifts a low timer to 5
// and leaves one at 7 alone.
TEST_F(LevelEnd, AContinueGivesTheTimeBombsMoreTime)
{
    const struct {
        ContinueType type;
        int before;
        int after;
    } cases[] = {{ContinueType::Moves, 2, 5},
                 {ContinueType::Moves, 7, 7},
                 {ContinueType::Times, 2, 7},
                 {ContinueType::Times, 7, 12}};
    for (const auto& [type, before, after] : cases) {
        TurnTestbed game(QUIET, TurnLevel(0, {{MissionType::Red, 99}}));
        auto& bomb =
            static_cast<Elements::TimeBomb&>(game.AddPiece(game.Cell(0, 0), ElementColor::Red, Type::TimeBomb));
        bomb.SetTime(before);
        game.Set(PlayState::MissionFailed);
        // No frame is played before the check, so the timers must change before the routine's
        // first wait.
        game.Board().StartRoutine(game.Board().ContinueImpl(type));
        EXPECT_EQ(bomb.Time(), after) << static_cast<int>(type) << " " << before;
    }
}

// The test does not accept the continue, so the single offer is turned down and the level ends
// with one LevelFailed message.
TEST_F(LevelEnd, GivingUpFailsTheLevel)
{
    TurnTestbed game(TurnLevel(1, {{MissionType::Red, 99}}));
    MessageCount failedMessages(Message::LevelFailed);
    game.Start();
    LoseTheLastMove(game);
    ASSERT_TRUE(game.PlayUntil(PlayState::LevelFailed));
    game.Frame();
    EXPECT_EQ(failedMessages.Count(), 1);
    EXPECT_TRUE(game.Board().IsAskContinue());
    EXPECT_EQ(game.Screens().ContinueTypes(), std::vector<ContinueType>{ContinueType::Moves});
}

} // namespace
} // namespace ZorvKel3::Testing

// Journeys through the real game on the virtual clock, pressing what a player would press.

#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "content/EventMessenger.h"
#include "content/Player.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/input/Collider.h"
#include "engine/platform/Folders.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "flow/map/MapController.h"
#include "flow/scenes/LobbySubscene.h"
#include "flow/screens/UIIntro.h"
#include "flow/screens/UILobby.h"
#include "flow/screens/UIStipulation.h"
#include "framework/core/Options.h"
#include "framework/core/Subscene.h"
#include "pieces/slots/Slot.h"
#include "support/flow/GameRig.h"

#include <gtest/gtest.h>

namespace ZorvKel3 {
namespace {

using Testing::GameRig;

// Plays until the title's start button can be pressed, and presses it.
void StartFromTheTitle(GameRig& rig)
{
    // A failed ASSERT returns from this helper only, so the calling test runs on to its own next
    // check. The macro also demands a function that returns void.
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("Intro") != nullptr; }, 20)) << "the boot reaches the title";
    rig.Play(2.5f);
    ASSERT_TRUE(rig.PressButton("Intro", "start"));
}

// Tries the board's neighbouring pairs in turn until one is a move; false when none was.
bool MakeAMove(GameRig& rig)
{
    Playboard* board = Playboard::Instance();
    for (int y = 0; y < Playboard::MAX_ROWS; ++y) {
        for (int x = 0; x < Playboard::MAX_COLUMNS; ++x) {
            // Trying only the right and lower neighbours still covers each adjacent pair once:
            // (0,0)-(1,0) comes up from cell (0,0) and is not repeated from (1,0).
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                // The bounds are tested first, so short-circuiting keeps GetSlot from being asked
                // for a column or row past the edge. Pairs in which either cell has no slot are
                // passed over.
                if (x + dx >= Playboard::MAX_COLUMNS || y + dy >= Playboard::MAX_ROWS || !board->GetSlot(x, y) ||
                    !board->GetSlot(x + dx, y + dy))
                    continue;
                // An earlier swipe may still be playing out, so the board has to accept swipes
                // again before the next one is tried. A board that does not settle within the
                // limit ends the whole search with false.
                if (!rig.PlayUntil([&] { return board->IsSwitchable(); }, 20))
                    return false;
                // The counter tells an accepted swipe from a refused one: starting from 20, a
                // swipe that leaves 20 was no move and one that leaves 19 was. It is read afresh
                // for each pair.
                const int moves = board->Moves();
                rig.Swipe(x, y, x + dx, y + dy);
                rig.Play(1);
                if (board->Moves() < moves)
                    return true;
            }
        }
    }
    return false;
}

TEST(Journey, ANewPlayerGoesFromTheTitleStraightIntoLevelOneAndMakesAMove)
{
    GameRig rig;
    StartFromTheTitle(rig);
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("MissionNoti") != nullptr; }, 20))
        << "a new player is taken into the first level, which recalls its goals";
    EXPECT_EQ(rig.CurrentSubscene(), "play");
    EXPECT_EQ(Playboard::Instance()->CurLevel(), 1);

    // The first level explains its goal and waits for the player instead of closing by itself.
    rig.Play(5);
    ASSERT_NE(rig.Layer("MissionNoti"), nullptr);
    ASSERT_TRUE(rig.PressButton("MissionNoti", "ok"));

    // MakeAMove stops at the first accepted swipe, so exactly one move should be gone afterwards,
    // however many refused pairs came before it.
    const int movesAtStart = Playboard::Instance()->Moves();
    ASSERT_TRUE(MakeAMove(rig));
    EXPECT_EQ(Playboard::Instance()->Moves(), movesAtStart - 1);
    // Each logged error becomes a non-fatal failure of its own, so a single run reports all of
    // them.
    for (const std::string& line : rig.Services().Console().Texts(Engine::ConsoleLevel::Error))
        ADD_FAILURE() << line;
}

// Into level 1 with one move left, past its goal notice.
void StartLevelOneWithOneMoveLeft(GameRig& rig)
{
    StartFromTheTitle(rig);
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("MissionNoti") != nullptr; }, 20));
    rig.Play(1);
    ASSERT_TRUE(rig.PressButton("MissionNoti", "ok"));
    // The count is changed only once the board accepts swipes. The next accepted move then takes
    // it from 1 to 0, which is what brings up the loss in the tests that go on to make a move.
    ASSERT_TRUE(rig.PlayUntil([&] { return Playboard::Instance()->IsSwitchable(); }, 20));
    Playboard::Instance()->SetMoves(1);
}

TEST(Journey, ALossOffersAContinueThatChargesOnceForTwoPresses)
{
    GameRig rig;
    StartLevelOneWithOneMoveLeft(rig);
    const int coins = Player::GamePoints();
    ASSERT_TRUE(MakeAMove(rig));
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("Continue") != nullptr; }, 30));
    rig.Play(0.5f);
    ASSERT_TRUE(rig.PressNamed("Continue", "buy"));
    // The result is deliberately not asserted: the first press may already have taken the button
    // away. What counts is the balance and the moves checked below.
    rig.PressNamed("Continue", "buy");
    rig.Play(2);
    // The move made above spends the last one, so a single purchase gives 0 + 5 = 5 moves for 100
    // coins. A press counted twice would show up as 10 moves and 200 coins gone.
    EXPECT_EQ(Player::GamePoints(), coins - 100);
    EXPECT_EQ(Playboard::Instance()->Moves(), 5) << "five more moves, once";
    EXPECT_EQ(rig.CurrentSubscene(), "play");
}

TEST(Journey, GivingUpALostLevelGoesHomeWithoutMovingTheMarkerOn)
{
    GameRig rig;
    StartLevelOneWithOneMoveLeft(rig);
    ASSERT_TRUE(MakeAMove(rig));
    // The state streamed here is evaluated only when the wait fails, so it costs nothing on the
    // passing path and shows whether the board, the goals or the subscene held the loss back.
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("Continue") != nullptr; }, 30))
        << static_cast<int>(Playboard::Instance()->CurPlayState()) << " moves " << Playboard::Instance()->Moves()
        << " open " << rig.CurrentSubscene() << " missions " << MissionManager::Instance()->Count() << " first "
        << MissionManager::Instance()->Item(0).DisplayCount() << " score " << Playboard::Instance()->GameScore();
    rig.Play(0.5f);
    ASSERT_TRUE(rig.PressButton("Continue", "give_up"));
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("LevelResultFailed") != nullptr; }, 10));
    rig.Play(1.5f);
    ASSERT_TRUE(rig.PressButton("LevelResultFailed", "home"));
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.CurrentSubscene() == "lobby"; }, 10));
    // Time goes on in the lobby so that a marker walk, had one started, could run and change the
    // current level before the checks below look at it.
    rig.Play(4);
    EXPECT_EQ(Player::CurrentLevel(), 1);
    EXPECT_EQ(Player::GetClearState(2), Player::Level::State::NoPlay) << "an unbeaten level cannot be skipped";
    EXPECT_FALSE(MapController::IsBusy);
}

TEST(Journey, AClearRecordsTheStarsAndGoingOnWalksTheMarkerToTheNextBriefing)
{
    GameRig rig;
    StartLevelOneWithOneMoveLeft(rig);
    // The board announces the clear, as it does when the last goal is met.
    EventMessenger::Broadcast(Message::LevelClear);
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("LevelResultClear") != nullptr; }, 10));
    // Checked before next_level is pressed: the clear is recorded by the time the result is shown
    // and does not depend on the player going on.
    EXPECT_EQ(Player::GetClearState(1), Player::Level::State::Clear);
    rig.Play(3);
    ASSERT_TRUE(rig.PressButton("LevelResultClear", "next_level"));
    // The briefing opens at the end of the walk, so waiting for it covers the walk too. By then
    // the current level has gone from 1 to 2 and the busy flag is down again.
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("Mission") != nullptr; }, 15))
        << "the marker walks on and the next level's briefing opens";
    EXPECT_EQ(Player::CurrentLevel(), 2);
    EXPECT_EQ(rig.CurrentSubscene(), "lobby");
    EXPECT_FALSE(MapController::IsBusy);
}

TEST(Journey, TheBackKeyPausesPlayAndHomeLeavesForTheLobby)
{
    GameRig rig;
    StartLevelOneWithOneMoveLeft(rig);
    rig.BackKey();
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("Pause") != nullptr; }, 5)) << "the back key pauses during play";
    // One key has two answers, depending on the open subscene: Pause during play and Quit in the
    // lobby. Here the wrong one must stay closed.
    EXPECT_EQ(rig.Layer("Quit"), nullptr);
    rig.Play(0.5f);
    ASSERT_TRUE(rig.PressButton("Pause", "home"));
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.CurrentSubscene() == "lobby"; }, 5));
    rig.Play(2);
    rig.BackKey();
    EXPECT_TRUE(rig.PlayUntil([&] { return rig.Layer("Quit") != nullptr; }, 5)) << "in the lobby it offers to quit";
}

// A player who has cleared level 1 comes back to the lobby through the title.
void EnterTheLobbyAsAReturningPlayer(GameRig& rig)
{
    // Callers create and save a player with a cleared level first. Without that record the title
    // leads straight into level 1, and the wait for the lobby below would fail.
    StartFromTheTitle(rig);
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("Lobby") != nullptr && rig.CurrentSubscene() == "lobby"; }, 20));
    rig.Play(1);
}

TEST(Journey, LeavingTheLobbyDuringTheMarkersWalkLeavesTheMapAnsweringPresses)
{
    GameRig rig;
    Player::CreateNewPlayer();
    Player::StageClear(1, 3);
    Player::Save();
    EnterTheLobbyAsAReturningPlayer(rig);
    MapController* map = rig.Layer<UILobby>("Lobby")->Map();
    ASSERT_NE(map, nullptr);

    // The walk raises the flag within the call, before any frame has run, which is why it can be
    // checked at once.
    map->MoveToLevel(2, false);
    EXPECT_TRUE(MapController::IsBusy);
    // The subscene changes with no frame in between, so the walk cannot have ended by itself. The
    // flag is static and does not go away with the lobby's map, so leaving has to lower it; one
    // frame is all it gets.
    ZorvFrame::SubsceneManager::Instance()->Activate("play", 0, {1, LevelData::Mode::Normal});
    rig.Frame();
    EXPECT_FALSE(MapController::IsBusy);
}

TEST(Journey, AReturningPlayerStartsTheNextLevelFromTheMapAndUsesTheMallet)
{
    GameRig rig;
    Player::CreateNewPlayer();
    for (int level = 1; level <= 4; ++level)
        Player::StageClear(level, 2);
    Player::SetCurrentLevel(4);
    Player::Save();
    EnterTheLobbyAsAReturningPlayer(rig);
    ASSERT_TRUE(rig.PressNamed("Lobby", "playText")) << "the play button under the map";
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("Mission") != nullptr; }, 5));
    rig.Play(0.5f);
    ASSERT_TRUE(rig.PressButton("Mission", "play"));
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.CurrentSubscene() == "play" && rig.Layer("MissionNoti"); }, 10));
    Playboard* board = Playboard::Instance();
    ASSERT_TRUE(rig.PlayUntil([&] { return board->IsSwitchable(); }, 20));
    // Compared with the player's own current level rather than a fixed number, since the map's
    // play button chose the level.
    EXPECT_EQ(board->CurLevel(), Player::CurrentLevel());

    const int mallets = Player::GetItemCount(ItemType::SingleBurster);
    ASSERT_GT(mallets, 0) << "a new player's supplies hold mallets";
    ASSERT_TRUE(rig.PressNamed("Play", "button")) << "the first item of the bar is the mallet";
    ASSERT_TRUE(board->IsItemMode());
    // The mallet strikes any cell that a piece stands in.
    std::pair<int, int> target{-1, -1};
    // Cells are stored row by row, so the column is the remainder and the row the quotient: index
    // MAX_COLUMNS + 2 is column 2, row 1. The loop ends at the first hit, and a negative column
    // means that none was found.
    for (int index = 0; index < LevelData::CELLS && target.first < 0; ++index) {
        // Slot positions are in world units while the hit test takes screen points, hence the
        // conversion. A hit shows that something at that cell can be pressed, which a slot alone
        // does not prove.
        const Engine::Vec2 at = Engine::Camera::Main()->WorldToScreenPoint(board->SlotList()[index]->Position());
        if (Engine::PointerDispatcher::Current()->HitTest(at))
            target = {index % Playboard::MAX_COLUMNS, index / Playboard::MAX_COLUMNS};
    }
    ASSERT_GE(target.first, 0);
    rig.TapCell(target.first, target.second);
    // The mallet is counted only after item mode has ended and the board has settled, so the
    // strike has fully played out.
    ASSERT_TRUE(rig.PlayUntil([&] { return !board->IsItemMode() && board->IsSwitchable(); }, 10))
        << "item mode " << board->IsItemMode() << " activated " << board->IsItemActivated();
    EXPECT_EQ(Player::GetItemCount(ItemType::SingleBurster), mallets - 1);
}

TEST(Journey, AWalkPastTheLastLevelLeavesThePlayerOnIt)
{
    GameRig rig;
    Player::CreateNewPlayer();
    for (int level = 1; level <= LevelManager::Instance()->GetMaxLevel(LevelData::Mode::Normal); ++level)
        Player::StageClear(level, 1);
    const int last = LevelManager::Instance()->GetMaxLevel(LevelData::Mode::Normal);
    Player::SetCurrentLevel(last);
    Player::Save();
    EnterTheLobbyAsAReturningPlayer(rig);

    // One past the highest level is the boundary case: the walk must end, lower the busy flag and
    // leave the current level at the last one.
    rig.Layer<UILobby>("Lobby")->Map()->MoveToLevel(last + 1, true);
    rig.Play(3);
    EXPECT_FALSE(MapController::IsBusy);
    EXPECT_EQ(Player::CurrentLevel(), last);
    EXPECT_EQ(rig.Layer("Mission"), nullptr) << "no briefing opens for a level that does not exist";
}

TEST(Journey, TheEuropeanConsentScreenWaitsForTheTickAndIgnoresTheBackKey)
{
    GameRig rig("DE");
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("EUStipulation") != nullptr; }, 10));
    rig.Play(1);
    rig.BackKey();
    // Time is played after the key so that a screen about to close would be gone before the next
    // check.
    rig.Play(1);
    ASSERT_NE(rig.Layer("EUStipulation"), nullptr) << "the back key does not count as agreement";
    EXPECT_FALSE(ZorvFrame::Options::TermsAndPrivacyAgreed());

    ASSERT_TRUE(rig.PressButton("EUStipulation", "confirm"));
    rig.Play(1);
    ASSERT_NE(rig.Layer("EUStipulation"), nullptr) << "confirm waits for the tick";

    auto* consent = rig.Layer<UIEUStipulation>("EUStipulation");
    // The tick box is found by its type under the screen and pressed like any other object, so the
    // screen's own handling sets IsAllowed.
    rig.Press(consent->Owner().GetComponentInChildren<Engine::Toggle>()->Owner());
    ASSERT_TRUE(consent->IsAllowed());
    ASSERT_TRUE(rig.PressButton("EUStipulation", "confirm"));
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("Intro") != nullptr; }, 20));
    EXPECT_TRUE(ZorvFrame::Options::TermsAndPrivacyAgreed());
}

TEST(Journey, ALocaleOutsideEuropeAndKoreaAsksNothingAndStoresNothing)
{
    GameRig rig("US");
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.Layer("Intro") != nullptr; }, 20));
    // The title is reached while the flag is still false, so false covers a player who was not
    // asked as well as one who has not agreed.
    EXPECT_FALSE(ZorvFrame::Options::TermsAndPrivacyAgreed());
}

TEST(Templates, EveryShippedTemplateCompilesWithEveryTypeOfTheGame)
{
    const std::filesystem::path resources = Engine::Folders::FindResources(Engine::Folders::ExecutableFolder());
    Engine::NullRenderDevice device;
    Engine::RenderDevice::SetCurrent(&device);
    Engine::Sprites::SetFolder(resources);
    Engine::TemplateLibrary library(resources);
    for (const Engine::TemplateError& error : library.CheckAll())
        ADD_FAILURE() << error.ToString();
    // Sprites are unloaded while the device is still current. The pointer is then cleared because
    // the device is a local object that ends with this test.
    Engine::Sprites::UnloadAll();
    Engine::RenderDevice::SetCurrent(nullptr);
}

TEST(Versions, AreComparedByNumber)
{
    // As text, 1.10.0 would sort before 1.9.0, because '1' comes before '9'; by number, 9 is less
    // than 10. The other rows fix that equal versions are not older, that 1.0 is older than 1.0.1,
    // and that an earlier part outweighs later ones, as in 2.0.0 against 1.99.99.
    const struct {
        const char* running;
        const char* latest;
        bool older;
    } cases[] = {
        {"1.2.0", "1.3.0", true},   {"1.3.0", "1.3.0", false}, {"1.9.0", "1.10.0", true},
        {"1.10.0", "1.9.0", false}, {"1.0", "1.0.1", true},    {"2.0.0", "1.99.99", false},
    };
    for (const auto& [running, latest, older] : cases)
        EXPECT_EQ(IsOlderVersion(running, latest), older) << running << " against " << latest;
}

} // namespace
} // namespace ZorvKel3

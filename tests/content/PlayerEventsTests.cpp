/*
 * Runs the calendar-bound features of the static Player (attendance, free spin, invites, event
 * popup, free rewards, daily quest, event unlocks, piggy bank) against a ContentTestbed whose
 * clock the tests set. Each test creates the testbed first, then a player, then claims something
 * at one time and asks at another whether it is due again. Player stores day numbers rather than
 * dates for the daily features, so many cases turn on two different dates that share a number.
 */
#include "content/EventMessenger.h"
#include "content/Player.h"
#include "support/content/ContentTestbed.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ZorvKel3;
using Engine::Testing::ScopedEnvironment;
using ZorvKel3::Testing::ContentTestbed;
using namespace std::chrono_literals;

namespace {

// A player who has cleared every level that the lobby events need.
void SeasonedPlayer()
{
    // Starts from a new record, so levels cleared before this call do not count.
    Player::CreateNewPlayer();
    for (int level = 1; level <= 40; ++level)
        Player::StageClear(level, 3);
}

// Returns how many UpdateDailyQuest broadcasts `action` sets off. Listening starts right before
// the action, so earlier broadcasts are not counted.
int UpdatesOfTheQuest(const std::function<void()>& action)
{
    struct Counter {
        int times = 0;
        void Count() { ++times; }
    } counter;
    EventMessenger::AddListener(Message::UpdateDailyQuest, Listener(&counter, &Counter::Count));
    action();
    // The counter lives on this stack frame, so its listener has to go before the return. A second
    // Listener built from the same object and method identifies the one to remove.
    EventMessenger::RemoveListener(Message::UpdateDailyQuest, Listener(&counter, &Counter::Count));
    return counter.times;
}

} // namespace

TEST(PlayerEvents, TheDayOfTheMonthFeaturesCompareTheDayAlone)
{
    // Set before the testbed exists, so that local times are Berlin times. The summer time rows
    // below depend on a zone that changes its clocks on 30 March and 26 October 2025.
    const ScopedEnvironment zone("TZ", "Europe/Berlin");
    ContentTestbed testbed;
    SeasonedPlayer();
    // Nothing has been claimed yet, so all three are due on a new player.
    EXPECT_TRUE(Player::IsNewAttendance());
    EXPECT_TRUE(Player::UsableFreeSpin());
    EXPECT_TRUE(Player::UsableInviteFriends());

    const struct {
        const char* claimed;
        const char* later;
        bool due;
    } cases[] = {
        {"2025-03-05 12:00:00", "2025-04-05 08:00:00", false}, // a month later, the same day of the month
        {"2025-03-05 12:00:00", "2025-04-06 08:00:00", true},
        {"2025-03-05 23:59:59", "2025-03-06 00:00:00", true}, // across midnight
        {"2025-03-05 00:00:00", "2025-03-05 23:59:59", false},
        {"2025-01-31 18:00:00", "2025-02-01 07:00:00", true}, // across a month's end
        {"2025-01-31 18:00:00", "2025-03-31 07:00:00", false},
        {"2025-03-29 23:30:00", "2025-03-30 03:30:00", true}, // across the change to summer time
        {"2025-10-25 23:30:00", "2025-10-26 02:30:00", true}, // and back
    };
    for (const auto& [claimed, later, due] : cases) {
        // The clock also jumps backwards between rows, from 5 April to 5 March after the first.
        // That does no harm, because only the stored day number is compared and not the order of
        // the dates.
        testbed.SetLocal(claimed);
        Player::AttendanceCompleted();
        Player::UsedFreeSpin();
        Player::InviteFriendsCompleted();
        testbed.SetLocal(later);
        EXPECT_EQ(Player::IsNewAttendance(), due) << claimed << " then " << later;
        EXPECT_EQ(Player::UsableFreeSpin(), due) << claimed << " then " << later;
        EXPECT_EQ(Player::UsableInviteFriends(), due) << claimed << " then " << later;
    }
    // One for each row. Four rows claim on the same 5 March, so this counts completions, not
    // distinct dates.
    EXPECT_EQ(Player::DaysAttended(), 8);

    // The clock moved on by the hour rather than set: the night of the change lasts 23 hours.
    testbed.SetLocal("2025-03-29 23:30:00");
    Player::AttendanceCompleted();
    testbed.Clock().Advance(1h);
    EXPECT_EQ(testbed.Clock().Local().Format(), "2025-03-30 00:30:00");
    EXPECT_TRUE(Player::IsNewAttendance());
    Player::AttendanceCompleted();
    // 00:30 on the 30th is still winter time, 23:30 UTC on the 29th. Adding 23 hours gives 22:30
    // UTC on the 30th, which is 00:30 summer time on the 31st.
    testbed.Clock().Advance(23h);
    EXPECT_EQ(testbed.Clock().Local().Format(), "2025-03-31 00:30:00");
    EXPECT_TRUE(Player::IsNewAttendance());
}

TEST(PlayerEvents, TheDayOfTheYearFeaturesCompareTheDayAlone)
{
    const ScopedEnvironment zone("TZ", "Europe/Berlin");
    ContentTestbed testbed;
    SeasonedPlayer();
    EXPECT_TRUE(Player::OpenableEventPopup());

    const struct {
        const char* ran;
        const char* later;
        bool due;
    } cases[] = {
        {"2025-03-05 10:00:00", "2026-03-05 10:00:00", false}, // day 64 of two years
        {"2025-03-05 10:00:00", "2026-03-06 10:00:00", true},
        {"2025-12-31 23:59:59", "2026-01-01 00:00:00", true},
        {"2025-03-30 01:30:00", "2025-03-30 03:00:00", false}, // the skipped hour is the same day
    };
    for (const auto& [ran, later, due] : cases) {
        testbed.SetLocal(ran);
        Player::UpdateEventPopupDay();
        // Stores today's day of the year besides clearing the watch count, so it is called at
        // `ran` like the popup's stamp.
        Player::GetFreeReset();
        testbed.SetLocal(later);
        EXPECT_EQ(Player::OpenableEventPopup(), due) << ran << " then " << later;
        EXPECT_EQ(Player::GetFreeRecentlyDay() != testbed.Clock().Local().dayOfYear, due) << ran << " then " << later;
    }

    // Starts from a count of zero, because the last row ended with GetFreeReset. The offer is
    // usable at counts 0 to the maximum less one, and stops at the maximum.
    for (int watched = 0; watched < ContentsSetting::GET_FREE_MAX_COUNT; ++watched) {
        EXPECT_TRUE(Player::IsUsableGetFree());
        Player::GetFreeIncWatch();
    }
    EXPECT_FALSE(Player::IsUsableGetFree());
    Player::GetFreeReset();
    EXPECT_TRUE(Player::IsUsableGetFree());
}

TEST(PlayerEvents, TheDailyQuestRestartsOnAnotherWeekday)
{
    const ScopedEnvironment zone("TZ", "Europe/Berlin");
    ContentTestbed testbed;
    testbed.SetLocal("2025-03-04 09:00:00"); // a Tuesday
    Player::CreateNewPlayer();

    // Not unlocked yet: the stored weekday is -1.
    EXPECT_FALSE(Player::DQuestIsActivated());
    EXPECT_EQ(Player::DQuestCurrent(), nullptr);
    // Dropped, because no quest is active to take the progress.
    Player::DQuestIncProgress(3);
    EXPECT_EQ(Player::DQuestProgress(), 0);
    SeasonedPlayer();
    // Having the levels is not enough: the update leaves a stored weekday of -1 alone and sends
    // nothing. It takes DQuestReset to start the first quest.
    EXPECT_EQ(UpdatesOfTheQuest([] { Player::DQuestUpdate(); }), 0);
    EXPECT_FALSE(Player::DQuestIsActivated());

    EXPECT_EQ(UpdatesOfTheQuest([] { Player::DQuestReset(); }), 1);
    EXPECT_EQ(Player::DQuestDayOfWeek(), 2);
    EXPECT_EQ(Player::DQuestCurrent(), &testbed.Contents().GetDailyQuest(2));
    // The list begins with Monday, so weekday 2 is entry 1.
    EXPECT_EQ(Player::DQuestCurrent(), &testbed.Contents().m_dailyQuests[1]);
    Player::DQuestIncProgress(3);

    // The next Tuesday counts as the same day; the Wednesday before midnight's end is another.
    testbed.SetLocal("2025-03-11 23:59:00");
    EXPECT_EQ(UpdatesOfTheQuest([] { Player::Update(); }), 0);
    EXPECT_EQ(Player::DQuestProgress(), 3);
    testbed.Clock().Advance(1min);
    EXPECT_EQ(UpdatesOfTheQuest([] { Player::Update(); }), 1);
    EXPECT_EQ(Player::DQuestProgress(), 0);
    EXPECT_EQ(Player::DQuestDayOfWeek(), 3);

    // Entry 2 is Wednesday's quest, the one now running. Progress of 4 plus 3 badges would make 7,
    // but it stops at the goal of 5.
    testbed.Contents().m_dailyQuests[2].m_goalAmount = 5;
    Player::DQuestIncProgress(4);
    EXPECT_FALSE(Player::DQuestIsCompleted());
    Player::DQuestCollectBadge(3);
    EXPECT_EQ(Player::DQuestProgress(), 5);
    EXPECT_TRUE(Player::DQuestIsClaimable());
    EXPECT_FALSE(Player::DQuestIsRewarded());
    Player::DQuestClaim();
    EXPECT_TRUE(Player::DQuestIsRewarded());
    EXPECT_FALSE(Player::DQuestIsClaimable());

    // A week's end: Sunday is the last entry of the list.
    EXPECT_EQ(&testbed.Contents().GetDailyQuest(0), &testbed.Contents().m_dailyQuests[6]);
    EXPECT_EQ(&testbed.Contents().GetDailyQuest(1), &testbed.Contents().m_dailyQuests[0]);
}

TEST(PlayerEvents, EventsUnlockWithTheLevelsAndSave)
{
    ContentTestbed testbed;
    const int spinLevel = testbed.Contents().GetEventLevel(EventType::SpinWheel);
    Player::CreateNewPlayer();
    // Stops one level short, to check the state just below the limit.
    for (int level = 1; level < spinLevel; ++level)
        Player::StageClear(level, 1);
    EXPECT_FALSE(Player::IsUnlockableEvent(EventType::SpinWheel));
    EXPECT_FALSE(Player::IsAvailableFreeSpin());
    EXPECT_FALSE(Player::UsableFreeSpin());
    Player::StageClear(spinLevel, 1);
    EXPECT_TRUE(Player::IsUnlockableEvent(EventType::SpinWheel));
    // Reaching the level only makes the event unlockable; it becomes usable through UnlockEvent.
    EXPECT_FALSE(Player::IsUsableEvent(EventType::SpinWheel));

    Player::UnlockEvent(EventType::SpinWheel);
    EXPECT_TRUE(Player::IsUsableEvent(EventType::SpinWheel));
    EXPECT_FALSE(Player::IsUnlockableEvent(EventType::SpinWheel));
    // The test never calls Save, so the flag in the stored record shows that unlocking writes the
    // save itself.
    EXPECT_TRUE(nlohmann::json::parse(testbed.SavedRecord())["m_eventsUnlock"][3]);
}

TEST(PlayerEvents, ThePiggyBankCloseKeepsItsHourAcrossSummerTime)
{
    const ScopedEnvironment zone("TZ", "Europe/Berlin");
    ContentTestbed testbed;
    SeasonedPlayer();
    testbed.SetLocal("2025-03-27 12:00:00");
    Player::PiggySavings(testbed.Contents().m_piggyBankMin);
    // Five calendar days at the same local hour. Only 119 hours pass, because one is skipped on 30
    // March.
    EXPECT_EQ(Player::PiggyExpirationDate(), "2025-04-01 12:00:00");

    testbed.SetLocal("2025-04-01 11:59:59");
    Player::Update();
    EXPECT_NE(Player::PiggySavingsAmount(), 0);
    // Reaches the expiry exactly, and that second already counts as ended.
    testbed.Clock().Advance(1s);
    Player::Update();
    EXPECT_EQ(Player::PiggySavingsAmount(), 0);
}

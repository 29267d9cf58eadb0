/*
 * Checks the text forms of local time, the counting of calendar days and the clock that the rest
 * of the engine reads. ScopedCurrent puts a VirtualClock in place of the current clock, so a test
 * can set a moment and advance it without waiting. Where the result depends on the time zone, TZ
 * is set for the scope of the test as well.
 */
#include "engine/platform/Clock.h"
#include "engine/platform/VirtualClock.h"
#include "support/engine/PlatformTwins.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::ScopedEnvironment;
using namespace std::chrono_literals;

TEST(Clock, FormatsAndParsesTheStoredShapes)
{
    const LocalTime time{.year = 2025, .month = 3, .day = 9, .hour = 7, .minute = 5, .second = 3};
    EXPECT_EQ(time.Format(), "2025-03-09 07:05:03");
    EXPECT_EQ(time.FormatDate(), "2025-03-09");

    const std::optional<LocalTime> parsed = LocalTime::ParseDateTime("2024-02-29 23:59:58");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Format(), "2024-02-29 23:59:58");
    EXPECT_EQ(parsed->weekday, 4); // a Thursday
    // Days of the year count from 1: 31 in January plus 29 make 60.
    EXPECT_EQ(parsed->dayOfYear, 60);
    EXPECT_EQ(LocalTime::ParseDate("2025-12-31")->dayOfYear, 365);

    // Parsing is strict about both form and calendar: 2025 has no 29 February, hour 24 is refused,
    // and so are a missing leading zero, a T between date and time and a trailing space.
    for (const char* bad : {"", "2025-02-29 00:00:00", "2025-13-01 00:00:00", "2025-01-01 24:00:00", "2025-1-01",
                            "2025-01-01T00:00:00", "2025-01-01 00:00:00 ", "yyyy-MM-dd HH:mm:ss"})
        EXPECT_FALSE(LocalTime::ParseDateTime(bad)) << bad;
    EXPECT_FALSE(LocalTime::ParseDate("2025-01-01 00:00:00"));
}

TEST(Clock, CountsCalendarDaysWithTheirFraction)
{
    const LocalTime from = *LocalTime::ParseDateTime("2025-01-28 12:00:00");
    EXPECT_DOUBLE_EQ(LocalTime::CivilDaysBetween(from, *LocalTime::ParseDateTime("2025-02-04 12:00:00")), 7.0);
    EXPECT_LT(LocalTime::CivilDaysBetween(from, *LocalTime::ParseDateTime("2025-02-04 11:59:59")), 7.0);
    // The time of day counts as a fraction, so noon to the next midnight is half a day.
    EXPECT_DOUBLE_EQ(LocalTime::CivilDaysBetween(from, *LocalTime::ParseDateTime("2025-01-29 00:00:00")), 0.5);
}

TEST(Clock, TheVirtualClockCrossesMidnightAndTheEndOfAMonth)
{
    const ScopedEnvironment zone("TZ", "Europe/Berlin");
    ScopedCurrent<Clock, VirtualClock> clock;
    clock->SetLocal({.year = 2025, .month = 1, .day = 31, .hour = 23, .minute = 59, .second = 59, .millisecond = 500});
    EXPECT_EQ(Clock::Current().Local().Format(), "2025-01-31 23:59:59");
    EXPECT_EQ(Clock::Current().Local().millisecond, 500);
    // SetLocal was given no weekday or day of the year; both are worked out from the date.
    EXPECT_EQ(Clock::Current().Local().weekday, 5);
    EXPECT_EQ(Clock::Current().Local().dayOfYear, 31);

    // 59.5 seconds plus 0.6 carries through minute, hour, day and month and leaves 100
    // milliseconds.
    clock->Advance(600ms);
    const LocalTime next = Clock::Current().Local();
    EXPECT_EQ(next.Format(), "2025-02-01 00:00:00");
    EXPECT_EQ(next.millisecond, 100);
    EXPECT_EQ(next.weekday, 6);
    EXPECT_EQ(next.dayOfYear, 32);

    clock->SetLocal({.year = 2024, .month = 12, .day = 31, .hour = 23, .minute = 30});
    clock->Advance(1h);
    EXPECT_EQ(Clock::Current().Local().Format(), "2025-01-01 00:30:00");
    EXPECT_EQ(Clock::Current().Local().dayOfYear, 1);
}

TEST(Clock, LocalTimeFollowsTheSummerTimeRules)
{
    const ScopedEnvironment zone("TZ", "Europe/Berlin");
    ScopedCurrent<Clock, VirtualClock> clock;
    // On 2025-03-30 Berlin's clocks go from 02:00 straight to 03:00.
    clock->SetLocal({.year = 2025, .month = 3, .day = 30, .hour = 1, .minute = 59, .second = 59});
    clock->Advance(1s);
    EXPECT_EQ(Clock::Current().Local().Format(), "2025-03-30 03:00:00");
    // And on 2025-10-26 from 03:00 back to 02:00: an hour later it is 02:30 again.
    clock->SetLocal({.year = 2025, .month = 10, .day = 26, .hour = 1, .minute = 30});
    clock->Advance(1h);
    EXPECT_EQ(Clock::Current().Local().Format(), "2025-10-26 02:30:00");
    // The clock advances in real time, so the repeated hour reads the same twice: 02:30 in summer
    // time, then 02:30 in standard time.
    clock->Advance(1h);
    EXPECT_EQ(Clock::Current().Local().Format(), "2025-10-26 02:30:00");
    clock->Advance(1h);
    EXPECT_EQ(Clock::Current().Local().Format(), "2025-10-26 03:30:00");

    // The zone changes under a living clock, and Local must follow it at once. Scopes end in
    // reverse order, so Berlin comes back first and then the zone from before the test.
    const ScopedEnvironment utc("TZ", "UTC");
    clock->Set(WallTime(std::chrono::seconds(1736942400)));
    EXPECT_EQ(Clock::Current().Local().Format(), "2025-01-15 12:00:00");
}

TEST(Clock, TheSystemClockIsTheDefault)
{
    // Read before the engine's clock, so that now cannot be earlier; the five seconds leave room
    // for a slow machine.
    const auto before = std::chrono::system_clock::now();
    const WallTime now = Clock::Current().Now();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 5s);
}

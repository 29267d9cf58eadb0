/*
 * Converts between moments, local calendar fields and text. Calendar sums are done in plain day
 * counts since 1970-01-01, which no time zone touches, while `ToLocal` and `FromLocal` go through
 * the C library and its zone rules. Both parsers share the date part and fill in weekday and day
 * of the year only once the fields have passed their checks.
 */
#include "engine/platform/Clock.h"

#include "engine/platform/SystemClock.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace Engine {

namespace {

constexpr bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int DaysInMonth(int year, int month)
{
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Howard Hinnant's days_from_civil.
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day)
{
    // The year is counted from March, so that a leap day comes last: 2024-02-29 becomes day 365
    // (from 0) of year 2023.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool ReadNumber(std::string_view text, size_t at, size_t digits, int& value)
{
    if (at + digits > text.size())
        return false;
    // `from_chars` alone would take a minus sign or stop early at a letter, so every character is
    // checked to be a digit first.
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return std::from_chars(text.data() + at, text.data() + at + digits, value).ec == std::errc();
}

void FillCalendar(LocalTime& time)
{
    const std::int64_t day = time.CivilDay();
    // The remainder runs from -6 to 6, and adding 11 keeps it positive for days before 1970: day
    // -1 gives 10 % 7 = 3, a Wednesday.
    time.weekday = static_cast<int>(((day % 7) + 11) % 7); // 1970-01-01 was a Thursday
    time.dayOfYear = static_cast<int>(day - DaysFromCivil(time.year, 1, 1)) + 1;
}

std::optional<LocalTime> ParseDatePart(std::string_view text)
{
    LocalTime time;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !ReadNumber(text, 0, 4, time.year) ||
        !ReadNumber(text, 5, 2, time.month) || !ReadNumber(text, 8, 2, time.day))
        return std::nullopt;
    // The month is checked first because `DaysInMonth` uses it as an index. 2023-02-29 fails here,
    // 2024-02-29 passes.
    if (time.month < 1 || time.month > 12 || time.day < 1 || time.day > DaysInMonth(time.year, time.month))
        return std::nullopt;
    return time;
}

} // namespace

std::string LocalTime::Format() const
{
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::string LocalTime::FormatDate() const
{
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

std::optional<LocalTime> LocalTime::ParseDate(std::string_view text)
{
    // The shared date part accepts longer text, so the exact length is checked here.
    if (text.size() != 10)
        return std::nullopt;
    std::optional<LocalTime> time = ParseDatePart(text);
    if (time)
        FillCalendar(*time);
    return time;
}

std::optional<LocalTime> LocalTime::ParseDateTime(std::string_view text)
{
    std::optional<LocalTime> time = ParseDatePart(text);
    if (!time || text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':' ||
        !ReadNumber(text, 11, 2, time->hour) || !ReadNumber(text, 14, 2, time->minute) ||
        !ReadNumber(text, 17, 2, time->second))
        return std::nullopt;
    if (time->hour > 23 || time->minute > 59 || time->second > 60)
        return std::nullopt;
    FillCalendar(*time);
    return time;
}

std::int64_t LocalTime::CivilDay() const
{
    return DaysFromCivil(year, month, day);
}

double LocalTime::CivilDaysBetween(const LocalTime& from, const LocalTime& to)
{
    const auto milliseconds = [](const LocalTime& time) {
        // From 23:00 to 05:00 the next day is 0.25 days, even on a night when the clocks change.
        return ((time.CivilDay() * 24 + time.hour) * 60 + time.minute) * 60000.0 + time.second * 1000.0 +
               time.millisecond;
    };
    return (milliseconds(to) - milliseconds(from)) / 86400000.0;
}

LocalTime Clock::ToLocal(WallTime time)
{
    using namespace std::chrono;
    const auto since = time.time_since_epoch();
    // Rounding down rather than towards zero keeps the milliseconds from 0 to 999 before 1970 too:
    // -1 ms becomes second -1 and millisecond 999.
    auto seconds = floor<std::chrono::seconds>(since);
    const auto millisecond = duration_cast<milliseconds>(since - seconds).count();

    // localtime_r does not look at TZ again by itself.
    ::tzset();
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm parts{};
    ::localtime_r(&whole, &parts);
    return {.year = parts.tm_year + 1900,
            .month = parts.tm_mon + 1,
            .day = parts.tm_mday,
            .hour = parts.tm_hour,
            .minute = parts.tm_min,
            .second = parts.tm_sec,
            .millisecond = static_cast<int>(millisecond),
            .weekday = parts.tm_wday,
            .dayOfYear = parts.tm_yday + 1};
}

WallTime Clock::FromLocal(const LocalTime& local)
{
    ::tzset();
    std::tm parts{};
    parts.tm_year = local.year - 1900;
    parts.tm_mon = local.month - 1;
    parts.tm_mday = local.day;
    parts.tm_hour = local.hour;
    parts.tm_min = local.minute;
    parts.tm_sec = local.second;
    // -1 leaves it to `mktime` to find out whether summer time holds; the weekday and day of the
    // year in `local` are not used.
    parts.tm_isdst = -1;
    const std::time_t whole = ::mktime(&parts);
    return std::chrono::system_clock::from_time_t(whole) + std::chrono::milliseconds(local.millisecond);
}

std::unique_ptr<Clock> Clock::MakeDefault()
{
    return std::make_unique<SystemClock>();
}

} // namespace Engine

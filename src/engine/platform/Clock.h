#pragma once

// The wall clock and the local calendar. `Clock::Current()` is SystemClock in the program and VirtualClock in tests,
// which set it and move it on. Local time goes through the time zone rules (TZ is honoured). The game's scaled time
// and frame time belong to the scene, not here.

#include "engine/platform/Current.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

using WallTime = std::chrono::system_clock::time_point;

// A moment on the local calendar.
struct LocalTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0; // 0 to 59
    int second = 0; // 0 to 60 (a leap second)
    int millisecond = 0;
    int weekday = 4;   // 0 Sunday to 6 Saturday
    int dayOfYear = 1; // 1 to 366

    // "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd".
    std::string Format() const;
    std::string FormatDate() const;
    // Strict, with the fields checked against the calendar; weekday and day of the year are filled in.
    static std::optional<LocalTime> ParseDateTime(std::string_view text);
    static std::optional<LocalTime> ParseDate(std::string_view text);

    // The calendar's own count of days since 1970-01-01, and of days with their fraction between two calendar
    // times: a difference as the calendar shows it, not counting a summer-time hour.
    std::int64_t CivilDay() const;
    static double CivilDaysBetween(const LocalTime& from, const LocalTime& to);

    bool operator==(const LocalTime&) const = default;
};

class Clock : public CurrentBackend<Clock> {
public:
    virtual ~Clock() = default;

    virtual WallTime Now() const = 0;
    LocalTime Local() const { return ToLocal(Now()); }

    static LocalTime ToLocal(WallTime time);
    // The moment that a local calendar time names; a time that summer time skips is read as the zone's rules say.
    static WallTime FromLocal(const LocalTime& local);

    static std::unique_ptr<Clock> MakeDefault();
};

} // namespace Engine

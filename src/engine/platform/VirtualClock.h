#pragma once

// The clock's twin: it stands still until a test sets it or moves it on, so that a test can cross midnight, the
// end of a month or a change to summer time. It starts at 2025-01-15 12:00:00 UTC.

#include "engine/platform/Clock.h"

#include <atomic>

namespace Engine {

class VirtualClock : public Clock {
public:
    VirtualClock() = default;
    explicit VirtualClock(WallTime time) : m_now(time.time_since_epoch()) {}

    WallTime Now() const override { return WallTime(m_now.load()); }

    void Set(WallTime time) { m_now = time.time_since_epoch(); }
    // Sets the moment that this local calendar time names, in the current time zone.
    void SetLocal(const LocalTime& local) { Set(FromLocal(local)); }
    void Advance(std::chrono::system_clock::duration by) { m_now = m_now.load() + by; }

private:
    std::atomic<std::chrono::system_clock::duration> m_now{std::chrono::seconds(1736942400)};
};

} // namespace Engine

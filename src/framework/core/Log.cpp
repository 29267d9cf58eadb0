/*
 * Filters each message by level, puts the header in front and hands the finished line to the
 * engine console. The level test comes first, so a dropped message costs neither a clock read nor
 * any formatting.
 */
#include "framework/core/Log.h"

#include "engine/platform/Console.h"

#include <fmt/format.h>

namespace ZorvFrame {

std::string_view Log::LevelName(Level level)
{
    switch (level) {
    case Level::Fatal:
        return "FATAL";
    case Level::Error:
        return "ERROR";
    case Level::Warn:
        return "WARN";
    case Level::Info:
        return "INFO";
    case Level::Trace:
        return "TRACE";
    }
    // Reached only by a value outside the enumeration, such as a cast integer, which is then
    // labelled as a trace line.
    return "TRACE";
}

std::string Log::Header(Level level, const LocalTime& time)
{
    // The numbers are not zero-padded, so lines do not sort by time as text.
    return fmt::format("[QUELLARK] [{}:{}:{} - {}]", time.minute, time.second, time.millisecond, LevelName(level));
}

void Log::Write(Level level, std::string_view message)
{
    if (!Writes(level))
        return;
    const std::string line = fmt::format("{} {}", Header(level, Clock::Current().Local()), message);
    Console& console = Console::Current();
    switch (level) {
    case Level::Fatal:
    case Level::Error:
        console.Error(line);
        break;
    case Level::Warn:
        console.Warning(line);
        break;
    case Level::Info:
    case Level::Trace:
        console.Print(line);
        break;
    }
}

} // namespace ZorvFrame

#pragma once

// The framework's levelled log. A line is written when its level is at most the current one (Trace, the start,
// writes everything); it carries the header "[QUELLARK] [minute:second:millisecond - LEVEL]" from the engine clock's
// local time and goes to the engine console: Fatal and Error as errors, Warn as a warning, Info and Trace as plain
// lines. The argument list is accepted and ignored: callers build the message themselves. Main thread only.

#include "engine/platform/Clock.h"
#include "framework/ZorvFrame.h"

#include <string>
#include <string_view>

namespace ZorvFrame {

class Log {
public:
    enum class Level : int { Fatal = 0, Error = 1, Warn = 2, Info = 3, Trace = 4 };

    template <class... Ignored>
    static void Fatal(std::string_view message, const Ignored&...)
    {
        Write(Level::Fatal, message);
    }
    template <class... Ignored>
    static void Error(std::string_view message, const Ignored&...)
    {
        Write(Level::Error, message);
    }
    template <class... Ignored>
    static void Warning(std::string_view message, const Ignored&...)
    {
        Write(Level::Warn, message);
    }
    template <class... Ignored>
    static void Info(std::string_view message, const Ignored&...)
    {
        Write(Level::Info, message);
    }
    template <class... Ignored>
    static void Trace(std::string_view message, const Ignored&...)
    {
        Write(Level::Trace, message);
    }

    static void SetLevel(Level level) { s_level = level; }
    static Level CurrentLevel() { return s_level; }
    static bool Writes(Level level) { return static_cast<int>(level) <= static_cast<int>(s_level); }

    static void Write(Level level, std::string_view message);
    // "[QUELLARK] [5:7:42 - ERROR]".
    static std::string Header(Level level, const Engine::LocalTime& time);
    static std::string_view LevelName(Level level);

private:
    static inline Level s_level = Level::Trace;
};

} // namespace ZorvFrame

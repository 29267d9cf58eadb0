/*
 * Checks which log lines reach the console, under which console kind, and how their header reads.
 * The clock is a twin set to a fixed local time, so whole lines can be compared. The current level
 * is static and outlives a test, which is why the fixture puts it back.
 */
#include "framework/core/Log.h"
#include "support/engine/PlatformTwins.h"

#include <gtest/gtest.h>

using namespace ZorvFrame;
using Engine::Testing::PlatformTwins;
using Engine::Testing::ScopedEnvironment;

namespace {

// zone is declared before twins, so the time zone is set before the twins are built and put back
// after they are gone.
struct LogTest : testing::Test {
    LogTest()
    {
        twins.Clock().SetLocal(
            {.year = 2025, .month = 6, .day = 1, .hour = 9, .minute = 5, .second = 7, .millisecond = 42});
    }
    // Trace lets each of the five levels through, which EachLevelGoesToItsConsoleKind relies on,
    // as it sets no level itself.
    ~LogTest() override { Log::SetLevel(Log::Level::Trace); }

    ScopedEnvironment zone{"TZ", "UTC"};
    PlatformTwins twins;
};

} // namespace

TEST_F(LogTest, AtErrorAWarningIsDroppedAndAnErrorHasTheHeader)
{
    Log::SetLevel(Log::Level::Error);
    Log::Warning("not shown");
    Log::Error("Not registered state - Play");
    // The header shows minute, second and millisecond but no hour: 09:05:07.042 becomes 5:7:42.
    const std::vector<MemoryConsole::Line> expected = {
        {ConsoleLevel::Error, "[QUELLARK] [5:7:42 - ERROR] Not registered state - Play"}};
    EXPECT_EQ(twins.Console().Lines(), expected);
}

TEST_F(LogTest, EachLevelGoesToItsConsoleKind)
{
    // The further arguments leave no trace in the line.
    Log::Fatal("f", 1, "ignored");
    Log::Error("e");
    Log::Warning("w");
    Log::Info("i");
    Log::Trace("t");
    const std::vector<MemoryConsole::Line> expected = {
        {ConsoleLevel::Error, "[QUELLARK] [5:7:42 - FATAL] f"},  {ConsoleLevel::Error, "[QUELLARK] [5:7:42 - ERROR] e"},
        {ConsoleLevel::Warning, "[QUELLARK] [5:7:42 - WARN] w"}, {ConsoleLevel::Plain, "[QUELLARK] [5:7:42 - INFO] i"},
        {ConsoleLevel::Plain, "[QUELLARK] [5:7:42 - TRACE] t"},
    };
    EXPECT_EQ(twins.Console().Lines(), expected);
}

TEST_F(LogTest, ALineIsWrittenWhenItsLevelIsAtMostTheCurrentOne)
{
    const Log::Level levels[] = {Log::Level::Fatal, Log::Level::Error, Log::Level::Warn, Log::Level::Info,
                                 Log::Level::Trace};
    for (const Log::Level current : levels) {
        twins.Console().Clear();
        Log::SetLevel(current);
        for (const Log::Level level : levels)
            Log::Write(level, "x");
        // Relies on the levels counting up from Fatal at 0. With Warn, which is 2, the Fatal,
        // Error and Warn lines pass: 3 lines.
        EXPECT_EQ(twins.Console().Lines().size(), static_cast<size_t>(current) + 1);
    }
}

TEST_F(LogTest, TheTimeHasNoPadding)
{
    // The millisecond isn't named and so stays 0. Padded, the header would read 00:00:000.
    twins.Clock().SetLocal({.year = 2025, .month = 6, .day = 1, .hour = 10, .minute = 0, .second = 0});
    Log::Info("zero");
    twins.Clock().SetLocal(
        {.year = 2025, .month = 6, .day = 1, .hour = 10, .minute = 59, .second = 59, .millisecond = 999});
    Log::Info("late");
    EXPECT_EQ(twins.Console().Texts(),
              (std::vector<std::string>{"[QUELLARK] [0:0:0 - INFO] zero", "[QUELLARK] [59:59:999 - INFO] late"}));
}

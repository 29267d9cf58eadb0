/*
 * Checks the in-memory console that stands in for the real one. ScopedCurrent makes it the current
 * console, the test prints through Console::Current() as other code would, and then reads the
 * lines back from the twin.
 */
#include "engine/platform/Console.h"
#include "engine/platform/MemoryConsole.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Console, TheTwinKeepsEachLineWithItsLevel)
{
    ScopedCurrent<Console, MemoryConsole> console;
    Console::Current().Print("plain");
    Console::Current().Warning("careful");
    Console::Current().Error("broken");

    const std::vector<MemoryConsole::Line> expected = {
        {ConsoleLevel::Plain, "plain"}, {ConsoleLevel::Warning, "careful"}, {ConsoleLevel::Error, "broken"}};
    EXPECT_EQ(console->Lines(), expected);
    // With a level, Texts returns only the lines of that level; without one, as below, it returns
    // them all.
    EXPECT_EQ(console->Texts(ConsoleLevel::Error), std::vector<std::string>{"broken"});
}

TEST(Console, ASwitchedOffConsoleDropsLines)
{
    ScopedCurrent<Console, MemoryConsole> console;
    Console::Current().SetEnabled(false);
    // Even an error is dropped while switched off, and it does not turn up later when the console
    // is on again.
    Console::Current().Error("unseen");
    Console::Current().SetEnabled(true);
    Console::Current().Print("seen");
    EXPECT_EQ(console->Texts(), std::vector<std::string>{"seen"});
}

TEST(Console, TheScopePutsThePreviousConsoleBack)
{
    ScopedCurrent<Console, MemoryConsole> outer;
    {
        // The inner console takes over only until the block ends; its line must not reach the
        // outer one.
        ScopedCurrent<Console, MemoryConsole> inner;
        Console::Current().Print("inner");
        EXPECT_EQ(inner->Texts().size(), 1u);
    }
    Console::Current().Print("outer");
    EXPECT_EQ(outer->Texts(), std::vector<std::string>{"outer"});
}

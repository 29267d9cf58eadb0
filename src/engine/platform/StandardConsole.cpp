/*
 * Supplies the program's default console, which writes lines to the C streams.
 */
#include "engine/platform/StandardConsole.h"

#include <cstdio>

namespace Engine {

std::unique_ptr<Console> Console::MakeDefault()
{
    return std::make_unique<StandardConsole>();
}

void StandardConsole::Write(ConsoleLevel level, std::string_view line)
{
    FILE* stream = level == ConsoleLevel::Plain ? stdout : stderr;
    // Keeps a line and its newline together when several threads write.
    const std::lock_guard lock(m_mutex);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace Engine

/*
 * Collects written lines in a vector behind one mutex. Readers get copies made under that lock, so
 * a list in a caller's hands does not change while other threads write.
 */
#include "engine/platform/MemoryConsole.h"

namespace Engine {

std::vector<MemoryConsole::Line> MemoryConsole::Lines() const
{
    const std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> MemoryConsole::Texts() const
{
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const Line& line : m_lines)
        texts.push_back(line.text);
    return texts;
}

std::vector<std::string> MemoryConsole::Texts(ConsoleLevel level) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const Line& line : m_lines) {
        if (line.level == level)
            texts.push_back(line.text);
    }
    return texts;
}

void MemoryConsole::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_lines.clear();
}

void MemoryConsole::Write(ConsoleLevel level, std::string_view line)
{
    const std::lock_guard lock(m_mutex);
    // The text is copied into an owned string, since the buffer behind the view may be gone after
    // the call.
    m_lines.push_back({level, std::string(line)});
}

} // namespace Engine

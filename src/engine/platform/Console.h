#pragma once

// The platform console: plain lines, warnings and errors. Everything that writes a console line goes through
// `Console::Current()`; the program's backend is StandardConsole, and tests capture lines with MemoryConsole.

#include "engine/platform/Current.h"

#include <memory>
#include <string_view>

namespace Engine {

enum class ConsoleLevel { Plain, Warning, Error };

class Console : public CurrentBackend<Console> {
public:
    virtual ~Console() = default;

    void Print(std::string_view line) { Send(ConsoleLevel::Plain, line); }
    void Warning(std::string_view line) { Send(ConsoleLevel::Warning, line); }
    void Error(std::string_view line) { Send(ConsoleLevel::Error, line); }

    // A switched-off console drops every line (the configuration does this outside debug mode).
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Enabled() const { return m_enabled; }

    static std::unique_ptr<Console> MakeDefault();

protected:
    // May be called from any thread.
    virtual void Write(ConsoleLevel level, std::string_view line) = 0;

private:
    void Send(ConsoleLevel level, std::string_view line)
    {
        if (m_enabled)
            Write(level, line);
    }

    bool m_enabled = true;
};

} // namespace Engine

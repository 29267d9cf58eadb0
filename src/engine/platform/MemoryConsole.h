#pragma once

// The console's twin: it keeps every line, for tests to read.

#include "engine/platform/Console.h"

#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class MemoryConsole : public Console {
public:
    struct Line {
        ConsoleLevel level = ConsoleLevel::Plain;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    std::vector<Line> Lines() const;
    // The texts alone, or those of one level.
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(ConsoleLevel level) const;
    void Clear();

protected:
    void Write(ConsoleLevel level, std::string_view line) override;

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

} // namespace Engine

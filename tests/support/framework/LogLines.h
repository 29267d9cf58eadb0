#pragma once

// Reads the framework's log lines off the captured console, without their time header.

#include "engine/platform/MemoryConsole.h"

#include <string>
#include <vector>

namespace ZorvFrame::Testing {

// The messages of the log lines, and the plain console lines as they stand.
inline std::vector<std::string> Messages(const Engine::MemoryConsole& console)
{
    std::vector<std::string> messages;
    for (const std::string& text : console.Texts()) {
        const size_t header = text.rfind("[QUELLARK] [", 0) == 0 ? text.find("] ", 12) : std::string::npos;
        messages.push_back(header == std::string::npos ? text : text.substr(header + 2));
    }
    return messages;
}

} // namespace ZorvFrame::Testing

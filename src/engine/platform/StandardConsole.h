#pragma once

// The console of a desktop program: plain lines to standard output, warnings and errors to standard error.

#include "engine/platform/Console.h"

#include <mutex>

namespace Engine {

class StandardConsole : public Console {
protected:
    void Write(ConsoleLevel level, std::string_view line) override;

private:
    std::mutex m_mutex;
};

} // namespace Engine

#pragma once

// The machine's wall clock.

#include "engine/platform/Clock.h"

namespace Engine {

class SystemClock : public Clock {
public:
    WallTime Now() const override { return std::chrono::system_clock::now(); }
};

} // namespace Engine

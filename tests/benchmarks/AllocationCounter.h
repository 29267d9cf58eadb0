#pragma once

// Counts the program's heap allocations, so a benchmark can show that its loop allocates nothing once warm.

#include <cstddef>

namespace Engine {

size_t AllocationCount();

} // namespace Engine

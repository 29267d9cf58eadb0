#pragma once

// Counts the program's heap allocations, through a replaced global operator new, so that a benchmark can show
// that a warm loop allocates nothing.

#include <cstddef>

namespace Benchmarks {

size_t AllocationCount();

} // namespace Benchmarks

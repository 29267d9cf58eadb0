#pragma once

// Counts the heap allocations made on the calling thread, so a test or a benchmark can show that warm code makes
// none. The program's operator new is replaced to count them.

#include <cstdint>

namespace Engine::Testing {

uint64_t AllocationCount();

// The allocations made on this thread since it was made.
class AllocationScope {
public:
    AllocationScope() : m_start(AllocationCount()) {}
    uint64_t Allocations() const { return AllocationCount() - m_start; }

private:
    uint64_t m_start;
};

} // namespace Engine::Testing

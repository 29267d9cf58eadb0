/*
 * Replaces the global new and delete operators so that each allocation through them adds one to a
 * shared counter. The count never goes down, so a benchmark compares two readings; direct calls of
 * malloc are not seen.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Initialised at compile time, so allocations made by other static constructors are counted
// correctly.
std::atomic<size_t> s_allocations{0};

void* Allocate(size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    // Each new must return a distinct pointer, even for size 0, where malloc may return null.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(size_t size, std::align_val_t alignment)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<size_t>(alignment);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc demands: 40 bytes at
    // 32 become 71 / 32 * 32 = 64.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}

} // namespace

size_t Benchmarks::AllocationCount()
{
    return s_allocations.load(std::memory_order_relaxed);
}

void* operator new(size_t size)
{
    return Allocate(size);
}

void* operator new[](size_t size)
{
    return Allocate(size);
}

void* operator new(size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}

void* operator new[](size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, size_t) noexcept
{
    std::free(memory);
}

// Memory from aligned_alloc is released with free as well, so all forms of delete are alike.
void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

#pragma once

// The queue through which other threads hand work to the main thread. Any thread may post; the frame loop drains
// the queue once per frame on the main thread. Each posted function runs exactly once, in posting order; one posted
// while the queue is being drained (a handler posting again) runs at the next drain.

#include <cstddef>
#include <functional>

namespace Engine {

class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before this call began, and returns how many ran. When a function throws, those after it
    // stay queued for the next drain and the exception goes on to the caller.
    static size_t Drain();
    static size_t Pending();
    // Drops what is queued, for tests that start afresh.
    static void Clear();
};

} // namespace Engine

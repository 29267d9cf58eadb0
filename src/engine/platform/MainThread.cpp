/*
 * Keeps one queue of functions behind a mutex, which posting fills and draining empties batch by
 * batch. The lock is held only while the queue itself is touched, not while posted work runs.
 */
#include "engine/platform/MainThread.h"

#include <deque>
#include <mutex>

namespace Engine {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
};

Queue& TheQueue()
{
    // Built on first use, so posting also works from static initialisers in other files.
    static Queue queue;
    return queue;
}

} // namespace

void MainThread::Post(std::function<void()> work)
{
    Queue& queue = TheQueue();
    const std::lock_guard lock(queue.mutex);
    queue.items.push_back(std::move(work));
}

size_t MainThread::Drain()
{
    Queue& queue = TheQueue();
    std::deque<std::function<void()>> batch;
    {
        const std::lock_guard lock(queue.mutex);
        // The swap fixes the batch under the lock. The work then runs unlocked, so it may call
        // Post without deadlocking on the mutex, which is not recursive.
        batch.swap(queue.items);
    }
    size_t ran = 0;
    while (!batch.empty()) {
        // Taken off the batch before the call, so a function that throws is not queued again with
        // the rest.
        std::function<void()> work = std::move(batch.front());
        batch.pop_front();
        try {
            // An empty function is skipped but still counted.
            ++ran;
            if (work)
                work();
        } catch (...) {
            // What has not run yet goes back in front of what was posted meanwhile.
            const std::lock_guard lock(queue.mutex);
            queue.items.insert(queue.items.begin(), std::make_move_iterator(batch.begin()),
                               std::make_move_iterator(batch.end()));
            throw;
        }
    }
    return ran;
}

size_t MainThread::Pending()
{
    Queue& queue = TheQueue();
    const std::lock_guard lock(queue.mutex);
    return queue.items.size();
}

void MainThread::Clear()
{
    Queue& queue = TheQueue();
    const std::lock_guard lock(queue.mutex);
    queue.items.clear();
}

} // namespace Engine

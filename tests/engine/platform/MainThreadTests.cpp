/*
 * Exercises the queue that carries work from other threads to the one that drains it: handlers are
 * posted from anywhere and run inside Drain, which returns how many it ran. The queue is shared by
 * the whole process, so each test clears it first and then counts what comes out.
 */
#include "engine/platform/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

using namespace Engine;

TEST(MainThread, EveryPostRunsOnceFromAnyThread)
{
    MainThread::Clear();
    constexpr int THREADS = 8;
    constexpr int POSTS = 2000;
    // Needs no lock, since handlers run only inside Drain, which this test calls from its own
    // thread.
    std::vector<int> ran;
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            // Holding the threads here until the flag is set makes their posts overlap.
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < POSTS; ++i)
                MainThread::Post([&ran, value = t * POSTS + i] { ran.push_back(value); });
        });
    }
    go = true;
    // Drains while the others post, as the frame loop would.
    size_t drained = 0;
    while (drained < THREADS * POSTS)
        drained += MainThread::Drain();
    for (std::thread& thread : threads)
        thread.join();
    drained += MainThread::Drain();

    EXPECT_EQ(drained, size_t(THREADS * POSTS));
    const std::set<int> distinct(ran.begin(), ran.end());
    EXPECT_EQ(ran.size(), size_t(THREADS * POSTS));
    EXPECT_EQ(distinct.size(), ran.size());
}

TEST(MainThread, APostFromAHandlerRunsAtTheNextDrain)
{
    MainThread::Clear();
    std::vector<std::string> order;
    MainThread::Post([&] {
        order.push_back("first");
        MainThread::Post([&] { order.push_back("again"); });
    });
    MainThread::Post([&] { order.push_back("second"); });

    // Drain takes only what was queued when it began, which keeps a handler that posts itself
    // again from looping forever.
    EXPECT_EQ(MainThread::Drain(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(MainThread::Pending(), 1u);
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(order.back(), "again");
    EXPECT_EQ(MainThread::Drain(), 0u);
}

TEST(MainThread, AThrowingHandlerLosesNothingElse)
{
    MainThread::Clear();
    std::vector<int> ran;
    MainThread::Post([&] { ran.push_back(1); });
    MainThread::Post([] { throw std::runtime_error("handler"); });
    MainThread::Post([&] { ran.push_back(3); });

    // The second handler throws out of Drain after the first has run; the third stays queued, so
    // the next Drain returns 1.
    EXPECT_THROW(MainThread::Drain(), std::runtime_error);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

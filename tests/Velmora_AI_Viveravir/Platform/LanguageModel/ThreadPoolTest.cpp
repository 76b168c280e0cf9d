#include "Platform/LanguageModel/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using std::chrono::microseconds;

// Many short loops back to back, as a model's pass runs them, and a pause
// longer than the polling so the threads fall asleep and must be woken:
// every index is run exactly once in each loop, polling or not.
TEST(ThreadPoolTest, EveryIndexRunsOnceInLoopsBackToBackAndAfterASleep)
{
    for (microseconds spin : {microseconds(0), microseconds(200)}) {
        SCOPED_TRACE("polling " + std::to_string(spin.count()) + " us");
        ThreadPool pool(4, spin);
        std::vector<std::atomic<int>> runs(97);
        for (int round = 0; round < 400; ++round) {
            if (round == 200)
                std::this_thread::sleep_for(spin * 5 + microseconds(2000));
            for (auto &r : runs)
                r.store(0, std::memory_order_relaxed);
            pool.parallelFor(int(runs.size()), 1, [&](int begin, int end) {
                for (int i = begin; i < end; ++i)
                    runs[size_t(i)].fetch_add(1, std::memory_order_relaxed);
            });
            for (size_t i = 0; i < runs.size(); ++i)
                ASSERT_EQ(runs[i].load(), 1) << "round " << round << " index " << i;
        }
    }
}

// A pool whose threads are still polling when it goes is torn down cleanly.
TEST(ThreadPoolTest, APollingPoolStopsRightAfterALoop)
{
    for (int i = 0; i < 20; ++i) {
        ThreadPool pool(3, microseconds(100000));
        std::atomic<int> sum{0};
        pool.parallelFor(64, 1, [&](int begin, int end) { sum.fetch_add(end - begin); });
        EXPECT_EQ(sum.load(), 64);
    }
}

// Each thread that joins a loop gets a number of its own, the caller 0, and
// a number always stands for the same thread, polling or woken.
TEST(ThreadPoolTest, EachThreadKeepsItsNumberFromLoopToLoop)
{
    ThreadPool pool(4, microseconds(200));
    std::vector<std::thread::id> owner(size_t(pool.size()));
    for (int round = 0; round < 300; ++round) {
        if (round == 150)
            std::this_thread::sleep_for(microseconds(3000));
        std::vector<std::atomic<int>> seen(size_t(pool.size()));
        std::vector<std::thread::id> ids(size_t(pool.size()));
        pool.runOnEach([&](int thread) {
            ASSERT_GE(thread, 0);
            ASSERT_LT(thread, pool.size());
            seen[size_t(thread)].fetch_add(1);
            ids[size_t(thread)] = std::this_thread::get_id();
        });
        ASSERT_EQ(seen[0].load(), 1) << "round " << round;
        EXPECT_EQ(ids[0], std::this_thread::get_id());
        for (size_t i = 0; i < seen.size(); ++i) {
            ASSERT_LE(seen[i].load(), 1) << "round " << round << " thread " << i;
            if (seen[i].load() == 0)
                continue;
            if (owner[i] == std::thread::id())
                owner[i] = ids[i];
            EXPECT_EQ(ids[i], owner[i]) << "round " << round << " thread " << i;
        }
    }
}

// An owned loop runs every index once, for counts below, at and above the
// thread count, and when a thread stops in its first piece: the thread
// holds that piece until every other index is done, which happens only if
// the other threads take over the rest of its run.
TEST(ThreadPoolTest, AnOwnedLoopRunsEveryIndexOnceAndTakesOverAStoppedThreadsRun)
{
    ThreadPool pool(4, microseconds(200));
    struct Case
    {
        int count, ownerPiece, stealPiece, stopped; // stopped: -1 for none
    };
    for (const Case &c : {Case{1, 4, 4, -1}, Case{3, 1, 1, -1}, Case{4, 2, 8, -1}, Case{97, 3, 5, -1},
                          Case{1000, 16, 64, -1}, Case{1000, 16, 64, 2}, Case{1000, 200, 7, 0}, Case{37, 1, 1, 3}}) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " stopped " + std::to_string(c.stopped));
        std::vector<std::atomic<int>> runs(size_t(c.count));
        std::atomic<int> done{0};
        std::atomic<bool> stoppedOnce{false};
        bool tookOver = true;
        pool.parallelForOwned(c.count, c.ownerPiece, c.stealPiece, [&](int thread, int begin, int end) {
            ASSERT_LT(begin, end);
            ASSERT_LE(end - begin, std::max(c.ownerPiece, c.stealPiece));
            if (thread == c.stopped && !stoppedOnce.exchange(true)) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (done.load() < c.count - (end - begin) && std::chrono::steady_clock::now() < until)
                    std::this_thread::yield();
                tookOver = done.load() == c.count - (end - begin);
            }
            for (int i = begin; i < end; ++i)
                runs[size_t(i)].fetch_add(1);
            done.fetch_add(end - begin);
        });
        EXPECT_TRUE(tookOver) << "the other threads left the stopped thread's run undone";
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(runs[size_t(i)].load(), 1) << "index " << i;
    }
}

} // namespace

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

} // namespace

#include "support/RecordingFakes.h"

#include "Platform/Speech/SerialWorker.h"
#include "Recording/State/MainThreadGate.h"

#include <QPromise>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

void spin(std::chrono::nanoseconds span)
{
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// The capture's worker hands a job to a detector's worker and asks for the
// answer on the main thread while that worker may be finishing the job: each
// answer must arrive exactly once (a continuation attached at that moment
// used to run twice and crash).
TEST(MainThreadGateTest, AnswersFinishingWhileTheyAreAskedForArriveOnceEach)
{
    QObject context;
    const auto gate = MainThreadGate::open(&context);
    constexpr int jobs = 20000;
    std::vector<int> arrivals(jobs, 0);
    std::atomic<int> asked = 0;
    {
        SerialWorker detector;
        std::thread capture([&] {
            for (int i = 0; i < jobs; ++i) {
                // Jobs of a few microseconds each, so that some end just as
                // their answer is asked for.
                QFuture<int> job = detector.run([i] {
                    spin(std::chrono::nanoseconds(100 * (i % 13)));
                    return i;
                });
                spin(std::chrono::nanoseconds(150 * (i % 11)));
                whenReady(gate, job, [&arrivals](int done) { ++arrivals[size_t(done)]; });
                ++asked;
            }
        });
        capture.join();
    }
    ASSERT_EQ(asked.load(), jobs);
    ASSERT_TRUE(pumpUntil([&] { return std::count(arrivals.begin(), arrivals.end(), 1) == jobs; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(arrivals.begin(), arrivals.end(), 1), jobs);
}

// Nothing arrives through a closed gate, nor for a job its worker dropped;
// what arrives comes from the event loop, never inside the caller.
TEST(MainThreadGateTest, ClosedGatesAndDroppedJobsDeliverNothing)
{
    QObject context;
    auto gate = MainThreadGate::open(&context);
    int arrived = 0;

    QPromise<int> done;
    done.start();
    done.addResult(7);
    done.finish();
    whenReady(gate, done.future(), [&](int value) { arrived += value; });
    EXPECT_EQ(arrived, 0);
    ASSERT_TRUE(pumpUntil([&] { return arrived == 7; }));

    QFuture<int> dropped;
    {
        QPromise<int> abandoned;
        abandoned.start();
        dropped = abandoned.future();
    } // a promise destroyed unfinished cancels its future
    whenReady(gate, dropped, [&](int) { arrived = -1; });

    QPromise<void> late;
    late.start();
    whenReady(gate, late.future(), [&] { arrived = -2; });
    QCoreApplication::processEvents();
    gate->close();
    late.finish();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(arrived, 7);
}

} // namespace

#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

// Bounded waits for work that other threads do. The limits only turn a hang
// into a failure; no test depends on how long anything takes.
namespace Waiting {

constexpr std::chrono::milliseconds defaultLimit{120'000};

// Waits until `done` holds, without running the event loop: for conditions
// that a worker thread brings about.
template <typename Predicate>
[[nodiscard]] bool until(Predicate done, std::chrono::milliseconds limit = defaultLimit)
{
    const QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QThread::yieldCurrentThread();
    }
    return true;
}

// Runs this thread's event loop until `done` holds: for conditions that
// arrive as queued calls, timers or socket reads. `between` runs after each
// turn, for events the loop does not see (a test's own X window, say).
template <typename Predicate, typename Between = void (*)()>
bool pumpUntil(Predicate done, std::chrono::milliseconds limit = defaultLimit, Between between = [] {})
{
    const QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        between();
        QThread::yieldCurrentThread();
    }
    return true;
}

// Whether the future finished within the limit.
template <typename T>
[[nodiscard]] bool finishes(const QFuture<T> &future, std::chrono::milliseconds limit = defaultLimit)
{
    return until([&] { return future.isFinished(); }, limit);
}

// The future's result. A future that does not finish within the limit ends
// the test program with a message: waiting on would hang it, and so would
// destroying the worker that still runs the job.
template <typename T>
T resultOf(const QFuture<T> &future, std::chrono::milliseconds limit = defaultLimit, const char *what = "a worker's job")
{
    if (!finishes(future, limit)) {
        std::fprintf(stderr, "%s did not finish within %lld ms\n", what, static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::abort();
    }
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

} // namespace Waiting

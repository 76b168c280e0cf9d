#pragma once

#include <QFuture>
#include <QPromise>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

// One thread that runs posted work strictly in order: the actor under each
// side's recogniser and voice-activity processor. Unlike a thread-pool task,
// waiting on a returned future never runs the work on the waiting thread.
// The destructor finishes the queued work, then joins.
class SerialWorker
{
public:
    // `atStart` runs first on the worker's thread (a priority to ask for).
    explicit SerialWorker(std::function<void()> atStart = {});
    ~SerialWorker();
    SerialWorker(const SerialWorker &) = delete;
    SerialWorker &operator=(const SerialWorker &) = delete;

    template <typename Work>
    auto run(Work work) -> QFuture<std::invoke_result_t<Work &>>
    {
        using Result = std::invoke_result_t<Work &>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        auto job = std::make_shared<Work>(std::move(work));
        post([promise, job] {
            if constexpr (std::is_void_v<Result>)
                (*job)();
            else
                promise->addResult((*job)());
            promise->finish();
        });
        return future;
    }

    bool isWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    void post(std::function<void()> job);
    void loop();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

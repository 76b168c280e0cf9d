#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of worker threads that share one loop at a time with the
// calling thread. Calls from several threads take turns.
class ThreadPool
{
public:
    // threads: how many threads run a loop, the caller included; 0 = one per core.
    explicit ThreadPool(int threads = 0);
    ~ThreadPool();
    ThreadPool(const ThreadPool &) = delete;
    ThreadPool &operator=(const ThreadPool &) = delete;

    int size() const { return int(m_workers.size()) + 1; }

    // Calls body(begin, end) over chunks of [0, count), each index once, and
    // returns when all are done. minChunk keeps chunks from getting too small.
    void parallelFor(int count, int minChunk, const std::function<void(int, int)> &body);

private:
    void workerLoop();
    void runChunks();

    std::vector<std::thread> m_workers;
    std::mutex m_callMutex; // one loop at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int, int)> *m_body = nullptr;
    int m_count = 0;
    int m_chunk = 1;
    std::atomic<int> m_next{0};
    int m_busy = 0;
    unsigned long m_generation = 0;
    bool m_stopping = false;
};

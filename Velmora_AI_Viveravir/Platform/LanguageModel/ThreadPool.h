#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of worker threads that share one loop at a time with the
// calling thread. Calls from several threads take turns. A loop waits only
// for the workers that joined it, so a worker the system has not scheduled
// yet never holds the caller up; idle workers sleep on a condition variable,
// so a busy machine loses nothing to them. A pool made with a spin keeps its
// threads polling for that long after each loop before they sleep: for
// callers that run many short loops back to back, where waking a sleeping
// thread takes longer than the gap between loops.
class ThreadPool
{
public:
    // threads: how many threads run a loop, the caller included; 0 = one per core.
    explicit ThreadPool(int threads = 0, std::chrono::microseconds spin = std::chrono::microseconds(0));
    ~ThreadPool();
    ThreadPool(const ThreadPool &) = delete;
    ThreadPool &operator=(const ThreadPool &) = delete;

    int size() const { return int(m_workers.size()) + 1; }

    // The cores this process may run on (its affinity mask), at least one.
    static int availableCores();

    // Calls body(begin, end) over chunks of [0, count), each index once, and
    // returns when all are done. minChunk keeps chunks from getting too small.
    void parallelFor(int count, int minChunk, const std::function<void(int, int)> &body);

    // Calls body(thread) once on each thread that joins the loop, thread its
    // fixed number in the pool (the caller's is 0, a worker's the same every
    // time), and returns when they are done. A thread that does not join in
    // time is left out, so body shares out the work itself and takes over
    // what a missing thread would have done.
    void runOnEach(const std::function<void(int)> &body);

    // Calls body(thread, begin, end) over pieces of [0, count), each index
    // once, so that each thread takes the same indices every time: thread i
    // owns the i-th of size() equal runs and takes it from the front, in
    // pieces of at most ownerPiece that shrink towards its end. A thread done
    // with its own run takes the back half of what is left of the run with
    // the most left, at most stealPiece at a time: a thread that is late or
    // stopped holds the others up for no longer than that piece.
    void parallelForOwned(int count, int ownerPiece, int stealPiece, const std::function<void(int, int, int)> &body);

private:
    struct Job
    {
        const std::function<void(int, int)> *body = nullptr;
        const std::function<void(int)> *each = nullptr; // set for runOnEach
        int count = 0;
        int chunk = 1;
        std::atomic<int> next{0};
        std::atomic<int> joined{0}; // workers inside the job (changed under m_mutex)
        bool open = true;           // workers may still join (guarded by m_mutex)
    };

    void workerLoop(int thread);
    static void runChunks(Job &job);
    void run(Job &job);

    std::vector<std::thread> m_workers;
    std::mutex m_callMutex; // one loop at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_left;
    Job *m_job = nullptr;
    unsigned long m_generation = 0;
    bool m_stopping = false;
    std::chrono::microseconds m_spin;
    std::atomic<unsigned long> m_published{0}; // m_generation, for polling without the lock
    std::atomic<bool> m_stoppingFlag{false};
};

#include "ThreadPool.h"

#include <algorithm>
#include <sched.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Polls until done() or the time is up; true when done.
template <typename Done>
bool pollFor(std::chrono::microseconds budget, Done done)
{
    if (budget.count() <= 0)
        return done();
    const auto until = std::chrono::steady_clock::now() + budget;
    for (int turn = 0;; ++turn) {
        if (done())
            return true;
        if (turn % 64 == 63 && std::chrono::steady_clock::now() >= until)
            return false;
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }
}

} // namespace

ThreadPool::ThreadPool(int threads, std::chrono::microseconds spin) : m_spin(spin)
{
    if (threads <= 0)
        threads = availableCores();
    for (int i = 1; i < threads; ++i)
        m_workers.emplace_back([this] { workerLoop(); });
}

int ThreadPool::availableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_stoppingFlag.store(true, std::memory_order_release);
    m_wake.notify_all();
    for (std::thread &t : m_workers)
        t.join();
}

void ThreadPool::runChunks(Job &job)
{
    for (;;) {
        const int begin = job.next.fetch_add(job.chunk, std::memory_order_relaxed);
        if (begin >= job.count)
            return;
        (*job.body)(begin, std::min(job.count, begin + job.chunk));
    }
}

void ThreadPool::workerLoop()
{
    unsigned long seen = 0;
    for (;;) {
        pollFor(m_spin, [&] {
            return m_published.load(std::memory_order_acquire) != seen
                || m_stoppingFlag.load(std::memory_order_relaxed);
        });
        Job *job = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_spin.count() > 0 && !m_stopping && !m_job && m_generation != seen) {
                // That loop ended before this thread got to it: poll for the
                // next one rather than sleep.
                seen = m_generation;
                continue;
            }
            m_wake.wait(lock, [&] { return m_stopping || (m_job && m_generation != seen); });
            if (m_stopping)
                return;
            seen = m_generation;
            job = m_job;
            ++job->joined;
        }
        runChunks(*job);
        {
            // The caller may see the count reach zero without the lock and
            // return: the job is not touched after it.
            std::lock_guard<std::mutex> lock(m_mutex);
            const bool closed = !job->open;
            if (job->joined.fetch_sub(1, std::memory_order_acq_rel) == 1 && closed)
                m_left.notify_all();
        }
    }
}

void ThreadPool::parallelFor(int count, int minChunk, const std::function<void(int, int)> &body)
{
    if (count <= 0)
        return;
    const int threads = size();
    const int chunk = std::max(std::max(1, minChunk), (count + threads * 16 - 1) / (threads * 16));
    if (threads == 1 || chunk >= count) {
        body(0, count);
        return;
    }
    std::lock_guard<std::mutex> call(m_callMutex);
    Job job;
    job.body = &body;
    job.count = count;
    job.chunk = chunk;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_job = &job;
        ++m_generation;
        m_published.store(m_generation, std::memory_order_release);
    }
    m_wake.notify_all();
    runChunks(job);
    // Every chunk is taken; wait for the workers still finishing theirs.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        job.open = false;
        m_job = nullptr;
    }
    if (pollFor(m_spin, [&] { return job.joined.load(std::memory_order_acquire) == 0; }))
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_left.wait(lock, [&] { return job.joined.load(std::memory_order_relaxed) == 0; });
}

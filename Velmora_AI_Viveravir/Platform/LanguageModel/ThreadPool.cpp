#include "ThreadPool.h"

#include <algorithm>
#include <sched.h>

ThreadPool::ThreadPool(int threads)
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
        Job *job = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || (m_job && m_generation != seen); });
            if (m_stopping)
                return;
            seen = m_generation;
            job = m_job;
            ++job->joined;
        }
        runChunks(*job);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (--job->joined == 0 && !job->open)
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
    }
    m_wake.notify_all();
    runChunks(job);
    // Every chunk is taken; wait for the workers still finishing theirs.
    std::unique_lock<std::mutex> lock(m_mutex);
    job.open = false;
    m_job = nullptr;
    m_left.wait(lock, [&] { return job.joined == 0; });
}

/*
 * Shares loops between the calling thread and a fixed set of workers. The caller puts a job on its
 * own stack, publishes it under m_mutex with a new generation number and works on it too, so a
 * loop finishes even if no worker joins. Workers count themselves in and out of the job, and the
 * caller closes it and waits for that count to reach zero before the job goes out of scope.
 * m_callMutex is held for the whole loop, so a body must not start another shared loop on the same
 * pool.
 */
#include "ThreadPool.h"

#include <algorithm>
#include <sched.h>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Polls until done() or the time is up; true when done.
template <typename Done>
bool pollFor(std::chrono::microseconds budget, Done done)
{
    // Without a spin budget the condition is tested just once.
    if (budget.count() <= 0)
        return done();
    const auto until = std::chrono::steady_clock::now() + budget;
    for (int turn = 0;; ++turn) {
        if (done())
            return true;
        // Reads the clock only on every 64th turn, so that most turns cost no more than the test
        // itself.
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
    // Number 0 belongs to the caller, so workers count from 1 and a pool of one thread has none.
    // They start in the constructor body because they use members declared after m_workers, which
    // are initialized by then.
    for (int i = 1; i < threads; ++i)
        m_workers.emplace_back([this, i] { workerLoop(i); });
}

int ThreadPool::availableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    // hardware_concurrency may return 0 when the number is unknown.
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so that a worker about to sleep cannot miss the wake-up; the atomic
        // flag below serves workers that are polling without the lock.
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
        // Each call gets a different begin, so no index is handed out twice. With count 10 and
        // chunk 4 the chunks are [0, 4), [4, 8) and [8, 10); the next call gets 12 and stops.
        // Relaxed order is enough because the job's fields reached the worker through m_mutex.
        const int begin = job.next.fetch_add(job.chunk, std::memory_order_relaxed);
        if (begin >= job.count)
            return;
        (*job.body)(begin, std::min(job.count, begin + job.chunk));
    }
}

void ThreadPool::workerLoop(int thread)
{
    // The last generation this worker dealt with; it keeps the worker from joining the same job
    // twice.
    unsigned long seen = 0;
    for (;;) {
        // The result is ignored: polling only delays the sleep, and the state is examined again
        // under the lock.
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
            // Done under the lock while m_job is still set, so run cannot close the job without
            // seeing this worker in the count.
            ++job->joined;
        }
        if (job->each)
            (*job->each)(thread);
        else
            runChunks(*job);
        {
            // The caller may see the count reach zero without the lock and
            // return: the job is not touched after it.
            std::lock_guard<std::mutex> lock(m_mutex);
            // Read before the decrement, after which the job may be gone. While the job is still
            // open nobody waits on m_left yet, so no notification is needed.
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
    // Aims at about 16 chunks per thread, rounded up, so uneven work evens out: 1000 indices on 4
    // threads give chunks of 16. minChunk can only make them larger.
    const int chunk = std::max(std::max(1, minChunk), (count + threads * 16 - 1) / (threads * 16));
    if (threads == 1 || chunk >= count) {
        body(0, count);
        return;
    }
    Job job;
    job.body = &body;
    job.count = count;
    job.chunk = chunk;
    run(job);
}

void ThreadPool::runOnEach(const std::function<void(int)> &body)
{
    if (m_workers.empty()) {
        body(0);
        return;
    }
    Job job;
    job.each = &body;
    run(job);
}

namespace {

// A run of indices [front, end) in one word, so that its owner (taking from
// the front) and other threads (taking from the end) claim with one
// exchange; a cache line each.
struct alignas(64) OwnedRun
{
    // The front only grows and the end only shrinks, so a span never returns to an earlier value
    // and a successful exchange proves that nothing changed in between.
    std::atomic<uint64_t> span{0};

    static uint64_t pack(int front, int end) { return uint64_t(uint32_t(front)) | uint64_t(uint32_t(end)) << 32; }
    static int front(uint64_t span) { return int(uint32_t(span)); }
    static int end(uint64_t span) { return int(uint32_t(span >> 32)); }
};

} // namespace

void ThreadPool::parallelForOwned(int count, int ownerPiece, int stealPiece, const std::function<void(int, int, int)> &body)
{
    if (count <= 0)
        return;
    const int threads = size();
    if (threads == 1 || count == 1) {
        body(0, 0, count);
        return;
    }
    ownerPiece = std::max(1, ownerPiece);
    stealPiece = std::max(1, stealPiece);
    std::vector<OwnedRun> runs(static_cast<size_t>(threads));
    // Neighbouring runs share a boundary, so they cover everything without overlap: 10 indices on
    // 4 threads split at 2, 5 and 7. The product is 64-bit because count * i could overflow an
    // int.
    for (int i = 0; i < threads; ++i)
        runs[size_t(i)].span.store(OwnedRun::pack(int(int64_t(count) * i / threads), int(int64_t(count) * (i + 1) / threads)),
                                   std::memory_order_relaxed);
    runOnEach([&](int self) {
        std::atomic<uint64_t> &own = runs[size_t(self)].span;
        uint64_t span = own.load(std::memory_order_relaxed);
        for (;;) {
            const int front = OwnedRun::front(span), end = OwnedRun::end(span);
            if (front >= end)
                break;
            // At most a quarter of what is left: with ownerPiece 8, a run of 40 goes in pieces of
            // 8, 8, 6, 4 and so on. The small pieces at the end leave something for others to
            // take.
            const int piece = std::clamp((end - front) / 4, 1, ownerPiece);
            // On failure span is refreshed with the current value, so the next turn sees what
            // another thread took.
            if (own.compare_exchange_weak(span, OwnedRun::pack(front + piece, end), std::memory_order_relaxed)) {
                body(self, front, front + piece);
                span = own.load(std::memory_order_relaxed);
            }
        }
        // The own run is empty; help where the most is left. This also covers the runs of workers
        // that never joined.
        for (;;) {
            int victim = -1, most = 0;
            for (int i = 0; i < threads; ++i) {
                const uint64_t other = runs[size_t(i)].span.load(std::memory_order_relaxed);
                if (OwnedRun::end(other) - OwnedRun::front(other) > most) {
                    most = OwnedRun::end(other) - OwnedRun::front(other);
                    victim = i;
                }
            }
            if (victim < 0)
                return;
            std::atomic<uint64_t> &run = runs[size_t(victim)].span;
            uint64_t other = run.load(std::memory_order_relaxed);
            const int front = OwnedRun::front(other), end = OwnedRun::end(other);
            if (front >= end)
                continue;
            // Rounded up so that a single remaining index can still be taken.
            const int piece = std::min(stealPiece, (end - front + 1) / 2);
            // If the run changed meanwhile, nothing was claimed and the search starts again.
            if (run.compare_exchange_strong(other, OwnedRun::pack(front, end - piece), std::memory_order_relaxed))
                body(self, end - piece, end);
        }
    });
}

void ThreadPool::run(Job &job)
{
    std::lock_guard<std::mutex> call(m_callMutex);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_job = &job;
        ++m_generation;
        // Stored after m_job under the same lock, so a worker that sees the new number and then
        // takes the lock finds the job, unless it has already ended.
        m_published.store(m_generation, std::memory_order_release);
    }
    m_wake.notify_all();
    if (job.each)
        (*job.each)(0);
    else
        runChunks(job);
    // Every chunk is taken; wait for the workers still finishing theirs.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // From here on no worker can join, so joined can only fall.
        job.open = false;
        m_job = nullptr;
    }
    // The acquire load pairs with the workers' decrement, making what their bodies wrote visible
    // to the caller.
    if (pollFor(m_spin, [&] { return job.joined.load(std::memory_order_acquire) == 0; }))
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_left.wait(lock, [&] { return job.joined.load(std::memory_order_relaxed) == 0; });
}

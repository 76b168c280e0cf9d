/*
 * Runs jobs in posting order on one thread: post() queues under the lock and wakes loop(), which
 * empties the queue before the destructor's join returns.
 */
#include "Platform/Speech/SerialWorker.h"

SerialWorker::SerialWorker(std::function<void()> atStart)
    : m_thread([this, atStart = std::move(atStart)] {
        if (atStart)
            atStart();
        loop();
    })
{
}

SerialWorker::~SerialWorker()
{
    {
        std::lock_guard guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SerialWorker::post(std::function<void()> job)
{
    {
        std::lock_guard guard(m_lock);
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void SerialWorker::loop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(m_lock);
            m_wake.wait(guard, [this] { return m_stopping || !m_queue.empty(); });
            // An empty queue here means stopping; while jobs remain, the stop flag alone doesn't
            // end the loop.
            if (m_queue.empty())
                return; // stopping, and everything queued has run
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Runs with the lock released, so a job can post more work itself.
        job();
    }
}

#pragma once

#include <condition_variable>
#include <mutex>

// A gate that work on another thread is held at until the test opens it:
// "still under way" is a state the test sets up, not a matter of how long
// anything takes.
class TestGate
{
public:
    // On the worker: waits until the gate is open.
    void pass()
    {
        std::unique_lock guard(m_lock);
        ++m_waiting;
        m_changed.wait(guard, [this] { return m_open; });
    }
    void open()
    {
        std::lock_guard guard(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    // How many have come to the gate so far.
    int arrived()
    {
        std::lock_guard guard(m_lock);
        return m_waiting;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiting = 0;
};

#pragma once

#include <chrono>
#include <functional>
#include <memory>

// Runs a function later on the calling object's thread. Time-driven
// behaviour takes one of these so tests decide when "later" is.
class ScheduledCall
{
public:
    virtual ~ScheduledCall() = default;
    // After cancel() the function never runs.
    virtual void cancel() = 0;
};

class DelayScheduler
{
public:
    virtual ~DelayScheduler() = default;
    virtual std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> fn) = 0;

    // Qt timers on the current thread's event loop.
    static DelayScheduler &qtTimers();
};

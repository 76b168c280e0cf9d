#pragma once

#include "Foundation/DelayScheduler.h"

#include <memory>

// One slot for a scheduled call that is cancelled when replaced or dropped
// (a bare handle leaves its call pending). A call that has fired releases
// its slot first thing, so it never cancels itself.
class PendingCall
{
public:
    PendingCall() = default;
    PendingCall(const PendingCall &) = delete;
    PendingCall &operator=(const PendingCall &) = delete;
    ~PendingCall() { cancel(); }

    PendingCall &operator=(std::unique_ptr<ScheduledCall> call)
    {
        cancel();
        m_call = std::move(call);
        return *this;
    }
    void cancel()
    {
        if (m_call) {
            m_call->cancel();
            m_call.reset();
        }
    }
    void release() { m_call.reset(); }
    bool pending() const { return m_call != nullptr; }

private:
    std::unique_ptr<ScheduledCall> m_call;
};

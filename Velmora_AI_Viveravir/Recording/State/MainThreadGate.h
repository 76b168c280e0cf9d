#pragma once

#include "Foundation/FutureWatch.h"

#include <QFuture>
#include <QMetaObject>
#include <QObject>

#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#define VELMORA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELMORA_THREAD_SANITIZER 1
#endif
#endif

#if defined(VELMORA_THREAD_SANITIZER)
#include <sanitizer/tsan_interface.h>
extern "C" void AnnotateIgnoreWritesBegin(const char *file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char *file, int line);
#endif

// Hands work from worker and capture threads to the thread of one object,
// one queued call per hand-off in the order they were made. Once closed (the
// object is going) nothing more is handed over; what was already queued is
// dropped with the object.
class MainThreadGate
{
public:
    explicit MainThreadGate(QObject *context) : m_context(context) {}

    static std::shared_ptr<MainThreadGate> open(QObject *context) { return std::make_shared<MainThreadGate>(context); }

    template <typename Work>
    void post(Work work)
    {
        std::lock_guard guard(m_lock);
        if (!m_context)
            return;
#if defined(VELMORA_THREAD_SANITIZER)
        // Qt's event queue orders the hand-off with locks of its own, which
        // ThreadSanitizer cannot see (Qt is not built with it): what this
        // thread wrote before posting happens before the work runs, and Qt's
        // copy of the work into its event is its own business.
        __tsan_release(this);
        AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
        QMetaObject::invokeMethod(
            m_context,
            [this, work = std::move(work)]() mutable {
                __tsan_acquire(this);
                work();
            },
            Qt::QueuedConnection);
        AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
#else
        QMetaObject::invokeMethod(m_context, std::move(work), Qt::QueuedConnection);
#endif
    }

    // The object work is handed to; null once closed.
    QObject *context()
    {
        std::lock_guard guard(m_lock);
        return m_context;
    }

    void close()
    {
        std::lock_guard guard(m_lock);
        m_context = nullptr;
    }

private:
    std::mutex m_lock;
    QObject *m_context;
};

// Runs `work` on the gate's thread once the future is done: always from the
// event loop (never inside the caller, even when the future is already
// done), never after the gate is closed, and not at all for a cancelled
// future. May be called from any thread: the future is watched from the
// gate's thread (see whenFinished).
template <typename T, typename Work>
void whenReady(const std::shared_ptr<MainThreadGate> &gate, QFuture<T> future, Work work)
{
    gate->post([gate, future, work = std::move(work)]() mutable {
        QObject *context = gate->context();
        if (!context)
            return;
        if constexpr (std::is_void_v<T>) {
            whenFinished(context, future, [gate, work = std::move(work)]() mutable {
                if (gate->context())
                    work();
            });
        } else {
            whenFinished(context, future, [gate, work = std::move(work)](T value) mutable {
                if (gate->context())
                    work(std::move(value));
            });
        }
    });
}

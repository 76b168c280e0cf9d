#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <type_traits>
#include <utility>

// Runs `work` on `context`'s thread once `future` is done: from the event
// loop, with the result (nothing for a void future), and not at all when
// the future was cancelled (its work dropped) or `context` is gone. Call it
// on `context`'s thread.
//
// Why not QFuture::then: on this Qt, a continuation attached while another
// thread finishes the future can run twice, the second time over a
// moved-from promise, which crashes. A watcher is told of the end through
// the future's own lock, whichever thread gets there first.
template <typename T, typename Work>
void whenFinished(QObject *context, QFuture<T> future, Work work)
{
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, work = std::move(work)]() mutable {
        watcher->deleteLater();
        const QFuture<T> done = watcher->future();
        if constexpr (std::is_void_v<T>) {
            if (!done.isCanceled())
                work();
        } else {
            if (done.resultCount() > 0)
                work(done.result());
        }
    });
    watcher->setFuture(future);
}

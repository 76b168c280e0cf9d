/*
 * Runs HTTP posts on one thread with its own event loop. post() counts a request under the lock
 * and queues it to the worker, which sends it; when the reply ends, the caller's watch runs first
 * and finished() then lowers the count and wakes waitUntilIdle(). The lock covers just the two
 * counters, so no callback runs under it.
 */
#include "BackgroundPoster.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <algorithm>
#include <chrono>

namespace {

// Lives on the poster's thread and owns the network access there.
class PosterWorker : public QObject
{
public:
    QNetworkAccessManager *network()
    {
        // Made on first use, inside a queued call, so that it belongs to the poster's thread; as
        // the worker's child it is deleted with it.
        if (!m_network)
            m_network = new QNetworkAccessManager(this);
        return m_network;
    }

private:
    QNetworkAccessManager *m_network = nullptr;
};

} // namespace

BackgroundPoster::BackgroundPoster()
    : m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("BackgroundPoster"));
    auto *worker = new PosterWorker;
    worker->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    m_thread->start();
}

BackgroundPoster::~BackgroundPoster()
{
    // The queued calls use this object, so the thread must have ended before the members go.
    // Pending posts are not waited for: call waitUntilIdle() first if they matter.
    m_thread->quit();
    m_thread->wait();
}

void BackgroundPoster::post(const QNetworkRequest &request, const QByteArray &body, Watch watch)
{
    {
        // Counted before it is queued, so a waitUntilIdle() that follows at once already sees this
        // request.
        std::lock_guard guard(m_lock);
        ++m_pending;
    }
    auto *worker = static_cast<PosterWorker *>(m_worker);
    QMetaObject::invokeMethod(
        worker,
        [this, worker, request, body, watch = std::move(watch)] {
            QNetworkRequest r(request);
            r.setTransferTimeout(30000);
            if (!r.header(QNetworkRequest::ContentTypeHeader).isValid())
                r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            QNetworkReply *reply = worker->network()->post(r, body);
            if (watch.progress)
                QObject::connect(reply, &QNetworkReply::uploadProgress, worker,
                                 [progress = watch.progress](qint64 sent, qint64 total) {
                                     // Qt gives a total of -1 when the size is unknown; the watch
                                     // gets 0 instead.
                                     progress(sent, std::max<qint64>(total, 0));
                                 });
            QObject::connect(reply, &QNetworkReply::finished, worker, [this, reply, finishedWatch = watch.finished] {
                const Outcome outcome{reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()};
                reply->deleteLater();
                if (finishedWatch)
                    finishedWatch(outcome);
                finished(outcome.ok());
            });
        },
        Qt::QueuedConnection);
}

void BackgroundPoster::finished(bool ok)
{
    std::lock_guard guard(m_lock);
    --m_pending;
    if (!ok)
        ++m_failures;
    if (m_pending == 0)
        m_idle.notify_all();
}

bool BackgroundPoster::waitUntilIdle(int timeoutMs)
{
    std::unique_lock guard(m_lock);
    // Forgets earlier failures: after two failed posts and an empty queue, a call returns true at
    // once.
    m_failures = 0;
    const bool drained = m_idle.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return m_pending == 0; });
    return drained && m_failures == 0;
}

int BackgroundPoster::pending() const
{
    std::lock_guard guard(m_lock);
    return m_pending;
}

#include "BackgroundPoster.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <chrono>

namespace {

// Lives on the poster's thread and owns the network access there.
class PosterWorker : public QObject
{
public:
    QNetworkAccessManager *network()
    {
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
    m_thread->quit();
    m_thread->wait();
}

void BackgroundPoster::post(const QNetworkRequest &request, const QByteArray &body)
{
    {
        std::lock_guard guard(m_lock);
        ++m_pending;
    }
    auto *worker = static_cast<PosterWorker *>(m_worker);
    QMetaObject::invokeMethod(
        worker,
        [this, worker, request, body] {
            QNetworkRequest r(request);
            r.setTransferTimeout(30000);
            if (!r.header(QNetworkRequest::ContentTypeHeader).isValid())
                r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            QNetworkReply *reply = worker->network()->post(r, body);
            QObject::connect(reply, &QNetworkReply::finished, worker, [this, reply] {
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                finished(reply->error() == QNetworkReply::NoError && status >= 200 && status < 300);
                reply->deleteLater();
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
    const bool drained = m_idle.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return m_pending == 0; });
    const bool clean = drained && m_failures == 0;
    if (drained)
        m_failures = 0;
    return clean;
}

int BackgroundPoster::pending() const
{
    std::lock_guard guard(m_lock);
    return m_pending;
}

/*
 * Fetches images over the network for callers that each leave a callback. load() answers refused
 * and cached addresses at once; otherwise it queues the caller under the address and starts one
 * transfer, which later callers for the same address join. Success, error, abort and deadline all
 * end in the reply's finished signal, and finish() then fills the cache and answers the whole
 * queue.
 */
#include "Participants/AvatarPhotoLoader.h"

#include <utility>

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {
// Views read it on the main thread only.
AvatarPhotoLoader *installedLoader = nullptr;
}

AvatarPhotoLoader::AvatarPhotoLoader(QNetworkAccessManager *network, Limits limits, QObject *parent, DelayScheduler &scheduler)
    : QObject(parent)
    , m_network(network)
    , m_limits(limits)
    , m_scheduler(scheduler)
    , m_cache(limits.cachedPhotos)
{
    if (!m_network) {
        // A manager made here is a child of this object and goes with it; one passed in stays the
        // caller's and must outlive the loader's use of it.
        m_network = new QNetworkAccessManager(this);
        m_ownsNetwork = true;
    }
}

AvatarPhotoLoader::~AvatarPhotoLoader() = default;

AvatarPhotoLoader *AvatarPhotoLoader::installed()
{
    return installedLoader;
}

// Keeps the loader that was installed before, and the destructor puts it back. Nested
// installations must therefore end in reverse order.
AvatarPhotoLoader::Installation::Installation(AvatarPhotoLoader &loader)
    : m_previous(std::exchange(installedLoader, &loader))
{
}

AvatarPhotoLoader::Installation::~Installation()
{
    installedLoader = m_previous;
}

bool AvatarPhotoLoader::isAllowed(const QUrl &url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (m_limits.allowLoopbackHttp && url.scheme() == QLatin1String("http"))
        return QHostAddress(url.host()).isLoopback();
    return false;
}

QImage AvatarPhotoLoader::cached(const QUrl &url) const
{
    const QImage *image = m_cache.object(url);
    return image ? *image : QImage();
}

void AvatarPhotoLoader::load(const QUrl &url, QObject *context, std::function<void(const QImage &)> done)
{
    if (!isAllowed(url)) {
        done(QImage());
        return;
    }
    if (const QImage *image = m_cache.object(url)) {
        done(*image);
        return;
    }
    // Must be read before the next line, whose operator[] creates the entry and would make every
    // address look in flight.
    const bool inFlight = m_waiting.contains(url);
    m_waiting[url].append(Waiter{context, std::move(done)});
    if (inFlight)
        return;

    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(m_limits.timeout.count()));
    // Redirects may not leave HTTPS.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    QNetworkReply *reply = m_network->get(request);
    const qint64 cap = m_limits.maxBytes;
    // Shared by the handlers of this one reply, so that the finished handler knows a limit was
    // passed.
    auto tooLarge = std::make_shared<bool>(false);
    // The transfer timeout only counts silence: a photo sent a byte at a
    // time would never end. This is the whole transfer's deadline.
    std::shared_ptr<ScheduledCall> deadline = m_scheduler.schedule(m_limits.timeout, [reply = QPointer<QNetworkReply>(reply)] {
        if (reply)
            reply->abort();
    });
    // Stops a photo whose declared length is over the cap before its body is read. The length may
    // be absent or wrong, so the progress handler below also counts what arrives.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap, tooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > cap) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cap, tooLarge](qint64 received, qint64) {
        if (received > cap) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, tooLarge, deadline] {
        deadline->cancel();
        reply->deleteLater();
        QImage image;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The address is checked again because after redirects reply->url() may differ from the
        // one load() allowed.
        if (!*tooLarge && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
            && isAllowed(reply->url())) {
            const QByteArray bytes = reply->readAll();
            if (bytes.size() <= m_limits.maxBytes)
                image.loadFromData(bytes);
        }
        finish(url, image);
    });
}

void AvatarPhotoLoader::finish(const QUrl &url, const QImage &image)
{
    // Failures are not cached, so a later load() tries again. The cache owns the copy, and each
    // entry costs 1, which makes its limit a number of photos.
    if (!image.isNull())
        m_cache.insert(url, new QImage(image));
    // The queue is taken out before the callbacks run: one that calls load() for this address
    // again then starts afresh and does not join a transfer that has ended.
    const QList<Waiter> waiters = m_waiting.take(url);
    for (const Waiter &w : waiters)
        if (w.context && w.done)
            w.done(image);
}

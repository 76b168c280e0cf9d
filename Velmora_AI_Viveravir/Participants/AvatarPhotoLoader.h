#pragma once

#include "Foundation/DelayScheduler.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// How far the photo loader goes for one photo.
struct AvatarPhotoLimits
{
    qint64 maxBytes = 5 * 1024 * 1024;
    std::chrono::milliseconds timeout{15000};
    int cachedPhotos = 128;
    // Tests serve photos from a loopback server without TLS.
    bool allowLoopbackHttp = false;
};

// Fetches participants' photos: HTTPS only, at most `maxBytes`, given up
// after `timeout`, decoded off nothing but the answer's bytes, and kept in a
// small in-memory cache so a photo seen once shows at once. A photo that
// cannot be had leaves the caller with its initials; nothing is reported.
class AvatarPhotoLoader : public QObject
{
    Q_OBJECT

public:
    using Limits = AvatarPhotoLimits;

    // `timeout` is a deadline for the whole transfer, kept by `scheduler`.
    explicit AvatarPhotoLoader(QNetworkAccessManager *network = nullptr, Limits limits = Limits(), QObject *parent = nullptr,
                               DelayScheduler &scheduler = DelayScheduler::qtTimers());
    ~AvatarPhotoLoader() override;

    // The loader photos in views use: the one the program's composition root
    // owns and installs for as long as it lives (a test may install its own).
    // None: views show initials.
    static AvatarPhotoLoader *installed();
    class Installation
    {
    public:
        explicit Installation(AvatarPhotoLoader &loader);
        ~Installation();
        Installation(const Installation &) = delete;
        Installation &operator=(const Installation &) = delete;

    private:
        AvatarPhotoLoader *m_previous;
    };

    bool isAllowed(const QUrl &url) const;
    // The cached photo, or a null image.
    QImage cached(const QUrl &url) const;
    // Calls `done` on this thread with the photo, or a null image when there
    // is none; at once when cached. `context` ends the call when destroyed.
    void load(const QUrl &url, QObject *context, std::function<void(const QImage &)> done);

private:
    struct Waiter
    {
        QPointer<QObject> context;
        std::function<void(const QImage &)> done;
    };
    void finish(const QUrl &url, const QImage &image);

    QNetworkAccessManager *m_network;
    bool m_ownsNetwork = false;
    Limits m_limits;
    DelayScheduler &m_scheduler;
    mutable QCache<QUrl, QImage> m_cache;
    QHash<QUrl, QList<Waiter>> m_waiting;
};

#pragma once

#include "UpdateFeed.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class DelayScheduler;
class ScheduledCall;
class QNetworkAccessManager;
class QNetworkReply;

// Why a check ended without an update to offer.
struct UpdateError
{
    QString domain;
    int code = 0;
    QString message;
};

// Checks the update feed now and then, and when the user asks. It never
// downloads or runs anything: a version the user asked about is offered by
// opening its download page in the browser.
class FeedUpdater : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *errorDomain = "UpdateFeed";
    enum ErrorCode { feedAddressInvalid = 1, feedUnreachable = 2, feedUnreadable = 3, noUpdateAvailable = 1001 };

    using OpenUrl = std::function<bool(const QUrl &)>;

    FeedUpdater(QUrl feed, QString currentVersion, QString currentBuild, QNetworkAccessManager &network,
                DelayScheduler &scheduler, OpenUrl openUrl,
                std::chrono::milliseconds interval = std::chrono::hours(24), QObject *parent = nullptr);
    ~FeedUpdater() override;

    // Starts the schedule of automatic checks; the first runs after one interval.
    void start();

    // False while a check runs and when no usable feed address is configured.
    bool canCheckForUpdates() const;
    // Whether a usable (HTTPS, or loopback) feed address is configured.
    bool isConfigured() const { return m_feedUsable; }

    // A check the user asked for: a found update's page is opened.
    void checkForUpdates();
    // A scheduled check: found updates are only reported.
    void checkForUpdatesInBackground();

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void validUpdateFound(const UpdateItem &item);
    void aborted(const UpdateError &error);

private:
    void check(bool userInitiated);
    void finished(QNetworkReply *reply, bool userInitiated);
    void scheduleNext();
    void setChecking(bool checking);

    QUrl m_feed;
    bool m_feedUsable;
    QString m_currentVersion;
    QString m_currentBuild;
    QNetworkAccessManager &m_network;
    DelayScheduler &m_scheduler;
    OpenUrl m_openUrl;
    std::chrono::milliseconds m_interval;
    std::unique_ptr<ScheduledCall> m_next;
    bool m_checking = false;
};

/*
 * Fetches the update feed and reports what it finds by signal. Timed and user-requested checks
 * share one path: check() sends the request, finished() judges the reply, and the result is either
 * validUpdateFound or aborted. The m_checking flag lets one check run at a time and is part of the
 * answer canCheckForUpdates() gives. After start() the timer renews itself, whatever the checks
 * find.
 */
#include "FeedUpdater.h"
#include "Foundation/SecureEndpoint.h"

#include "Foundation/DelayScheduler.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

FeedUpdater::FeedUpdater(QUrl feed, QString currentVersion, QString currentBuild, QNetworkAccessManager &network,
                         DelayScheduler &scheduler, OpenUrl openUrl, std::chrono::milliseconds interval,
                         QObject *parent)
    : QObject(parent)
    , m_feed(std::move(feed))
    , m_feedUsable(SecureEndpoint::isAllowed(m_feed))
    , m_currentVersion(std::move(currentVersion))
    , m_currentBuild(std::move(currentBuild))
    , m_network(network)
    , m_scheduler(scheduler)
    , m_openUrl(std::move(openUrl))
    , m_interval(interval)
{
}

FeedUpdater::~FeedUpdater()
{
    // The scheduled call captures this object, so it must not fire after destruction.
    if (m_next)
        m_next->cancel();
}

void FeedUpdater::start()
{
    if (m_feedUsable)
        scheduleNext();
}

bool FeedUpdater::canCheckForUpdates() const { return m_feedUsable && !m_checking; }

void FeedUpdater::scheduleNext()
{
    if (m_next)
        m_next->cancel();
    // The handle of the call that has just fired is dropped first, so scheduleNext() has no old
    // call to cancel. The next interval counts from the start of this check, not from its reply.
    m_next = m_scheduler.schedule(m_interval, [this] {
        m_next.reset();
        checkForUpdatesInBackground();
        scheduleNext();
    });
}

void FeedUpdater::setChecking(bool checking)
{
    // Compares the public answer before and after, so the signal is sent only on a real change and
    // setting the same state twice stays silent.
    const bool before = canCheckForUpdates();
    m_checking = checking;
    if (canCheckForUpdates() != before)
        emit canCheckForUpdatesChanged(canCheckForUpdates());
}

void FeedUpdater::checkForUpdates() { check(true); }

void FeedUpdater::checkForUpdatesInBackground() { check(false); }

void FeedUpdater::check(bool userInitiated)
{
    if (!m_feedUsable) {
        emit aborted({QLatin1String(errorDomain), feedAddressInvalid,
                      tr("The update feed address is missing or not HTTPS.")});
        return;
    }
    // A request made while a check runs is dropped without a signal; the running check keeps its
    // own userInitiated value.
    if (m_checking)
        return;
    setChecking(true);
    QNetworkRequest request(m_feed);
    request.setTransferTimeout(30000);
    // Redirects are followed, but not from HTTPS down to HTTP, which keeps the rule the feed
    // address itself had to meet.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, userInitiated] { finished(reply, userInitiated); });
}

void FeedUpdater::finished(QNetworkReply *reply, bool userInitiated)
{
    reply->deleteLater();
    // Cleared before any result is emitted, so a slot that handles the result can start another
    // check.
    setChecking(false);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A missing status reads as 0. A 404 is shown by its number, while a refused connection has
    // status 0 and is shown by the network's error text.
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        // The reason is shown to the user: the server's status when it
        // answered, the network's error otherwise.
        const QString reason = reply->error() == QNetworkReply::NoError || status != 0
                                   ? tr("The update server answered with status %1.").arg(status)
                                   : reply->errorString();
        emit aborted({QLatin1String(errorDomain), feedUnreachable, tr("The update feed could not be loaded: %1").arg(reason)});
        return;
    }
    const UpdateFeed::ParseResult parsed = UpdateFeed::parse(reply->readAll());
    if (!parsed.error.isEmpty()) {
        emit aborted({QLatin1String(errorDomain), feedUnreadable,
                      tr("The update feed could not be read: %1").arg(parsed.error)});
        return;
    }
    const auto item = UpdateFeed::newest(parsed.items, m_currentVersion, m_currentBuild);
    if (!item) {
        emit aborted({QLatin1String(errorDomain), noUpdateAvailable, tr("You're up to date.")});
        return;
    }
    emit validUpdateFound(*item);
    if (userInitiated && m_openUrl)
        m_openUrl(item->downloadPage);
}

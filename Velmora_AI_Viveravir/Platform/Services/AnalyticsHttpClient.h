#pragma once

#include "Foundation/UsageEvents.h"
#include "BackgroundPoster.h"

#include <QString>
#include <QUrl>
#include <mutex>

// The analytics client: each event becomes one JSON document POSTed to the
// endpoint, authorised with the analytics key, from a background thread.
// Without a usable endpoint the client exists (the key is there) but drops
// what it is given.
class AnalyticsHttpClient : public AnalyticsClient
{
public:
    AnalyticsHttpClient(QString key, QUrl endpoint);

    // Makes this client for a key, with the endpoint from the information list.
    static UsageEvents::ClientFactory factory();

    void track(const QString &event, const QVariantMap &properties) override;
    void setUserIdentifier(const QString &userId) override;

    // The document for one event (what the endpoint receives).
    QByteArray encode(const QString &event, const QVariantMap &properties) const;

    // Blocks until the queued events are sent or the time is up (tests, exit).
    bool flush(int timeoutMs) { return m_poster.waitUntilIdle(timeoutMs); }

private:
    QString m_key;
    QUrl m_endpoint;
    bool m_deliverable;
    mutable std::mutex m_lock;
    QString m_userId;
    BackgroundPoster m_poster;
};

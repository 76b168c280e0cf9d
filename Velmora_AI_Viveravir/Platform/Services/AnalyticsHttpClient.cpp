/*
 * Turns usage events into JSON documents and hands them to a background poster, so track() returns
 * without waiting for the network. Whether the endpoint may be used is decided once, at
 * construction; track() drops events when it may not. The user id can change later, so
 * setUserIdentifier() and encode() share a mutex.
 */
#include "AnalyticsHttpClient.h"
#include "Foundation/AppInfo.h"
#include "Foundation/AppLog.h"
#include "Foundation/SecureEndpoint.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

// The check reads the member, since the parameter has been moved from by then; m_endpoint must
// therefore stay declared before m_deliverable.
AnalyticsHttpClient::AnalyticsHttpClient(QString key, QUrl endpoint)
    : m_key(std::move(key))
    , m_endpoint(std::move(endpoint))
    , m_deliverable(SecureEndpoint::isAllowed(m_endpoint))
{
}

UsageEvents::ClientFactory AnalyticsHttpClient::factory()
{
    return [](const QString &key, const AppInfo &info) -> std::unique_ptr<AnalyticsClient> {
        const QUrl endpoint(info.nonEmptyString(QLatin1String(UsageEvents::analyticsEndpointName)).value_or(QString()));
        if (!SecureEndpoint::isAllowed(endpoint))
            AppLog::log(AppLog::Category::app,
                        QStringLiteral("Analytics endpoint missing or not HTTPS; usage events are kept local"),
                        AppLog::Level::Error);
        return std::make_unique<AnalyticsHttpClient>(key, endpoint);
    };
}

void AnalyticsHttpClient::setUserIdentifier(const QString &userId)
{
    std::lock_guard guard(m_lock);
    m_userId = userId;
}

QByteArray AnalyticsHttpClient::encode(const QString &event, const QVariantMap &properties) const
{
    QJsonObject doc;
    doc.insert(QStringLiteral("event"), event);
    doc.insert(QStringLiteral("properties"), QJsonObject::fromVariantMap(properties));
    {
        // Held only while the user id is read, so building the rest of the document does not hold
        // up setUserIdentifier().
        std::lock_guard guard(m_lock);
        doc.insert(QStringLiteral("user_id"), m_userId);
    }
    // A new id for each call: encoding the same event twice gives two different documents.
    doc.insert(QStringLiteral("insert_id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    doc.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    return QJsonDocument(doc).toJson(QJsonDocument::Compact);
}

void AnalyticsHttpClient::track(const QString &event, const QVariantMap &properties)
{
    if (!m_deliverable)
        return;
    QNetworkRequest request(m_endpoint);
    request.setRawHeader(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + m_key.toUtf8());
    m_poster.post(request, encode(event, properties));
}

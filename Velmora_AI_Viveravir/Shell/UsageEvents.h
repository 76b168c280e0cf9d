#pragma once

#include <QString>
#include <QVariantMap>

// The product-analytics client: usage events ("Dranivo <Object> <Verb>") with
// snake_case properties. Queuing and delivery are the client's business;
// track() never reports a failure and accepts calls from any thread.
class AnalyticsClient
{
public:
    virtual ~AnalyticsClient() = default;
    virtual void track(const QString &event, const QVariantMap &properties) = 0;
};

// The one shared client, or nullptr when no analytics key is configured.
AnalyticsClient *analyticsClient();

// Sends an event through the shared client; does nothing without one.
void trackEvent(const QString &event, const QVariantMap &properties = {});

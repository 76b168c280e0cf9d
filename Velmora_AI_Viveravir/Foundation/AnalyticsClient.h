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
    // Who the events are about (the install identifier).
    virtual void setUserIdentifier(const QString &) {}
};

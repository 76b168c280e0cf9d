#include "UsageEvents.h"

// No client is configured yet: every event is dropped.
AnalyticsClient *analyticsClient() { return nullptr; }

void trackEvent(const QString &event, const QVariantMap &properties)
{
    if (AnalyticsClient *client = analyticsClient())
        client->track(event, properties);
}

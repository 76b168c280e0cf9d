/*
 * Gives service tests an AppInfo made from literal values and an empty environment, a counter for
 * lines in the application log, and an analytics client that keeps what it receives. The log
 * buffer is shared by the whole process, so a count can include lines written before the test
 * began.
 */
#pragma once

#include "Platform/AppInfo.h"
#include "Shell/AppLog.h"
#include "Shell/UsageEvents.h"

#include <QJsonObject>
#include <QMutex>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <vector>

inline AppInfo infoWith(const QJsonObject &values) { return AppInfo(values, QProcessEnvironment()); }

// Application-log lines of this process whose message contains `needle`.
inline int logLinesContaining(const QString &needle, AppLog::Category category, const QString &level)
{
    int n = 0;
    for (const auto &e : AppLog::sharedBuffer().snapshot())
        if (e.category == category && e.level == level && e.message.contains(needle))
            ++n;
    return n;
}

// Records every event it is given, from any thread.
class RecordingAnalytics : public AnalyticsClient
{
public:
    struct Event
    {
        QString name;
        QVariantMap properties;
    };

    void track(const QString &event, const QVariantMap &properties) override
    {
        QMutexLocker guard(&m_lock);
        m_events.push_back({event, properties});
    }
    void setUserIdentifier(const QString &id) override
    {
        QMutexLocker guard(&m_lock);
        userId = id;
    }
    // Returns a copy made under the lock, so a test can walk it while other threads go on
    // tracking.
    std::vector<Event> events() const
    {
        QMutexLocker guard(&m_lock);
        return m_events;
    }

    QString userId;

private:
    mutable QMutex m_lock;
    std::vector<Event> m_events;
};

/*
 * Gives service tests a log line count and in-memory replacements for analytics, delayed calls and
 * crash reporting. The replacements keep what they are given in plain containers that a test reads
 * back afterwards. The analytics recorder guards its writes with a mutex, while the scheduler and
 * the reporter have no lock, so calls to those two must not overlap between threads.
 */
#pragma once

#include "Foundation/AppInfo.h"
#include "Foundation/CrashReporter.h"
#include "Foundation/DelayScheduler.h"
#include "Foundation/AppLog.h"
#include "Foundation/UsageEvents.h"

#include <QJsonObject>
#include <QMutex>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The environment passed is empty, so variables set on the machine do not come in through it.
inline AppInfo infoWith(const QJsonObject &values) { return AppInfo(values, QProcessEnvironment()); }

// Application-log lines of this process whose message contains `needle`.
inline int logLinesContaining(const QString &needle, AppLog::Category category, const QString &level)
{
    // The buffer belongs to the whole process, so matching lines from earlier tests can count too.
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
    std::vector<Event> events() const
    {
        // The copy is made under the lock, so a caller can walk it while other threads go on
        // tracking.
        QMutexLocker guard(&m_lock);
        return m_events;
    }

    QString userId;

private:
    mutable QMutex m_lock;
    std::vector<Event> m_events;
};


// Runs scheduled functions only when the test says so.
class ManualScheduler : public DelayScheduler
{
public:
    struct Entry
    {
        std::chrono::milliseconds delay;
        std::function<void()> fn;
        // Shared with the handle returned by schedule, so cancel still has a valid flag after
        // fireAll has dropped the entry.
        std::shared_ptr<bool> cancelled;
    };

    std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        auto cancelled = std::make_shared<bool>(false);
        entries.push_back({delay, std::move(fn), cancelled});
        struct Call : ScheduledCall
        {
            std::shared_ptr<bool> flag;
            // Only this sets the flag; destroying the handle leaves the function pending.
            void cancel() override { *flag = true; }
        };
        auto call = std::make_unique<Call>();
        call->flag = cancelled;
        return call;
    }

    int live() const
    {
        // Cancelled entries stay in the list until fireAll, so three scheduled and one cancelled
        // give 2 here.
        int n = 0;
        for (const auto &e : entries)
            n += *e.cancelled ? 0 : 1;
        return n;
    }

    // Runs every pending, uncancelled function once.
    void fireAll()
    {
        // Taking the list out first lets a function schedule again: its new entry waits for the
        // next fireAll and does not disturb this loop. Each flag is read just before its turn, so
        // an earlier function can still cancel a later one.
        auto due = std::move(entries);
        entries.clear();
        for (auto &e : due)
            if (!*e.cancelled)
                e.fn();
    }

    std::vector<Entry> entries;
};

// Stands in for the reporter where only what passes to it matters.
class FakeReporter : public CrashReporter
{
public:
    void start(const CrashReporterOptions &o) override { options = o, started = true; }
    bool isStarted() const override { return started; }
    void setUser(const QString &id) override { user = id; }
    QString captureError(const ReportedError &e, const CrashScope &s) override
    {
        errors.push_back({e, s});
        // The size is read after the push, so the first error gets "e1".
        return QStringLiteral("e%1").arg(errors.size());
    }
    QString captureMessage(const QString &, const CrashScope &) override { return {}; }
    void addBreadcrumb(const Breadcrumb &b) override { crumbs.push_back(b); }
    void captureFeedback(const UserFeedback &, DeliveryWatch) override {}
    bool flush(int) override { return true; }

    bool started = false;
    CrashReporterOptions options;
    QString user;
    std::vector<std::pair<ReportedError, CrashScope>> errors;
    std::vector<Breadcrumb> crumbs;
};

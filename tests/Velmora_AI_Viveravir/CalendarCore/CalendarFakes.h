/*
 * Stands in for time, network state and calendar service, so that calendar code can be tested
 * without waiting or going online. The clock holds scheduled calls until a test advances it, then
 * runs them in due order. The path monitor hands its callback to the test, which reports status
 * changes by calling it. The provider answers inside the call itself from fields the test fills
 * in, and keeps counts and arguments for later checks.
 */
#pragma once

#include "CalendarCore/CalendarProvider.h"
#include "CalendarCore/NetworkPathMonitor.h"
#include "Foundation/DelayScheduler.h"

#include <QDateTime>
#include <deque>
#include <map>
#include <memory>

// Virtual time: scheduled calls run when the test advances the clock past them.
class FakeClock : public DelayScheduler
{
public:
    explicit FakeClock(QDateTime start) : current(std::move(start)) {}

    std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        // Shared by the queue entry and the handle, so cancel() stays valid after the entry has
        // run and been erased. Only cancel() sets it: dropping the handle leaves the call pending.
        auto flag = std::make_shared<bool>(false);
        pending.push_back({current.addMSecs(delay.count()), seq++, std::move(fn), flag});
        struct Call : ScheduledCall
        {
            std::shared_ptr<bool> flag;
            void cancel() override { *flag = true; }
        };
        auto c = std::make_unique<Call>();
        c->flag = flag;
        return c;
    }

    // Runs due calls one at a time, earliest first, with ties in the order they were scheduled.
    // Calls scheduled along the way run too if they fall due by the target: one that re-arms
    // itself every 10 seconds runs three times in advance(30). A call that re-arms itself with no
    // delay would never let the loop end.
    void advance(qint64 seconds)
    {
        const QDateTime target = current.addSecs(seconds);
        for (;;) {
            auto next = pending.end();
            for (auto it = pending.begin(); it != pending.end(); ++it)
                if (!*it->cancelled && it->at <= target && (next == pending.end() || it->at < next->at
                                                              || (it->at == next->at && it->seq < next->seq)))
                    next = it;
            if (next == pending.end())
                break;
            // Moved out and erased before it runs, because the call may schedule another, which
            // changes the deque and invalidates the iterator.
            auto fn = std::move(next->fn);
            // Set to the due time first, so a delay scheduled inside the call counts from there
            // and not from the target.
            current = next->at;
            pending.erase(next);
            fn();
        }
        current = target;
    }

    QDateTime current;

private:
    struct Entry
    {
        QDateTime at;
        int seq;
        std::function<void()> fn;
        std::shared_ptr<bool> cancelled;
    };
    std::deque<Entry> pending;
    int seq = 0;
};

class FakePathMonitor : public UIComponents::NetworkPathMonitor
{
public:
    void start(std::function<void(Status)> onUpdate) override { report = std::move(onUpdate); }
    void cancel() override
    {
        if (cancelled)
            *cancelled = true;
        report = nullptr;
    }
    std::function<void(Status)> report;
    // Points to a flag owned by the test, which can still be read after the monitor is destroyed.
    bool *cancelled = nullptr;
};

// Answers at once from what the test set; records what it was asked.
class FakeProvider : public UIComponents::CalendarProvider
{
public:
    using Err = UIComponents::CalendarProviderError;
    explicit FakeProvider(std::optional<QString> email) : email(std::move(email)) {}

    std::optional<QString> accountEmail() const override { return email; }
    void connect(Done<UIComponents::CalendarAccount> done) override
    {
        ++connects;
        connectError ? done(*connectError) : done(account);
    }
    void restoreSession(Done<UIComponents::CalendarAccount> done) override
    {
        ++restores;
        restoreError ? done(*restoreError) : done(account);
    }
    void disconnect(std::function<void(UIComponents::DisconnectOutcome)> done) override
    {
        ++disconnects;
        done(disconnectOutcome);
    }
    void calendars(Done<QList<UIComponents::CalendarSource>> done) override
    {
        calendarsError ? done(*calendarsError) : done(calendarList);
    }
    void events(const QStringList &ids, int maxResults, Done<QList<UIComponents::CalendarEvent>> done) override
    {
        // Recorded before the error check, so a failing fetch counts as a request too.
        requestedIds.append(ids);
        // The limit is only recorded; the answer is not cut to it.
        lastLimit = maxResults;
        if (eventsError)
            return done(*eventsError);
        QList<UIComponents::CalendarEvent> out;
        for (const auto &e : eventList)
            if (ids.contains(e.calendarId))
                out.append(e);
        done(out);
    }

    std::optional<QString> email;
    UIComponents::CalendarAccount account;
    std::optional<Err> connectError, restoreError, calendarsError, eventsError;
    UIComponents::DisconnectOutcome disconnectOutcome = UIComponents::DisconnectOutcome::revoked;
    QList<UIComponents::CalendarSource> calendarList;
    QList<UIComponents::CalendarEvent> eventList;
    QList<QStringList> requestedIds;
    // Stays at -1 until events() is first called.
    int lastLimit = -1;
    int connects = 0, restores = 0, disconnects = 0;
};

// The id doubles as the summary. The end is derived from the length: 30 minutes put it 1800
// seconds after the start.
inline UIComponents::CalendarEvent timedEvent(const QString &id, const QDateTime &start, int minutes,
                                              const QString &calendarId = QStringLiteral("primary"))
{
    UIComponents::CalendarEvent e;
    e.id = id;
    e.summary = id;
    e.start.dateTime = start;
    e.end.dateTime = start.addSecs(minutes * 60);
    e.status = QStringLiteral("confirmed");
    e.calendarId = calendarId;
    return e;
}

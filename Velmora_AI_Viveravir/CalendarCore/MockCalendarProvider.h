#pragma once

#include "CalendarCore/CalendarProvider.h"
#include "Foundation/DelayScheduler.h"

#include <chrono>
#include <memory>
#include <vector>

namespace UIComponents {

// Serves fixed sample data after a delay and never fails; for previews and
// the reference build.
class MockCalendarProvider final : public CalendarProvider
{
public:
    explicit MockCalendarProvider(DelayScheduler &scheduler = DelayScheduler::qtTimers(),
                                  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); },
                                  CalendarAccount account = sampleAccount());
    ~MockCalendarProvider() override;

    std::chrono::milliseconds latency{450};

    static CalendarAccount sampleAccount();
    // The accounts a preview signs in to, one after another; the first is
    // sampleAccount(), the only one with events.
    static QList<CalendarAccount> sampleAccounts();
    static QList<CalendarSource> sampleCalendars();
    // 21 events over the five days after the current one, all in "primary".
    static QList<CalendarEvent> sampleEvents(const QDateTime &now);

    std::optional<QString> accountEmail() const override { return m_account.email; }
    void connect(Done<CalendarAccount> done) override;
    void restoreSession(Done<CalendarAccount> done) override { connect(std::move(done)); }
    void disconnect(std::function<void(DisconnectOutcome)> done) override;
    void calendars(Done<QList<CalendarSource>> done) override;
    void events(const QStringList &calendarIds, int maxResults, Done<QList<CalendarEvent>> done) override;

private:
    void later(std::chrono::milliseconds delay, std::function<void()> fn);

    DelayScheduler &m_scheduler;
    std::function<QDateTime()> m_now;
    CalendarAccount m_account;
    std::vector<std::unique_ptr<ScheduledCall>> m_pending;
};

} // namespace UIComponents

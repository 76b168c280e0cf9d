#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// One coming calendar event as the dashboard shows it.
struct UpcomingEvent
{
    QString id;
    QString summary;
    std::optional<QDateTime> start; // none: all day
    std::optional<QDateTime> end;
    std::optional<QString> location;
    std::optional<QString> colorId;
    std::optional<QString> hangoutLink;
    QDateTime startDate; // the start, else the all-day date
};

struct EventDayGroup
{
    QDate day;
    QList<UpcomingEvent> events;
};

// What the dashboard reads of the calendar: the connection, the coming
// events by day and the next one, and the connect action. The calendar
// subsystem implements it over its store.
class DashboardCalendar : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Connection connection READ connection NOTIFY changed)

public:
    enum class Connection { connected, offline, needsReauth, disconnected, connecting };
    Q_ENUM(Connection)

    using QObject::QObject;

    virtual Connection connection() const = 0;
    // Days from today on, the current day always present.
    virtual QList<EventDayGroup> upcomingDayGroups() const = 0;
    virtual std::optional<UpcomingEvent> nextUpcomingEvent() const = 0;
    Q_INVOKABLE virtual void connectAccount() = 0;
    // The calendar's last failure in words for the user; empty when none.
    virtual QString lastError() const { return {}; }
    // A reload runs and no event is known yet.
    virtual bool isLoadingFirstEvents() const { return false; }

    // The event ids in the order the card lists them.
    QList<QString> upcomingEventIds() const;
    std::optional<UpcomingEvent> upcomingEvent(const QString &id) const;

signals:
    void changed();
};

// No calendar account: nothing coming, never connected.
class NullDashboardCalendar final : public DashboardCalendar
{
public:
    using DashboardCalendar::DashboardCalendar;
    Connection connection() const override { return Connection::disconnected; }
    QList<EventDayGroup> upcomingDayGroups() const override { return {}; }
    std::optional<UpcomingEvent> nextUpcomingEvent() const override { return std::nullopt; }
    void connectAccount() override {}
};

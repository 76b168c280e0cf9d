#pragma once

#include "CalendarCore/CalendarModel.h"
#include "NoteData/CalendarLink.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace UIComponents {
class CalendarStore;
}

// What a calendar account's provider is made with: the OAuth client of the
// installed application and the account the caller expects.
struct GoogleCalendarProviderSettings
{
    QString clientID;
    QString redirectURI;
    std::optional<QString> expectedEmail;
};

// The user's calendar events as the shell reads them: the published list,
// each event's join address, and the two lookups the recording hand-off and
// the menu-bar item make.
class CalendarEvents : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int eventCount READ eventCount NOTIFY eventsChanged)

public:
    using ProviderFactory = std::function<GoogleCalendarProviderSettings(const std::optional<QString> &)>;
    using AnalyticsSink = std::function<void(const QString &, const QVariantMap &)>;

    using QObject::QObject;

    virtual QList<CalendarLink::CalendarEvent> events() const = 0;
    // The event's join address; empty when it has none.
    virtual QUrl meetingURL(const CalendarLink::CalendarEvent &event) const = 0;
    // Whether the organiser called the event off; a cancelled event stays
    // listed (notes keep their link to it) but is never reminded.
    virtual bool isCancelled(const CalendarLink::CalendarEvent &) const { return false; }
    // The full records the menu-bar item shows, sorted by start, and the
    // store's clock (which advances every 30 seconds).
    virtual QList<UIComponents::CalendarEvent> sortedVisibleEvents() const { return {}; }
    virtual QDateTime now() const { return QDateTime::currentDateTimeUtc(); }
    // How a provider is made for an account, and where the store's usage
    // events ("Calendar Connected", ...) go.
    virtual void setAccountHooks(ProviderFactory providerFactory, AnalyticsSink analytics) = 0;
    // The full store behind this view (connection, events by day, connect),
    // for the screens that show it; none without calendar accounts.
    virtual UIComponents::CalendarStore *sharedStore() { return nullptr; }

    int eventCount() const { return int(events().size()); }
    // The first listed event with a time of day at both ends for which
    // start - leeway <= at <= end. All-day events never qualify.
    std::optional<CalendarLink::CalendarEvent> eventInProgress(const QDateTime &at, int leewaySeconds) const;
    // Looked up by id; QObject's event handler stays reachable beside it.
    using QObject::event;
    std::optional<CalendarLink::CalendarEvent> event(const QString &id) const;

signals:
    void eventsChanged();
};

// No calendar accounts yet: no events, ever.
class NullCalendarEvents final : public CalendarEvents
{
public:
    using CalendarEvents::CalendarEvents;
    QList<CalendarLink::CalendarEvent> events() const override { return {}; }
    QUrl meetingURL(const CalendarLink::CalendarEvent &) const override { return {}; }
    void setAccountHooks(ProviderFactory, AnalyticsSink) override {}
};

#pragma once

#include "NoteData/CalendarLink.h"

#include <QHash>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>

// What a calendar account's provider is made with: the OAuth client of the
// installed application and the account the caller expects.
struct GoogleCalendarProviderSettings
{
    QString clientID;
    QString redirectURI;
    std::optional<QString> expectedEmail;
};

// Stands in for the calendar store until calendar accounts can be connected:
// it publishes a list of events (empty in the application) and answers the
// two questions the shell asks of it.
class PlaceholderCalendarStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int eventCount READ eventCount NOTIFY eventsChanged)

public:
    using QObject::QObject;

    const QList<CalendarLink::CalendarEvent> &events() const { return m_events; }
    int eventCount() const { return int(m_events.size()); }
    // Emits eventsChanged only when the list differs by value.
    void setEvents(const QList<CalendarLink::CalendarEvent> &events);
    void setMeetingURL(const QString &eventId, const QUrl &url) { m_meetingURLs.insert(eventId, url); }

    // The event's join address; empty when it has none.
    QUrl meetingURL(const CalendarLink::CalendarEvent &event) const { return m_meetingURLs.value(event.id); }
    // The first listed event with a time of day at both ends for which
    // start - leeway <= at <= end. All-day events never qualify.
    std::optional<CalendarLink::CalendarEvent> eventInProgress(const QDateTime &at, int leewaySeconds) const;
    std::optional<CalendarLink::CalendarEvent> event(const QString &id) const;

    // Set by the application: how a provider is made for an account, and
    // where the store's usage events ("Calendar Connected", ...) go.
    std::function<GoogleCalendarProviderSettings(const std::optional<QString> &)> providerFactory;
    std::function<void(const QString &, const QVariantMap &)> onAnalyticsEvent;

signals:
    void eventsChanged();

private:
    QList<CalendarLink::CalendarEvent> m_events;
    QHash<QString, QUrl> m_meetingURLs;
};

#pragma once

#include "Calendar/GoogleCalendarRecords.h"
#include "CalendarCore/CalendarModel.h"

#include <QTimeZone>

class AppInfo;

// Google's records into the calendar model.
namespace GoogleEventMapping {

constexpr quint32 defaultColor = 0x7FB5D8;

// RFC 3339 with or without a fraction; a blank between date and time is refused.
std::optional<QDateTime> parseGoogleDateTime(const QString &text);
std::optional<quint32> parseHexColor(const std::optional<QString> &text);
// All-day dates become the start of that day in `zone`.
std::optional<UIComponents::EventDateTime> toEventDateTime(const GoogleRecords::EventDateTime &value,
                                                          const QTimeZone &zone);
// Nothing for an event that is not shown (another event type, no readable start or end).
std::optional<UIComponents::CalendarEvent> toCalendarEvent(const GoogleRecords::Event &event,
                                                           const QString &accountEmail,
                                                           const std::optional<QString> &accountName,
                                                           const QString &calendarId, const QTimeZone &zone);
std::optional<UIComponents::CalendarSource> toCalendarSource(const GoogleRecords::CalendarListEntry &entry);
UIComponents::CalendarAccount toCalendarAccount(const GoogleRecords::UserInfo &info);

// The OAuth client of the information list; empty when none is configured.
QString loadClientID(const AppInfo &info);
QString loadClientSecret(const AppInfo &info);

} // namespace GoogleEventMapping

#pragma once

#include "CalendarCore/CalendarModel.h"

#include <QLocale>
#include <QTimeZone>

namespace UIComponents {

enum class MenuBarEventKind { timed, allDay };

struct MenuBarEventRow
{
    QString eventId;
    QString title;
    QString timeRangeText;
    std::optional<QString> relativeText;
    std::optional<QString> hangoutLink;
    std::optional<MeetingProvider> provider;
    MenuBarEventKind kind = MenuBarEventKind::timed;
    bool operator==(const MenuBarEventRow &) const = default;
};

struct MenuBarViewState
{
    QString statusTitle = QStringLiteral("No upcoming events");
    QString displayTitle = QStringLiteral("No upcoming events");
    QList<MenuBarEventRow> activeEvents;
    QList<MenuBarEventRow> today;
    QList<MenuBarEventRow> tomorrow;
    bool hasAnyEvents = false;
    bool operator==(const MenuBarViewState &) const = default;
};

struct MenuBarEventAction
{
    bool opensLink = false;
    bool preparesRecording = false;
    bool operator==(const MenuBarEventAction &) const = default;
};

// What the menu-bar item shows for the visible events at one moment. Pure.
namespace MenuBarPresenter {

MenuBarViewState makeViewState(const QList<CalendarEvent> &events, const QDateTime &now, const QTimeZone &zone,
                               const QLocale &locale);
MenuBarEventAction action(const QString &eventId, const QList<CalendarEvent> &events, const QDateTime &now);
QString eventTitle(const CalendarEvent &event, std::optional<int> maxLength);
QString relativeTime(double seconds);

} // namespace MenuBarPresenter
} // namespace UIComponents

/*
 * Holds the canned meetings and turns them into what QML can read. The list is built on the first
 * call and then shared by reference; eventList passes it through toVariant, which makes a fresh
 * list of maps on each read. The remaining functions take single fields of those maps back from
 * QML and join them into display lines through translatable patterns, so a translation can reorder
 * the parts.
 */
#include "ExploreDashboard/UpcomingEventsSamples.h"

#include "Design/ThemeTable.h"

#include <QVariantMap>

const QList<UEEvent> &UpcomingEventsSamples::ueSampleEvents()
{
    // Built once, safely when two readers come at once.
    static const QList<UEEvent> events = [] {
        // The theme is read during this first build only, so the tag colours stay as they were
        // then, even if the theme changes later.
        const ThemeTable &theme = ThemeTable::installed();
        // The values are matched to the fields of UEEvent by position. Several neighbours are
        // strings, so swapping two of them still compiles: the short start, "11:00 AM", comes
        // before the full range.
        return QList<UEEvent>{
            {QUuid::createUuid(), QStringLiteral("Tue"), 9, QStringLiteral("Jun"), QStringLiteral("Standup"),
             QStringLiteral("11:00 AM"), QStringLiteral("11:00 \u2013 11:15 AM"), true, std::nullopt,
             QColor(0x93, 0xC5, 0xFD), QStringLiteral("Tomorrow")},
            {QUuid::createUuid(), QStringLiteral("Wed"), 10, QStringLiteral("Jun"),
             QStringLiteral("Accounting Sprint Review"), QStringLiteral("11:00 AM"),
             QStringLiteral("11:00 \u2013 11:30 AM"), true, QStringLiteral("Level 3 \u2014 Boardroom"),
             theme.color(ThemeTokens::Color::tagAccounting, false), QStringLiteral("This week")},
            {QUuid::createUuid(), QStringLiteral("Wed"), 10, QStringLiteral("Jun"), QStringLiteral("Design system sync"),
             QStringLiteral("2:00 PM"), QStringLiteral("2:00 \u2013 3:00 PM"), true, std::nullopt,
             theme.color(ThemeTokens::Color::tagDesign, false), QStringLiteral("This week")},
        };
    }();
    return events;
}

QVariantList UpcomingEventsSamples::toVariant(const QList<UEEvent> &events)
{
    QVariantList out;
    // QML looks the fields up by these keys, so a renamed key shows up as an undefined value and
    // not as a build error.
    for (const UEEvent &e : events)
        out.append(QVariantMap{{QStringLiteral("id"), e.id.toString(QUuid::WithoutBraces)},
                               {QStringLiteral("weekday"), e.weekday},
                               {QStringLiteral("day"), e.day},
                               {QStringLiteral("month"), e.month},
                               {QStringLiteral("title"), e.title},
                               {QStringLiteral("start"), e.start},
                               {QStringLiteral("time"), e.time},
                               {QStringLiteral("meet"), e.meet},
                               {QStringLiteral("location"), e.location.value_or(QString())},
                               {QStringLiteral("rail"), e.rail},
                               {QStringLiteral("relative"), e.relative}});
    return out;
}

QString UpcomingEventsSamples::nextKicker(const QString &relative)
{
    //: The next meeting's kicker, "NEXT · TOMORROW"
    return tr("NEXT \u00B7 %1").arg(relative.toUpper());
}

QString UpcomingEventsSamples::weekdayAndTime(const QString &weekday, const QString &time)
{
    // Both texts go in through one arg call, so a "%1" inside the weekday would not be taken for a
    // placeholder.
    return tr("%1 \u00B7 %2").arg(weekday, time);
}

QString UpcomingEventsSamples::cardDate(const QString &weekday, qint64 day, const QString &month)
{
    // The day is made a string first because the arg overload that fills several places at once
    // takes strings only.
    return tr("%1 %2 %3").arg(weekday, QString::number(day), month);
}

QString UpcomingEventsSamples::dayNumber(qint64 day) { return tr("%1").arg(day); }

#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One canned meeting of the upcoming-events gallery; every text is ready to show.
struct UEEvent
{
    QUuid id;
    QString weekday;
    qint64 day = 0;
    QString month;
    QString title;
    QString start;
    QString time;
    bool meet = false;
    std::optional<QString> location;
    QColor rail;
    QString relative;
};

// The three meetings every upcoming-events option draws, built once on the
// first read (so their ids last the process), and the texts the options
// make of them. QML reads each event as a map of the fields above, the id
// as text and a missing location as an empty one.
class UpcomingEventsSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList events READ eventList CONSTANT)
public:
    using QObject::QObject;

    static const QList<UEEvent> &ueSampleEvents();
    static QVariantList toVariant(const QList<UEEvent> &events);
    static QVariantList eventList() { return toVariant(ueSampleEvents()); }

    // "NEXT · TOMORROW": the hero tile's kicker.
    Q_INVOKABLE static QString nextKicker(const QString &relative);
    // "Wed · 11:00 – 11:30 AM"
    Q_INVOKABLE static QString weekdayAndTime(const QString &weekday, const QString &time);
    // "Tue 9 Jun"
    Q_INVOKABLE static QString cardDate(const QString &weekday, qint64 day, const QString &month);
    // The date chip's day, a whole number.
    Q_INVOKABLE static QString dayNumber(qint64 day);
};

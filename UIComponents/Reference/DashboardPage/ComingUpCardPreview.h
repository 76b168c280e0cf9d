#pragma once

#include "Dashboard/UpcomingEventsModel.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

// A calendar whose connection, first load and days are set by hand.
class ScriptedUpcomingCalendar final : public DashboardCalendar
{
public:
    Connection state = Connection::connected;
    bool firstLoad = false;
    QList<EventDayGroup> days;

    Connection connection() const override { return state; }
    QList<EventDayGroup> upcomingDayGroups() const override { return days; }
    std::optional<UpcomingEvent> nextUpcomingEvent() const override;
    void connectAccount() override {}
    bool isLoadingFirstEvents() const override { return firstLoad; }
};

// The kit's upcoming-events card over days set by hand, for its pictures:
// connecting, loaded with a given number of events per day from today on,
// or empty; folded or not.
class ComingUpCardPreview : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UpcomingEventsModel *card READ card CONSTANT)
    Q_PROPERTY(bool folded READ folded WRITE setFolded NOTIFY foldedChanged)

public:
    explicit ComingUpCardPreview(QObject *parent = nullptr);
    ~ComingUpCardPreview() override;

    UpcomingEventsModel *card() { return m_card.get(); }
    bool folded() const { return m_folded; }
    void setFolded(bool folded);

    Q_INVOKABLE void showConnecting();
    // One day per count, today first; an empty list is a card with nothing to list.
    Q_INVOKABLE void showDays(const QVariantList &eventsPerDay);

signals:
    void foldedChanged();

private:
    std::unique_ptr<ScriptedUpcomingCalendar> m_calendar;
    std::unique_ptr<UpcomingEventsModel> m_card;
    bool m_folded = false;
    QDateTime m_today;
};

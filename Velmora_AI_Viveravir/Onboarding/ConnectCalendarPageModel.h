#pragma once

#include "Onboarding/CalendarConnection.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The connect-calendar page's two buttons. The page keeps its own in-flight
// flag from the press until the connection's completion, so neither button
// works in between: one press leads to at most one `continued`, and a second
// sign-in or a skip cannot start while a connection finishes. A sign-in that
// adds no account keeps the page, with the reason, for another try or a skip.
class ConnectCalendarPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CalendarConnection *calendar READ calendar WRITE setCalendar NOTIFY calendarChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool connecting READ connecting NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit ConnectCalendarPageModel(QObject *parent = nullptr);

    CalendarConnection *calendar() const { return m_calendar; }
    void setCalendar(CalendarConnection *calendar);
    // Both buttons are disabled.
    bool busy() const;
    // The Connect label shows the spinner and "Connecting…".
    bool connecting() const { return busy(); }
    QString error() const { return m_error; }

    Q_INVOKABLE void connectCalendar();
    Q_INVOKABLE void skip();

signals:
    void calendarChanged();
    void busyChanged();
    void errorChanged();
    // The page is done: the host's continue action.
    void continued();

private:
    void setInFlight(bool value);
    void setError(const QString &error);

    QPointer<CalendarConnection> m_calendar;
    bool m_inFlight = false;
    QString m_error;
};

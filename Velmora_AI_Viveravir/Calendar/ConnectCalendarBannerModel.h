#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace UIComponents {
class CalendarStore;
}

// The invitation to connect a Google calendar: its texts, whether it is
// wanted (no account at all and the prompt not dismissed), and its two
// choices, which go to the calendar store.
class ConnectCalendarBannerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString connectTitle READ connectTitle CONSTANT)
    Q_PROPERTY(QString dismissTooltip READ dismissTooltip CONSTANT)
    Q_PROPERTY(bool wanted READ wanted NOTIFY wantedChanged)

public:
    explicit ConnectCalendarBannerModel(QObject *parent = nullptr);
    explicit ConnectCalendarBannerModel(UIComponents::CalendarStore *store, QObject *parent = nullptr);

    // The store the choices go to; none leaves the banner unwanted and inert.
    void setStore(UIComponents::CalendarStore *store);

    QString title() const { return tr("Connect Google Calendar"); }
    QString subtitle() const { return tr("See your upcoming meetings and start a note in one tap."); }
    QString connectTitle() const { return tr("Connect"); }
    QString dismissTooltip() const { return tr("Dismiss"); }
    bool wanted() const;

    Q_INVOKABLE void connectCalendar();
    Q_INVOKABLE void hide();

signals:
    void wantedChanged();

private:
    QPointer<UIComponents::CalendarStore> m_store;
    QMetaObject::Connection m_accounts;
    QMetaObject::Connection m_dismissed;
};

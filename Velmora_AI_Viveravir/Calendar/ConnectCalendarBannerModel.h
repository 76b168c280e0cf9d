#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace UIComponents {
class CalendarStore;
}

// The invitation to connect a Google calendar over the calendar store:
// whether it is wanted (no account at all and the prompt not dismissed), and
// its two choices. The banner itself (ConnectCalendarBanner) holds the texts.
class ConnectCalendarBannerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool wanted READ wanted NOTIFY wantedChanged)
    // Whether the store holds any account (what the first-run page's layout
    // follows).
    Q_PROPERTY(bool hasAccounts READ hasAccounts NOTIFY hasAccountsChanged)

public:
    explicit ConnectCalendarBannerModel(QObject *parent = nullptr);
    explicit ConnectCalendarBannerModel(UIComponents::CalendarStore *store, QObject *parent = nullptr);

    // The store the choices go to; none leaves the banner unwanted and inert.
    void setStore(UIComponents::CalendarStore *store);

    bool wanted() const;
    bool hasAccounts() const;

    Q_INVOKABLE void connectCalendar();
    Q_INVOKABLE void hide();

signals:
    void wantedChanged();
    void hasAccountsChanged();

private:
    QPointer<UIComponents::CalendarStore> m_store;
    QMetaObject::Connection m_accounts;
    QMetaObject::Connection m_dismissed;
};

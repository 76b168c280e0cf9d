/*
 * Declares the adapter that lets the Calendar pane work on the calendar store through an abstract
 * interface, with store signals relayed to the interface's callback.
 */
#pragma once

#include "Settings/CalendarPaneModel.h"

#include <QObject>
#include <QPointer>

namespace UIComponents {
class CalendarStore;
}

// The Calendar pane over the application's calendar store.
class AppCalendarAccountsSource : public QObject, public CalendarAccountsSource
{
    Q_OBJECT

public:
    explicit AppCalendarAccountsSource(UIComponents::CalendarStore *store, QObject *parent = nullptr);

    QList<Account> accounts() const override;
    bool isConnecting() const override;
    std::optional<QString> primaryEmail() const override;
    // Together with disconnect below, this hides the QObject functions of the same name inside the
    // class.
    void connect(std::function<void()> done) override;
    std::optional<QString> connectError() const override;
    void setPrimary(const QString &email) override;
    void disconnect(const QString &email, std::function<void(std::optional<QString>)> done) override;

private:
    void notify();

    // Not owned; becomes null when the store is destroyed, which the methods check before use.
    QPointer<UIComponents::CalendarStore> m_store;
};

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

// What the connect-calendar page asks of the calendar: one interactive
// sign-in at a time. The application's is its calendar store; the
// reference build and the view tests drive one of their own.
class CalendarConnection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Calendar connections come from C++")
    Q_PROPERTY(bool isConnecting READ isConnecting NOTIFY isConnectingChanged)
    Q_PROPERTY(bool hasConnectedAccount READ hasConnectedAccount NOTIFY connectedAccountChanged)

public:
    using QObject::QObject;

    // True from the start of a sign-in until just before `done` runs.
    virtual bool isConnecting() const = 0;
    // Signs in and loads the account; `done` runs once, on this thread,
    // whether or not an account was added (the store keeps the error).
    virtual void connectAccount(std::function<void()> done) = 0;
    // Some account is signed in.
    virtual bool hasConnectedAccount() const = 0;
    // Why the last sign-in did not add an account, in the user's words; empty when it did.
    virtual QString lastError() const { return {}; }

signals:
    void isConnectingChanged();
    void connectedAccountChanged();
};

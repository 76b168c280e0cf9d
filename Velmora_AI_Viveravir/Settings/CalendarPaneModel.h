#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

// The calendar accounts the Calendar pane manages, wherever they are kept.
// The owner calls `changed` whenever the accounts, the primary or the
// connecting flag change.
class CalendarAccountsSource
{
public:
    enum class State { connected, offline, needsReauth };
    struct Account
    {
        QString email;
        std::optional<QString> displayName;
        State state = State::connected;
    };

    virtual ~CalendarAccountsSource() = default;
    virtual QList<Account> accounts() const = 0;
    virtual bool isConnecting() const = 0;
    virtual std::optional<QString> primaryEmail() const = 0;
    virtual void connect(std::function<void()> done) = 0;
    // Why the last connect added no account, in the user's words; none when it did.
    virtual std::optional<QString> connectError() const { return std::nullopt; }
    virtual void setPrimary(const QString &email) = 0;
    // Forgets the account whatever the service answers; `done` carries what
    // the user must be told when its access could not be revoked.
    virtual void disconnect(const QString &email, std::function<void(std::optional<QString> notRevoked)> done) = 0;

    std::function<void()> changed;
};

// The Calendar pane: the account rows, the choice of a new primary when the
// primary is disconnected while others remain, and the notice left by a
// disconnection whose revocation failed.
class CalendarPaneModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application hands its calendar pane over")
    // {email, name, state, isPrimary (marked among several), isPrimaryAccount,
    // canMakePrimary}, in store order.
    Q_PROPERTY(QVariantList accounts READ accounts NOTIFY changed)
    Q_PROPERTY(bool isConnecting READ isConnecting NOTIFY changed)
    Q_PROPERTY(bool showsPrimary READ showsPrimary NOTIFY changed)
    Q_PROPERTY(QString pendingDisconnectEmail READ pendingDisconnectEmail NOTIFY pendingChanged)
    // {email, name}: every account but the one waiting to be disconnected.
    Q_PROPERTY(QVariantList pickerAccounts READ pickerAccounts NOTIFY pendingChanged)
    // True from a pick until the old primary's disconnection returns; the
    // picker's choices stay disabled meanwhile.
    Q_PROPERTY(bool pickerBusy READ pickerBusy NOTIFY pendingChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    // Why the last Connect added no account, shown where it was pressed.
    Q_PROPERTY(QString connectError READ connectError NOTIFY connectErrorChanged)

public:
    enum class AccountState { connected, offline, needsReauth };
    Q_ENUM(AccountState)

    explicit CalendarPaneModel(std::shared_ptr<CalendarAccountsSource> source, QObject *parent = nullptr);

    QVariantList accounts() const;
    bool isConnecting() const { return m_source->isConnecting(); }
    bool showsPrimary() const { return m_source->accounts().size() > 1; }
    QString pendingDisconnectEmail() const { return m_pending.value_or(QString()); }
    QVariantList pickerAccounts() const;
    bool pickerBusy() const { return m_pickerBusy; }
    QString notice() const { return m_notice; }
    QString connectError() const { return m_connectError; }

    Q_INVOKABLE void connectAccount();
    Q_INVOKABLE void setPrimary(const QString &email) { m_source->setPrimary(email); }
    // The row menu's "Disconnect": the primary of several accounts first asks
    // which account takes its place.
    Q_INVOKABLE void requestDisconnect(const QString &email);
    Q_INVOKABLE void pickPrimary(const QString &email);
    Q_INVOKABLE void cancelPicker();
    Q_INVOKABLE void dismissNotice();
    Q_INVOKABLE void dismissConnectError() { setConnectError(QString()); }

signals:
    void changed();
    void pendingChanged();
    void noticeChanged();
    void connectErrorChanged();

private:
    void runDisconnect(const QString &email, bool clearsPending);
    void setPending(std::optional<QString> email);
    void setConnectError(const QString &error);

    std::shared_ptr<CalendarAccountsSource> m_source;
    std::optional<QString> m_pending;
    bool m_pickerBusy = false;
    QString m_notice;
    QString m_connectError;
};

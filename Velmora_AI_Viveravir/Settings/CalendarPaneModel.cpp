/*
 * Turns the calendar source's state into rows for QML and runs connecting and disconnecting
 * through it. Account data is read from the source on each call; the model itself holds just the
 * pending disconnection, the busy flag, the notice and the connect error. Disconnecting the
 * primary of several accounts first parks its address as pending, and the pick then moves the
 * primary and starts the disconnection. Results come back through callbacks that may outlive the
 * model.
 */
#include "Settings/CalendarPaneModel.h"

#include <QPointer>
#include <QVariantMap>

CalendarPaneModel::CalendarPaneModel(std::shared_ptr<CalendarAccountsSource> source, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
{
    Q_ASSERT(m_source);
    QPointer<CalendarPaneModel> self(this);
    // The source has a single `changed` slot, so a second model over the same source would take
    // the updates away from this one. The source is shared and can outlive the model, hence the
    // guarded pointer.
    m_source->changed = [self] {
        if (self)
            emit self->changed();
    };
}

QVariantList CalendarPaneModel::accounts() const
{
    const QList<CalendarAccountsSource::Account> all = m_source->accounts();
    const std::optional<QString> primary = m_source->primaryEmail();
    // With one account neither the mark nor the offer to make it primary appears. With a and b and
    // a as primary, a gets isPrimary and b gets canMakePrimary.
    const bool several = all.size() > 1;
    QVariantList out;
    for (const CalendarAccountsSource::Account &a : all) {
        const bool isPrimary = primary && *primary == a.email;
        // The state crosses to QML as a plain int, so AccountState must keep the same order as the
        // source's State.
        out.append(QVariantMap{
            {QStringLiteral("email"), a.email},
            {QStringLiteral("name"), a.displayName.value_or(a.email)},
            {QStringLiteral("state"), int(a.state)},
            {QStringLiteral("isPrimary"), several && isPrimary},
            {QStringLiteral("isPrimaryAccount"), isPrimary},
            {QStringLiteral("canMakePrimary"), several && !isPrimary},
        });
    }
    return out;
}

QVariantList CalendarPaneModel::pickerAccounts() const
{
    QVariantList out;
    if (!m_pending)
        return out;
    for (const CalendarAccountsSource::Account &a : m_source->accounts()) {
        if (a.email != *m_pending)
            out.append(QVariantMap{{QStringLiteral("email"), a.email}, {QStringLiteral("name"), a.displayName.value_or(a.email)}});
    }
    return out;
}

void CalendarPaneModel::connectAccount()
{
    if (m_source->isConnecting())
        return;
    // Clears the previous attempt's message at once, so it does not stand beside a connection in
    // progress.
    setConnectError(QString());
    QPointer<CalendarPaneModel> self(this);
    m_source->connect([self] {
        if (self)
            self->setConnectError(self->m_source->connectError().value_or(QString()));
    });
}

void CalendarPaneModel::setConnectError(const QString &error)
{
    if (m_connectError == error)
        return;
    m_connectError = error;
    emit connectErrorChanged();
}

void CalendarPaneModel::requestDisconnect(const QString &email)
{
    const std::optional<QString> primary = m_source->primaryEmail();
    // The last remaining account has no successor to choose, so it is disconnected directly even
    // when it is the primary.
    if (primary && *primary == email && m_source->accounts().size() >= 2) {
        setPending(email);
        return;
    }
    runDisconnect(email, false);
}

void CalendarPaneModel::pickPrimary(const QString &email)
{
    // A second pick while the first disconnection runs would disconnect
    // again and move the primary once more.
    if (!m_pending || m_pickerBusy)
        return;
    // Copied because finishing the disconnection resets m_pending.
    const QString leaving = *m_pending;
    m_pickerBusy = true;
    emit pendingChanged();
    // An account gone meanwhile is ignored by the store; the disconnection runs.
    m_source->setPrimary(email);
    runDisconnect(leaving, true);
}

void CalendarPaneModel::cancelPicker()
{
    // The picker closes when its disconnection returns, not before.
    if (m_pickerBusy)
        return;
    setPending(std::nullopt);
}

void CalendarPaneModel::dismissNotice()
{
    if (m_notice.isEmpty())
        return;
    m_notice.clear();
    emit noticeChanged();
}

void CalendarPaneModel::runDisconnect(const QString &email, bool clearsPending)
{
    QPointer<CalendarPaneModel> self(this);
    m_source->disconnect(email, [self, clearsPending](std::optional<QString> notRevoked) {
        if (!self)
            return;
        if (clearsPending) {
            // Cleared before setPending, whose pendingChanged signal also announces pickerBusy.
            self->m_pickerBusy = false;
            self->setPending(std::nullopt);
        }
        // The account is gone either way; when its access still stands the
        // user learns so, with where to withdraw it.
        const QString notice = notRevoked.value_or(QString());
        // A fully revoked disconnection gives an empty notice, which also removes one left by an
        // earlier account.
        if (notice != self->m_notice) {
            self->m_notice = notice;
            emit self->noticeChanged();
        }
    });
}

void CalendarPaneModel::setPending(std::optional<QString> email)
{
    if (m_pending == email)
        return;
    m_pending = std::move(email);
    emit pendingChanged();
}

#include "Calendar/ConnectCalendarBannerModel.h"

#include "CalendarCore/CalendarStore.h"

ConnectCalendarBannerModel::ConnectCalendarBannerModel(QObject *parent) : QObject(parent) {}

ConnectCalendarBannerModel::ConnectCalendarBannerModel(UIComponents::CalendarStore *store, QObject *parent)
    : QObject(parent)
{
    setStore(store);
}

void ConnectCalendarBannerModel::setStore(UIComponents::CalendarStore *store)
{
    QObject::disconnect(m_accounts);
    QObject::disconnect(m_dismissed);
    m_store = store;
    if (store) {
        m_accounts = connect(store, &UIComponents::CalendarStore::accountsChanged, this, [this] {
            emit wantedChanged();
            emit hasAccountsChanged();
        });
        m_dismissed = connect(store, &UIComponents::CalendarStore::connectPromptDismissedChanged, this,
                              &ConnectCalendarBannerModel::wantedChanged);
    }
    emit wantedChanged();
    emit hasAccountsChanged();
}

bool ConnectCalendarBannerModel::hasAccounts() const
{
    return m_store && !m_store->accountEntries().isEmpty();
}

bool ConnectCalendarBannerModel::wanted() const
{
    return m_store && m_store->accountEntries().isEmpty() && !m_store->connectPromptDismissed();
}

void ConnectCalendarBannerModel::connectCalendar()
{
    if (m_store)
        m_store->connectAccount();
}

void ConnectCalendarBannerModel::hide()
{
    if (m_store)
        m_store->setConnectPromptDismissed(true);
}

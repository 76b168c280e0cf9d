/*
 * Joins the shared calendar store to Google sign-in, with the network manager, the keyring-backed
 * token store and the OAuth client owned side by side. Requests for sorted events and the current
 * time pass straight through to the shared store, which callers can also reach directly through
 * store() or sharedStore().
 */
#pragma once

#include "Calendar/CalendarEvents.h"
#include "Calendar/GoogleOAuth.h"
#include "Calendar/KeychainStore.h"
#include "CalendarCore/CalendarStore.h"

#include <QNetworkAccessManager>
#include <memory>

class AppInfo;
class UserDefaults;

// The application's calendar store: the shared store over Google providers
// whose refresh tokens live in the desktop keyring, seen by the shell through
// its narrow calendar interface.
class GoogleCalendarStore final : public CalendarEvents
{
    Q_OBJECT
public:
    GoogleCalendarStore(UserDefaults &defaults, const AppInfo &info, std::function<bool(const QUrl &)> openBrowser,
                        QObject *parent = nullptr);
    ~GoogleCalendarStore() override;

    QList<CalendarLink::CalendarEvent> events() const override;
    QUrl meetingURL(const CalendarLink::CalendarEvent &event) const override;
    bool isCancelled(const CalendarLink::CalendarEvent &event) const override;
    QList<UIComponents::CalendarEvent> sortedVisibleEvents() const override { return m_store->sortedVisibleEvents(); }
    QDateTime now() const override { return m_store->now(); }
    void setAccountHooks(ProviderFactory providerFactory, AnalyticsSink analytics) override;

    UIComponents::CalendarStore &store() { return *m_store; }
    // The pointer is borrowed: m_store keeps ownership, so it must not be deleted or kept beyond
    // this object's life.
    UIComponents::CalendarStore *sharedStore() override { return m_store.get(); }

    static CalendarLink::CalendarEvent linkOf(const UIComponents::CalendarEvent &event);

private:
    std::shared_ptr<UIComponents::CalendarProvider> makeProvider(const std::optional<QString> &email);

    // Members are destroyed in reverse order. A GoogleOAuth::Client holds its network manager by
    // reference, so m_network must stay above m_oauth to outlive it.
    QNetworkAccessManager m_network;
    std::unique_ptr<SecretBackend> m_secrets;
    KeychainStore m_keychain;
    QString m_clientSecret;
    std::function<bool(const QUrl &)> m_openBrowser;
    ProviderFactory m_settings;
    std::unique_ptr<GoogleOAuth::Client> m_oauth;
    std::unique_ptr<UIComponents::CalendarStore> m_store;
};

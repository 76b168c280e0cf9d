/*
 * Connects the calendar store to Google accounts and shows its events in the simpler CalendarLink
 * form. The store asks makeProvider() for a provider per account, and settings supplied through
 * setAccountHooks() shape each one. Events go out as reduced copies, so later questions about one
 * are answered by looking its id up in the store again.
 */
#include "Calendar/GoogleCalendarStore.h"

#include "Calendar/GoogleCalendarProvider.h"
#include "Calendar/GoogleEventMapping.h"
#include "Foundation/AppInfo.h"

GoogleCalendarStore::GoogleCalendarStore(UserDefaults &defaults, const AppInfo &info,
                                         std::function<bool(const QUrl &)> openBrowser, QObject *parent)
    : CalendarEvents(parent), m_secrets(SecretBackend::keychain(KeychainStore::service)), m_keychain(*m_secrets),
      m_clientSecret(GoogleEventMapping::loadClientSecret(info)), m_openBrowser(std::move(openBrowser))
{
    // Saved accounts restore once the event loop runs, after the shell has set its hooks.
    m_store = std::make_unique<UIComponents::CalendarStore>(
        [this](const std::optional<QString> &email) { return makeProvider(email); }, defaults);
    // Signal to signal: each change in the store is passed on to listeners of this object.
    connect(m_store.get(), &UIComponents::CalendarStore::eventsChanged, this, &CalendarEvents::eventsChanged);
}

GoogleCalendarStore::~GoogleCalendarStore()
{
    // Providers refer to the client and the keyring: they go first.
    m_store.reset();
}

std::shared_ptr<UIComponents::CalendarProvider> GoogleCalendarStore::makeProvider(const std::optional<QString> &email)
{
    // Until a settings hook is set, the defaults apply, with the given email as the expected one.
    const GoogleCalendarProviderSettings settings = m_settings ? m_settings(email) : GoogleCalendarProviderSettings{{}, {}, email};
    if (!m_oauth || m_oauth->clientID() != settings.clientID)
        m_oauth = std::make_unique<GoogleOAuth::Client>(m_network, GoogleOAuth::Endpoints::google(), settings.clientID,
                                                        m_clientSecret, m_openBrowser);
    return std::make_shared<GoogleCalendarProvider>(*m_oauth, m_keychain, m_network, settings.expectedEmail,
                                                    GoogleCalendarProvider::Environment{});
}

void GoogleCalendarStore::setAccountHooks(ProviderFactory providerFactory, AnalyticsSink analytics)
{
    // The hook is read on each makeProvider() call, so providers that already exist keep the
    // settings they were built with.
    m_settings = std::move(providerFactory);
    m_store->onAnalyticsEvent = std::move(analytics);
}

// Meeting link and cancelled state aren't carried over; meetingURL() and isCancelled() fetch them
// by id.
CalendarLink::CalendarEvent GoogleCalendarStore::linkOf(const UIComponents::CalendarEvent &e)
{
    CalendarLink::CalendarEvent out;
    out.id = e.id;
    out.summary = e.summary;
    out.start = {e.start.dateTime, e.start.date};
    out.end = {e.end.dateTime, e.end.date};
    for (const auto &a : e.attendees)
        out.attendees.append({a.email, a.displayName, a.isSelf, a.photoURL});
    return out;
}

QList<CalendarLink::CalendarEvent> GoogleCalendarStore::events() const
{
    QList<CalendarLink::CalendarEvent> out;
    for (const auto &e : m_store->events())
        out.append(linkOf(e));
    return out;
}

QUrl GoogleCalendarStore::meetingURL(const CalendarLink::CalendarEvent &event) const
{
    // An empty QUrl means either that the store no longer has the event or that it has no meeting
    // link.
    if (auto e = m_store->event(event.id))
        return e->meetingURL().value_or(QUrl());
    return {};
}

bool GoogleCalendarStore::isCancelled(const CalendarLink::CalendarEvent &event) const
{
    // An id the store doesn't know counts as not cancelled.
    const auto e = m_store->event(event.id);
    return e && e->isCancelled();
}

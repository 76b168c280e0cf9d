#pragma once

#include "CalendarCore/CalendarModel.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

namespace UIComponents {

// What a provider reports; the store chooses the words users see.
struct CalendarProviderError
{
    // notConfigured: this build carries no OAuth client to sign in with.
    enum class Kind { network, notConnected, offline, authExpired, noOfflineAccess, notConfigured };
    Kind kind = Kind::network;
    QString message; // diagnostic only, for the network case

    static CalendarProviderError network(QString m) { return {Kind::network, std::move(m)}; }
    static CalendarProviderError of(Kind k) { return {k, {}}; }
    bool operator==(const CalendarProviderError &) const = default;
};

template <typename T>
class [[nodiscard]] ProviderResult
{
public:
    ProviderResult(T value) : m_v(std::move(value)) {}
    ProviderResult(CalendarProviderError error) : m_v(std::move(error)) {}
    bool ok() const { return m_v.index() == 0; }
    const T &value() const { return std::get<0>(m_v); }
    const CalendarProviderError &error() const { return std::get<1>(m_v); }

private:
    std::variant<T, CalendarProviderError> m_v;
};

// How a disconnection ended: it always forgets the local session, but the
// service may not have confirmed that access was revoked.
enum class DisconnectOutcome { revoked, notRevoked, nothingToRevoke };

// One calendar service account. Operations answer later, on the caller's
// thread, through their callback, exactly once.
class CalendarProvider
{
public:
    template <typename T>
    using Done = std::function<void(ProviderResult<T>)>;

    virtual ~CalendarProvider() = default;
    // The account the provider was made for; none for a new sign-in.
    virtual std::optional<QString> accountEmail() const = 0;
    virtual void connect(Done<CalendarAccount> done) = 0;
    virtual void restoreSession(Done<CalendarAccount> done) = 0;
    virtual void disconnect(std::function<void(DisconnectOutcome)> done) = 0;
    virtual void calendars(Done<QList<CalendarSource>> done) = 0;
    virtual void events(const QStringList &calendarIds, int maxResults, Done<QList<CalendarEvent>> done) = 0;
};

} // namespace UIComponents

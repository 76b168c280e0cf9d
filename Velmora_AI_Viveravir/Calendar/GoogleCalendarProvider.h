#pragma once

#include "Calendar/GoogleCalendarRecords.h"
#include "Calendar/GoogleOAuth.h"
#include "Calendar/KeychainStore.h"
#include "CalendarCore/CalendarProvider.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QTimeZone>

class QNetworkAccessManager;

// One Google account behind the calendar provider protocol: sign-in with
// PKCE, tokens kept in memory and the refresh token in the keyring, the
// calendar list and the upcoming events from the Calendar API (v3).
class GoogleCalendarProvider final : public QObject, public UIComponents::CalendarProvider
{
    Q_OBJECT
public:
    struct Environment
    {
        std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
        std::function<QTimeZone()> timeZone = [] { return QTimeZone::systemTimeZone(); };
    };

    static constexpr int expiryMarginSeconds = 60;
    // What an access token's lifetime is taken to be at least and at most,
    // whatever the token endpoint says.
    static constexpr int minTokenLifetimeSeconds = 300;
    static constexpr int maxTokenLifetimeSeconds = 24 * 3600;
    // A calendar's events come in at most this many pages, each reply at
    // most this large.
    static constexpr int maxPagesPerCalendar = 50;
    static constexpr qint64 maxReplyBytes = 8 * 1024 * 1024;
    static constexpr int windowDays = 14;
    static inline const QString legacyTokenName = QStringLiteral("refresh-token");

    GoogleCalendarProvider(GoogleOAuth::Client &oauth, KeychainStore &keychain, QNetworkAccessManager &network,
                           std::optional<QString> expectedEmail, Environment environment, QObject *parent = nullptr);

    std::optional<QString> accountEmail() const override { return m_expectedEmail; }
    void connect(Done<UIComponents::CalendarAccount> done) override;
    void restoreSession(Done<UIComponents::CalendarAccount> done) override;
    void disconnect(std::function<void(UIComponents::DisconnectOutcome)> done) override;
    void calendars(Done<QList<UIComponents::CalendarSource>> done) override;
    void events(const QStringList &calendarIds, int maxResults, Done<QList<UIComponents::CalendarEvent>> done) override;

    // The keyring name of this account's refresh token.
    std::optional<QString> refreshTokenAccount() const;
    bool hasAccessToken() const { return m_accessToken.has_value(); }

private:
    struct HttpAnswer
    {
        int status = 0; // 0: no HTTP answer
        QByteArray body;
        UIComponents::CalendarProviderError transport;
    };
    using TextDone = std::function<void(UIComponents::ProviderResult<QString>)>;

    void storeTokens(const GoogleOAuth::TokenResponse &tokens);
    void forgetGrant(const std::optional<QString> &name);
    void validAccessToken(TextDone done);
    void refreshAccessToken(const QString &token, const QString &name, Done<UIComponents::CalendarAccount> done);
    void resolveAccount(Done<UIComponents::CalendarAccount> done);
    void fetchUserInfo(Done<UIComponents::CalendarAccount> done);
    void get(const QUrl &url, const QString &token, std::function<void(HttpAnswer)> done);
    void fetchCalendar(QStringList ids, int index, int maxResults, QDateTime timeMin, QDateTime timeMax,
                       std::shared_ptr<QList<UIComponents::CalendarEvent>> collected,
                       UIComponents::CalendarAccount account, Done<QList<UIComponents::CalendarEvent>> done);
    void fetchPages(const QString &calendarId, int maxResults, QDateTime timeMin, QDateTime timeMax,
                    std::optional<QString> pageToken, std::shared_ptr<QList<GoogleRecords::Event>> collected,
                    std::shared_ptr<QSet<QString>> seenTokens, std::function<void(UIComponents::ProviderResult<bool>)> done);
    void fetchEventsPage(const QString &calendarId, int maxResults, const QDateTime &timeMin, const QDateTime &timeMax,
                         const std::optional<QString> &pageToken, bool allowRetry,
                         std::function<void(UIComponents::ProviderResult<QByteArray>)> done);

    GoogleOAuth::Client &m_oauth;
    KeychainStore &m_keychain;
    QNetworkAccessManager &m_network;
    const std::optional<QString> m_expectedEmail;
    Environment m_env;

    std::optional<QString> m_accessToken;
    std::optional<QDateTime> m_accessTokenExpiry;
    std::optional<QString> m_refreshToken;
    std::optional<UIComponents::CalendarAccount> m_cachedAccount;
};

#include "Calendar/GoogleCalendarProvider.h"

#include "Calendar/GoogleEventMapping.h"
#include "Foundation/AppLog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

using namespace UIComponents;
using Kind = CalendarProviderError::Kind;

namespace {
QString isoUtc(const QDateTime &t)
{
    return t.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}
} // namespace

GoogleCalendarProvider::GoogleCalendarProvider(GoogleOAuth::Client &oauth, KeychainStore &keychain,
                                               QNetworkAccessManager &network, std::optional<QString> expectedEmail,
                                               Environment environment, QObject *parent)
    : QObject(parent), m_oauth(oauth), m_keychain(keychain), m_network(network),
      m_expectedEmail(std::move(expectedEmail)), m_env(std::move(environment))
{
}

std::optional<QString> GoogleCalendarProvider::refreshTokenAccount() const
{
    if (m_cachedAccount)
        return QStringLiteral("refresh-token-") + m_cachedAccount->email;
    if (m_expectedEmail)
        return QStringLiteral("refresh-token-") + *m_expectedEmail;
    return std::nullopt;
}

void GoogleCalendarProvider::storeTokens(const GoogleOAuth::TokenResponse &tokens)
{
    m_accessToken = tokens.accessToken;
    // A lifetime that is negative, huge or not a number would have every
    // request refresh the token (or never): it is kept within bounds, and a
    // token that expires early still gets its one refresh on a 401.
    const double lifetime = std::isfinite(tokens.expiresIn)
        ? std::clamp(tokens.expiresIn, double(minTokenLifetimeSeconds), double(maxTokenLifetimeSeconds))
        : double(minTokenLifetimeSeconds);
    m_accessTokenExpiry = m_env.clock().addSecs(qint64(lifetime));
    if (tokens.refreshToken)
        m_refreshToken = tokens.refreshToken;
}

void GoogleCalendarProvider::forgetGrant(const std::optional<QString> &name)
{
    // Google refused the grant: the stored token can never work again.
    if (name)
        m_keychain.remove(*name);
    m_refreshToken.reset();
    m_accessToken.reset();
    m_accessTokenExpiry.reset();
}

void GoogleCalendarProvider::connect(Done<CalendarAccount> done)
{
    if (m_oauth.clientID().isEmpty()) {
        done(CalendarProviderError::of(Kind::notConfigured));
        return;
    }
    QPointer<GoogleCalendarProvider> self(this);
    m_oauth.authorize([self, done](ProviderResult<GoogleOAuth::TokenResponse> tokens) {
        if (!self)
            return;
        if (!tokens.ok()) {
            done(tokens.error());
            return;
        }
        self->storeTokens(tokens.value());
        const std::optional<QString> granted = tokens.value().refreshToken;
        self->fetchUserInfo([self, done, granted](ProviderResult<CalendarAccount> account) {
            if (!self)
                return;
            if (!account.ok()) {
                done(account.error());
                return;
            }
            self->m_cachedAccount = account.value();
            const QString key = QStringLiteral("refresh-token-") + account.value().email;
            auto keep = [self, done, key, acc = account.value()](const std::optional<QString> &token) {
                if (!self)
                    return;
                if (!token) {
                    done(CalendarProviderError::of(Kind::noOfflineAccess));
                    return;
                }
                self->m_refreshToken = token;
                self->m_keychain.save(*token, key, [self, done, acc](std::optional<QString> error) {
                    if (!self)
                        return;
                    if (error) {
                        done(CalendarProviderError::network(QStringLiteral("Keychain save failed: ") + *error));
                        return;
                    }
                    self->m_keychain.remove(legacyTokenName);
                    done(acc);
                });
            };
            if (granted)
                keep(granted);
            else
                self->m_keychain.read(key, keep);
        });
    });
}

void GoogleCalendarProvider::restoreSession(Done<CalendarAccount> done)
{
    QPointer<GoogleCalendarProvider> self(this);
    auto fromLegacy = [self, done] {
        self->m_keychain.read(legacyTokenName, [self, done](std::optional<QString> token) {
            if (!self)
                return;
            if (!token) {
                done(CalendarProviderError::of(Kind::authExpired));
                return;
            }
            self->refreshAccessToken(*token, legacyTokenName, [self, done](ProviderResult<CalendarAccount> account) {
                if (!self)
                    return;
                if (!account.ok() || !self->m_refreshToken) {
                    done(account);
                    return;
                }
                const QString key = QStringLiteral("refresh-token-") + account.value().email;
                self->m_keychain.save(*self->m_refreshToken, key, [self, done, account](std::optional<QString> error) {
                    if (!self)
                        return;
                    // The legacy item goes only once the token is safe under its new name.
                    if (!error)
                        self->m_keychain.remove(legacyTokenName);
                    done(account);
                });
            });
        });
    };
    const auto name = refreshTokenAccount();
    if (!name) {
        fromLegacy();
        return;
    }
    m_keychain.read(*name, [self, name, done, fromLegacy](std::optional<QString> token) {
        if (!self)
            return;
        if (token)
            self->refreshAccessToken(*token, *name, done);
        else
            fromLegacy();
    });
}

void GoogleCalendarProvider::refreshAccessToken(const QString &token, const QString &name, Done<CalendarAccount> done)
{
    m_refreshToken = token;
    QPointer<GoogleCalendarProvider> self(this);
    auto failed = [self, name, done](const CalendarProviderError &e) {
        if (e.kind == Kind::authExpired)
            self->forgetGrant(name);
        done(e);
    };
    m_oauth.refresh(token, [self, done, failed](ProviderResult<GoogleOAuth::TokenResponse> tokens) {
        if (!self)
            return;
        if (!tokens.ok()) {
            failed(tokens.error());
            return;
        }
        self->storeTokens(tokens.value());
        self->fetchUserInfo([self, done, failed](ProviderResult<CalendarAccount> account) {
            if (!self)
                return;
            if (!account.ok()) {
                failed(account.error());
                return;
            }
            self->m_cachedAccount = account.value();
            done(account);
        });
    });
}

void GoogleCalendarProvider::disconnect(std::function<void(DisconnectOutcome)> done)
{
    const std::optional<QString> token = m_refreshToken ? m_refreshToken : m_accessToken;
    const std::optional<QString> name = refreshTokenAccount();
    QPointer<GoogleCalendarProvider> self(this);
    auto forget = [self, name, done](DisconnectOutcome outcome) {
        if (!self) {
            done(outcome);
            return;
        }
        if (name)
            self->m_keychain.remove(*name);
        self->m_keychain.remove(legacyTokenName);
        self->m_refreshToken.reset();
        self->m_accessToken.reset();
        self->m_accessTokenExpiry.reset();
        self->m_cachedAccount.reset();
        done(outcome);
    };
    if (!token) {
        forget(DisconnectOutcome::nothingToRevoke);
        return;
    }
    m_oauth.revoke(*token, [forget](bool revoked) {
        forget(revoked ? DisconnectOutcome::revoked : DisconnectOutcome::notRevoked);
    });
}

void GoogleCalendarProvider::validAccessToken(TextDone done)
{
    const QDateTime now = m_env.clock();
    if (m_accessToken && m_accessTokenExpiry && now.secsTo(*m_accessTokenExpiry) > expiryMarginSeconds) {
        done(*m_accessToken);
        return;
    }
    if (!m_refreshToken) {
        done(CalendarProviderError::of(Kind::notConnected));
        return;
    }
    QPointer<GoogleCalendarProvider> self(this);
    m_oauth.refresh(*m_refreshToken, [self, done](ProviderResult<GoogleOAuth::TokenResponse> tokens) {
        if (!self)
            return;
        if (!tokens.ok()) {
            if (tokens.error().kind == Kind::authExpired)
                self->forgetGrant(self->refreshTokenAccount());
            done(tokens.error());
            return;
        }
        self->storeTokens(tokens.value());
        done(*self->m_accessToken);
    });
}

void GoogleCalendarProvider::get(const QUrl &url, const QString &token, std::function<void(HttpAnswer)> done)
{
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setTransferTimeout(GoogleOAuth::Client::requestTimeoutMs);
    QNetworkReply *reply = m_network.get(request);
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, this, [reply, tooLarge](qint64 received, qint64 total) {
        if (received > maxReplyBytes || total > maxReplyBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, this, [reply, done, tooLarge] {
        reply->deleteLater();
        HttpAnswer a;
        if (*tooLarge) {
            a.transport = CalendarProviderError::network(QStringLiteral("Google's answer is too large"));
            done(a);
            return;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        a.status = status.isValid() ? status.toInt() : 0;
        a.body = reply->readAll();
        if (!a.status)
            a.transport = GoogleOAuth::transportError(reply);
        done(a);
    });
}

void GoogleCalendarProvider::fetchUserInfo(Done<CalendarAccount> done)
{
    QPointer<GoogleCalendarProvider> self(this);
    validAccessToken([self, done](ProviderResult<QString> token) {
        if (!self)
            return;
        if (!token.ok()) {
            done(token.error());
            return;
        }
        self->get(self->m_oauth.endpoints().userInfo, token.value(), [done](HttpAnswer a) {
            if (!a.status)
                return done(a.transport);
            if (a.status == 401)
                return done(CalendarProviderError::of(Kind::authExpired));
            if (a.status != 200)
                return done(CalendarProviderError::network(QStringLiteral("userinfo request failed")));
            QString why;
            const auto info = GoogleRecords::decodeUserInfo(a.body, &why);
            if (!info)
                return done(CalendarProviderError::network(QStringLiteral("userinfo body: ") + why));
            done(GoogleEventMapping::toCalendarAccount(*info));
        });
    });
}

void GoogleCalendarProvider::resolveAccount(Done<CalendarAccount> done)
{
    if (m_cachedAccount) {
        done(*m_cachedAccount);
        return;
    }
    QPointer<GoogleCalendarProvider> self(this);
    fetchUserInfo([self, done](ProviderResult<CalendarAccount> account) {
        if (self && account.ok())
            self->m_cachedAccount = account.value();
        done(account);
    });
}

void GoogleCalendarProvider::calendars(Done<QList<CalendarSource>> done)
{
    QPointer<GoogleCalendarProvider> self(this);
    validAccessToken([self, done](ProviderResult<QString> token) {
        if (!self)
            return;
        if (!token.ok())
            return done(token.error());
        QUrl url = self->m_oauth.endpoints().calendarApi;
        url.setPath(QStringLiteral("/calendar/v3/users/me/calendarList"));
        self->get(url, token.value(), [done](HttpAnswer a) {
            if (!a.status)
                return done(a.transport);
            if (a.status == 401)
                return done(CalendarProviderError::of(Kind::authExpired));
            if (a.status < 200 || a.status > 299)
                return done(CalendarProviderError::network(QStringLiteral("calendarList request failed")));
            QString why;
            const auto list = GoogleRecords::decodeCalendarList(a.body, &why);
            if (!list)
                return done(CalendarProviderError::network(QStringLiteral("calendarList body: ") + why));
            QList<CalendarSource> sources;
            for (const auto &entry : list->items.value_or(QList<GoogleRecords::CalendarListEntry>()))
                if (auto s = GoogleEventMapping::toCalendarSource(entry))
                    sources.append(*s);
            done(sources);
        });
    });
}

void GoogleCalendarProvider::events(const QStringList &calendarIds, int maxResults, Done<QList<CalendarEvent>> done)
{
    QPointer<GoogleCalendarProvider> self(this);
    resolveAccount([self, calendarIds, maxResults, done](ProviderResult<CalendarAccount> account) {
        if (!self)
            return;
        if (!account.ok())
            return done(account.error());
        if (calendarIds.isEmpty())
            return done(QList<CalendarEvent>());
        // One window per fetch: every page and calendar asks for the same range.
        const QDateTime now = self->m_env.clock();
        const QTimeZone zone = self->m_env.timeZone();
        const QDate today = now.toTimeZone(zone).date();
        QDateTime end = today.addDays(windowDays).startOfDay(zone);
        if (!end.isValid())
            end = today.startOfDay(zone);
        self->fetchCalendar(calendarIds, 0, maxResults, now, end, std::make_shared<QList<CalendarEvent>>(),
                            account.value(), done);
    });
}

void GoogleCalendarProvider::fetchCalendar(QStringList ids, int index, int maxResults, QDateTime timeMin,
                                           QDateTime timeMax, std::shared_ptr<QList<CalendarEvent>> collected,
                                           CalendarAccount account, Done<QList<CalendarEvent>> done)
{
    if (index >= ids.size()) {
        done(*collected);
        return;
    }
    auto items = std::make_shared<QList<GoogleRecords::Event>>();
    QPointer<GoogleCalendarProvider> self(this);
    fetchPages(ids[index], maxResults, timeMin, timeMax, std::nullopt, items, std::make_shared<QSet<QString>>(),
               [self, ids, index, maxResults, timeMin, timeMax, collected, account, items, done](ProviderResult<bool> r) {
                   if (!self)
                       return;
                   if (!r.ok())
                       return done(r.error());
                   const QTimeZone zone = self->m_env.timeZone();
                   for (const auto &item : *items)
                       if (auto e = GoogleEventMapping::toCalendarEvent(item, account.email, account.displayName,
                                                                        ids[index], zone))
                           collected->append(*e);
                   self->fetchCalendar(ids, index + 1, maxResults, timeMin, timeMax, collected, account, done);
               });
}

void GoogleCalendarProvider::fetchPages(const QString &calendarId, int maxResults, QDateTime timeMin, QDateTime timeMax,
                                        std::optional<QString> pageToken,
                                        std::shared_ptr<QList<GoogleRecords::Event>> collected,
                                        std::shared_ptr<QSet<QString>> seenTokens, std::function<void(ProviderResult<bool>)> done)
{
    QPointer<GoogleCalendarProvider> self(this);
    fetchEventsPage(calendarId, maxResults, timeMin, timeMax, pageToken, true,
                    [self, calendarId, maxResults, timeMin, timeMax, collected, seenTokens, done](ProviderResult<QByteArray> body) {
                        if (!self)
                            return;
                        if (!body.ok())
                            return done(body.error());
                        QString why;
                        const auto page = GoogleRecords::decodeEvents(body.value(), &why);
                        if (!page)
                            return done(CalendarProviderError::network(QStringLiteral("events body: ") + why));
                        collected->append(page->items.value_or(QList<GoogleRecords::Event>()));
                        if (!page->nextPageToken)
                            return done(true);
                        // A token seen before would page for ever; so would an
                        // endless run of new ones. What came so far is kept.
                        if (seenTokens->contains(*page->nextPageToken) || seenTokens->size() + 1 >= maxPagesPerCalendar) {
                            AppLog::log(AppLog::Category::app,
                                        QStringLiteral("[Calendar] events paging stopped after %1 pages (%2)")
                                            .arg(seenTokens->size() + 1)
                                            .arg(seenTokens->contains(*page->nextPageToken) ? QStringLiteral("a page token came again")
                                                                                             : QStringLiteral("page limit")),
                                        AppLog::Level::Error);
                            return done(true);
                        }
                        seenTokens->insert(*page->nextPageToken);
                        self->fetchPages(calendarId, maxResults, timeMin, timeMax, page->nextPageToken, collected, seenTokens, done);
                    });
}

void GoogleCalendarProvider::fetchEventsPage(const QString &calendarId, int maxResults, const QDateTime &timeMin,
                                             const QDateTime &timeMax, const std::optional<QString> &pageToken,
                                             bool allowRetry, std::function<void(ProviderResult<QByteArray>)> done)
{
    QPointer<GoogleCalendarProvider> self(this);
    validAccessToken([=](ProviderResult<QString> token) {
        if (!self)
            return;
        if (!token.ok())
            return done(token.error());
        QUrl url = self->m_oauth.endpoints().calendarApi;
        url.setPath(QStringLiteral("/calendar/v3/calendars/") + GoogleOAuth::percentEncodeComponent(calendarId)
                        + QStringLiteral("/events"),
                    QUrl::StrictMode);
        QStringList query = {
            QStringLiteral("timeMin=") + GoogleOAuth::percentEncodeComponent(isoUtc(timeMin)),
            QStringLiteral("timeMax=") + GoogleOAuth::percentEncodeComponent(isoUtc(timeMax)),
            QStringLiteral("singleEvents=true"),
            QStringLiteral("orderBy=startTime"),
            QStringLiteral("maxResults=%1").arg(maxResults),
        };
        if (pageToken)
            query.append(QStringLiteral("pageToken=") + GoogleOAuth::percentEncodeComponent(*pageToken));
        url.setQuery(query.join(QLatin1Char('&')), QUrl::StrictMode);
        self->get(url, token.value(), [=](HttpAnswer a) {
            if (!self)
                return;
            if (!a.status)
                return done(a.transport);
            if (a.status >= 200 && a.status < 300)
                return done(a.body);
            if (a.status != 401)
                return done(CalendarProviderError::network(QStringLiteral("events.list failed (%1)").arg(a.status)));
            if (!allowRetry)
                return done(CalendarProviderError::of(Kind::authExpired));
            if (!self->m_refreshToken)
                return done(CalendarProviderError::of(Kind::notConnected));
            self->m_oauth.refresh(*self->m_refreshToken, [=](ProviderResult<GoogleOAuth::TokenResponse> tokens) {
                if (!self)
                    return;
                if (!tokens.ok()) {
                    if (tokens.error().kind == Kind::authExpired)
                        self->forgetGrant(self->refreshTokenAccount());
                    return done(tokens.error());
                }
                self->storeTokens(tokens.value());
                self->fetchEventsPage(calendarId, maxResults, timeMin, timeMax, pageToken, false, done);
            });
        });
    });
}

#pragma once

#include "CalendarCore/CalendarProvider.h"
#include "Foundation/DelayScheduler.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTcpServer;

// Google's OAuth 2.0 for an installed application: authorization code with
// PKCE through the system browser and a loopback redirect, code exchange,
// refresh and revocation.
namespace GoogleOAuth {

struct Endpoints
{
    QUrl authorization; // .../o/oauth2/v2/auth
    QUrl token;         // .../token
    QUrl revoke;        // .../revoke
    QUrl userInfo;      // .../v1/userinfo
    QUrl calendarApi;   // the host that serves /calendar/v3/...

    static Endpoints google();
};

QStringList scopes();

struct TokenResponse
{
    QString accessToken;
    std::optional<QString> refreshToken;
    double expiresIn = 0;
};
std::optional<TokenResponse> decodeTokenResponse(const QByteArray &body);

// Fills n bytes from the system's cryptographic generator; nothing when it fails.
using RandomSource = std::function<std::optional<QByteArray>(int byteCount)>;
RandomSource systemRandom();

QString base64Url(const QByteArray &bytes);
std::optional<QString> randomURLSafeString(int byteCount, const RandomSource &random);

struct PKCE
{
    QString verifier;  // 86 characters from 64 random bytes
    QString challenge; // S256 of the verifier, 43 characters
};
QString challengeFor(const QString &verifier);
std::optional<PKCE> makePKCE(const RandomSource &random);

QUrl authorizationURL(const Endpoints &endpoints, const QString &clientID, const QString &redirectURI,
                      const QString &challenge, const QString &state);

// The code of a redirect that answers our request: its "state" must be the
// one sent. Gives the code, or the reason it is refused.
struct CallbackCheck
{
    std::optional<QString> code;
    QString failure;
};
CallbackCheck checkCallback(const QUrlQuery &query, const QString &expectedState);

// Keys as they are, values percent-encoded outside letters, digits and "-._~".
QByteArray formEncode(const QList<QPair<QString, QString>> &fields);
QString percentEncodeComponent(const QString &text);

// Listens on 127.0.0.1 for one redirect from the browser, answers it, then
// closes. Requests for other paths (a favicon) are answered 404 and ignored.
class RedirectListener : public QObject
{
    Q_OBJECT
public:
    explicit RedirectListener(QObject *parent = nullptr);
    ~RedirectListener() override;
    bool listen();
    QString redirectURI() const; // http://127.0.0.1:<port>/
    void close();

signals:
    void callbackReceived(const QUrlQuery &query);

private:
    QTcpServer *m_server = nullptr;
    bool m_done = false;
};

// The network side, bound to one client. Every answer arrives on the
// caller's thread through its callback.
class Client : public QObject
{
    Q_OBJECT
public:
    using TokenDone = std::function<void(UIComponents::ProviderResult<TokenResponse>)>;
    using OpenBrowser = std::function<bool(const QUrl &)>;

    Client(QNetworkAccessManager &network, Endpoints endpoints, QString clientID, QString clientSecret,
           OpenBrowser openBrowser, RandomSource random = systemRandom(), QObject *parent = nullptr);

    const Endpoints &endpoints() const { return m_endpoints; }
    const QString &clientID() const { return m_clientID; }

    // The whole interactive sign-in, ending with the exchanged tokens.
    void authorize(TokenDone done);
    // A refused grant (invalid_grant) ends as authExpired.
    void refresh(const QString &refreshToken, TokenDone done);
    // Reports whether Google confirmed the revocation.
    void revoke(const QString &token, std::function<void(bool revoked)> done);

    static constexpr int requestTimeoutMs = 60000;
    // An abandoned sign-in gives up after this long.
    static constexpr int signInTimeoutMs = 10 * 60 * 1000;

private:
    void postForm(const QList<QPair<QString, QString>> &fields, bool isRefresh, TokenDone done);

    QNetworkAccessManager &m_network;
    Endpoints m_endpoints;
    QString m_clientID;
    QString m_clientSecret;
    OpenBrowser m_openBrowser;
    RandomSource m_random;
};

// Maps a failed reply without an HTTP answer to offline or network.
UIComponents::CalendarProviderError transportError(QNetworkReply *reply);

} // namespace GoogleOAuth

#pragma once

#include "CalendarCore/CalendarProvider.h"
#include "Foundation/DelayScheduler.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QTcpServer;
class QTcpSocket;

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

// Listens on 127.0.0.1 for the one redirect that carries the state we sent,
// answers it with a page that tells the user to close the window, then stops
// listening. Any other request (a favicon, a forged or stale redirect) is
// answered and ignored, and listening goes on. A connection that has not sent
// a whole request in time is dropped, and so is the oldest one when too many
// are open at once.
struct RedirectListenerLimits
{
    int maxConnections = 8;
    std::chrono::milliseconds requestTimeout{10'000};
    qsizetype maxRequestBytes = 16384;
};

class RedirectListener : public QObject
{
    Q_OBJECT
public:
    using Limits = RedirectListenerLimits;

    explicit RedirectListener(QString expectedState, DelayScheduler &scheduler = DelayScheduler::qtTimers(), Limits limits = {},
                              QObject *parent = nullptr);
    ~RedirectListener() override;
    bool listen();
    bool isListening() const;
    QString redirectURI() const; // http://127.0.0.1:<port>/
    // Stops listening and drops connections that have not been answered.
    void close();
    // Closes, and deletes the listener once every answer has been sent.
    void release();
    int openConnections() const { return int(m_connections.size()); }

signals:
    void callbackReceived(const QUrlQuery &query);
    // Diagnostics: a request answered and ignored; a connection dropped.
    void requestIgnored();
    void connectionDropped();

private:
    struct Connection;
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &page);
    void drop(QTcpSocket *socket);
    void forget(QTcpSocket *socket);

    QString m_expectedState;
    DelayScheduler &m_scheduler;
    Limits m_limits;
    QTcpServer *m_server = nullptr;
    std::vector<std::unique_ptr<Connection>> m_connections; // oldest first
    bool m_done = false;
    bool m_released = false;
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
           OpenBrowser openBrowser, RandomSource random = systemRandom(), QObject *parent = nullptr,
           DelayScheduler &scheduler = DelayScheduler::qtTimers());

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
    DelayScheduler &m_scheduler;
};

// Maps a failed reply without an HTTP answer to offline or network.
UIComponents::CalendarProviderError transportError(QNetworkReply *reply);

} // namespace GoogleOAuth

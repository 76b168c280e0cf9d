/*
 * Runs the browser sign-in and the token requests that follow it. Client::authorize() makes the
 * PKCE pair and the state, starts a RedirectListener on a free local port, and only then opens the
 * browser. The listener picks out the one request that carries the state and hands its query back;
 * the client takes the code from it and exchanges it through postForm(), which refresh() also
 * uses. Everything runs on the event loop, and results arrive through callbacks. Connections,
 * timers and the listener clean up after themselves, so the order of the steps in drop(), forget()
 * and release() matters.
 */
#include "Calendar/GoogleOAuth.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <sys/random.h>

using UIComponents::CalendarProviderError;
using UIComponents::ProviderResult;

namespace GoogleOAuth {

Endpoints Endpoints::google()
{
    // The values fill the struct by position and all have the same type, so a swapped pair would
    // still compile. Keep the order of the fields in Endpoints.
    return {QUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth")),
            QUrl(QStringLiteral("https://oauth2.googleapis.com/token")),
            QUrl(QStringLiteral("https://oauth2.googleapis.com/revoke")),
            QUrl(QStringLiteral("https://openidconnect.googleapis.com/v1/userinfo")),
            QUrl(QStringLiteral("https://www.googleapis.com"))};
}

QStringList scopes()
{
    return {QStringLiteral("https://www.googleapis.com/auth/calendar.readonly"), QStringLiteral("openid"),
            QStringLiteral("email"), QStringLiteral("profile")};
}

// A reply is accepted whole or not at all: the access token must be a string and the lifetime a
// number, so "3600" in quotes is refused. The refresh token may be absent or null, but any other
// non-string value refuses the reply.
std::optional<TokenResponse> decodeTokenResponse(const QByteArray &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue access = o.value(QStringLiteral("access_token"));
    const QJsonValue expires = o.value(QStringLiteral("expires_in"));
    const QJsonValue refresh = o.value(QStringLiteral("refresh_token"));
    if (!access.isString() || !expires.isDouble())
        return std::nullopt;
    TokenResponse r{access.toString(), std::nullopt, expires.toDouble()};
    if (refresh.isString())
        r.refreshToken = refresh.toString();
    else if (!refresh.isNull() && !refresh.isUndefined())
        return std::nullopt;
    return r;
}

RandomSource systemRandom()
{
    return [](int n) -> std::optional<QByteArray> {
        QByteArray bytes(n, Qt::Uninitialized);
        qsizetype filled = 0;
        // getrandom() may deliver fewer bytes than asked, so the loop goes on from what is already
        // filled. The buffer starts uninitialized and is returned only once it is full.
        while (filled < n) {
            const ssize_t got = getrandom(bytes.data() + filled, size_t(n - filled), 0);
            if (got < 0) {
                // A signal interrupted the call before any bytes came; that is no failure, so it
                // is tried again.
                if (errno == EINTR)
                    continue;
                return std::nullopt;
            }
            filled += got;
        }
        return bytes;
    };
}

QString base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<QString> randomURLSafeString(int byteCount, const RandomSource &random)
{
    // An empty source counts as a failed one, and a result of the wrong length is refused, so a
    // short read cannot yield a weaker secret. With 32 bytes the text has 43 characters.
    const auto bytes = random ? random(byteCount) : std::nullopt;
    if (!bytes || bytes->size() != byteCount)
        return std::nullopt;
    return base64Url(*bytes);
}

QString challengeFor(const QString &verifier)
{
    // The hash covers the encoded verifier text, not the random bytes behind it, because that text
    // is what the server later receives and hashes itself.
    return base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

std::optional<PKCE> makePKCE(const RandomSource &random)
{
    const auto verifier = randomURLSafeString(64, random);
    if (!verifier)
        return std::nullopt;
    return PKCE{*verifier, challengeFor(*verifier)};
}

QString percentEncodeComponent(const QString &text)
{
    // A space becomes "%20" and a plus sign "%2B", so neither can be mistaken for the other in a
    // query or a form body.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("-._~")));
}

QUrl authorizationURL(const Endpoints &endpoints, const QString &clientID, const QString &redirectURI,
                      const QString &challenge, const QString &state)
{
    // Offline access together with the consent prompt asks Google for a refresh token even when
    // the user has agreed before. The state and the challenge tie the answer to this one sign-in.
    const QList<QPair<QString, QString>> items = {
        {QStringLiteral("client_id"), clientID},
        {QStringLiteral("redirect_uri"), redirectURI},
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("scope"), scopes().join(QLatin1Char(' '))},
        {QStringLiteral("code_challenge"), challenge},
        {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
        {QStringLiteral("access_type"), QStringLiteral("offline")},
        {QStringLiteral("prompt"), QStringLiteral("select_account consent")},
        {QStringLiteral("state"), state},
    };
    QStringList parts;
    for (const auto &[k, v] : items)
        parts.append(k + QLatin1Char('=') + percentEncodeComponent(v));
    QUrl url = endpoints.authorization;
    url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

CallbackCheck checkCallback(const QUrlQuery &query, const QString &expectedState)
{
    const auto values = [&](const QString &key) { return query.allQueryItemValues(key, QUrl::FullyDecoded); };
    const QStringList states = values(QStringLiteral("state"));
    // Only a redirect carrying exactly the state we sent answers our request.
    if (expectedState.isEmpty() || states.size() != 1 || states.first() != expectedState)
        return {std::nullopt, QStringLiteral("Authorization callback does not match the request")};
    // A redirect that reports a refusal by the user has the right state but no code, and ends
    // here.
    const QStringList codes = values(QStringLiteral("code"));
    if (codes.isEmpty() || codes.first().isEmpty())
        return {std::nullopt, QStringLiteral("No authorization code in callback")};
    return {codes.first(), {}};
}

QByteArray formEncode(const QList<QPair<QString, QString>> &fields)
{
    QByteArrayList parts;
    for (const auto &[k, v] : fields)
        parts.append(k.toUtf8() + '=' + percentEncodeComponent(v).toLatin1());
    return parts.join('&');
}

CalendarProviderError transportError(QNetworkReply *reply)
{
    // These errors mean that the server could not be reached, which is reported as being offline.
    // The rest keep Qt's text as a network error.
    switch (reply->error()) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::UnknownNetworkError:
        return CalendarProviderError::of(CalendarProviderError::Kind::offline);
    default:
        return CalendarProviderError::network(reply->errorString());
    }
}

// ---- redirect listener ---------------------------------------------------

struct RedirectListener::Connection
{
    // Becomes null by itself if the socket is destroyed elsewhere, so code that walks the
    // connections checks it before use.
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    std::unique_ptr<ScheduledCall> timeout;
    bool answered = false;

    ~Connection()
    {
        // Removing a connection from the list therefore also stops its time-out.
        if (timeout)
            timeout->cancel();
    }
};

RedirectListener::RedirectListener(QString expectedState, DelayScheduler &scheduler, Limits limits, QObject *parent)
    : QObject(parent), m_expectedState(std::move(expectedState)), m_scheduler(scheduler), m_limits(limits), m_server(new QTcpServer(this))
{
}

RedirectListener::~RedirectListener() = default;

bool RedirectListener::listen()
{
    // Port 0 lets the system choose a free port, which redirectURI() can report only after this
    // call has succeeded.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        return false;
    connect(m_server, &QTcpServer::newConnection, this, &RedirectListener::accept);
    return true;
}

bool RedirectListener::isListening() const { return m_server->isListening(); }

void RedirectListener::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // The server would otherwise own the socket; the listener takes it over and deletes it in
        // forget().
        socket->setParent(this);
        // Connections still queued when the redirect was found are closed unread.
        if (m_done) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Idle connections (a browser's spare ones, or a local program's)
        // must not crowd out the redirect: the oldest unanswered one goes.
        int waiting = 0;
        // Answered connections are only finishing their send and do not count. With the default
        // limit of 8, a ninth connection arriving while eight wait pushes out the oldest of them.
        for (const auto &c : m_connections)
            waiting += c->answered ? 0 : 1;
        if (waiting >= m_limits.maxConnections) {
            for (const auto &c : m_connections)
                if (!c->answered) {
                    // drop() erases from the list being walked, so the loop must end right after
                    // it.
                    drop(c->socket);
                    break;
                }
        }
        auto connection = std::make_unique<Connection>();
        connection->socket = socket;
        connection->timeout = m_scheduler.schedule(m_limits.requestTimeout, [this, socket = QPointer<QTcpSocket>(socket)] {
            if (socket)
                drop(socket);
        });
        m_connections.push_back(std::move(connection));
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Bytes that arrived before readyRead was connected may raise no further signal, so they
        // are read at once.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

// Runs once for each batch of bytes, since a request may arrive in pieces. Until the request is
// complete it only adds to the buffer and returns.
void RedirectListener::readFrom(QTcpSocket *socket)
{
    const auto it = std::find_if(m_connections.begin(), m_connections.end(), [&](const auto &c) { return c->socket == socket; });
    if (it == m_connections.end())
        return;
    Connection &connection = **it;
    if (connection.answered) {
        socket->readAll();
        return;
    }
    // One byte more than the limit is allowed in, so that an oversized request can be told from
    // one that exactly fills it: 16384 bytes may still be waited on, 16385 without an empty line
    // are dropped.
    connection.buffer.append(socket->read(m_limits.maxRequestBytes + 1 - connection.buffer.size()));
    // The request is complete at its first empty line. Lines may end with
    // CR LF or with a bare LF, as HTTP lets a recipient accept: some
    // clients send those, and they deserve an answer, not a time-out.
    const QByteArray &buffer = connection.buffer;
    // For "GET / HTTP/1.1" followed by CR LF CR LF, the first LF is at 15, the next two bytes are
    // CR and LF, and end becomes 18. If the last byte has not arrived yet, nothing matches and the
    // next read scans again.
    qsizetype end = -1;
    for (qsizetype lf = buffer.indexOf('\n'); lf >= 0 && end < 0; lf = buffer.indexOf('\n', lf + 1)) {
        if (lf + 1 < buffer.size() && buffer[lf + 1] == '\n')
            end = lf + 2;
        else if (lf + 2 < buffer.size() && buffer[lf + 1] == '\r' && buffer[lf + 2] == '\n')
            end = lf + 3;
    }
    if (end < 0) {
        if (buffer.size() > m_limits.maxRequestBytes)
            drop(socket);
        return;
    }
    QByteArray requestLine = buffer.left(buffer.indexOf('\n'));
    if (requestLine.endsWith('\r'))
        requestLine.chop(1);
    const QList<QByteArray> line = requestLine.split(' ');
    // value() gives an empty array for a missing part, so a malformed request line fails the tests
    // below and gets a 404 instead of reading out of range.
    const QUrl target(QString::fromLatin1(line.value(1)));
    const QUrlQuery query(target.query(QUrl::FullyEncoded));
    const QStringList states = query.allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded);
    const bool isRedirect = line.value(0) == "GET" && target.path() == u"/";
    // A repeated state is refused, as is an empty expected one, which would otherwise match a
    // request with a blank state.
    const bool ours = isRedirect && !m_done && !m_expectedState.isEmpty() && states.size() == 1 && states.first() == m_expectedState;
    if (!ours) {
        if (isRedirect)
            answer(socket, QByteArrayLiteral("400 Bad Request"),
                   QByteArrayLiteral("<!doctype html><meta charset=\"utf-8\"><title>Velmora</title>"
                                     "<p>This is not the sign-in Velmora is waiting for.</p>"));
        else
            answer(socket, QByteArrayLiteral("404 Not Found"), QByteArrayLiteral("Not found"));
        emit requestIgnored();
        return;
    }
    // Set before anything else, so a later request cannot pass as the redirect and
    // callbackReceived is emitted at most once.
    m_done = true;
    m_server->close();
    answer(socket, QByteArrayLiteral("200 OK"),
           QByteArrayLiteral("<!doctype html><meta charset=\"utf-8\"><title>Velmora</title>"
                             "<p>You can close this window and return to Velmora.</p>"));
    // Nothing else is waited for now.
    std::vector<QTcpSocket *> waiting;
    // The redirect's own connection was marked by answer() above and is left to finish. The others
    // are gathered first because drop() changes m_connections.
    for (const auto &c : m_connections)
        if (!c->answered && c->socket)
            waiting.push_back(c->socket);
    for (QTcpSocket *other : waiting)
        drop(other);
    // Emitted last, because the receiver may release the listener in response.
    emit callbackReceived(query);
}

void RedirectListener::answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &page)
{
    // Marking comes before the write: from here on close() spares the connection, and further
    // input on it is thrown away.
    for (const auto &c : m_connections)
        if (c->socket == socket)
            c->answered = true;
    socket->write("HTTP/1.1 " + status
                  + "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                    "Connection: close\r\nContent-Length: "
                  + QByteArray::number(page.size()) + "\r\n\r\n" + page);
    // The answer is sent before the connection closes; a reader that never
    // takes it is dropped at the connection's time-out.
    socket->disconnectFromHost();
}

void RedirectListener::drop(QTcpSocket *socket)
{
    if (!socket)
        return;
    // Disconnecting first keeps the signal raised by abort() from entering forget() in the middle
    // of this; it is called once, below.
    socket->disconnect(this);
    socket->abort();
    forget(socket);
    emit connectionDropped();
}

void RedirectListener::forget(QTcpSocket *socket)
{
    // A socket no longer in the list has been dealt with already, so a second call does nothing.
    const auto it = std::find_if(m_connections.begin(), m_connections.end(), [&](const auto &c) { return c->socket == socket; });
    if (it == m_connections.end())
        return;
    m_connections.erase(it);
    socket->deleteLater();
    // After release(), the last connection to go takes the listener with it.
    if (m_released && m_connections.empty())
        deleteLater();
}

QString RedirectListener::redirectURI() const
{
    // Uses the same numeric address that listen() binds to, so the browser does not have to
    // resolve a name.
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server->serverPort());
}

void RedirectListener::close()
{
    m_server->close();
    std::vector<QTcpSocket *> waiting;
    for (const auto &c : m_connections)
        if (!c->answered && c->socket)
            waiting.push_back(c->socket);
    for (QTcpSocket *socket : waiting)
        drop(socket);
}

void RedirectListener::release()
{
    if (m_released)
        return;
    // Set before close(), so that forget() can delete the listener when the last answer has gone
    // out. If close() already emptied the list, the second deleteLater() below does no harm.
    m_released = true;
    close();
    if (m_connections.empty())
        deleteLater();
}

// ---- client --------------------------------------------------------------

Client::Client(QNetworkAccessManager &network, Endpoints endpoints, QString clientID, QString clientSecret,
               OpenBrowser openBrowser, RandomSource random, QObject *parent, DelayScheduler &scheduler)
    : QObject(parent), m_network(network), m_endpoints(std::move(endpoints)), m_clientID(std::move(clientID)),
      m_clientSecret(std::move(clientSecret)), m_openBrowser(std::move(openBrowser)), m_random(std::move(random)),
      m_scheduler(scheduler)
{
}

// Ends by calling done with tokens or with an error. Failures before the browser opens are
// reported from within this call, so a caller must be ready for done to run before authorize()
// returns.
void Client::authorize(TokenDone done)
{
    const auto pkce = makePKCE(m_random);
    const auto state = randomURLSafeString(32, m_random);
    if (!pkce || !state) {
        done(CalendarProviderError::network(QStringLiteral("No secure random numbers for the sign-in")));
        return;
    }
    auto *listener = new RedirectListener(*state, m_scheduler, {}, this);
    if (!listener->listen()) {
        listener->deleteLater();
        done(CalendarProviderError::network(QStringLiteral("Could not start auth session")));
        return;
    }
    // Read after listen(), when the port is known. The same text goes into the authorization
    // request and the code exchange, because the server compares the two.
    const QString redirectURI = listener->redirectURI();
    // Shared by the callback, the deadline and the browser failure: whichever comes first sets it,
    // and a later failure is then ignored.
    auto finished = std::make_shared<bool>(false);
    // The deadline outlives neither the sign-in nor the listener.
    auto deadline = std::make_shared<std::unique_ptr<ScheduledCall>>();
    // The deadline is captured as a shared slot because it is scheduled further down, with this
    // very function as its action. It is still empty if fail() runs earlier.
    auto fail = [listener = QPointer<RedirectListener>(listener), finished, deadline, done](const QString &message) {
        if (*finished)
            return;
        *finished = true;
        if (*deadline)
            (*deadline)->cancel();
        if (listener)
            listener->release();
        done(CalendarProviderError::network(message));
    };
    connect(listener, &QObject::destroyed, this, [deadline] {
        if (*deadline)
            (*deadline)->cancel();
    });
    connect(listener, &RedirectListener::callbackReceived, this,
            [this, listener, finished, deadline, done, fail, pkce = *pkce, state = *state, redirectURI](const QUrlQuery &query) {
                const CallbackCheck check = checkCallback(query, state);
                // The listener has already matched the state, so what fails here is a redirect
                // without a code.
                if (!check.code) {
                    fail(check.failure);
                    return;
                }
                *finished = true;
                if (*deadline)
                    (*deadline)->cancel();
                listener->release(); // once the browser has its page
                QList<QPair<QString, QString>> fields = {
                    {QStringLiteral("client_id"), m_clientID},
                    {QStringLiteral("code"), *check.code},
                    {QStringLiteral("code_verifier"), pkce.verifier},
                    {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                    {QStringLiteral("redirect_uri"), redirectURI},
                };
                // A client without a secret leaves the field out instead of sending it empty.
                if (!m_clientSecret.isEmpty())
                    fields.append({QStringLiteral("client_secret"), m_clientSecret});
                // The sign-in deadline is cancelled by now; the exchange is bounded by the
                // request's own transfer time-out.
                postForm(fields, false, done);
            });
    *deadline = m_scheduler.schedule(std::chrono::milliseconds(signInTimeoutMs), [fail] { fail(QStringLiteral("Auth session failed")); });
    // The listener and the deadline are in place before the browser opens, so even an immediate
    // redirect finds someone waiting.
    const QUrl url = authorizationURL(m_endpoints, m_clientID, redirectURI, pkce->challenge, *state);
    if (!m_openBrowser || !m_openBrowser(url))
        fail(QStringLiteral("Could not start auth session"));
}

void Client::refresh(const QString &refreshToken, TokenDone done)
{
    QList<QPair<QString, QString>> fields = {
        {QStringLiteral("client_id"), m_clientID},
        {QStringLiteral("refresh_token"), refreshToken},
        {QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
    };
    if (!m_clientSecret.isEmpty())
        fields.append({QStringLiteral("client_secret"), m_clientSecret});
    postForm(fields, true, std::move(done));
}

void Client::postForm(const QList<QPair<QString, QString>> &fields, bool isRefresh, TokenDone done)
{
    QNetworkRequest request(m_endpoints.token);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(requestTimeoutMs);
    QNetworkReply *reply = m_network.post(request, formEncode(fields));
    // The client is the context object, so if it is destroyed first, the handler does not run and
    // done is not called.
    connect(reply, &QNetworkReply::finished, this, [reply, isRefresh, done] {
        // Deletion waits for the event loop, so the reply can still be read below.
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QByteArray body = reply->readAll();
        // No status means that no HTTP answer came at all; a refusal by the server has one and is
        // sorted out further down.
        if (!status.isValid()) {
            done(transportError(reply));
            return;
        }
        const int code = status.toInt();
        if (code >= 200 && code < 300) {
            if (auto tokens = decodeTokenResponse(body))
                done(*tokens);
            else
                done(CalendarProviderError::network(QStringLiteral("Token response could not be read")));
            return;
        }
        // A refresh answered 400 with "invalid_grant" ends as authExpired, while a 503, or the
        // same error during the first code exchange, stays a network error. A body that is not
        // JSON yields an empty error text and does not match.
        if (isRefresh && (code == 400 || code == 401)
            && QJsonDocument::fromJson(body).object().value(QStringLiteral("error")).toString() == u"invalid_grant") {
            // The grant was revoked or has expired: only a new sign-in helps.
            done(CalendarProviderError::of(CalendarProviderError::Kind::authExpired));
            return;
        }
        done(CalendarProviderError::network(QStringLiteral("Token request failed: ") + QString::fromUtf8(body)));
    });
}

void Client::revoke(const QString &token, std::function<void(bool)> done)
{
    QNetworkRequest request(m_endpoints.revoke);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(requestTimeoutMs);
    QNetworkReply *reply = m_network.post(request, formEncode({{QStringLiteral("token"), token}}));
    connect(reply, &QNetworkReply::finished, this, [reply, done] {
        reply->deleteLater();
        // Without an HTTP answer the attribute is invalid and converts to 0, so a lost connection
        // reports false just as a refusal does.
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        done(code >= 200 && code < 300);
    });
}

} // namespace GoogleOAuth

/*
 * Replaces Google with a loopback HTTP server and the system's secret service with a map. A test
 * sets the public fields to shape the next replies, runs the code under test against endpoints(),
 * and then reads the recorded queries and forms. The handlers that use those fields hold the
 * mutex, so a test that takes it too must let go before it waits for a request, or the reply
 * cannot be made.
 */
#pragma once

#include "Calendar/GoogleOAuth.h"
#include "Calendar/KeychainStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QUrlQuery>
#include <map>

// Google's token, userinfo, calendar list, events (paged) and revoke
// endpoints on 127.0.0.1, speaking their JSON.
class GoogleFake
{
public:
    GoogleFake()
    {
        // Plays the consent page with no user: it answers at once with a redirect to the
        // redirect_uri it was given, carrying a code and a state.
        server.route("GET", "/o/oauth2/v2/auth", [this](const LoopbackHttpServer::Request &r) {
            const QUrlQuery q(QString::fromLatin1(r.query));
            QMutexLocker lock(&mutex);
            authQuery = q;
            QUrl back(q.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
            QUrlQuery answer;
            answer.addQueryItem(QStringLiteral("code"), QStringLiteral("code-1"));
            // An empty forgedState echoes the state of the request, as an honest redirect does; a
            // value there replaces it, so that the client sees a state it never sent.
            answer.addQueryItem(QStringLiteral("state"), forgedState.isEmpty()
                                    ? q.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) : forgedState);
            back.setQuery(answer);
            LoopbackHttpServer::Response resp;
            resp.status = 302;
            resp.headers = {{"Location", back.toEncoded()}};
            return resp;
        });
        server.route("POST", "/token", [this](const LoopbackHttpServer::Request &r) {
            const QUrlQuery form(QString::fromUtf8(r.body));
            QMutexLocker lock(&mutex);
            // Recorded before the refusal check, so refused refreshes count among the token
            // requests as well.
            tokenForms.append(form);
            const QString grant = form.queryItemValue(QStringLiteral("grant_type"));
            if (grant == u"refresh_token" && refusedGrants.contains(form.queryItemValue(QStringLiteral("refresh_token"))))
                return LoopbackHttpServer::Response::json(400, R"({"error":"invalid_grant","error_description":"Token has been expired or revoked."})");
            QJsonObject o{{QStringLiteral("access_token"), QStringLiteral("at-%1").arg(++issued)},
                          {QStringLiteral("expires_in"), expiresIn}, {QStringLiteral("token_type"), QStringLiteral("Bearer")}};
            // A refresh token comes only with the exchange of a code. The answer to a refresh has
            // none, so the client must go on using the one it has.
            if (grant == u"authorization_code" && grantRefreshToken)
                o.insert(QStringLiteral("refresh_token"), QStringLiteral("rt-1"));
            return LoopbackHttpServer::Response::json(200, QJsonDocument(o).toJson());
        });
        server.route("POST", "/revoke", [this](const LoopbackHttpServer::Request &r) {
            QMutexLocker lock(&mutex);
            // The token is noted even when revokeStatus makes the reply a failure.
            revoked.append(QUrlQuery(QString::fromUtf8(r.body)).queryItemValue(QStringLiteral("token")));
            return LoopbackHttpServer::Response::json(revokeStatus, "{}");
        });
        server.route("GET", "/v1/userinfo", [](const LoopbackHttpServer::Request &) {
            return LoopbackHttpServer::Response::json(200, R"({"sub":"1","email":"ana@example.com","name":"Ana","picture":"https://photos.example/ana.png"})");
        });
        server.route("GET", "/calendar/v3/users/me/calendarList", [](const LoopbackHttpServer::Request &) {
            return LoopbackHttpServer::Response::json(200, R"({"items":[{"id":"ana@example.com","primary":true,"summary":"Ana"},{"id":"team@group.example","summary":"Team"}]})");
        });
        // The events path contains the calendar's id, so it is matched by its start and end here
        // and not by a fixed route. Other unknown paths get a 404.
        server.setFallback([this](const LoopbackHttpServer::Request &r) {
            const QByteArray prefix = "/calendar/v3/calendars/";
            if (!r.path.startsWith(prefix) || !r.path.endsWith("/events"))
                return LoopbackHttpServer::Response::text(404, "no");
            const QUrlQuery q(QString::fromLatin1(r.query));
            QMutexLocker lock(&mutex);
            eventQueries.append(q);
            if (eventsStatus != 200) {
                // The status is copied first, because a one-time failure resets the field to 200
                // before the reply is built.
                const int s = eventsStatus;
                if (eventsStatusOnce)
                    eventsStatus = 200;
                return LoopbackHttpServer::Response::json(s, "{}");
            }
            const QString token = q.queryItemValue(QStringLiteral("pageToken"));
            // Page tokens are the letter p and a number: no token is page 1, p3 is page 3. The
            // number also becomes the hour of the event, with a fixed zero in front, so page 9
            // starts at 09:00 and page 10 would give the malformed hour 010.
            const int page = token.isEmpty() ? 1 : token.mid(1).toInt();
            QJsonObject body{{QStringLiteral("items"), QJsonArray{QJsonObject{
                {QStringLiteral("id"), QStringLiteral("ev-p%1").arg(page)},
                {QStringLiteral("summary"), QStringLiteral("Page %1").arg(page)},
                {QStringLiteral("start"), QJsonObject{{QStringLiteral("dateTime"), QStringLiteral("2026-03-11T0%1:00:00Z").arg(page)}}},
                {QStringLiteral("end"), QJsonObject{{QStringLiteral("dateTime"), QStringLiteral("2026-03-11T0%1:30:00Z").arg(page)}}}}}}};
            // The last page names no successor, which ends the paging. With repeatToken, page 2
            // names p2 again and so points to itself.
            if (page < pages)
                body.insert(QStringLiteral("nextPageToken"), QStringLiteral("p%1").arg(repeatToken ? 2 : page + 1));
            if (padding > 0)
                body.insert(QStringLiteral("padding"), QString(padding, QLatin1Char('x')));
            return LoopbackHttpServer::Response::json(200, QJsonDocument(body).toJson());
        });
    }

    GoogleOAuth::Endpoints endpoints() const
    {
        // Filled by position, so the order must match the fields of GoogleOAuth::Endpoints.
        return {server.url(QStringLiteral("/o/oauth2/v2/auth")), server.url(QStringLiteral("/token")),
                server.url(QStringLiteral("/revoke")), server.url(QStringLiteral("/v1/userinfo")), server.url(QStringLiteral("/"))};
    }

    LoopbackHttpServer server;
    QMutex mutex;
    QUrlQuery authQuery;
    QString forgedState;
    QList<QUrlQuery> tokenForms, eventQueries;
    QStringList revoked, refusedGrants;
    bool grantRefreshToken = true;
    int issued = 0, pages = 1, revokeStatus = 200, eventsStatus = 200;
    bool eventsStatusOnce = false;
    bool repeatToken = false; // every page names "p2" as the next one
    qsizetype padding = 0;    // filler in every events page
    QJsonValue expiresIn = 3599;
};

// An in-memory secret service; writes can be made to fail.
class MemorySecrets : public SecretBackend
{
public:
    void read(const QString &name, std::function<void(std::optional<QString>)> done) override
    {
        // The count check comes first because operator[] on a map would insert an empty entry for
        // a missing name, and tests look at which names exist.
        done(items.count(name) ? std::optional<QString>(items[name]) : std::nullopt);
    }
    // Like read and remove, this calls done before it returns, so a test needs no event loop for
    // the store itself. A failed write leaves the earlier value in place.
    void write(const QString &name, const QString &value, std::function<void(bool, QString)> done) override
    {
        if (failWrites)
            return done(false, QStringLiteral("locked"));
        items[name] = value;
        done(true, {});
    }
    void remove(const QString &name, std::function<void()> done) override
    {
        items.erase(name);
        done();
    }
    std::map<QString, QString> items;
    bool failWrites = false;
};

using Waiting::pumpUntil;

#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QUrl>
#include <QWaitCondition>
#include <functional>
#include <memory>

class QThread;

// An HTTP/1.1 server on 127.0.0.1 and an ephemeral port, on a thread of its
// own, standing in for the model mirror, OAuth, calendar, update feed,
// analytics and crash endpoints. Handlers run on the server's thread; every
// request is recorded. Each response closes its connection.
class LoopbackHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;   // without the query
        QByteArray query;  // the text after "?", undecoded
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;

        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    };

    struct Response
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // When >= 0, the connection is closed after this many body bytes (a
        // broken download); Content-Length still announces the whole body.
        qint64 dropAfterBytes = -1;
        // Waits this long before answering (slow servers, timeouts).
        int delayMs = 0;
        // Sends the body in pieces of this size with a short pause between,
        // so progress can be observed.
        qint64 chunkSize = 0;
        // Sends no Content-Length: the body ends when the connection closes.
        bool omitContentLength = false;

        bool method_head(const QByteArray &method) const;
        static Response text(int status, const QByteArray &body, const QByteArray &contentType = "text/plain");
        static Response json(int status, const QByteArray &body);
    };

    using Handler = std::function<Response(const Request &)>;

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    // Exact match on method and path; a method of "*" matches any.
    void route(const QByteArray &method, const QByteArray &path, Handler handler);
    // Answers what no route matches (404 when unset).
    void setFallback(Handler handler);

    quint16 port() const { return m_port; }
    QUrl url(const QString &path = QStringLiteral("/")) const;

    QList<Request> requests() const;
    int requestCount() const;
    // Blocks the caller (not the server) until `count` requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // Used by the server thread.
    Response handle(const Request &request);
    void record(const Request &request);

private:
    struct Route
    {
        QByteArray method;
        QByteArray path;
        Handler handler;
    };

    mutable QMutex m_mutex;
    mutable QWaitCondition m_arrived;
    QList<Route> m_routes;
    Handler m_fallback;
    QList<Request> m_requests;
    quint16 m_port = 0;
    std::unique_ptr<QThread> m_thread;
    QObject *m_worker = nullptr;
};

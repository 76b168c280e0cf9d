/*
 * Runs a small HTTP server on a thread of its own, on a loopback port picked by the system. Each
 * connection gathers one request, records it, looks up its handler and writes the answer, then
 * closes. Routes, the fallback and recorded requests are shared between the test's thread and the
 * server's thread under one mutex. Handlers run on the server's thread, so whatever they share
 * with the test needs its own protection.
 */
#include "LoopbackHttpServer.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// One connection: reads a request, asks the server for the answer, writes it
// and closes.
class Connection : public QObject
{
public:
    // The socket becomes a child, so it is deleted along with the connection once the peer is
    // disconnected. Timers below use the connection as context and do not fire after that.
    Connection(QTcpSocket *socket, LoopbackHttpServer *server)
        : m_socket(socket)
        , m_server(server)
    {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this] { onData(); });
        connect(socket, &QTcpSocket::disconnected, this, [this] { deleteLater(); });
    }

private:
    void onData()
    {
        // One request is served per connection; bytes that arrive after it are left unread.
        if (m_answered)
            return;
        m_buffer += m_socket->readAll();
        // The head may arrive in pieces. Its end is remembered once found, so later calls skip the
        // search and only wait for the body.
        if (m_headerEnd < 0) {
            m_headerEnd = int(m_buffer.indexOf("\r\n\r\n"));
            if (m_headerEnd < 0)
                return;
            parseHead(m_buffer.left(m_headerEnd));
        }
        // A missing or unreadable length gives 0, hence an empty body. With the head ending at 50
        // and a length of 10, the body starts at 54 and the buffer must hold 64 bytes.
        const qint64 length = m_request.header("content-length").toLongLong();
        if (m_buffer.size() - (m_headerEnd + 4) < length)
            return;
        m_request.body = m_buffer.mid(m_headerEnd + 4, int(length));
        m_answered = true;
        // Recorded before the handler runs, so a test woken by waitForRequests may be ahead of the
        // handler and the answer.
        m_server->record(m_request);
        m_response = m_server->handle(m_request);
        // A timer instead of a sleep keeps the thread free for other connections during the delay.
        if (m_response.delayMs > 0)
            QTimer::singleShot(m_response.delayMs, this, [this] { respond(); });
        else
            respond();
    }

    // Splits at line feeds and trims the carriage returns. "GET /a?x=1 HTTP/1.1" gives method GET,
    // path "/a" and query "x=1"; nothing is percent-decoded. Header names are stored in lower
    // case, which the content-length lookup relies on.
    void parseHead(const QByteArray &head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        m_request.method = first.value(0);
        const QByteArray target = first.value(1);
        const int q = int(target.indexOf('?'));
        m_request.path = q < 0 ? target : target.left(q);
        m_request.query = q < 0 ? QByteArray() : target.mid(q + 1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = int(line.indexOf(':'));
            if (colon > 0)
                m_request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
    }

    void respond()
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(m_response.status) + ' ' + reasonPhrase(m_response.status) + "\r\n";
        bool hasLength = false;
        for (const auto &h : m_response.headers) {
            // A length set by the handler is sent as it stands, even if it differs from the body.
            if (h.first.toLower() == "content-length")
                hasLength = true;
            head += h.first + ": " + h.second + "\r\n";
        }
        if (!hasLength && !m_response.omitContentLength)
            head += "Content-Length: " + QByteArray::number(m_response.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        m_socket->write(head);
        // The length above was taken from the full body. A HEAD answer therefore still states it,
        // and a body of 100 bytes dropped after 40 announces 100, sends 40 and closes, which the
        // client sees as a broken transfer.
        m_body = m_response.method_head(m_request.method) ? QByteArray() : m_response.body;
        if (m_response.dropAfterBytes >= 0)
            m_body = m_body.left(int(m_response.dropAfterBytes));
        sendMore();
    }

    void sendMore()
    {
        // Without a chunk size the body goes out in one write. With a size of 4, a body of 10
        // bytes leaves as 4, 4 and 2, with 5 ms between them. These are plain writes, not HTTP
        // chunked encoding.
        if (m_response.chunkSize <= 0 || m_body.isEmpty()) {
            m_socket->write(m_body);
            m_body.clear();
            finish();
            return;
        }
        m_socket->write(m_body.left(int(m_response.chunkSize)));
        m_body.remove(0, int(m_response.chunkSize));
        if (m_body.isEmpty())
            finish();
        else
            QTimer::singleShot(5, this, [this] { sendMore(); });
    }

    void finish()
    {
        m_socket->flush();
        // Qt closes the socket only after the pending bytes are written, so the end of the answer
        // is not cut off.
        m_socket->disconnectFromHost();
    }

    QTcpSocket *m_socket;
    LoopbackHttpServer *m_server;
    QByteArray m_buffer;
    int m_headerEnd = -1;
    bool m_answered = false;
    LoopbackHttpServer::Request m_request;
    LoopbackHttpServer::Response m_response;
    QByteArray m_body;
};

} // namespace

// A HEAD request gets the headers only.
bool LoopbackHttpServer::Response::method_head(const QByteArray &method) const { return method == "HEAD"; }

LoopbackHttpServer::Response LoopbackHttpServer::Response::text(int status, const QByteArray &body, const QByteArray &contentType)
{
    Response r;
    r.status = status;
    r.body = body;
    r.headers.append({"Content-Type", contentType});
    return r;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::json(int status, const QByteArray &body)
{
    return text(status, body, "application/json");
}

LoopbackHttpServer::LoopbackHttpServer()
    : m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("LoopbackHttpServer"));
    m_thread->start();
    QSemaphore ready;
    QObject *worker = new QObject;
    worker->moveToThread(m_thread.get());
    m_worker = worker;
    // The listening socket must be created on the thread that serves it. Capturing the semaphore
    // by reference works because the constructor waits for its release before returning.
    QMetaObject::invokeMethod(worker, [this, worker, &ready] {
        auto *server = new QTcpServer(worker);
        QObject::connect(server, &QTcpServer::newConnection, worker, [this, server] {
            while (QTcpSocket *socket = server->nextPendingConnection())
                new Connection(socket, this);
        });
        // Port 0 asks the system for a free one. It is stored before the release, so url() can use
        // it as soon as the constructor returns.
        if (server->listen(QHostAddress::LocalHost, 0))
            m_port = server->serverPort();
        ready.release();
    });
    ready.acquire();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The worker is deleted on its own thread, taking the listening socket with it. This must come
    // before quit, since the blocking call needs a running event loop, and it would deadlock if
    // made from the server's thread.
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { delete w; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void LoopbackHttpServer::route(const QByteArray &method, const QByteArray &path, Handler handler)
{
    QMutexLocker lock(&m_mutex);
    // Routes are tried in the order they were added, so a second one for the same method and path
    // is not reached.
    m_routes.append(Route{method, path, std::move(handler)});
}

void LoopbackHttpServer::setFallback(Handler handler)
{
    QMutexLocker lock(&m_mutex);
    m_fallback = std::move(handler);
}

QUrl LoopbackHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int LoopbackHttpServer::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_requests.size());
}

bool LoopbackHttpServer::waitForRequests(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (m_requests.size() < count) {
        // Waiting releases the mutex so that record can append. After a timeout the count is
        // checked once more, as a request may have arrived just then.
        if (!m_arrived.wait(&m_mutex, deadline))
            return m_requests.size() >= count;
    }
    return true;
}

void LoopbackHttpServer::record(const Request &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
    m_arrived.wakeAll();
}

LoopbackHttpServer::Response LoopbackHttpServer::handle(const Request &request)
{
    // The handler is copied out and called without the lock. It may then call requests() or
    // route(), which would deadlock on the mutex if it were still held.
    Handler handler;
    {
        QMutexLocker lock(&m_mutex);
        for (const Route &r : m_routes) {
            if ((r.method == "*" || r.method == request.method) && r.path == request.path) {
                handler = r.handler;
                break;
            }
        }
        if (!handler)
            handler = m_fallback;
    }
    if (!handler)
        return Response::text(404, "not found");
    return handler(request);
}

#pragma once

#include "support/LoopbackHttpServer.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

// A static model mirror on the loopback interface: serves files by path and
// answers "Range: bytes=N-" with 206, unless a file is told to misbehave.
class MirrorServer
{
public:
    struct Behaviour
    {
        bool ignoreRange = false;      // always answer 200 with the whole file
        bool rangeFromZero = false;    // answer a ranged request with 206 from byte 0
        int status = 0;                // answer this status instead (no body)
        qint64 dropAfterBytes = -1;    // close the connection after this many body bytes
        qint64 chunkSize = 0;          // send slowly, in pieces
        bool corrupt = false;          // flip one byte in the middle
        bool omitLength = false;       // no Content-Length: the body runs to the close
        qint64 announceLength = -1;    // announce this Content-Length instead of the body's
        QByteArray redirectTo;         // answer 302 with this Location
        int retryAfter = -1;           // with `status`: a Retry-After header
    };

    // The answer to a request for `content`, ranges and misbehaviour included.
    static LoopbackHttpServer::Response serveContent(const LoopbackHttpServer::Request &request, QByteArray content, const Behaviour &b);

    MirrorServer();

    void serve(const QString &urlPath, const QByteArray &content);
    // Serves each catalog path of a folder below /<repository>/<path>;
    // `sourceFor` maps a catalog path to the file that holds its bytes.
    void serveFiles(const QString &repository, const QStringList &paths, const std::function<QString(const QString &)> &sourceFor);
    void setBehaviour(const QString &urlPath, const Behaviour &behaviour);
    void setDefaultBehaviour(const Behaviour &behaviour);

    QUrl base() const { return m_server.url(QStringLiteral("/")).adjusted(QUrl::StripTrailingSlash); }
    quint16 port() const { return m_server.port(); }
    QList<LoopbackHttpServer::Request> requests() const { return m_server.requests(); }
    QList<LoopbackHttpServer::Request> requestsFor(const QString &urlPath) const;

private:
    LoopbackHttpServer::Response answer(const LoopbackHttpServer::Request &request);

    LoopbackHttpServer m_server;
    mutable QMutex m_mutex;
    QHash<QString, QByteArray> m_files;
    QHash<QString, Behaviour> m_behaviour;
    Behaviour m_default;
};

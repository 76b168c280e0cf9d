/*
 * Serves byte arrays by URL path and bends the answers as a test asks. serve and setBehaviour fill
 * tables under m_mutex, and answer() reads them when a request comes in. serveContent turns
 * content, range header and behaviour into a response without touching the object, which lets the
 * hub server use it for its own files.
 */
#include "MirrorServer.h"

#include <QFile>

MirrorServer::MirrorServer()
{
    m_server.setFallback([this](const LoopbackHttpServer::Request &request) { return answer(request); });
}

void MirrorServer::serve(const QString &urlPath, const QByteArray &content)
{
    QMutexLocker lock(&m_mutex);
    m_files.insert(urlPath, content);
}

void MirrorServer::serveFiles(const QString &repository, const QStringList &paths, const std::function<QString(const QString &)> &sourceFor)
{
    for (const QString &path : paths) {
        QFile file(sourceFor(path));
        // A source that cannot be opened is passed over, and its path then answers 404.
        if (file.open(QIODevice::ReadOnly))
            serve(QStringLiteral("/") + repository + QStringLiteral("/") + path, file.readAll());
    }
}

void MirrorServer::setBehaviour(const QString &urlPath, const Behaviour &behaviour)
{
    QMutexLocker lock(&m_mutex);
    m_behaviour.insert(urlPath, behaviour);
}

void MirrorServer::setDefaultBehaviour(const Behaviour &behaviour)
{
    QMutexLocker lock(&m_mutex);
    m_default = behaviour;
}

QList<LoopbackHttpServer::Request> MirrorServer::requestsFor(const QString &urlPath) const
{
    QList<LoopbackHttpServer::Request> out;
    for (const auto &r : m_server.requests())
        if (r.path == urlPath.toUtf8())
            out.append(r);
    return out;
}

LoopbackHttpServer::Response MirrorServer::answer(const LoopbackHttpServer::Request &request)
{
    QMutexLocker lock(&m_mutex);
    const QString path = QString::fromUtf8(request.path);
    // Checked before the behaviour, so a behaviour set for a path has no effect until content is
    // served there.
    if (!m_files.contains(path)) {
        LoopbackHttpServer::Response r;
        r.status = 404;
        return r;
    }
    // A path's own behaviour replaces the default one as a whole; the two are not merged.
    return serveContent(request, m_files.value(path), m_behaviour.value(path, m_default));
}

LoopbackHttpServer::Response MirrorServer::serveContent(const LoopbackHttpServer::Request &request, QByteArray content, const Behaviour &b)
{
    LoopbackHttpServer::Response r;
    // The order decides when several settings are combined: a redirect wins over a status, and
    // both win over the content.
    if (!b.redirectTo.isEmpty()) {
        r.status = 302;
        r.headers.append({"Location", b.redirectTo});
        return r;
    }
    if (b.status) {
        r.status = b.status;
        // −1 means no header, while 0 is sent as a real value.
        if (b.retryAfter >= 0)
            r.headers.append({"Retry-After", QByteArray::number(b.retryAfter)});
        return r;
    }
    // XOR with a non-zero value is certain to change the byte, and the size stays the same, so a
    // size check cannot notice it. `content` is a copy, so the stored file keeps its bytes.
    if (b.corrupt && !content.isEmpty())
        content[content.size() / 2] = char(content[content.size() / 2] ^ 0x5a);
    qint64 start = 0;
    const QByteArray range = request.header("range");
    // Removes the six characters of "bytes=" and the final dash: "bytes=100-" is 10 long, so 3
    // characters from position 6 give 100.
    if (range.startsWith("bytes=") && range.endsWith("-") && !b.ignoreRange)
        start = b.rangeFromZero ? 0 : range.mid(6, range.size() - 7).toLongLong();
    if (!range.isEmpty() && !b.ignoreRange) {
        // A start equal to the size is already out of range: "bytes=2000-" on a 2,000-byte file
        // gets 416 with the size in Content-Range.
        if (start >= content.size()) {
            r.status = 416;
            r.headers.append({"Content-Range", "bytes */" + QByteArray::number(content.size())});
            return r;
        }
        r.status = 206;
        // The last position is inclusive: from 500 in a 2,000-byte file the header reads "bytes
        // 500-1999/2000" and the body has 1,500 bytes.
        r.headers.append({"Content-Range", "bytes " + QByteArray::number(start) + "-" + QByteArray::number(content.size() - 1) + "/"
                                               + QByteArray::number(content.size())});
        r.body = content.mid(start);
    } else {
        r.body = content;
    }
    // Changes what is announced, not the body, so the two can disagree on purpose.
    if (b.announceLength >= 0)
        r.headers.append({"Content-Length", QByteArray::number(b.announceLength)});
    r.omitContentLength = b.omitLength;
    r.dropAfterBytes = b.dropAfterBytes;
    r.chunkSize = b.chunkSize;
    return r;
}

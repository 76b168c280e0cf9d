/*
 * Answers revision and resolve requests from commits held in memory. addCommit stores a commit's
 * files and also hands the large ones to the content mirror under their sha256; answer() then
 * lists a commit, serves a small file itself or redirects to the mirror. Tests change the commits
 * and behaviours while the server thread is answering, so both sides take m_mutex. Callbacks set
 * by a test run inside answer(), one with the lock held and one without.
 */
#include "HubServer.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray sha256(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// Git's object name for a file: SHA-1 over "blob ", the size in decimal, a zero byte and the
// contents. The five bytes "hello" are hashed as "blob 5", zero byte, "hello".
QByteArray gitBlob(const QByteArray &bytes)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray("blob " + QByteArray::number(bytes.size())));
    // The length is given explicitly, because a plain C string would end at the zero byte and add
    // nothing.
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(bytes);
    return hash.result().toHex();
}

} // namespace

HubServer::HubServer(QString repository)
    : m_repository(std::move(repository))
{
    m_hub.setFallback([this](const LoopbackHttpServer::Request &request) { return answer(request); });
}

QString HubServer::addCommit(const QHash<QString, File> &files)
{
    QMutexLocker lock(&m_mutex);
    // The name comes from the number of commits held so far, not from the files. It is the same on
    // each run, and two commits with equal files still get different names.
    const QString commit = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray("commit " + QByteArray::number(m_commits.size())), QCryptographicHash::Sha1).toHex());
    m_commits.insert(commit, files);
    // The mirror path depends on the bytes alone, so a large file that is unchanged between
    // commits keeps one address.
    for (const File &f : files)
        if (f.large)
            m_content.serve(blobPath(f.bytes), f.bytes);
    // The first commit becomes main by itself; later ones need setMain.
    if (m_main.isEmpty())
        m_main = commit;
    return commit;
}

void HubServer::setMain(const QString &commit)
{
    QMutexLocker lock(&m_mutex);
    // The name is not checked here. If no such commit was added, the listing of "main" answers
    // 404.
    m_main = commit;
}

QString HubServer::main() const
{
    QMutexLocker lock(&m_mutex);
    return m_main;
}

void HubServer::setMetadataBehaviour(const Behaviour &behaviour)
{
    QMutexLocker lock(&m_mutex);
    m_metadata = behaviour;
}

void HubServer::setResolveBehaviour(const QString &path, const Behaviour &behaviour)
{
    QMutexLocker lock(&m_mutex);
    // Keyed by file path alone, so the behaviour holds for that path in whichever commit is asked
    // for.
    m_resolve.insert(path, behaviour);
}

void HubServer::setListingEdit(std::function<void(const QString &, QJsonObject &)> edit)
{
    QMutexLocker lock(&m_mutex);
    m_listingEdit = std::move(edit);
}

void HubServer::setOnResolve(std::function<void(const QString &)> hook)
{
    QMutexLocker lock(&m_mutex);
    m_onResolve = std::move(hook);
}

QString HubServer::blobPath(const QByteArray &bytes) { return QStringLiteral("/blobs/") + QString::fromLatin1(sha256(bytes)); }

ModelHubClient::Settings HubServer::settings() const
{
    ModelHubClient::Settings s;
    s.endpoint = endpoint();
    // The entry includes the port, which is what tells the content host from the hub: both are on
    // 127.0.0.1.
    s.contentHosts = {QStringLiteral("127.0.0.1:%1").arg(m_content.port())};
    return s;
}

// Counts what reached the hub. The requests that follow a redirect go to the content host and are
// found through content().
QList<LoopbackHttpServer::Request> HubServer::resolveRequests() const
{
    QList<LoopbackHttpServer::Request> out;
    for (const auto &r : m_hub.requests())
        if (r.path.contains("/resolve/"))
            out.append(r);
    return out;
}

int HubServer::metadataRequests() const
{
    int n = 0;
    for (const auto &r : m_hub.requests())
        n += r.path.startsWith("/api/models/") ? 1 : 0;
    return n;
}

LoopbackHttpServer::Response HubServer::answer(const LoopbackHttpServer::Request &request)
{
    // Decoded before matching, so an escaped character in a file name still finds its entry.
    const QString path = QUrl::fromPercentEncoding(request.path);
    const QString api = QStringLiteral("/api/models/") + m_repository + QStringLiteral("/revision/");
    const QString resolve = QStringLiteral("/") + m_repository + QStringLiteral("/resolve/");
    if (path.startsWith(api)) {
        QMutexLocker lock(&m_mutex);
        if (m_metadata.status)
            return MirrorServer::serveContent(request, {}, m_metadata);
        const QString revision = path.mid(api.size());
        // "main" is looked up at the time of the request; any other revision is taken as a commit
        // name.
        const QString commit = revision == QStringLiteral("main") ? m_main : revision;
        // The query must be exactly this, so a client that does not ask for sizes and hashes gets
        // a 404 too.
        if (!m_commits.contains(commit) || request.query != "blobs=true")
            return LoopbackHttpServer::Response::json(404, R"({"error":"Repository not found"})");
        QJsonArray siblings;
        const auto &files = m_commits.value(commit);
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            // A large file's blobId is the hash of the fixed word "pointer", so it says nothing
            // about the contents. Those can be checked through the sha256 in the "lfs" object
            // below.
            QJsonObject sibling{{QStringLiteral("rfilename"), it.key()},
                                {QStringLiteral("size"), double(it->bytes.size())},
                                {QStringLiteral("blobId"), QString::fromLatin1(gitBlob(it->large ? QByteArray("pointer") : it->bytes))}};
            if (it->large)
                sibling.insert(QStringLiteral("lfs"), QJsonObject{{QStringLiteral("sha256"), QString::fromLatin1(sha256(it->bytes))},
                                                  {QStringLiteral("size"), double(it->bytes.size())},
                                                  {QStringLiteral("pointerSize"), 134}});
            // Runs with m_mutex held, so the edit must not call a method of this server that locks
            // it: the mutex is not recursive and the thread would block on itself.
            if (m_listingEdit)
                m_listingEdit(it.key(), sibling);
            siblings.append(sibling);
        }
        // "sha" names the commit that was listed, so a client that asked for "main" can fetch the
        // files of that same commit even if main moves.
        return LoopbackHttpServer::Response::json(
            200, QJsonDocument(QJsonObject{{QStringLiteral("id"), m_repository}, {QStringLiteral("sha"), commit}, {QStringLiteral("siblings"), siblings}}).toJson(QJsonDocument::Compact));
    }
    if (path.startsWith(resolve)) {
        const QString rest = path.mid(resolve.size());
        // "abc/en-us/mdef" gives the commit "abc" and the file "en-us/mdef"; slashes after the
        // first belong to the file.
        const QString commit = rest.section(u'/', 0, 0);
        const QString file = rest.section(u'/', 1);
        std::function<void(const QString &)> hook;
        {
            // The hook is copied under the lock and called without it, so it may call setMain or
            // addCommit without a deadlock.
            QMutexLocker lock(&m_mutex);
            hook = m_onResolve;
        }
        if (hook)
            hook(file);
        QMutexLocker lock(&m_mutex);
        // Looked up after the hook has run, so a change the hook makes already applies to this
        // answer. An unknown commit yields an empty table and ends in the 404 below.
        const auto files = m_commits.value(commit);
        if (!files.contains(file))
            return LoopbackHttpServer::Response::text(404, "Entry not found");
        const Behaviour b = m_resolve.value(file);
        const File &f = files[file];
        // A status or redirect set for the path comes before the normal redirect of large files.
        // Other settings, such as corrupt, act here on small files; for a large file they must be
        // set on content() at its blobPath.
        if (b.status || !b.redirectTo.isEmpty())
            return MirrorServer::serveContent(request, f.bytes, b);
        if (!f.large)
            return MirrorServer::serveContent(request, f.bytes, b);
        LoopbackHttpServer::Response r;
        r.status = 302;
        // The mirror looks a file up by path, so the query takes no part in finding it.
        r.headers.append({"Location", m_content.base().toEncoded() + blobPath(f.bytes).toLatin1() + "?signature=s3cr3t"});
        return r;
    }
    return LoopbackHttpServer::Response::text(404, "not found");
}

/*
 * Talks to the model hub: turns settings into request addresses, reads the file list of a
 * repository at one commit, and converts that list to and from the JSON record kept on disk.
 * fetchSnapshot resolves a revision to a commit, and resolveURL, downloaderOptions and expected
 * then supply what a transfer of each listed file needs. Names, sizes and hashes from the hub are
 * checked while they are read, and values of the wrong form are dropped or count as not given. The
 * client holds only its settings, so copies can be used on worker threads.
 */
#include "ModelHubClient.h"

#include "Foundation/AppInfo.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>

namespace {

using Error = ModelHubClient::Error;

// 32 MiB, or 33554432 bytes; fetchSnapshot aborts once more than this has arrived, which bounds
// the memory a file list can take.
constexpr qint64 maxMetadataBytes = 32 * 1024 * 1024;

// Accepts lower case only, so fetchSnapshot lowers the hub's values first. Hashes are later
// compared as text, and one spelling keeps equal hashes equal.
bool isHex(const QString &text, int length)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]+$"));
    return text.size() == length && hex.match(text).hasMatch();
}

// A repository identifier the hub can name: one or two plain pieces.
bool validRepository(const QString &repository)
{
    // "org/name" and "name" pass; "a/b/c", ".hidden" and "a..b" do not. An empty identifier splits
    // into one empty piece, which fails the pattern.
    static const QRegularExpression piece(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    const QStringList pieces = repository.split(QLatin1Char('/'));
    if (pieces.isEmpty() || pieces.size() > 2)
        return false;
    for (const QString &p : pieces)
        if (!piece.match(p).hasMatch() || p.contains(QLatin1String("..")))
            return false;
    return true;
}

// A byte count as JSON gives it: a whole, finite, non-negative number that a
// double holds exactly; anything else counts as not given.
qint64 byteCount(const QJsonValue &value)
{
    if (!value.isDouble())
        return -1;
    const double d = value.toDouble();
    // The limit is 2 to the power of 53. 1024 is taken, while 1.5, -3 and the string "1024" all
    // give -1, the mark for an unknown size.
    if (!std::isfinite(d) || d < 0 || d > 9007199254740992.0 || d != std::floor(d))
        return -1;
    return qint64(d);
}

// Each piece is encoded by itself so that the slashes between them survive: "a b/c#1" becomes
// "a%20b/c%231". Encoding the whole path would turn its slashes into "%2F".
QString escapedPath(const QString &path)
{
    QStringList pieces;
    for (const QString &p : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        pieces.append(QString::fromLatin1(QUrl::toPercentEncoding(p)));
    return pieces.join(QLatin1Char('/'));
}

// Keeps a path that the endpoint already has: "/hub/" and "api/x" give "/hub/api/x", and an empty
// path gives "/api/x". The second argument must already be percent-encoded, as the strict mode
// does not encode it again.
QUrl underEndpoint(const QUrl &endpoint, const QString &escaped)
{
    QString prefix = endpoint.path(QUrl::FullyEncoded);
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    QUrl url = endpoint;
    url.setPath(prefix + QLatin1Char('/') + escaped, QUrl::StrictMode);
    url.setQuery(QString());
    return url;
}

Error invalid(const QString &detail)
{
    Error e;
    e.kind = Error::Kind::invalidResponse;
    e.detail = detail;
    return e;
}

} // namespace

ModelHubClient::Settings ModelHubClient::settings(const AppInfo &info)
{
    Settings s;
    s.endpoint = QUrl(QString::fromLatin1(defaultEndpoint));
    // An address that acceptableEndpoint refuses is passed over silently, and the default endpoint
    // stays in force.
    if (const auto configured = info.nonEmptyString(QStringLiteral("ModelHubBaseURL"))) {
        const QUrl url(configured->trimmed());
        if (acceptableEndpoint(url))
            s.endpoint = url;
    }
    const QString hosts = info.nonEmptyString(QStringLiteral("ModelHubContentHosts")).value_or(QString::fromLatin1(defaultContentHosts));
    for (const QString &host : hosts.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
        s.contentHosts.append(host);
    return s;
}

// The access token is sent to this endpoint, so plain http is accepted only for the machine
// itself. Credentials inside the address are refused.
bool ModelHubClient::acceptableEndpoint(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QString host = url.host();
    // QUrl gives the host of an IPv6 address without its brackets, hence "::1".
    return url.scheme() == QLatin1String("http")
        && (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1"));
}

// The rule for names from a hub listing or a saved record before they become paths on disk. Only
// whole pieces count: "a/../b", "a//b" and "a/" are refused, "a/..b" passes. Symbolic links are
// not looked at here; ModelFolders::containedFilePath does that.
bool ModelHubClient::acceptableFilePath(const QString &path)
{
    if (path.isEmpty() || path.size() > 4096 || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))
        || path.contains(QChar(0)))
        return false;
    for (const QString &piece : path.split(QLatin1Char('/')))
        if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String(".."))
            return false;
    return true;
}

ModelHubClient::ModelHubClient(Settings settings)
    : m_settings(std::move(settings))
{
}

// For "org/name" and the file "a/b.bin" the path is "org/name/resolve/", the commit, then
// "/a/b.bin". Naming the commit instead of a branch pins the content.
QUrl ModelHubClient::resolveURL(const QString &repository, const QString &commit, const QString &path) const
{
    return underEndpoint(m_settings.endpoint,
                         escapedPath(repository) + QStringLiteral("/resolve/") + escapedPath(commit) + QLatin1Char('/') + escapedPath(path));
}

ResumableFileDownloader::Options ModelHubClient::downloaderOptions(const QByteArray &token) const
{
    ResumableFileDownloader::Options options;
    options.requestTimeoutMs = m_settings.requestTimeoutMs;
    options.redirectHosts = m_settings.contentHosts;
    if (!token.isEmpty())
        options.authorization = "Bearer " + token;
    return options;
}

// An unknown size stays unset, which makes fetchHubFiles set an upper limit instead. The git name
// is used only without a SHA-256: for a file in Git LFS it belongs to the small pointer file, not
// to the content, and would never match.
ResumableFileDownloader::Expected ModelHubClient::expected(const File &file)
{
    ResumableFileDownloader::Expected e;
    if (file.size >= 0)
        e.size = file.size;
    e.sha256 = file.sha256;
    // Small files have no content hash of their own, only their git name.
    if (file.sha256.isEmpty())
        e.gitBlobSha1 = file.gitBlobId;
    return e;
}

// Blocks its thread in a local event loop until the answer, an abort or a timeout, so it belongs
// on a worker thread. The cancel flag may be null; otherwise it must outlive the call.
std::variant<ModelHubClient::Snapshot, Error> ModelHubClient::fetchSnapshot(const QString &repository, const QString &revision,
                                                                            const QByteArray &token, const std::atomic<bool> *cancel) const
{
    if (!validRepository(repository))
        return invalid(QStringLiteral("\"%1\" is not a model-hub repository.").arg(repository));
    // The revision is encoded as a single piece, unlike the repository: "refs/pr/1" becomes
    // "refs%2Fpr%2F1", so its slashes do not split the address.
    QUrl url = underEndpoint(m_settings.endpoint, QStringLiteral("api/models/") + escapedPath(repository) + QStringLiteral("/revision/")
                                                      + QString::fromLatin1(QUrl::toPercentEncoding(revision)));
    url.setQuery(QStringLiteral("blobs=true"));

    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);
    // A renamed repository answers with a redirect on the hub itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // This limits the time without any data, not the whole duration, so a slow list that keeps
    // arriving is not cut off.
    request.setTransferTimeout(m_settings.requestTimeoutMs);
    QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    bool cancelled = false;
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > maxMetadataBytes) {
            // The flag is set before abort(), which emits finished and ends the loop; the code
            // after the loop needs it to tell this abort from a network failure.
            tooLarge = true;
            reply->abort();
        }
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (cancel && cancel->load()) {
            cancelled = true;
            reply->abort();
        }
    });
    // Another thread sets the cancel flag and cannot wake this loop, so it is polled: a
    // cancellation is noticed after about 50 ms.
    watch.start(50);
    // If the reply had already finished, its signal would be past and the loop would never quit.
    if (!reply->isFinished())
        loop.exec();
    // Deletion waits for an event loop, so the reply can still be read below.
    reply->deleteLater();

    if (cancelled) {
        Error e;
        e.kind = Error::Kind::cancelled;
        return e;
    }
    if (tooLarge)
        return invalid(QStringLiteral("The model hub's file list is too large."));
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means that no HTTP answer arrived, for example because the host was not found;
    // Qt's own error is passed on.
    if (!statusAttribute.isValid()) {
        Error e;
        e.kind = Error::Kind::network;
        e.networkError = int(reply->error());
        e.detail = reply->errorString();
        return e;
    }
    const int status = statusAttribute.toInt();
    if (status < 200 || status > 299) {
        Error e;
        e.kind = Error::Kind::httpStatus;
        e.status = status;
        const QByteArray retryAfter = reply->rawHeader("Retry-After").trimmed();
        bool ok = false;
        const int seconds = retryAfter.toInt(&ok);
        // "120" gives 120 and "-5" gives 0. A missing header or one holding a date does not parse
        // and gives -1, meaning no waiting time is known.
        e.retryAfterSeconds = ok ? std::max(seconds, 0) : -1;
        if (status == 404)
            e.detail = QStringLiteral("The model hub has no repository %1 at \"%2\" (HTTP status 404).").arg(repository, revision);
        else if (status == 401 || status == 403)
            e.detail = QStringLiteral("The model hub refused access to %1 (HTTP status %2); it may need an access token.").arg(repository).arg(status);
        return e;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
    // Bad JSON yields a null document, so this one test covers a body that broke off as well as an
    // array.
    if (!document.isObject())
        return invalid(QStringLiteral("The model hub's answer about %1 could not be read.").arg(repository));
    const QJsonObject object = document.object();
    Snapshot snapshot;
    snapshot.repository = repository;
    snapshot.revision = revision;
    snapshot.commit = object.value(QStringLiteral("sha")).toString().toLower();
    if (!isHex(snapshot.commit, 40))
        return invalid(QStringLiteral("The model hub named no commit for %1.").arg(repository));
    for (const QJsonValue &value : object.value(QStringLiteral("siblings")).toArray()) {
        const QJsonObject sibling = value.toObject();
        File file;
        file.path = sibling.value(QStringLiteral("rfilename")).toString();
        if (!acceptableFilePath(file.path))
            continue; // never a path of ours: it could name a file outside the models folder
        const QJsonObject lfs = sibling.value(QStringLiteral("lfs")).toObject();
        file.size = byteCount(sibling.value(QStringLiteral("size")));
        // The size in the LFS entry is the second choice; if both are missing, the file stays
        // listed with size -1.
        if (file.size < 0)
            file.size = byteCount(lfs.value(QStringLiteral("size")));
        const QString sha256 = lfs.value(QStringLiteral("sha256")).toString().toLower();
        // A hash of the wrong form is left empty rather than failing the list; with no hash at
        // all, fetchHubFiles does not accept an existing copy.
        if (isHex(sha256, 64))
            file.sha256 = sha256.toLatin1();
        const QString blob = sibling.value(QStringLiteral("blobId")).toString().toLower();
        if (isHex(blob, 40))
            file.gitBlobId = blob.toLatin1();
        snapshot.files.insert(file.path, file);
    }
    return snapshot;
}

QJsonObject ModelHubClient::Snapshot::toJson() const
{
    QJsonArray list;
    for (const File &f : files) {
        // An unknown size is written as -1, which byteCount turns back into -1 on reading.
        QJsonObject o{{QStringLiteral("path"), f.path}, {QStringLiteral("size"), double(f.size)}};
        if (!f.sha256.isEmpty())
            o.insert(QStringLiteral("sha256"), QString::fromLatin1(f.sha256));
        if (!f.gitBlobId.isEmpty())
            o.insert(QStringLiteral("blobId"), QString::fromLatin1(f.gitBlobId));
        list.append(o);
    }
    return QJsonObject{{QStringLiteral("repository"), repository},
                       {QStringLiteral("revision"), revision},
                       {QStringLiteral("commit"), commit},
                       {QStringLiteral("files"), list}};
}

std::optional<ModelHubClient::Snapshot> ModelHubClient::Snapshot::fromJson(const QJsonObject &object)
{
    Snapshot s;
    s.repository = object.value(QStringLiteral("repository")).toString();
    s.revision = object.value(QStringLiteral("revision")).toString();
    s.commit = object.value(QStringLiteral("commit")).toString();
    // An empty object, as a damaged record yields, is refused here; a missing revision is not.
    if (s.repository.isEmpty() || !isHex(s.commit, 40))
        return std::nullopt;
    for (const QJsonValue &value : object.value(QStringLiteral("files")).toArray()) {
        const QJsonObject o = value.toObject();
        File f;
        f.path = o.value(QStringLiteral("path")).toString();
        f.size = byteCount(o.value(QStringLiteral("size")));
        f.sha256 = o.value(QStringLiteral("sha256")).toString().toLatin1();
        f.gitBlobId = o.value(QStringLiteral("blobId")).toString().toLatin1();
        // The record lies on disk and may have changed there, so its names pass the same test as
        // those from the hub.
        if (acceptableFilePath(f.path))
            s.files.insert(f.path, f);
    }
    return s;
}

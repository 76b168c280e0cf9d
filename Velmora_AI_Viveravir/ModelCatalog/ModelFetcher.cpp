/*
 * Fetches the files of one engine's model as a chain of asynchronous steps, from a mirror or from
 * the model hub. The calling side decides which file is still needed, a pool with a single thread
 * does the blocking network and disk work, and whenFinished hands each result back so that the
 * next file can start by its index. On the hub route the token, the snapshot and adoptSnapshot
 * come before the first file, because files already on disk are then judged by their size in that
 * snapshot. The chain ends with one call of done, or with none once the job is abandoned.
 */
#include "ModelCatalog/ModelFetcher.h"

#include "Foundation/AppLog.h"
#include "Foundation/FutureWatch.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>

using DownloadError = ResumableFileDownloader::DownloadError;

namespace {

void logFetch(const QString &message, AppLog::Level level = AppLog::Level::Info)
{
    AppLog::log(AppLog::Category::download, message, level);
}

DownloadError fetchCancelled()
{
    DownloadError e;
    e.kind = DownloadError::Kind::cancelled;
    return e;
}

DownloadError hubError(const QString &detail)
{
    DownloadError e;
    e.kind = DownloadError::Kind::invalidResponse;
    e.detail = detail;
    return e;
}

// A missing, unreadable or malformed record gives nothing: bad JSON becomes an empty object here,
// and fromJson refuses an object without a repository and commit. adoptSnapshot then acts as if no
// earlier commit were known and deletes nothing.
std::optional<ModelHubClient::Snapshot> readSnapshot(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ModelHubClient::Snapshot::fromJson(QJsonDocument::fromJson(file.readAll()).object());
}

bool writeSnapshot(const QString &path, const ModelHubClient::Snapshot &snapshot)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    // Unbuffered, so a full disk fails the write: commit() would not see a
    // failed flush and would put a short snapshot in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray data = QJsonDocument(snapshot.toJson()).toJson();
    // Leaving before commit() drops the temporary file of QSaveFile, so an earlier record stays
    // whole.
    if (file.write(data) != data.size())
        return false;
    return file.commit();
}

// The catalog's paths with patterns replaced by the snapshot's files that
// match them, in catalog order.
QStringList expandedPaths(const QStringList &paths, const ModelHubClient::Snapshot &snapshot)
{
    // fetchHubFiles rebuilds this list for every file and carries on by index, so the same input
    // must give the same order; that is why the matches are sorted. With the paths "config.json"
    // and "*.json" and a snapshot of b.json, config.json and a.json, the result is config.json,
    // a.json, b.json: a match that is already listed is not added again. A pattern without a match
    // adds nothing and is no error.
    QStringList out;
    for (const QString &path : paths) {
        if (!path.contains(QLatin1Char('*'))) {
            out.append(path);
            continue;
        }
        // The expression is anchored, and "*" does not cross a slash: "*.bin" matches "a.bin" but
        // not "sub/a.bin".
        const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(path));
        QStringList matches;
        for (const QString &candidate : snapshot.files.keys())
            if (pattern.match(candidate).hasMatch() && !out.contains(candidate))
                matches.append(candidate);
        matches.sort();
        out.append(matches);
    }
    return out;
}

} // namespace

ModelFetcher::ModelFetcher(const ModelFolders &folders, Sources sources, QObject *parent)
    : QObject(parent)
    , m_folders(folders)
    , m_sources(std::move(sources))
{
    if (!m_sources.readHubToken)
        m_sources.readHubToken = [](QObject *, std::function<void(QByteArray)> done) { done({}); };
    // One thread makes the pool a queue: snapshot reads and file transfers of every engine run one
    // after the other.
    m_transfers.setMaxThreadCount(1);
}

// The mirror address alone decides the route, and a failing mirror does not fall back to the hub.
// If nothing is left to transfer on the mirror route, done runs before this call returns, so the
// caller must be ready for the answer beforehand.
void ModelFetcher::fetch(ModelEngine engine, const Job &job, Done done)
{
    if (m_folders.catalog().entry(engine).baseURL)
        fetchFromMirror(engine, job, 0, std::move(done));
    else
        fetchFromHub(engine, job, std::move(done));
}

ResumableFileDownloader::Options ModelFetcher::transferOptions(ResumableFileDownloader::Options options) const
{
    if (m_sources.transferClockMs)
        options.clockMs = m_sources.transferClockMs;
    return options;
}

// fetchFromMirror keeps any non-empty file that has no pinned size, so a damaged one would stay
// for good unless it is deleted here. The partial copy goes too, or the next transfer could build
// on its bytes. Files with a pinned size are left alone, since fetchFromMirror compares them
// itself.
void ModelFetcher::discardUnverifiableFiles(ModelEngine engine) const
{
    const ModelCatalog::Entry &entry = m_folders.catalog().entry(engine);
    if (!entry.baseURL)
        return; // the hub names every file's size and hash
    for (const QString &path : entry.files) {
        if (path.contains(QLatin1Char('*')) || entry.check(path).bytes > 0)
            continue;
        const QString target = m_folders.filePath(engine, path);
        QFile::remove(target);
        QFile::remove(ResumableFileDownloader::partialPath(target));
    }
}

// The local source mirrors the loadable folder, not the repository folder, so the path is taken
// relative to the former. If the engine loads from "en-us", the target "en-us/mdef" is looked up
// as "mdef" in the source. A target beside that folder becomes "../README", which has no
// counterpart there, and the empty result means download.
QString ModelFetcher::localCopyOf(ModelEngine engine, const QString &target) const
{
    const QString source = m_sources.localSources.value(engine);
    if (source.isEmpty())
        return {};
    const QString relative = QDir(m_folders.engineModelFolder(engine)).relativeFilePath(target);
    if (relative.startsWith(QLatin1String("..")) || !QFileInfo(QDir(source).filePath(relative)).isFile())
        return {};
    return QDir(source).filePath(relative);
}

// Starts at most one transfer per call: files already in place are skipped, the first one needed
// is queued, and the method returns. The continuation calls it again with the next index.
void ModelFetcher::fetchFromMirror(ModelEngine engine, const Job &job, int fileIndex, Done done)
{
    if (job.abandoned())
        return;
    const ModelCatalog::Entry &entry = m_folders.catalog().entry(engine);
    for (int i = fileIndex; i < entry.files.size(); ++i) {
        if (job.isCancelled()) {
            done(fetchCancelled());
            return;
        }
        const QString &path = entry.files.at(i);
        const QString target = m_folders.filePath(engine, path);
        const ModelCatalog::FileCheck check = entry.check(path);
        const QFileInfo existing(target);
        // A pinned size must match exactly, while without one a single byte is enough. With 500
        // bytes pinned, a file of 499 is removed and fetched again; with no size pinned it is
        // kept.
        if (existing.isFile() && existing.size() >= 1) {
            if (check.bytes <= 0 || existing.size() == check.bytes)
                continue;
            QFile::remove(target); // not the file the catalog names: fetched again
        }

        ResumableFileDownloader::Expected expected;
        if (check.bytes > 0)
            expected.size = check.bytes;
        else
            expected.maxSize = entry.approxBytes; // no file is larger than its whole model
        expected.sha256 = check.sha256;
        const QString localCopy = localCopyOf(engine, target);
        const QUrl url = ModelCatalog::mirrorURL(*entry.baseURL, entry, path);
        const ResumableFileDownloader downloader(transferOptions({}));
        // Everything the worker uses is captured by value, since this method returns while the
        // transfer runs. Sharing the cancelled flag keeps it alive for the worker and still lets
        // the caller set it.
        auto transfer = QtConcurrent::run(&m_transfers,
                          [downloader, url, target, expected, localCopy, cancelled = job.cancelled]() -> ResumableFileDownloader::Result {
                              if (!localCopy.isEmpty()) {
                                  auto copied = downloader.copyLocalFile(localCopy, target, expected, cancelled.get());
                                  // Success, cancellation and a full disk or used-up quota end the
                                  // attempt, because a download could not do better. Any other
                                  // failure, such as a copy that does not meet the expected size
                                  // or hash, goes on to the mirror.
                                  const bool final = !copied || copied->kind == DownloadError::Kind::cancelled
                                      || (copied->kind == DownloadError::Kind::file && (copied->posixError == ENOSPC || copied->posixError == EDQUOT));
                                  if (final)
                                      return copied;
                                  // A different local version: fetch the catalog's file instead.
                              }
                              return downloader.download(url, target, expected, {}, cancelled.get());
                          });
        // An engaged result is a failure and ends the whole fetch; the files before it stay on
        // disk, so a later fetch skips them if they still pass the size test.
        whenFinished(this, transfer, [this, engine, job, i, done](const ResumableFileDownloader::Result &result) {
            if (job.abandoned())
                return;
            if (result) {
                done(result);
                return;
            }
            fetchFromMirror(engine, job, i + 1, done);
        });
        return;
    }
    done(std::nullopt);
}

// The record is kept per repository and outside the "models" tree, so it does not count towards
// the byte total of a model folder. The repository "org/name" is recorded in
// "hub-cache/org/name.json".
QString ModelFetcher::hubSnapshotPath(ModelEngine engine) const
{
    const ModelCatalog::RepositoryFolder repo = ModelCatalog::repositoryFolder(m_folders.catalog().entry(engine).huggingFaceID);
    return QDir::cleanPath(m_folders.modelsDirectory() + QStringLiteral("/hub-cache/") + repo.organisation + QLatin1Char('/') + repo.name
                           + QStringLiteral(".json"));
}

void ModelFetcher::fetchFromHub(ModelEngine engine, const Job &job, Done done)
{
    if (!m_sources.hub) {
        done(hubError(QStringLiteral("No model hub is configured.")));
        return;
    }
    m_sources.readHubToken(this, [this, engine, job, done](const QByteArray &token) {
        if (job.abandoned())
            return;
        // Reading the token may take a while, so both flags are looked at again before any network
        // request is queued.
        if (job.isCancelled()) {
            done(fetchCancelled());
            return;
        }
        const ModelHubClient client(*m_sources.hub);
        const QString repository = m_folders.catalog().entry(engine).huggingFaceID;
        const QString revision = m_folders.catalog().entry(engine).revision;
        // The revision is resolved once per fetch, and every file is fetched
        // at that commit, so a repository updated meanwhile cannot mix files.
        auto snapshotRead = QtConcurrent::run(&m_transfers, [client, repository, revision, token, cancelled = job.cancelled] {
            return client.fetchSnapshot(repository, revision, token, cancelled.get());
        });
        whenFinished(this, snapshotRead, [this, engine, job, token, done](const std::variant<ModelHubClient::Snapshot, DownloadError> &answer) {
            if (job.abandoned())
                return;
            if (const auto *error = std::get_if<DownloadError>(&answer)) {
                done(*error);
                return;
            }
            const auto &snapshot = std::get<ModelHubClient::Snapshot>(answer);
            // This must come before fetchHubFiles, which keeps a file when its size fits. If a
            // file of 1000 bytes changed between two commits but kept its size, only the
            // comparison of hashes in here removes the old one.
            adoptSnapshot(engine, snapshot);
            fetchHubFiles(engine, job, snapshot, token, 0, done);
        });
    });
}

void ModelFetcher::adoptSnapshot(ModelEngine engine, const ModelHubClient::Snapshot &snapshot) const
{
    // The unchanged files are kept; the others go with their partial copies.
    const QString recordPath = hubSnapshotPath(engine);
    // Without a record, or at the same commit, nothing is deleted, so a fetch broken off earlier
    // can go on with its finished and partial files.
    if (const auto previous = readSnapshot(recordPath); previous && previous->commit != snapshot.commit) {
        for (auto it = previous->files.cbegin(); it != previous->files.cend(); ++it) {
            // A name that is gone from the new listing is compared with a default File, so a file
            // dropped by the repository is removed like a changed one.
            if (snapshot.files.value(it.key()) == it.value())
                continue;
            const auto target = m_folders.containedFilePath(engine, it.key());
            if (!target) {
                logFetch(QStringLiteral("a saved model-hub file name leads outside the model's folder; left alone"), AppLog::Level::Error);
                continue;
            }
            QFile::remove(*target);
            QFile::remove(ResumableFileDownloader::partialPath(*target));
        }
    }
    // The record is replaced only after the deletions. If the process stops in between, the old
    // record is still there and the next fetch repeats them. A failed write is logged and does not
    // stop the fetch.
    if (!writeSnapshot(recordPath, snapshot))
        logFetch(QStringLiteral("could not record the model-hub commit of ") + engineName(engine), AppLog::Level::Error);
    logFetch(engineName(engine) + QStringLiteral(" from the model hub at commit ") + snapshot.commit);
}

// Works like fetchFromMirror, one transfer per call, but takes sizes and hashes from the snapshot.
// The snapshot and token travel along by value, so all files come from the same commit.
void ModelFetcher::fetchHubFiles(ModelEngine engine, const Job &job, const ModelHubClient::Snapshot &snapshot, const QByteArray &token,
                                 int fileIndex, Done done)
{
    if (job.abandoned())
        return;
    const ModelCatalog::Entry &entry = m_folders.catalog().entry(engine);
    QStringList paths = entry.files;
    if (entry.resumableLargeFile) {
        // The one large file goes last, into the loadable folder.
        paths.removeAll(*entry.resumableLargeFile);
    }
    paths = expandedPaths(paths, snapshot);
    if (entry.resumableLargeFile)
        paths.append(*entry.resumableLargeFile);

    const ModelHubClient client(*m_sources.hub);
    for (int i = fileIndex; i < paths.size(); ++i) {
        if (job.isCancelled()) {
            done(fetchCancelled());
            return;
        }
        const QString &path = paths.at(i);
        // Only names written out in the catalog can be missing here, since expanded patterns come
        // from the snapshot itself. One missing file fails the fetch.
        const auto file = snapshot.files.constFind(path);
        if (file == snapshot.files.constEnd()) {
            done(hubError(QStringLiteral("The model hub has no file %1 in %2 at commit %3.").arg(path, snapshot.repository, snapshot.commit)));
            return;
        }
        // For an engine that loads from "en-us", the large file "x.bin" gets the relative path
        // "en-us/x.bin". Where the loadable folder is the repository folder, the path stays as it
        // is.
        const bool large = entry.resumableLargeFile && path == *entry.resumableLargeFile;
        // The large file lies in the loadable folder, every other one in the
        // repository folder; both must stay inside the latter.
        const QString relative = large ? QDir(m_folders.localFolder(engine)).relativeFilePath(QDir(m_folders.engineModelFolder(engine)).filePath(path))
                                       : path;
        const auto contained = m_folders.containedFilePath(engine, relative);
        if (!contained) {
            done(hubError(QStringLiteral("The model hub names a file %1 that lies outside the model's folder.").arg(path)));
            return;
        }
        const QString target = *contained;
        const QFileInfo existing(target);
        // Only a file the hub names with its size and a hash is trusted as
        // already fetched; any other one cannot be told from garbage.
        const bool verifiable = file->size >= 0 && (!file->sha256.isEmpty() || !file->gitBlobId.isEmpty());
        // The hash is not computed again for a file on disk: its presence in the listing and an
        // equal size decide. A file listed with 10 bytes but no hash is therefore fetched anew
        // each time.
        if (existing.isFile() && existing.size() >= 1) {
            if (verifiable && existing.size() == file->size)
                continue;
            QFile::remove(target); // not the file the hub names at this commit, or one that cannot be checked
        }
        const QUrl url = client.resolveURL(snapshot.repository, snapshot.commit, path);
        const ResumableFileDownloader downloader(transferOptions(client.downloaderOptions(token)));
        ResumableFileDownloader::Expected expected = ModelHubClient::expected(*file);
        if (!expected.size)
            expected.maxSize = entry.approxBytes; // no file is larger than its whole model
        auto transfer = QtConcurrent::run(&m_transfers, [downloader, url, target, expected, cancelled = job.cancelled] {
            return downloader.download(url, target, expected, {}, cancelled.get());
        });
        whenFinished(this, transfer, [this, engine, job, snapshot, token, i, done](const ResumableFileDownloader::Result &result) {
            if (job.abandoned())
                return;
            if (result) {
                done(result);
                return;
            }
            fetchHubFiles(engine, job, snapshot, token, i + 1, done);
        });
        return;
    }
    done(std::nullopt);
}

/*
 * Presents the catalog's models as list rows computed on demand: no model state is cached here,
 * and data() reads the download state afresh on each call. A row number is an index into
 * listedEngines(), which the row count, the role lookup and the row actions share, so they agree
 * as long as the catalog stays the same between calls. Signals from the download state refresh all
 * rows, and the row actions are handed on to it.
 */
#include "Settings/ModelsPaneModel.h"

#include "ModelCatalog/ModelDownloadState.h"
#include "ModelCatalog/ModelFolders.h"

#include <algorithm>
#include <cmath>

ModelsPaneModel::ModelsPaneModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ModelsPaneModel::setDownloads(ModelDownloadState *downloads)
{
    if (m_downloads == downloads)
        return;
    // The swap happens inside a model reset because the number of rows can change with it, for
    // instance from zero when the first state is set.
    beginResetModel();
    // The old state must stop refreshing this model before the new one is connected. On the first
    // call both handles are still empty and these calls do nothing.
    disconnect(m_connection);
    disconnect(m_runConnection);
    m_downloads = downloads;
    if (downloads) {
        const auto refresh = [this] {
            // With no rows the last index would be row -1, which is invalid, so nothing is
            // emitted. The signal names no roles, which tells views to reread all of them.
            if (rowCount() > 0)
                emit dataChanged(index(0), index(rowCount() - 1));
        };
        m_connection = connect(downloads, &ModelDownloadState::changed, this, refresh);
        // The actions hide while a run is in flight and must come back after it.
        m_runConnection = connect(downloads, &ModelDownloadState::runEnded, this, refresh);
    }
    endResetModel();
    emit downloadsChanged();
}

QList<ModelEngine> ModelsPaneModel::listedEngines() const
{
    // The engines the catalog has a model for, in engine order.
    QList<ModelEngine> listed;
    if (!m_downloads)
        return listed;
    // Engines without a catalog entry are skipped, so data() asks for an entry only where one is
    // known to exist.
    for (ModelEngine engine : allModelEngines())
        if (m_downloads->folders().catalog().hasEntry(engine))
            listed.append(engine);
    return listed;
}

int ModelsPaneModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent counts zero, as a flat list model must answer.
    return parent.isValid() || !m_downloads ? 0 : int(listedEngines().size());
}

// Units are decimal. The megabyte figure is rounded and kept at 1 or more: 42,400,000 bytes gives
// "42 MB" and 300,000 gives "1 MB". Exactly 100,000,000 bytes already reads "0.1 GB", and zero
// falls through to "0.0 GB".
QString ModelsPaneModel::sizeText(qint64 bytes)
{
    // Small models (the pocketsphinx one is tens of megabytes) would all read
    // "0.0 GB"; below a tenth of a gigabyte the size is given in megabytes.
    if (bytes > 0 && bytes < 100'000'000)
        return QString::asprintf("%.0f MB", std::max(1.0, std::round(double(bytes) / 1'000'000.0)));
    return QString::asprintf("%.1f GB", double(bytes) / 1'000'000'000.0);
}

QString ModelsPaneModel::percentText(double progress)
{
    // Progress is a fraction: 0.456 becomes 45.6 and reads "46%". It is not clamped here.
    return QString::number(qint64(std::round(progress * 100.0))) + QStringLiteral("%");
}

QVariant ModelsPaneModel::data(const QModelIndex &index, int role) const
{
    // The at() call below needs a row in range, so invalid, out-of-range and nested indexes are
    // turned away first.
    if (!m_downloads || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    using S = ModelDownloadState::EngineStatus;
    const ModelEngine engine = listedEngines().at(index.row());
    const ModelCatalog::Entry &entry = m_downloads->folders().catalog().entry(engine);
    const S status = m_downloads->status(engine);
    const bool ready = m_downloads->isReady(engine);
    // A queued engine can already have usable files, so the queued status alone doesn't tell
    // whether the model is present; readiness decides.
    const bool downloaded = status == S::complete || (status == S::queued && ready);
    // Files on disk that their first load found unusable: not "Downloaded".
    const bool damaged = m_downloads->isUnusable(engine);
    // Damage takes precedence over a download failure: the reason is dropped, so a damaged row has
    // no failure text.
    const std::optional<ModelDownloadState::FailureReason> failure = damaged ? std::nullopt : m_downloads->failure(engine);
    const bool running = m_downloads->hasActiveRun();
    switch (role) {
    case EngineRole: return int(engine);
    case DisplayNameRole: return entry.displayName;
    case PurposeRole: return entry.purpose;
    case HubIDRole: return entry.huggingFaceID;
    case SizeTextRole: {
        // The folder is measured each time this role is read; the catalog's approximate size
        // stands in while nothing is on disk.
        const qint64 onDisk = ModelFolders::directoryByteCount(m_downloads->localFolder(engine));
        return onDisk > 0 ? tr("%1 on disk").arg(sizeText(onDisk)) : sizeText(entry.approxBytes);
    }
    case StatusRole: return int(status);
    case StatusTextRole:
        switch (status) {
        case S::queued: return ready ? tr("Downloaded") : tr("Not downloaded");
        case S::downloading: return percentText(m_downloads->progress(engine));
        case S::paused: return tr("Paused");
        case S::complete: return tr("Downloaded");
        case S::failed:
            if (damaged)
                return tr("Damaged");
            return failure ? tr("Failed: %1").arg(failure->shortText()) : tr("Failed");
        }
        return {};
    case StatusIconRole:
        switch (status) {
        case S::queued: return ready ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("arrow.down.circle");
        case S::downloading: return QString();
        case S::paused: return QStringLiteral("pause.circle.fill");
        case S::complete: return QStringLiteral("checkmark.circle.fill");
        case S::failed: return QStringLiteral("exclamationmark.triangle.fill");
        }
        return {};
    case ToneRole:
        // Downloading and failed are settled by status alone. Of the rest, a ready queued model
        // gets the success tone, while a paused one and a queued one that isn't ready are muted.
        if (status == S::downloading)
            return int(Tone::progress);
        if (status == S::failed)
            return int(Tone::danger);
        return int(downloaded ? Tone::success : Tone::muted);
    case ReadyRole: return ready;
    case DownloadingRole: return status == S::downloading;
    case ProgressRole: return m_downloads->progress(engine);
    case PercentTextRole: return percentText(m_downloads->progress(engine));
    // An active run closes deletion for all rows, not just for the model being fetched.
    case CanDeleteRole: return (downloaded || damaged) && !m_downloads->hasActiveRun();
    case CanDownloadRole:
        // Deleted, or never fetched (an optional model waits behind one that failed).
        return status == S::queued && !downloaded && !damaged && !running;
    case IconRole: return engine == ModelEngine::summary ? QStringLiteral("sparkles") : QStringLiteral("waveform");
    // Download and retry both require an undamaged model, and they need different statuses, so at
    // most one of the three offers is true for a row.
    case CanDownloadAgainRole: return damaged && !running;
    case FailureTextRole: return failure ? failure->message() : QString();
    case CanRetryRole: return status == S::failed && !damaged && !running;
    }
    // Roles not handled above, Qt::DisplayRole among them, yield an invalid QVariant.
    return {};
}

QHash<int, QByteArray> ModelsPaneModel::roleNames() const
{
    // QML delegates refer to these names as text, so a rename here must be matched there; the C++
    // compiler won't catch a mismatch.
    return {
        {EngineRole, "engine"},
        {DisplayNameRole, "displayName"},
        {PurposeRole, "purpose"},
        {HubIDRole, "hubID"},
        {SizeTextRole, "sizeText"},
        {StatusRole, "status"},
        {StatusTextRole, "statusText"},
        {StatusIconRole, "statusIcon"},
        {ToneRole, "tone"},
        {ReadyRole, "ready"},
        {DownloadingRole, "downloading"},
        {ProgressRole, "progress"},
        {PercentTextRole, "percentText"},
        {CanDeleteRole, "canDelete"},
        {CanDownloadRole, "canDownload"},
        {IconRole, "tileIcon"},
        {CanDownloadAgainRole, "canDownloadAgain"},
        {FailureTextRole, "failureText"},
        {CanRetryRole, "canRetry"},
    };
}

bool ModelsPaneModel::deleteModel(int row)
{
    // Rows arrive from QML as plain integers, so the range is checked before at() uses one.
    if (!m_downloads || row < 0 || row >= rowCount())
        return false;
    return m_downloads->deleteModel(listedEngines().at(row));
}

void ModelsPaneModel::downloadModel(int row)
{
    if (!m_downloads || row < 0 || row >= rowCount())
        return;
    m_downloads->downloadModel(listedEngines().at(row));
}

bool ModelsPaneModel::downloadAgain(int row)
{
    if (!m_downloads || row < 0 || row >= rowCount())
        return false;
    return m_downloads->downloadAgain(listedEngines().at(row));
}

void ModelsPaneModel::retry(int row)
{
    if (!m_downloads || row < 0 || row >= rowCount())
        return;
    // The row only decides whether the call goes through. retry() takes no engine, so its effect
    // isn't tied to the row given.
    m_downloads->retry();
}

void ModelsPaneModel::setSpeechRecognizer(const QString &name)
{
    if (name == m_speechRecognizer)
        return;
    m_speechRecognizer = name;
    emit speechRecognizerChanged();
}

QString ModelsPaneModel::speechRecognizerText() const
{
    // The neural model is checked when a recording first loads it.
    return m_speechRecognizer.isEmpty() ? tr("Speech recognition: chosen when you next record")
                                        : tr("Speech recognition: %1").arg(m_speechRecognizer);
}

/*
 * Turns a DownloadProgress into list rows, button states and a one-time advance to the next
 * screen. Rows are computed on demand in data(), from the progress object and the display clock.
 * Two things refresh them: a change in the progress, which also rechecks the gate, and the
 * one-second tick, which only moves the time-dependent texts. The gate counts when it goes from
 * closed to open, so the last seen value is recorded whenever the progress object is set or the
 * page is shown.
 */
#include "Onboarding/ModelDownloadPageModel.h"

#include "Foundation/DelayScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

using EngineStatus = ModelDownloadPageModel::EngineStatus;

double ModelDownloadPageModel::shownFraction(double fraction)
{
    // The finite check comes first because clamping leaves a NaN as it is, and rounding that to a
    // percentage would have no defined result. Infinity also becomes 0, not 1.
    return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
}

double ModelDownloadPageModel::shownRate(double bytesPerSecond)
{
    // Below 2^63, so its whole bytes convert to a counter.
    constexpr double largest = 9.0e18;
    if (!std::isfinite(bytesPerSecond) || bytesPerSecond < 0)
        return 0;
    return std::min(bytesPerSecond, largest);
}

QString ModelDownloadPageModel::statusLabel(EngineStatus status, bool preparing, double fraction)
{
    switch (status) {
    case EngineStatus::queued: return tr("Queued");
    case EngineStatus::downloading:
        if (preparing)
            return tr("Preparing for download\u2026");
        // Rounds to the nearest percent, so 0.996 already reads 100% while the status is still
        // downloading.
        return QString::number(std::lround(shownFraction(fraction) * 100)) + QStringLiteral("%");
    case EngineStatus::paused: return tr("Paused");
    case EngineStatus::complete: return tr("Ready");
    case EngineStatus::failed: return tr("Failed");
    }
    return {};
}

QString ModelDownloadPageModel::statusIcon(EngineStatus status)
{
    switch (status) {
    case EngineStatus::queued: return QStringLiteral("circle");
    case EngineStatus::downloading: return QStringLiteral("arrow.down.circle.fill");
    case EngineStatus::paused: return QStringLiteral("pause.circle.fill");
    case EngineStatus::complete: return QStringLiteral("checkmark.circle.fill");
    case EngineStatus::failed: return QStringLiteral("exclamationmark.circle.fill");
    }
    return {};
}

namespace {
QString trimmedNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}
} // namespace

QString ModelDownloadPageModel::formatBytes(qint64 bytes)
{
    // The unit is chosen before rounding: 1,500,000,000 bytes read "1.5 GB", while 999,999,999
    // still read "1000 MB". Negative counts read "0 MB".
    if (bytes >= 1'000'000'000)
        return trimmedNumber(double(bytes) / 1e9, 2) + QStringLiteral(" GB");
    return trimmedNumber(double(std::max<qint64>(bytes, 0)) / 1e6, 1) + QStringLiteral(" MB");
}

QString ModelDownloadPageModel::byteText(qint64 bytes, qint64 total, EngineStatus status, double bytesPerSecond,
                                         bool withTimeLeft)
{
    QString text = formatBytes(bytes) + QStringLiteral(" of ") + formatBytes(total);
    bytesPerSecond = shownRate(bytesPerSecond);
    // Below this rate neither speed nor time is shown, which also keeps the division clear of
    // zero. With 50,000,000 bytes to go at 2,000,000 a second, the time left is 25 s.
    if (status == EngineStatus::downloading && bytesPerSecond > 1024) {
        text += QStringLiteral("  \u00B7  ") + formatBytes(qint64(bytesPerSecond)) + QStringLiteral("/s");
        if (withTimeLeft && total > bytes)
            text += QStringLiteral("  \u00B7  ") + timeLeft(qint64(std::ceil(double(total - bytes) / bytesPerSecond)));
    }
    return text;
}

QString ModelDownloadPageModel::timeLeft(qint64 seconds)
{
    if (seconds < 60)
        return tr("%1 s left").arg(std::max<qint64>(seconds, 1));
    // Adding 59 rounds up to whole minutes: 61 s gives 2 min, and 3541 s gives 60 minutes, shown
    // as "1 h 0 min left". Under a minute, the floor of 1 keeps "0 s left" from appearing.
    const qint64 minutes = (seconds + 59) / 60;
    if (minutes < 60)
        return tr("%1 min left").arg(minutes);
    return tr("%1 h %2 min left").arg(minutes / 60).arg(minutes % 60);
}

QString ModelDownloadPageModel::engineTitle(ModelEngine engine)
{
    switch (engine) {
    case ModelEngine::summary: return tr("Summary engine");
    case ModelEngine::neuralTranscription: return tr("Neural transcription engine");
    case ModelEngine::transcription: break;
    }
    return tr("Transcription engine");
}

QString ModelDownloadPageModel::engineDescription(ModelEngine engine)
{
    switch (engine) {
    case ModelEngine::summary: return tr("Local language model. Used to generate summaries from your audio transcript.");
    case ModelEngine::neuralTranscription:
        return tr("Local neural speech model. Takes over transcription once downloaded and checked; optional.");
    case ModelEngine::transcription: break;
    }
    return tr("Local speech-to-text model. Used for audio transcription.");
}

ModelDownloadPageModel::ModelDownloadPageModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
    , m_scheduler(&DelayScheduler::qtTimers())
{
    m_displayClock = m_clock();
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &ModelDownloadPageModel::tick);
}

// The waits end with the page: a page that is gone completes nothing.
ModelDownloadPageModel::~ModelDownloadPageModel()
{
    // Both scheduled callbacks capture this page, so neither may run after it is gone.
    for (auto *call : {m_wait.get(), m_fade.get()})
        if (call)
            call->cancel();
}

void ModelDownloadPageModel::setProgress(DownloadProgress *progress)
{
    if (m_progress == progress)
        return;
    if (m_progress)
        disconnect(m_progress, nullptr, this, nullptr);
    // The engine list is read once here and stays fixed until another progress object is set;
    // later changes only refresh existing rows. Swapping the pointer and the list inside the reset
    // keeps views from seeing a mix of the two.
    beginResetModel();
    m_progress = progress;
    m_engines = progress ? progress->engines() : QList<ModelEngine>{};
    endResetModel();
    if (m_progress)
        connect(m_progress, &DownloadProgress::changed, this, &ModelDownloadPageModel::progressMoved);
    // A gate that is already open at this point is only recorded; it does not start the advance.
    m_lastGate = gateOpen();
    emit progressChanged();
    emit stateChanged();
}

void ModelDownloadPageModel::setGatedDownload(bool gated)
{
    if (m_gated == gated)
        return;
    m_gated = gated;
    emit gatedDownloadChanged();
    // Changing the mode can itself open the gate, for instance when leaving gated mode with
    // transcription ready and the summary model paused.
    observeGate();
}

void ModelDownloadPageModel::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    // The clock is called at once, so it must not be an empty function.
    m_displayClock = m_clock();
}

void ModelDownloadPageModel::setScheduler(DelayScheduler *scheduler)
{
    // The scheduler is not owned and has to outlive its use here. Waits already started stay with
    // the previous one.
    m_scheduler = scheduler;
}

QString ModelDownloadPageModel::failureMessage() const
{
    return m_progress && m_progress->failure() ? m_progress->failure()->message() : QString();
}

QString ModelDownloadPageModel::pauseTitle() const
{
    return m_progress && m_progress->isPaused() ? tr("Resume") : tr("Pause");
}

bool ModelDownloadPageModel::pauseEnabled() const
{
    // Being true also implies that a progress object exists, which togglePause relies on.
    return m_progress && !m_progress->isComplete() && !m_progress->failure();
}

void ModelDownloadPageModel::setShowsTimeLeft(bool shows)
{
    if (m_showsTimeLeft == shows)
        return;
    m_showsTimeLeft = shows;
    emit optionsChanged();
    // With no rows, the last index would be invalid, so the signal is sent only when there is
    // something to refresh.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {ByteTextRole});
}

void ModelDownloadPageModel::setOffersContinueWithoutSummaries(bool offers)
{
    if (m_offersContinue == offers)
        return;
    m_offersContinue = offers;
    emit optionsChanged();
    // canContinueWithoutSummaries depends on this option but notifies through stateChanged, so
    // both signals are needed.
    emit stateChanged();
}

bool ModelDownloadPageModel::canContinueWithoutSummaries() const
{
    return m_offersContinue && m_progress && m_progress->transcriptionReady() && m_progress->summaryStatus() == EngineStatus::failed;
}

bool ModelDownloadPageModel::gateOpen() const
{
    if (!m_progress)
        return false;
    if (m_gated)
        return m_progress->isComplete();
    // The summary model goes on in the background only once it is under way:
    // one that fails at once (offline, refused) keeps the page, with the
    // reason, Retry and "Continue without summaries".
    const EngineStatus summary = m_progress->summaryStatus();
    // Queued, failed, or downloading with 0 bytes keeps the gate closed; the first byte received
    // is enough to count.
    const bool underWay = summary == EngineStatus::complete || summary == EngineStatus::paused
                          || (summary == EngineStatus::downloading && m_progress->bytes(ModelEngine::summary) > 0);
    return m_progress->transcriptionReady() && underWay;
}

bool ModelDownloadPageModel::preparing(ModelEngine engine) const
{
    // Covers the time before the first byte and the time a resumed download takes to get going.
    return m_progress && m_progress->status(engine) == EngineStatus::downloading
           && (m_progress->isResumingActiveEngine() || m_progress->bytes(engine) == 0);
}

int ModelDownloadPageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_engines.size());
}

QVariant ModelDownloadPageModel::data(const QModelIndex &index, int role) const
{
    // The progress object may be destroyed while its rows are still listed, so a valid index alone
    // is not enough.
    if (!m_progress || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ModelEngine engine = m_engines.at(index.row());
    const EngineStatus status = m_progress->status(engine);
    const bool prep = preparing(engine);
    // The estimate is taken at the display clock, not the current time, so rows agree with each
    // other between ticks.
    const double fraction = shownFraction(m_progress->estimatedProgress(engine, m_displayClock));
    switch (role) {
    case EngineRole: return int(engine);
    case NameRole: return engineTitle(engine);
    case DescriptionRole: return engineDescription(engine);
    case StatusRole: return QVariant::fromValue(status);
    case StatusTextRole: return statusLabel(status, prep, fraction);
    case IconRole: return statusIcon(status);
    case PreparingRole: return prep;
    case ShowsProgressRole: return status == EngineStatus::downloading || status == EngineStatus::paused;
    case FractionRole: return fraction;
    case ByteTextRole:
        return prep ? QString()
                    : byteText(m_progress->bytes(engine), m_progress->expectedBytes(engine), status,
                               m_progress->bytesPerSecond(engine), m_showsTimeLeft);
    default: return {};
    }
}

QHash<int, QByteArray> ModelDownloadPageModel::roleNames() const
{
    return {{EngineRole, "engine"}, {NameRole, "name"}, {DescriptionRole, "engineDescription"}, {StatusRole, "status"},
            {StatusTextRole, "statusText"}, {IconRole, "statusIcon"}, {PreparingRole, "preparing"},
            {ShowsProgressRole, "showsProgress"}, {FractionRole, "fraction"}, {ByteTextRole, "byteText"}};
}

void ModelDownloadPageModel::pageShown()
{
    // The gate is recorded before the downloads start. If starting them opens it, observeGate sees
    // a change from closed to open and the page advances.
    m_lastGate = gateOpen();
    if (m_progress)
        m_progress->startIfNeeded();
    tick();
    m_timer.start();
}

void ModelDownloadPageModel::togglePause()
{
    if (!pauseEnabled())
        return;
    if (m_progress->isPaused())
        m_progress->resume();
    else
        m_progress->pause();
}

void ModelDownloadPageModel::retry()
{
    if (m_progress)
        m_progress->retry();
}

void ModelDownloadPageModel::tick()
{
    m_displayClock = m_clock();
    // Only the roles that can move with time are named; the rest wait for a change in the
    // progress.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {StatusTextRole, FractionRole, ByteTextRole});
}

void ModelDownloadPageModel::progressMoved()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
    emit stateChanged();
    observeGate();
}

void ModelDownloadPageModel::observeGate()
{
    const bool open = gateOpen();
    const bool opened = open && !m_lastGate;
    m_lastGate = open;
    // Once fading has begun the flag stays set, so a gate that closes and opens again cannot start
    // a second advance.
    if (opened && !m_fading && !m_advancing)
        startAdvance();
}

void ModelDownloadPageModel::startAdvance()
{
    m_advancing = true;
    // Completion comes 1000 + 250 = 1250 ms after the gate opens. The two calls have separate
    // handles because the second is scheduled from inside the first's callback; storing it in the
    // same member would destroy the handle of the call still running.
    m_wait = m_scheduler->schedule(advanceWait, [this] {
        m_fading = true;
        emit fadingToNextScreenChanged();
        m_fade = m_scheduler->schedule(fadeDuration, [this] {
            m_advancing = false;
            emit completed();
        });
    });
}

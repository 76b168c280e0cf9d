#include "QuickAccess/QuickAccessViewModel.h"

#include "ModelCatalog/DownloadProgress.h"
#include "Summaries/TextLength.h"

#include <cmath>

using Status = RecordingSurface::Status;
using EntryPoint = RecordingSurface::EntryPoint;

QuickAccessViewModel::QuickAccessViewModel(RecordingSurface *recording, QuickNoteSink *notes,
                                           DownloadProgress *downloads, Callbacks callbacks,
                                           std::function<QDateTime()> clock, QObject *parent)
    : QObject(parent), m_recording(recording), m_notes(notes), m_downloads(downloads),
      m_cb(std::move(callbacks)), m_clock(std::move(clock))
{
    if (recording) {
        connect(recording, &RecordingSurface::statusChanged, this, &QuickAccessViewModel::statusChanged);
        connect(recording, &RecordingSurface::levelsChanged, this, &QuickAccessViewModel::levelsChanged);
    }
    if (downloads)
        connect(downloads, &DownloadProgress::changed, this, &QuickAccessViewModel::stateChanged);
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &QuickAccessViewModel::tick);
    updateTimer();
}

void QuickAccessViewModel::updateTimer()
{
    // The clock only matters while a recording runs; an idle panel keeps still.
    if (isRecordingActive()) {
        if (!m_timer.isActive()) {
            m_timer.start();
            tick();
        }
    } else {
        m_timer.stop();
    }
}

QuickAccessViewModel::PanelState QuickAccessViewModel::panelStateFor(bool canRecord, bool speechModelReady, int,
                                                                     Status status)
{
    if (!canRecord)
        return PanelState::permissionsNeeded;
    // Recording needs the speech model only; the summary model may come later.
    if (!speechModelReady)
        return PanelState::downloading;
    switch (status) {
    case Status::idle:
    case Status::scheduled:
        return PanelState::ready;
    case Status::preparing:
        return PanelState::starting;
    case Status::recording:
    case Status::paused:
        return PanelState::recording;
    case Status::summarizing:
        break;
    }
    return PanelState::summarizing;
}

int QuickAccessViewModel::downloadPercentFor(double transcription)
{
    return int(std::round(transcription * 100.0));
}

int QuickAccessViewModel::downloadPercentFor(double transcription, double summary)
{
    return int(std::round((transcription + summary) * 0.5 * 100.0));
}

void QuickAccessViewModel::setOptions(const Options &options)
{
    m_options = options;
    emit stateChanged();
}

QString QuickAccessViewModel::characterCountText() const
{
    return tr("%1 characters").arg(graphemeCount(m_text));
}

QString QuickAccessViewModel::elapsedTextFor(int seconds)
{
    const int s = std::max(0, seconds);
    const int minutes = (s % 3600) / 60;
    if (s < 3600)
        return QStringLiteral("%1:%2").arg(minutes).arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void QuickAccessViewModel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    // Typing during a recording edits the recording's notes.
    if (isRecordingActive() && m_notes)
        m_notes->setLiveNotes(text);
    emit textChanged();
}

int QuickAccessViewModel::downloadPercent() const
{
    if (!m_downloads)
        return 0;
    if (m_options.waitsForAllModels)
        return downloadPercentFor(m_downloads->transcriptionProgress(), m_downloads->summaryProgress());
    return downloadPercentFor(m_downloads->transcriptionProgress());
}

QuickAccessViewModel::PanelState QuickAccessViewModel::panelState() const
{
    const bool modelsReady = !m_downloads
        || (m_options.waitsForAllModels ? m_downloads->isComplete() : m_downloads->transcriptionReady());
    return panelStateFor(m_canRecord, modelsReady,
                         downloadPercent(), m_recording ? m_recording->status() : Status::idle);
}

bool QuickAccessViewModel::isRecordingActive() const
{
    return m_recording && (m_recording->status() == Status::recording || m_recording->status() == Status::paused);
}

bool QuickAccessViewModel::isPaused() const
{
    return m_recording && m_recording->status() == Status::paused;
}

QString QuickAccessViewModel::actionTitle() const
{
    switch (panelState()) {
    case PanelState::downloading:
        // A failed speech download would otherwise read as progress forever.
        if (m_downloads && m_downloads->transcriptionStatus() == DownloadProgress::EngineStatus::failed)
            return tr("Speech model download failed");
        return tr("Models downloading\u2026 %1%").arg(downloadPercent());
    case PanelState::permissionsNeeded:
        return tr("Grant mic & screen access");
    case PanelState::summarizing:
        return tr("Summarizing\u2026");
    case PanelState::ready:
        return tr("Record");
    case PanelState::starting:
    case PanelState::recording:
        break;
    }
    return {};
}

bool QuickAccessViewModel::actionEnabled() const
{
    const PanelState s = panelState();
    return s == PanelState::ready || s == PanelState::permissionsNeeded;
}

void QuickAccessViewModel::setCanRecord(bool canRecord)
{
    if (m_canRecord == canRecord)
        return;
    m_canRecord = canRecord;
    emit stateChanged();
}

QList<float> QuickAccessViewModel::levels() const
{
    return m_recording ? m_recording->levels() : QList<float>{};
}

bool QuickAccessViewModel::returnPressed(bool shift, bool command)
{
    if (shift || isRecordingActive())
        return false;
    if (command) {
        if (panelState() == PanelState::ready && m_recording)
            m_recording->start(EntryPoint::quickAccess, m_text);
        return true;
    }
    submitNote();
    return true;
}

void QuickAccessViewModel::submitNote()
{
    if (m_text.trimmed().isEmpty())
        return;
    const QString text = m_text;
    setSaveError(QString());
    if (m_notes)
        m_notes->saveQuickNote(text);
    // A refused save leaves the text in place beside the reason.
    if (m_saveError.isEmpty())
        setText(QString());
}

void QuickAccessViewModel::setSaveError(const QString &error)
{
    if (m_saveError == error)
        return;
    m_saveError = error;
    emit saveErrorChanged();
}

void QuickAccessViewModel::triggerAction()
{
    switch (panelState()) {
    case PanelState::ready:
        if (m_recording)
            m_recording->start(EntryPoint::quickAccess, m_text);
        return;
    case PanelState::permissionsNeeded:
        if (m_cb.onOpenPermissions)
            m_cb.onOpenPermissions();
        return;
    default:
        return;
    }
}

void QuickAccessViewModel::pauseResume()
{
    if (m_recording)
        m_recording->togglePause(EntryPoint::quickAccess);
}

void QuickAccessViewModel::stop()
{
    if (m_cb.onStop)
        m_cb.onStop();
    if (m_recording)
        m_recording->stop(EntryPoint::quickAccess);
}

void QuickAccessViewModel::openInNotes()
{
    if (m_notes)
        m_notes->setLiveNotes(m_text);
    if (m_cb.onOpenInNotes)
        m_cb.onOpenInNotes();
}

void QuickAccessViewModel::dismiss()
{
    if (m_cb.onDismiss)
        m_cb.onDismiss();
}

void QuickAccessViewModel::resizeBegan()
{
    if (m_cb.onResizeBegan)
        m_cb.onResizeBegan();
}

void QuickAccessViewModel::resizeChanged(double upward)
{
    if (m_cb.onResizeChanged)
        m_cb.onResizeChanged(upward);
}

void QuickAccessViewModel::statusChanged()
{
    updateTimer();
    const Status status = m_recording ? m_recording->status() : Status::idle;
    if (status == Status::preparing || status == Status::recording || status == Status::paused
        || status == Status::summarizing) {
        m_sawSession = true;
    } else if (status == Status::idle && m_sawSession) {
        m_sawSession = false;
        setText(QString());
    }
    emit stateChanged();
}

void QuickAccessViewModel::tick()
{
    if (!isRecordingActive() || !m_recording)
        return;
    const QDateTime started = m_recording->startedAt();
    if (!started.isValid())
        return;
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
    const int seconds = int(std::max<qint64>(0, started.secsTo(now)));
    if (seconds == m_elapsed)
        return;
    m_elapsed = seconds;
    emit elapsedChanged();
}

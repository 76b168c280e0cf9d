/*
 * Presents the mock recording surface through the note page's session interface. Reads and
 * commands go straight to the surface, and its various change signals are merged into one content
 * signal, so a listener rereads what it shows. The only state kept here is the edited summary and
 * the id of the session it belongs to. The surface is held weakly: once it is gone, reads give
 * idle, empty or zero values and commands do nothing.
 */
#include "States/ReferenceNoteRecordingSession.h"

#include "Mocks/MockRecordingSurface.h"

#include <algorithm>

using Phase = MockRecordingSurface::Phase;

ReferenceNoteRecordingSession::ReferenceNoteRecordingSession(MockRecordingSurface &state, QObject *parent)
    : NoteRecordingSession(parent), m_state(&state)
{
    connect(&state, &RecordingSurface::statusChanged, this, &NoteRecordingSession::statusChanged);
    for (auto signal : {&MockRecordingSurface::transcriptChanged, &MockRecordingSurface::speakingSpeakerChanged,
                        &MockRecordingSurface::transcriptionPhaseChanged, &MockRecordingSurface::noteSummaryChanged,
                        &MockRecordingSurface::userNotesChanged, &MockRecordingSurface::titleDraftChanged,
                        &MockRecordingSurface::sessionChanged})
        connect(&state, signal, this, &NoteRecordingSession::contentChanged);
    // An edit made on one session's summary never shows on the next.
    connect(&state, &MockRecordingSurface::sessionChanged, this, [this] {
        // sessionChanged can fire while the id stays the same, so the ids are compared and an edit
        // survives such a signal. No session counts as an empty id, so the end of a session drops
        // the edit too.
        const auto session = m_state ? m_state->activeSession() : std::nullopt;
        const QString id = session ? session->id : QString();
        if (id != m_sessionId) {
            m_sessionId = id;
            setPendingSummaryMarkdown(std::nullopt);
        }
    });
}

NoteRecordingSession::Status ReferenceNoteRecordingSession::status() const
{
    return m_state ? m_state->status() : Status::idle;
}

NoteRecordingSession::SummarizationKind ReferenceNoteRecordingSession::summarizationPhase() const
{
    if (!m_state || m_state->status() != Status::summarizing)
        return SummarizationKind::idle;
    // Checked before the transcription phase, so a summary that is present reads as done whatever
    // that phase says. While summarizing, the usual path is idle, then generating once
    // transcription is done, then done.
    if (m_state->hasSummary())
        return SummarizationKind::done;
    return m_state->transcriptionPhase() == Phase::done ? SummarizationKind::generating : SummarizationKind::idle;
}

bool ReferenceNoteRecordingSession::transcriptionDone() const
{
    return m_state && m_state->transcriptionPhase() == Phase::done;
}

std::optional<NoteSummary> ReferenceNoteRecordingSession::noteSummary() const
{
    return m_state ? m_state->noteSummary() : std::nullopt;
}

QString ReferenceNoteRecordingSession::titleDraft() const { return m_state ? m_state->titleDraft() : QString(); }

void ReferenceNoteRecordingSession::setTitleDraft(const QString &title)
{
    if (m_state)
        m_state->setTitleDraft(title);
}

QString ReferenceNoteRecordingSession::userNotes() const { return m_state ? m_state->userNotes() : QString(); }

void ReferenceNoteRecordingSession::setUserNotes(const QString &notes)
{
    if (m_state)
        m_state->setUserNotes(notes);
}

QList<Segment> ReferenceNoteRecordingSession::transcriptSegments() const
{
    return m_state ? m_state->transcriptSegments() : QList<Segment>();
}

QString ReferenceNoteRecordingSession::livePartialMe() const
{
    // The surface has one interim text, shown under whoever is speaking now, so at most one of the
    // two partials is filled. meSpeaking() is false without a surface, which guards the
    // dereference.
    return meSpeaking() ? m_state->interimTranscript() : QString();
}

QString ReferenceNoteRecordingSession::livePartialThem() const
{
    return themSpeaking() ? m_state->interimTranscript() : QString();
}

bool ReferenceNoteRecordingSession::meSpeaking() const
{
    return m_state && m_state->speakingSpeaker() == Speaker::me;
}

bool ReferenceNoteRecordingSession::themSpeaking() const
{
    return m_state && m_state->speakingSpeaker() == Speaker::them;
}

void ReferenceNoteRecordingSession::setPendingSummaryMarkdown(const std::optional<QString> &markdown)
{
    // No edit and an edit to empty text are different values here, so moving between them still
    // notifies.
    if (markdown == m_pendingSummary)
        return;
    m_pendingSummary = markdown;
    emit contentChanged();
}

int ReferenceNoteRecordingSession::elapsedSeconds(const QDateTime &at) const
{
    return m_state ? m_state->elapsedSeconds(at) : 0;
}

double ReferenceNoteRecordingSession::capturedSeconds() const
{
    if (!m_state)
        return 0;
    qint64 endMs = 0;
    // Takes the largest end, not the last segment's, so overlapping or unordered lines cannot
    // shorten the result: ends of 4000, 9500 and 7200 ms give 9.5 seconds. No segments give 0.
    for (const Segment &s : m_state->transcriptSegments())
        endMs = std::max<qint64>(endMs, s.endMs);
    return double(endMs) / 1000.0;
}

void ReferenceNoteRecordingSession::startRecording(const QString &initialNotes)
{
    if (!m_state)
        return;
    m_state->startRecording(initialNotes);
}

void ReferenceNoteRecordingSession::togglePause()
{
    if (m_state)
        m_state->togglePauseRecording();
}

void ReferenceNoteRecordingSession::stopRecording()
{
    if (m_state)
        m_state->stopRecording();
}

void ReferenceNoteRecordingSession::retrySummary(SummaryTrigger)
{
    if (m_state)
        m_state->regenerateSummary();
}

bool ReferenceNoteRecordingSession::regenerateSummary(const Sample::Note &, SummaryTrigger)
{
    if (!m_state || m_state->status() != Status::summarizing)
        return false;
    // The edit belongs to the summary about to be replaced, so it is dropped before the new one is
    // requested. A refused call returns earlier and leaves the edit alone.
    setPendingSummaryMarkdown(std::nullopt);
    m_state->regenerateSummary();
    return true;
}

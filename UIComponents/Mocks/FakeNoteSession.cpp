/*
 * Answers a note page's reads and actions in one of two modes, fixed at construction. Scripted,
 * reads come from the public fields and actions append a word to the call list. Live, both go to
 * the mock recording, whose signals the constructor passes on as statusChanged and contentChanged,
 * so the live title and notes setters emit nothing themselves. The recording is held weakly: once
 * it is gone, the reads that go to it give idle, false, empty or zero, and the actions do nothing.
 */
#include "Mocks/FakeNoteSession.h"

#include "Mocks/MockRecordingSurface.h"

#include <algorithm>

FakeNoteSession::FakeNoteSession(MockRecordingSurface &recording, QObject *parent)
    : NoteRecordingSession(parent), m_live(true), m_recording(&recording)
{
    connect(&recording, &RecordingSurface::statusChanged, this, &NoteRecordingSession::statusChanged);
    for (auto signal : {&MockRecordingSurface::transcriptChanged, &MockRecordingSurface::speakingSpeakerChanged,
                        &MockRecordingSurface::transcriptionPhaseChanged, &MockRecordingSurface::noteSummaryChanged,
                        &MockRecordingSurface::userNotesChanged, &MockRecordingSurface::titleDraftChanged,
                        &MockRecordingSurface::sessionChanged})
        connect(&recording, signal, this, &NoteRecordingSession::contentChanged);
    // An edit made on one session's summary never shows on the next.
    connect(&recording, &MockRecordingSurface::sessionChanged, this, [this] {
        const auto session = m_recording ? m_recording->activeSession() : std::nullopt;
        const QString id = session ? session->id : QString();
        // The signal may come again for the same session, and the edit then stays. No session
        // counts as an empty id, so ending a session drops the edit too.
        if (id != m_sessionId) {
            m_sessionId = id;
            setPendingSummaryMarkdown(std::nullopt);
        }
    });
}

NoteRecordingSession::Status FakeNoteSession::status() const
{
    if (!m_live)
        return statusValue;
    return m_recording ? m_recording->status() : Status::idle;
}

NoteRecordingSession::SummarizationKind FakeNoteSession::summarizationPhase() const
{
    if (!m_live)
        return phaseValue;
    // The order of the tests decides: outside summarizing the phase is idle even if a summary
    // exists, and within it a summary means done whatever the transcription phase says.
    if (!m_recording || m_recording->status() != Status::summarizing)
        return SummarizationKind::idle;
    if (m_recording->hasSummary())
        return SummarizationKind::done;
    return m_recording->transcriptionPhase() == MockRecordingSurface::Phase::done ? SummarizationKind::generating
                                                                                   : SummarizationKind::idle;
}

bool FakeNoteSession::transcriptionDone() const
{
    if (!m_live)
        return transcriptionDoneValue;
    return m_recording && m_recording->transcriptionPhase() == MockRecordingSurface::Phase::done;
}

std::optional<NoteSummary> FakeNoteSession::noteSummary() const
{
    if (!m_live)
        return summary;
    return m_recording ? m_recording->noteSummary() : std::nullopt;
}

QString FakeNoteSession::titleDraft() const
{
    if (!m_live)
        return title;
    return m_recording ? m_recording->titleDraft() : QString();
}

void FakeNoteSession::setTitleDraft(const QString &t)
{
    if (!m_live) {
        setMockField(*this, &FakeNoteSession::contentChanged, title, t);
    } else if (m_recording) {
        // The recording's titleDraftChanged comes back as contentChanged through the constructor's
        // connection.
        m_recording->setTitleDraft(t);
    }
}

QString FakeNoteSession::userNotes() const
{
    if (!m_live)
        return notes;
    return m_recording ? m_recording->userNotes() : QString();
}

void FakeNoteSession::setUserNotes(const QString &n)
{
    if (!m_live) {
        setMockField(*this, &FakeNoteSession::contentChanged, notes, n);
    } else if (m_recording) {
        m_recording->setUserNotes(n);
    }
}

QList<Segment> FakeNoteSession::transcriptSegments() const
{
    if (!m_live)
        return segments;
    return m_recording ? m_recording->transcriptSegments() : QList<Segment>();
}

QString FakeNoteSession::livePartialMe() const
{
    if (!m_live)
        return partialMe;
    // The mock has one interim transcript for both speakers, so it is given to the side that is
    // speaking and the other side reads empty. Live, meSpeaking() is true only while the recording
    // exists, so the pointer needs no test here.
    return meSpeaking() ? m_recording->interimTranscript() : QString();
}

QString FakeNoteSession::livePartialThem() const
{
    if (!m_live)
        return partialThem;
    return themSpeaking() ? m_recording->interimTranscript() : QString();
}

bool FakeNoteSession::meSpeaking() const
{
    if (!m_live)
        return meTalking;
    return m_recording && m_recording->speakingSpeaker() == Speaker::me;
}

bool FakeNoteSession::themSpeaking() const
{
    if (!m_live)
        return themTalking;
    return m_recording && m_recording->speakingSpeaker() == Speaker::them;
}

void FakeNoteSession::setPendingSummaryMarkdown(const std::optional<QString> &markdown)
{
    // Scripted, every write is seen, as a test may count them.
    if (m_live && markdown == pendingSummary)
        return;
    // Live, only a changed value gets this far, so writing the same edit again causes no further
    // update.
    setMockField(*this, &FakeNoteSession::contentChanged, pendingSummary, markdown);
}

int FakeNoteSession::elapsedSeconds(const QDateTime &at) const
{
    if (!m_live)
        return elapsed;
    return m_recording ? m_recording->elapsedSeconds(at) : 0;
}

double FakeNoteSession::capturedSeconds() const
{
    if (!m_live)
        return captured;
    if (!m_recording)
        return 0;
    // The largest end is taken, not the last segment's, so list order does not matter: ends of
    // 4000 and 2500 ms give 4.0. No segments give 0.
    qint64 endMs = 0;
    for (const Segment &s : m_recording->transcriptSegments())
        endMs = std::max<qint64>(endMs, s.endMs);
    return double(endMs) / 1000.0;
}

void FakeNoteSession::startRecording(const QString &initialNotes)
{
    if (!m_live) {
        // The notes are kept apart from the call list, which gets the bare word "start".
        startedWithNotes = initialNotes;
        calls.push_back(QStringLiteral("start"));
    } else if (m_recording) {
        m_recording->startRecording(initialNotes);
    }
}

void FakeNoteSession::togglePause()
{
    if (!m_live)
        calls.push_back(QStringLiteral("pause"));
    else if (m_recording)
        m_recording->togglePauseRecording();
}

void FakeNoteSession::stopRecording()
{
    if (!m_live)
        calls.push_back(QStringLiteral("stop"));
    else if (m_recording)
        m_recording->stopRecording();
}

// Live, the trigger is dropped and the request goes straight on, with neither the status test nor
// the clearing of the edit that regenerateSummary has.
void FakeNoteSession::retrySummary(SummaryTrigger trigger)
{
    if (!m_live)
        calls.push_back(QStringLiteral("retry:") + RecordingState::triggerValue(trigger));
    else if (m_recording)
        m_recording->regenerateSummary();
}

// The note is not used in either mode. Scripted, the call is recorded even when the answer set by
// the test is false.
bool FakeNoteSession::regenerateSummary(const Sample::Note &, SummaryTrigger trigger)
{
    if (!m_live) {
        calls.push_back(QStringLiteral("regenerate:") + RecordingState::triggerValue(trigger));
        return regenerateAnswer;
    }
    if (!m_recording || m_recording->status() != Status::summarizing)
        return false;
    // The pending edit belongs to the summary being replaced, so it goes before the new one is
    // asked for.
    setPendingSummaryMarkdown(std::nullopt);
    m_recording->regenerateSummary();
    return true;
}

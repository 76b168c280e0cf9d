/*
 * Ties the recording state's many change signals to the two the note page listens to, and answers
 * the queries that need more than a plain forward. Status changes keep their own signal, while the
 * listed field changes all arrive as contentChanged, so a listener has to read the fields again to
 * learn what moved.
 */
#include "NoteScreen/NoteRecordingSession.h"

#include "NoteData/Session.h"

RecordingStateSession::RecordingStateSession(RecordingState &state, QObject *parent)
    : NoteRecordingSession(parent)
    , m_state(state)
{
    connect(&state, &RecordingState::statusChanged, this, &NoteRecordingSession::statusChanged);
    // The braced list needs one common pointer type, so a signal with different parameters has to
    // be connected separately.
    for (auto signal : {&RecordingState::summarizationPhaseChanged, &RecordingState::transcriptionPhaseChanged,
                        &RecordingState::noteSummaryChanged, &RecordingState::titleDraftChanged,
                        &RecordingState::userNotesChanged, &RecordingState::transcriptSegmentsChanged,
                        &RecordingState::livePartialMeChanged, &RecordingState::livePartialThemChanged,
                        &RecordingState::activeSessionChanged, &RecordingState::currentNoteIdChanged,
                        &RecordingState::summarizingNoteIdChanged, &RecordingState::sessionStartedAtChanged,
                        &RecordingState::pausedAtChanged, &RecordingState::meSpeakingChanged,
                        &RecordingState::themSpeakingChanged, &RecordingState::pendingSummaryMarkdownChanged,
                        &RecordingState::recordingErrorChanged})
        connect(&state, signal, this, &NoteRecordingSession::contentChanged);
}

bool RecordingStateSession::transcriptionDone() const
{
    // Any other kind, including one that ended without a transcript, reads as not done.
    return m_state.transcriptionPhase().kind == RecordingTranscriptionPhase::Kind::done;
}

std::optional<QString> RecordingStateSession::sessionDirectory() const
{
    if (const auto session = m_state.activeSession())
        return session->directory;
    return std::nullopt;
}

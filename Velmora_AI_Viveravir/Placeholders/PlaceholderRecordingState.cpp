/*
 * Simulates a recording session by moving plain fields through status changes, with no audio
 * behind them. An operation logs its name, checks the current status, then writes its fields. A
 * run goes from idle or scheduled to recording, then to summarizing, and stays there until a
 * further operation or setStatus moves it on. Host callbacks are stored with the object they
 * belong to and run only while it lives; finishCapture, deliverTranscript and deliverSummary
 * invoke them, and the last two need a current note.
 */
#include "PlaceholderRecordingState.h"

#include "NoteData/NoteSummary.h"

// An empty clock is replaced by the current UTC time, so startRecording can call m_clock without a
// check; calling an empty std::function would throw.
PlaceholderRecordingState::PlaceholderRecordingState(Clock clock, QObject *parent)
    : RecordingStateInterface(parent)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

void PlaceholderRecordingState::setCurrentNoteId(const std::optional<QUuid> &id)
{
    if (m_currentNoteId == id)
        return;
    m_currentNoteId = id;
    emit currentNoteIdChanged();
}

void PlaceholderRecordingState::setFocusLiveNoteRequests(int value)
{
    if (m_focusRequests == value)
        return;
    m_focusRequests = value;
    emit focusLiveNoteRequestsChanged();
}

// While this is true, startRecording and both prepare operations are refused. summarizing does not
// count, so a new recording can start while the last one is still being summarized.
bool PlaceholderRecordingState::captureActive() const
{
    return m_status == Status::preparing || m_status == Status::recording || m_status == Status::paused;
}

void PlaceholderRecordingState::startRecording(RecordingEntryPoint)
{
    m_calls << QStringLiteral("startRecording");
    if (captureActive())
        return;
    setResumingFromScheduled(false);
    // Set before the status, so a statusChanged listener that sees recording already reads the new
    // start time.
    setSessionStartedAt(m_clock());
    setStatus(Status::recording);
}

void PlaceholderRecordingState::stopRecording(RecordingEntryPoint)
{
    m_calls << QStringLiteral("stopRecording");
    // Narrower than captureActive: in preparing, the call is logged but the status stays as it is.
    if (m_status != Status::recording && m_status != Status::paused)
        return;
    setStatus(Status::summarizing);
}

// The status goes last, so listeners that see idle find the other fields already reset. Clearing
// the resuming flag can itself emit statusChanged while the old status still stands, so a listener
// may be called twice. The call log, the installed callbacks and m_lastCalendar are kept.
void PlaceholderRecordingState::dismissSession()
{
    m_calls << QStringLiteral("dismissSession");
    m_titleDraft.clear();
    m_userNotes.clear();
    m_segments.clear();
    m_activeSession.reset();
    m_eventId.reset();
    m_eventTitle.reset();
    m_eventStart.reset();
    setCurrentNoteId(std::nullopt);
    setSummarizingNoteId(std::nullopt);
    setSummarizationPhase(SummarizationPhase::idle);
    setSessionStartedAt(QDateTime());
    setResumingFromScheduled(false);
    setStatus(Status::idle);
}

bool PlaceholderRecordingState::prepareBlankNote()
{
    m_calls << QStringLiteral("prepareBlankNote");
    if (captureActive())
        return false;
    setTitleDraft(QString());
    m_userNotes.clear();
    m_segments.clear();
    m_eventId.reset();
    m_eventTitle.reset();
    m_eventStart.reset();
    setStatus(Status::scheduled);
    return true;
}

bool PlaceholderRecordingState::prepareCalendarNote(const QString &eventId, const QString &title, const QDateTime &start,
                                                    const std::optional<QDateTime> &end, const std::optional<QUrl> &meetingURL)
{
    m_calls << QStringLiteral("prepareCalendarNote");
    if (captureActive())
        return false;
    m_lastCalendar = CalendarPreparation{eventId, title, start, end, meetingURL};
    setCalendarEvent(eventId, title, start);
    setTitleDraft(title);
    setStatus(Status::scheduled);
    return true;
}

// A new provider replaces the earlier one, yet each install adds to m_installs, so installing
// twice counts as 2.
void PlaceholderRecordingState::setParticipantsBlockProvider(QObject *host, std::function<QString(std::optional<QUuid>)> provider)
{
    m_participants = {host, true, std::move(provider)};
    ++m_installs;
}

void PlaceholderRecordingState::setLibraryNoteCountProvider(QObject *host, std::function<int()> provider)
{
    m_noteCount = {host, true, std::move(provider)};
    ++m_installs;
}

void PlaceholderRecordingState::setOnSummaryReady(QObject *host,
                                                  std::function<void(const QUuid &, const NoteSummary &, const QString &)> ready)
{
    m_summaryReady = {host, true, std::move(ready)};
    ++m_installs;
}

void PlaceholderRecordingState::setCreateProcessingNote(QObject *host, std::function<std::optional<QUuid>()> create)
{
    m_createNote = {host, true, std::move(create)};
    ++m_installs;
}

void PlaceholderRecordingState::setOnTranscriptReady(QObject *host, std::function<void(const QUuid &, const QList<Segment> &)> ready)
{
    m_transcriptReady = {host, true, std::move(ready)};
    ++m_installs;
}

// Not counted in m_installs, unlike the five host callbacks above.
void PlaceholderRecordingState::setIsSummaryModelReady(QObject *owner, std::function<bool()> ready)
{
    m_summaryModelReady = {owner, true, std::move(ready)};
}

void PlaceholderRecordingState::setIsAutoSummarizeEnabled(QObject *owner, std::function<bool()> enabled)
{
    m_autoSummarize = {owner, true, std::move(enabled)};
}

// Never bound gives true, bound with a living owner gives the function's answer, and bound with a
// destroyed owner or an empty function gives false.
bool PlaceholderRecordingState::isSummaryModelReady() const
{
    if (!m_summaryModelReady.set)
        return true;
    return m_summaryModelReady.live() && m_summaryModelReady.fn();
}

bool PlaceholderRecordingState::isAutoSummarizeEnabled() const
{
    if (!m_autoSummarize.set)
        return true;
    return m_autoSummarize.live() && m_autoSummarize.fn();
}

void PlaceholderRecordingState::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void PlaceholderRecordingState::setResumingFromScheduled(bool value)
{
    if (m_resumingFromScheduled == value)
        return;
    m_resumingFromScheduled = value;
    // The flag has no signal of its own; the interface announces it through statusChanged.
    emit statusChanged();
}

void PlaceholderRecordingState::setSessionStartedAt(const QDateTime &at)
{
    if (m_sessionStartedAt == at)
        return;
    m_sessionStartedAt = at;
    emit sessionStartedAtChanged();
}

void PlaceholderRecordingState::setTitleDraft(const QString &title)
{
    if (m_titleDraft == title)
        return;
    m_titleDraft = title;
    emit titleDraftChanged();
}

void PlaceholderRecordingState::setCalendarEvent(const std::optional<QString> &id, const std::optional<QString> &title,
                                                 const std::optional<QDateTime> &start)
{
    m_eventId = id;
    m_eventTitle = title;
    m_eventStart = start;
}

void PlaceholderRecordingState::setSummarizationPhase(SummarizationPhase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit summarizationPhaseChanged();
}

void PlaceholderRecordingState::setSummarizingNoteId(const std::optional<QUuid> &id)
{
    if (m_summarizingNoteId == id)
        return;
    m_summarizingNoteId = id;
    emit summarizingNoteIdChanged();
}

// The id from the create callback is returned but not stored here, so deliverTranscript and
// deliverSummary do nothing until m_currentNoteId is set. With no current note and no live
// callback the result is empty.
std::optional<QUuid> PlaceholderRecordingState::finishCapture()
{
    if (!m_currentNoteId && m_createNote.live())
        return m_createNote.fn();
    return m_currentNoteId;
}

int PlaceholderRecordingState::libraryNoteCount() const
{
    return m_noteCount.live() ? m_noteCount.fn() : 0;
}

QString PlaceholderRecordingState::participantsBlock(const std::optional<QUuid> &note) const
{
    return m_participants.live() ? m_participants.fn(note) : QString();
}

void PlaceholderRecordingState::deliverTranscript(const QList<Segment> &segments)
{
    if (m_currentNoteId && m_transcriptReady.live())
        m_transcriptReady.fn(*m_currentNoteId, segments);
}

void PlaceholderRecordingState::deliverSummary(const NoteSummary &summary, const QString &title)
{
    if (m_currentNoteId && m_summaryReady.live())
        m_summaryReady.fn(*m_currentNoteId, summary, title);
}

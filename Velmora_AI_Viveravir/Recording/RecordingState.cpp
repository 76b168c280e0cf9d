/*
 * Runs a recording session from preparation through capture, pause and stop to the final
 * transcript and summary, and separately turns sessions left behind by a crash into transcripts.
 * Edits to the session's fields are made on a copy and swapped in together, after which the
 * changed fields emit their signals. Two side transcribers deliver committed lines through signals
 * while capture runs. A stop packs what the closing needs into a run, which waits until no lines
 * are in flight; its transcript then goes to the host and on to the summary runner. A generation
 * counter shows whether a late closing still belongs to the live session.
 */
#include "Recording/RecordingState.h"

#include "Recording/State/CaptureFeed.h"
#include "Recording/State/ClosingRun.h"
#include "Recording/State/HostCallback.h"
#include "Recording/State/LiveLoop.h"
#include "Recording/State/MainThreadGate.h"
#include "Recording/State/NoteRecords.h"
#include "Recording/State/RecordingUsageEvents.h"
#include "Recording/State/SessionClock.h"
#include "Recording/State/SessionDraft.h"
#include "Recording/State/SessionFields.h"
#include "Recording/State/SessionRecovery.h"
#include "Recording/State/SideTranscriber.h"
#include "Recording/State/SummaryRunner.h"
#include "Recording/Transcription/EchoEvidence.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include "Foundation/UserDefaults.h"
#include "Platform/Speech/SerialWorker.h"
#include "Platform/Speech/VoiceActivityDetector.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

using Category = AppLog::Category;
using Level = AppLog::Level;
using Field = SessionFields::Field;

// Time between a start request and the switch to recording. Capture is already being started
// during it, and a dismiss or a direct stop within it calls the switch off.
constexpr int startDelayMs = 350;

const QString untitledMeeting = QStringLiteral("Untitled meeting");

} // namespace

struct RecordingState::Private
{
    Private(RecordingState *owner, Dependencies dependencies);

    RecordingState *q;
    Dependencies deps;
    // Bound from deps in the constructor. Members are initialised in declaration order, so deps
    // has to stay declared above the two references.
    RecordingClock &clock;
    RecordingTelemetry &telemetry;
    // Owned by the RecordingState through Qt's parent link, not by this struct.
    AudioMeter *meter;

    Status status = Status::idle;
    // The status's one fact the live loop's thread reads.
    std::atomic<bool> recording{false};
    // True from a start out of the scheduled status until recording begins or the session is
    // dismissed.
    bool resumingFromScheduled = false;
    int focusLiveNoteRequests = 0;
    SessionFields session;
    // The note a closing or summary is working for. It can differ from session.currentNoteId, for
    // example when a saved note's summary is regenerated.
    std::optional<QUuid> summarizingNoteId;
    QString summarizingTitle;
    QString recordingError;
    void setRecordingError(const QString &error);
    std::optional<Sample::Note> openNote;
    std::optional<QString> pendingSummaryMarkdown;
    // Recorded length in seconds, set at stop and put back to 0 by start, prepare and dismiss. A
    // retried summary treats 0 as an unknown length.
    double capturedSeconds = 0;

    // Recovery of sessions a crash left behind: its own worker, so the live
    // recognisers never wait for it; raised at destruction.
    std::unique_ptr<SerialWorker> recoveryWorker;
    // Shared because the recovery jobs hold their own reference to it, so the flag stays valid for
    // a job that is still running while this struct goes away.
    std::shared_ptr<std::atomic<bool>> recoveryCancelled = std::make_shared<std::atomic<bool>>(false);

    // Moves on at every start, prepare and dismiss: the live fields then
    // belong to another session.
    int sessionGeneration = 0;

    RecordingHost host;

    // The sides' clock, read on the capture worker; outlives the feed.
    SessionClock sessionClock;
    // The canceller's view of the microphone, which "me" lines are judged by.
    std::shared_ptr<EchoEvidence> echoEvidence;
    // Both sides must stay declared before live, feed and closer, which are constructed with them.
    // Members are destroyed in reverse order, so those users go before the sides they work on.
    SideTranscriber me;
    SideTranscriber them;
    LiveLoop live;
    CaptureFeed feed;
    SessionCloser closer;
    SummaryRunner summaries;
    // What the user types while capture runs, kept on disk as it is typed.
    SessionDraftKeeper draft;
    std::shared_ptr<MainThreadGate> gate;

    void log(Category category, const QString &message, Level level = Level::Info) { telemetry.log(category, message, level); }
    // A missing id counts as current, so a run for which no note could be made still updates the
    // live fields.
    bool isCurrent(const std::optional<QUuid> &note) const { return !note || note == session.currentNoteId; }
    // Wall time since the start with pauses left in; 0 before the session has started.
    int elapsedMs() const { return session.sessionStartedAt ? int(session.sessionStartedAt->msecsTo(clock.now())) : 0; }

    // Every change of the session's fields goes through here, and each
    // changed field announces itself once.
    void replace(const SessionFields &next);
    template <typename Edit>
    void update(Edit edit)
    {
        // The edit works on a copy, so session still holds the old values when replace looks for
        // differences. Several fields changed in one edit take effect together, before the first
        // signal goes out.
        SessionFields next = session;
        edit(next);
        replace(next);
    }
    void keepDraft();
    void setStatus(Status next);
    void setSummarizingNoteId(const std::optional<QUuid> &id);
    void appendLines(const QList<Segment> &lines);

    bool prepare(std::optional<SessionCalendarEvent> event, const QString &prepared, const QString &ignored);
    void afterStop();
    // A tick, or a stretch being finished, still has lines on their way: a
    // closing waits for them.
    bool linesInFlight() const { return live.tickInFlight() || me.finishing() || them.finishing(); }
    // Called after the events that can end the wait: a finished tick and either side settling. The
    // one that comes last finds nothing in flight and lets the held closing go.
    void beginHeldUnlessInFlight()
    {
        if (!linesInFlight())
            closer.beginHeld();
    }
    void finishTranscription(const ClosingRun &run, const ClosingTranscript &transcript);
    void summarize(SummaryTrigger trigger, std::optional<QUuid> noteId, const QString &text, const QString &notes,
                   const QList<Segment> &segments, const QString &title, std::optional<double> durationSeconds);
};

// Hands the parts lambdas that look at this struct when called, not at construction, so the closer
// and the summary runner ask about the current session as it stands at that moment. For the far
// end, a missing recogniser factory falls back to the general one and then to the default.
RecordingState::Private::Private(RecordingState *owner, Dependencies dependencies)
    : q(owner)
    , deps(std::move(dependencies))
    , clock(deps.clock ? *deps.clock : RecordingClock::system())
    , telemetry(deps.telemetry ? *deps.telemetry : RecordingTelemetry::shared())
    , meter(new AudioMeter(owner))
    , sessionClock(clock)
    , echoEvidence(std::make_shared<EchoEvidence>([this] { return sessionClock.elapsedMs(); }))
    , me(Speaker::me, deps.makeRecognizer)
    , them(Speaker::them, deps.makeFarEndRecognizer ? deps.makeFarEndRecognizer
                          : deps.makeRecognizer    ? deps.makeRecognizer
                                                   : TranscriptionEngine::defaultFarEndRecognizerFactory())
    , live(me, them, {[this] { return recording.load(); }, [this] { return sessionClock.elapsedMs(); }}, deps.makeDetector, clock,
           telemetry)
    , feed({deps.recorder, deps.systemCapture, deps.makeEchoCanceller, echoEvidence}, me, them, *meter, telemetry)
    , closer(me, them,
             {[this](const ClosingRun &run) { return run.sessionGeneration == sessionGeneration; },
              [this](const ClosingRun &run) {
                  // Another note may have taken over the live fields by the time a closing gets
                  // here; its phase must not replace that note's.
                  if (isCurrent(run.noteId))
                      update([](SessionFields &s) { s.transcriptionPhase = {RecordingTranscriptionPhase::Kind::writingFile, 0, {}}; });
              },
              [this](const ClosingRun &run, const ClosingTranscript &transcript) {
                  // The signal follows the hand-over, so a listener finds the transcript delivered
                  // and the summary already requested or skipped.
                  finishTranscription(run, transcript);
                  emit q->afterStopFinished();
              },
              [this] { return session.transcriptSegments; }},
             deps.defaults, deps.aggressiveModelMemory, telemetry)
    , summaries({[this](const SummarizationPhase &phase) { update([&](SessionFields &s) { s.summarizationPhase = phase; }); },
                 [this](const std::optional<QUuid> &note) { return isCurrent(note); },
                 [this](const std::optional<QUuid> &note, const NoteSummary &summary, const QString &title) {
                     // The note's own id goes along, and nothing here asks whether it is still the
                     // current one: a summary that finishes after the user moved on still reaches
                     // its note.
                     if (note && host.onSummaryReady.available())
                         host.onSummaryReady.function(*note, summary, title);
                 },
                 [this](const NoteSummary &summary) { update([&](SessionFields &s) { s.noteSummary = summary; }); },
                 [this](const std::optional<QUuid> &note) {
                     // Clears the mark only if it still names the note that finished; a newer run
                     // may have marked another one in the meantime.
                     if (summarizingNoteId == note)
                         setSummarizingNoteId(std::nullopt);
                 },
                 [this] { emit q->summaryRunFinished(); }},
                clock, telemetry, deps.aggressiveModelMemory)
    , draft(clock, telemetry, owner)
    , gate(MainThreadGate::open(owner))
{
    // Both sides take their time from the same session clock, which is what makes their start
    // times comparable when appendLines sorts them into one list.
    me.setClock([this] { return sessionClock.elapsedMs(); });
    them.setClock([this] { return sessionClock.elapsedMs(); });
    // Only the microphone side gets a judge, since only it can pick up the far end's sound. The
    // lambda holds its own reference to the evidence.
    me.setEchoJudge([evidence = echoEvidence](const Segment &line) { return evidence->isEcho(line.startMs, line.endMs); });
    // With q as the context object, Qt runs these lambdas in q's thread and drops the connections
    // when q is destroyed.
    QObject::connect(&me, &SideTranscriber::linesHeldAsEcho, q, [this](const QList<Segment> &lines) {
        log(Category::transcription, QStringLiteral("held %1 microphone line(s) as the far end's echo").arg(lines.size()));
    });
    QObject::connect(&me, &SideTranscriber::linesCommitted, q, [this](const QList<Segment> &lines) { appendLines(lines); });
    QObject::connect(&them, &SideTranscriber::linesCommitted, q, [this](const QList<Segment> &lines) { appendLines(lines); });
    QObject::connect(&me, &SideTranscriber::partialChanged, q, &RecordingState::livePartialMeChanged);
    QObject::connect(&them, &SideTranscriber::partialChanged, q, &RecordingState::livePartialThemChanged);
    QObject::connect(&me, &SideTranscriber::speakingChanged, q, &RecordingState::meSpeakingChanged);
    QObject::connect(&them, &SideTranscriber::speakingChanged, q, &RecordingState::themSpeakingChanged);
    QObject::connect(&live, &LiveLoop::modelsLoaded, q, &RecordingState::liveModelsLoaded);
    QObject::connect(&live, &LiveLoop::tickFinished, q, [this] {
        emit q->liveTickFinished();
        beginHeldUnlessInFlight();
    });
    QObject::connect(&me, &SideTranscriber::finishesSettled, q, [this] { beginHeldUnlessInFlight(); });
    QObject::connect(&feed, &CaptureFeed::fileFailed, q, [this](const QString &fileName, const QString &description) {
        log(Category::audio, fileName + QStringLiteral(" stopped taking audio: ") + description, Level::Error);
        // The first failure is the one to explain; the recording goes on, and
        // the file keeps what reached it.
        if (recordingError.isEmpty())
            setRecordingError(RecordingState::tr("Part of this recording couldn’t be saved (%1). The audio recorded until then is kept.")
                                  .arg(description));
    });
    QObject::connect(&them, &SideTranscriber::finishesSettled, q, [this] { beginHeldUnlessInFlight(); });
    QObject::connect(&me, &SideTranscriber::pauseDetected, q, [this] { emit q->pauseDetected(RecordingState::me); });
    QObject::connect(&them, &SideTranscriber::pauseDetected, q, [this] { emit q->pauseDetected(RecordingState::them); });
}

// Takes over the new values, then emits one signal for each field reported as changed. The signal
// table is indexed by the field's number, so a field added to or moved within SessionFields::Field
// needs the same change in the table; otherwise the wrong signal goes out without a compile error.
void RecordingState::Private::replace(const SessionFields &next)
{
    // In the order of SessionFields::Field.
    static constexpr void (RecordingState::*announce[])() = {
        &RecordingState::transcriptChanged,      &RecordingState::transcriptSegmentsChanged, &RecordingState::transcriptionPhaseChanged,
        &RecordingState::noteSummaryChanged,     &RecordingState::userNotesChanged,          &RecordingState::titleDraftChanged,
        &RecordingState::currentNoteIdChanged,   &RecordingState::summarizationPhaseChanged, &RecordingState::sessionStartedAtChanged,
        &RecordingState::pausedAtChanged,        &RecordingState::totalPausedSecondsChanged, &RecordingState::autoStopOriginChanged,
        &RecordingState::activeSessionChanged,
    };
    bool draftChanged = false;
    for (const Field field : session.assign(next)) {
        // The transcribers and the live loop read time from sessionClock and not from the fields,
        // so it is moved along before listeners hear of the new start.
        if (field == Field::sessionStartedAt)
            sessionClock.setStart(session.sessionStartedAt);
        if (field == Field::transcriptionPhase)
            logPhase(telemetry, session.transcriptionPhase);
        else if (field == Field::summarizationPhase)
            logPhase(telemetry, session.summarizationPhase);
        // A new activeSession counts as well, because the text already typed then has to be kept
        // in that session's folder.
        draftChanged = draftChanged || field == Field::userNotes || field == Field::titleDraft || field == Field::activeSession;
        emit (q->*announce[int(field)])();
    }
    // Done once after the loop, so an edit that changes title and notes together passes both on in
    // a single call.
    if (draftChanged)
        keepDraft();
}

void RecordingState::Private::keepDraft()
{
    // Only while capture runs: once stopped, the note holds the text.
    if (!session.activeSession || (status != Status::preparing && status != Status::recording && status != Status::paused))
        return;
    const SessionDraft typed{session.titleDraft, session.userNotes};
    const QString &folder = session.activeSession->directory;
    // With nothing typed, nothing waiting and no draft on disk there is nothing to keep. If a
    // draft does exist, empty text still goes on to the keeper; otherwise words the user has
    // deleted would stay in the stored draft.
    if (typed.isEmpty() && !draft.pending() && !SessionDraft::existsIn(folder))
        return;
    draft.changed(folder, typed);
}

// Tells the caller whether the value differed, so that a signal goes out only for a real change.
template <typename T>
static bool assignChanged(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

void RecordingState::Private::setStatus(Status next)
{
    // Follows status for readers on other threads. Paused counts as not recording. Both values are
    // set before statusChanged, so its listeners find them in agreement.
    recording = next == Status::recording;
    if (assignChanged(status, next))
        emit q->statusChanged();
}

void RecordingState::Private::setSummarizingNoteId(const std::optional<QUuid> &id)
{
    if (assignChanged(summarizingNoteId, id))
        emit q->summarizingNoteIdChanged();
}

// Changes the list in place instead of going through replace, and so has to emit the signal
// itself.
void RecordingState::Private::appendLines(const QList<Segment> &lines)
{
    session.transcriptSegments.append(lines);
    // The two sides commit independently, so a line can arrive after later ones. Example: with
    // lines at 0 and 4000 ms, one committed at 2500 moves between them. The stable sort leaves
    // lines with equal starts in order of arrival.
    std::stable_sort(session.transcriptSegments.begin(), session.transcriptSegments.end(),
                     [](const Segment &a, const Segment &b) { return a.startMs < b.startMs; });
    emit q->transcriptSegmentsChanged();
}

// ---------------------------------------------------------------- life

RecordingState::RecordingState(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this, std::move(dependencies)))
{
}

// Shuts down while the members are still alive. The recovery flag is raised so that a running job
// can see it, and the gate is closed because callbacks waiting on it capture this object. The
// members are destroyed only after this body has run.
RecordingState::~RecordingState()
{
    // A quit that did not stop first still keeps what was typed.
    d->draft.flush();
    *d->recoveryCancelled = true;
    d->gate->close();
    d->live.stop();
}

// ---------------------------------------------------------------- callbacks

void RecordingState::setParticipantsBlockProvider(QObject *host, std::function<QString(std::optional<QUuid>)> provider)
{
    // The callback is bound together with an object. Where this code calls a bound function
    // directly, it asks available() first, so a callback that was not set just leaves its step
    // out.
    d->host.participantsBlockProvider.bind(host, std::move(provider));
}
void RecordingState::setCreateProcessingNote(QObject *host, std::function<std::optional<QUuid>()> create)
{
    d->host.createProcessingNote.bind(host, std::move(create));
}
void RecordingState::setOnTranscriptReady(QObject *host, std::function<void(const QUuid &, const QList<Segment> &)> ready)
{
    d->host.onTranscriptReady.bind(host, std::move(ready));
}
void RecordingState::setOnSummaryReady(QObject *host, std::function<void(const QUuid &, const NoteSummary &, const QString &)> ready)
{
    d->host.onSummaryReady.bind(host, std::move(ready));
}
void RecordingState::setLibraryNoteCountProvider(QObject *host, std::function<int()> provider)
{
    d->host.libraryNoteCountProvider.bind(host, std::move(provider));
}
void RecordingState::setIsSummaryModelReady(QObject *owner, std::function<bool()> ready)
{
    d->host.isSummaryModelReady.bind(owner, std::move(ready));
}
void RecordingState::setIsAutoSummarizeEnabled(QObject *owner, std::function<bool()> enabled)
{
    d->host.isAutoSummarizeEnabled.bind(owner, std::move(enabled));
}
void RecordingState::setSummarizationEngine(std::shared_ptr<SummaryGenerator> engine) { d->summaries.setEngine(std::move(engine)); }

// ---------------------------------------------------------------- fields

int RecordingState::focusLiveNoteRequests() const { return d->focusLiveNoteRequests; }
// Announces only a changed number, so a repeated request has to raise the count to be noticed.
void RecordingState::setFocusLiveNoteRequests(int value)
{
    if (assignChanged(d->focusLiveNoteRequests, value))
        emit focusLiveNoteRequestsChanged();
}
RecordingState::Status RecordingState::status() const { return d->status; }
bool RecordingState::resumingFromScheduled() const { return d->resumingFromScheduled; }
AudioMeter *RecordingState::meter() const { return d->meter; }
QList<float> RecordingState::micLevels() const { return d->feed.micLevels(); }
float RecordingState::systemLevel() const { return d->feed.systemLevel(); }
QString RecordingState::transcript() const { return d->session.transcript; }
QList<Segment> RecordingState::transcriptSegments() const { return d->session.transcriptSegments; }
void RecordingState::waitForCaptureHandOff() { d->feed.waitForHandOff(); }

// Blocks the caller until the audio handed over so far has passed through both recognisers. After
// the feed's own hand-off it queues an empty job on each engine and waits for it, which works as
// long as an engine runs its jobs in order. Both jobs are queued before the first wait, so the two
// sides can drain side by side.
void RecordingState::waitForLiveHandOff()
{
    d->feed.waitForHandOff();
    const auto nothing = [](StreamingSpeechRecognizer *) {};
    QFuture<void> me = d->me.engine().withManager(nothing);
    QFuture<void> them = d->them.engine().withManager(nothing);
    me.waitForFinished();
    them.waitForFinished();
}
QVariantList RecordingState::transcriptLines() const { return segmentsToJson(d->session.transcriptSegments).toVariantList(); }
std::optional<NoteSummary> RecordingState::noteSummary() const { return d->session.noteSummary; }
bool RecordingState::hasNoteSummary() const { return d->session.noteSummary.has_value(); }
QString RecordingState::noteSummaryTitle() const { return d->session.noteSummary ? d->session.noteSummary->title : QString(); }
QString RecordingState::noteSummaryMarkdown() const { return d->session.noteSummary ? d->session.noteSummary->markdownBody : QString(); }
QString RecordingState::userNotes() const { return d->session.userNotes; }
// Goes through update, which while capture runs also passes the new text on to the draft keeper.
void RecordingState::setUserNotes(const QString &notes) { d->update([&](SessionFields &s) { s.userNotes = notes; }); }
QString RecordingState::titleDraft() const { return d->session.titleDraft; }
void RecordingState::setTitleDraft(const QString &title) { d->update([&](SessionFields &s) { s.titleDraft = title; }); }
// A missing start comes back as an invalid QDateTime; pausedAt does the same outside a pause.
QDateTime RecordingState::sessionStartedAt() const { return d->session.sessionStartedAt.value_or(QDateTime()); }
QDateTime RecordingState::pausedAt() const { return d->session.pausedAt.value_or(QDateTime()); }
double RecordingState::totalPausedSeconds() const { return d->session.totalPausedSeconds; }
double RecordingState::capturedSeconds() const { return d->capturedSeconds; }
std::optional<Session> RecordingState::activeSession() const { return d->session.activeSession; }
QString RecordingState::activeSessionId() const { return d->session.activeSession ? d->session.activeSession->id : QString(); }
QString RecordingState::activeSessionDirectory() const
{
    return d->session.activeSession ? d->session.activeSession->directory : QString();
}
std::optional<QString> RecordingState::calendarEventId() const { return d->session.event(&SessionCalendarEvent::id); }
std::optional<QString> RecordingState::calendarEventTitle() const { return d->session.event(&SessionCalendarEvent::title); }
std::optional<QDateTime> RecordingState::calendarEventStart() const { return d->session.event(&SessionCalendarEvent::start); }
std::optional<QDateTime> RecordingState::calendarEventEnd() const { return d->session.event(&SessionCalendarEvent::end); }
std::optional<QUrl> RecordingState::calendarEventMeetingURL() const { return d->session.event(&SessionCalendarEvent::meetingURL); }
std::optional<RecordingState::AutoStopOrigin> RecordingState::autoStopOrigin() const { return d->session.autoStopOrigin; }
void RecordingState::setAutoStopOrigin(const std::optional<AutoStopOrigin> &origin)
{
    d->update([&](SessionFields &s) { s.autoStopOrigin = origin; });
}
RecordingState::TranscriptionPhase RecordingState::transcriptionPhase() const { return d->session.transcriptionPhase; }
RecordingState::SummarizationPhase RecordingState::summarizationPhase() const { return d->session.summarizationPhase; }
QString RecordingState::livePartialMe() const { return d->me.partial(); }
QString RecordingState::livePartialThem() const { return d->them.partial(); }
bool RecordingState::meSpeaking() const { return d->me.speaking(); }
bool RecordingState::themSpeaking() const { return d->them.speaking(); }
std::optional<QUuid> RecordingState::currentNoteId() const { return d->session.currentNoteId; }
void RecordingState::setCurrentNoteId(const std::optional<QUuid> &id)
{
    d->update([&](SessionFields &s) { s.currentNoteId = id; });
}
QUuid RecordingState::currentNoteIdOrNull() const { return d->session.currentNoteId.value_or(QUuid()); }
// A null id from QML means no note and is turned into an empty optional. Stored as it is, it would
// count as a real id in isCurrent.
void RecordingState::setCurrentNoteIdFromQml(const QUuid &id) { setCurrentNoteId(id.isNull() ? std::nullopt : std::optional<QUuid>(id)); }
std::optional<Sample::Note> RecordingState::openNote() const { return d->openNote; }
std::optional<QString> RecordingState::pendingSummaryMarkdown() const { return d->pendingSummaryMarkdown; }
void RecordingState::setPendingSummaryMarkdown(const std::optional<QString> &markdown)
{
    if (d->pendingSummaryMarkdown == markdown)
        return;
    d->pendingSummaryMarkdown = markdown;
    emit pendingSummaryMarkdownChanged();
}
// Announces each call without comparing, so setting an equal note still refreshes listeners.
void RecordingState::setOpenNote(const std::optional<Sample::Note> &note)
{
    d->openNote = note;
    emit openNoteChanged();
}
std::optional<QUuid> RecordingState::summarizingNoteId() const { return d->summarizingNoteId; }
QUuid RecordingState::summarizingNoteIdOrNull() const { return d->summarizingNoteId.value_or(QUuid()); }
QString RecordingState::summarizingTitle() const { return d->summarizingTitle; }
QString RecordingState::recordingError() const { return d->recordingError; }

void RecordingState::Private::setRecordingError(const QString &error)
{
    if (recordingError == error)
        return;
    recordingError = error;
    emit q->recordingErrorChanged();
}

// ---------------------------------------------------------------- session control

void RecordingState::startRecording(RecordingEntryPoint from, const QString &initialNotes)
{
    d->log(Category::recording, QStringLiteral("start requested — preparing"));
    d->telemetry.breadcrumb(QStringLiteral("recording: start requested"), Category::recording, {});

    // A closing still held from the previous session is let go now, while the fields still hold
    // that session's lines; the replace further down takes them away.
    d->closer.beginHeld();
    // An edit kept for the previous note belongs to that note only.
    setPendingSummaryMarkdown(std::nullopt);
    // Has to be read before the status moves to preparing.
    const bool wasScheduled = d->status == Status::scheduled;
    // From here on, a closing that carries the earlier number is recognised as belonging to
    // another session.
    ++d->sessionGeneration;
    d->capturedSeconds = 0;
    d->resumingFromScheduled = wasScheduled;
    // Set before the replace below: the new activeSession makes keepDraft run, and it stores the
    // initial notes only if the status already says preparing.
    d->setStatus(Status::preparing);
    d->setRecordingError(QString());

    DataResult<Session> made = Session::create(d->clock.now(), d->deps.sessionsRoot);
    // A folder that cannot be made does not stop the recording. The session goes on without one,
    // and afterStop and finishTranscription handle that case.
    const std::optional<Session> folder = made ? std::optional(made.value()) : std::nullopt;
    d->replace(SessionFields::started(d->session, wasScheduled, initialNotes, folder));
    if (!folder)
        d->log(Category::recording, QStringLiteral("could not create session directory — recording without disk output"), Level::Error);
    else
        d->log(Category::recording, QStringLiteral("session created: ") + folder->id);

    d->live.start(d->deps.speechModelFolder ? d->deps.speechModelFolder() : QString());
    d->feed.start(folder);

    d->clock.singleShot(startDelayMs, this, [this, from] {
        // A dismiss or a stop during the delay has moved the status on, and the late callback then
        // does nothing.
        if (d->status != Status::preparing)
            return;
        // Fills in only a missing start. Going through update also sets sessionClock, so times
        // count from this moment and not from the request 350 ms earlier.
        if (!d->session.sessionStartedAt)
            d->update([&](SessionFields &s) { s.sessionStartedAt = d->clock.now(); });
        d->resumingFromScheduled = false;
        d->setStatus(Status::recording);
        d->log(Category::recording, QStringLiteral("recording started"));
        d->telemetry.breadcrumb(QStringLiteral("recording: started"), Category::recording, {});
        RecordingUsage::track(d->telemetry, RecordingUsageEvent::recordingStarted, {entryPointValue(from)});
    });
}

// Acts only while recording or paused; in the other states the call is ignored.
void RecordingState::togglePause(RecordingEntryPoint from)
{
    if (d->status == Status::recording) {
        d->feed.setPaused(true);
        d->update([&](SessionFields &s) { s.pausedAt = d->clock.now(); });
        d->setStatus(Status::paused);
        d->log(Category::recording, QStringLiteral("paused"));
        d->telemetry.breadcrumb(QStringLiteral("recording: paused"), Category::recording, {});
        RecordingUsage::track(d->telemetry, RecordingUsageEvent::recordingPaused, {entryPointValue(from)});
    } else if (d->status == Status::paused) {
        // Moves the finished pause into the total. Example: paused at 10:00:00 and resumed at
        // 10:01:30 adds 90.0. Both fields change in one edit, so a listener never sees the pause
        // counted while pausedAt is still set.
        d->update([&](SessionFields &s) {
            if (s.pausedAt)
                s.totalPausedSeconds += s.pausedAt->msecsTo(d->clock.now()) / 1000.0;
            s.pausedAt.reset();
        });
        d->feed.setPaused(false);
        d->setStatus(Status::recording);
        d->log(Category::recording, QStringLiteral("resumed"));
        d->telemetry.breadcrumb(QStringLiteral("recording: resumed"), Category::recording, {});
        RecordingUsage::track(d->telemetry, RecordingUsageEvent::recordingResumed, {entryPointValue(from)});
    }
}

void RecordingState::stopRecording(RecordingEntryPoint from)
{
    // Read once and used for both the open pause and the recorded length, so the two agree.
    const QDateTime now = d->clock.now();
    // Stopping while paused ends the pause first: a stop 40 s into it adds 40.0 to the total
    // before the length is worked out.
    d->update([&](SessionFields &s) {
        if (s.pausedAt)
            s.totalPausedSeconds += s.pausedAt->msecsTo(now) / 1000.0;
        s.pausedAt.reset();
    });
    // A system clock set back during the recording could make the length negative; it is then
    // taken as 0.
    const double recorded = std::max(0.0, d->session.recordedSeconds(now));
    // Rounded for the breadcrumb and the usage event only, so 59.5 is reported as 60;
    // capturedSeconds keeps the fraction.
    const qint64 wholeSeconds = std::llround(recorded);
    d->log(Category::recording, QStringLiteral("stopped · captured %1s of audio").arg(QString::asprintf("%.1f", recorded)));
    d->telemetry.breadcrumb(QStringLiteral("recording: stopped"), Category::recording,
                            {{QStringLiteral("duration_seconds"), wholeSeconds}});
    const int noteCount = d->host.libraryNoteCountProvider.available() ? d->host.libraryNoteCountProvider.function() : 0;
    RecordingUsage::track(d->telemetry, RecordingUsageEvent::recordingStopped,
                          {noteCount, wholeSeconds, !d->session.userNotes.trimmed().isEmpty(), entryPointValue(from)});

    d->capturedSeconds = recorded;
    // Capture and the live loop are stopped before afterStop asks whether lines are in flight.
    // With audio still arriving, the answer could be out of date as soon as it was given.
    d->feed.stop();
    d->live.stop();
    d->me.markSilent();
    d->them.markSilent();
    // Leaving the capture states also ends draft keeping, because keepDraft returns for this
    // status. What is still pending gets flushed in afterStop.
    d->setStatus(Status::summarizing);
    d->afterStop();
}

// One button for start and stop. A press while preparing does nothing. A press while summarizing
// starts a new session: the earlier closing carries its own data and generation number and can
// finish beside it.
void RecordingState::toggleRecording(RecordingEntryPoint from)
{
    switch (d->status) {
    case Status::recording:
    case Status::paused:
        stopRecording(from);
        return;
    case Status::preparing:
        return;
    case Status::idle:
    case Status::scheduled:
    case Status::summarizing:
        startRecording(from);
        return;
    }
}

void RecordingState::dismissSession()
{
    d->log(Category::recording, QStringLiteral("session dismissed / reset to idle"));
    d->draft.drop();
    // Let go before the fields are blanked below, because the closer reads its live lines from
    // them.
    d->closer.beginHeld();
    d->summaries.cancel();
    d->live.stop();
    // Makes a closing still under way count as one from another session, so it is not taken for
    // whatever is recorded next.
    ++d->sessionGeneration;
    d->capturedSeconds = 0;
    d->me.quiet();
    d->them.quiet();

    // Release the models (or only their streaming state) on the engines' workers.
    if (d->deps.aggressiveModelMemory) {
        d->me.release(true);
        QFuture<void> released = d->them.release(true);
        // The unload waits for the far end's release to finish. The lambda holds its own reference
        // to the engine, so replacing the engine meanwhile does no harm.
        if (std::shared_ptr<SummaryGenerator> engine = d->summaries.engine())
            whenReady(d->gate, released, [engine] { engine->unloadUnlessKeptWarm(); });
    } else {
        d->me.release(false);
        d->them.release(false);
    }

    // The blank fields have no activeSession, so keepDraft returns at once even though the status
    // may still say recording at this point.
    d->replace(SessionFields::blank());
    d->setSummarizingNoteId(std::nullopt);
    d->summarizingTitle.clear();
    d->setRecordingError(QString());
    d->resumingFromScheduled = false;
    d->setStatus(Status::idle);
}

// Common path of the calendar note and the blank note. While capture is preparing, running or
// paused it logs the refusal, returns false and leaves the session alone. From idle, scheduled or
// summarizing it lets a held closing go, moves the generation on and only then replaces the
// fields, the same order as in startRecording.
bool RecordingState::Private::prepare(std::optional<SessionCalendarEvent> event, const QString &prepared, const QString &ignored)
{
    if (status == Status::preparing || status == Status::recording || status == Status::paused) {
        log(Category::recording, ignored);
        return false;
    }
    log(Category::recording, prepared);
    closer.beginHeld();
    ++sessionGeneration;
    capturedSeconds = 0;
    replace(SessionFields::scheduled(session, std::move(event)));
    setStatus(Status::scheduled);
    return true;
}

bool RecordingState::prepareCalendarNote(const QString &eventId, const QString &title, const QDateTime &start,
                                         const std::optional<QDateTime> &end, const std::optional<QUrl> &meetingURL)
{
    return d->prepare(SessionCalendarEvent{eventId, title, start, end, meetingURL},
                      QStringLiteral("prepared upcoming meeting — scheduled"),
                      QStringLiteral("ignored calendar note while capture is active"));
}

// Takes the same path as a calendar note but with no event, and is refused in the same states.
bool RecordingState::prepareBlankNote()
{
    return d->prepare(std::nullopt, QStringLiteral("prepared blank note — scheduled"),
                      QStringLiteral("ignored New Note while capture is active"));
}

// Cuts off the fraction, so 59.9 gives 59 and the next second shows only once it is complete. A
// moment that gives a negative length counts as 0.
int RecordingState::elapsedSeconds(const QDateTime &at) const
{
    const auto whole = static_cast<qint64>(std::trunc(d->session.recordedSeconds(at)));
    return whole < 0 ? 0 : int(whole);
}

// ---------------------------------------------------------------- after stop

void RecordingState::Private::afterStop()
{
    // On disk before the note is made from it: the last second of typing too.
    draft.flush();
    // The run is a copy of what the closing needs. The user may start another session before it
    // ends, and the live fields would then describe the wrong meeting.
    ClosingRun run;
    run.session = session.activeSession;
    if (!run.session)
        log(Category::recording, QStringLiteral("no session folder — the note keeps the notes and transcript, no files are written"),
            Level::Error);
    // The current note is used if there is one; otherwise the host is asked to make it. This
    // method does not enter a newly made id as currentNoteId, so unless that gets set elsewhere,
    // isCurrent is false for the run and its results leave the live fields alone.
    run.noteId = session.currentNoteId;
    if (!run.noteId && host.createProcessingNote.available())
        run.noteId = host.createProcessingNote.function();
    if (run.noteId) {
        setSummarizingNoteId(run.noteId);
        summarizingTitle = session.titleDraft;
    }
    // Wall time with pauses included, while capturedSeconds below comes from recordedSeconds, so
    // the two need not agree.
    run.stopMs = elapsedMs();
    run.capturedSeconds = capturedSeconds;
    run.title = session.titleDraft;
    run.sessionGeneration = sessionGeneration;
    // Set before the closer gets the run; a closing that moves on at once would otherwise have its
    // later phase overwritten by this one.
    update([](SessionFields &s) { s.transcriptionPhase = {RecordingTranscriptionPhase::Kind::merging, 0, {}}; });

    // The second argument tells the closer whether lines are still on their way. If so,
    // beginHeldUnlessInFlight starts the run later.
    closer.close(std::move(run), linesInFlight());
}

// Receives the final transcript. The host gets it whether or not its note is still shown; the live
// fields change only if it is. After that the run ends in one of three ways: no folder and so no
// summary, a summary request, or a skipped summary with its reason logged.
void RecordingState::Private::finishTranscription(const ClosingRun &run, const ClosingTranscript &transcript)
{
    const std::optional<QUuid> &noteId = run.noteId;
    if (noteId && host.onTranscriptReady.available())
        host.onTranscriptReady.function(*noteId, transcript.lines);
    // Worked out after the host callback, so a change of note made inside that callback is taken
    // into account.
    const bool current = isCurrent(noteId);
    if (current) {
        // The final lines replace those collected live. Text and lines are filled in even when
        // there was no session folder; only the phase then says failed.
        update([&](SessionFields &s) {
            s.transcript = transcript.text;
            s.transcriptSegments = transcript.lines;
            s.transcriptionPhase = run.session ? TranscriptionPhase::done(int(transcript.lines.size()))
                                               : TranscriptionPhase::failed(QStringLiteral("No active session directory"));
        });
    }
    // Called only on the two paths that end without a summary request. A title made of spaces
    // counts as empty, and a note that is no longer current keeps its title.
    const auto nameIfUntitled = [this, current] {
        if (current && session.titleDraft.trimmed().isEmpty())
            q->setTitleDraft(untitledMeeting);
    };
    // Takes the mark away only while it still names this run's note. The summary path does not
    // call this, since the runner's own callback does it when the summary is over.
    const auto release = [this, &noteId] {
        if (summarizingNoteId == noteId)
            setSummarizingNoteId(std::nullopt);
    };

    if (!run.session) {
        // Nothing is on disk for this meeting: say so where the summary would
        // show; the note still has its notes and transcript.
        if (current)
            update([](SessionFields &s) {
                s.summarizationPhase = SummarizationPhase::failed(QStringLiteral("No active session — skipping summary"));
            });
        RecordingUsage::track(telemetry, RecordingUsageEvent::summaryFailed,
                              {QStringLiteral("no_session"), 0, triggerValue(SummaryTrigger::automatic)});
        nameIfUntitled();
        release();
        return;
    }

    // The two settings are passed as functions, so the host is asked at the time of the decision.
    // An empty result means that the summary goes ahead.
    const QString skipped = SummaryRunner::automaticSkipReason(
        !transcript.lines.isEmpty(), [this] { return host.isAutoSummarizeEnabled.ask(); },
        [this] { return host.isSummaryModelReady.ask(); });

    if (skipped.isEmpty()) {
        // The notes are read from the live fields, so they are left out once another note is
        // current; they would belong to the wrong meeting. The title comes from the run's copy and
        // stays right either way.
        summarize(SummaryTrigger::automatic, noteId, transcript.text, current ? session.userNotes : QString(), transcript.lines, run.title,
                  transcript.durationSeconds);
        return;
    }
    log(Category::summarization, skipped);
    nameIfUntitled();
    if (current)
        update([](SessionFields &s) { s.summarizationPhase = {SummarizationPhase::Kind::skipped, {}}; });
    release();
}

// ---------------------------------------------------------------- summaries

void RecordingState::Private::summarize(SummaryTrigger trigger, std::optional<QUuid> noteId, const QString &text, const QString &notes,
                                        const QList<Segment> &segments, const QString &title, std::optional<double> durationSeconds)
{
    // Without an engine the request holds nothing but its trigger. It is still passed to the
    // runner, so that case is dealt with there and not here.
    SummaryRequest request;
    request.trigger = triggerValue(trigger);
    if (summaries.engine()) {
        // The id given by the caller comes first, then the note already marked, then the current
        // one. A retry gives none and so lands on one of the last two.
        request.noteId = noteId ? noteId : summarizingNoteId ? summarizingNoteId : session.currentNoteId;
        if (request.noteId) {
            setSummarizingNoteId(request.noteId);
            summarizingTitle = title;
        }
        request.transcript = text;
        request.userNotes = notes;
        request.segments = segments;
        request.durationSeconds = durationSeconds;
        request.title = title;
        const auto &participants = host.participantsBlockProvider;
        request.participantsBlock = participants.available() ? participants.function(request.noteId) : QString();
        // Falls back to the present moment when the session has no start.
        request.date = session.sessionStartedAt.value_or(clock.now());
    }
    summaries.run(std::move(request));
}

// Works only in the summarizing status, when the live fields belong to a stopped recording. The
// old summary and its phase are cleared in one edit before the new request, so no listener sees
// the new run beside the old result.
void RecordingState::retrySummary(SummaryTrigger trigger)
{
    if (d->status != Status::summarizing)
        return;
    d->update([](SessionFields &s) {
        s.noteSummary.reset();
        s.summarizationPhase = {};
    });
    d->summarize(trigger, std::nullopt, d->session.transcript, d->session.userNotes, d->session.transcriptSegments, d->session.titleDraft,
                 d->capturedSeconds > 0 ? std::optional(d->capturedSeconds) : std::nullopt);
}

// Summarises a saved note without touching the live transcript, and only when idle. A return value
// of true means that the run was requested, not that a summary was made.
bool RecordingState::regenerateSummary(const Sample::Note &note, SummaryTrigger trigger)
{
    if (d->status != Status::idle)
        return false;
    // A non-empty transcript in the note itself wins; otherwise the file in its session folder is
    // read. A note with neither gives nothing.
    const std::optional<Transcript> file = note.transcript && !note.transcript->isEmpty() ? Transcript{{}, 0, *note.transcript}
                                           : note.sessionDirectory                        ? TranscriptFile::read(*note.sessionDirectory)
                                                                                          : std::nullopt;
    if (!file)
        d->log(Category::summarization, QStringLiteral("regenerate: no transcript for note ") + uuidText(note.id), Level::Error);
    // A transcript that exists but has no lines is refused as well, though only a missing one is
    // logged as an error.
    if (!file || file->segments.isEmpty())
        return false;
    const QList<Segment> segments = file->segments;
    d->log(Category::summarization, QStringLiteral("regenerate summary for saved note ") + uuidText(note.id));
    // The lines are turned into speaker-labelled text for the request and also passed on as they
    // are. A length that is not above 0 is given as unknown.
    d->summarize(trigger, note.id, speakerLabeledTranscript(segments), note.userNotes.value_or(QString()), segments, note.title,
                 file->durationSeconds > 0 ? std::optional(file->durationSeconds) : std::nullopt);
    return true;
}

// ---------------------------------------------------------------- recovery

void RecordingState::recoverSessions(const QList<Session> &sessions, std::function<bool(const Session &, const Transcript &)> store)
{
    if (sessions.isEmpty())
        return;
    // Made on first use and kept, so sessions from a later call queue behind those already
    // waiting.
    if (!d->recoveryWorker)
        d->recoveryWorker = std::make_unique<SerialWorker>();
    // Prefers the factory meant for recovery, then the one the live sides use, then the default.
    StreamingSpeechRecognizerFactory makeRecognizer = d->deps.makeRecoveryRecognizer ? d->deps.makeRecoveryRecognizer
                                                      : d->deps.makeRecognizer       ? d->deps.makeRecognizer
                                                                                     : TranscriptionEngine::defaultRecognizerFactory();
    SessionRecovery::DetectorFactory makeDetector = d->deps.makeDetector;
    if (!makeDetector)
        makeDetector = []() -> std::variant<std::shared_ptr<VoiceActivityDetector>, QString> {
            // Recovery expects either a detector or an error text, so the detector's own error
            // type is turned into its description here.
            auto made = VoiceActivityDetector::createDefault();
            if (auto *detector = std::get_if<std::shared_ptr<VoiceActivityDetector>>(&made))
                return *detector;
            return std::get<VoiceActivityError>(made).localizedDescription();
        };
    const QString modelFolder = d->deps.speechModelFolder ? d->deps.speechModelFolder() : QString();
    // One shared copy of the callback serves all the sessions and lives until the last result has
    // been handled.
    const auto keep = std::make_shared<std::function<bool(const Session &, const Transcript &)>>(std::move(store));
    for (const Session &session : sessions) {
        d->log(Category::recording, QStringLiteral("recovering unfinished session ") + session.id);
        // The job runs on the worker, so it gets copies of what it needs and does not touch this
        // object. The flag is the one exception, shared so that the destructor can reach it.
        const std::shared_ptr<std::atomic<bool>> cancelled = d->recoveryCancelled;
        QFuture<std::variant<SessionRecovery::Outcome, QString>> done =
            d->recoveryWorker->run([session, makeRecognizer, modelFolder, makeDetector, cancelled] {
                return SessionRecovery::transcribe(session, makeRecognizer, modelFolder, makeDetector, *cancelled);
            });
        whenReady(d->gate, done, [this, session, keep](std::variant<SessionRecovery::Outcome, QString> result) {
            const auto *outcome = std::get_if<SessionRecovery::Outcome>(&result);
            // A session that could not be transcribed keeps its files and is reported as not
            // recovered; the other sessions carry on.
            if (!outcome) {
                d->log(Category::recording,
                       QStringLiteral("could not recover session %1: %2 — its audio stays").arg(session.id, std::get<QString>(result)),
                       Level::Error);
                emit sessionRecovered(session.directory, false);
                return;
            }
            // The transcript is written before the note is stored. A failed write is logged and
            // does not keep the note from being stored, but it does keep the audio from being
            // removed further down.
            const std::optional<QString> failure = TranscriptFile::write(session.directory, outcome->transcript);
            if (failure)
                d->telemetry.systemLog(QStringLiteral("[RecordingState] failed to write transcript.json: ") + *failure);
            // An empty callback counts as not stored, so the progress and the audio both stay.
            const bool stored = (*keep) && (*keep)(session, outcome->transcript);
            if (stored)
                SessionRecovery::forgetProgress(session.directory);
            const bool keepsAudio =
                d->deps.defaults && d->deps.defaults->boolValue(QStringLiteral("debug.keepAudio.v1")).valueOr(false);
            // As after a stop: the recordings go only once the transcript is on disk, and here the note too.
            if (stored && !failure && !keepsAudio)
                RecordingsCleanup(d->telemetry).removeFrom(session.directory);
            d->log(Category::recording, QStringLiteral("recovered session %1: %2 line(s)%3")
                                            .arg(session.id)
                                            .arg(outcome->transcript.segments.size())
                                            .arg(stored ? QString() : QStringLiteral(", but no note was stored")),
                   stored ? Level::Info : Level::Error);
            // Sent after the clean-up, so a listener finds the folder in its final state. The
            // value tells whether the note was stored; a failed transcript write alone does not
            // make it false.
            emit sessionRecovered(session.directory, stored);
        });
    }
}

#include "Recording/RecordingState.h"

#include "Platform/Speech/VoiceActivityDetector.h"
#include "Foundation/UserDefaults.h"
#include "Recording/State/NoteRecords.h"
#include "Recording/Transcription/BleedGate.h"
#include "Recording/Transcription/LiveVADProcessor.h"
#include "Recording/Transcription/StreamSplitter.h"
#include "Recording/Transcription/TranscriptCleanup.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

using Category = AppLog::Category;
using Level = AppLog::Level;

constexpr int liveTickMs = 250;
constexpr int startDelayMs = 350;
constexpr int idleTicksBeforeFlush = 8;

// A callback bound by a host object; it counts as absent once the host is gone.
template <typename Signature>
struct HostCallback
{
    QPointer<QObject> host;
    bool guarded = false;
    std::function<Signature> function;

    void bind(QObject *owner, std::function<Signature> f)
    {
        host = owner;
        guarded = owner != nullptr;
        function = std::move(f);
    }
    bool available() const { return function && (!guarded || !host.isNull()); }
    bool bound() const { return bool(function); }
};

// The live recogniser's lines and the note records' lines are the same value.
template <typename Live>
Segment toNoteSegment(const Live &s)
{
    if constexpr (std::is_same_v<Live, Segment>) {
        return s;
    } else {
        using LiveSpeaker = decltype(s.speaker);
        return Segment{s.speaker == LiveSpeaker::me ? Speaker::me : Speaker::them, s.text, s.startMs, s.endMs};
    }
}

template <typename Live>
QList<Segment> toNoteSegments(const QList<Live> &list)
{
    QList<Segment> out;
    out.reserve(list.size());
    for (const Live &s : list)
        out.append(toNoteSegment(s));
    return out;
}

template <typename Live = TranscriptRecordsBridge::Segment>
QList<Live> toLiveSegments(const QList<Segment> &list)
{
    QList<Live> out;
    out.reserve(list.size());
    for (const Segment &s : list) {
        if constexpr (std::is_same_v<Live, Segment>) {
            out.append(s);
        } else {
            using LiveSpeaker = decltype(Live{}.speaker);
            out.append(Live{s.speaker == Speaker::me ? LiveSpeaker::me : LiveSpeaker::them, s.text, s.startMs, s.endMs});
        }
    }
    return out;
}

void sortByStart(QList<Segment> &segments)
{
    std::stable_sort(segments.begin(), segments.end(), [](const Segment &a, const Segment &b) { return a.startMs < b.startMs; });
}

qint64 roundHalfAway(double value) { return std::llround(value); }

QList<float> zeroBands() { return QList<float>(AudioMeter::bandCount, 0.0f); }

std::optional<Session> createSession(const QDateTime &startedAt, const QString &root, QString *error)
{
    DataResult<Session> made = Session::create(startedAt, root);
    if (!made) {
        if (error)
            *error = made.error().description;
        return std::nullopt;
    }
    return made.value();
}

std::optional<Transcript> readTranscriptFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return std::nullopt;
    DataResult<Transcript> decoded = Transcript::fromJson(document.object());
    if (!decoded)
        return std::nullopt;
    return decoded.value();
}

} // namespace

// Hands capture-thread data to the state on the main thread, one queued call
// per buffer in arrival order; closed when the state goes.
struct FeedGate
{
    std::mutex lock;
    RecordingState *target = nullptr;

    template <typename Work>
    void post(Work work)
    {
        std::lock_guard guard(lock);
        if (!target)
            return;
        RecordingState *state = target;
        QMetaObject::invokeMethod(state, [state, work = std::move(work)]() mutable { work(state); }, Qt::QueuedConnection);
    }
};

// Runs `work` on the main thread once the future is done: always from the
// event loop (never inside the caller, even when the future is already
// done), and never after the state is gone.
template <typename T, typename Work>
void whenReady(const std::shared_ptr<FeedGate> &gate, QFuture<T> future, Work work)
{
    if constexpr (std::is_void_v<T>) {
        future.then([gate, work]() { gate->post([work](RecordingState *) mutable { work(); }); });
    } else {
        future.then([gate, work](T value) { gate->post([work, value](RecordingState *) mutable { work(value); }); });
    }
}

// The closing processing of one stop: what it carries from the moment of the stop.
struct RecordingState::ClosingRun
{
    std::optional<Session> session;
    std::optional<QUuid> noteId;
    QString title;
    int stopMs = 0;
    int sessionGeneration = 0;
};

struct RecordingState::Private
{
    explicit Private(Dependencies deps)
        : deps(std::move(deps))
        , clock(this->deps.clock ? this->deps.clock : &RecordingClock::system())
        , telemetry(this->deps.telemetry ? this->deps.telemetry : &RecordingTelemetry::shared())
        , micEngine(std::make_unique<TranscriptionEngine>(this->deps.makeRecognizer ? this->deps.makeRecognizer
                                                                                    : TranscriptionEngine::defaultRecognizerFactory()))
        , themEngine(std::make_unique<TranscriptionEngine>(this->deps.makeRecognizer ? this->deps.makeRecognizer
                                                                                     : TranscriptionEngine::defaultRecognizerFactory()))
    {
    }

    Dependencies deps;
    RecordingClock *clock;
    RecordingTelemetry *telemetry;

    int focusLiveNoteRequests = 0;
    bool resumingFromScheduled = false;
    Status status = Status::idle;
    AudioMeter *meter = nullptr;
    QList<float> micLevels = zeroBands();
    float systemLevel = 0;
    QString transcript;
    QList<Segment> transcriptSegments;
    std::optional<NoteSummary> noteSummary;
    QString userNotes;
    QString titleDraft;
    std::optional<QDateTime> sessionStartedAt;
    std::optional<QDateTime> pausedAt;
    double totalPausedSeconds = 0;
    std::optional<Session> activeSession;
    std::optional<QString> calendarEventId;
    std::optional<QString> calendarEventTitle;
    std::optional<QDateTime> calendarEventStart;
    std::optional<QDateTime> calendarEventEnd;
    std::optional<QUrl> calendarEventMeetingURL;
    std::optional<AutoStopOrigin> autoStopOrigin;
    TranscriptionPhase transcriptionPhase;
    SummarizationPhase summarizationPhase;

    std::unique_ptr<TranscriptionEngine> micEngine;
    std::unique_ptr<TranscriptionEngine> themEngine;
    std::unique_ptr<EchoCancellation> echoCanceller;

    // The live loop: a generation number stands for the task; cancelling
    // moves it on, and every step of an older generation ends.
    int liveGeneration = 0;
    bool liveRunning = false;
    bool tickInFlight = false;
    std::optional<RecordingState::ClosingRun> closingWaitingForTick;
    int idleCount[2] = {0, 0};
    StreamSplitter micSplitter{StreamSplitter::Speaker::me, 2};
    StreamSplitter themSplitter{StreamSplitter::Speaker::them, 2};
    std::shared_ptr<VoiceActivityDetector> detector;
    std::shared_ptr<LiveVADProcessor> micVAD;
    std::shared_ptr<LiveVADProcessor> themVAD;
    bool micPauseHit = false;
    bool themPauseHit = false;
    QString livePartialMe;
    QString livePartialThem;
    bool meSpeaking = false;
    bool themSpeaking = false;

    // Moves on at every start, prepare and dismiss: the live fields then
    // belong to another session.
    int sessionGeneration = 0;

    std::shared_ptr<SummaryGenerator> summarizationEngine;
    int summaryGeneration = 0;

    HostCallback<QString(std::optional<QUuid>)> participantsBlockProvider;
    HostCallback<std::optional<QUuid>()> createProcessingNote;
    HostCallback<void(const QUuid &, const QList<Segment> &)> onTranscriptReady;
    HostCallback<void(const QUuid &, const NoteSummary &, const QString &)> onSummaryReady;
    HostCallback<int()> libraryNoteCountProvider;
    HostCallback<bool()> isSummaryModelReady;
    HostCallback<bool()> isAutoSummarizeEnabled;

    std::optional<QUuid> currentNoteId;
    std::optional<Sample::Note> openNote;
    std::optional<QUuid> summarizingNoteId;
    QString summarizingTitle;

    std::shared_ptr<FeedGate> feedGate = std::make_shared<FeedGate>();

    void log(Category category, const QString &message, Level level = Level::Info) { telemetry->log(category, message, level); }

    bool askReadiness(const HostCallback<bool()> &question) const
    {
        if (!question.bound())
            return true;
        return question.available() && question.function();
    }
};

// ---------------------------------------------------------------- phases

QString RecordingTranscriptionPhase::name() const
{
    switch (kind) {
    case Kind::idle: return QStringLiteral("idle");
    case Kind::loadingModel: return QStringLiteral("loadingModel");
    case Kind::transcribingMic: return QStringLiteral("transcribingMic");
    case Kind::transcribingSystem: return QStringLiteral("transcribingSystem");
    case Kind::merging: return QStringLiteral("merging");
    case Kind::writingFile: return QStringLiteral("writingFile");
    case Kind::done: return QStringLiteral("done");
    case Kind::failed: return QStringLiteral("failed");
    }
    return {};
}

QString RecordingSummarizationPhase::name() const
{
    switch (kind) {
    case Kind::idle: return QStringLiteral("idle");
    case Kind::loadingModel: return QStringLiteral("loadingModel");
    case Kind::generating: return QStringLiteral("generating");
    case Kind::done: return QStringLiteral("done");
    case Kind::skipped: return QStringLiteral("skipped");
    case Kind::failed: return QStringLiteral("failed");
    }
    return {};
}

QString RecordingState::entryPointValue(RecordingEntryPoint entryPoint)
{
    switch (entryPoint) {
    case RecordingEntryPoint::mainWindow: return QStringLiteral("main_window");
    case RecordingEntryPoint::floatingPanel: return QStringLiteral("floating_panel");
    case RecordingEntryPoint::quickAccess: return QStringLiteral("quick_access");
    }
    return {};
}

QString RecordingState::triggerValue(SummaryTrigger trigger)
{
    switch (trigger) {
    case SummaryTrigger::automatic: return QStringLiteral("automatic");
    case SummaryTrigger::manual: return QStringLiteral("manual");
    case SummaryTrigger::regenerate: return QStringLiteral("regenerate");
    case SummaryTrigger::debug: return QStringLiteral("debug");
    }
    return {};
}

// ---------------------------------------------------------------- life

RecordingState::RecordingState(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(std::move(dependencies)))
{
    d->meter = new AudioMeter(this);
    d->feedGate->target = this;
}

RecordingState::~RecordingState()
{
    {
        std::lock_guard guard(d->feedGate->lock);
        d->feedGate->target = nullptr;
    }
    ++d->liveGeneration;
}

TranscriptionEngine &RecordingState::micEngine() const { return *d->micEngine; }
TranscriptionEngine &RecordingState::themEngine() const { return *d->themEngine; }

// ---------------------------------------------------------------- callbacks

void RecordingState::setParticipantsBlockProvider(QObject *host, std::function<QString(std::optional<QUuid>)> provider)
{
    d->participantsBlockProvider.bind(host, std::move(provider));
}
void RecordingState::setCreateProcessingNote(QObject *host, std::function<std::optional<QUuid>()> create)
{
    d->createProcessingNote.bind(host, std::move(create));
}
void RecordingState::setOnTranscriptReady(QObject *host, std::function<void(const QUuid &, const QList<Segment> &)> ready)
{
    d->onTranscriptReady.bind(host, std::move(ready));
}
void RecordingState::setOnSummaryReady(QObject *host, std::function<void(const QUuid &, const NoteSummary &, const QString &)> ready)
{
    d->onSummaryReady.bind(host, std::move(ready));
}
void RecordingState::setLibraryNoteCountProvider(QObject *host, std::function<int()> provider)
{
    d->libraryNoteCountProvider.bind(host, std::move(provider));
}
void RecordingState::setIsSummaryModelReady(QObject *owner, std::function<bool()> ready)
{
    d->isSummaryModelReady.bind(owner, std::move(ready));
}
void RecordingState::setIsAutoSummarizeEnabled(QObject *owner, std::function<bool()> enabled)
{
    d->isAutoSummarizeEnabled.bind(owner, std::move(enabled));
}
void RecordingState::setSummarizationEngine(std::shared_ptr<SummaryGenerator> engine) { d->summarizationEngine = std::move(engine); }

// ---------------------------------------------------------------- fields

int RecordingState::focusLiveNoteRequests() const { return d->focusLiveNoteRequests; }
void RecordingState::setFocusLiveNoteRequests(int value)
{
    if (d->focusLiveNoteRequests == value)
        return;
    d->focusLiveNoteRequests = value;
    emit focusLiveNoteRequestsChanged();
}
RecordingState::Status RecordingState::status() const { return d->status; }
bool RecordingState::resumingFromScheduled() const { return d->resumingFromScheduled; }
AudioMeter *RecordingState::meter() const { return d->meter; }
QList<float> RecordingState::micLevels() const { return d->micLevels; }
float RecordingState::systemLevel() const { return d->systemLevel; }
QString RecordingState::transcript() const { return d->transcript; }
QList<Segment> RecordingState::transcriptSegments() const { return d->transcriptSegments; }
QVariantList RecordingState::transcriptLines() const
{
    QVariantList lines;
    for (const Segment &s : d->transcriptSegments)
        lines.append(s.toJson().toVariantMap());
    return lines;
}
std::optional<NoteSummary> RecordingState::noteSummary() const { return d->noteSummary; }
bool RecordingState::hasNoteSummary() const { return d->noteSummary.has_value(); }
QString RecordingState::noteSummaryTitle() const { return d->noteSummary ? d->noteSummary->title : QString(); }
QString RecordingState::noteSummaryMarkdown() const { return d->noteSummary ? d->noteSummary->markdownBody : QString(); }
QString RecordingState::userNotes() const { return d->userNotes; }
void RecordingState::setUserNotes(const QString &notes)
{
    if (d->userNotes == notes)
        return;
    d->userNotes = notes;
    emit userNotesChanged();
}
QString RecordingState::titleDraft() const { return d->titleDraft; }
void RecordingState::setTitleDraft(const QString &title)
{
    if (d->titleDraft == title)
        return;
    d->titleDraft = title;
    emit titleDraftChanged();
}
QDateTime RecordingState::sessionStartedAt() const { return d->sessionStartedAt.value_or(QDateTime()); }
QDateTime RecordingState::pausedAt() const { return d->pausedAt.value_or(QDateTime()); }
double RecordingState::totalPausedSeconds() const { return d->totalPausedSeconds; }
std::optional<Session> RecordingState::activeSession() const { return d->activeSession; }
QString RecordingState::activeSessionId() const { return d->activeSession ? d->activeSession->id : QString(); }
QString RecordingState::activeSessionDirectory() const { return d->activeSession ? d->activeSession->directory : QString(); }
std::optional<QString> RecordingState::calendarEventId() const { return d->calendarEventId; }
std::optional<QString> RecordingState::calendarEventTitle() const { return d->calendarEventTitle; }
std::optional<QDateTime> RecordingState::calendarEventStart() const { return d->calendarEventStart; }
std::optional<QDateTime> RecordingState::calendarEventEnd() const { return d->calendarEventEnd; }
std::optional<QUrl> RecordingState::calendarEventMeetingURL() const { return d->calendarEventMeetingURL; }
std::optional<RecordingState::AutoStopOrigin> RecordingState::autoStopOrigin() const { return d->autoStopOrigin; }
void RecordingState::setAutoStopOrigin(const std::optional<AutoStopOrigin> &origin)
{
    if (d->autoStopOrigin == origin)
        return;
    d->autoStopOrigin = origin;
    emit autoStopOriginChanged();
}
RecordingState::TranscriptionPhase RecordingState::transcriptionPhase() const { return d->transcriptionPhase; }
RecordingState::SummarizationPhase RecordingState::summarizationPhase() const { return d->summarizationPhase; }
QString RecordingState::livePartialMe() const { return d->livePartialMe; }
QString RecordingState::livePartialThem() const { return d->livePartialThem; }
bool RecordingState::meSpeaking() const { return d->meSpeaking; }
bool RecordingState::themSpeaking() const { return d->themSpeaking; }
std::optional<QUuid> RecordingState::currentNoteId() const { return d->currentNoteId; }
void RecordingState::setCurrentNoteId(const std::optional<QUuid> &id)
{
    if (d->currentNoteId == id)
        return;
    d->currentNoteId = id;
    emit currentNoteIdChanged();
}
QUuid RecordingState::currentNoteIdOrNull() const { return d->currentNoteId.value_or(QUuid()); }
void RecordingState::setCurrentNoteIdFromQml(const QUuid &id)
{
    setCurrentNoteId(id.isNull() ? std::nullopt : std::optional<QUuid>(id));
}
std::optional<Sample::Note> RecordingState::openNote() const { return d->openNote; }
void RecordingState::setOpenNote(const std::optional<Sample::Note> &note)
{
    d->openNote = note;
    emit openNoteChanged();
}
std::optional<QUuid> RecordingState::summarizingNoteId() const { return d->summarizingNoteId; }
QUuid RecordingState::summarizingNoteIdOrNull() const { return d->summarizingNoteId.value_or(QUuid()); }
QString RecordingState::summarizingTitle() const { return d->summarizingTitle; }

// Private setters, as free helpers so that the header stays small.
namespace {

template <typename T, typename Signal>
void assign(RecordingState *state, T &field, const T &value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(state->*signal)();
}

} // namespace

#define SET(field, value, signal) assign(this, d->field, value, &RecordingState::signal)

namespace {

void logTranscriptionPhase(RecordingTelemetry &telemetry, const RecordingTranscriptionPhase &phase)
{
    using Kind = RecordingTranscriptionPhase::Kind;
    switch (phase.kind) {
    case Kind::idle:
        return;
    case Kind::failed:
        telemetry.log(Category::transcription, QStringLiteral("transcription failed: ") + phase.message, Level::Error);
        return;
    case Kind::done:
        telemetry.log(Category::transcription, QStringLiteral("transcription done · %1 segments").arg(phase.segments), Level::Info);
        return;
    default:
        telemetry.log(Category::transcription, QStringLiteral("transcription phase: ") + phase.name(), Level::Info);
    }
}

void logSummarizationPhase(RecordingTelemetry &telemetry, const RecordingSummarizationPhase &phase)
{
    using Kind = RecordingSummarizationPhase::Kind;
    switch (phase.kind) {
    case Kind::idle:
        return;
    case Kind::failed:
        telemetry.log(Category::summarization, QStringLiteral("summarization failed: ") + phase.message, Level::Error);
        return;
    default:
        telemetry.log(Category::summarization, QStringLiteral("summarization phase: ") + phase.name(), Level::Info);
    }
}

} // namespace

#define SET_TRANSCRIPTION_PHASE(...)                                                                                   \
    do {                                                                                                                 \
        const TranscriptionPhase newPhase_ = __VA_ARGS__;                                                                    \
        if (!(d->transcriptionPhase == newPhase_)) {                                                                     \
            d->transcriptionPhase = newPhase_;                                                                           \
            logTranscriptionPhase(*d->telemetry, newPhase_);                                                             \
            emit transcriptionPhaseChanged();                                                                            \
        }                                                                                                                \
    } while (false)

#define SET_SUMMARIZATION_PHASE(...)                                                                                   \
    do {                                                                                                                 \
        const SummarizationPhase newPhase_ = __VA_ARGS__;                                                                    \
        if (!(d->summarizationPhase == newPhase_)) {                                                                     \
            d->summarizationPhase = newPhase_;                                                                           \
            logSummarizationPhase(*d->telemetry, newPhase_);                                                             \
            emit summarizationPhaseChanged();                                                                            \
        }                                                                                                                \
    } while (false)

// ---------------------------------------------------------------- session control

void RecordingState::startRecording(RecordingEntryPoint from, const QString &initialNotes)
{
    d->log(Category::recording, QStringLiteral("start requested — preparing"));
    d->telemetry->breadcrumb(QStringLiteral("recording: start requested"), Category::recording, {});

    settleWaitingClosing();
    const bool wasScheduled = d->status == Status::scheduled;
    const QString keptTitle = wasScheduled ? d->titleDraft : QString();
    const auto keptEventId = wasScheduled ? d->calendarEventId : std::nullopt;
    const auto keptEventTitle = wasScheduled ? d->calendarEventTitle : std::nullopt;
    const auto keptEventStart = wasScheduled ? d->calendarEventStart : std::nullopt;
    const auto keptEventEnd = wasScheduled ? d->calendarEventEnd : std::nullopt;
    const auto keptEventURL = wasScheduled ? d->calendarEventMeetingURL : std::nullopt;

    ++d->sessionGeneration;
    d->resumingFromScheduled = wasScheduled;
    SET(status, Status::preparing, statusChanged);

    SET(transcript, QString(), transcriptChanged);
    SET(transcriptSegments, QList<Segment>(), transcriptSegmentsChanged);
    SET_TRANSCRIPTION_PHASE(TranscriptionPhase());
    SET(noteSummary, std::optional<NoteSummary>(), noteSummaryChanged);
    setUserNotes(QString());
    if (!initialNotes.isEmpty())
        setUserNotes(initialNotes);

    setTitleDraft(keptTitle);
    d->calendarEventId = keptEventId;
    d->calendarEventTitle = keptEventTitle;
    d->calendarEventStart = keptEventStart;
    d->calendarEventEnd = keptEventEnd;
    d->calendarEventMeetingURL = keptEventURL;
    setCurrentNoteId(std::nullopt);

    SET_SUMMARIZATION_PHASE(SummarizationPhase());
    SET(sessionStartedAt, std::optional<QDateTime>(), sessionStartedAtChanged);
    SET(pausedAt, std::optional<QDateTime>(), pausedAtChanged);
    SET(totalPausedSeconds, 0.0, totalPausedSecondsChanged);
    setAutoStopOrigin(std::nullopt);

    QString sessionError;
    SET(activeSession, createSession(d->clock->now(), d->deps.sessionsRoot, &sessionError), activeSessionChanged);
    if (!d->activeSession)
        d->log(Category::recording, QStringLiteral("could not create session directory — recording without disk output"), Level::Error);
    else
        d->log(Category::recording, QStringLiteral("session created: ") + d->activeSession->id);

    // Each buffer and level becomes one queued call on the main thread, in
    // the order the capture thread delivered them.
    std::shared_ptr<FeedGate> gate = d->feedGate;
    if (d->deps.recorder) {
        d->deps.recorder->onLevels = [gate](std::vector<float> levels) {
            gate->post([levels = std::move(levels)](RecordingState *state) {
                state->updateMeter(QList<float>(levels.begin(), levels.end()), std::nullopt);
            });
        };
    }
    if (d->deps.systemCapture) {
        d->deps.systemCapture->onLevel = [gate](float level) {
            gate->post([level](RecordingState *state) { state->updateMeter(std::nullopt, level); });
        };
    }
    d->echoCanceller = d->deps.makeEchoCanceller ? d->deps.makeEchoCanceller() : nullptr;
    if (d->deps.recorder) {
        d->deps.recorder->onSamples16k = [gate](std::vector<float> samples, std::int64_t captureTimeUs) {
            gate->post([samples = std::move(samples), captureTimeUs](RecordingState *state) {
                state->handleMicSamples(samples, captureTimeUs);
            });
        };
    }
    if (d->deps.systemCapture) {
        d->deps.systemCapture->onSamples16k = [gate](std::vector<float> samples, std::int64_t captureTimeUs) {
            gate->post([samples = std::move(samples), captureTimeUs](RecordingState *state) {
                state->handleSystemSamples(samples, captureTimeUs);
            });
        };
    }

    startLiveTranscription();

    if (MicrophoneCapture *recorder = d->deps.recorder.get()) {
        recorder->start(d->activeSession ? std::optional<QString>(QDir(d->activeSession->directory).filePath(QStringLiteral("me.wav")))
                                         : std::nullopt);
        if (const auto error = recorder->lastError(); error && !error->isEmpty())
            d->log(Category::audio, QStringLiteral("mic capture start error: ") + *error, Level::Error);
        else
            d->log(Category::audio, QStringLiteral("mic capture started"));
    }

    if (d->activeSession && d->deps.systemCapture) {
        SystemAudioSource &system = *d->deps.systemCapture;
        if (system.isRunning()) {
            d->log(Category::audio, QStringLiteral("system-audio capture started"));
        } else {
            std::optional<QString> failure = system.createTapAndAggregateDevice();
            if (!failure)
                failure = system.start(QDir(d->activeSession->directory).filePath(QStringLiteral("them.wav")));
            if (failure) {
                d->log(Category::audio, QStringLiteral("system-audio capture failed to start: ") + *failure, Level::Error);
            } else {
                system.setRunning(true);
                system.setPaused(false);
                d->log(Category::audio, QStringLiteral("system-audio capture started"));
            }
        }
    }

    d->clock->singleShot(startDelayMs, this, [this, from] {
        if (d->status != Status::preparing)
            return;
        if (!d->sessionStartedAt)
            SET(sessionStartedAt, std::optional<QDateTime>(d->clock->now()), sessionStartedAtChanged);
        d->resumingFromScheduled = false;
        SET(status, Status::recording, statusChanged);
        d->log(Category::recording, QStringLiteral("recording started"));
        d->telemetry->breadcrumb(QStringLiteral("recording: started"), Category::recording, {});
        d->telemetry->track(QStringLiteral("Dranivo Recording Started"), {{QStringLiteral("entry_point"), entryPointValue(from)}});
    });
}

void RecordingState::togglePause(RecordingEntryPoint from)
{
    MicrophoneCapture *recorder = d->deps.recorder.get();
    SystemAudioSource *system = d->deps.systemCapture.get();
    if (d->status == Status::recording) {
        if (recorder && recorder->isRunning())
            recorder->setPaused(true);
        if (system && system->isRunning())
            system->setPaused(true);
        SET(pausedAt, std::optional<QDateTime>(d->clock->now()), pausedAtChanged);
        d->micLevels = zeroBands();
        d->systemLevel = 0;
        d->meter->setLevels(zeroBands());
        SET(status, Status::paused, statusChanged);
        d->log(Category::recording, QStringLiteral("paused"));
        d->telemetry->breadcrumb(QStringLiteral("recording: paused"), Category::recording, {});
        d->telemetry->track(QStringLiteral("Dranivo Recording Paused"), {{QStringLiteral("entry_point"), entryPointValue(from)}});
    } else if (d->status == Status::paused) {
        if (d->pausedAt) {
            SET(totalPausedSeconds, d->totalPausedSeconds + d->pausedAt->msecsTo(d->clock->now()) / 1000.0, totalPausedSecondsChanged);
            SET(pausedAt, std::optional<QDateTime>(), pausedAtChanged);
        }
        if (d->echoCanceller)
            d->echoCanceller->reset();
        if (recorder && recorder->isRunning())
            recorder->setPaused(false);
        if (system && system->isRunning())
            system->setPaused(false);
        SET(status, Status::recording, statusChanged);
        d->log(Category::recording, QStringLiteral("resumed"));
        d->telemetry->breadcrumb(QStringLiteral("recording: resumed"), Category::recording, {});
        d->telemetry->track(QStringLiteral("Dranivo Recording Resumed"), {{QStringLiteral("entry_point"), entryPointValue(from)}});
    }
}

void RecordingState::stopRecording(RecordingEntryPoint from)
{
    const QDateTime now = d->clock->now();
    if (d->pausedAt) {
        SET(totalPausedSeconds, d->totalPausedSeconds + d->pausedAt->msecsTo(now) / 1000.0, totalPausedSecondsChanged);
        SET(pausedAt, std::optional<QDateTime>(), pausedAtChanged);
    }
    double recorded = d->sessionStartedAt ? d->sessionStartedAt->msecsTo(now) / 1000.0 - d->totalPausedSeconds : 0.0;
    if (recorded < 0)
        recorded = 0;
    const qint64 wholeSeconds = roundHalfAway(recorded);
    d->log(Category::recording, QStringLiteral("stopped · captured %1s of audio").arg(QString::asprintf("%.1f", recorded)));
    d->telemetry->breadcrumb(QStringLiteral("recording: stopped"), Category::recording,
                             {{QStringLiteral("duration_seconds"), wholeSeconds}});
    const int noteCount = d->libraryNoteCountProvider.available() ? d->libraryNoteCountProvider.function() : 0;
    d->telemetry->track(QStringLiteral("Dranivo Recording Stopped"),
                        {{QStringLiteral("meeting_note_count"), noteCount},
                         {QStringLiteral("duration_seconds"), wholeSeconds},
                         {QStringLiteral("manual_notes_present"), !d->userNotes.trimmed().isEmpty()},
                         {QStringLiteral("entry_point"), entryPointValue(from)}});

    if (d->deps.recorder)
        d->deps.recorder->stop();
    if (d->deps.systemCapture)
        d->deps.systemCapture->stop();
    d->echoCanceller.reset();
    d->micLevels = zeroBands();
    d->systemLevel = 0;
    d->meter->setLevels(zeroBands());
    ++d->liveGeneration;
    d->liveRunning = false;
    SET(meSpeaking, false, meSpeakingChanged);
    SET(themSpeaking, false, themSpeakingChanged);
    SET(status, Status::summarizing, statusChanged);
    processAfterStop();
}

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
    settleWaitingClosing();
    ++d->summaryGeneration;
    ++d->liveGeneration;
    d->liveRunning = false;
    ++d->sessionGeneration;
    SET(livePartialMe, QString(), livePartialMeChanged);
    SET(livePartialThem, QString(), livePartialThemChanged);
    SET(meSpeaking, false, meSpeakingChanged);
    SET(themSpeaking, false, themSpeakingChanged);

    // Release the models (or only their streaming state) on the engines' workers.
    if (d->deps.aggressiveModelMemory) {
        d->micEngine->unload();
        QFuture<void> released = d->themEngine->unload();
        if (std::shared_ptr<SummaryGenerator> engine = d->summarizationEngine)
            whenReady(d->feedGate, released, [engine] { engine->unloadUnlessKeptWarm(); });
    } else {
        const auto resetStream = [](StreamingSpeechRecognizer *recognizer) {
            if (recognizer)
                recognizer->reset();
        };
        d->micEngine->withManager(resetStream);
        d->themEngine->withManager(resetStream);
    }

    d->micVAD.reset();
    d->themVAD.reset();
    d->micPauseHit = false;
    d->themPauseHit = false;

    SET_TRANSCRIPTION_PHASE(TranscriptionPhase());
    SET_SUMMARIZATION_PHASE(SummarizationPhase());
    SET(noteSummary, std::optional<NoteSummary>(), noteSummaryChanged);
    SET(transcript, QString(), transcriptChanged);
    SET(transcriptSegments, QList<Segment>(), transcriptSegmentsChanged);
    setUserNotes(QString());
    setTitleDraft(QString());
    SET(sessionStartedAt, std::optional<QDateTime>(), sessionStartedAtChanged);
    SET(activeSession, std::optional<Session>(), activeSessionChanged);
    setCurrentNoteId(std::nullopt);
    d->calendarEventId.reset();
    d->calendarEventTitle.reset();
    d->calendarEventStart.reset();
    d->calendarEventEnd.reset();
    d->calendarEventMeetingURL.reset();
    SET(summarizingNoteId, std::optional<QUuid>(), summarizingNoteIdChanged);
    d->summarizingTitle.clear();
    SET(pausedAt, std::optional<QDateTime>(), pausedAtChanged);
    SET(totalPausedSeconds, 0.0, totalPausedSecondsChanged);
    setAutoStopOrigin(std::nullopt);
    d->resumingFromScheduled = false;
    SET(status, Status::idle, statusChanged);
}

bool RecordingState::prepareCalendarNote(const QString &eventId, const QString &title, const QDateTime &start,
                                         const std::optional<QDateTime> &end, const std::optional<QUrl> &meetingURL)
{
    if (d->status == Status::preparing || d->status == Status::recording || d->status == Status::paused) {
        d->log(Category::recording, QStringLiteral("ignored calendar note while capture is active"));
        return false;
    }
    d->log(Category::recording, QStringLiteral("prepared upcoming meeting — scheduled"));
    settleWaitingClosing();
    ++d->sessionGeneration;
    SET(transcript, QString(), transcriptChanged);
    SET(transcriptSegments, QList<Segment>(), transcriptSegmentsChanged);
    SET_TRANSCRIPTION_PHASE(TranscriptionPhase());
    SET(noteSummary, std::optional<NoteSummary>(), noteSummaryChanged);
    setUserNotes(QString());
    setTitleDraft(title);
    d->calendarEventId = eventId;
    d->calendarEventTitle = title;
    d->calendarEventStart = start;
    d->calendarEventEnd = end;
    d->calendarEventMeetingURL = meetingURL;
    setCurrentNoteId(std::nullopt);
    SET_SUMMARIZATION_PHASE(SummarizationPhase());
    SET(sessionStartedAt, std::optional<QDateTime>(), sessionStartedAtChanged);
    SET(pausedAt, std::optional<QDateTime>(), pausedAtChanged);
    SET(totalPausedSeconds, 0.0, totalPausedSecondsChanged);
    SET(activeSession, std::optional<Session>(), activeSessionChanged);
    SET(status, Status::scheduled, statusChanged);
    return true;
}

bool RecordingState::prepareBlankNote()
{
    if (d->status == Status::preparing || d->status == Status::recording || d->status == Status::paused) {
        d->log(Category::recording, QStringLiteral("ignored New Note while capture is active"));
        return false;
    }
    d->log(Category::recording, QStringLiteral("prepared blank note — scheduled"));
    settleWaitingClosing();
    ++d->sessionGeneration;
    SET(transcript, QString(), transcriptChanged);
    SET(transcriptSegments, QList<Segment>(), transcriptSegmentsChanged);
    SET_TRANSCRIPTION_PHASE(TranscriptionPhase());
    SET(noteSummary, std::optional<NoteSummary>(), noteSummaryChanged);
    setUserNotes(QString());
    setTitleDraft(QString());
    d->calendarEventId.reset();
    d->calendarEventTitle.reset();
    d->calendarEventStart.reset();
    d->calendarEventEnd.reset();
    d->calendarEventMeetingURL.reset();
    setCurrentNoteId(std::nullopt);
    SET_SUMMARIZATION_PHASE(SummarizationPhase());
    SET(sessionStartedAt, std::optional<QDateTime>(), sessionStartedAtChanged);
    SET(pausedAt, std::optional<QDateTime>(), pausedAtChanged);
    SET(totalPausedSeconds, 0.0, totalPausedSecondsChanged);
    SET(activeSession, std::optional<Session>(), activeSessionChanged);
    SET(status, Status::scheduled, statusChanged);
    return true;
}

int RecordingState::elapsedSeconds(const QDateTime &at) const
{
    if (!d->sessionStartedAt)
        return 0;
    const double pause = d->pausedAt ? d->pausedAt->msecsTo(at) / 1000.0 : 0.0;
    const double r = d->sessionStartedAt->msecsTo(at) / 1000.0 - (d->totalPausedSeconds + pause);
    const auto whole = static_cast<qint64>(std::trunc(r));
    return whole < 0 ? 0 : int(whole);
}

// ---------------------------------------------------------------- capture feed

const std::array<float, 24> &RecordingState::systemLevelWeights()
{
    static const std::array<float, 24> weights = [] {
        std::array<float, 24> w{};
        for (int j = 0; j < 24; ++j)
            w[j] = float((j * 31153) % 65536) / 65535.0f * 0.55f + 0.45f;
        return w;
    }();
    return weights;
}

void RecordingState::updateMeter(const std::optional<QList<float>> &micLevels, std::optional<float> systemLevel)
{
    if (micLevels)
        d->micLevels = *micLevels;
    if (systemLevel)
        d->systemLevel = *systemLevel;
    const auto &weights = systemLevelWeights();
    QList<float> bands;
    bands.reserve(d->micLevels.size());
    for (qsizetype i = 0; i < d->micLevels.size(); ++i)
        bands.append(std::max(d->micLevels[i], d->systemLevel * weights[i % 24]));
    d->meter->setLevels(bands);
}

void RecordingState::handleMicSamples(const std::vector<float> &samples, std::int64_t captureTimeUs)
{
    std::vector<float> cleaned = d->echoCanceller ? d->echoCanceller->process(samples, captureTimeUs) : samples;
    detectPause(samples, me);
    if (!cleaned.empty())
        d->micEngine->append(std::move(cleaned));
}

void RecordingState::handleSystemSamples(const std::vector<float> &samples, std::int64_t captureTimeUs)
{
    if (d->echoCanceller)
        d->echoCanceller->feedFar(samples, captureTimeUs);
    detectPause(samples, them);
    d->themEngine->append(samples);
}

void RecordingState::detectPause(const std::vector<float> &samples, Side side)
{
    std::shared_ptr<LiveVADProcessor> vad = side == me ? d->micVAD : d->themVAD;
    if (!vad)
        return;
    // Weakly: a processor dropped meanwhile must not live on in its own reply.
    const std::weak_ptr<LiveVADProcessor> asked = vad;
    whenReady(d->feedGate, vad->process(samples), [this, side, asked](LiveVADProcessor::ProcessResult result) {
        const auto *segments = std::get_if<std::vector<LiveVADProcessor::SpeechSegment>>(&result);
        if (!segments || segments->empty())
            return; // a detector failure costs one pause signal at most
        // A processor dropped since (dismissed session) no longer speaks for the side.
        if (asked.lock() != (side == me ? d->micVAD : d->themVAD))
            return;
        (side == me ? d->micPauseHit : d->themPauseHit) = true;
        emit pauseDetected(side);
    });
}

// ---------------------------------------------------------------- live loop

void RecordingState::startLiveTranscription()
{
    const int generation = ++d->liveGeneration;
    d->liveRunning = true;
    d->micSplitter = StreamSplitter(StreamSplitter::Speaker::me, 2);
    d->themSplitter = StreamSplitter(StreamSplitter::Speaker::them, 2);
    d->micPauseHit = false;
    d->themPauseHit = false;
    const QString folder = d->deps.speechModelFolder ? d->deps.speechModelFolder() : QString();

    const auto loadDetectorAndTick = [this, generation] {
        if (generation != d->liveGeneration)
            return;
        std::variant<std::shared_ptr<VoiceActivityDetector>, QString> made;
        if (d->deps.makeDetector) {
            made = d->deps.makeDetector();
        } else {
            auto created = VoiceActivityDetector::createDefault();
            if (auto *detector = std::get_if<std::shared_ptr<VoiceActivityDetector>>(&created))
                made = *detector;
            else
                made = std::get<VoiceActivityError>(created).localizedDescription();
        }
        if (auto *detector = std::get_if<std::shared_ptr<VoiceActivityDetector>>(&made); detector && *detector) {
            installVAD(*detector);
            d->log(Category::transcription, QStringLiteral("VAD pause detector loaded"));
        } else {
            const QString *why = std::get_if<QString>(&made);
            d->log(Category::transcription,
                   QStringLiteral("VAD load failed (no pause splitting): ") + (why ? *why : QStringLiteral("no detector")), Level::Error);
        }
        d->idleCount[0] = d->idleCount[1] = 0;
        d->clock->singleShot(liveTickMs, this, [this, generation] { runLiveTick(generation); });
    };

    whenReady(d->feedGate, d->micEngine->load(folder), [this, folder, loadDetectorAndTick](std::optional<TranscriptionError> micFailure) {
        if (micFailure) {
            d->log(Category::transcription, QStringLiteral("ASR load failed: ") + micFailure->localizedDescription(), Level::Error);
            loadDetectorAndTick();
            return;
        }
        whenReady(d->feedGate, d->themEngine->load(folder), [this, loadDetectorAndTick](std::optional<TranscriptionError> themFailure) {
            if (themFailure)
                d->log(Category::transcription, QStringLiteral("ASR load failed: ") + themFailure->localizedDescription(), Level::Error);
            else
                d->log(Category::transcription, QStringLiteral("ASR engines loaded"));
            loadDetectorAndTick();
        });
    });
}

void RecordingState::installVAD(std::shared_ptr<VoiceActivityDetector> detector)
{
    d->detector = std::move(detector);
    d->micVAD = std::make_shared<LiveVADProcessor>(d->detector);
    d->themVAD = std::make_shared<LiveVADProcessor>(d->detector);
}

void RecordingState::runLiveTick(int generation)
{
    if (generation != d->liveGeneration)
        return;
    const auto again = [this, generation] { d->clock->singleShot(liveTickMs, this, [this, generation] { runLiveTick(generation); }); };
    if (d->status != Status::recording) {
        again();
        return;
    }
    const int t = d->sessionStartedAt ? int(d->sessionStartedAt->msecsTo(d->clock->now())) : 0;
    d->tickInFlight = true;
    QFuture<QString> meRead = d->micEngine->processAndReadText();
    QFuture<QString> themRead = d->themEngine->processAndReadText();
    whenReady(d->feedGate, meRead, [this, generation, t, themRead](QString meText) {
        whenReady(d->feedGate, themRead, [this, generation, t, meText](QString themText) {
            if (generation != d->liveGeneration) {
                // Stopped meanwhile: the closing flush reads these texts again.
                endLiveTick(generation);
                return;
            }
            const bool grew[2] = {applyLiveText(meText, me, t), applyLiveText(themText, them, t)};
            const bool pause[2] = {d->micPauseHit, d->themPauseHit};
            d->micPauseHit = d->themPauseHit = false;
            const QString partial[2] = {d->livePartialMe, d->livePartialThem};
            bool flush[2] = {false, false};
            for (int s = 0; s < 2; ++s) {
                if (grew[s])
                    d->idleCount[s] = 0;
                else if (!partial[s].isEmpty())
                    ++d->idleCount[s];
                else
                    d->idleCount[s] = 0;
                flush[s] = !partial[s].isEmpty() && (pause[s] || d->idleCount[s] >= idleTicksBeforeFlush);
                if (flush[s])
                    d->idleCount[s] = 0;
            }
            const auto flushThem = [this, generation, t, flush] {
                if (flush[1] && generation == d->liveGeneration)
                    whenReady(d->feedGate, flushSide(them, t), [this, generation] { endLiveTick(generation); });
                else
                    endLiveTick(generation);
            };
            if (flush[0])
                whenReady(d->feedGate, flushSide(me, t), flushThem);
            else
                flushThem();
        });
    });
}

void RecordingState::endLiveTick(int generation)
{
    d->tickInFlight = false;
    emit liveTickFinished();
    settleWaitingClosing();
    if (generation == d->liveGeneration)
        d->clock->singleShot(liveTickMs, this, [this, generation] { runLiveTick(generation); });
}

bool RecordingState::applyLiveText(const QString &text, Side side, int atMs)
{
    StreamSplitter &splitter = side == me ? d->micSplitter : d->themSplitter;
    StreamSplitter copy = splitter;
    const int before = copy.lastSeenLength;
    const StreamSplitter::IngestResult result = copy.ingest(text, atMs);
    splitter = copy;
    if (!result.bubbles.isEmpty()) {
        d->transcriptSegments.append(toNoteSegments(result.bubbles));
        sortByStart(d->transcriptSegments);
        emit transcriptSegmentsChanged();
    }
    if (side == me) {
        SET(livePartialMe, result.tail, livePartialMeChanged);
        SET(meSpeaking, !result.tail.isEmpty(), meSpeakingChanged);
    } else {
        SET(livePartialThem, result.tail, livePartialThemChanged);
        SET(themSpeaking, !result.tail.isEmpty(), themSpeakingChanged);
    }
    return copy.lastSeenLength > before;
}

QFuture<void> RecordingState::flushSide(Side side, int atMs)
{
    TranscriptionEngine &engine = side == me ? *d->micEngine : *d->themEngine;
    auto flushed = std::make_shared<QPromise<void>>();
    flushed->start();
    QFuture<void> done = flushed->future();
    whenReady(d->feedGate, engine.finishAndReset(), [this, side, atMs, flushed](QString finalText) {
        // The splitter is read when the text arrives, not when the flush was
        // asked for, so a flush that finished in between is not undone.
        StreamSplitter &splitter = side == me ? d->micSplitter : d->themSplitter;
        StreamSplitter copy = splitter;
        const QList<Segment> bubbles = toNoteSegments(copy.flush(finalText, atMs));
        copy.resetCommitment();
        splitter = copy;
        applyFlushedBubbles(bubbles, side);
        flushed->finish();
    });
    return done;
}

void RecordingState::applyFlushedBubbles(const QList<Segment> &bubbles, Side side)
{
    if (!bubbles.isEmpty()) {
        d->transcriptSegments.append(bubbles);
        sortByStart(d->transcriptSegments);
        emit transcriptSegmentsChanged();
    }
    if (side == me) {
        SET(livePartialMe, QString(), livePartialMeChanged);
        SET(meSpeaking, false, meSpeakingChanged);
    } else {
        SET(livePartialThem, QString(), livePartialThemChanged);
        SET(themSpeaking, false, themSpeakingChanged);
    }
}

// ---------------------------------------------------------------- after stop

void RecordingState::processAfterStop()
{
    ClosingRun run;
    run.session = d->activeSession;
    if (!run.session)
        d->log(Category::recording,
               QStringLiteral("no session folder — the note keeps the notes and transcript, no files are written"), Level::Error);
    run.noteId = d->currentNoteId;
    if (!run.noteId && d->createProcessingNote.available())
        run.noteId = d->createProcessingNote.function();
    if (run.noteId) {
        SET(summarizingNoteId, run.noteId, summarizingNoteIdChanged);
        d->summarizingTitle = d->titleDraft;
    }
    run.stopMs = d->sessionStartedAt ? int(d->sessionStartedAt->msecsTo(d->clock->now())) : 0;
    run.title = d->titleDraft;
    run.sessionGeneration = d->sessionGeneration;
    SET_TRANSCRIPTION_PHASE(TranscriptionPhase{TranscriptionPhase::Kind::merging, 0, {}});

    // A live tick still reading or flushing finishes first, so the closing
    // flush sees every line it committed.
    if (d->tickInFlight)
        d->closingWaitingForTick = std::move(run);
    else
        beginClosing(std::move(run));
}

void RecordingState::settleWaitingClosing()
{
    // A stop still waiting for its last live tick takes its lines now, before
    // they are cleared for the next session.
    if (!d->closingWaitingForTick)
        return;
    ClosingRun run = std::move(*d->closingWaitingForTick);
    d->closingWaitingForTick.reset();
    beginClosing(std::move(run));
}

void RecordingState::beginClosing(ClosingRun run)
{
    // The lines and splitters of this session as they stand now; a new start
    // or prepare while the recognisers finish cannot mix into them.
    auto segments = std::make_shared<QList<Segment>>(d->transcriptSegments);
    const StreamSplitter splitters[2] = {d->micSplitter, d->themSplitter};
    QFuture<QString> meFinal = d->micEngine->finishAndReset();
    QFuture<QString> themFinal = d->themEngine->finishAndReset();
    whenReady(d->feedGate, meFinal, [this, run, segments, splitters, themFinal](QString meText) {
        whenReady(d->feedGate, themFinal, [this, run, segments, splitters, meText](QString themText) {
            completeClosing(run, segments, splitters, meText, themText);
        });
    });
}

void RecordingState::completeClosing(const ClosingRun &run, const std::shared_ptr<QList<Segment>> &segments,
                                     const StreamSplitter (&splitters)[2], const QString &meText, const QString &themText)
{
    // The live fields take part only while they still belong to this session.
    const bool live = run.sessionGeneration == d->sessionGeneration;
    const QString texts[2] = {meText, themText};
    for (int s = 0; s < 2; ++s) {
        StreamSplitter copy = splitters[s];
        const QList<Segment> bubbles = toNoteSegments(copy.flush(texts[s], run.stopMs));
        segments->append(bubbles);
        if (live) {
            copy.resetCommitment();
            (s == me ? d->micSplitter : d->themSplitter) = copy;
            applyFlushedBubbles(bubbles, Side(s));
        }
    }
    finishClosing(run, *segments);
}

void RecordingState::finishClosing(const ClosingRun &run, QList<Segment> segments)
{
    sortByStart(segments);
    const BleedGate::FilterResult gated = BleedGate::filter(toLiveSegments(segments));
    const QList<Segment> kept = toNoteSegments(gated.kept);
    if (gated.removed > 0)
        d->log(Category::transcription, QStringLiteral("bleed gate removed %1 echoed mic segment(s)").arg(gated.removed));
    const double durationSeconds = kept.isEmpty() ? 0.0 : double(kept.back().endMs) / 1000.0;
    const QString text = speakerLabeledTranscript(kept);
    const bool current = !run.noteId || run.noteId == d->currentNoteId;

    if (run.session) {
        if (current)
            SET_TRANSCRIPTION_PHASE(TranscriptionPhase{TranscriptionPhase::Kind::writingFile, 0, {}});
        const QString folder = run.session->directory;
        const bool written = writeTranscriptJSON(run.session->id, kept, folder, durationSeconds);
        const bool keepAudio = d->deps.defaults && d->deps.defaults->boolValue(QStringLiteral("debug.keepAudio.v1")).valueOr(false);
        if (!keepAudio) {
            // The recordings are the only other copy of the meeting: they go
            // only once the transcript is safely on disk.
            if (written)
                deleteSessionAudio(QDir(folder).filePath(QStringLiteral("me.wav")), QDir(folder).filePath(QStringLiteral("them.wav")));
            else
                d->log(Category::recording, QStringLiteral("kept me.wav and them.wav: transcript.json was not written"), Level::Error);
        }
    }

    const auto finish = [this, run, kept, text] {
        finishTranscription(run, kept, text);
        emit afterStopFinished();
    };
    if (d->deps.aggressiveModelMemory) {
        d->micEngine->unload();
        whenReady(d->feedGate, d->themEngine->unload(), [this, finish] {
            d->log(Category::transcription, QStringLiteral("transcription models released after transcript completion"));
            finish();
        });
    } else {
        finish();
    }
}

void RecordingState::finishTranscription(const ClosingRun &run, const QList<Segment> &segments, const QString &text)
{
    const std::optional<QUuid> &noteId = run.noteId;
    if (noteId && d->onTranscriptReady.available())
        d->onTranscriptReady.function(*noteId, segments);
    const bool current = !noteId || noteId == d->currentNoteId;
    if (current) {
        SET(transcript, text, transcriptChanged);
        SET(transcriptSegments, segments, transcriptSegmentsChanged);
        SET_TRANSCRIPTION_PHASE(run.session ? TranscriptionPhase::done(int(segments.size()))
                                            : TranscriptionPhase::failed(QStringLiteral("No active session directory")));
    }

    const auto settleWithoutSummary = [this, current, &noteId] {
        if (current && d->titleDraft.trimmed().isEmpty())
            setTitleDraft(QStringLiteral("Untitled meeting"));
        if (d->summarizingNoteId == noteId)
            SET(summarizingNoteId, std::optional<QUuid>(), summarizingNoteIdChanged);
    };

    if (!run.session) {
        // Nothing is on disk for this meeting: say so where the summary would
        // show; the note still has its notes and transcript.
        if (current)
            SET_SUMMARIZATION_PHASE(SummarizationPhase::failed(QStringLiteral("No active session — skipping summary")));
        d->telemetry->track(QStringLiteral("Dranivo Summary Failed"), {{QStringLiteral("error_type"), QStringLiteral("no_session")},
                                                                       {QStringLiteral("processing_seconds"), 0},
                                                                       {QStringLiteral("trigger"), QStringLiteral("automatic")}});
        settleWithoutSummary();
        return;
    }

    QString skipped;
    if (segments.isEmpty())
        skipped = QStringLiteral("skipped — no transcript segments");
    else if (!d->askReadiness(d->isAutoSummarizeEnabled))
        skipped = QStringLiteral("skipped — manual summarization enabled");
    else if (!d->askReadiness(d->isSummaryModelReady))
        skipped = QStringLiteral("skipped — summary model still downloading");

    if (skipped.isEmpty()) {
        runSummarization(SummaryTrigger::automatic, noteId, text, current ? d->userNotes : QString(), segments, run.title);
        return;
    }
    d->log(Category::summarization, skipped);
    if (current && d->titleDraft.trimmed().isEmpty())
        setTitleDraft(QStringLiteral("Untitled meeting"));
    if (current)
        SET_SUMMARIZATION_PHASE(SummarizationPhase{SummarizationPhase::Kind::skipped, {}});
    if (d->summarizingNoteId == noteId)
        SET(summarizingNoteId, std::optional<QUuid>(), summarizingNoteIdChanged);
}

bool RecordingState::writeTranscriptJSON(const QString &sessionId, const QList<Segment> &segments, const QString &folder,
                                         double durationSeconds)
{
    const Transcript value{sessionId, durationSeconds, segments};
    QSaveFile file(QDir(folder).filePath(QStringLiteral("transcript.json")));
    QString failure;
    if (!file.open(QIODevice::WriteOnly))
        failure = file.errorString();
    else if (file.write(QJsonDocument(value.toJson()).toJson(QJsonDocument::Indented)) < 0)
        failure = file.errorString();
    else if (!file.commit())
        failure = file.errorString();
    if (failure.isEmpty())
        return true;
    file.cancelWriting();
    d->telemetry->systemLog(QStringLiteral("[RecordingState] failed to write transcript.json: ") + failure);
    return false;
}

void RecordingState::deleteSessionAudio(const QString &meWav, const QString &themWav)
{
    for (const QString &path : {meWav, themWav}) {
        if (!QFileInfo::exists(path))
            continue;
        QFile file(path);
        const QString name = QFileInfo(path).fileName();
        if (file.remove())
            d->log(Category::recording, QStringLiteral("deleted audio %1 (keep-audio off)").arg(name));
        else
            d->log(Category::recording, QStringLiteral("failed to delete %1: %2").arg(name, file.errorString()), Level::Error);
    }
}

// ---------------------------------------------------------------- summaries

void RecordingState::runSummarization(SummaryTrigger trigger, std::optional<QUuid> noteId, std::optional<QString> transcriptText,
                                      std::optional<QString> userNotes, std::optional<QList<Segment>> segments,
                                      std::optional<QString> title)
{
    const int generation = ++d->summaryGeneration;
    std::shared_ptr<SummaryGenerator> engine = d->summarizationEngine;
    if (!engine) {
        SET_SUMMARIZATION_PHASE(SummarizationPhase::failed(QStringLiteral("Summarization engine not bound")));
        d->telemetry->track(QStringLiteral("Dranivo Summary Failed"), {{QStringLiteral("error_type"), QStringLiteral("engine_not_bound")},
                                                                       {QStringLiteral("processing_seconds"), 0},
                                                                       {QStringLiteral("trigger"), triggerValue(trigger)}});
        d->telemetry->breadcrumb(QStringLiteral("summarization: engine not bound"), Category::summarization, {});
        emit summaryRunFinished();
        return;
    }

    const std::optional<QUuid> note = noteId ? noteId : d->summarizingNoteId ? d->summarizingNoteId : d->currentNoteId;
    const QString text = transcriptText.value_or(d->transcript);
    const QString notes = userNotes.value_or(d->userNotes);
    const QList<Segment> lines = segments.value_or(d->transcriptSegments);
    const QString runTitle = title.value_or(d->titleDraft);
    if (note) {
        SET(summarizingNoteId, note, summarizingNoteIdChanged);
        d->summarizingTitle = runTitle;
    }
    const double durationSeconds = lines.isEmpty() ? 0.0 : double(lines.back().endMs) / 1000.0;
    const QString durationLabel = formatDurationLabel(durationSeconds);
    const QString participants = d->participantsBlockProvider.available() ? d->participantsBlockProvider.function(note) : QString();
    const QDateTime date = d->sessionStartedAt.value_or(d->clock->now());
    const int notesLength = Graphemes::count(notes);
    const QDateTime processingStart = d->clock->now();
    SET_SUMMARIZATION_PHASE(SummarizationPhase{SummarizationPhase::Kind::loadingModel, {}});

    const auto isCurrent = [this, note] { return !note || note == d->currentNoteId; };
    const auto processingSeconds = [this, processingStart] {
        return roundHalfAway(processingStart.msecsTo(d->clock->now()) / 1000.0);
    };

    SET_SUMMARIZATION_PHASE(SummarizationPhase{SummarizationPhase::Kind::generating, {}});
    const QString prompt = engine->buildPrompt(text, notes, participants, durationLabel);
    // Weakly: an engine's pending reply must not keep the engine alive.
    const std::weak_ptr<SummaryGenerator> weakEngine = engine;
    whenReady(d->feedGate, engine->generate(prompt), [=, this](std::variant<QString, SummaryEngineFailure> outcome) {
        if (const QString *reply = std::get_if<QString>(&outcome)) {
            if (generation != d->summaryGeneration)
                return; // replaced or dismissed: nothing more from this run
            const NoteSummary summary = NoteSummary::parse(*reply, date, durationLabel);
            d->telemetry->track(QStringLiteral("Dranivo Summary Generated"),
                                {{QStringLiteral("duration_seconds"), roundHalfAway(durationSeconds)},
                                 {QStringLiteral("processing_seconds"), processingSeconds()},
                                 {QStringLiteral("manual_notes_characters"), qint64(notesLength)},
                                 {QStringLiteral("trigger"), triggerValue(trigger)}});
            if (note && d->onSummaryReady.available())
                d->onSummaryReady.function(*note, summary, runTitle);
            if (isCurrent()) {
                SET(noteSummary, std::optional<NoteSummary>(summary), noteSummaryChanged);
                SET_SUMMARIZATION_PHASE(SummarizationPhase{SummarizationPhase::Kind::done, {}});
            }
        } else {
            const SummaryEngineFailure &failure = std::get<SummaryEngineFailure>(outcome);
            if (isCurrent())
                SET_SUMMARIZATION_PHASE(SummarizationPhase::failed(failure.description));
            d->telemetry->track(QStringLiteral("Dranivo Summary Failed"), {{QStringLiteral("error_type"), failure.analyticsCode()},
                                                                           {QStringLiteral("processing_seconds"), processingSeconds()},
                                                                           {QStringLiteral("trigger"), triggerValue(trigger)}});
            d->telemetry->reportError(ReportedError{failure.typeName, failure.description}, Category::summarization,
                                      {{QStringLiteral("error_type"), failure.analyticsCode()}});
        }
        if (d->summarizingNoteId == note)
            SET(summarizingNoteId, std::optional<QUuid>(), summarizingNoteIdChanged);
        const auto done = [this] { emit summaryRunFinished(); };
        if (const auto engine = weakEngine.lock(); engine && d->deps.aggressiveModelMemory)
            whenReady(d->feedGate, engine->unloadUnlessKeptWarm(), done);
        else
            done();
    });
}

void RecordingState::retrySummary(SummaryTrigger trigger)
{
    if (d->status != Status::summarizing)
        return;
    SET(noteSummary, std::optional<NoteSummary>(), noteSummaryChanged);
    SET_SUMMARIZATION_PHASE(SummarizationPhase());
    runSummarization(trigger);
}

bool RecordingState::regenerateSummary(const Sample::Note &note, SummaryTrigger trigger)
{
    if (d->status != Status::idle)
        return false;
    QList<Segment> segments;
    if (note.transcript && !note.transcript->isEmpty()) {
        segments = *note.transcript;
    } else {
        std::optional<Transcript> file;
        if (note.sessionDirectory)
            file = readTranscriptFile(QDir(*note.sessionDirectory).filePath(QStringLiteral("transcript.json")));
        if (!file) {
            d->log(Category::summarization,
                   QStringLiteral("regenerate: no transcript for note ") + uuidText(note.id), Level::Error);
            return false;
        }
        if (file->segments.isEmpty())
            return false;
        segments = file->segments;
    }
    d->log(Category::summarization, QStringLiteral("regenerate summary for saved note ") + uuidText(note.id));
    runSummarization(trigger, note.id, speakerLabeledTranscript(segments), note.userNotes.value_or(QString()), segments, note.title);
    return true;
}

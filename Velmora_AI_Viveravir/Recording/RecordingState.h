#pragma once

#include "Recording/AudioMeter.h"
#include "Recording/State/RecordingPhases.h"
#include "Recording/State/RecordingServices.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct Segment;
struct Session;
struct Transcript;
struct NoteSummary;
namespace Sample {
struct Note;
}
class UserDefaults;
class VoiceActivityDetector;
class StreamingSpeechRecognizer;

// The one recording session of the application, from "start" to a finished
// transcript and summary. Lives on the main thread; screens and controllers
// read its properties and call its operations. Results leave it only through
// the host's callbacks, keyed by the note the host created for them.
class RecordingState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int focusLiveNoteRequests READ focusLiveNoteRequests WRITE setFocusLiveNoteRequests NOTIFY focusLiveNoteRequestsChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool resumingFromScheduled READ resumingFromScheduled NOTIFY statusChanged)
    Q_PROPERTY(AudioMeter *meter READ meter CONSTANT)
    Q_PROPERTY(QString transcript READ transcript NOTIFY transcriptChanged)
    // Each line as {"speaker", "text", "start_ms", "end_ms"}.
    Q_PROPERTY(QVariantList transcriptLines READ transcriptLines NOTIFY transcriptSegmentsChanged)
    Q_PROPERTY(bool hasNoteSummary READ hasNoteSummary NOTIFY noteSummaryChanged)
    Q_PROPERTY(QString noteSummaryTitle READ noteSummaryTitle NOTIFY noteSummaryChanged)
    Q_PROPERTY(QString noteSummaryMarkdown READ noteSummaryMarkdown NOTIFY noteSummaryChanged)
    Q_PROPERTY(QString userNotes READ userNotes WRITE setUserNotes NOTIFY userNotesChanged)
    Q_PROPERTY(QString titleDraft READ titleDraft WRITE setTitleDraft NOTIFY titleDraftChanged)
    Q_PROPERTY(QDateTime sessionStartedAt READ sessionStartedAt NOTIFY sessionStartedAtChanged)
    Q_PROPERTY(QDateTime pausedAt READ pausedAt NOTIFY pausedAtChanged)
    Q_PROPERTY(double totalPausedSeconds READ totalPausedSeconds NOTIFY totalPausedSecondsChanged)
    Q_PROPERTY(QString activeSessionId READ activeSessionId NOTIFY activeSessionChanged)
    Q_PROPERTY(QString activeSessionDirectory READ activeSessionDirectory NOTIFY activeSessionChanged)
    Q_PROPERTY(TranscriptionPhase transcriptionPhase READ transcriptionPhase NOTIFY transcriptionPhaseChanged)
    Q_PROPERTY(SummarizationPhase summarizationPhase READ summarizationPhase NOTIFY summarizationPhaseChanged)
    Q_PROPERTY(QString livePartialMe READ livePartialMe NOTIFY livePartialMeChanged)
    Q_PROPERTY(QString livePartialThem READ livePartialThem NOTIFY livePartialThemChanged)
    Q_PROPERTY(bool meSpeaking READ meSpeaking NOTIFY meSpeakingChanged)
    Q_PROPERTY(bool themSpeaking READ themSpeaking NOTIFY themSpeakingChanged)
    Q_PROPERTY(QUuid currentNoteId READ currentNoteIdOrNull WRITE setCurrentNoteIdFromQml NOTIFY currentNoteIdChanged)
    Q_PROPERTY(QUuid summarizingNoteId READ summarizingNoteIdOrNull NOTIFY summarizingNoteIdChanged)
    // What went wrong with the session's recording, for the note page; empty
    // while nothing did. Cleared by the next start and by a dismiss.
    Q_PROPERTY(QString recordingError READ recordingError NOTIFY recordingErrorChanged)

public:
    enum class Status { idle, scheduled, preparing, recording, paused, summarizing };
    Q_ENUM(Status)

    // Where a start, pause, resume or stop came from.
    enum class RecordingEntryPoint { mainWindow, floatingPanel, quickAccess };
    Q_ENUM(RecordingEntryPoint)

    // What started a summary run.
    enum class SummaryTrigger { automatic, manual, regenerate, debug };
    Q_ENUM(SummaryTrigger)

    using TranscriptionPhase = RecordingTranscriptionPhase;
    using SummarizationPhase = RecordingSummarizationPhase;
    using AutoStopOrigin = RecordingAutoStopOrigin;

    static QString entryPointValue(RecordingEntryPoint entryPoint);
    static QString triggerValue(SummaryTrigger trigger);

    // Side 0 is "me" (microphone), side 1 "them" (system audio).
    enum Side { me = 0, them = 1 };

    struct Dependencies
    {
        std::shared_ptr<MicrophoneCapture> recorder;
        std::shared_ptr<SystemAudioSource> systemCapture;
        EchoCancellationFactory makeEchoCanceller;
        // Makes each side's streaming recogniser; empty: the platform's.
        std::function<std::unique_ptr<StreamingSpeechRecognizer>()> makeRecognizer;
        // The far end's ("them"), where it differs; empty: makeRecognizer's
        // when that is set, else the platform's for the far end.
        std::function<std::unique_ptr<StreamingSpeechRecognizer>()> makeFarEndRecognizer;
        // Transcribes recordings recovered after a crash; empty:
        // makeRecognizer's, else the platform's.
        std::function<std::unique_ptr<StreamingSpeechRecognizer>()> makeRecoveryRecognizer;
        // Creates the voice-activity detector shared by both sides.
        std::function<std::variant<std::shared_ptr<VoiceActivityDetector>, QString>()> makeDetector;
        // The speech model's folder, asked at every start.
        std::function<QString()> speechModelFolder;
        // Where session folders are made ("<data folder>/sessions").
        QString sessionsRoot;
        // Holds "debug.keepAudio.v1"; none reads as false.
        UserDefaults *defaults = nullptr;
        RecordingClock *clock = nullptr;         // none: the system clock
        RecordingTelemetry *telemetry = nullptr; // none: the shared one
        bool aggressiveModelMemory = true;
    };

    explicit RecordingState(Dependencies dependencies, QObject *parent = nullptr);
    ~RecordingState() override;

    // Operations. All return at once; slow work runs on the engines' workers.
    Q_INVOKABLE void startRecording(RecordingEntryPoint from, const QString &initialNotes = QString());
    Q_INVOKABLE void togglePause(RecordingEntryPoint from);
    Q_INVOKABLE void stopRecording(RecordingEntryPoint from);
    Q_INVOKABLE void dismissSession();
    // The rule of every single record command: stop while recording or
    // paused, nothing while preparing, otherwise start.
    Q_INVOKABLE void toggleRecording(RecordingEntryPoint from);
    bool prepareCalendarNote(const QString &eventId, const QString &title, const QDateTime &start,
                             const std::optional<QDateTime> &end, const std::optional<QUrl> &meetingURL);
    Q_INVOKABLE bool prepareBlankNote();
    Q_INVOKABLE int elapsedSeconds(const QDateTime &at) const;
    Q_INVOKABLE void retrySummary(SummaryTrigger trigger);
    bool regenerateSummary(const Sample::Note &note, SummaryTrigger trigger);
    // Session folders a crash left with audio and no note: each is
    // transcribed from its recordings on a worker of its own, in order; its
    // "transcript.json" is written and it is handed to `store`, which makes
    // the note and says whether it did. The recordings go once both are
    // done, unless the user keeps them. A folder whose speech model cannot
    // be loaded stays as it is, for a later start.
    void recoverSessions(const QList<Session> &sessions, std::function<bool(const Session &, const Transcript &)> store);

    // Host callbacks. Each is dropped (counts as absent) once its host is gone.
    void setParticipantsBlockProvider(QObject *host, std::function<QString(std::optional<QUuid>)> provider);
    void setCreateProcessingNote(QObject *host, std::function<std::optional<QUuid>()> create);
    void setOnTranscriptReady(QObject *host, std::function<void(const QUuid &, const QList<Segment> &)> ready);
    void setOnSummaryReady(QObject *host, std::function<void(const QUuid &, const NoteSummary &, const QString &)> ready);
    void setLibraryNoteCountProvider(QObject *host, std::function<int()> provider);
    // Bound by the start-up wiring. Unbound: true; bound but owner gone: false.
    void setIsSummaryModelReady(QObject *owner, std::function<bool()> ready);
    void setIsAutoSummarizeEnabled(QObject *owner, std::function<bool()> enabled);
    void setSummarizationEngine(std::shared_ptr<SummaryGenerator> engine);

    // Published fields.
    int focusLiveNoteRequests() const;
    void setFocusLiveNoteRequests(int value);
    Status status() const;
    bool resumingFromScheduled() const;
    AudioMeter *meter() const;
    QList<float> micLevels() const;
    float systemLevel() const;
    QString transcript() const;
    QList<Segment> transcriptSegments() const;
    QVariantList transcriptLines() const;
    // Returns once the capture worker has handed every buffer delivered so
    // far to both sides; for callers that deliver faster than real time.
    void waitForCaptureHandOff();
    // That, and then once both recognisers have taken in what they were
    // handed, so the lines of the pauses heard in it are on their way.
    void waitForLiveHandOff();
    std::optional<NoteSummary> noteSummary() const;
    bool hasNoteSummary() const;
    QString noteSummaryTitle() const;
    QString noteSummaryMarkdown() const;
    QString userNotes() const;
    void setUserNotes(const QString &notes);
    QString titleDraft() const;
    void setTitleDraft(const QString &title);
    QDateTime sessionStartedAt() const; // invalid: none
    QDateTime pausedAt() const;         // invalid: none
    double totalPausedSeconds() const;
    // The length of audio the last stop captured (pauses left out), fixed at
    // the stop; 0 before a first stop and after each start.
    double capturedSeconds() const;
    std::optional<Session> activeSession() const;
    QString activeSessionId() const;
    QString activeSessionDirectory() const;
    std::optional<QString> calendarEventId() const;
    std::optional<QString> calendarEventTitle() const;
    std::optional<QDateTime> calendarEventStart() const;
    std::optional<QDateTime> calendarEventEnd() const;
    std::optional<QUrl> calendarEventMeetingURL() const;
    std::optional<AutoStopOrigin> autoStopOrigin() const;
    void setAutoStopOrigin(const std::optional<AutoStopOrigin> &origin);
    TranscriptionPhase transcriptionPhase() const;
    SummarizationPhase summarizationPhase() const;
    QString livePartialMe() const;
    QString livePartialThem() const;
    bool meSpeaking() const;
    bool themSpeaking() const;
    std::optional<QUuid> currentNoteId() const;
    void setCurrentNoteId(const std::optional<QUuid> &id);
    std::optional<Sample::Note> openNote() const;
    // A summary the user edited on the live note before the note was
    // stored; whoever stores the note applies it and clears it.
    std::optional<QString> pendingSummaryMarkdown() const;
    void setPendingSummaryMarkdown(const std::optional<QString> &markdown);
    void setOpenNote(const std::optional<Sample::Note> &note);
    std::optional<QUuid> summarizingNoteId() const;
    QString summarizingTitle() const;
    QString recordingError() const;

signals:
    void focusLiveNoteRequestsChanged();
    void statusChanged();
    void transcriptChanged();
    void transcriptSegmentsChanged();
    void noteSummaryChanged();
    void userNotesChanged();
    void titleDraftChanged();
    void sessionStartedAtChanged();
    void pausedAtChanged();
    void totalPausedSecondsChanged();
    void activeSessionChanged();
    void autoStopOriginChanged();
    void transcriptionPhaseChanged();
    void summarizationPhaseChanged();
    void livePartialMeChanged();
    void livePartialThemChanged();
    void meSpeakingChanged();
    void themSpeakingChanged();
    void currentNoteIdChanged();
    void openNoteChanged();
    void pendingSummaryMarkdownChanged();
    void summarizingNoteIdChanged();
    void recordingErrorChanged();
    // Diagnostics: a side's pause detector reported finished speech; one live
    // tick ran to its end; the closing processing of a stop handed its
    // transcript over; a summary run ended (any outcome).
    void pauseDetected(int side);
    void liveTickFinished();
    void afterStopFinished();
    void summaryRunFinished();
    // Diagnostics: one folder given to recoverSessions() is done with;
    // `stored` when it became a note.
    void sessionRecovered(const QString &folder, bool stored);
    // Diagnostics: a start's recognisers and pause detector have loaded, or
    // failed to; `failure` holds the reasons, empty when all loaded.
    void liveModelsLoaded(bool recognizersLoaded, bool pauseDetectorLoaded, const QString &failure);

private:
    QUuid currentNoteIdOrNull() const;
    void setCurrentNoteIdFromQml(const QUuid &id);
    QUuid summarizingNoteIdOrNull() const;

    struct Private;
    std::unique_ptr<Private> d;
};

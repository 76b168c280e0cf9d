#pragma once

#include "Foundation/DelayScheduler.h"
#include "NoteData/NoteSummary.h"
#include "NoteData/Transcript.h"
#include "Recording/RecordingSurface.h"

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A recording with no microphone, recogniser or model.
//
// Scripted (made in QML, for the tests) it moves only when told: start, pause
// and stop act at once (stop leaves it summarizing until finish()), each call
// is noted in `calls`, and the levels and the start time are whatever a test
// sets.
//
// Live (the gallery's) timed mock tasks fill its fields: a level animator
// moves 24 meter bars, a streamer voices canned lines for the two sides in
// turn, a processing sequence walks the phases after a stop and a summarizer
// hands over what the injected summary maker writes. All of them run on one
// injected scheduler, clock and random source.
class MockRecordingSurface : public RecordingSurface
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<float> levels READ levels WRITE setLevels NOTIFY levelsChanged)
    Q_PROPERTY(QDateTime startedAt READ startedAt WRITE setStartedAt NOTIFY startedAtChanged)
    Q_PROPERTY(int pausedSeconds MEMBER m_pausedSeconds NOTIFY startedAtChanged)
    Q_PROPERTY(bool active READ active NOTIFY statusChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY statusChanged)
    // "start <entry point> <notes>", "pause <entry point>", "stop <entry point>", "focus".
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
    Q_PROPERTY(int statusValue READ statusValue NOTIFY statusChanged)
    Q_PROPERTY(QString statusName READ statusName NOTIFY statusChanged)
    Q_PROPERTY(QVariantList audioLevels READ audioLevelList NOTIFY levelsChanged)
    Q_PROPERTY(QString transcript READ transcript NOTIFY transcriptChanged)
    Q_PROPERTY(int segmentCount READ segmentCount NOTIFY transcriptChanged)
    Q_PROPERTY(QString speakingSpeaker READ speakingSpeakerName NOTIFY speakingSpeakerChanged)
    Q_PROPERTY(Phase transcriptionPhase READ transcriptionPhase NOTIFY transcriptionPhaseChanged)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY noteSummaryChanged)
    Q_PROPERTY(QString summaryTitle READ summaryTitle NOTIFY noteSummaryChanged)
    Q_PROPERTY(QString userNotes READ userNotes WRITE setUserNotes NOTIFY userNotesChanged)
    Q_PROPERTY(QString titleDraft READ titleDraft WRITE setTitleDraft NOTIFY titleDraftChanged)
    Q_PROPERTY(bool isDetached READ isDetached WRITE setDetached NOTIFY isDetachedChanged)
    Q_PROPERTY(int focusLiveNoteRequests READ focusLiveNoteRequests WRITE setFocusLiveNoteRequests NOTIFY focusLiveNoteRequestsChanged)

public:
    enum class Phase { idle, loadingModel, transcribingMic, transcribingSystem, merging, writingFile, done, failed };
    Q_ENUM(Phase)

    struct Session
    {
        QString id;      // an upper-case UUID
        QUrl directory;  // <temp>/VelmoraMockSessions/<id>/, never created
        bool operator==(const Session &) const = default;
    };

    struct Live
    {
        DelayScheduler *scheduler = nullptr;     // the main thread's timers when none
        std::function<QDateTime()> now;          // the system clock when empty
        QRandomGenerator *random = nullptr;      // the system's source when none
        QString temporaryFolder;                 // the system's when empty
        // The summary a finished recording gets, written at the given time;
        // with none the recording stays summarizing.
        std::function<NoteSummary(const QDateTime &)> summarize;
    };

    static constexpr int barCount = 24;
    static constexpr std::chrono::milliseconds startDelay{350};
    static const QStringList &cannedLines();
    // 1.4 s plus 0.16 s a word, at most 9 s.
    static std::chrono::milliseconds speakingTime(const QString &text);

    // Scripted.
    explicit MockRecordingSurface(QObject *parent = nullptr);
    // Live.
    explicit MockRecordingSurface(Live live, QObject *parent = nullptr);
    ~MockRecordingSurface() override;

    bool isLive() const { return m_live; }

    // The live operations the reference screens call.
    void prepareBlankNote(const std::optional<QString> &title, const std::optional<QUuid> &folderId);
    Q_INVOKABLE void startRecording(const QString &userNotes = QString());
    Q_INVOKABLE void togglePauseRecording();
    Q_INVOKABLE void stopRecording();
    Q_INVOKABLE void dismissSession();
    Q_INVOKABLE void regenerateSummary();

    Status status() const override { return m_status; }
    QDateTime startedAt() const override { return m_sessionStartedAt.value_or(QDateTime()); }
    // Seconds since the start less the scripted paused seconds; live, paused
    // time counts, as the mock stream's times do.
    int elapsedSeconds(const QDateTime &at) const override;
    QList<float> levels() const override { return m_audioLevels; }
    void start(EntryPoint from, const QString &initialNotes) override;
    void togglePause(EntryPoint from) override;
    void stop(EntryPoint from) override;
    void focusLiveNote() override;

    // Scripted: the status, levels and start time as a test puts them.
    void setStatus(Status status);
    void setLevels(const QList<float> &levels);
    void setStartedAt(const QDateTime &at);
    bool active() const { return m_status == Status::recording || m_status == Status::paused; }
    bool paused() const { return m_status == Status::paused; }
    QStringList calls() const { return m_calls; }

    // The other states a scripted recording passes through.
    Q_INVOKABLE void schedule() { setStatus(Status::scheduled); }
    Q_INVOKABLE void prepare() { setStatus(Status::preparing); }
    Q_INVOKABLE void record() { setStatus(Status::recording); }
    Q_INVOKABLE void finish() { setStatus(Status::idle); }

    int statusValue() const { return int(m_status); }
    QString statusName() const;
    QVariantList audioLevelList() const;
    QString transcript() const { return m_transcript; }
    const QList<Segment> &transcriptSegments() const { return m_segments; }
    int segmentCount() const { return int(m_segments.size()); }
    QString interimTranscript() const { return m_interim; }
    std::optional<Speaker> speakingSpeaker() const { return m_speaking; }
    QString speakingSpeakerName() const { return m_speaking ? speakerRawValue(*m_speaking) : QString(); }
    Phase transcriptionPhase() const { return m_phase; }
    // The segments that `done` carries.
    int phaseSegments() const { return m_phaseSegments; }
    const std::optional<NoteSummary> &noteSummary() const { return m_summary; }
    bool hasSummary() const { return m_summary.has_value(); }
    QString summaryTitle() const { return m_summary ? m_summary->title : QString(); }
    QString userNotes() const { return m_userNotes; }
    void setUserNotes(const QString &notes);
    QString titleDraft() const { return m_titleDraft; }
    void setTitleDraft(const QString &title);
    bool isDetached() const { return m_detached; }
    void setDetached(bool detached);
    int focusLiveNoteRequests() const { return m_focusLiveNoteRequests; }
    void setFocusLiveNoteRequests(int requests);
    bool resumingFromScheduled() const { return m_resumingFromScheduled; }
    std::optional<QString> scheduledTitle() const { return m_scheduledTitle; }
    std::optional<QUuid> scheduledFolderId() const { return m_scheduledFolderId; }
    std::optional<QDateTime> sessionStartedAt() const { return m_sessionStartedAt; }
    const std::optional<Session> &activeSession() const { return m_session; }
    Session makeSession() const;

    // Which mock tasks run (for tests).
    bool levelAnimatorRunning() const { return bool(m_levelAnimator); }
    bool streamerRunning() const { return bool(m_streamer); }
    bool summarizerRunning() const { return bool(m_summarizer); }

signals:
    void startedAtChanged();
    void callsChanged();
    void transcriptChanged();
    void speakingSpeakerChanged();
    void transcriptionPhaseChanged();
    void noteSummaryChanged();
    void userNotesChanged();
    void titleDraftChanged();
    void isDetachedChanged();
    void focusLiveNoteRequestsChanged();
    void sessionChanged();

private:
    void note(const QString &call);
    QDateTime now() const;
    qint64 elapsedMs() const;
    void setSpeaking(std::optional<Speaker> speaker);
    void setPhase(Phase phase, int segments = 0);
    void setSummary(std::optional<NoteSummary> summary);
    void setSessionStartedAt(std::optional<QDateTime> at);
    void clearLiveText();

    void levelTick();
    void beginUtterance();
    void pollUtterance();
    void stopStreamer();
    void runLater(std::chrono::milliseconds delay, std::function<void()> fn);
    void regenerateSummaryNow();

    bool m_live = false;
    DelayScheduler &m_scheduler;
    std::function<QDateTime()> m_now;
    QRandomGenerator *m_random;
    QString m_temporaryFolder;
    std::function<NoteSummary(const QDateTime &)> m_summarize;

    Status m_status = Status::idle;
    QList<float> m_audioLevels;
    int m_pausedSeconds = 0;
    QStringList m_calls;
    QString m_transcript;
    QList<Segment> m_segments;
    QString m_interim;
    std::optional<Speaker> m_speaking;
    Phase m_phase = Phase::idle;
    int m_phaseSegments = 0;
    std::optional<NoteSummary> m_summary;
    QString m_userNotes;
    QString m_titleDraft;
    bool m_detached = false;
    int m_focusLiveNoteRequests = 0;
    bool m_resumingFromScheduled = false;
    std::optional<QString> m_scheduledTitle;
    std::optional<QUuid> m_scheduledFolderId;
    std::optional<QDateTime> m_sessionStartedAt;
    std::optional<Session> m_session;

    // The slots: at most one pending step each; stopping one cancels it.
    std::unique_ptr<ScheduledCall> m_levelAnimator;
    std::unique_ptr<ScheduledCall> m_streamer;
    std::unique_ptr<ScheduledCall> m_summarizer;
    // The start delays and processing steps, which nothing cancels but the
    // recording's end.
    struct Pending
    {
        std::shared_ptr<bool> ran;
        std::unique_ptr<ScheduledCall> call;
    };
    std::vector<Pending> m_unslotted;

    // The streamer's run: turns, line cursor and the utterance being spoken.
    int m_turn = 0;
    int m_cursor = 0;
    QString m_utterance;
    Speaker m_utteranceSpeaker = Speaker::them;
    qint64 m_utteranceStartMs = 0;
    QDateTime m_utteranceEnd;
};

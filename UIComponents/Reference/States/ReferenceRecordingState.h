#pragma once

#include "Foundation/DelayScheduler.h"
#include "NoteData/NoteSummary.h"
#include "NoteData/Transcript.h"
#include "Recording/RecordingSurface.h"

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The reference build's recording: the same statuses as the application's,
// with no microphone, recogniser or model. Timed mock tasks fill its fields
// instead: a level animator moves 24 meter bars, a streamer voices canned
// lines for the two sides in turn, a processing sequence walks the phases
// after a stop and a summarizer hands over the canned summary. All of them
// run on one injected scheduler, clock and random source.
class ReferenceRecordingState : public RecordingSurface
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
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

    struct Dependencies
    {
        DelayScheduler *scheduler = nullptr;     // the main thread's timers when none
        std::function<QDateTime()> now;          // the system clock when empty
        QRandomGenerator *random = nullptr;      // the system's source when none
        QString temporaryFolder;                 // the system's when empty
    };

    static constexpr int barCount = 24;
    static constexpr std::chrono::milliseconds startDelay{350};
    static const QStringList &cannedLines();
    // 1.4 s plus 0.16 s a word, at most 9 s.
    static std::chrono::milliseconds speakingTime(const QString &text);

    explicit ReferenceRecordingState(QObject *parent = nullptr);
    explicit ReferenceRecordingState(Dependencies deps, QObject *parent = nullptr);
    ~ReferenceRecordingState() override;

    // The operations the reference screens call.
    void prepareBlankNote(const std::optional<QString> &title, const std::optional<QUuid> &folderId);
    Q_INVOKABLE void startRecording(const QString &userNotes = QString());
    Q_INVOKABLE void togglePauseRecording();
    Q_INVOKABLE void stopRecording();
    Q_INVOKABLE void dismissSession();
    Q_INVOKABLE void regenerateSummary();

    // RecordingSurface, for the shared views (overlay, quick access).
    Status status() const override { return m_status; }
    QDateTime startedAt() const override { return m_sessionStartedAt.value_or(QDateTime()); }
    // Seconds since the start; paused time counts, as the mock stream's times do.
    int elapsedSeconds(const QDateTime &at) const override;
    QList<float> levels() const override { return m_audioLevels; }
    void start(EntryPoint, const QString &initialNotes) override { startRecording(initialNotes); }
    void togglePause(EntryPoint) override { togglePauseRecording(); }
    void stop(EntryPoint) override { stopRecording(); }
    void focusLiveNote() override { setFocusLiveNoteRequests(m_focusLiveNoteRequests + 1); }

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
    QDateTime now() const;
    qint64 elapsedMs() const;
    void setStatus(Status status);
    void setLevels(QList<float> levels);
    void setSpeaking(std::optional<Speaker> speaker);
    void setPhase(Phase phase, int segments = 0);
    void setSummary(std::optional<NoteSummary> summary);
    void clearLiveText();

    void levelTick();
    void beginUtterance();
    void pollUtterance();
    void stopStreamer();
    void runLater(std::chrono::milliseconds delay, std::function<void()> fn);
    void regenerateSummaryNow();

    DelayScheduler &m_scheduler;
    std::function<QDateTime()> m_now;
    QRandomGenerator *m_random;
    QString m_temporaryFolder;

    Status m_status = Status::idle;
    QList<float> m_audioLevels = QList<float>(barCount, 0.0f);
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
    // state's end.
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

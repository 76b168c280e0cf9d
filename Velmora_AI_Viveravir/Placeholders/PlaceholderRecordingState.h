/*
 * Keeps a recording session's fields in memory and answers the shell's reads straight from them,
 * with separate setters so a test can put the object in a chosen state. Operations and setters
 * write the same members, so a getter shows whichever wrote last. Callbacks from the host sit in
 * Hosted slots that check, at call time, whether their owner still exists. The call log, the
 * install count and the last calendar preparation are records to assert on.
 */
#pragma once

#include "NoteData/Session.h"
#include "NoteData/Transcript.h"
#include "Placeholders/RecordingStateInterface.h"

#include <QPointer>
#include <QStringList>

// Stands in for the recording session until capture and transcription join
// the application: it holds the published fields, follows the status rules of
// the operations without capturing anything, and calls the host callbacks
// when told to finish a capture. Tests drive it through its setters.
class PlaceholderRecordingState : public RecordingStateInterface
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    explicit PlaceholderRecordingState(Clock clock = {}, QObject *parent = nullptr);

    Status status() const override { return m_status; }
    bool resumingFromScheduled() const override { return m_resumingFromScheduled; }
    QDateTime sessionStartedAt() const override { return m_sessionStartedAt; }
    QString titleDraft() const override { return m_titleDraft; }
    QString userNotes() const override { return m_userNotes; }
    QList<Segment> transcriptSegments() const override { return m_segments; }
    std::optional<Session> activeSession() const override { return m_activeSession; }
    std::optional<QString> calendarEventId() const override { return m_eventId; }
    std::optional<QString> calendarEventTitle() const override { return m_eventTitle; }
    std::optional<QDateTime> calendarEventStart() const override { return m_eventStart; }
    std::optional<QUuid> currentNoteId() const override { return m_currentNoteId; }
    void setCurrentNoteId(const std::optional<QUuid> &id) override;
    int focusLiveNoteRequests() const override { return m_focusRequests; }
    void setFocusLiveNoteRequests(int value) override;
    SummarizationPhase summarizationPhase() const override { return m_phase; }
    std::optional<QUuid> summarizingNoteId() const override { return m_summarizingNoteId; }

    void startRecording(RecordingEntryPoint from) override;
    void stopRecording(RecordingEntryPoint from) override;
    void dismissSession() override;
    bool prepareBlankNote() override;
    bool prepareCalendarNote(const QString &eventId, const QString &title, const QDateTime &start,
                             const std::optional<QDateTime> &end, const std::optional<QUrl> &meetingURL) override;

    void setParticipantsBlockProvider(QObject *host, std::function<QString(std::optional<QUuid>)> provider) override;
    void setLibraryNoteCountProvider(QObject *host, std::function<int()> provider) override;
    void setOnSummaryReady(QObject *host, std::function<void(const QUuid &, const NoteSummary &, const QString &)> ready) override;
    void setCreateProcessingNote(QObject *host, std::function<std::optional<QUuid>()> create) override;
    void setOnTranscriptReady(QObject *host, std::function<void(const QUuid &, const QList<Segment> &)> ready) override;
    void setIsSummaryModelReady(QObject *owner, std::function<bool()> ready) override;
    void setIsAutoSummarizeEnabled(QObject *owner, std::function<bool()> enabled) override;
    // Shares ownership of the engine, but nothing in this class runs it; it is held for
    // summarizationEngine() to hand out.
    void setSummarizationEngine(std::shared_ptr<SummarizationEngine> engine) override { m_engine = std::move(engine); }

    // Setters of the published fields.
    void setStatus(Status status);
    void setResumingFromScheduled(bool value);
    void setSessionStartedAt(const QDateTime &at);
    void setTitleDraft(const QString &title);
    // Emits nothing: the interface declares no change signal for the notes, the segments, the
    // session or the calendar event, so readers have to fetch them again.
    void setUserNotes(const QString &notes) { m_userNotes = notes; }
    void setTranscriptSegments(const QList<Segment> &segments) { m_segments = segments; }
    void setActiveSession(const std::optional<Session> &session) { m_activeSession = session; }
    void setCalendarEvent(const std::optional<QString> &id, const std::optional<QString> &title,
                          const std::optional<QDateTime> &start);
    void setSummarizationPhase(SummarizationPhase phase);
    void setSummarizingNoteId(const std::optional<QUuid> &id);

    // The host side of a finished capture, as the recording state calls it.
    // Asks for the processing note when there is no current note; the note
    // the rest of the run is for.
    std::optional<QUuid> finishCapture();
    // 0 can mean that no provider is live as well as that the provider counted no notes.
    int libraryNoteCount() const;
    // An empty note is passed on to the provider as it is; without a live provider the block is an
    // empty string.
    QString participantsBlock(const std::optional<QUuid> &note) const;
    // Needs a current note and a live callback; otherwise the segments are dropped without a sign
    // to the caller. They are not written to m_segments either way.
    void deliverTranscript(const QList<Segment> &segments);
    void deliverSummary(const NoteSummary &summary, const QString &title);

    // What callers did, for tests: operation names in call order.
    const QStringList &calls() const { return m_calls; }
    int callbackInstallCount() const { return m_installs; }
    bool isSummaryModelReady() const;
    bool isAutoSummarizeEnabled() const;
    // Borrowed pointer, null until an engine is set; a later setSummarizationEngine may destroy
    // what it points to.
    SummarizationEngine *summarizationEngine() const { return m_engine.get(); }
    struct CalendarPreparation
    {
        QString eventId;
        QString title;
        QDateTime start;
        std::optional<QDateTime> end;
        std::optional<QUrl> meetingURL;
    };
    // Empty until the first accepted prepareCalendarNote; a call refused during a capture leaves
    // the earlier value.
    const std::optional<CalendarPreparation> &lastCalendarPreparation() const { return m_lastCalendar; }

private:
    // A callback tied to the life of a QObject. QPointer turns null when that object is destroyed,
    // so live() becomes false and the function, which may have captured the object, is no longer
    // called. `set` stays true after that, which lets isSummaryModelReady tell an owner that has
    // gone from a binding that was never made. The setters fill it as {host, true, fn}, so the
    // member order matters.
    template <typename F>
    struct Hosted
    {
        QPointer<QObject> host;
        bool set = false;
        F fn;
        bool live() const { return set && host && fn; }
    };
    bool captureActive() const;

    Clock m_clock;
    Status m_status = Status::idle;
    bool m_resumingFromScheduled = false;
    QDateTime m_sessionStartedAt;
    QString m_titleDraft;
    QString m_userNotes;
    QList<Segment> m_segments;
    std::optional<Session> m_activeSession;
    std::optional<QString> m_eventId;
    std::optional<QString> m_eventTitle;
    std::optional<QDateTime> m_eventStart;
    std::optional<QUuid> m_currentNoteId;
    int m_focusRequests = 0;
    // stopRecording leaves this alone, so the status can be summarizing while the phase is still
    // idle.
    SummarizationPhase m_phase = SummarizationPhase::idle;
    std::optional<QUuid> m_summarizingNoteId;
    std::shared_ptr<SummarizationEngine> m_engine;
    std::optional<CalendarPreparation> m_lastCalendar;

    Hosted<std::function<QString(std::optional<QUuid>)>> m_participants;
    Hosted<std::function<int()>> m_noteCount;
    Hosted<std::function<void(const QUuid &, const NoteSummary &, const QString &)>> m_summaryReady;
    Hosted<std::function<std::optional<QUuid>()>> m_createNote;
    Hosted<std::function<void(const QUuid &, const QList<Segment> &)>> m_transcriptReady;
    Hosted<std::function<bool()>> m_summaryModelReady;
    Hosted<std::function<bool()>> m_autoSummarize;
    int m_installs = 0;
    // Refused calls are logged as well, since each operation appends its name before it checks the
    // status.
    QStringList m_calls;
};

/*
 * Puts an abstract surface between the note page and the recording, so phases can be computed from
 * any implementation. Readers pull current values through const getters and learn of changes from
 * two signals that carry no data; commands go the other way through the setters and the recording
 * calls. RecordingStateSession implements it by forwarding to a RecordingState it refers to but
 * does not own.
 */
#pragma once

#include "NoteData/Note.h"
#include "NoteData/NoteSummary.h"
#include "Recording/RecordingState.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

// A forward declaration is enough, as the meter is passed on here by pointer.
class AudioMeter;

// What the note page reads of the recording session and asks of it. The
// application's one is the recording state itself (RecordingStateSession);
// tests put any status, phase and summary combination behind it.
class NoteRecordingSession : public QObject
{
    Q_OBJECT
public:
    using Status = RecordingState::Status;
    using SummarizationKind = RecordingSummarizationPhase::Kind;
    using SummaryTrigger = RecordingState::SummaryTrigger;

    using QObject::QObject;

    // Leads the live page's phase: scheduled and summarizing are told apart in NotePhase::compute,
    // and any other status shows as recording.
    virtual Status status() const = 0;
    // Skipped lets a live note become ready without a summary, so it must be reported for a stop
    // that will produce none, or the page stays in processing.
    virtual SummarizationKind summarizationPhase() const = 0;
    virtual bool transcriptionDone() const = 0;
    // Empty until the summary exists; while summarizing, that absence is what keeps the page in
    // processing.
    virtual std::optional<NoteSummary> noteSummary() const = 0;
    // Title for a live note whose summary was skipped, used when the page's own draft is blank or
    // still the placeholder.
    virtual QString titleDraft() const = 0;
    virtual void setTitleDraft(const QString &title) = 0;
    virtual QString userNotes() const = 0;
    virtual void setUserNotes(const QString &notes) = 0;
    // Time order matters: the memo key reads the first segment's start and the last one's end to
    // notice a changed list.
    virtual QList<Segment> transcriptSegments() const = 0;
    virtual QString livePartialMe() const = 0;
    virtual QString livePartialThem() const = 0;
    virtual bool meSpeaking() const = 0;
    virtual bool themSpeaking() const = 0;
    // Start, end and link are optional one by one, so a caller cannot infer one from another.
    virtual std::optional<QDateTime> calendarEventStart() const = 0;
    virtual std::optional<QDateTime> calendarEventEnd() const = 0;
    virtual std::optional<QUrl> calendarEventMeetingURL() const = 0;
    // A summary edited on the live note before the note exists.
    virtual std::optional<QString> pendingSummaryMarkdown() const = 0;
    // Passing nullopt drops the edit and brings the summary's own text back; an empty string
    // counts as an edit and shows an empty summary.
    virtual void setPendingSummaryMarkdown(const std::optional<QString> &markdown) = 0;
    virtual std::optional<QString> sessionDirectory() const = 0;
    virtual std::optional<QUuid> currentNoteId() const = 0;
    // Compared with the id of the stored note on the page: a match shows processingDetached
    // instead of ready, and any other note is unaffected.
    virtual std::optional<QUuid> summarizingNoteId() const = 0;
    virtual AudioMeter *meter() const = 0;
    // The caller supplies the moment, so the page's replaceable clock also governs the elapsed
    // time.
    virtual int elapsedSeconds(const QDateTime &at) const = 0;
    // The audio the last stop captured, in seconds (0 before a stop).
    virtual double capturedSeconds() const = 0;
    // When the session's recording began (invalid: not known or none).
    virtual QDateTime sessionStartedAt() const { return {}; }
    // Why the recording is incomplete (a file stopped taking audio); empty when it is not.
    virtual QString recordingError() const { return {}; }
    virtual void setOpenNote(const std::optional<Sample::Note> &note) = 0;

    // Commands from the main window.
    // initialNotes: what the user wrote while the note was prepared.
    virtual void startRecording(const QString &initialNotes) = 0;
    virtual void togglePause() = 0;
    virtual void stopRecording() = 0;
    // Takes no note, so it acts on what the session itself holds; regenerateSummary is given the
    // stored note to work on.
    virtual void retrySummary(SummaryTrigger trigger) = 0;
    // The result has to be checked by the caller, since a refusal is reported through it and not
    // through a signal declared here.
    virtual bool regenerateSummary(const Sample::Note &note, SummaryTrigger trigger) = 0;

signals:
    // Separate from contentChanged, so a listener that recomputes the phase needs both
    // connections.
    void statusChanged();
    // Any other field the page reads.
    void contentChanged();
};

// The recording state behind the page's session surface.
class RecordingStateSession final : public NoteRecordingSession
{
    Q_OBJECT
public:
    // Hooks up the signals on construction; changes made to the state before that are not
    // replayed, so read the getters once after connecting.
    explicit RecordingStateSession(RecordingState &state, QObject *parent = nullptr);

    // The getters read the state on each call and cache nothing, so a value fetched inside a
    // change handler is the state's current one.
    Status status() const override { return m_state.status(); }
    // Passes on the kind alone; whatever else the phase object carries stays behind in the state.
    SummarizationKind summarizationPhase() const override { return m_state.summarizationPhase().kind; }
    bool transcriptionDone() const override;
    std::optional<NoteSummary> noteSummary() const override { return m_state.noteSummary(); }
    QString titleDraft() const override { return m_state.titleDraft(); }
    void setTitleDraft(const QString &title) override { m_state.setTitleDraft(title); }
    QString userNotes() const override { return m_state.userNotes(); }
    void setUserNotes(const QString &notes) override { m_state.setUserNotes(notes); }
    QList<Segment> transcriptSegments() const override { return m_state.transcriptSegments(); }
    QString livePartialMe() const override { return m_state.livePartialMe(); }
    QString livePartialThem() const override { return m_state.livePartialThem(); }
    bool meSpeaking() const override { return m_state.meSpeaking(); }
    bool themSpeaking() const override { return m_state.themSpeaking(); }
    std::optional<QDateTime> calendarEventStart() const override { return m_state.calendarEventStart(); }
    std::optional<QDateTime> calendarEventEnd() const override { return m_state.calendarEventEnd(); }
    std::optional<QUrl> calendarEventMeetingURL() const override { return m_state.calendarEventMeetingURL(); }
    std::optional<QString> pendingSummaryMarkdown() const override { return m_state.pendingSummaryMarkdown(); }
    void setPendingSummaryMarkdown(const std::optional<QString> &markdown) override
    {
        m_state.setPendingSummaryMarkdown(markdown);
    }
    std::optional<QString> sessionDirectory() const override;
    std::optional<QUuid> currentNoteId() const override { return m_state.currentNoteId(); }
    std::optional<QUuid> summarizingNoteId() const override { return m_state.summarizingNoteId(); }
    AudioMeter *meter() const override { return m_state.meter(); }
    int elapsedSeconds(const QDateTime &at) const override { return m_state.elapsedSeconds(at); }
    double capturedSeconds() const override { return m_state.capturedSeconds(); }
    // Replaces the base's invalid default, which would make NotePhase::recordingDate fall back to
    // the current time.
    QDateTime sessionStartedAt() const override { return m_state.sessionStartedAt(); }
    QString recordingError() const override { return m_state.recordingError(); }
    void setOpenNote(const std::optional<Sample::Note> &note) override { m_state.setOpenNote(note); }

    void startRecording(const QString &initialNotes) override
    {
        // Start, pause and stop all name the main window as their entry point, because this
        // surface serves the page there.
        m_state.startRecording(RecordingState::RecordingEntryPoint::mainWindow, initialNotes);
    }
    void togglePause() override { m_state.togglePause(RecordingState::RecordingEntryPoint::mainWindow); }
    void stopRecording() override { m_state.stopRecording(RecordingState::RecordingEntryPoint::mainWindow); }
    void retrySummary(SummaryTrigger trigger) override { m_state.retrySummary(trigger); }
    bool regenerateSummary(const Sample::Note &note, SummaryTrigger trigger) override
    {
        return m_state.regenerateSummary(note, trigger);
    }

private:
    // Held by reference, so the state must outlive this object; the getters have no null check to
    // fall back on.
    RecordingState &m_state;
};

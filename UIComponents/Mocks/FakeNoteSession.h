#pragma once

#include "Mocks/MockField.h"
#include "NoteScreen/NoteRecordingSession.h"
#include "Recording/AudioMeter.h"

#include <QPointer>
#include <optional>
#include <vector>

class MockRecordingSurface;

// A note page's recording session with no recorder behind it.
//
// Scripted (for the tests) its fields are whatever the test sets, and the
// actions are noted in `calls`.
//
// Live (the gallery's) it is the mock recording as the application's note
// page reads it, so the page runs over the mock as it runs over the real
// recording. The mock has no calendar event, meter or stored note; the
// summary edited before the note exists is kept here.
class FakeNoteSession : public NoteRecordingSession
{
    Q_OBJECT
public:
    // Scripted.
    explicit FakeNoteSession(QObject *parent = nullptr) : NoteRecordingSession(parent) {}
    // Live over the recording.
    explicit FakeNoteSession(MockRecordingSurface &recording, QObject *parent = nullptr);

    // The scripted fields.
    Status statusValue = Status::idle;
    SummarizationKind phaseValue = SummarizationKind::idle;
    bool transcriptionDoneValue = false;
    std::optional<NoteSummary> summary;
    QString title;
    QString notes;
    QList<Segment> segments;
    QString partialMe;
    QString partialThem;
    std::optional<QString> directory;
    std::optional<QUuid> currentNote;
    std::optional<QUuid> summarizingNote;
    int elapsed = 0;
    double captured = 0;
    std::optional<Sample::Note> openNote;
    bool regenerateAnswer = true;
    bool meTalking = false;
    bool themTalking = false;
    std::optional<QDateTime> eventStart;
    QDateTime startedAt;
    std::optional<QDateTime> eventEnd;
    std::optional<QUrl> eventLink;
    std::optional<QString> pendingSummary;
    QString startedWithNotes;
    QString fileError;

    std::vector<QString> calls;

    void setStatus(Status s) { setMockField(*this, &FakeNoteSession::statusChanged, statusValue, s); }
    void touch() { emit contentChanged(); }

    Status status() const override;
    // Live: generating from the end of the processing steps until the
    // summary arrives; done with it.
    SummarizationKind summarizationPhase() const override;
    bool transcriptionDone() const override;
    std::optional<NoteSummary> noteSummary() const override;
    QString titleDraft() const override;
    void setTitleDraft(const QString &t) override;
    QString userNotes() const override;
    void setUserNotes(const QString &n) override;
    QList<Segment> transcriptSegments() const override;
    QString livePartialMe() const override;
    QString livePartialThem() const override;
    bool meSpeaking() const override;
    bool themSpeaking() const override;
    std::optional<QDateTime> calendarEventStart() const override { return eventStart; }
    std::optional<QDateTime> calendarEventEnd() const override { return eventEnd; }
    std::optional<QUrl> calendarEventMeetingURL() const override { return eventLink; }
    std::optional<QString> pendingSummaryMarkdown() const override { return pendingSummary; }
    void setPendingSummaryMarkdown(const std::optional<QString> &markdown) override;
    // Live, none: the page would keep pasted pictures there, and a mock
    // session's folder is a name that is never created.
    std::optional<QString> sessionDirectory() const override { return directory; }
    std::optional<QUuid> currentNoteId() const override { return currentNote; }
    std::optional<QUuid> summarizingNoteId() const override { return summarizingNote; }
    AudioMeter *meter() const override { return nullptr; }
    int elapsedSeconds(const QDateTime &at) const override;
    // Live, the end of the last line heard, as the mock captures no audio.
    double capturedSeconds() const override;
    QDateTime sessionStartedAt() const override { return startedAt; }
    QString recordingError() const override { return fileError; }
    void setOpenNote(const std::optional<Sample::Note> &note) override { openNote = note; }

    void startRecording(const QString &initialNotes) override;
    void togglePause() override;
    void stopRecording() override;
    void retrySummary(SummaryTrigger trigger) override;
    // Live: the summary again; only while a stopped session is on screen.
    bool regenerateSummary(const Sample::Note &note, SummaryTrigger trigger) override;

private:
    bool m_live = false;
    QPointer<MockRecordingSurface> m_recording;
    QString m_sessionId;
};

#pragma once

#include "NoteScreen/NoteRecordingSession.h"

#include <QPointer>
#include <optional>

class MockRecordingSurface;

// The reference recording as the application's note page reads it, so the
// page runs over the mock recording as it runs over the real one. The mock
// has no calendar event, meter or stored note; the summary edited before
// the note exists is kept here.
class ReferenceNoteRecordingSession final : public NoteRecordingSession
{
    Q_OBJECT
public:
    explicit ReferenceNoteRecordingSession(MockRecordingSurface &state, QObject *parent = nullptr);

    Status status() const override;
    // Generating from the end of the processing steps until the canned
    // summary arrives; done with it.
    SummarizationKind summarizationPhase() const override;
    bool transcriptionDone() const override;
    std::optional<NoteSummary> noteSummary() const override;
    QString titleDraft() const override;
    void setTitleDraft(const QString &title) override;
    QString userNotes() const override;
    void setUserNotes(const QString &notes) override;
    QList<Segment> transcriptSegments() const override;
    QString livePartialMe() const override;
    QString livePartialThem() const override;
    bool meSpeaking() const override;
    bool themSpeaking() const override;
    std::optional<QDateTime> calendarEventStart() const override { return std::nullopt; }
    std::optional<QDateTime> calendarEventEnd() const override { return std::nullopt; }
    std::optional<QUrl> calendarEventMeetingURL() const override { return std::nullopt; }
    std::optional<QString> pendingSummaryMarkdown() const override { return m_pendingSummary; }
    void setPendingSummaryMarkdown(const std::optional<QString> &markdown) override;
    // None: the page would keep pasted pictures there, and a mock session's
    // folder is a name that is never created.
    std::optional<QString> sessionDirectory() const override { return std::nullopt; }
    std::optional<QUuid> currentNoteId() const override { return std::nullopt; }
    std::optional<QUuid> summarizingNoteId() const override { return std::nullopt; }
    AudioMeter *meter() const override { return nullptr; }
    int elapsedSeconds(const QDateTime &at) const override;
    // The end of the last line heard, as the mock captures no audio.
    double capturedSeconds() const override;
    void setOpenNote(const std::optional<Sample::Note> &) override {}

    void startRecording(const QString &initialNotes) override;
    void togglePause() override;
    void stopRecording() override;
    void retrySummary(SummaryTrigger trigger) override;
    // The canned summary again; only while a stopped session is on screen.
    bool regenerateSummary(const Sample::Note &note, SummaryTrigger trigger) override;

private:
    QPointer<MockRecordingSurface> m_state;
    std::optional<QString> m_pendingSummary;
    QString m_sessionId;
};

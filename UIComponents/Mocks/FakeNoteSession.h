#pragma once

#include "NoteScreen/NoteRecordingSession.h"
#include "Recording/AudioMeter.h"

#include <vector>

// A recording session whose fields the test sets directly.
class FakeNoteSession : public NoteRecordingSession
{
public:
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

    void setStatus(Status s)
    {
        statusValue = s;
        emit statusChanged();
    }
    void touch() { emit contentChanged(); }

    Status status() const override { return statusValue; }
    SummarizationKind summarizationPhase() const override { return phaseValue; }
    bool transcriptionDone() const override { return transcriptionDoneValue; }
    std::optional<NoteSummary> noteSummary() const override { return summary; }
    QString titleDraft() const override { return title; }
    void setTitleDraft(const QString &t) override
    {
        title = t;
        emit contentChanged();
    }
    QString userNotes() const override { return notes; }
    void setUserNotes(const QString &n) override
    {
        notes = n;
        emit contentChanged();
    }
    QList<Segment> transcriptSegments() const override { return segments; }
    QString livePartialMe() const override { return partialMe; }
    QString livePartialThem() const override { return partialThem; }
    bool meSpeaking() const override { return meTalking; }
    bool themSpeaking() const override { return themTalking; }
    std::optional<QDateTime> calendarEventStart() const override { return eventStart; }
    std::optional<QDateTime> calendarEventEnd() const override { return eventEnd; }
    std::optional<QUrl> calendarEventMeetingURL() const override { return eventLink; }
    std::optional<QString> pendingSummaryMarkdown() const override { return pendingSummary; }
    void setPendingSummaryMarkdown(const std::optional<QString> &markdown) override
    {
        pendingSummary = markdown;
        emit contentChanged();
    }
    std::optional<QString> sessionDirectory() const override { return directory; }
    std::optional<QUuid> currentNoteId() const override { return currentNote; }
    std::optional<QUuid> summarizingNoteId() const override { return summarizingNote; }
    AudioMeter *meter() const override { return nullptr; }
    int elapsedSeconds(const QDateTime &) const override { return elapsed; }
    double capturedSeconds() const override { return captured; }
    QDateTime sessionStartedAt() const override { return startedAt; }
    QString recordingError() const override { return fileError; }
    void setOpenNote(const std::optional<Sample::Note> &note) override { openNote = note; }

    void startRecording(const QString &initialNotes) override
    {
        startedWithNotes = initialNotes;
        calls.push_back(QStringLiteral("start"));
    }
    void togglePause() override { calls.push_back(QStringLiteral("pause")); }
    void stopRecording() override { calls.push_back(QStringLiteral("stop")); }
    void retrySummary(SummaryTrigger trigger) override { calls.push_back(QStringLiteral("retry:") + RecordingState::triggerValue(trigger)); }
    bool regenerateSummary(const Sample::Note &, SummaryTrigger trigger) override
    {
        calls.push_back(QStringLiteral("regenerate:") + RecordingState::triggerValue(trigger));
        return regenerateAnswer;
    }
};

/*
 * Gives the shell a recording state that records nothing: many getters return fixed values, and
 * only the status, the current note id, the last entry point and two callbacks are kept. A test
 * moves it to recording through startRecording, then reads back the entry point the shell passed
 * and runs the callbacks it installed. The other setters for providers drop their function, so
 * those can't be run from here.
 */
#pragma once

#include "NoteData/NoteSummary.h"
#include "NoteData/Session.h"
#include "NoteData/Transcript.h"

#include <QDateTime>
#include <QObject>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <optional>
// The recording state's surface as the shell uses it, with the same names,
// enumerations and signatures, standing in for it here.
class MimicState : public QObject
{
    Q_OBJECT
public:
    enum class Status { idle, scheduled, preparing, recording, paused, summarizing };
    enum class RecordingEntryPoint { mainWindow, floatingPanel, quickAccess };
    struct Phase
    {
        enum class Kind { idle, loadingModel, generating, done, skipped, failed };
        Kind kind = Kind::idle;
    };

    Status status() const { return m_status; }
    bool resumingFromScheduled() const { return false; }
    QDateTime sessionStartedAt() const { return {}; }
    QString titleDraft() const { return "Draft"; }
    QString userNotes() const { return "notes"; }
    QList<Segment> transcriptSegments() const { return {Segment{Speaker::them, "hi", 0, 10}}; }
    std::optional<Session> activeSession() const { return std::nullopt; }
    // The id is set while the title and start below are empty, so a caller meets a linked event
    // without its details.
    std::optional<QString> calendarEventId() const { return QString("evt"); }
    std::optional<QString> calendarEventTitle() const { return std::nullopt; }
    std::optional<QDateTime> calendarEventStart() const { return std::nullopt; }
    std::optional<QUuid> currentNoteId() const { return m_current; }
    // Signals on each call, also when the id is unchanged, so a count of signals counts calls and
    // not changes.
    void setCurrentNoteId(const std::optional<QUuid> &id)
    {
        m_current = id;
        emit currentNoteIdChanged();
    }
    int focusLiveNoteRequests() const { return 0; }
    void setFocusLiveNoteRequests(int) {}
    Phase summarizationPhase() const { return {Phase::Kind::generating}; }
    std::optional<QUuid> summarizingNoteId() const { return std::nullopt; }

    // Entry point and status are stored before the signal goes out, so a directly connected slot
    // already reads recording.
    void startRecording(RecordingEntryPoint from, const QString & = QString())
    {
        lastEntry = from;
        m_status = Status::recording;
        emit statusChanged();
    }
    // Leaves the status alone and signals nothing: after a start and a stop, status() still says
    // recording.
    void stopRecording(RecordingEntryPoint from) { lastEntry = from; }
    void dismissSession() {}
    bool prepareBlankNote() { return true; }
    // Refuses each calendar note, while prepareBlankNote accepts, so a caller's refusal path is
    // taken.
    bool prepareCalendarNote(const QString &, const QString &, const QDateTime &, const std::optional<QDateTime> &,
                             const std::optional<QUrl> &)
    {
        return false;
    }
    // The owner object is ignored, so the stored function outlives it; don't call it once what it
    // captures is gone.
    void setParticipantsBlockProvider(QObject *, std::function<QString(std::optional<QUuid>)> f) { participants = f; }
    void setLibraryNoteCountProvider(QObject *, std::function<int()>) {}
    void setOnSummaryReady(QObject *, std::function<void(const QUuid &, const NoteSummary &, const QString &)>) {}
    void setCreateProcessingNote(QObject *, std::function<std::optional<QUuid>()> f) { create = f; }
    void setOnTranscriptReady(QObject *, std::function<void(const QUuid &, const QList<Segment> &)>) {}
    void setIsSummaryModelReady(QObject *, std::function<bool()>) {}
    void setIsAutoSummarizeEnabled(QObject *, std::function<bool()>) {}

    RecordingEntryPoint lastEntry = RecordingEntryPoint::mainWindow;
    // Both functions are empty until the shell installs them, and calling an empty std::function
    // throws.
    std::function<QString(std::optional<QUuid>)> participants;
    std::function<std::optional<QUuid>()> create;

signals:
    void statusChanged();
    void titleDraftChanged();
    void sessionStartedAtChanged();
    void focusLiveNoteRequestsChanged();
    void summarizationPhaseChanged();
    void summarizingNoteIdChanged();
    void currentNoteIdChanged();

private:
    Status m_status = Status::idle;
    std::optional<QUuid> m_current;
};

#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

struct Segment;
struct Session;
struct NoteSummary;
class SummarizationEngine;

// What the shell uses of the recording session: its published fields, the
// operations the main window calls and the host callbacks through which a
// finished recording reaches the notes. Mirrors the recording state's own
// surface so the real object can stand behind it through a thin adapter.
class RecordingStateInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool resumingFromScheduled READ resumingFromScheduled NOTIFY statusChanged)
    Q_PROPERTY(QString titleDraft READ titleDraft NOTIFY titleDraftChanged)
    Q_PROPERTY(QDateTime sessionStartedAt READ sessionStartedAt NOTIFY sessionStartedAtChanged)
    Q_PROPERTY(int focusLiveNoteRequests READ focusLiveNoteRequests WRITE setFocusLiveNoteRequests NOTIFY focusLiveNoteRequestsChanged)
    Q_PROPERTY(SummarizationPhase summarizationPhase READ summarizationPhase NOTIFY summarizationPhaseChanged)

public:
    enum class Status { idle, scheduled, preparing, recording, paused, summarizing };
    Q_ENUM(Status)
    enum class RecordingEntryPoint { mainWindow, floatingPanel, quickAccess };
    Q_ENUM(RecordingEntryPoint)
    // The kind of the summary phase (a failure's text is not needed here).
    enum class SummarizationPhase { idle, loadingModel, generating, done, skipped, failed };
    Q_ENUM(SummarizationPhase)

    using QObject::QObject;

    // Published fields.
    virtual Status status() const = 0;
    virtual bool resumingFromScheduled() const = 0;
    virtual QDateTime sessionStartedAt() const = 0; // invalid: none
    virtual QString titleDraft() const = 0;
    virtual QString userNotes() const = 0;
    virtual QList<Segment> transcriptSegments() const = 0;
    virtual std::optional<Session> activeSession() const = 0;
    virtual std::optional<QString> calendarEventId() const = 0;
    virtual std::optional<QString> calendarEventTitle() const = 0;
    virtual std::optional<QDateTime> calendarEventStart() const = 0;
    virtual std::optional<QUuid> currentNoteId() const = 0;
    virtual void setCurrentNoteId(const std::optional<QUuid> &id) = 0;
    virtual int focusLiveNoteRequests() const = 0;
    virtual void setFocusLiveNoteRequests(int value) = 0;
    virtual SummarizationPhase summarizationPhase() const = 0;
    virtual std::optional<QUuid> summarizingNoteId() const = 0;

    // Operations.
    virtual void startRecording(RecordingEntryPoint from) = 0;
    virtual void stopRecording(RecordingEntryPoint from) = 0;
    virtual void dismissSession() = 0;
    virtual bool prepareBlankNote() = 0;
    virtual bool prepareCalendarNote(const QString &eventId, const QString &title, const QDateTime &start,
                                     const std::optional<QDateTime> &end, const std::optional<QUrl> &meetingURL) = 0;

    // Host callbacks; each is dropped (counts as absent) once its host is gone.
    virtual void setParticipantsBlockProvider(QObject *host, std::function<QString(std::optional<QUuid>)> provider) = 0;
    virtual void setLibraryNoteCountProvider(QObject *host, std::function<int()> provider) = 0;
    virtual void setOnSummaryReady(QObject *host,
                                   std::function<void(const QUuid &, const NoteSummary &, const QString &)> ready) = 0;
    virtual void setCreateProcessingNote(QObject *host, std::function<std::optional<QUuid>()> create) = 0;
    virtual void setOnTranscriptReady(QObject *host, std::function<void(const QUuid &, const QList<Segment> &)> ready) = 0;

    // Bound by the start-up wiring.
    virtual void setIsSummaryModelReady(QObject *owner, std::function<bool()> ready) = 0;
    virtual void setIsAutoSummarizeEnabled(QObject *owner, std::function<bool()> enabled) = 0;
    virtual void setSummarizationEngine(std::shared_ptr<SummarizationEngine> engine) = 0;

signals:
    void statusChanged();
    void titleDraftChanged();
    void sessionStartedAtChanged();
    void focusLiveNoteRequestsChanged();
    void summarizationPhaseChanged();
    void summarizingNoteIdChanged();
    void currentNoteIdChanged();
};

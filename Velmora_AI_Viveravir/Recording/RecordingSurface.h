#pragma once

#include "Recording/RecordingState.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

// What the recording's small views (the floating pill, the quick-access
// card, the dashboard's pill) read of a recording and ask of it. The
// application's surface is the recording state itself (RecordingStateSurface);
// the reference build and the view tests drive one of their own.
class RecordingSurface : public QObject
{
    Q_OBJECT

public:
    using Status = RecordingState::Status;
    using EntryPoint = RecordingState::RecordingEntryPoint;
    using QObject::QObject;

    virtual Status status() const = 0;
    // When the session started; invalid while there is none.
    virtual QDateTime startedAt() const = 0;
    // Seconds recorded by `at`, pauses left out.
    virtual int elapsedSeconds(const QDateTime &at) const = 0;
    // The microphone's recent levels, 0 to 1, oldest first.
    virtual QList<float> levels() const = 0;

    virtual void start(EntryPoint from, const QString &initialNotes) = 0;
    virtual void togglePause(EntryPoint from) = 0;
    virtual void stop(EntryPoint from) = 0;
    // Asks the main window to bring the live note forward.
    virtual void focusLiveNote() = 0;

signals:
    void statusChanged();
    void levelsChanged();
};

// The application's recording as a surface.
class RecordingStateSurface final : public RecordingSurface
{
    Q_OBJECT

public:
    explicit RecordingStateSurface(RecordingState &state, QObject *parent = nullptr);

    Status status() const override { return m_state.status(); }
    QDateTime startedAt() const override { return m_state.sessionStartedAt(); }
    int elapsedSeconds(const QDateTime &at) const override { return m_state.elapsedSeconds(at); }
    QList<float> levels() const override;
    void start(EntryPoint from, const QString &initialNotes) override { m_state.startRecording(from, initialNotes); }
    void togglePause(EntryPoint from) override { m_state.togglePause(from); }
    void stop(EntryPoint from) override { m_state.stopRecording(from); }
    void focusLiveNote() override { m_state.setFocusLiveNoteRequests(m_state.focusLiveNoteRequests() + 1); }

private:
    RecordingState &m_state;
};

// Where the quick-access card's typing goes: into the running recording's
// notes, or into a quick note of its own.
class QuickNoteSink
{
public:
    virtual ~QuickNoteSink() = default;
    // Typing while a recording runs edits the recording's notes.
    virtual void setLiveNotes(const QString &text) = 0;
    virtual void saveQuickNote(const QString &text) = 0;
};

#pragma once

#include "NoteData/DataResult.h"

#include <QString>

#include <optional>

class QObject;
class RecordingClock;
class RecordingTelemetry;

// The title and notes typed during a recording, as "draft.json" in its
// session folder. Until the stop stores the note they exist nowhere else, so
// a crash, a kill or a power cut would take them; recovery reads them back.
// A file of its own, not "note.json": that one marks a finished session.
struct SessionDraft
{
    QString title;
    QString userNotes;

    bool isEmpty() const { return title.trimmed().isEmpty() && userNotes.trimmed().isEmpty(); }
    friend bool operator==(const SessionDraft &, const SessionDraft &) = default;

    static const QString fileName;
    // Replaces the folder's draft in one step.
    static DataStatus write(const QString &folder, const SessionDraft &draft);
    // None when the folder has no draft or it cannot be read.
    static std::optional<SessionDraft> read(const QString &folder);
    static bool existsIn(const QString &folder);
    // Once the note holds what the draft held.
    static void remove(const QString &folder);
};

// Writes a recording's draft once typing has rested for a second, on the
// recording's clock, and at once when the recording stops. Main thread only.
class SessionDraftKeeper
{
public:
    static constexpr int restMs = 1000;

    SessionDraftKeeper(RecordingClock &clock, RecordingTelemetry &telemetry, QObject *context);

    // The draft of the session in `folder` changed: written `restMs` after the last change.
    void changed(const QString &folder, const SessionDraft &draft);
    // Writes a waiting draft now.
    void flush();
    // Forgets a waiting draft.
    void drop();
    bool pending() const { return m_pending.has_value(); }

private:
    struct Pending
    {
        QString folder;
        SessionDraft draft;
    };
    RecordingClock &m_clock;
    RecordingTelemetry &m_telemetry;
    QObject *m_context;
    std::optional<Pending> m_pending;
    // Moves on at every change: only the last change's timer writes.
    int m_generation = 0;
};

#pragma once

#include "NoteData/Session.h"
#include "NoteData/Transcript.h"
#include "Recording/State/RecordingServices.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class MainThreadGate;
class SideTranscriber;
class UserDefaults;

// The closing processing of one stop: what it carries from the moment of the stop.
struct ClosingRun
{
    std::optional<Session> session;
    std::optional<QUuid> noteId;
    QString title;
    int stopMs = 0;
    // The audio the stop captured, pauses left out.
    double capturedSeconds = 0;
    // The session the live fields belonged to at the stop.
    int sessionGeneration = 0;
    // The session's lines as they stood when the closing began.
    QList<Segment> lines;
};

// The transcript a stop ends with: in start order, without the microphone's
// echoes of the other side, and as speaker-labelled text.
struct ClosingTranscript
{
    QList<Segment> lines;
    QString text;
    int echoesRemoved = 0;
    // The recording's length, as "transcript.json" records it: what was
    // captured, and never less than the lines reach.
    double durationSeconds = 0;

    static ClosingTranscript settle(QList<Segment> lines, double capturedSeconds = 0);
};

// A session folder's "transcript.json".
class TranscriptFile
{
public:
    // Written atomically: the failure's description, or nothing when the file is on disk.
    static std::optional<QString> write(const QString &folder, const Transcript &transcript);
    // Nothing when the file is missing or does not decode.
    static std::optional<Transcript> read(const QString &folder);
};

// Removes a session's recordings ("me.wav", "them.wav"), each only if present.
class RecordingsCleanup
{
public:
    explicit RecordingsCleanup(RecordingTelemetry &telemetry) : m_telemetry(telemetry) {}
    void removeFrom(const QString &folder) const;

    // The session folders under `sessionsRoot` that a kill in a recording's
    // first moment left behind: no note's, holding nothing but recordings
    // with no sound after their headers. Nothing would ever recover them, so
    // they go. Answers how many went.
    static int removeEmptySessions(const QString &sessionsRoot, const QSet<QString> &foldersWithNotes);

private:
    RecordingTelemetry &m_telemetry;
};

// Runs the closing of each stop: both sides' recognisers finish, their last
// text joins the lines, the transcript is settled and written, the
// recordings go once the transcript is safely on disk (unless the user keeps
// them), and the models are released when memory is tight.
class SessionCloser : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        // Whether the live fields still belong to the stopped session; only
        // then does the closing flush show on the live sides.
        std::function<bool(const ClosingRun &)> isLive;
        // The transcript file is about to be written.
        std::function<void(const ClosingRun &)> writingFile;
        std::function<void(const ClosingRun &, const ClosingTranscript &)> finished;
        // The session's lines as they stand when a closing begins.
        std::function<QList<Segment>()> currentLines;
    };

    SessionCloser(SideTranscriber &me, SideTranscriber &them, Hooks hooks, UserDefaults *defaults, bool releaseModels,
                  RecordingTelemetry &telemetry, QObject *parent = nullptr);
    ~SessionCloser() override;

    // Begins the closing, or, while a live tick or a pause's finish still
    // has lines on their way, holds it until they are in, so the closing
    // flush sees every line committed before it.
    void close(ClosingRun run, bool linesInFlight);
    // The live tick ended, or the session's lines are about to be cleared
    // for another session: a held closing takes its lines now.
    void beginHeld();

private:
    void begin(ClosingRun run);
    void settle(const ClosingRun &run);
    bool keepsAudio() const;

    SideTranscriber &m_me;
    SideTranscriber &m_them;
    Hooks m_hooks;
    UserDefaults *m_defaults;
    bool m_releaseModels;
    RecordingTelemetry &m_telemetry;
    std::optional<ClosingRun> m_held;
    std::shared_ptr<MainThreadGate> m_gate;
};

#pragma once

#include <QObject>
#include <QString>

class RecordingTelemetry;

// Progress of turning a stopped recording into its transcript.
struct RecordingTranscriptionPhase
{
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(int segments MEMBER segments)
    Q_PROPERTY(QString message MEMBER message)
public:
    enum class Kind { idle, loadingModel, transcribingMic, transcribingSystem, merging, writingFile, done, failed };
    Q_ENUM(Kind)

    Kind kind = Kind::idle;
    int segments = 0;  // with done: the number of final lines
    QString message;   // with failed

    static RecordingTranscriptionPhase done(int segments) { return {Kind::done, segments, {}}; }
    static RecordingTranscriptionPhase failed(QString message) { return {Kind::failed, 0, std::move(message)}; }
    // The case name, as log lines write it.
    QString name() const;
    friend bool operator==(const RecordingTranscriptionPhase &, const RecordingTranscriptionPhase &) = default;
};

// Progress of the summary of a recording.
struct RecordingSummarizationPhase
{
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString message MEMBER message)
public:
    enum class Kind { idle, loadingModel, generating, done, skipped, failed };
    Q_ENUM(Kind)

    Kind kind = Kind::idle;
    QString message; // with failed

    static RecordingSummarizationPhase failed(QString message) { return {Kind::failed, std::move(message)}; }
    QString name() const;
    friend bool operator==(const RecordingSummarizationPhase &, const RecordingSummarizationPhase &) = default;
};

// The meeting application whose end stops the recording on its own.
struct RecordingAutoStopOrigin
{
    Q_GADGET
    Q_PROPERTY(QString bundleID MEMBER bundleID)
    Q_PROPERTY(QString appName MEMBER appName)
public:
    QString bundleID;
    QString appName;
    friend bool operator==(const RecordingAutoStopOrigin &, const RecordingAutoStopOrigin &) = default;
};

// The log line of a phase change; none for idle.
void logPhase(RecordingTelemetry &telemetry, const RecordingTranscriptionPhase &phase);
void logPhase(RecordingTelemetry &telemetry, const RecordingSummarizationPhase &phase);

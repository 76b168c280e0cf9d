/*
 * Turns the progress of a recording's transcription and summary into names and log lines. Each
 * logPhase() drops idle, writes a failure with its message at error level, and writes the
 * remaining phases at info level, in most cases through name(). Nothing is remembered between
 * calls, so logging the same phase twice gives two lines; noticing a change is up to the caller.
 */
#include "Recording/State/RecordingPhases.h"

#include "Recording/State/RecordingServices.h"

namespace {

using Category = AppLog::Category;
using Level = AppLog::Level;

} // namespace

QString RecordingTranscriptionPhase::name() const
{
    switch (kind) {
    case Kind::idle: return QStringLiteral("idle");
    case Kind::loadingModel: return QStringLiteral("loadingModel");
    case Kind::transcribingMic: return QStringLiteral("transcribingMic");
    case Kind::transcribingSystem: return QStringLiteral("transcribingSystem");
    case Kind::merging: return QStringLiteral("merging");
    case Kind::writingFile: return QStringLiteral("writingFile");
    case Kind::done: return QStringLiteral("done");
    case Kind::failed: return QStringLiteral("failed");
    }
    // Reached only if kind holds a number outside the enum. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point at a case added to Kind but not
    // here.
    return {};
}

QString RecordingSummarizationPhase::name() const
{
    switch (kind) {
    case Kind::idle: return QStringLiteral("idle");
    case Kind::loadingModel: return QStringLiteral("loadingModel");
    case Kind::generating: return QStringLiteral("generating");
    case Kind::done: return QStringLiteral("done");
    case Kind::skipped: return QStringLiteral("skipped");
    case Kind::failed: return QStringLiteral("failed");
    }
    return {};
}

void logPhase(RecordingTelemetry &telemetry, const RecordingTranscriptionPhase &phase)
{
    using Kind = RecordingTranscriptionPhase::Kind;
    if (phase.kind == Kind::idle)
        return;
    // The done branch has its own text because the count matters there: done(12) logs
    // "transcription done · 12 segments", while merging logs "transcription phase: merging".
    if (phase.kind == Kind::failed)
        telemetry.log(Category::transcription, QStringLiteral("transcription failed: ") + phase.message, Level::Error);
    else if (phase.kind == Kind::done)
        telemetry.log(Category::transcription, QStringLiteral("transcription done · %1 segments").arg(phase.segments), Level::Info);
    else
        telemetry.log(Category::transcription, QStringLiteral("transcription phase: ") + phase.name(), Level::Info);
}

void logPhase(RecordingTelemetry &telemetry, const RecordingSummarizationPhase &phase)
{
    using Kind = RecordingSummarizationPhase::Kind;
    if (phase.kind == Kind::idle)
        return;
    // Here done has no count to show and shares the last branch with skipped, so a skipped summary
    // is an info line and not an error.
    if (phase.kind == Kind::failed)
        telemetry.log(Category::summarization, QStringLiteral("summarization failed: ") + phase.message, Level::Error);
    else
        telemetry.log(Category::summarization, QStringLiteral("summarization phase: ") + phase.name(), Level::Info);
}

/*
 * Carries a summary from request to outcome: it builds the prompt, asks the engine, and passes the
 * parsed reply or the failure to the hooks and the telemetry. run() returns while the reply is
 * pending, and the rest happens in a callback handed over together with the gate. The generation
 * counter links the two: run() and cancel() move it on, and a successful reply whose number no
 * longer matches is dropped. An outcome that is not dropped ends with settled and then finished,
 * the latter after the engine's unload when the runner was built to release the model.
 */
#include "Recording/State/SummaryRunner.h"

#include "Recording/State/MainThreadGate.h"
#include "Recording/State/RecordingUsageEvents.h"
#include "Recording/Transcription/TranscriptCleanup.h"

#include <cmath>

namespace {

using Category = AppLog::Category;
using Kind = RecordingSummarizationPhase::Kind;

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
qint64 roundHalfAway(double value) { return std::llround(value); }

} // namespace

SummaryRunner::SummaryRunner(Hooks hooks, RecordingClock &clock, RecordingTelemetry &telemetry, bool releaseModel, QObject *parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
    , m_clock(clock)
    , m_telemetry(telemetry)
    , m_releaseModel(releaseModel)
    , m_gate(MainThreadGate::open(this))
{
}

// Callbacks handed over with the gate use `this` unguarded, so it is closed before the members go.
SummaryRunner::~SummaryRunner() { m_gate->close(); }

// The callbacks are called without a check for being set: the first is needed whenever there are
// lines, the second once the first has said yes.
QString SummaryRunner::automaticSkipReason(bool hasLines, const std::function<bool()> &autoSummarizeEnabled,
                                           const std::function<bool()> &modelReady)
{
    if (!hasLines)
        return QStringLiteral("skipped — no transcript segments");
    if (!autoSummarizeEnabled())
        return QStringLiteral("skipped — manual summarization enabled");
    if (!modelReady())
        return QStringLiteral("skipped — summary model not on disk (downloading, failed or deleted)");
    return {};
}

void SummaryRunner::run(SummaryRequest request)
{
    // Counted up before the engine check, so even a run that fails for want of an engine outdates
    // the one before. If run 1 is pending when run 2 starts, the member is 2 and the reply holding
    // 1 is dropped.
    const int generation = ++m_generation;
    const std::shared_ptr<SummaryGenerator> engine = m_engine;
    // This path finishes inside the call: the failed phase and finished() reach the hooks before
    // run() returns.
    if (!engine) {
        m_hooks.setPhase(RecordingSummarizationPhase::failed(QStringLiteral("Summarization engine not bound")));
        RecordingUsage::track(m_telemetry, RecordingUsageEvent::summaryFailed, {QStringLiteral("engine_not_bound"), 0, request.trigger});
        m_telemetry.breadcrumb(QStringLiteral("summarization: engine not bound"), Category::summarization, {});
        m_hooks.finished();
        return;
    }

    const std::optional<QUuid> note = request.noteId;
    // Without a given duration, a last line ending at 95500 ms makes it 95.5 seconds; no lines
    // make it 0.
    const double durationSeconds = request.durationSeconds ? *request.durationSeconds
                                   : request.segments.isEmpty() ? 0.0
                                                                : double(request.segments.back().endMs) / 1000.0;
    const QString durationLabel = formatDurationLabel(durationSeconds);
    const int notesLength = Graphemes::count(request.userNotes);
    const QDateTime processingStart = m_clock.now();
    m_hooks.setPhase({Kind::loadingModel, {}});
    m_hooks.setPhase({Kind::generating, {}});
    const QString prompt = engine->buildPrompt(request.transcript, request.userNotes, request.participantsBlock, durationLabel);

    const auto processingSeconds = [this, processingStart] { return roundHalfAway(processingStart.msecsTo(m_clock.now()) / 1000.0); };
    // Weakly: an engine's pending reply must not keep the engine alive.
    const std::weak_ptr<SummaryGenerator> weakEngine = engine;
    // The default capture copies just what the body names, so naming `engine` in here would hold
    // it strongly and defeat the weak pointer. `generation` is this run's copy, while m_generation
    // is read as it stands when the reply comes.
    whenReady(m_gate, engine->generate(prompt), [=, this](std::variant<QString, SummaryEngineFailure> outcome) {
        if (const QString *reply = std::get_if<QString>(&outcome)) {
            if (generation != m_generation)
                return; // replaced or dismissed: nothing more from this run
            const NoteSummary summary = NoteSummary::parse(*reply, request.date, durationLabel);
            RecordingUsage::track(m_telemetry, RecordingUsageEvent::summaryGenerated,
                                  {roundHalfAway(durationSeconds), processingSeconds(), qint64(notesLength), request.trigger});
            // Delivered for the run's note even when another is on screen; showing it and the done
            // phase depend on isCurrent.
            m_hooks.deliver(note, summary, request.title);
            if (m_hooks.isCurrent(note)) {
                m_hooks.show(summary);
                m_hooks.setPhase({Kind::done, {}});
            }
        } else {
            const SummaryEngineFailure &failure = std::get<SummaryEngineFailure>(outcome);
            if (m_hooks.isCurrent(note))
                m_hooks.setPhase(RecordingSummarizationPhase::failed(failure.description));
            RecordingUsage::track(m_telemetry, RecordingUsageEvent::summaryFailed,
                                  {failure.analyticsCode(), processingSeconds(), request.trigger});
            m_telemetry.reportError(ReportedError{failure.typeName, failure.description}, Category::summarization,
                                    {{QStringLiteral("error_type"), failure.analyticsCode()}});
        }
        // Comes before the unload, so the note does not wait for the model to go.
        m_hooks.settled(note);
        const auto done = [this] { m_hooks.finished(); };
        // Unloads the engine that did this run, which setEngine may have replaced since; if it is
        // already gone, the run finishes at once.
        if (const auto held = weakEngine.lock(); held && m_releaseModel)
            whenReady(m_gate, held->unloadUnlessKeptWarm(), done);
        else
            done();
    });
}

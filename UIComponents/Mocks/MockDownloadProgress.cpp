/*
 * Plays a model download in two modes. Scripted, the setters write progress, bytes and failure,
 * and the statuses are derived from them. Live, startIfNeeded makes a Run that the scheduler wakes
 * again and again: step starts an engine, ticks it or completes it, then moves from transcription
 * to summary. Pausing or resetting cancels the run and lets go of its handle, so a new run can
 * start while the old one winds down. All live state changes happen in scheduled calls or direct
 * method calls, and changed() reports them.
 */
#include "Mocks/MockDownloadProgress.h"
#include "Mocks/MockField.h"

#include "ModelCatalog/ModelDownloadState.h"

#include <algorithm>

// One live run: where it is and whether it was cancelled. A cancelled run
// is woken at once and winds down at its next check; the step after an
// engine's last tick completes that engine all the same.
struct MockDownloadProgress::Run
{
    // Read at the run's next step, not acted on at once.
    bool cancelled = false;
    int engine = 0; // index into mockEngines()
    int tick = 0;   // ticks done of this engine
    std::unique_ptr<ScheduledCall> wake;
};

// Scripted, startIfNeeded returns before it makes a run, so nothing is ever scheduled and the
// clock is not needed.
MockDownloadProgress::MockDownloadProgress(QObject *parent)
    : DownloadProgress(parent), m_scheduler(DelayScheduler::qtTimers())
{
}

// Live begins with full progress and byte counts; resetForFreshStart takes them to zero. A missing
// scheduler or clock falls back to Qt timers and the current UTC time.
MockDownloadProgress::MockDownloadProgress(Live live, QObject *parent)
    : DownloadProgress(parent), m_live(true),
      m_scheduler(live.scheduler ? *live.scheduler : DelayScheduler::qtTimers()),
      m_now(live.now ? std::move(live.now) : [] { return QDateTime::currentDateTimeUtc(); }),
      m_sizes{transcriptionSize, summarySize}, m_progress{1.0, 1.0}, m_bytes{transcriptionSize, summarySize}
{
}

MockDownloadProgress::~MockDownloadProgress()
{
    // Covers the current run only. One cancelled earlier has its own wake-up, which the life token
    // in wakeLater turns into nothing.
    if (m_task && m_task->wake)
        m_task->wake->cancel();
}

const QList<ModelEngine> &MockDownloadProgress::mockEngines()
{
    static const QList<ModelEngine> engines{ModelEngine::transcription, ModelEngine::summary};
    return engines;
}

qint64 MockDownloadProgress::mockSize(ModelEngine engine)
{
    switch (engine) {
    case ModelEngine::transcription: return transcriptionSize;
    case ModelEngine::summary: return summarySize;
    default: return 0;
    }
}

// An engine's share of all mock bytes, so the two mock engines add up to 1 and any other gets 0.
double MockDownloadProgress::weight(ModelEngine engine)
{
    qint64 sum = 0;
    for (ModelEngine e : mockEngines())
        sum += mockSize(e);
    return sum > 0 ? double(mockSize(engine)) / double(sum) : 0.0;
}

MockDownloadProgress::EngineStatus MockDownloadProgress::transcriptionStatus() const
{
    if (m_live)
        return m_status[0];
    return m_progress[0] >= 1.0 ? EngineStatus::complete : EngineStatus::downloading;
}

MockDownloadProgress::EngineStatus MockDownloadProgress::summaryStatus() const
{
    if (m_live)
        return m_status[1];
    // Scripted, the first match wins: a failure hides full progress, and full progress hides a
    // pause. Unpaused, 0 reads as queued and 0.4 as downloading.
    if (m_failure)
        return EngineStatus::failed;
    if (m_progress[1] >= 1.0)
        return EngineStatus::complete;
    if (m_paused)
        return EngineStatus::paused;
    return m_progress[1] > 0 ? EngineStatus::downloading : EngineStatus::queued;
}

bool MockDownloadProgress::isComplete() const
{
    return m_live ? m_complete : m_progress[0] >= 1.0 && m_progress[1] >= 1.0;
}

QList<ModelEngine> MockDownloadProgress::engines() const
{
    return m_live ? mockEngines() : DownloadProgress::engines();
}

qint64 MockDownloadProgress::bytes(ModelEngine engine) const
{
    return has(engine) ? m_bytes[slot(engine)] : 0;
}

double MockDownloadProgress::bytesPerSecond(ModelEngine engine) const
{
    return has(engine) ? m_speed[slot(engine)] : 0;
}

qint64 MockDownloadProgress::expectedBytes(ModelEngine engine) const
{
    return has(engine) ? m_sizes[slot(engine)] : 0;
}

double MockDownloadProgress::progress(ModelEngine engine) const
{
    return has(engine) ? m_progress[slot(engine)] : 0;
}

double MockDownloadProgress::overallProgress() const
{
    // Weighted by size, so a big model counts for more: with sizes 1 and 3 and progress 1.0 and
    // 0.5, the result is (1 + 1.5) / 4 = 0.625.
    const double total = double(m_sizes[0] + m_sizes[1]);
    return (m_progress[0] * double(m_sizes[0]) + m_progress[1] * double(m_sizes[1])) / total;
}

QString MockDownloadProgress::transcriptionStatusName() const { return ModelDownloadState::statusName(transcriptionStatus()); }
QString MockDownloadProgress::summaryStatusName() const { return ModelDownloadState::statusName(summaryStatus()); }

void MockDownloadProgress::setTranscriptionProgress(double p)
{
    setMockField(*this, &MockDownloadProgress::changed, m_progress[0], p);
}

void MockDownloadProgress::setSummaryProgress(double p)
{
    setMockField(*this, &MockDownloadProgress::changed, m_progress[1], p);
}

void MockDownloadProgress::setSummaryBytes(qint64 bytes)
{
    setMockField(*this, &MockDownloadProgress::changed, m_bytes[1], bytes);
}

void MockDownloadProgress::setSummaryBytesPerSecond(double bps)
{
    setMockField(*this, &MockDownloadProgress::changed, m_speed[1], bps);
}

void MockDownloadProgress::failOnNetwork()
{
    setMockField(*this, &MockDownloadProgress::changed, m_failure, FailureReason::network());
}

void MockDownloadProgress::note(const QString &call)
{
    m_calls << call;
}

void MockDownloadProgress::setProgress(double value, ModelEngine engine)
{
    // Values out of range are pulled in, so 1.2 is stored as 1.0; the two scripted progress
    // setters store what they get.
    setMockField(*this, &MockDownloadProgress::changed, m_progress[slot(engine)], std::clamp(value, 0.0, 1.0));
}

void MockDownloadProgress::setFailure(ModelEngine engine, const FailureReason &reason)
{
    m_status[slot(engine)] = EngineStatus::failed;
    m_failure = reason;
    emit changed();
}

void MockDownloadProgress::startIfNeeded()
{
    note(QStringLiteral("startIfNeeded"));
    // While a run holds the handle, a further call is noted but starts nothing.
    if (!m_live || m_task)
        return;
    m_failure.reset();
    m_paused = false;
    auto run = std::make_shared<Run>();
    // The handle is set before the signal, so a slot that calls startIfNeeded again finds this run
    // and makes no second one.
    m_task = run;
    emit changed();
    // The run begins on a later turn, as a task does.
    wakeLater(run, std::chrono::milliseconds(0));
}

void MockDownloadProgress::pause()
{
    note(QStringLiteral("pause"));
    if (!m_live) {
        m_paused = true;
        emit changed();
        return;
    }
    if (m_complete)
        return;
    m_paused = true;
    cancelRun();
    // Only an engine under way becomes paused; a queued or complete one keeps its status.
    for (EngineStatus &s : m_status)
        if (s == EngineStatus::downloading)
            s = EngineStatus::paused;
    emit changed();
}

void MockDownloadProgress::resume()
{
    note(QStringLiteral("resume"));
    if (!m_live) {
        m_paused = false;
        emit changed();
        return;
    }
    if (m_complete)
        return;
    m_failure.reset();
    m_paused = false;
    for (EngineStatus &s : m_status)
        if (s == EngineStatus::paused)
            s = EngineStatus::queued;
    emit changed();
    // Notes a second call, "startIfNeeded", after "resume". The new run has engine 0 and tick 0,
    // so it counts from the first engine again, not from where the pause fell.
    startIfNeeded();
}

void MockDownloadProgress::retry()
{
    note(QStringLiteral("retry"));
    // Cleared in both modes, whereas a scripted resume leaves the failure in place.
    m_failure.reset();
    if (!m_live) {
        emit changed();
        return;
    }
    for (EngineStatus &s : m_status)
        if (s == EngineStatus::failed)
            s = EngineStatus::queued;
    emit changed();
    startIfNeeded();
}

void MockDownloadProgress::resetForFreshStart()
{
    // Stops the current run without starting another: startIfNeeded has to follow for a new
    // download.
    cancelRun();
    m_progress = {0, 0};
    m_status = {EngineStatus::queued, EngineStatus::queued};
    m_bytes = {0, 0};
    m_speed = {0, 0};
    m_paused = false;
    m_failure.reset();
    m_complete = false;
    emit changed();
}

void MockDownloadProgress::wakeLater(const std::shared_ptr<Run> &run, std::chrono::milliseconds delay)
{
    // A run has one wake-up pending at most, so a zero delay from cancelRun replaces the wait for
    // the next tick.
    if (run->wake)
        run->wake->cancel();
    // A cancelled run still winds down after its object is gone: it then does nothing.
    run->wake = m_scheduler.schedule(delay, [this, life = std::weak_ptr<int>(m_life), run] {
        if (!life.expired())
            step(run);
    });
}

void MockDownloadProgress::cancelRun()
{
    if (!m_task)
        return;
    // The local copy keeps the run alive once the handle is cleared. Clearing it now, not when the
    // run winds down, lets a resume in the same turn start afresh.
    const auto run = m_task;
    m_task.reset();
    run->cancelled = true;
    // A cancelled sleep ends at once: the run winds down on the next turn.
    wakeLater(run, std::chrono::milliseconds(0));
}

void MockDownloadProgress::beginEngine(const std::shared_ptr<Run> &run)
{
    // Catches a run cancelled before its first tick, and one cancelled just as the engine before
    // completed.
    if (run->cancelled)
        return endRun(run);
    m_status[run->engine] = EngineStatus::downloading;
    m_resumingActive = false;
    run->tick = 0;
    tickOnce(run);
}

// One wake-up: the next tick, or the engine's completion after its last.
void MockDownloadProgress::step(const std::shared_ptr<Run> &run)
{
    // This call is spent, so wakeLater must not find it and cancel it.
    run->wake.reset();
    // Not begun yet: the first engine starts, unless the run was cancelled.
    if (run->tick == 0)
        return beginEngine(run);
    if (run->tick == ticksPerEngine) {
        const int e = run->engine;
        const ModelEngine engine = mockEngines().at(e);
        m_status[e] = EngineStatus::complete;
        // The last tick already brought progress to 1.0; the status turns complete only here, one
        // wake-up later.
        m_progress[e] = 1.0;
        m_bytes[e] = mockSize(engine);
        m_speed[e] = 0;
        // Summary is the last of mockEngines(), so the run ends here and the index below stays in
        // range. An engine added after it would need this test changed.
        if (engine == ModelEngine::summary) {
            m_complete = true;
            emit changed();
            return endRun(run);
        }
        emit changed();
        run->engine = e + 1;
        return beginEngine(run);
    }
    if (run->cancelled)
        return endRun(run);
    tickOnce(run);
}

void MockDownloadProgress::tickOnce(const std::shared_ptr<Run> &run)
{
    const int k = ++run->tick;
    const int e = run->engine;
    const double total = double(mockSize(mockEngines().at(e)));
    // Ticks count from 1, so the first shows some progress at once. A quarter of the way through
    // the ticks, progress is 0.25 and the bytes are a quarter of the engine's size.
    m_progress[e] = std::min(double(k) / ticksPerEngine, 1.0);
    m_bytes[e] = qint64(double(k) / ticksPerEngine * total);
    m_speed[e] = total / ticksPerEngine * 20.0;
    m_lastThroughput = m_now();
    emit changed();
    // Woken early by a cancellation (cancelRun), the run goes on to its next check.
    wakeLater(run, tick);
}

void MockDownloadProgress::endRun(const std::shared_ptr<Run> &run)
{
    // Only the run that holds the handle clears it: a pause and a resume in
    // one turn leave the newer run in place.
    if (m_task == run) {
        // Reached when a run ends by itself. A cancelled run lost the handle in cancelRun, so it
        // ends without a signal.
        m_task.reset();
        emit changed();
    }
}

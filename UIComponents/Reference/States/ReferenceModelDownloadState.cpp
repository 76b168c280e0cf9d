#include "States/ReferenceModelDownloadState.h"

#include "ModelCatalog/ModelDownloadState.h"

#include <algorithm>

// One run of the simulation: where it is and whether it was cancelled. A
// cancelled run is woken at once and winds down at its next check; the
// step after an engine's last tick completes that engine all the same.
struct ReferenceModelDownloadState::Run
{
    bool cancelled = false;
    int engine = 0; // index into mockEngines()
    int tick = 0;   // ticks done of this engine
    std::unique_ptr<ScheduledCall> wake;
};

ReferenceModelDownloadState::ReferenceModelDownloadState(QObject *parent)
    : ReferenceModelDownloadState(Dependencies{}, parent)
{
}

ReferenceModelDownloadState::ReferenceModelDownloadState(Dependencies deps, QObject *parent)
    : DownloadProgress(parent), m_scheduler(deps.scheduler ? *deps.scheduler : DelayScheduler::qtTimers()),
      m_now(deps.now ? std::move(deps.now) : [] { return QDateTime::currentDateTimeUtc(); })
{
}

ReferenceModelDownloadState::~ReferenceModelDownloadState()
{
    if (m_task && m_task->wake)
        m_task->wake->cancel();
}

void ReferenceModelDownloadState::wakeLater(const std::shared_ptr<Run> &run, std::chrono::milliseconds delay)
{
    if (run->wake)
        run->wake->cancel();
    // A cancelled run still winds down after its state is gone: it then does nothing.
    run->wake = m_scheduler.schedule(delay, [this, life = std::weak_ptr<int>(m_life), run] {
        if (!life.expired())
            step(run);
    });
}

const QList<ModelEngine> &ReferenceModelDownloadState::mockEngines()
{
    static const QList<ModelEngine> engines{ModelEngine::transcription, ModelEngine::summary};
    return engines;
}

qint64 ReferenceModelDownloadState::mockSize(ModelEngine engine)
{
    switch (engine) {
    case ModelEngine::transcription: return transcriptionSize;
    case ModelEngine::summary: return summarySize;
    default: return 0;
    }
}

double ReferenceModelDownloadState::weight(ModelEngine engine)
{
    qint64 sum = 0;
    for (ModelEngine e : mockEngines())
        sum += mockSize(e);
    return sum > 0 ? double(mockSize(engine)) / double(sum) : 0.0;
}

qint64 ReferenceModelDownloadState::bytes(ModelEngine engine) const
{
    return mockSize(engine) > 0 ? m_bytes[slot(engine)] : 0;
}

double ReferenceModelDownloadState::bytesPerSecond(ModelEngine engine) const
{
    return mockSize(engine) > 0 ? m_speed[slot(engine)] : 0;
}

double ReferenceModelDownloadState::progress(ModelEngine engine) const
{
    return mockSize(engine) > 0 ? m_progress[slot(engine)] : 0;
}

double ReferenceModelDownloadState::overallProgress() const
{
    return m_progress[0] * weight(ModelEngine::transcription) + m_progress[1] * weight(ModelEngine::summary);
}

QString ReferenceModelDownloadState::transcriptionStatusName() const { return ModelDownloadState::statusName(m_status[0]); }
QString ReferenceModelDownloadState::summaryStatusName() const { return ModelDownloadState::statusName(m_status[1]); }

void ReferenceModelDownloadState::setProgress(double value, ModelEngine engine)
{
    m_progress[slot(engine)] = std::clamp(value, 0.0, 1.0);
    emit changed();
}

void ReferenceModelDownloadState::setFailure(ModelEngine engine, const FailureReason &reason)
{
    m_status[slot(engine)] = EngineStatus::failed;
    m_failure = reason;
    emit changed();
}

void ReferenceModelDownloadState::startIfNeeded()
{
    if (m_task)
        return;
    m_failure.reset();
    m_paused = false;
    auto run = std::make_shared<Run>();
    m_task = run;
    emit changed();
    // The run begins on a later turn, as a task does.
    wakeLater(run, std::chrono::milliseconds(0));
}

void ReferenceModelDownloadState::cancelRun()
{
    if (!m_task)
        return;
    const auto run = m_task;
    m_task.reset();
    run->cancelled = true;
    // A cancelled sleep ends at once: the run winds down on the next turn.
    wakeLater(run, std::chrono::milliseconds(0));
}

void ReferenceModelDownloadState::pause()
{
    if (m_complete)
        return;
    m_paused = true;
    cancelRun();
    for (EngineStatus &s : m_status)
        if (s == EngineStatus::downloading)
            s = EngineStatus::paused;
    emit changed();
}

void ReferenceModelDownloadState::resume()
{
    if (m_complete)
        return;
    m_failure.reset();
    m_paused = false;
    for (EngineStatus &s : m_status)
        if (s == EngineStatus::paused)
            s = EngineStatus::queued;
    emit changed();
    startIfNeeded();
}

void ReferenceModelDownloadState::retry()
{
    m_failure.reset();
    for (EngineStatus &s : m_status)
        if (s == EngineStatus::failed)
            s = EngineStatus::queued;
    emit changed();
    startIfNeeded();
}

void ReferenceModelDownloadState::resetForFreshStart()
{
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

void ReferenceModelDownloadState::beginEngine(const std::shared_ptr<Run> &run)
{
    if (run->cancelled)
        return endRun(run);
    m_status[run->engine] = EngineStatus::downloading;
    m_resumingActive = false;
    run->tick = 0;
    tickOnce(run);
}

// One wake-up: the next tick, or the engine's completion after its last.
void ReferenceModelDownloadState::step(const std::shared_ptr<Run> &run)
{
    run->wake.reset();
    // Not begun yet: the first engine starts, unless the run was cancelled.
    if (run->tick == 0)
        return beginEngine(run);
    if (run->tick == ticksPerEngine) {
        const int e = run->engine;
        const ModelEngine engine = mockEngines().at(e);
        m_status[e] = EngineStatus::complete;
        m_progress[e] = 1.0;
        m_bytes[e] = mockSize(engine);
        m_speed[e] = 0;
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

void ReferenceModelDownloadState::tickOnce(const std::shared_ptr<Run> &run)
{
    const int k = ++run->tick;
    const int e = run->engine;
    const double total = double(mockSize(mockEngines().at(e)));
    m_progress[e] = std::min(double(k) / ticksPerEngine, 1.0);
    m_bytes[e] = qint64(double(k) / ticksPerEngine * total);
    m_speed[e] = total / ticksPerEngine * 20.0;
    m_lastThroughput = m_now();
    emit changed();
    // Woken early by a cancellation (cancelRun), the run goes on to its next check.
    wakeLater(run, tick);
}

void ReferenceModelDownloadState::endRun(const std::shared_ptr<Run> &run)
{
    // Only the run that holds the handle clears it: a pause and a resume in
    // one turn leave the newer run in place.
    if (m_task == run) {
        m_task.reset();
        emit changed();
    }
}

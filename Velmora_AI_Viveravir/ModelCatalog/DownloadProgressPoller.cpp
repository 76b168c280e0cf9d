/*
 * Samples the bytes in one engine's folder on a timer and hands the download state a count that
 * never falls, with a raw and a smoothed rate. Each tick() measures against the count and time the
 * tick before it left behind.
 */
#include "DownloadProgressPoller.h"

#include "ModelCatalog/ModelDownloadState.h"
#include "ModelCatalog/ModelFolders.h"

DownloadProgressPoller::DownloadProgressPoller(Inputs inputs, ModelDownloadState *state, std::function<QDateTime()> now, int intervalMs)
    : m_inputs(std::move(inputs))
    , m_state(state)
    , m_now(std::move(now))
    , m_tracker(m_now(), m_inputs.baseline)
    , m_previousTickAt(m_now())
    , m_previousMonotonic(m_inputs.baseline)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &DownloadProgressPoller::tick);
}

void DownloadProgressPoller::start()
{
    tick();
    m_timer.start();
}

void DownloadProgressPoller::tick()
{
    // Everything the downloader has put on disk, partial files included.
    const qint64 total = m_state ? ModelFolders::directoryByteCount(m_inputs.folder) : 0;
    // With 1,000 bytes expected and 600 published, a folder reading of 500 stays at 600 and one of
    // 1,200 gives 1,000.
    const qint64 monotonic = std::max(m_previousMonotonic, std::min(total, m_inputs.expectedBytes));
    const qint64 gained = monotonic - m_previousMonotonic;
    const QDateTime now = m_now();
    const double elapsed = double(m_previousTickAt.msecsTo(now)) / 1000.0;
    // Ticks 0.1 s apart or less, such as start()'s right after construction, report 0 instead of a
    // rate blown up by a tiny divisor.
    const double rawBps = elapsed > 0.1 ? double(std::max<qint64>(gained, 0)) / elapsed : 0;
    m_previousTickAt = now;
    const double smoothed = m_tracker.update(monotonic, now);

    if (m_state) {
        ModelDownloadState::PollerTick tick;
        tick.engine = engineName(m_inputs.engine);
        tick.tickCount = m_tickCount;
        tick.lastTickAt = now;
        tick.destBytes = total;
        tick.monotonic = monotonic;
        tick.gainedThisTick = gained;
        tick.rawBps = rawBps;
        tick.smoothedBps = smoothed;
        m_state->publishTick(m_inputs.engine, monotonic, m_inputs.expectedBytes, smoothed, gained, tick, now);
    }
    ++m_tickCount;
    m_previousMonotonic = monotonic;
}

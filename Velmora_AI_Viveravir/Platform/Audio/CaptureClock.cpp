#include "CaptureClock.h"

#include <algorithm>

void CaptureClock::lean(double measuredUs, std::size_t frames)
{
    if (!m_running) {
        restart(measuredUs);
        return;
    }
    const double error = std::clamp(measuredUs - m_nextUs, -maxLeanUs, maxLeanUs);
    const double span = error < 0 ? followEarlierUs : followLaterUs;
    m_nextUs += error * std::min(1.0, double(frames) * m_usPerFrame / span);
}

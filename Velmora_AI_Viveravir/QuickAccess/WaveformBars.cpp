#include "QuickAccess/WaveformBars.h"

#include <cmath>

int WaveformBars::barCount(double width)
{
    if (!std::isfinite(width))
        return 1;
    return std::max(1, int(std::floor((width + spacing) / (spacing + barWidth))));
}

// A list from QML: whatever array the view holds, read as numbers.
double WaveformBars::levelAt(const QVariantList &levels, int index)
{
    if (levels.isEmpty() || index < 0)
        return 0;
    return levels[index % levels.size()].toDouble();
}

double WaveformBars::barHeight(double level, bool paused)
{
    if (paused)
        return 3;
    const double f = std::sqrt(std::max(0.0, std::isfinite(level) ? level : 0.0)) * 1.6;
    return f < 1 ? 15 * f + 3 : 18;
}

/*
 * Turns sound levels into bar heights for a view. The setters store a property and call
 * recompute(), which works out the bar count and then each bar's height through the two static
 * functions. New levels are the exception while the bars ripple: they wait in m_levels until
 * setTime() or another setter recomputes.
 */
#include "NoteScreen/NoteLiveWaveform.h"

#include <algorithm>
#include <cmath>

int NoteLiveWaveformBars::barCount(double width, double barWidth, double spacing)
{
    const double step = barWidth + spacing;
    if (!(step > 0))
        return 8;
    // n bars need only n - 1 gaps, hence the extra spacing added to the width: 100 wide with bars
    // of 2.5 and gaps of 3 gives 103 / 5.5 = 18.7, so 18 bars.
    return std::max(int(std::floor((std::max(width, 0.0) + spacing) / step)), 8);
}

double NoteLiveWaveformBars::barHeight(const QList<float> &levels, int i, int count, double time, bool ripples)
{
    const int n = int(levels.size());
    if (n == 0 || count <= 0)
        return 3;
    // Bar 5 of 8 over 4 levels reads level 2 (5 / 8 * 4 = 2.5).
    const int k = std::min(int(std::floor(double(i) / double(count) * double(n))), n - 1);
    double v = double(levels.at(k)); // widened before the comparison
    if (v < 0.02)
        v = 0;
    // The power lifts quiet sound: 0.02 already gives g = 0.34 and a height of about 9.2, and from
    // about 0.22 up g stays at 1.
    const double g = std::min(2 * std::pow(v, 0.45), 1.0);
    if (g == 0 || !ripples)
        return 3 + 18 * g;
    return 3 + 18 * std::min(g * (1 + 0.25 * std::sin(0.7 * i + 6 * time)), 1.0);
}

void NoteLiveWaveformBars::setLevels(const QList<float> &levels)
{
    if (m_levels == levels)
        return;
    m_levels = levels;
    emit levelsChanged();
    // While the bars ripple, the next step of the time draws the newest
    // levels: each side delivers them every 20 ms, out of step with each
    // other, and every change of the bars redraws the window.
    if (!m_ripples)
        recompute();
}

void NoteLiveWaveformBars::setWidth(double w)
{
    if (m_width == w)
        return;
    m_width = w;
    emit widthChanged();
    recompute();
}

void NoteLiveWaveformBars::setBarWidth(double w)
{
    if (m_barWidth == w)
        return;
    m_barWidth = w;
    emit barWidthChanged();
    recompute();
}

void NoteLiveWaveformBars::setSpacing(double s)
{
    if (m_spacing == s)
        return;
    m_spacing = s;
    emit spacingChanged();
    recompute();
}

void NoteLiveWaveformBars::setTime(double t)
{
    if (m_time == t)
        return;
    m_time = t;
    emit timeChanged();
    recompute();
}

void NoteLiveWaveformBars::setRipples(bool ripples)
{
    if (m_ripples == ripples)
        return;
    m_ripples = ripples;
    emit ripplesChanged();
    recompute();
}

void NoteLiveWaveformBars::recompute()
{
    const int count = barCount(m_width, m_barWidth, m_spacing);
    QList<qreal> heights;
    heights.reserve(count);
    for (int i = 0; i < count; ++i)
        heights.append(barHeight(m_levels, i, count, m_time, m_ripples));
    // Silent bars keep their heights as time moves on, so they cause no redraw.
    if (heights == m_heights)
        return;
    m_heights = heights;
    emit heightsChanged();
}

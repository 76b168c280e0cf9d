/*
 * Turns time into the current text frame of a spinner. One counter, m_index, is moved on either by
 * the ticker's own timer through tick() or by a shared AnimationStep through stepped(), and
 * frame() maps it onto the frames of the current style. restart() chooses between the two sources
 * and resets the counter; setActive(), setStep() and setReduceMotion() lead to it while the
 * spinner is active.
 */
#include "DotSpinnerTicker.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

const QStringList &DotSpinnerTicker::brailleFrames()
{
    static const QStringList frames = framesOf(Braille);
    return frames;
}

QString DotSpinnerTicker::stillFrame()
{
    // The sixth braille frame, the same one frame() gives for that style under reduced motion: 10
    // frames / 2 is index 5. Keep the two in step if the list changes.
    return QStringLiteral("\u2834");
}

QStringList DotSpinnerTicker::framesOf(Style style, const QStringList &custom)
{
    switch (style) {
    case Custom: return custom;
    case Braille:
        return {QStringLiteral("\u280B"), QStringLiteral("\u2819"), QStringLiteral("\u2839"), QStringLiteral("\u2838"),
                QStringLiteral("\u283C"), QStringLiteral("\u2834"), QStringLiteral("\u2826"), QStringLiteral("\u2827"),
                QStringLiteral("\u2807"), QStringLiteral("\u280F")};
    case BrailleDouble:
        // The blank braille cell (U+2800), not a space, keeps the pair's width.
        return {QStringLiteral("\u2809\u2809"), QStringLiteral("\u2808\u2819"), QStringLiteral("\u2800\u2839"),
                QStringLiteral("\u2800\u2838"), QStringLiteral("\u2800\u283C"), QStringLiteral("\u2820\u2834"),
                QStringLiteral("\u2824\u2826"), QStringLiteral("\u2826\u2806"), QStringLiteral("\u2807\u2802"),
                QStringLiteral("\u280F\u2801")};
    case Dots: return {QStringLiteral(" "), QStringLiteral(". "), QStringLiteral(".. "), QStringLiteral("...")};
    // The middle dot comes twice, so the cycle runs down and back up without a jump; Bar and Pulse
    // return the same way.
    case Bounce: return {QStringLiteral("\u2801"), QStringLiteral("\u2802"), QStringLiteral("\u2804"), QStringLiteral("\u2802")};
    case Line: return {QStringLiteral("|"), QStringLiteral("/"), QStringLiteral("-"), QStringLiteral("\\")};
    case Bar:
        return {QStringLiteral("\u25B1\u25B1\u25B1"), QStringLiteral("\u25B0\u25B1\u25B1"), QStringLiteral("\u25B0\u25B0\u25B1"),
                QStringLiteral("\u25B0\u25B0\u25B0"), QStringLiteral("\u25B0\u25B0\u25B1"), QStringLiteral("\u25B0\u25B1\u25B1")};
    case Pulse: return {QStringLiteral("\u00B7"), QStringLiteral("\u2022"), QStringLiteral("\u25CF"), QStringLiteral("\u2022")};
    }
    return {};
}

double DotSpinnerTicker::intervalOf(Style style, double customInterval)
{
    switch (style) {
    case Custom: return customInterval;
    case Braille:
    case BrailleDouble: return 0.08;
    case Dots: return 0.25;
    case Bounce:
    case Bar: return 0.12;
    case Line: return 0.1;
    case Pulse: return 0.18;
    }
    return 0.08;
}

std::optional<std::chrono::milliseconds> DotSpinnerTicker::frameTime(double interval, double speed)
{
    // Speeds of 0.01 or less, negative ones included, count as 0.01, so a 0.08 s interval at speed
    // 0 gives 8 s. NaN fails the comparison too and is passed on by hand, to end in no frame time.
    const double factor = speed > 0.01 ? speed : (std::isnan(speed) ? speed : 0.01);
    const double seconds = interval / factor;
    if (std::isnan(seconds) || std::isinf(interval))
        return std::nullopt;
    // Beyond a day a frame may as well stand; a timer counts no further.
    const double clamped = std::clamp(seconds, shortestFrameSeconds, 86400.0);
    // Rounds up, so the shortest frame of 16.67 ms becomes 17. The tiny subtraction keeps
    // floating-point noise just above 80 from turning into 81.
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(clamped * 1000.0 - 1e-6)));
}

int DotSpinnerTicker::longestFrameOf(const QStringList &frames)
{
    if (frames.isEmpty())
        return 1;
    int longest = 0;
    for (const QString &f : frames) {
        int count = 0;
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, f);
        // Counts grapheme boundaries after the start, so a letter with a combining accent is one
        // character. An empty frame counts 0.
        while (graphemes.toNextBoundary() > 0)
            ++count;
        longest = std::max(longest, count);
    }
    return longest;
}

DotSpinnerTicker::DotSpinnerTicker(QObject *parent) : DotSpinnerTicker(DesignTimerFactory::system(), parent)
{
}

DotSpinnerTicker::DotSpinnerTicker(DesignTimerFactory &timers, QObject *parent)
    : QObject(parent), m_timer(timers.makeTimer())
{
    connect(m_timer.get(), &DesignTimer::timeout, this, &DotSpinnerTicker::tick);
}

void DotSpinnerTicker::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (m_active) {
        restart();
    } else {
        // Both sources are silenced here: the timer stops, and the cleared flag makes the step's
        // connection, which stays in place, do nothing.
        m_timer->stop();
        m_onStep = false;
    }
}

void DotSpinnerTicker::setStep(AnimationStep *step)
{
    if (step == m_step)
        return;
    // The old step must be let go first, or both would move the counter.
    QObject::disconnect(m_stepConnection);
    m_step = step;
    if (m_step)
        m_stepConnection = connect(m_step, &AnimationStep::stepped, this, [this] {
            if (m_onStep)
                stepped();
        });
    emit stepChanged();
    if (m_active)
        restart();
}

void DotSpinnerTicker::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    emit reduceMotionChanged();
    // restart() announces the frame itself; an inactive spinner needs the signal here, as frame()
    // depends on this setting.
    if (m_active)
        restart();
    else
        emit frameChanged();
}

// A new style or speed shows at once but keeps the running step: the ticker
// starts over only on screen changes and reduce-motion changes.
void DotSpinnerTicker::setStyle(Style style)
{
    if (style == m_style)
        return;
    m_style = style;
    emit styleChanged();
    emit frameChanged();
}

void DotSpinnerTicker::setCustomFrames(const QStringList &frames)
{
    if (frames == m_customFrames)
        return;
    m_customFrames = frames;
    // The custom frames and longestFrame share this signal. The frame signal follows because the
    // same counter may now fall on another text.
    emit styleChanged();
    emit frameChanged();
}

void DotSpinnerTicker::setCustomInterval(double seconds)
{
    // NaN never equals itself, so without the second test setting NaN again would signal a change
    // each time.
    if (seconds == m_customInterval || (std::isnan(seconds) && std::isnan(m_customInterval)))
        return;
    m_customInterval = seconds;
    emit styleChanged();
}

void DotSpinnerTicker::setSpeed(double speed)
{
    if (speed == m_speed || (std::isnan(speed) && std::isnan(m_speed)))
        return;
    m_speed = speed;
    emit speedChanged();
}

QString DotSpinnerTicker::frame() const
{
    const QStringList all = frames();
    if (all.isEmpty())
        return QString();
    if (m_reduceMotion)
        return all.at(all.size() / 2);
    // The counter runs on past the end of the list and is reduced only here, so it survives a
    // change of style: 13 is braille frame 3, and after a switch to Line it is frame 1.
    return all.at(m_index % all.size());
}

void DotSpinnerTicker::restart()
{
    m_timer->stop();
    m_onStep = false;
    m_index = 0;
    m_stepCarry = std::chrono::milliseconds{0};
    // Sent before the early returns, so a spinner that will not move still shows its first or
    // middle frame.
    emit frameChanged();
    // With fewer than two frames there is nothing to turn, and neither source is used.
    if (m_reduceMotion || frames().size() < 2)
        return;
    // A shared step takes precedence, and the own timer then stays stopped.
    if (m_step) {
        m_onStep = true;
        return;
    }
    const auto step = frameTime(intervalOf(m_style, m_customInterval), m_speed);
    // No usable frame time leaves the spinner on its first frame.
    if (!step)
        return;
    m_timer->start(*step, true);
}

// On a step wider than a frame the spinner moves on by the frames that
// step stands for, so it turns at its own speed whatever the page's step.
void DotSpinnerTicker::stepped()
{
    if (!m_active || m_reduceMotion || !m_step)
        return;
    const auto frame = frameTime(intervalOf(m_style, m_customInterval), m_speed);
    if (!frame) {
        tick();
        return;
    }
    // Time left over is carried to the next step. With 80 ms frames and a 100 ms step, four steps
    // move on by 1, 1, 1 and 2 frames: 5 frames in 400 ms. The division is sound because
    // frameTime() never gives less than 17 ms.
    m_stepCarry += m_step->period();
    const auto frames = m_stepCarry / *frame;
    m_stepCarry -= frames * *frame;
    if (frames == 0)
        return;
    // The frame count is a wider integer than int, so the sum is taken in that type and fits an
    // int again once wrapped.
    m_index = int((m_index + frames) % 720'720'000);
    emit frameChanged();
}

void DotSpinnerTicker::tick()
{
    if (!m_active || m_reduceMotion)
        return;
    // Wraps at a multiple of every frame count up to 16, so the position in
    // any such cycle is kept and the counter never overflows.
    m_index = (m_index + 1) % 720'720'000;
    emit frameChanged();
}

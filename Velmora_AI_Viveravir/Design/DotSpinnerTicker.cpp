#include "DotSpinnerTicker.h"

const QStringList &DotSpinnerTicker::brailleFrames()
{
    static const QStringList frames = {
        QStringLiteral("\u280B"), QStringLiteral("\u2819"), QStringLiteral("\u2839"), QStringLiteral("\u2838"),
        QStringLiteral("\u283C"), QStringLiteral("\u2834"), QStringLiteral("\u2826"), QStringLiteral("\u2827"),
        QStringLiteral("\u2807"), QStringLiteral("\u280F"),
    };
    return frames;
}

QString DotSpinnerTicker::stillFrame()
{
    return QStringLiteral("\u2834");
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
        m_timer->stop();
    }
}

void DotSpinnerTicker::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    emit reduceMotionChanged();
    if (m_active)
        restart();
    else
        emit frameChanged();
}

QString DotSpinnerTicker::frame() const
{
    if (m_reduceMotion)
        return stillFrame();
    const QStringList &frames = brailleFrames();
    return frames.at(m_index % frames.size());
}

int DotSpinnerTicker::longestFrame() const
{
    int longest = 0;
    for (const QString &f : brailleFrames())
        longest = std::max(longest, int(f.size()));
    return longest;
}

void DotSpinnerTicker::restart()
{
    m_timer->stop();
    m_index = 0;
    emit frameChanged();
    if (m_reduceMotion)
        return;
    m_timer->start(std::chrono::milliseconds(intervalMs), true);
}

void DotSpinnerTicker::tick()
{
    if (!m_active || m_reduceMotion)
        return;
    // Wraps well before overflow; only the position in the cycle matters.
    m_index = (m_index + 1) % (brailleFrames().size() * 1000);
    emit frameChanged();
}

/*
 * Steps through ten spinner frames on an 80 ms timer, so a full turn takes 800 ms. Both setters
 * call sync, which alone starts and stops the timer.
 */
#include "NoteScreen/SpinnerGlyph.h"

SpinnerGlyph::SpinnerGlyph(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, &SpinnerGlyph::advance);
    sync();
}

QString SpinnerGlyph::frame(qint64 index, bool reduceMotion)
{
    static const char16_t frames[] = {0x280B, 0x2819, 0x2839, 0x2838, 0x283C, 0x2834, 0x2826, 0x2827, 0x2807, 0x280F};
    if (reduceMotion)
        return QString(QChar(char16_t(0x2834)));
    // The double remainder keeps the index in 0 to 9 even for negatives: 23 gives 3, and -1 gives
    // 9.
    return QString(QChar(frames[((index % 10) + 10) % 10]));
}

void SpinnerGlyph::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    emit reduceMotionChanged();
    emit glyphChanged();
    sync();
}

void SpinnerGlyph::setRunning(bool on)
{
    if (m_running == on)
        return;
    m_running = on;
    emit runningChanged();
    sync();
}

void SpinnerGlyph::advance()
{
    // The index is kept when the timer stops, so the animation resumes where it left off.
    ++m_index;
    emit glyphChanged();
}

void SpinnerGlyph::sync()
{
    if (m_running && !m_reduceMotion)
        m_timer.start();
    else
        m_timer.stop();
}

/*
 * Works out a download's progress from the clock alone, with no transfer behind it, and words it
 * for the views. The BackgroundDownload functions keep no progress of their own: they turn a time
 * into a fraction, a fraction into a label, a style number into content. BackgroundDownloadLive
 * holds the current fraction; retain(), release() and setReduceMotion() go through update(), which
 * starts or stops a chain of scheduled ticks.
 */
#include "States/BackgroundDownloadLive.h"

#include "Foundation/DelayScheduler.h"

#include <chrono>
#include <cmath>

namespace {

constexpr double modelGigabytes = 1.8;

const QDateTime &referenceDate()
{
    // UTC, so that one instant gives the same fraction in any time zone.
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}

} // namespace

BackgroundDownloadLive::BackgroundDownloadLive(Clock clock, DelayScheduler &scheduler, QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_scheduler(scheduler)
{
}

BackgroundDownloadLive::~BackgroundDownloadLive()
{
    // A pending call outlives its handle unless cancelled.
    if (m_next)
        m_next->cancel();
}

// A seven-second sawtooth: 0.06 at its start, 0.52 after 3.5 s, just under 0.98 before it drops
// back. fmod keeps the sign, so times before 2001 can give less than 0.06.
double BackgroundDownload::fractionAt(double secondsSince2001)
{
    return 0.06 + 0.92 * (std::fmod(secondsSince2001, 7.0) / 7.0);
}

double BackgroundDownload::fractionAt(const QDateTime &when)
{
    return fractionAt(double(referenceDate().msecsTo(when)) / 1000.0);
}

QString BackgroundDownload::percentLabel(double fraction)
{
    return QString::number(std::lround(fraction * 100.0)) + QLatin1Char('%');
}

QString BackgroundDownload::etaLabel(double fraction)
{
    // Three minutes for the whole: at 0.5, 1.5 remain, shown as 2. The finite check guards the
    // cast, which is undefined for NaN or infinity.
    const double minutes = std::ceil((1.0 - fraction) * 3.0);
    return QObject::tr("~%1 min left").arg(qMax<qint64>(1, std::isfinite(minutes) ? qint64(minutes) : 1));
}

QString BackgroundDownload::sizeLabel(double fraction)
{
    return QObject::tr("%1 GB of %2 GB")
        .arg(fraction * modelGigabytes, 0, 'f', 1)
        .arg(modelGigabytes, 0, 'f', 1);
}

double BackgroundDownload::shownFraction(double fraction)
{
    // Written as a negation so that NaN lands here too.
    if (!(fraction >= 0.02))
        return 0.02;
    return fraction >= 1.0 ? 1.0 : fraction;
}

QString BackgroundDownload::ringNumber(double fraction)
{
    return QString::number(std::lround(fraction * 100.0));
}

QString BackgroundDownload::bannerStatus(double progress, bool paused)
{
    constexpr double total = 3.7;
    const QString done = QString::number(progress * total, 'f', 1);
    const QString all = QString::number(total, 'f', 1);
    if (paused)
        return QObject::tr("Paused · %1 GB of %2 GB").arg(done, all);
    const double left = std::ceil(qMax(0.0, 1.0 - progress) * 3.0);
    const qint64 minutes = std::isfinite(left) ? qMax<qint64>(1, qint64(left)) : 1;
    return QObject::tr("Downloading AI to your computer · %1 GB of %2 GB · ~%3 min left").arg(done, all).arg(minutes);
}

QString BackgroundDownload::bannerNote(double progress)
{
    return QObject::tr("%1% · You can keep using Velmora — recording starts when this finishes.")
        .arg(std::lround(progress * 100.0));
}

BackgroundDownload::Content BackgroundDownload::slotContent(Placement placement, int style)
{
    // The cast relies on Content's values being the style numbers. Each style from 1 to 10 has one
    // home, here or in layerContent().
    const auto content = Content(style);
    switch (placement) {
    case Placement::topDocked:
        if (style == 1 || style == 8 || style == 9 || style == 10)
            return content;
        break;
    case Placement::toolbar:
        if (style == 2 || style == 5)
            return content;
        break;
    case Placement::sidebarBottom:
        if (style == 3)
            return content;
        break;
    }
    return Content::nothing;
}

BackgroundDownload::Content BackgroundDownload::layerContent(int style)
{
    return style == 4 || style == 6 || style == 7 ? Content(style) : Content::nothing;
}

void BackgroundDownloadLive::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    emit reduceMotionChanged();
    update();
}

void BackgroundDownloadLive::retain()
{
    ++m_viewers;
    update();
}

void BackgroundDownloadLive::release()
{
    // An unmatched release leaves the count at zero, so the next viewer still starts the ticks.
    if (m_viewers > 0)
        --m_viewers;
    update();
}

void BackgroundDownloadLive::update()
{
    const bool wasRunning = running();
    const bool wanted = m_viewers > 0 && !m_reduceMotion;
    if (wanted && !wasRunning) {
        // A fresh timeline from the moment a treatment shows.
        tick();
        emit runningChanged();
        return;
    }
    if (!wanted && wasRunning) {
        m_next->cancel();
        m_next.reset();
        emit runningChanged();
    }
    // Comes after the cancel, so no pending tick replaces the fixed value; it applies with no
    // viewers too.
    if (m_reduceMotion)
        setFraction(BackgroundDownload::reducedMotionFraction);
}

void BackgroundDownloadLive::tick()
{
    // Read from the clock, not added up, so a late tick causes no drift.
    setFraction(BackgroundDownload::fractionAt(m_clock()));
    // Each tick books the next, so cancelling m_next ends the whole chain.
    m_next = m_scheduler.schedule(tickInterval, [this] { tick(); });
}

void BackgroundDownloadLive::setFraction(double fraction)
{
    if (fraction == m_fraction)
        return;
    m_fraction = fraction;
    emit fractionChanged();
}

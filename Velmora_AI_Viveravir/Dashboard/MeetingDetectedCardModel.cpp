/*
 * Presents the current meeting detection as a card and carries out the user's answer. Each
 * detection change recomputes visibility, subtitle and key, and only differences are signalled.
 * Accepting or dismissing both end by clearing the detection, and without a detection source the
 * card stays hidden.
 */
#include "Dashboard/MeetingDetectedCardModel.h"

#include "Dashboard/DashboardLabels.h"

MeetingDetectedCardModel::MeetingDetectedCardModel(MeetingDetections *detection, Recording recording,
                                                   QObject *parent)
    : QObject(parent)
    , m_detection(detection)
    , m_recording(std::move(recording))
{
    if (detection)
        connect(detection, &MeetingDetections::currentDetectionChanged, this, &MeetingDetectedCardModel::detectionChanged);
    m_shown = shown();
    m_subtitle = subtitle();
    m_key = detectionKey();
}

bool MeetingDetectedCardModel::shown() const
{
    return m_detection && m_detection->currentDetection().has_value();
}

QString MeetingDetectedCardModel::subtitle() const
{
    if (!shown())
        return {};
    const auto d = *m_detection->currentDetection();
    return DashboardLabels::meetingSubtitle(d.app.displayName, d.context);
}

QString MeetingDetectedCardModel::detectionKey() const
{
    if (!shown())
        return {};
    const auto d = *m_detection->currentDetection();
    // The detection time, to the millisecond, makes a repeat detection of the same app and context
    // a new key. A missing context leaves an empty field: "app||time".
    return d.app.bundleID + QLatin1Char('|') + d.context.value_or(QString()) + QLatin1Char('|')
        + d.detectedAt.toString(Qt::ISODateWithMs);
}

void MeetingDetectedCardModel::detectionChanged()
{
    if (const bool now = shown(); now != m_shown) {
        m_shown = now;
        emit shownChanged();
    }
    if (const QString now = subtitle(); now != m_subtitle) {
        m_subtitle = now;
        emit subtitleChanged();
    }
    if (const QString now = detectionKey(); now != m_key) {
        m_key = now;
        emit detectionKeyChanged();
    }
}

// A note that is already scheduled, recording or being processed keeps
// going: the offer is only withdrawn.
void MeetingDetectedCardModel::takeNote()
{
    if (!m_detection)
        return;
    // Copied before recording starts, so the app's details remain usable even if the current
    // detection changes meanwhile.
    const auto detection = m_detection->currentDetection();
    // A missing isIdle callback counts as busy: nothing starts, but the offer is still cleared.
    if (m_recording.isIdle && m_recording.isIdle()) {
        if (m_recording.start)
            m_recording.start();
        if (detection && m_recording.setAutoStopOrigin)
            m_recording.setAutoStopOrigin(detection->app.bundleID, detection->app.displayName);
    }
    m_detection->clearDetection();
}

void MeetingDetectedCardModel::dismiss()
{
    if (!m_detection)
        return;
    // The snooze needs the app's bundle ID, so it is read before the detection is cleared.
    if (const auto detection = m_detection->currentDetection())
        m_detection->snooze(detection->app.bundleID);
    m_detection->clearDetection();
}

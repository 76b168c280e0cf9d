#include "MeetingDetectedBannerViewState.h"

#include "Foundation/MeetingLinks.h"
#include "MeetingDetection/CountdownFraction.h"

#include <algorithm>

MeetingDetectedBannerViewState::MeetingDetectedBannerViewState(QDateTime createdAt, QObject *parent)
    : QObject(parent), m_countdownStartedAt(std::move(createdAt))
{
}

void MeetingDetectedBannerViewState::setContent(const QString &title, const QString &subtitle, const QUrl &meetingURL,
                                                double autoDismissSeconds)
{
    const bool hadURL = hasMeetingURL();
    m_title = title;
    m_subtitle = subtitle;
    m_meetingURL = meetingURL;
    m_autoDismissSeconds = autoDismissSeconds;
    m_provider = Provider::none;
    if (const auto service = MeetingLinks::serviceOfUrl(meetingURL)) {
        switch (*service) {
        case MeetingLinks::Service::googleMeet: m_provider = Provider::googleMeet; break;
        case MeetingLinks::Service::zoom: m_provider = Provider::zoom; break;
        case MeetingLinks::Service::teams: m_provider = Provider::teams; break;
        }
    }
    emit contentChanged();
    if (hadURL != hasMeetingURL())
        emit takeNoteTextChanged();
}

void MeetingDetectedBannerViewState::setStarting(bool starting)
{
    if (m_isStarting == starting)
        return;
    m_isStarting = starting;
    emit isStartingChanged();
    emit takeNoteTextChanged();
}

void MeetingDetectedBannerViewState::setCountdownStartedAt(const QDateTime &at)
{
    m_countdownStartedAt = at;
    emit countdownStartedAtChanged();
}

QString MeetingDetectedBannerViewState::takeNoteText() const
{
    if (m_isStarting)
        return tr("Starting\u2026");
    return hasMeetingURL() ? tr("Join & take notes") : tr("New note");
}

QString MeetingDetectedBannerViewState::takeNoteAccessibleName() const
{
    return hasMeetingURL() ? tr("Join & take notes") : tr("New note. Starts a new recording.");
}

QString MeetingDetectedBannerViewState::accessibleName() const
{
    return tr("Velmora: %1, %2.").arg(m_title, m_subtitle);
}

double MeetingDetectedBannerViewState::countdownFraction(double nowMs) const
{
    return ::countdownFraction(m_countdownStartedAt, nowMs, m_autoDismissSeconds);
}

double MeetingDetectedBannerViewState::opacityFor(double dragOffset) const
{
    return 1.0 - std::min(std::max(dragOffset, 0.0) / 240.0, 0.65);
}

void MeetingDetectedBannerViewState::takeNote()
{
    if (!m_isStarting)
        run(m_actions.onTakeNote);
}

void MeetingDetectedBannerViewState::joinMeetingOnly() { run(m_actions.onJoinMeetingOnly); }
void MeetingDetectedBannerViewState::takeNoteOnly() { run(m_actions.onTakeNoteOnly); }
void MeetingDetectedBannerViewState::notificationSettings() { run(m_actions.onNotificationSettings); }
void MeetingDetectedBannerViewState::snooze() { run(m_actions.onSnooze); }

void MeetingDetectedBannerViewState::releaseDrag(double translation)
{
    if (dismissesOnRelease(translation))
        snooze();
}

void MeetingDetectedBannerViewState::setCardWidth(double width)
{
    if (qFuzzyCompare(m_cardWidth, width))
        return;
    m_cardWidth = width;
    emit contentChanged();
}

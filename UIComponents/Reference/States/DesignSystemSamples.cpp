/*
 * Builds the design-system page's sample objects in the constructor and serves fixed text for its
 * note cards and tag chips. The notice card runs over a detection held beside it, which
 * resetNoticeCard() can raise again, while the banner and card get callbacks that do nothing.
 */
#include "States/DesignSystemSamples.h"

#include "MeetingDetection/MeetingApp.h"

#include <QDateTime>
#include <QUrl>
#include <QUuid>

namespace {

// Take note never starts a recording here.
MeetingDetectedCardModel::Recording idleRecording()
{
    return {[] { return true; }, [] {}, [](const QString &, const QString &) {}};
}

} // namespace

DesignSystemSamples::DesignSystemSamples(QObject *parent)
    : QObject(parent)
    , m_noticeCard(&m_noticeDetection, idleRecording())
    , m_banner(QDateTime::currentDateTimeUtc())
{
    // The card holds a pointer to the detection, so the detection must be declared before it;
    // raising it here gives the first visit something to show.
    resetNoticeCard();

    const QString zoom = MeetingApps::displayName(MeetingApp::zoom);
    // No automatic dismissal: the countdown stays away.
    m_banner.setContent(tr("Meeting detected"), zoom + QStringLiteral(" \u00B7 ") + tr("Q3 Strategy Review"), QUrl(), 0);
    m_banner.setActions({[] {}, [] {}, [] {}, [] {}, [] {}});

    // Freshly generated ids differ on each construction, so nothing may rely on their values.
    m_selection.setSelected({QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()});
}

void DesignSystemSamples::resetNoticeCard()
{
    m_noticeDetection.detect(MeetingApps::rawValue(MeetingApp::zoom), QStringLiteral("Google Meet"));
}

QString DesignSystemSamples::noteTitle()
{
    return tr("Q3 Strategy Review");
}

QString DesignSystemSamples::noteTime()
{
    return tr("2:30 PM");
}

QString DesignSystemSamples::noteDuration()
{
    return tr("47 min");
}

QString DesignSystemSamples::noteSummary()
{
    return tr("Discussed quarterly numbers, key wins around enterprise expansion, and the plan for the next quarter's "
              "roadmap.");
}

QStringList DesignSystemSamples::tagLabels()
{
    // Unlike the note texts, these labels do not go through tr().
    return {QStringLiteral("Engineering"), QStringLiteral("Design"), QStringLiteral("Payments"),
            QStringLiteral("Accounting"), QStringLiteral("Research")};
}

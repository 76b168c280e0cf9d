#include "Reference/ComponentsRootModel.h"

#include "MeetingDetection/MeetingDetections.h"
#include "Reference/ReferenceBannerController.h"
#include "Reference/ReferenceHotKeyManager.h"
#include "Reference/ReferenceOnboardingState.h"

ComponentsRootModel::ComponentsRootModel(ReferenceOnboardingState &onboarding, MeetingDetections &detections,
                                         ReferenceBannerController &banner, ReferenceHotKeyManager &hotKey,
                                         QObject *parent)
    : QObject(parent), m_onboarding(onboarding), m_detections(detections), m_banner(banner), m_hotKey(hotKey)
{
    connect(&m_onboarding, &ReferenceOnboardingState::isCompleteChanged, this, &ComponentsRootModel::pageChanged);
}

ComponentsRootModel::Page ComponentsRootModel::page() const
{
    return m_onboarding.isComplete() ? Page::Main : Page::Onboarding;
}

void ComponentsRootModel::setButtonAccent(ButtonAccentStyle accent)
{
    if (accent == m_accent)
        return;
    m_accent = accent;
    emit buttonAccentChanged();
}

QString ComponentsRootModel::accentName() const
{
    return m_accent == ButtonAccentStyle::Velmora ? QStringLiteral("velmora") : QStringLiteral("dark");
}

void ComponentsRootModel::appear()
{
    m_hotKey.registerHotKey();
    if (!m_onScreen) {
        m_onScreen = true;
        m_detectionSubscription = connect(&m_detections, &MeetingDetections::currentDetectionChanged, this,
                                          &ComponentsRootModel::followDetection);
        emit onScreenChanged();
    }
    followDetection();
}

void ComponentsRootModel::disappear()
{
    m_hotKey.release();
    disconnect(m_detectionSubscription);
    m_banner.dismiss();
    if (m_onScreen) {
        m_onScreen = false;
        emit onScreenChanged();
    }
}

void ComponentsRootModel::followDetection()
{
    const auto detection = m_detections.currentDetection();
    if (!detection) {
        m_banner.dismiss();
        return;
    }
    m_banner.show(detection->app.bundleID, detection->app.displayName);
}

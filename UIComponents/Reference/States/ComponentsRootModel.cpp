/*
 * Picks the page from the onboarding state, resolves the button accent, and ties the hot key,
 * banner and panel to the time the root is on screen. The accent lives in a local field until an
 * app mode is attached; from then on reads and writes both go to the mode. appear() and
 * disappear() open and close the detection subscription, and followDetection() serves both the
 * first look and later changes.
 */
#include "States/ComponentsRootModel.h"

#include "MeetingDetection/MeetingDetections.h"
#include "MeetingDetection/MeetingDetectedBannerController.h"
#include "Platform/Desktop/HotKeyManager.h"
#include "QuickAccess/QuickAccessWindowController.h"
#include "States/ReferenceOnboardingState.h"
#include "Shell/AppMode.h"

ComponentsRootModel::ComponentsRootModel(ReferenceOnboardingState &onboarding, MeetingDetections &detections,
                                         MeetingDetectedBannerController &banner, HotKeyManager &hotKey,
                                         QObject *parent)
    : QObject(parent), m_onboarding(onboarding), m_detections(detections), m_banner(banner), m_hotKey(hotKey)
{
    // The page is computed on each read and not stored, so forwarding this signal is enough.
    connect(&m_onboarding, &ReferenceOnboardingState::isCompleteChanged, this, &ComponentsRootModel::pageChanged);
}

ComponentsRootModel::Page ComponentsRootModel::page() const
{
    return m_onboarding.isComplete() ? Page::Main : Page::Onboarding;
}

ComponentsRootModel::ButtonAccentStyle ComponentsRootModel::buttonAccent() const
{
    if (m_appMode)
        return m_appMode->buttonAccentStyle() == AppMode::ButtonAccentStyle::velmora ? ButtonAccentStyle::Velmora
                                                                                    : ButtonAccentStyle::Dark;
    return m_accent;
}

void ComponentsRootModel::setButtonAccent(ButtonAccentStyle accent)
{
    if (m_appMode) {
        // Stored even when unchanged, as the mode's fields are.
        m_appMode->setButtonAccentStyle(accent == ButtonAccentStyle::Velmora ? AppMode::ButtonAccentStyle::velmora
                                                                             : AppMode::ButtonAccentStyle::dark);
        // No signal here: useAppMode() connected the mode's own change signal to
        // buttonAccentChanged.
        return;
    }
    if (accent == m_accent)
        return;
    m_accent = accent;
    emit buttonAccentChanged();
}

void ComponentsRootModel::useAppMode(AppMode &mode)
{
    // Read before the source is swapped. A local Dark followed by a velmora mode is announced; a
    // dark mode changes nothing visible and stays silent.
    const ButtonAccentStyle before = buttonAccent();
    m_appMode = &mode;
    connect(&mode, &AppMode::buttonAccentStyleChanged, this, &ComponentsRootModel::buttonAccentChanged);
    if (buttonAccent() != before)
        emit buttonAccentChanged();
}

QString ComponentsRootModel::accentName() const
{
    return buttonAccent() == ButtonAccentStyle::Velmora ? QStringLiteral("velmora") : QStringLiteral("dark");
}

void ComponentsRootModel::appear()
{
    m_hotKey.registerHotKey();
    if (!m_onScreen) {
        m_onScreen = true;
        // Inside the guard, so a repeated appear() does not subscribe twice and show each
        // detection twice.
        m_detectionSubscription = connect(&m_detections, &MeetingDetections::currentDetectionChanged, this,
                                          &ComponentsRootModel::followDetection);
        emit onScreenChanged();
    }
    // The signal reports later changes only; a detection already present is picked up here.
    followDetection();
}

void ComponentsRootModel::disappear()
{
    m_hotKey.unregisterHotKey();
    // Cut before the banner goes, so a later detection cannot bring it back off screen.
    disconnect(m_detectionSubscription);
    m_banner.dismiss(false);
    if (m_quickAccess && m_quickAccess->isVisible())
        m_quickAccess->dismiss(QStringLiteral("closed"));
    if (m_onScreen) {
        m_onScreen = false;
        emit onScreenChanged();
    }
}

void ComponentsRootModel::followDetection()
{
    const auto detection = m_detections.currentDetection();
    if (!detection) {
        m_banner.dismiss(false);
        return;
    }
    m_banner.showDetection(*detection);
}

#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppMode;
class MeetingDetections;
class HotKeyManager;
class MeetingDetectedBannerController;
class QuickAccessWindowController;
class ReferenceOnboardingState;

// The reference build's root: onboarding until it is complete, then the main
// view; the accent that primary pills and call-to-action buttons inherit;
// while on screen, the quick-access hot key is held and the meeting-detected
// banner follows the mock detection.
class ComponentsRootModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(Page page READ page NOTIFY pageChanged)
    Q_PROPERTY(ButtonAccentStyle buttonAccent READ buttonAccent WRITE setButtonAccent NOTIFY buttonAccentChanged)
    // The accent as the design layer names it ("dark", "velmora").
    Q_PROPERTY(QString accentName READ accentName NOTIFY buttonAccentChanged)
    Q_PROPERTY(bool onScreen READ onScreen NOTIFY onScreenChanged)
public:
    enum class Page { Onboarding, Main };
    Q_ENUM(Page)
    enum class ButtonAccentStyle { Dark, Velmora };
    Q_ENUM(ButtonAccentStyle)

    ComponentsRootModel(ReferenceOnboardingState &onboarding, MeetingDetections &detections,
                        MeetingDetectedBannerController &banner, HotKeyManager &hotKey, QObject *parent = nullptr);

    Page page() const;
    ButtonAccentStyle buttonAccent() const;
    void setButtonAccent(ButtonAccentStyle accent);
    QString accentName() const;
    bool onScreen() const { return m_onScreen; }
    // The panel the hot key opens, ordered out when the root goes.
    void setQuickAccess(QuickAccessWindowController *panel) { m_quickAccess = panel; }
    // The accent is then the stored choice of `mode`, read and written through it.
    void useAppMode(AppMode &mode);

    // The root came on screen: hold the hot key and follow the detection,
    // starting with the one there is now.
    Q_INVOKABLE void appear();
    // The root left the screen: release the hot key, take the banner and the
    // quick-access panel down.
    Q_INVOKABLE void disappear();

signals:
    void pageChanged();
    void buttonAccentChanged();
    void onScreenChanged();

private:
    void followDetection();

    ReferenceOnboardingState &m_onboarding;
    MeetingDetections &m_detections;
    MeetingDetectedBannerController &m_banner;
    HotKeyManager &m_hotKey;
    QuickAccessWindowController *m_quickAccess = nullptr;
    // A view tree nobody handed an accent shows the dark one.
    ButtonAccentStyle m_accent = ButtonAccentStyle::Dark;
    AppMode *m_appMode = nullptr;
    bool m_onScreen = false;
    QMetaObject::Connection m_detectionSubscription;
};

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UserDefaults;

// The two product-variant switches, kept in the user's defaults: how
// onboarding waits for the models ("onboardingMode") and the accent of the
// primary pill buttons ("buttonAccentStyle"). Each assignment is written back
// at once; nothing is written until a field is assigned.
class AppMode : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns its mode flags")
    Q_PROPERTY(OnboardingMode onboardingMode READ onboardingMode WRITE setOnboardingMode NOTIFY onboardingModeChanged)
    Q_PROPERTY(ButtonAccentStyle buttonAccentStyle READ buttonAccentStyle WRITE setButtonAccentStyle NOTIFY
                   buttonAccentStyleChanged)

public:
    enum class OnboardingMode { gatedDownload, backgroundDownload };
    Q_ENUM(OnboardingMode)
    enum class ButtonAccentStyle { dark, velmora };
    Q_ENUM(ButtonAccentStyle)

    static constexpr const char *onboardingModeKey = "onboardingMode";
    static constexpr const char *buttonAccentStyleKey = "buttonAccentStyle";

    explicit AppMode(UserDefaults &defaults, QObject *parent = nullptr);

    OnboardingMode onboardingMode() const { return m_onboardingMode; }
    void setOnboardingMode(OnboardingMode mode);
    ButtonAccentStyle buttonAccentStyle() const { return m_buttonAccentStyle; }
    void setButtonAccentStyle(ButtonAccentStyle style);

    // The stored forms ("gatedDownload", "velmora") and the titles shown for them.
    static QString rawValue(OnboardingMode mode);
    static QString rawValue(ButtonAccentStyle style);
    Q_INVOKABLE static QString title(OnboardingMode mode);
    Q_INVOKABLE static QString title(ButtonAccentStyle style);
    // What a view tree sees when nobody hands it the accent.
    static constexpr ButtonAccentStyle environmentDefaultAccent = ButtonAccentStyle::dark;

signals:
    void onboardingModeChanged();
    void buttonAccentStyleChanged();

private:
    UserDefaults &m_defaults;
    OnboardingMode m_onboardingMode;
    ButtonAccentStyle m_buttonAccentStyle;
};

#pragma once

#include <QObject>
#include <QString>

class UserDefaults;

// The two product-variant switches: how onboarding waits for the models, and
// the accent of primary pill buttons.
class AppMode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(OnboardingMode onboardingMode READ onboardingMode NOTIFY onboardingModeChanged)
    Q_PROPERTY(QString buttonAccentStyle READ buttonAccentStyle NOTIFY buttonAccentStyleChanged)

public:
    enum class OnboardingMode { gatedDownload, backgroundDownload };
    Q_ENUM(OnboardingMode)

    using QObject::QObject;

    virtual OnboardingMode onboardingMode() const = 0;
    // "dark" or "velmora".
    virtual QString buttonAccentStyle() const = 0;

signals:
    void onboardingModeChanged();
    void buttonAccentStyleChanged();
};

// The flags as this version keeps them: the models download in the
// background, and the accent is the stored "buttonAccentStyle" (the brand
// blue unless it says "dark"), read once.
class DefaultsAppMode final : public AppMode
{
public:
    explicit DefaultsAppMode(UserDefaults &defaults, QObject *parent = nullptr);

    OnboardingMode onboardingMode() const override { return OnboardingMode::backgroundDownload; }
    QString buttonAccentStyle() const override { return m_accent; }

private:
    QString m_accent;
};

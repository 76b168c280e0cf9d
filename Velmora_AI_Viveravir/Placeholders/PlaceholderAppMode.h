#pragma once

#include <QObject>
#include <QString>

class UserDefaults;

// Stands in for the application mode flags: how onboarding waits for the
// models, and the accent of primary pill buttons ("buttonAccentStyle").
class PlaceholderAppMode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(OnboardingMode onboardingMode READ onboardingMode WRITE setOnboardingMode NOTIFY onboardingModeChanged)
    Q_PROPERTY(QString buttonAccentStyle READ buttonAccentStyle CONSTANT)

public:
    enum class OnboardingMode { gatedDownload, backgroundDownload };
    Q_ENUM(OnboardingMode)

    explicit PlaceholderAppMode(UserDefaults &defaults, QObject *parent = nullptr);

    OnboardingMode onboardingMode() const { return m_mode; }
    void setOnboardingMode(OnboardingMode mode);
    // "dark" or "velmora".
    QString buttonAccentStyle() const { return m_accent; }

signals:
    void onboardingModeChanged();

private:
    OnboardingMode m_mode = OnboardingMode::backgroundDownload;
    QString m_accent;
};

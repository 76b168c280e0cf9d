#include "PlaceholderAppMode.h"

#include "Foundation/UserDefaults.h"

PlaceholderAppMode::PlaceholderAppMode(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
{
    const auto stored = defaults.stringValue(QStringLiteral("buttonAccentStyle"));
    m_accent = stored.valueOr(QString()) == QLatin1String("dark") ? QStringLiteral("dark") : QStringLiteral("velmora");
}

void PlaceholderAppMode::setOnboardingMode(OnboardingMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit onboardingModeChanged();
}

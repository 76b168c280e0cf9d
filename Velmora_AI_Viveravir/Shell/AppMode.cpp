/*
 * Keeps both settings in memory and mirrors them to the user's defaults as short texts. The
 * constructor reads the stored texts once; after that the getters answer from the members, and a
 * setter updates its member, signals, then writes the text back. rawValue produces the same texts
 * the constructor compares against, so the two must change together, while title is for display.
 */
#include "Shell/AppMode.h"

#include "Foundation/UserDefaults.h"

AppMode::AppMode(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    // Exact, case-sensitive matches; anything else is the default.
    const QString mode = defaults.stringValue(QLatin1String(onboardingModeKey)).valueOr(QString());
    // A missing key reads as an empty string and so gives backgroundDownload here and velmora
    // below.
    m_onboardingMode = mode == QLatin1String("gatedDownload") ? OnboardingMode::gatedDownload
                                                              : OnboardingMode::backgroundDownload;
    const QString accent = defaults.stringValue(QLatin1String(buttonAccentStyleKey)).valueOr(QString());
    m_buttonAccentStyle = accent == QLatin1String("dark") ? ButtonAccentStyle::dark : ButtonAccentStyle::velmora;
}

void AppMode::setOnboardingMode(OnboardingMode mode)
{
    if (m_onboardingMode != mode) {
        m_onboardingMode = mode;
        emit onboardingModeChanged();
    }
    // Written even when the value is unchanged, so picking the current default still stores it.
    m_defaults.setString(QLatin1String(onboardingModeKey), rawValue(mode));
}

void AppMode::setButtonAccentStyle(ButtonAccentStyle style)
{
    if (m_buttonAccentStyle != style) {
        m_buttonAccentStyle = style;
        emit buttonAccentStyleChanged();
    }
    m_defaults.setString(QLatin1String(buttonAccentStyleKey), rawValue(style));
}

QString AppMode::rawValue(OnboardingMode mode)
{
    return mode == OnboardingMode::gatedDownload ? QStringLiteral("gatedDownload") : QStringLiteral("backgroundDownload");
}

QString AppMode::rawValue(ButtonAccentStyle style)
{
    return style == ButtonAccentStyle::dark ? QStringLiteral("dark") : QStringLiteral("velmora");
}

QString AppMode::title(OnboardingMode mode)
{
    return mode == OnboardingMode::gatedDownload ? tr("Gated download") : tr("Background download");
}

QString AppMode::title(ButtonAccentStyle style)
{
    return style == ButtonAccentStyle::dark ? tr("Dark") : tr("Velmora blue");
}

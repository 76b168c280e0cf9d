/*
 * Reads the button accent from the user defaults once, at construction.
 */
#include "MenuBar/AppMode.h"

#include "Foundation/UserDefaults.h"

DefaultsAppMode::DefaultsAppMode(UserDefaults &defaults, QObject *parent)
    : AppMode(parent)
{
    const auto stored = defaults.stringValue(QStringLiteral("buttonAccentStyle"));
    // A missing value, or anything but exactly "dark", gives "velmora".
    m_accent = stored.valueOr(QString()) == QLatin1String("dark") ? QStringLiteral("dark") : QStringLiteral("velmora");
}

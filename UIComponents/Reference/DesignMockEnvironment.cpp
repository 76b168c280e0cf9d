#include "DesignMockEnvironment.h"

#include "Reference/KitTheme.h"

#include <QDir>

DesignMockEnvironment::DesignMockEnvironment(const QString &defaultsFile, const QString &dataFolder, QObject *parent)
    : QObject(parent), m_defaults(defaultsFile), m_onboarding(m_defaults), m_userName(m_defaults),
      // Seeded with sample people on a miss: this file is the reference
      // build's own, so they never reach the application's suggestions.
      m_index(QDir(dataFolder).filePath(QStringLiteral("participants_index.json")), true),
      m_participants(m_userName, m_index, m_defaults),
      m_root(m_onboarding, m_detections, m_banner, m_hotKey)
{
    // The gallery opens on its main view; the stored flag is left alone.
    m_onboarding.setCompleteInMemory(true);
}

QStringList DesignMockEnvironment::colorTokens() const
{
    return KitTheme::table().colorNames();
}

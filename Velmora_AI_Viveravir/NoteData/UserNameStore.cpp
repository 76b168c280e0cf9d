#include "NoteData/UserNameStore.h"

#include "Foundation/UserDefaults.h"

namespace {
const QString nameKey = QStringLiteral("userDisplayName");
const QString promptKey = QStringLiteral("hasShownMeNamePrompt");
} // namespace

UserNameStore::UserNameStore(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_displayName(defaults.stringValue(nameKey).valueOr(QString()))
    , m_hasShownPrompt(defaults.boolValue(promptKey).valueOr(false))
{
}

QString UserNameStore::resolvedName() const
{
    const QString trimmed = m_displayName.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Me") : trimmed;
}

void UserNameStore::setDisplayNameInMemory(const QString &name)
{
    if (m_displayName == name)
        return;
    m_displayName = name;
    emit displayNameChanged();
}

void UserNameStore::setHasShownPromptInMemory(bool shown)
{
    if (m_hasShownPrompt == shown)
        return;
    m_hasShownPrompt = shown;
    emit hasShownPromptChanged();
}

void UserNameStore::setDisplayName(const QString &name)
{
    const QString trimmed = name.trimmed();
    setDisplayNameInMemory(trimmed);
    m_defaults.setString(nameKey, trimmed);
    setHasShownPromptInMemory(true);
    m_defaults.setBool(promptKey, true);
}

void UserNameStore::markPromptShown()
{
    setHasShownPromptInMemory(true);
    m_defaults.setBool(promptKey, true);
}

void UserNameStore::resetNamePrompt()
{
    setDisplayNameInMemory(QString());
    setHasShownPromptInMemory(false);
    m_defaults.remove(nameKey);
    m_defaults.remove(promptKey);
}

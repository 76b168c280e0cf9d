/*
 * Puts a shortcut store and an actions menu over a temporary defaults file, with handlers that
 * only count how often each command runs. The settings command is wired at construction; the
 * others wait for registerWindowCommands().
 */
#include "Mocks/ShortcutsViewFixture.h"

#include "Foundation/UserDefaults.h"

#include <QDir>

ShortcutsViewFixture::ShortcutsViewFixture(QObject *parent)
    : QObject(parent)
{
    m_defaults = std::make_unique<UserDefaults>(QDir(m_dir.path()).filePath(QStringLiteral("defaults.ini")));
    // The menu refers to this store, so the store must exist first.
    m_store = std::make_unique<KeyboardShortcutStore>(m_defaults.get());
    m_menu = std::make_unique<ActionsMenuModel>(*m_store);
    m_menu->addWindowCommand(QStringLiteral("settings"), QStringLiteral("Settings\u2026"), QStringLiteral("Ctrl+,"),
                             [this] { ++m_counts[QStringLiteral("settings")]; });
}

ShortcutsViewFixture::~ShortcutsViewFixture() = default;

void ShortcutsViewFixture::registerWindowCommands()
{
    for (const char *c : {"openSearch", "newNote", "toggleRecording"}) {
        const QString name = QLatin1String(c);
        // The name is captured by value because the handler outlives this loop pass.
        m_store->registerHandler(name, [this, name] { ++m_counts[name]; });
    }
}

QString ShortcutsViewFixture::storedValue() const
{
    // Reads the overrides from the defaults, not from the store's state; no value gives an empty
    // string.
    return QString::fromUtf8(m_defaults->dataValue(QLatin1String(KeyboardShortcutStore::overridesKey)).valueOr({}));
}

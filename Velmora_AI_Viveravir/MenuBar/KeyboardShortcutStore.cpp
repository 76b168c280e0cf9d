/*
 * Keeps one handler per command name, plus the order in which the names were first registered. The
 * hash and the order list are filled together, so they hold the same commands.
 */
#include "MenuBar/KeyboardShortcutStore.h"

void KeyboardShortcutStore::registerHandler(const QString &command, std::function<void()> handler)
{
    // Looked up before the insert, which would make every command look known. Replacing a handler
    // keeps the command's place and emits nothing, since the list of names is unchanged.
    const bool isNew = !m_handlers.contains(command);
    m_handlers.insert(command, std::move(handler));
    if (isNew) {
        m_order << command;
        emit registeredCommandsChanged();
    }
}

QString KeyboardShortcutStore::chord(const QString &command) const
{
    static const QHash<QString, QString> chords{{QStringLiteral("openSearch"), QStringLiteral("Ctrl+K")},
                                                {QStringLiteral("newNote"), QStringLiteral("Ctrl+N")},
                                                {QStringLiteral("toggleRecording"), QStringLiteral("Ctrl+Shift+R")}};
    // A command without a default chord gives an empty string. Chords do not depend on whether a
    // handler is registered.
    return chords.value(command);
}

bool KeyboardShortcutStore::trigger(const QString &command)
{
    const auto it = m_handlers.constFind(command);
    // An empty function counts as not runnable, although its command is still listed as
    // registered.
    if (it == m_handlers.constEnd() || !*it)
        return false;
    (*it)();
    return true;
}

#pragma once

#include "Shortcuts/KeyChord.h"
#include "Shortcuts/ShortcutCommand.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class UserDefaults;

// The shortcut table's store: the user's own chords for the four commands
// that can be changed (kept as JSON under "keyboardShortcuts.overrides"), and
// the actions screens register for commands. The main window's shortcuts, its
// "Actions" menu and the Keyboard Shortcuts pane all read it, and redraw on
// each published change. QML names commands by their raw value ("newNote").
class KeyboardShortcutStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the shortcut store")
    Q_PROPERTY(QStringList registeredCommands READ registeredCommands NOTIFY registeredCommandsChanged)
    // Raw value -> display string of each override.
    Q_PROPERTY(QVariantMap overrides READ overridesForQml NOTIFY overridesChanged)
    Q_PROPERTY(bool hasOverrides READ hasOverrides NOTIFY overridesChanged)

public:
    static constexpr const char *overridesKey = "keyboardShortcuts.overrides";

    // Without defaults the store keeps its chords in memory only.
    explicit KeyboardShortcutStore(UserDefaults *defaults = nullptr, QObject *parent = nullptr);

    // ---- Actions ----
    void registerCommand(ShortcutCommand command, std::function<void()> handler);
    void unregisterCommand(ShortcutCommand command);
    bool isRegistered(ShortcutCommand command) const { return m_handlers.contains(command); }
    bool perform(ShortcutCommand command);
    // By raw value; an unknown name registers nothing.
    void registerHandler(const QString &command, std::function<void()> handler);

    // ---- Chords ----
    const QHash<ShortcutCommand, KeyChord> &overrides() const { return m_overrides; }
    bool hasOverrides() const { return !m_overrides.isEmpty(); }
    bool hasOverride(ShortcutCommand command) const { return m_overrides.contains(command); }
    // The override, else the default, else none.
    std::optional<KeyChord> chord(ShortcutCommand command) const;
    // The chord as a menu key: its first character with its modifiers; none
    // without a chord or a character.
    std::optional<KeyChord> keyboardShortcut(ShortcutCommand command) const;
    bool matches(int qtKey, Qt::KeyboardModifiers modifiers, ShortcutCommand command) const;
    void setChord(const std::optional<KeyChord> &chord, ShortcutCommand command);
    void resetToDefault(ShortcutCommand command);
    Q_INVOKABLE void resetAll();
    // The first command in table order, other than `excluding`, whose chord
    // is this one.
    std::optional<ShortcutCommand> conflictingCommand(const KeyChord &chord,
                                                      std::optional<ShortcutCommand> excluding) const;

    void loadOverrides();
    void saveOverrides();

    // ---- QML ----
    QStringList registeredCommands() const { return m_order; }
    QVariantMap overridesForQml() const;
    Q_INVOKABLE bool isRegistered(const QString &command) const;
    // The command's effective chord as a key sequence ("Ctrl+K"), "" for none.
    Q_INVOKABLE QString chord(const QString &command) const;
    // The chord's text as the table shows it ("Ctrl+K"), else the command's
    // fixed hint, else "—".
    Q_INVOKABLE QString displayText(const QString &command) const;
    Q_INVOKABLE bool hasOverride(const QString &command) const;
    Q_INVOKABLE QString title(const QString &command) const;
    Q_INVOKABLE bool trigger(const QString &command);
    Q_INVOKABLE bool perform(const QString &command) { return trigger(command); }
    Q_INVOKABLE void resetToDefault(const QString &command);
    // Whether a key press is the command's chord (the note view asks this
    // for "findInNote").
    Q_INVOKABLE bool matchesKey(const QString &command, int key, int modifiers) const;

signals:
    void registeredCommandsChanged();
    void overridesChanged();

private:
    UserDefaults *m_defaults;
    QHash<ShortcutCommand, KeyChord> m_overrides;
    QHash<ShortcutCommand, std::function<void()>> m_handlers;
    QStringList m_order;
};

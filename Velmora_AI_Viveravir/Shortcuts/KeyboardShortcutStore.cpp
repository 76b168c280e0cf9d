/*
 * Works out the chord in force for a command by laying the user's overrides over the defaults from
 * Shortcuts::info, and runs the action registered for it. Overrides are read at construction; a
 * change through setChord or a reset alters the hash, signals, then writes the whole hash back.
 * Handlers sit in a second hash, while m_order keeps their names in registration order for QML.
 * The string overloads turn a raw name into a command and hand on to the typed ones; an unknown
 * name ends there with false, an empty string or no action.
 */
#include "Shortcuts/KeyboardShortcutStore.h"

#include "Foundation/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>

KeyboardShortcutStore::KeyboardShortcutStore(UserDefaults *defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    loadOverrides();
}

void KeyboardShortcutStore::registerCommand(ShortcutCommand command, std::function<void()> handler)
{
    // Registering a command again swaps its handler but keeps its place in m_order and sends no
    // signal, because the list of names has not changed.
    const bool isNew = !m_handlers.contains(command);
    m_handlers.insert(command, std::move(handler));
    if (isNew) {
        m_order << Shortcuts::rawValue(command);
        emit registeredCommandsChanged();
    }
}

void KeyboardShortcutStore::unregisterCommand(ShortcutCommand command)
{
    if (!m_handlers.remove(command))
        return;
    m_order.removeAll(Shortcuts::rawValue(command));
    emit registeredCommandsChanged();
}

void KeyboardShortcutStore::registerHandler(const QString &command, std::function<void()> handler)
{
    if (const auto c = Shortcuts::commandNamed(command))
        registerCommand(*c, std::move(handler));
}

bool KeyboardShortcutStore::perform(ShortcutCommand command)
{
    const auto it = m_handlers.constFind(command);
    // An empty std::function can be registered, and calling one would throw, so it is reported as
    // not performed.
    if (it == m_handlers.constEnd() || !*it)
        return false;
    // A copy: the action may register a newer one for the same command.
    const auto handler = *it;
    handler();
    return true;
}

std::optional<KeyChord> KeyboardShortcutStore::chord(ShortcutCommand command) const
{
    const auto it = m_overrides.constFind(command);
    if (it != m_overrides.constEnd())
        return *it;
    return Shortcuts::info(command).defaultChord;
}

std::optional<KeyChord> KeyboardShortcutStore::keyboardShortcut(ShortcutCommand command) const
{
    const auto c = chord(command);
    if (!c || c->character.isEmpty())
        return std::nullopt;
    return KeyChord{c->character.left(1), c->modifiersRawValue};
}

bool KeyboardShortcutStore::matches(int qtKey, Qt::KeyboardModifiers modifiers, ShortcutCommand command) const
{
    const auto c = chord(command);
    return c && c->matches(qtKey, modifiers);
}

void KeyboardShortcutStore::setChord(const std::optional<KeyChord> &chord, ShortcutCommand command)
{
    const auto &info = Shortcuts::info(command);
    if (!info.isCustomizable)
        return;
    // No chord means a return to the default, not an unassigned command. A chord equal to the
    // default is dropped rather than stored: {"n", 16} for newNote removes its entry.
    const bool isDefault = !chord || (info.defaultChord && *chord == *info.defaultChord);
    if (isDefault) {
        if (m_overrides.remove(command))
            emit overridesChanged();
    } else if (m_overrides.value(command) != *chord || !m_overrides.contains(command)) {
        // value() yields an empty chord for a missing entry, so the contains() test is what lets
        // an empty chord count as a change the first time.
        m_overrides.insert(command, *chord);
        emit overridesChanged();
    }
    saveOverrides();
}

void KeyboardShortcutStore::resetToDefault(ShortcutCommand command)
{
    if (!m_overrides.remove(command))
        return;
    emit overridesChanged();
    saveOverrides();
}

void KeyboardShortcutStore::resetAll()
{
    if (m_overrides.isEmpty())
        return;
    m_overrides.clear();
    emit overridesChanged();
    saveOverrides();
}

std::optional<ShortcutCommand> KeyboardShortcutStore::conflictingCommand(const KeyChord &wanted,
                                                                          std::optional<ShortcutCommand> excluding) const
{
    // Commands that cannot be customised are scanned too, so their fixed chords count as taken.
    // Where two rows share a chord the earlier wins: plain Escape gives clearSelection, not
    // closeNote, unless clearSelection is excluded.
    for (ShortcutCommand c : Shortcuts::allCommands()) {
        if (excluding && c == *excluding)
            continue;
        const auto effective = chord(c);
        if (effective && *effective == wanted)
            return c;
    }
    return std::nullopt;
}

void KeyboardShortcutStore::loadOverrides()
{
    if (!m_defaults)
        return;
    const auto stored = m_defaults->dataValue(QLatin1String(overridesKey));
    if (!stored.ok())
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(stored.value);
    if (!doc.isObject())
        return;
    // Filled apart from m_overrides, so that a return partway through leaves the chords in force
    // untouched.
    QHash<ShortcutCommand, KeyChord> loaded;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // One bad chord fails the whole read: the defaults stay in force.
        const auto chord = KeyChord::fromJson(it.value());
        if (!chord)
            return;
        // Unknown or fixed commands are skipped, though only after their chord has parsed. As they
        // never enter m_overrides, the next save leaves them out of the stored table.
        const auto command = Shortcuts::commandNamed(it.key());
        if (command && Shortcuts::info(*command).isCustomizable)
            loaded.insert(*command, *chord);
    }
    if (loaded == m_overrides)
        return;
    m_overrides = loaded;
    emit overridesChanged();
}

void KeyboardShortcutStore::saveOverrides()
{
    if (!m_defaults)
        return;
    // The stored table is replaced as a whole. With no overrides it becomes an empty object, which
    // loads back as no overrides.
    QJsonObject o;
    for (auto it = m_overrides.constBegin(); it != m_overrides.constEnd(); ++it)
        o.insert(Shortcuts::rawValue(it.key()), it.value().toJson());
    m_defaults->setData(QLatin1String(overridesKey), QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// ---- QML ----

QVariantMap KeyboardShortcutStore::overridesForQml() const
{
    QVariantMap map;
    for (auto it = m_overrides.constBegin(); it != m_overrides.constEnd(); ++it)
        map.insert(Shortcuts::rawValue(it.key()), it.value().displayString());
    return map;
}

bool KeyboardShortcutStore::isRegistered(const QString &command) const
{
    const auto c = Shortcuts::commandNamed(command);
    return c && isRegistered(*c);
}

QString KeyboardShortcutStore::chord(const QString &command) const
{
    const auto c = Shortcuts::commandNamed(command);
    if (!c)
        return QString();
    // Goes through keyboardShortcut, so only the first character reaches the sequence, and a chord
    // without a character gives an empty string.
    const auto key = keyboardShortcut(*c);
    return key ? key->portableSequence() : QString();
}

QString KeyboardShortcutStore::displayText(const QString &command) const
{
    const auto c = Shortcuts::commandNamed(command);
    if (!c)
        return QString();
    if (const auto effective = chord(*c))
        return effective->displayString();
    // Reached by commands without a chord: navigateNotes shows its arrows hint. The dash covers a
    // row that has neither chord nor hint.
    return Shortcuts::info(*c).displayHint.value_or(QStringLiteral("—"));
}

bool KeyboardShortcutStore::hasOverride(const QString &command) const
{
    const auto c = Shortcuts::commandNamed(command);
    return c && hasOverride(*c);
}

QString KeyboardShortcutStore::title(const QString &command) const
{
    const auto c = Shortcuts::commandNamed(command);
    return c ? Shortcuts::title(*c) : QString();
}

bool KeyboardShortcutStore::trigger(const QString &command)
{
    const auto c = Shortcuts::commandNamed(command);
    return c && perform(*c);
}

void KeyboardShortcutStore::resetToDefault(const QString &command)
{
    if (const auto c = Shortcuts::commandNamed(command))
        resetToDefault(*c);
}

bool KeyboardShortcutStore::matchesKey(const QString &command, int key, int modifiers) const
{
    // The modifiers are Qt's own flag values as a QML key event carries them, not KeyChord's bits:
    // Ctrl arrives as Qt::ControlModifier, not as 16.
    const auto c = Shortcuts::commandNamed(command);
    return c && matches(key, Qt::KeyboardModifiers(modifiers), *c);
}

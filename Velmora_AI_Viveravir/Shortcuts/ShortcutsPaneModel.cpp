/*
 * Turns the static Shortcuts command table into rows for QML and adds the state that changes: the
 * chords held by the store and the dictation switch. The setters and the store's overridesChanged
 * signal meet in bump(), whose revisionChanged signal makes bindings that read revision ask the
 * row methods again, since those methods have no notify signal of their own.
 */
#include "Shortcuts/ShortcutsPaneModel.h"

#include "Shortcuts/KeyboardShortcutStore.h"

ShortcutsPaneModel::ShortcutsPaneModel(QObject *parent)
    : QObject(parent)
{
}

void ShortcutsPaneModel::setStore(KeyboardShortcutStore *store)
{
    if (m_store == store)
        return;
    // The old store may live on, so its connection is cut; otherwise its later changes would still
    // move the revision.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &KeyboardShortcutStore::overridesChanged, this, &ShortcutsPaneModel::bump);
    emit storeChanged();
    bump();
}

void ShortcutsPaneModel::setDictationEnabled(bool enabled)
{
    if (m_dictationEnabled == enabled)
        return;
    m_dictationEnabled = enabled;
    emit dictationEnabledChanged();
    bump();
}

void ShortcutsPaneModel::bump()
{
    ++m_revision;
    emit revisionChanged();
}

QVariantList ShortcutsPaneModel::sections() const
{
    QVariantList list;
    for (const Shortcuts::Category category : Shortcuts::allCategories()) {
        QVariantList commands;
        // The full command list is walked once per category, which keeps both in table order; a
        // category without commands gets no heading.
        for (const ShortcutCommand c : Shortcuts::allCommands()) {
            const auto &info = Shortcuts::info(c);
            if (info.category != category)
                continue;
            commands.append(QVariantMap{{QStringLiteral("command"), Shortcuts::rawValue(c)},
                                        {QStringLiteral("title"), Shortcuts::title(c)},
                                        {QStringLiteral("customizable"), info.isCustomizable}});
        }
        if (commands.isEmpty())
            continue;
        list.append(QVariantMap{{QStringLiteral("heading"), Shortcuts::categoryTitle(category).toUpper()},
                                {QStringLiteral("commands"), commands}});
    }
    return list;
}

QString ShortcutsPaneModel::rowNote(const QString &command) const
{
    const auto c = Shortcuts::commandNamed(command);
    if (!c || Shortcuts::info(*c).isCustomizable)
        return QString();
    // This test comes before the scope test, so a switched-off dictation row shows the warning
    // instead of its scope.
    if (*c == ShortcutCommand::dictation && !m_dictationEnabled)
        return tr("Turn on Voice Dictation in Settings to use this shortcut.");
    if (Shortcuts::info(*c).scope == Shortcuts::Scope::global)
        return tr("System hotkey");
    return tr("Built-in");
}

bool ShortcutsPaneModel::rowNoteIsWarning(const QString &command) const
{
    return command == QLatin1String("dictation") && !m_dictationEnabled;
}

QString ShortcutsPaneModel::chipText(const QString &command) const
{
    if (m_store)
        return m_store->displayText(command);
    // With no store set, a temporary one answers for this call.
    KeyboardShortcutStore defaults;
    return defaults.displayText(command);
}

bool ShortcutsPaneModel::controlDimmed(const QString &command) const
{
    return command == QLatin1String("dictation") && !m_dictationEnabled;
}

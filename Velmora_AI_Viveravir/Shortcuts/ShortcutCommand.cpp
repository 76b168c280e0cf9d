/*
 * Holds the fixed table of commands and answers lookups on it by enum value, by raw name and by
 * category. The table is built on first use and not changed afterwards, so the references handed
 * out stay valid while the program runs. info() indexes it by enum value, and rawValue() and
 * title() build on that, whereas commandNamed() searches by name. Titles are stored untranslated
 * and translated at each call, so they follow the translator installed at that moment.
 */
#include "Shortcuts/ShortcutCommand.h"

#include <QCoreApplication>

namespace Shortcuts {
namespace {

// The character must already be in KeyChord's stored form, lower case for letters, because chords
// are compared by exact equality: a default of "K" would not equal a stored "k".
KeyChord chord(const char16_t character, int modifiers)
{
    return KeyChord{QString(QChar(character)), modifiers};
}

// Copied into the rows when table() first runs, so it has to be initialised before then.
const QString arrowsHint = QStringLiteral("↑  ↓");

const QList<CommandInfo> &table()
{
    // Row order must match the enum, since info() uses the enum value as an index. A new command
    // needs its enumerator and its row at the same position. The raw names are also the keys of
    // the stored overrides, so renaming one orphans the chord a user saved under it. Each row
    // without a default chord carries a hint to show in its place.
    static const QList<CommandInfo> commands{
        {ShortcutCommand::openSearch, "openSearch", QT_TRANSLATE_NOOP("ShortcutCommand", "Open Search"), Category::general,
         Scope::app, chord(u'k', KeyChord::command), std::nullopt, true},
        {ShortcutCommand::newNote, "newNote", QT_TRANSLATE_NOOP("ShortcutCommand", "New Note"), Category::notes, Scope::app,
         chord(u'n', KeyChord::command), std::nullopt, true},
        {ShortcutCommand::findInNote, "findInNote", QT_TRANSLATE_NOOP("ShortcutCommand", "Find in Note"), Category::notes,
         Scope::contextual, chord(u'f', KeyChord::command), std::nullopt, true},
        {ShortcutCommand::navigateNotes, "navigateNotes", QT_TRANSLATE_NOOP("ShortcutCommand", "Navigate Notes"),
         Category::notes, Scope::contextual, std::nullopt, arrowsHint, false},
        {ShortcutCommand::openSelectedNote, "openSelectedNote", QT_TRANSLATE_NOOP("ShortcutCommand", "Open Selected Note"),
         Category::notes, Scope::contextual, chord(0x000D, 0), std::nullopt, false},
        {ShortcutCommand::deleteNote, "deleteNote", QT_TRANSLATE_NOOP("ShortcutCommand", "Delete Note"), Category::notes,
         Scope::contextual, chord(0x007F, KeyChord::command), std::nullopt, false},
        {ShortcutCommand::clearSelection, "clearSelection", QT_TRANSLATE_NOOP("ShortcutCommand", "Clear Selection"),
         Category::notes, Scope::contextual, chord(0x001B, 0), std::nullopt, false},
        {ShortcutCommand::scrollNote, "scrollNote", QT_TRANSLATE_NOOP("ShortcutCommand", "Scroll Note"), Category::noteView,
         Scope::contextual, std::nullopt, arrowsHint, false},
        {ShortcutCommand::closeNote, "closeNote", QT_TRANSLATE_NOOP("ShortcutCommand", "Close Note"), Category::noteView,
         Scope::contextual, chord(0x001B, 0), std::nullopt, false},
        {ShortcutCommand::toggleRecording, "toggleRecording", QT_TRANSLATE_NOOP("ShortcutCommand", "Start / Stop Recording"),
         Category::recording, Scope::app, chord(u'r', KeyChord::command), std::nullopt, true},
        {ShortcutCommand::quickCapture, "quickCapture", QT_TRANSLATE_NOOP("ShortcutCommand", "Quick Capture"),
         Category::capture, Scope::global, chord(u' ', KeyChord::option), std::nullopt, false},
        {ShortcutCommand::dictation, "dictation", QT_TRANSLATE_NOOP("ShortcutCommand", "Dictation (Vellix)"),
         Category::capture, Scope::global, std::nullopt, QStringLiteral("hold fn"), false},
    };
    return commands;
}

} // namespace

const QList<ShortcutCommand> &allCommands()
{
    // Derived from the table once, so the two cannot differ in content or order; the store's
    // conflict search relies on that order.
    static const QList<ShortcutCommand> commands = [] {
        QList<ShortcutCommand> list;
        for (const CommandInfo &i : table())
            list.append(i.command);
        return list;
    }();
    return commands;
}

const CommandInfo &info(ShortcutCommand command)
{
    // For example findInNote has the value 2 and reads the third row. A row out of place would
    // return another command's data without any error.
    return table().at(static_cast<int>(command));
}

QString rawValue(ShortcutCommand command)
{
    return QString::fromLatin1(info(command).rawValue);
}

std::optional<ShortcutCommand> commandNamed(const QString &raw)
{
    // The comparison is exact and case-sensitive: "newNote" is found, "newnote" gives none.
    for (const CommandInfo &i : table())
        if (raw == QLatin1String(i.rawValue))
            return i.command;
    return std::nullopt;
}

QString title(ShortcutCommand command)
{
    // The context string must equal the one in the table's QT_TRANSLATE_NOOP entries, or the
    // lookup falls back to the English source text.
    return QCoreApplication::translate("ShortcutCommand", info(command).title);
}

const QList<Category> &allCategories()
{
    // Written out by hand: a category added to the enum must be added here and to both switches
    // below.
    static const QList<Category> categories{Category::general, Category::notes, Category::noteView, Category::recording,
                                            Category::capture};
    return categories;
}

QString categoryRawValue(Category category)
{
    switch (category) {
    case Category::general: return QStringLiteral("general");
    case Category::notes: return QStringLiteral("notes");
    case Category::noteView: return QStringLiteral("noteView");
    case Category::recording: return QStringLiteral("recording");
    case Category::capture: return QStringLiteral("capture");
    }
    // Reached only by a value outside the enum. The switch has no default label, so compilers can
    // warn when a new category is not handled.
    return QString();
}

QString categoryTitle(Category category)
{
    switch (category) {
    case Category::general: return QCoreApplication::translate("ShortcutCommand", "General");
    case Category::notes: return QCoreApplication::translate("ShortcutCommand", "Notes");
    case Category::noteView: return QCoreApplication::translate("ShortcutCommand", "Note");
    case Category::recording: return QCoreApplication::translate("ShortcutCommand", "Recording");
    case Category::capture: return QCoreApplication::translate("ShortcutCommand", "Capture");
    }
    return QString();
}

} // namespace Shortcuts

#pragma once

#include "Shortcuts/KeyChord.h"

#include <QList>
#include <QString>
#include <optional>

// The commands the application documents in its shortcut table, in table
// order. Four can be given another chord; the others are shown for reference.
enum class ShortcutCommand {
    openSearch,
    newNote,
    findInNote,
    navigateNotes,
    openSelectedNote,
    deleteNote,
    clearSelection,
    scrollNote,
    closeNote,
    toggleRecording,
    quickCapture,
    dictation,
};

namespace Shortcuts {

enum class Category { general, notes, noteView, recording, capture };
// Where a command works; no screen shows it.
enum class Scope { app, contextual, global };

struct CommandInfo
{
    ShortcutCommand command;
    const char *rawValue;
    const char *title;
    Category category;
    Scope scope;
    std::optional<KeyChord> defaultChord;
    // The fixed text shown for a command that has no chord.
    std::optional<QString> displayHint;
    bool isCustomizable;
};

// Every command, in table order.
const QList<ShortcutCommand> &allCommands();
const CommandInfo &info(ShortcutCommand command);
QString rawValue(ShortcutCommand command);
std::optional<ShortcutCommand> commandNamed(const QString &rawValue);
// The command's title, translated.
QString title(ShortcutCommand command);

const QList<Category> &allCategories();
QString categoryRawValue(Category category);
// "General", "Notes", "Note", "Recording", "Capture", translated.
QString categoryTitle(Category category);

} // namespace Shortcuts

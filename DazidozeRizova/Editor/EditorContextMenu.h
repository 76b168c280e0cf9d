#pragma once

#include "Parsing/TextRange.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace DazidozeRizova {

// One entry of the editor's context menu: the action it runs, its title and
// whether it can run now. An entry without an action is a separator.
struct ContextMenuEntry {
    QString action;
    QString title;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool isSeparator() const { return action.isEmpty(); }
    friend bool operator==(const ContextMenuEntry &, const ContextMenuEntry &) = default;
};

// The context menu of the text: the clipboard's entries, then for an
// editable text the inline formats (they wrap the word at the caret, or the
// selection), then Select All. The host may change it (see the wrapper's
// `onBuildContextMenu`).
namespace EditorContextMenu {

QList<ContextMenuEntry> entries(bool editable, TextRange selection, qint64 textLength, bool clipboardHasContent);

// What goes first over a misspelt word: its suggestions (each one's action
// is the prefix and the suggestion), or a note that there are none, then
// Learn Spelling and Ignore Spelling.
inline const QString correctionPrefix = QStringLiteral("correctSpelling:");
QList<ContextMenuEntry> spellingEntries(const QStringList &suggestions);

// What goes last where spelling is checked: the switch of checking while
// typing, showing whether it is on.
QList<ContextMenuEntry> spellingOptionEntries(bool checkWhileTyping);

} // namespace EditorContextMenu

} // namespace DazidozeRizova

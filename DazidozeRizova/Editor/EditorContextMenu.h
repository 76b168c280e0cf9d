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
// is the prefix and the suggestion), or a note that there are none.
inline const QString correctionPrefix = QStringLiteral("correctSpelling:");
QList<ContextMenuEntry> spellingEntries(const QStringList &suggestions);

} // namespace EditorContextMenu

} // namespace DazidozeRizova

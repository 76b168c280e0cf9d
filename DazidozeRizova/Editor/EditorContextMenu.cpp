/*
 * Builds the entries of the editor's context menu as plain data, without running any action. The
 * three lists are made to be joined: the spelling entries end with a separator because they go
 * first, and the spelling option begins with one because it goes last. Whether an entry is enabled
 * is fixed when the list is built, from the arguments given.
 */
#include "EditorContextMenu.h"

#include <QCoreApplication>

namespace DazidozeRizova::EditorContextMenu {

namespace {

QString title(const char *text)
{
    return QCoreApplication::translate("EditorContextMenu", text);
}

} // namespace

// A read-only text gets only Copy, a separator and Select All. The format entries stay enabled
// without a selection.
QList<ContextMenuEntry> entries(bool editable, TextRange selection, qint64 textLength, bool clipboardHasContent)
{
    const bool selected = selection.length > 0;
    const ContextMenuEntry separator;
    QList<ContextMenuEntry> out;
    if (editable)
        out.append({QStringLiteral("cut"), title("Cut"), selected});
    out.append({QStringLiteral("copy"), title("Copy"), selected});
    if (editable) {
        out.append({QStringLiteral("paste"), title("Paste"), clipboardHasContent});
        out.append({QStringLiteral("pasteAsPlainText"), title("Paste as Plain Text"), clipboardHasContent});
        out.append(separator);
        out.append({QStringLiteral("bold"), title("Bold"), true});
        out.append({QStringLiteral("italic"), title("Italic"), true});
        out.append({QStringLiteral("strikethrough"), title("Strikethrough"), true});
        out.append({QStringLiteral("highlight"), title("Highlight"), true});
        out.append({QStringLiteral("inlineCode"), title("Code"), true});
        out.append({QStringLiteral("link"), title("Link"), true});
    }
    out.append(separator);
    // Select All is off when it would change nothing: for an empty text, or with 10 of 10
    // characters selected.
    out.append({QStringLiteral("selectAll"), title("Select All"), textLength > 0 && selection.length < textLength});
    return out;
}

QList<ContextMenuEntry> spellingEntries(const QStringList &suggestions)
{
    QList<ContextMenuEntry> out;
    // The bare suggestion is the title, while the action carries the prefix, so a suggestion such
    // as "copy" cannot be mistaken for the menu's own action.
    for (const QString &s : suggestions)
        out.append({correctionPrefix + s, s, true});
    if (out.isEmpty())
        out.append({QStringLiteral("noGuesses"), title("No Guesses Found"), false});
    out.append(ContextMenuEntry());
    out.append({QStringLiteral("learnSpelling"), title("Learn Spelling"), true});
    out.append({QStringLiteral("ignoreSpelling"), title("Ignore Spelling"), true});
    out.append(ContextMenuEntry());
    return out;
}

QList<ContextMenuEntry> spellingOptionEntries(bool checkWhileTyping)
{
    return {ContextMenuEntry(),
            {QStringLiteral("toggleContinuousSpellChecking"), title("Check Spelling While Typing"), true, true,
             checkWhileTyping}};
}

} // namespace DazidozeRizova::EditorContextMenu

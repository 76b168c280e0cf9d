/*
 * Supplies the fallback code font, tells requests to an editor from its notices, and matches an
 * incoming message to a request.
 */
#include "MarkdownEditorServices.h"

namespace DazidozeRizova {

FontSpec PlainTextSyntaxHighlighter::codeFont(qreal size) const
{
    FontSpec font;
    font.pointSize = size;
    font.monospace = true;
    return font;
}

bool MarkdownEditorBus::isRequest(Name n)
{
    switch (n) {
    case Name::selectionBoldDidChange:
    case Name::selectionItalicDidChange:
    case Name::selectionHighlightDidChange:
    case Name::findResults:
        return false;
    // A name added to the enum counts as a request unless it is listed above, so a new notice
    // needs its own case.
    default:
        return true;
    }
}

std::optional<MarkdownEditorBus::Name> MarkdownEditorBus::requestFor(const QString &name, const QString &messageScope) const
{
    if (scope.isEmpty() || messageScope != scope)
        return std::nullopt;
    // Unset names are skipped; if two requests share a name, the earlier in the enum wins.
    for (int i = 0; i < nameCount; ++i)
        if (names[i] && *names[i] == name && isRequest(Name(i)))
            return Name(i);
    return std::nullopt;
}

bool operator==(const MarkdownEditorBus &a, const MarkdownEditorBus &b)
{
    if (a.scope != b.scope)
        return false;
    for (int i = 0; i < MarkdownEditorBus::nameCount; ++i)
        if (a.names[i] != b.names[i])
            return false;
    return true;
}

MarkdownEditorServices MarkdownEditorServices::defaults()
{
    static const MarkdownEditorServices value;
    return value;
}

} // namespace DazidozeRizova

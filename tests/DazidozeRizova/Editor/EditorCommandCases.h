#pragma once

// Texts with their selection written in: "‸" is the caret, "«…»" a
// selection. Tables of commands read (text, key) → text this way.

#include "Parsing/TextRange.h"

#include <QString>

namespace EditorCommandCases {

inline const QChar caretMark = QChar(0x2038);

struct Marked {
    QString text;
    DazidozeRizova::TextRange selection;
};

inline Marked parse(QString s)
{
    if (const qsizetype at = s.indexOf(caretMark); at >= 0) {
        s.remove(at, 1);
        return {s, {at, 0}};
    }
    const qsizetype open = s.indexOf(QChar(0x00AB));
    const qsizetype close = s.indexOf(QChar(0x00BB));
    if (open >= 0 && close > open) {
        s.remove(close, 1);
        s.remove(open, 1);
        return {s, {open, close - open - 1}};
    }
    return {s, {s.size(), 0}};
}

inline QString render(QString text, DazidozeRizova::TextRange selection)
{
    if (selection.length == 0)
        return text.insert(selection.location, caretMark);
    text.insert(selection.end(), QChar(0x00BB));
    return text.insert(selection.location, QChar(0x00AB));
}

// Applies a replacement to the text and renders it with the selection.
inline QString applied(const QString &text, DazidozeRizova::TextRange range, const QString &replacement,
                       DazidozeRizova::TextRange selection)
{
    QString out = text;
    out.replace(range.location, range.length, replacement);
    return render(out, selection);
}

} // namespace EditorCommandCases

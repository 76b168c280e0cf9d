#pragma once

#include "Parsing/TextRange.h"

#include <QString>

#include <optional>

namespace DazidozeRizova {

// The typing helpers for block quotes: Return inside a quote continues it,
// Return on an empty quote line ends it, and multi-line text pasted into a
// quote stays quoted.
namespace MarkdownListHandler {

// An edit a helper makes in place of the typed one, with where the caret
// goes afterwards.
struct Edit {
    TextRange range;
    QString replacement;
    qint64 caret = 0;
    friend bool operator==(const Edit &, const Edit &) = default;
};

// What Return with the selection does on a quote line; nothing when the
// line is no quote (the key then types as usual).
std::optional<Edit> quoteContinuation(const QString &text, TextRange selection);

// Every line feed of the pasted text followed by the quote prefix of the
// line at the location (its indentation, its markers and one blank).
QString quotePastedText(const QString &pasted, qint64 location, const QString &text);

} // namespace MarkdownListHandler

} // namespace DazidozeRizova

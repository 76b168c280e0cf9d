#pragma once

#include "Parsing/TextRange.h"

#include <QStringView>

namespace DazidozeRizova {

// Line and paragraph ranges as the editor's text system counts them: a line
// or paragraph ends after LF, CR, CR LF, U+0085, U+2028 or U+2029, its
// terminator included.
TextRange lineRangeAt(QStringView text, qint64 location);
// The lines a range touches, from the start of the first to the end of the
// last (an empty range: its one line).
TextRange paragraphRangeFor(QStringView text, TextRange range);

// Tabs plus half the spaces, rounded down.
int listIndentLevel(QStringView leading);

} // namespace DazidozeRizova

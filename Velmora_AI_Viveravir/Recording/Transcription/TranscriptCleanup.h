#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Clean-up of recognised text before it is shown or stored, and the sentence
// splitting the live splitter commits by. Callable from any thread.

// "\b(?:um|uh|er|ah|hmm|mm|mhm)\b", case-insensitive, built once; null if it
// could not be built (clean-up then skips filler removal).
const QRegularExpression *fillerWordRegex();

// Filler words, stray punctuation, blank runs and the first letter.
QString cleanTranscriptText(const QString &text);

// Drops punctuation left standing alone between blanks, blanks and
// punctuation at the start, and a punctuation mark doubled after itself.
QString fixPunctuationSpacing(const QString &text);

// Upper-cases the first letter of the whole text (only that one).
QString capitalizeFirstLetter(const QString &text);

// The trimmed, non-empty sentences of the text, in order.
QStringList splitSentences(const QString &text);

// Text measured and cut in user-perceived characters (grapheme clusters).
namespace Graphemes {
int count(const QString &text);
// The text from grapheme `from` (clamped) to the end.
QString mid(const QString &text, int from);
} // namespace Graphemes

#pragma once

#include <QString>

// Lengths as a reader counts them: user-perceived characters (extended
// grapheme clusters), not UTF-16 units or bytes.
qsizetype graphemeCount(const QString &text);

// The first `count` user-perceived characters of the text.
QString graphemePrefix(const QString &text, qsizetype count);

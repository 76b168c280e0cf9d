#pragma once

#include <QList>
#include <QStringView>

namespace DazidozeRizova {

// One line of a text: [start, end) includes the terminator, contentEnd is
// where the terminator begins.
struct TextLine {
    qint64 start = 0;
    qint64 contentEnd = 0;
    qint64 end = 0;
};

// Lines end at LF, CR, CR LF, U+0085, U+2028 and U+2029; the last line may
// have no terminator. An empty text has no lines. The one rule for every
// stage: the blocks, the tokens inside them and table rows see the same
// lines, so a line separator typed in the editor ends a line everywhere.
QList<TextLine> splitLines(QStringView text);

bool isLineTerminator(QChar c);

} // namespace DazidozeRizova

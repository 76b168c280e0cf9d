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

inline bool isLineTerminator(QChar c)
{
    // Called for every character of a note: kept inline, plain text first.
    const char16_t u = c.unicode();
    if (u > u'\r' && u < 0x0085)
        return false;
    return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

} // namespace DazidozeRizova

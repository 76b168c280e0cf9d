#include "TextLines.h"

namespace DazidozeRizova {

QList<TextLine> splitLines(QStringView text)
{
    QList<TextLine> lines;
    const qint64 n = text.size();
    qint64 start = 0;
    for (qint64 i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (!isLineTerminator(c))
            continue;
        qint64 end = i + 1;
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            end = i + 2;
        lines.append({start, i, end});
        start = end;
        i = end - 1;
    }
    if (start < n)
        lines.append({start, n, n});
    return lines;
}

} // namespace DazidozeRizova

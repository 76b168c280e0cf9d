/*
 * Finds line bounds by walking outwards from a position to the nearest terminators, with positions
 * beyond the text clamped to it; a paragraph range joins the lines of the first and last
 * characters touched.
 */
#include "TextGeometry.h"

#include "Parsing/TextLines.h"

namespace DazidozeRizova {

namespace {

qint64 lineStart(QStringView t, qint64 at)
{
    qint64 i = qBound<qint64>(0, at, t.size());
    while (i > 0 && !isLineTerminator(t[i - 1]))
        --i;
    return i;
}

qint64 lineEnd(QStringView t, qint64 at)
{
    const qint64 n = t.size();
    qint64 i = qBound<qint64>(0, at, n);
    while (i < n && !isLineTerminator(t[i]))
        ++i;
    if (i < n) {
        if (t[i] == u'\r' && i + 1 < n && t[i + 1] == u'\n')
            return i + 2;
        return i + 1;
    }
    return n;
}

} // namespace

TextRange lineRangeAt(QStringView text, qint64 location)
{
    // The "\n" of a "\r\n" belongs to the line the "\r" ends.
    qint64 at = qBound<qint64>(0, location, text.size());
    // Without this step, position 2 in "a\r\nb" would give the "\n" alone as a line.
    if (at > 0 && at < text.size() && text[at] == u'\n' && text[at - 1] == u'\r')
        --at;
    const qint64 s = lineStart(text, at);
    return rangeFromTo(s, lineEnd(text, at));
}

TextRange paragraphRangeFor(QStringView text, TextRange range)
{
    const TextRange first = lineRangeAt(text, range.location);
    if (range.length <= 0)
        return first;
    // Looks up the last character touched, not the end: a range stopping just after a newline
    // leaves out the next line.
    const TextRange last = lineRangeAt(text, range.end() - 1);
    return rangeFromTo(first.location, std::max(first.end(), last.end()));
}

int listIndentLevel(QStringView leading)
{
    int tabs = 0, spaces = 0;
    for (QChar c : leading) {
        if (c == u'\t')
            ++tabs;
        else if (c == u' ')
            ++spaces;
    }
    // One tab and three spaces make 2; other characters count for nothing.
    return tabs + spaces / 2;
}

} // namespace DazidozeRizova

/*
 * Walks Qt's grapheme boundaries to count or cut text, so a cut falls between user-perceived
 * characters.
 */
#include "TextLength.h"

#include <QTextBoundaryFinder>

qsizetype graphemeCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // "e" followed by a combining accent is two UTF-16 units but one step here.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString graphemePrefix(const QString &text, qsizetype count)
{
    if (count <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    qsizetype position = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        // The text ends before `count` clusters, so all of it fits.
        if (next == -1)
            return text;
        position = next;
        ++seen;
    }
    return text.left(position);
}

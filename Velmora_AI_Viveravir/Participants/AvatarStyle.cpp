/*
 * Derives the look of an avatar from a name alone: a colour by hash, one or two initials and a
 * spoken label. The functions keep no state beyond constant colours, so equal input gives equal
 * output.
 */
#include "Participants/AvatarStyle.h"

#include <QTextBoundaryFinder>

namespace {

// The first user-perceived character (a letter with its marks, an emoji).
QString firstGrapheme(const QString &word)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? word.left(end) : word.left(1);
}

} // namespace

QColor AvatarStyle::meColor()
{
    static const QColor color(0x8B, 0x5C, 0xF6);
    return color;
}

const QList<QColor> &AvatarStyle::palette()
{
    static const QList<QColor> colors{QColor(0x14, 0xB8, 0xA6), QColor(0xF5, 0x9E, 0x0B), QColor(0x3B, 0x82, 0xF6),
                                      QColor(0xEC, 0x48, 0x99)};
    return colors;
}

// "A" is lowered to "a" (97), giving 5381 * 33 + 97 = 177670; modulo 4 that is 2, the third
// palette colour. The cast keeps bytes above 127 positive where char is signed.
quint32 AvatarStyle::nameHash(const QString &name)
{
    quint32 hash = 5381;
    for (const char byte : name.toLower().toUtf8())
        hash = hash * 33u + static_cast<quint8>(byte);
    return hash;
}

QColor AvatarStyle::colorForName(const QString &name)
{
    // The 4 has to match the number of colours in palette().
    return palette().at(static_cast<int>(nameHash(name) % 4u));
}

QColor AvatarStyle::discColor(const QString &name, bool isMe)
{
    return isMe ? meColor() : colorForName(name);
}

QString AvatarStyle::initials(const QString &name, qreal size)
{
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    QString letters = firstGrapheme(words.first());
    // Middle words are skipped: "Ada King Lovelace" gives "AL" at size 28 and "A" at 27.
    if (words.size() >= 2 && size >= 28)
        letters += firstGrapheme(words.last());
    return letters.toUpper();
}

QString AvatarStyle::accessibleName(const QString &name, bool isMe)
{
    return isMe ? tr("%1, you, participant").arg(name) : tr("%1, participant").arg(name);
}

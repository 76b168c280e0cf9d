/*
 * Works out small display values for gallery drawings: headings, palette picks, avatar initials,
 * strokes, dashes, border angles and the lengths of flexible gaps. No function keeps state between
 * calls, so their order is free.
 */
#include "ExplorationKit/ExplorationGallery.h"

#include <QTextBoundaryFinder>

#include <cmath>

// Both places are filled in one arg() call, so a "%1" inside the title is left as typed.
QString ExplorationGallery::cardHeading(qint64 number, const QString &title)
{
    //: A numbered variant card's heading, "10. Title"
    return tr("%1. %2").arg(QString::number(number), title);
}

// Converting to UCS-4 first makes a surrogate pair count as one scalar: U+1F600 adds 128512.
qint64 ExplorationGallery::unicodeScalarSum(qint64 start, const QString &text)
{
    qint64 sum = start;
    for (const char32_t scalar : text.toUcs4())
        sum += scalar;
    return sum;
}

QString ExplorationGallery::paletteEntry(const QStringList &palette, const QString &text)
{
    if (palette.isEmpty())
        return QString();
    const qint64 n = palette.size();
    // "AB" sums to 65 + 66 = 131, which in a palette of 5 picks index 1.
    return palette.at(int(((unicodeScalarSum(0, text) % n) + n) % n));
}

// Weights between two steps take the lower one: 550 draws at 2.
qreal ExplorationGallery::symbolStroke(int fontWeight)
{
    // QFont::Weight: 400 regular, 500 medium, 600 semibold, 700 bold.
    if (fontWeight >= 700)
        return 2.5;
    if (fontWeight >= 600)
        return 2.25;
    if (fontWeight >= 500)
        return 2;
    return 1.75;
}

QList<qreal> ExplorationGallery::dashPattern(const QList<qreal> &lengths, qreal penWidth)
{
    QList<qreal> pattern;
    // Written as a negation so that a NaN width is refused along with zero and negative ones.
    if (!(penWidth > 0))
        return pattern;
    for (qreal length : lengths)
        pattern << length / penWidth;
    return pattern;
}

// With a period of 2, an elapsed time of 2.5 is 0.5 into the second turn and gives 90 degrees.
qreal ExplorationGallery::borderAngle(qreal elapsed, qreal period)
{
    if (!(period > 0) || !std::isfinite(elapsed) || elapsed <= 0)
        return 0;
    // A turn's end is the next turn's start; 360 and 0 are one angle.
    return 360 * std::fmod(elapsed, period) / period;
}

QVariantMap ExplorationGallery::participantAvatar(qint64 position, const QString &name,
                                                  const QStringList &palette)
{
    QString initial = QStringLiteral("?");
    if (!name.isEmpty()) {
        // A whole grapheme, so an accent or an emoji's joiners stay with it.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
        // Without a further boundary this returns -1, and the whole name is used instead.
        const qsizetype end = graphemes.toNextBoundary();
        initial = name.left(end > 0 ? end : name.size());
    }
    QString color;
    if (!palette.isEmpty()) {
        const qint64 n = palette.size();
        // The remainder takes the sign of the position, so n is added before the second one: -1 in
        // a palette of 4 gives 3, the last colour.
        color = palette.at(int(((position % n) + n) % n));
    }
    return {{QStringLiteral("initial"), initial}, {QStringLiteral("color"), color}};
}

// Shares `free` equally among the gaps while none falls below its minimum. For 100 and minimums
// 10, 10, 60 the first share is 33.3, so 60 is fixed; the other two then split 40, giving 20, 20,
// 60. Each pass fixes at least one gap or returns, so the loop ends.
QList<qreal> ExplorationGallery::spacerLengths(qreal free, const QList<qreal> &minimums)
{
    QList<qreal> lengths = minimums;
    QList<bool> fixed(minimums.size(), false);
    if (!std::isfinite(free))
        return lengths;
    // Each pass fixes the gaps whose minimum exceeds the share of those left.
    for (;;) {
        qreal rest = free;
        int open = 0;
        for (qsizetype i = 0; i < minimums.size(); ++i) {
            if (fixed[i])
                rest -= minimums[i];
            else
                ++open;
        }
        // Reached for an empty list, or when the minimums do not fit: 50 with minimums 30, 30
        // returns both unchanged, 60 in total.
        if (open == 0)
            return lengths;
        const qreal share = rest / open;
        bool changed = false;
        for (qsizetype i = 0; i < minimums.size(); ++i) {
            if (!fixed[i] && minimums[i] > share) {
                fixed[i] = true;
                changed = true;
            }
        }
        if (!changed) {
            for (qsizetype i = 0; i < minimums.size(); ++i)
                lengths[i] = fixed[i] ? minimums[i] : share;
            return lengths;
        }
    }
}

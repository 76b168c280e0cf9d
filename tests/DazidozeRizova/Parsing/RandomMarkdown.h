/*
 * Builds Markdown notes from a fixed set of lines and line endings and makes small random edits to
 * them. A whole note is put together line by line, while an edit returns a changed copy and leaves
 * its argument alone. Every choice draws from one generator, so a result depends on the seed and
 * on all draws made before it; adding, removing or reordering a draw changes what every seed
 * yields from then on.
 */
#pragma once

// Random notes and edits for the property tests, from a fixed seed so a
// failure can be replayed.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

class RandomMarkdown {
public:
    explicit RandomMarkdown(quint32 seed) : rng(seed) {}

    QString document(int maxLines = 40)
    {
        QString text;
        // The bound is exclusive, so the count runs from 0 to maxLines and an empty note is
        // possible.
        const int lines = int(rng.bounded(maxLines + 1));
        for (int i = 0; i < lines; ++i)
            text += line() + terminator();
        // One note in four loses its last unit and so may end without a line ending; after "\r\n"
        // only the "\n" goes and a lone "\r" stays.
        if (rng.bounded(4) == 0)
            text.chop(qMin<qsizetype>(text.size(), 1));
        return text;
    }

    // One edit: insert, delete or replace a few units, or type a snippet.
    QString edit(const QString &text)
    {
        // Runs from 0 to the size inclusive, so an edit can also append. It may fall between "\r"
        // and "\n" and split the pair.
        const qsizetype at = text.isEmpty() ? 0 : qsizetype(rng.bounded(int(text.size()) + 1));
        switch (rng.bounded(5)) {
        case 0:
            return text.left(at) + unit() + text.mid(at);
        case 1:
            return text.left(at) + line() + terminator() + text.mid(at);
        case 2: {
            // Removes 0 to 5 units; near the end mid() past the size gives an empty string, so the
            // deletion just stops there.
            const qsizetype len = qsizetype(rng.bounded(6));
            return text.left(at) + text.mid(at + len);
        }
        case 3: {
            const qsizetype len = qsizetype(rng.bounded(4));
            return text.left(at) + unit() + text.mid(at + len);
        }
        default:
            return text.left(at) + terminator() + text.mid(at);
        }
    }

    QString line()
    {
        static const QStringList vocabulary = {
            QStringLiteral("# Heading *x*"), QStringLiteral("## h"), QStringLiteral("#nope"), QStringLiteral("###### six"), QStringLiteral("- item **b**"), QStringLiteral("  - sub"), QStringLiteral("1. one"), QStringLiteral("12) x"),
            QStringLiteral("- [ ] task"), QStringLiteral("- [x] done"), QStringLiteral("> quote"), QStringLiteral("> > nested"), QStringLiteral("   > q"), QStringLiteral("| a | b |"), QStringLiteral("|---|---|"), QStringLiteral("| 1 | 2 |"),
            QStringLiteral("```"), QStringLiteral("```js"), QStringLiteral("code line"), QStringLiteral("$$"), QStringLiteral("$$ x $$"), QStringLiteral("$x^2$ inline"), QStringLiteral("para [link](u) and `code`"), QStringLiteral("***"),
            QStringLiteral("---"), QStringLiteral(""), QStringLiteral("  "), QStringLiteral("text _em_ ~~s~~ ==h=="), QStringLiteral("[[wiki|1]] ![[e]]"), QStringLiteral("\\* esc"), QStringLiteral("plain words"),
            QStringLiteral("a*b*c"), QStringLiteral("****"), QStringLiteral("*a _b* c_"), QStringLiteral("`open"), QStringLiteral("close`"), QStringLiteral("![img](p.png)"), QStringLiteral("$5 and $10"), QStringLiteral("snake_case"),
            QStringLiteral("mixed ***a** b*"), QStringLiteral("tab\there"), QStringLiteral("é ü 漢字"),
        };
        return vocabulary[int(rng.bounded(int(vocabulary.size())))];
    }

    QString unit()
    {
        // The space is listed twice and so comes up twice as often as any other unit.
        static const QString units = QStringLiteral("ab *_`$|#->[]()~=!\\1.: \t");
        return QString(units[int(rng.bounded(int(units.size())))]);
    }

    QString terminator()
    {
        switch (rng.bounded(12)) {
        case 0:
            return QStringLiteral("\r\n");
        case 1:
            return QStringLiteral("\r");
        case 2:
            return QString(QChar(0x2028));
        default:
            return QStringLiteral("\n");
        }
    }

    quint32 bounded(quint32 n) { return rng.bounded(n); }

private:
    QRandomGenerator rng;
};

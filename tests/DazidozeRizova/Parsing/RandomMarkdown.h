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
        const int lines = int(rng.bounded(maxLines + 1));
        for (int i = 0; i < lines; ++i)
            text += line() + terminator();
        if (rng.bounded(4) == 0)
            text.chop(qMin<qsizetype>(text.size(), 1));
        return text;
    }

    // One edit: insert, delete or replace a few units, or type a snippet.
    QString edit(const QString &text)
    {
        const qsizetype at = text.isEmpty() ? 0 : qsizetype(rng.bounded(int(text.size()) + 1));
        switch (rng.bounded(5)) {
        case 0:
            return text.left(at) + unit() + text.mid(at);
        case 1:
            return text.left(at) + line() + terminator() + text.mid(at);
        case 2: {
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
            "# Heading *x*", "## h", "#nope", "###### six", "- item **b**", "  - sub", "1. one", "12) x",
            "- [ ] task", "- [x] done", "> quote", "> > nested", "   > q", "| a | b |", "|---|---|", "| 1 | 2 |",
            "```", "```js", "code line", "$$", "$$ x $$", "$x^2$ inline", "para [link](u) and `code`", "***",
            "---", "", "  ", "text _em_ ~~s~~ ==h==", "[[wiki|1]] ![[e]]", "\\* esc", "plain words",
            "a*b*c", "****", "*a _b* c_", "`open", "close`", "![img](p.png)", "$5 and $10", "snake_case",
            "mixed ***a** b*", "tab\there", "é ü 漢字",
        };
        return vocabulary[int(rng.bounded(int(vocabulary.size())))];
    }

    QString unit()
    {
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

/*
 * Builds synthetic Markdown text from a seeded random generator, so that in one build the same
 * seed and size give the same text run after run. The two corpus functions own the generator and
 * append whole notes until the text is long enough; the note functions take it by reference, and
 * each word drawn moves it on. Adding, dropping or reordering a draw therefore changes all the
 * text after it, and timings from before and after are no longer of the same input.
 */
#pragma once

// A realistic corpus of meeting notes for the markdown benchmarks.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace MarkdownCorpus {

// Meeting notes: headings, paragraphs with inline markup and links, bullet
// and task lists, tables, code and quotes.
inline QString note(QRandomGenerator &rng, int index)
{
    // Static, so the split is done once and not for each of the many notes in a corpus.
    static const QStringList words =
        QStringLiteral("meeting agenda budget roadmap customer release design review follow up owner deadline "
                       "metrics hiring plan risk the and with for we will next week")
            .split(u' ');
    auto sentence = [&](int n) -> QString {
        QStringList out;
        for (int i = 0; i < n; ++i) {
            QString w = words[int(rng.bounded(int(words.size())))];
            // Cases 0 to 4 of 14 wrap the word, so about 36% carry markup and the other nine in 14
            // stay plain.
            switch (rng.bounded(14)) {
            case 0: w = QStringLiteral("**") + w + QStringLiteral("**"); break;
            case 1: w = QStringLiteral("*") + w + QStringLiteral("*"); break;
            case 2: w = QStringLiteral("`") + w + QStringLiteral("`"); break;
            case 3: w = QStringLiteral("[") + w + QStringLiteral("](https://example.org/") + w + QStringLiteral(")"); break;
            case 4: w = QStringLiteral("~~") + w + QStringLiteral("~~"); break;
            default: break;
            }
            out.append(w);
        }
        return out.join(u' ') + u'.';
    };
    QString md = QStringLiteral("# Note %1\n\n").arg(index);
    md += sentence(30) + u'\n' + sentence(20) + QStringLiteral("\n\n");
    // The keystroke benchmarks search for this exact heading and step back three units, over the
    // two line feeds, to the full stop of the paragraph above. Keep the heading and the blank line
    // before it.
    md += QStringLiteral("## Action items\n\n");
    // Odd rows are tasks and even rows plain bullets: three of each.
    for (int i = 0; i < 6; ++i)
        md += (i % 2 ? QStringLiteral("- [ ] ") : QStringLiteral("- ")) + sentence(8) + u'\n';
    md += QStringLiteral("\n1. ") + sentence(6) + QStringLiteral("\n2. ") + sentence(6) + QStringLiteral("\n\n");
    md += QStringLiteral("| Owner | Task | Due |\n|---|---|:-:|\n");
    for (int i = 0; i < 4; ++i)
        md += QStringLiteral("| Ana | %1 | Fri |\n").arg(sentence(3));
    md += QStringLiteral("\n> ") + sentence(15) + QStringLiteral("\n\n```python\nfor x in range(10):\n    print(x)\n```\n\n");
    md += sentence(40) + QStringLiteral("\n\n---\n\n");
    return md;
}

// Length is counted in UTF-16 units. The last note is kept whole, so the result may run past
// atLeast by up to one note; zero or less gives an empty string.
inline QString corpus(qsizetype atLeast, quint32 seed = 42)
{
    QRandomGenerator rng(seed);
    QString text;
    for (int i = 0; text.size() < atLeast; ++i)
        text += note(rng, i);
    return text;
}

// Every construct the engine reads, in random measure: headings of each
// level, paragraphs of several lines, emphasis of both marks and each
// strength, code spans with one and two backticks, links safe and not,
// images, wiki links, embeds, strikethrough, highlight, formulas, prices,
// escapes, markup characters, text beyond ASCII, quotes, nested, ordered and
// task lists, tables with alignments, fenced code with and without a
// language, formula blocks, each kind of thematic break and CR LF lines.
inline QString mixedNote(QRandomGenerator &rng, int index)
{
    static const QStringList words =
        QStringLiteral("agenda budget roadmap customer release design review owner deadline metrics "
                       "plan risk the and with for we next week café naïve Zürich 東京 会議 🚀 a&b x<y \"q\" it's")
            .split(u' ');
    // One arg() call fills every %1 in a template, so a link's label and its target get the same
    // word.
    static const QStringList marks = {
        QStringLiteral("*%1*"), QStringLiteral("_%1_"), QStringLiteral("**%1**"), QStringLiteral("__%1__"),
        QStringLiteral("***%1***"), QStringLiteral("`%1`"), QStringLiteral("``a`%1``"),
        QStringLiteral("[%1](https://example.org/%1?a=1&b=2)"), QStringLiteral("[%1](javascript:alert(1))"),
        QStringLiteral("![%1](https://example.org/%1.png)"), QStringLiteral("![%1](local/%1.png)"),
        QStringLiteral("[[%1]]"), QStringLiteral("[[%1|alias]]"), QStringLiteral("![[https://example.org/%1.png]]"),
        QStringLiteral("~~%1~~"), QStringLiteral("==%1=="), QStringLiteral("$x^2 + %1$"), QStringLiteral("%1 at $5 and $10"),
        QStringLiteral("\\*%1\\*"), QStringLiteral("<b>%1</b>"), QStringLiteral("**%1 *nested* %1**"),
        QStringLiteral("[**%1** `c`](mailto:a@example.org)"), QStringLiteral("*%1"), QStringLiteral("%1_x_y"),
    };
    auto sentence = [&](int n) -> QString {
        QStringList out;
        for (int i = 0; i < n; ++i) {
            const QString &w = words[int(rng.bounded(int(words.size())))];
            // One word in three is marked. The second draw happens only then, so the number of
            // draws per sentence varies.
            out.append(rng.bounded(3) == 0 ? marks[int(rng.bounded(int(marks.size())))].arg(w) : w);
        }
        return out.join(u' ') + u'.';
    };
    QString md = QStringLiteral("# Note %1\n\n").arg(index);
    // bounded(5) gives 0 to 4, hence two to six marks; level 1 is the title's.
    md += QString(int(rng.bounded(5)) + 2, u'#') + u' ' + sentence(5) + QStringLiteral("\n\n");
    md += sentence(25) + u'\n' + sentence(20) + u'\n' + sentence(15) + QStringLiteral("\n\n");
    md += sentence(12) + QStringLiteral("\r\n") + sentence(12) + QStringLiteral("\r\n\r\n");
    // The third of the five lines gets a second mark, which nests it one level deeper.
    for (int i = 0; i < 5; ++i)
        md += QStringLiteral("> ") + (i == 2 ? QStringLiteral("> ") : QString()) + sentence(9) + u'\n';
    md += u'\n';
    static const QStringList bullets = {QStringLiteral("- "), QStringLiteral("* "), QStringLiteral("+ "),
                                        QStringLiteral("  - "), QStringLiteral("- [ ] "), QStringLiteral("- [x] "),
                                        QStringLiteral("1. "), QStringLiteral("2) ")};
    for (int i = 0; i < 8; ++i)
        md += bullets[int(rng.bounded(int(bullets.size())))] + sentence(7) + u'\n';
    md += QStringLiteral("\n| Owner | Task | Due | Notes |\n|:---|:-:|--:|---|\n");
    // Both values go in through one arg() call, so inserted text is not searched for markers
    // again. Row 3 has an empty last cell.
    for (int i = 0; i < 5; ++i)
        md += QStringLiteral("| Ana & Bo | %1 | <Fri> | %2 |\n").arg(sentence(3), i == 3 ? QString() : sentence(2));
    // One cell under a header of four, then the blank line that ends the table.
    md += QStringLiteral("| short |\n\n");
    md += rng.bounded(2) ? QStringLiteral("```cpp\nif (a < b && c > d)\n    return \"x\";\n```\n\n")
                         : QStringLiteral("```\nplain <code> & text\n```\n\n");
    md += QStringLiteral("$$\n\\int_0^1 x^2 \\, dx < \\frac{1}{2}\n$$\n\n");
    md += sentence(35) + QStringLiteral("\n\n");
    static const QStringList breaks = {QStringLiteral("---"), QStringLiteral("***"), QStringLiteral("___")};
    // The blank line written before this matters: directly under a paragraph, "---" would turn it
    // into a heading.
    md += breaks[int(rng.bounded(int(breaks.size())))] + QStringLiteral("\n\n");
    return md;
}

inline QString mixedCorpus(qsizetype atLeast, quint32 seed = 7)
{
    QRandomGenerator rng(seed);
    QString text;
    for (int i = 0; text.size() < atLeast; ++i)
        text += mixedNote(rng, i);
    return text;
}

} // namespace MarkdownCorpus

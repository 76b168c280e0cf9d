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
    static const QStringList words =
        QStringLiteral("meeting agenda budget roadmap customer release design review follow up owner deadline "
                       "metrics hiring plan risk the and with for we will next week")
            .split(u' ');
    auto sentence = [&](int n) -> QString {
        QStringList out;
        for (int i = 0; i < n; ++i) {
            QString w = words[int(rng.bounded(int(words.size())))];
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
    md += QStringLiteral("## Action items\n\n");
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

inline QString corpus(qsizetype atLeast)
{
    QRandomGenerator rng(42);
    QString text;
    for (int i = 0; text.size() < atLeast; ++i)
        text += note(rng, i);
    return text;
}

} // namespace MarkdownCorpus

#include "FindReplace.h"

#include <algorithm>

namespace DazidozeRizova::FindReplace {

namespace {

// A text with case and accents folded away, and for each folded unit the
// stretch of the original it came from.
struct Folded {
    QString text;
    QList<qsizetype> from; // original start of each folded unit
    QList<qsizetype> to;   // original end of each folded unit
};

void appendFolded(QString &out, char32_t c)
{
    // Canonical decomposition leaves the base letter first and its marks
    // after it; the marks are dropped.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    for (char32_t u : decomposed.toUcs4()) {
        const QChar::Category cat = QChar::category(u);
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing || cat == QChar::Mark_SpacingCombining)
            continue;
        const char32_t folded = QChar::toCaseFolded(u);
        out += QString::fromUcs4(&folded, 1);
    }
}

Folded fold(const QString &text)
{
    Folded f;
    f.text.reserve(text.size());
    f.from.reserve(text.size());
    f.to.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text.at(i).unicode();
        qsizetype n = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            n = 2;
        }
        const qsizetype before = f.text.size();
        appendFolded(f.text, c);
        if (f.text.size() == before && !f.to.isEmpty())
            f.to.last() = i + n; // a lone mark belongs to the letter before it
        for (qsizetype k = before; k < f.text.size(); ++k) {
            f.from.append(i);
            f.to.append(i + n);
        }
        i += n;
    }
    return f;
}

QString foldedQuery(const QString &query)
{
    return fold(query).text;
}

} // namespace

QList<TextRange> findMatches(const QString &query, const QString &text)
{
    QList<TextRange> out;
    if (query.isEmpty())
        return out;
    const QString needle = foldedQuery(query);
    if (needle.isEmpty())
        return out;
    const Folded hay = fold(text);
    qsizetype offset = 0;
    while (offset < hay.text.size()) {
        const qsizetype hit = hay.text.indexOf(needle, offset, Qt::CaseSensitive);
        if (hit < 0)
            break;
        const qsizetype last = hit + needle.size() - 1;
        const qsizetype start = hay.from[hit];
        const qsizetype end = hay.to[last];
        // A folded letter that began before the previous match ended (one
        // original letter folding to several) is not matched twice.
        if (out.isEmpty() || start >= out.last().end())
            out.append(rangeFromTo(start, end));
        offset = hit + std::max<qsizetype>(needle.size(), 1);
    }
    return out;
}

qsizetype clampedIndex(qsizetype requested, qsizetype count)
{
    if (count <= 0)
        return 0;
    return std::min(count - 1, std::max<qsizetype>(requested, 0));
}

std::optional<Replacement> replaceCurrent(const QString &query, const QString &replacement, const QString &text,
                                          qsizetype currentIndex)
{
    const QList<TextRange> matches = findMatches(query, text);
    if (matches.isEmpty())
        return std::nullopt;
    const TextRange m = matches[clampedIndex(currentIndex, matches.size())];
    if (m.end() > text.size())
        return std::nullopt;
    return Replacement{m, replacement};
}

QList<Replacement> replaceAll(const QString &query, const QString &replacement, const QString &text)
{
    QList<Replacement> out;
    const QList<TextRange> matches = findMatches(query, text);
    for (auto it = matches.crbegin(); it != matches.crend(); ++it)
        out.append({*it, replacement});
    return out;
}

} // namespace DazidozeRizova::FindReplace

/*
 * Splits text into word runs, drops those that look like pieces of names and asks a checker about
 * the rest, giving back ranges into the text. Both range functions share one word walker, so they
 * agree on where a word starts and ends. The caching checker can stand in front of another, so
 * repeated passes reuse its answers.
 */
#include "SpellChecker.h"

namespace DazidozeRizova {

namespace {

bool isApostrophe(QChar c) { return c == u'\'' || c == u'\u2019'; }

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

// Characters that make a word part of a name rather than prose: paths,
// addresses, identifiers.
bool joinsNames(QChar c) { return c == u'_' || c == u'@' || c == u'/' || c == u'\\' || c == u'#'; }

// The word runs of a text: letters, digits and marks, with apostrophes
// between letters kept inside ("don't").
template <typename Visit>
void forEachWord(const QString &text, qint64 from, qint64 to, Visit &&visit)
{
    const qint64 n = text.size();
    qint64 i = from;
    // Backs up when the start falls inside a word or just after it, so that word is visited whole:
    // in "don't" a start at 4 goes back to 0.
    while (i > 0 && i < n && (isWordChar(text[i - 1]) || (isApostrophe(text[i - 1]) && isWordChar(text[i]))))
        --i;
    while (i < to && i < n) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        qint64 end = i + 1;
        // An apostrophe needs a word character after it, so "dogs'" ends before the mark. The
        // limit is n, not to, which lets a word run past the scope.
        while (end < n && (isWordChar(text[end])
                           || (isApostrophe(text[end]) && end + 1 < n && isWordChar(text[end + 1]))))
            ++end;
        visit(TextRange{i, end - i});
        i = end;
    }
}

bool partOfName(const QString &text, TextRange word)
{
    const qint64 n = text.size();
    for (qint64 i = word.location; i < word.end(); ++i)
        if (text[i].isDigit())
            return true;
    if (word.location > 0) {
        const QChar before = text[word.location - 1];
        // A dot or colon joins only between word characters: "com" in "example.com" is part of a
        // name, "Next" in "end. Next" is not.
        if (joinsNames(before) || ((before == u'.' || before == u':') && word.location > 1
                                   && isWordChar(text[word.location - 2])))
            return true;
    }
    if (word.end() < n) {
        const QChar after = text[word.end()];
        const QChar next = word.end() + 1 < n ? text[word.end() + 1] : QChar();
        if (joinsNames(after) || ((after == u'.' || after == u':') && isWordChar(next))
            || (after == u':' && next == u'/'))
            return true;
    }
    return false;
}

} // namespace

namespace SpellingMarks {

QList<TextRange> misspelledWords(const QString &text, TextRange scope, SpellChecker &checker,
                                 const std::function<bool(TextRange)> &skip)
{
    QList<TextRange> out;
    forEachWord(text, qBound<qint64>(0, scope.location, text.size()), qMin<qint64>(scope.end(), text.size()),
                [&](TextRange word) {
                    if (partOfName(text, word) || (skip && skip(word)))
                        return;
                    if (!checker.isCorrect(text.mid(word.location, word.length)))
                        out.append(word);
                });
    return out;
}

TextRange wordAt(const QString &text, qint64 position)
{
    TextRange found{position, 0};
    // Starting one before the position reaches a word that ends there: in "cat dog", position 3
    // gives {0, 3}.
    forEachWord(text, qMax<qint64>(position - 1, 0), position + 1, [&](TextRange word) {
        if (found.length == 0 && word.location <= position && position <= word.end())
            found = word;
    });
    return found;
}

} // namespace SpellingMarks

bool CachingSpellChecker::isCorrect(const QString &word)
{
    // Keys are case-sensitive and entries are never dropped, so an answer lasts as long as this
    // object.
    const auto it = known.constFind(word);
    if (it != known.cend())
        return *it;
    const bool correct = inner->isCorrect(word);
    known.insert(word, correct);
    return correct;
}

} // namespace DazidozeRizova

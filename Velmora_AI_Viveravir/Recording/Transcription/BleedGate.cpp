/*
 * Removes from a transcript the "me" lines that repeat what "them" lines said at about the same
 * time. filter() gathers the far side's lines and puts each "me" line to two tests that divide the
 * work by length. A line with two or more words of at least two characters goes to isEcho, which
 * asks what share of its words was heard, in any order. A shorter one goes to isEchoedFragment,
 * which wants its words in sequence and near the moment they would have been spoken. Both tests
 * use the same word splitting, loose word match and overlap measure.
 */
#include "Recording/Transcription/BleedGate.h"

#include "Recording/Transcription/TranscriptCleanup.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace BleedGate {

namespace {

// Judged by the first code point, so a letter followed by combining accents counts as a letter.
// The text must not be empty.
bool isWordCharacter(const QString &grapheme)
{
    const char32_t code = grapheme.at(0).isHighSurrogate() && grapheme.size() > 1
        ? QChar::surrogateToUcs4(grapheme.at(0), grapheme.at(1))
        : char32_t(grapheme.at(0).unicode());
    return QChar::isLetterOrNumber(code);
}

// A word also matches a longer one it begins, from four characters on: "meet" matches "meeting",
// but "the" does not match "then".
bool wordsMatch(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QString &shorter = Graphemes::count(a) <= Graphemes::count(b) ? a : b;
    // `shorter` is a reference to one of the two arguments, so comparing addresses tells which one
    // is left.
    const QString &longer = &shorter == &a ? b : a;
    return Graphemes::count(shorter) >= 4 && longer.startsWith(shorter);
}

QStringList wordsOf(const QString &text, int minLength)
{
    const QString lower = text.toLower();
    QStringList words;
    QString current;
    int currentLength = 0;
    auto finishWord = [&] {
        if (currentLength >= minLength)
            words << current;
        current.clear();
        currentLength = 0;
    };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, lower);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const QString grapheme = lower.mid(start, finder.position() - start);
        start = finder.position();
        if (isWordCharacter(grapheme)) {
            current += grapheme;
            ++currentLength;
        } else {
            finishWord();
        }
    }
    // A text that ends in a word has no separator after it to close that word.
    finishWord();
    return words;
}

// How long `line`, reaching `slackMs` further either way, overlaps [startMs, endMs].
qint64 overlapMs(const Line &line, qint64 startMs, qint64 endMs, int slackMs)
{
    // Negative when they are apart: a line from 1000 to 2000 against 2600 to 3000 with a slack of
    // 500 gives 2500 - 2600 = -100.
    return std::min(line.endMs + slackMs, endMs) - std::max(line.startMs - slackMs, startMs);
}

} // namespace

QStringList significantWords(const QString &text) { return wordsOf(text, 2); }

QStringList allWords(const QString &text) { return wordsOf(text, 1); }

bool isEcho(const QString &text, qint64 startMs, qint64 endMs, const QList<Line> &lines, int minOverlapMs, double threshold, int slackMs)
{
    const QStringList words = significantWords(text);
    if (words.size() < 2)
        return false;
    // The words of the overlapping lines are pooled, so an echo that spans two far lines is still
    // found.
    QSet<QString> heard;
    for (const Line &line : lines) {
        if (overlapMs(line, startMs, endMs, slackMs) >= minOverlapMs) {
            for (const QString &word : significantWords(line.text))
                heard.insert(word);
        }
    }
    if (heard.isEmpty())
        return false;
    qsizetype matches = 0;
    // Repeated words count each time, on both sides of the share: 4 of 5 matched gives 0.8.
    for (const QString &word : words) {
        if (heard.contains(word) || std::any_of(heard.begin(), heard.end(), [&](const QString &h) { return wordsMatch(word, h); }))
            ++matches;
    }
    return double(matches) / double(words.size()) >= threshold;
}

bool isEchoedFragment(const QString &text, qint64 startMs, qint64 endMs, const QList<Line> &lines, int minOverlapMs, int slackMs)
{
    if (significantWords(text).size() >= 2)
        return false; // judged by its share of words
    const QStringList words = allWords(text);
    if (words.isEmpty())
        return false;
    for (const Line &line : lines) {
        if (overlapMs(line, startMs, endMs, slackMs) < minOverlapMs)
            continue;
        const QStringList far = allWords(line.text);
        if (far.size() < words.size())
            continue;
        // Assumes the words are spread evenly: 8 words from 10000 to 14000 ms take 500 each, so a
        // match at index 6 is expected at 13000. `far` has at least as many words as the fragment,
        // so the divisor is not zero.
        const double msPerWord = double(line.endMs - line.startMs) / double(far.size());
        for (qsizetype at = 0; at + words.size() <= far.size(); ++at) {
            bool same = true;
            for (qsizetype i = 0; i < words.size() && same; ++i)
                same = wordsMatch(words[i], far[at + i]);
            // A short word such as "yes" is easily said by both sides, so the same words alone are
            // not enough; the start must also fit.
            if (same && std::abs(double(startMs) - (double(line.startMs) + double(at) * msPerWord)) <= fragmentPlaceMs + slackMs)
                return true;
        }
    }
    return false;
}

FilterResult filter(const QList<Segment> &segments)
{
    QList<Line> system;
    for (const auto &segment : segments) {
        if (segment.speaker == Speaker::them)
            system << Line{segment.text, segment.startMs, segment.endMs};
    }
    // With no far side there is nothing to echo, and the segments go back as they came.
    if (system.isEmpty())
        return {segments, 0};
    FilterResult result;
    for (const auto &segment : segments) {
        if (segment.speaker == Speaker::me
            && (isEcho(segment.text, segment.startMs, segment.endMs, system, minOverlapMs, echoThreshold, sidesApartMs)
                || isEchoedFragment(segment.text, segment.startMs, segment.endMs, system, minOverlapMs, sidesApartMs)))
            ++result.removed;
        else
            result.kept << segment;
    }
    return result;
}

} // namespace BleedGate

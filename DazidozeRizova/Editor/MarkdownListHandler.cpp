/*
 * Decides what typed or pasted text becomes in lists, quotes, code fences and bracket pairs,
 * without changing the text itself. `typingHelpers` takes each typed string and answers to type it
 * as usual, swallow it or replace a range, handing line feeds on to `lineFeed`.
 * `keepTextOffBlockLines`, `outdentListLine` and `quotePastedText` are separate entries that do
 * not call it. They all read the text as it is before the edit, while the caret they answer counts
 * in the text after it. The only things kept between calls are constants and the compiled
 * patterns.
 */
#include "MarkdownListHandler.h"

#include <QRegularExpression>

#include <limits>

namespace DazidozeRizova::MarkdownListHandler {

namespace {

const QString fence = QStringLiteral("```");

// Group 1 is the marker with its task box and the blanks behind it; group 2 holds the digits and
// is empty for bullets. The closing `\s+` can also match the line feed, so "-\n" counts as an
// item.
const QRegularExpression &listItemPattern()
{
    static const QRegularExpression p(QStringLiteral("^\\s*((?:(\\d+)\\.|[-•*+])(?:\\s+\\[[ xX]\\])?\\s+)"));
    return p;
}

// Group 1 is the indentation, at most three spaces, and group 2 the whole run of markers, so "> >
// a" gives "> >" and nested quotes continue at their depth.
const QRegularExpression &quotePattern()
{
    static const QRegularExpression p(QStringLiteral("^( {0,3})(>+(?:[ \\t]+>+)*)[ \\t]*"));
    return p;
}

// Accepts a dash with no blank behind it, such as a lone "-" ending the text, which the item
// pattern refuses because it wants a blank.
const QRegularExpression &bareDashPattern()
{
    static const QRegularExpression p(QStringLiteral("^\\s*-(?!\\s)"));
    return p;
}

const QRegularExpression &indentationPattern()
{
    static const QRegularExpression p(QStringLiteral("^\\s*"));
    return p;
}

const QRegularExpression &fenceLinePattern()
{
    static const QRegularExpression p(QStringLiteral("^```\\w*$"));
    return p;
}

const QRegularExpression &taskBoxPattern()
{
    static const QRegularExpression p(QStringLiteral("\\[[ xX]\\]"));
    return p;
}

// Group 1 takes only tabs and spaces, the characters `listIndentLevel` counts; group 2 is the
// marker without its blank.
const QRegularExpression &outdentPattern()
{
    static const QRegularExpression p(QStringLiteral("^([\\t ]*)((\\d+)\\.|[-•*+])\\s"));
    return p;
}

// The whole line holding the location, its line feed included.
TextRange lineWithTerminator(const QString &text, qint64 location)
{
    const qint64 at = std::clamp<qint64>(location, 0, text.size());
    const qint64 start = at == 0 ? 0 : text.lastIndexOf(u'\n', at - 1) + 1;
    const qint64 feed = text.indexOf(u'\n', at);
    return rangeFromTo(start, feed < 0 ? text.size() : feed + 1);
}

QString trimmedBlanks(const QString &s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && (s[from] == u' ' || s[from] == u'\t'))
        ++from;
    while (to > from && (s[to - 1] == u' ' || s[to - 1] == u'\t'))
        --to;
    return s.mid(from, to - from);
}

// An empty item or quote line loses its marker; no line is added.
Outcome removeLineMarker(const QString &text, TextRange line, qint64 markerLength)
{
    // The marker's match may have run over the line feed, which must stay or the next line would
    // move up. For "- \n" the match is 3 long, but 2 characters are removed.
    qint64 length = line.length;
    if (length > 0 && text.at(line.end() - 1) == u'\n')
        --length;
    return Outcome::replace({line.location, std::min(length, markerLength)}, QString(), line.location);
}

// A selection in the range is replaced by the pair, not enclosed in it; the caret ends between the
// two halves.
Outcome insertPair(TextRange range, const QString &open, const QString &close)
{
    return Outcome::replace(range, open + close, range.location + open.size());
}

// The fence check comes before the settings check, so fences are closed even with the helpers off.
// Then a quote or list line is continued, or loses its marker when nothing follows it.
Outcome lineFeed(const QString &text, TextRange range, const Settings &settings, bool inCode)
{
    const qint64 loc = range.location;
    const TextRange line = lineWithTerminator(text, loc);
    const QString lineText = text.mid(line.location, line.length);

    // A code fence opened at the end of its line is closed at once.
    if (fenceLinePattern().match(lineText.trimmed()).hasMatch()) {
        // An even number of fences above means this one opens a block; an odd number means it
        // closes one. After "```cpp" the line feed brings an empty line and the closing fence,
        // with the caret on the empty line.
        const qsizetype before = QStringView(text).left(line.location).count(fence);
        if (before % 2 == 0 && loc >= line.location + std::max<qint64>(0, line.length - 1)
            && !fenceFollows(line.end(), text))
            return Outcome::replace(range, QStringLiteral("\n\n") + fence, loc + 1);
    }
    if (!settings.helpersEnabled || inCode)
        return Outcome::typeAsUsual();

    if (const auto quote = quotePattern().match(lineText); quote.hasMatch()) {
        if (lineText.mid(quote.capturedLength()).trimmed().isEmpty())
            return removeLineMarker(text, line, quote.capturedLength());
        const QString next = u'\n' + quote.captured(1) + quote.captured(2) + u' ';
        return Outcome::replace(range, next, loc + next.size());
    }

    const auto item = listItemPattern().match(lineText);
    if (!item.hasMatch())
        return Outcome::typeAsUsual();
    if (lineText.mid(item.capturedEnd()).trimmed().isEmpty())
        return removeLineMarker(text, line, item.capturedEnd());
    const QString indentation = indentationPattern().match(lineText).captured(0).remove(u'\n');
    const QString marker = trimmedBlanks(item.captured(1));
    const bool task = taskBoxPattern().match(marker).hasMatch();
    QString next;
    if (!item.captured(2).isEmpty()) {
        bool ok = false;
        const qulonglong n = item.captured(2).toULongLong(&ok);
        // Digits too many for the type fail to convert, and the largest value would wrap to 0 when
        // one is added.
        if (!ok || n == std::numeric_limits<qulonglong>::max())
            return Outcome::typeAsUsual(); // no number to count on from
        // Counts on from this item, so "9. a" is followed by "10. ". A task's successor starts
        // unchecked, even after `[x]`.
        next = u'\n' + indentation + QString::number(n + 1) + (task ? QStringLiteral(". [ ] ") : QStringLiteral(". "));
    } else {
        // A typographic bullet is continued as a plain dash; other bullets repeat themselves.
        const QString bullet = marker.isEmpty() ? QString() : marker.front() == u'•' ? QStringLiteral("-") : QString(marker.front());
        next = u'\n' + indentation + bullet + (task ? QStringLiteral(" [ ] ") : QStringLiteral(" "));
    }
    return Outcome::replace(range, next, loc + next.size());
}

} // namespace

// A tab is one level and two spaces are one, wherever they stand: a tab and three spaces make 1 +
// 3 / 2 = 2, the odd space being dropped.
int listIndentLevel(QStringView indentation)
{
    return int(indentation.count(u'\t') + indentation.count(u' ') / 2);
}

// Any later fence counts, whether it opens or closes. `lineFeed` passes the end of its line, so
// the fence on that line does not find itself.
bool fenceFollows(qint64 location, const QString &text)
{
    if (location < 0 || location >= text.size())
        return false;
    return text.indexOf(fence, location) >= 0;
}

Outcome typingHelpers(const QString &text, TextRange range, const QString &r, const Settings &settings)
{
    static const QStringList acted = {QStringLiteral(">"), QStringLiteral("["), QStringLiteral("("),
                                      QStringLiteral("{"), QStringLiteral("\t"), QStringLiteral("\n"),
                                      QStringLiteral("]"), QStringLiteral(")"), QStringLiteral("}")};
    // Leaves before the code lookup below, so ordinary letters do not pay for it.
    if (!acted.contains(r))
        return Outcome::typeAsUsual();
    const qint64 L = text.size();
    const qint64 loc = range.location;
    if (loc < 0 || range.length < 0 || range.end() > L)
        return Outcome::typeAsUsual();
    // Text without a backtick skips the lookup and counts as outside code.
    const bool inCode = text.contains(u'`') && isRangeInsideCode({loc, 0}, text);
    // At the text's edges these stay null characters, which match none of the brackets or the dash
    // tested below.
    const QChar before = loc >= 1 ? text.at(loc - 1) : QChar();
    const QChar after = loc < L ? text.at(loc) : QChar();

    if (r == u">") {
        // The dash already typed is swapped for the arrow and the ">" is never inserted, so the
        // length and the caret stay the same.
        if (range.length == 0 && !inCode && before == u'-')
            return Outcome::replace({loc - 1, 1}, QStringLiteral("→"), loc);
        return Outcome::typeAsUsual();
    }
    if (r == u"[") {
        // "[[" opens a wiki link, closed whatever the pairs setting says.
        if (before == u'[') {
            // The pair's own "]" is taken into the edit, so "[]" with the caret at 1 becomes
            // "[[]]" with the caret at 2, not "[[]]]".
            if (after == u']')
                return Outcome::replace({loc - 1, 2}, QStringLiteral("[[]]"), loc + 1);
            return Outcome::replace(range, QStringLiteral("[]]"), loc + 1);
        }
        return settings.autoClosePairs ? insertPair(range, QStringLiteral("["), QStringLiteral("]"))
                                       : Outcome::typeAsUsual();
    }
    if (r == u"(" || r == u"{") {
        if (!settings.autoClosePairs)
            return Outcome::typeAsUsual();
        return insertPair(range, r, r == u"(" ? QStringLiteral(")") : QStringLiteral("}"));
    }
    if (r == u"]" || r == u")" || r == u"}") {
        // A closing bracket typed against the one a pair put there steps
        // over it instead of doubling it.
        const QChar open = r == u"]" ? u'[' : r == u")" ? u'(' : u'{';
        // "]" steps over even with pairs off, because "[[" is closed regardless of that setting.
        if (range.length == 0 && after == r.front() && (settings.autoClosePairs || r == u"]")) {
            const qint64 lineStart = loc == 0 ? 0 : text.lastIndexOf(u'\n', loc - 1) + 1;
            const QStringView head = QStringView(text).mid(lineStart, loc - lineStart);
            // Steps over only while a bracket is still open on this line before the caret: in
            // "(a)" with the caret at 2 the head "(a" has one open and none closed. The empty
            // replacement just moves the caret.
            if (head.count(open) > head.count(r.front()))
                return Outcome::replace({loc, 0}, QString(), loc + 1);
        }
        return Outcome::typeAsUsual();
    }
    if (r == u"\t") {
        if (inCode || !settings.helpersEnabled)
            return Outcome::typeAsUsual();
        const TextRange line = lineWithTerminator(text, loc);
        const QString lineText = text.mid(line.location, line.length);
        if (!listItemPattern().match(lineText).hasMatch() && !bareDashPattern().match(lineText).hasMatch())
            return Outcome::typeAsUsual();
        const QString indentation = indentationPattern().match(lineText).captured(0);
        // At the deepest level the key does nothing; typed as usual, it would put a tab into the
        // item's text.
        if (listIndentLevel(indentation) >= settings.maximumNestingLevel)
            return Outcome::swallow();
        // The tab goes in at the line's start, wherever the caret is, and the caret moves along
        // with its character.
        return Outcome::replace({line.location, 0}, QStringLiteral("\t"), loc + 1);
    }
    return lineFeed(text, range, settings, inCode);
}

// Text typed right at a block token's edge goes to the neighbouring line, or to a new one if there
// is none, so the block keeps its lines to itself. With a token ending at 5 and a line feed there,
// "a" is inserted at 6 and the caret goes to 7. Deletions, line feeds and replaced selections are
// left alone.
std::optional<Edit> keepTextOffBlockLines(const QString &text, TextRange range, const QString &r,
                                          const QList<MarkdownToken> &blockTokens)
{
    if (r.isEmpty() || r == u"\n" || range.length != 0)
        return std::nullopt;
    const qint64 L = text.size();
    const qint64 loc = range.location;
    for (const MarkdownToken &t : blockTokens) {
        if (loc == t.range.end()) {
            if (loc < L && text.at(loc) == u'\n')
                return Edit{{loc + 1, 0}, r, loc + 1 + r.size()};
            return Edit{range, u'\n' + r, loc + 1 + r.size()};
        }
        if (loc == t.range.location) {
            // The position before the line feed is the end of the previous line, so the text is
            // appended there.
            if (loc >= 1 && text.at(loc - 1) == u'\n')
                return Edit{{loc - 1, 0}, r, loc - 1 + r.size()};
            return Edit{range, r + u'\n', loc + r.size()};
        }
    }
    return std::nullopt;
}

Outdent outdentListLine(const QString &text, TextRange selection)
{
    const TextRange line = lineWithTerminator(text, selection.location);
    const QString lineText = text.mid(line.location, line.length);
    const auto m = outdentPattern().match(lineText);
    if (m.hasMatch()) {
        const QString indentation = m.captured(1);
        const int level = listIndentLevel(indentation);
        const bool dot = m.captured(2).startsWith(u'•');
        // The line is claimed but left unchanged: an item already at the outer level has nothing
        // to give up. For "•" that level is 1, for the other markers 0.
        if ((dot && level <= 1) || (!dot && level <= 0) || indentation.isEmpty())
            return {true, std::nullopt};
        // Removes one level's worth from the front: a tab, two spaces or a single space. "    - a"
        // keeps two spaces.
        qint64 count = 0;
        if (indentation.startsWith(u'\t'))
            count = 1;
        else if (indentation.startsWith(QStringLiteral("  ")))
            count = 2;
        else if (indentation.startsWith(u' '))
            count = 1;
        else
            count = std::min<qint64>(indentation.size(), 2);
        return {true, Edit{{line.location + m.capturedStart(1), count}, QString(),
                           std::max<qint64>(0, selection.location - count)}};
    }
    // A line that is no list item still gives up one leading tab; without one the answer is false
    // and no edit.
    if (lineText.startsWith(u'\t'))
        return {true, Edit{{line.location, 1}, QString(), std::max<qint64>(0, selection.location - 1)}};
    return {false, std::nullopt};
}

QString quotePastedText(const QString &pasted, qint64 location, const QString &text)
{
    if (!pasted.contains(u'\n') || location < 0 || location > text.size())
        return pasted;
    const TextRange line = lineWithTerminator(text, location);
    const QRegularExpressionMatch m = quotePattern().match(text.mid(line.location, line.length));
    if (!m.hasMatch())
        return pasted;
    QString out = pasted;
    // The first pasted line joins the quote line at the caret and needs no marker; each later one
    // gets it. Pasting "a\nb" into "> x" inserts "a\n> b".
    out.replace(u'\n', u'\n' + m.captured(1) + m.captured(2) + u' ');
    return out;
}

} // namespace DazidozeRizova::MarkdownListHandler

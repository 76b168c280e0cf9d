/*
 * Splits Markdown text into top-level blocks of whole lines that follow one another without gaps.
 * The full scan classifies the line at its cursor, extends the block as far as its kind allows and
 * resumes on the next line. The incremental path starts from an earlier result: it locates the
 * edit by common prefix and suffix, scans a window of neighbouring blocks again and shifts the
 * blocks behind it. It gives up with nullopt whenever the window might disagree with a full scan.
 * The cached entry point keeps one text with its blocks under a mutex and chooses between reuse,
 * rescan and full scan.
 */
#include "BlockScanner.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstring>

namespace DazidozeRizova {

namespace {

bool isSpaceOrTab(QChar c) { return c == u' ' || c == u'\t'; }

bool isAsciiSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The same as QStringView::trimmed, which every line test calls: the blanks
// and terminators of ASCII are dropped here, and only a line whose ends are
// beyond ASCII (where other spaces lie) is left to the full rule.
QStringView trimmed(QStringView line)
{
    qsizetype a = 0, b = line.size();
    while (b > a && isAsciiSpace(line[b - 1].unicode()))
        --b;
    while (a < b && isAsciiSpace(line[a].unicode()))
        ++a;
    if (a == b || (line[a].unicode() < 0x80 && line[b - 1].unicode() < 0x80))
        return line.sliced(a, b - a);
    return line.trimmed();
}

bool startsWithBackticks(QStringView line)
{
    return line.size() >= 3 && line[0] == u'`' && line[1] == u'`' && line[2] == u'`';
}

// Expects a trimmed line. The minimum of three characters keeps "||" out, while "| |" is a row.
bool isRowLike(QStringView trimmedLine)
{
    return trimmedLine.size() >= 3 && trimmedLine.front() == u'|' && trimmedLine.back() == u'|';
}

} // namespace

// The whole trimmed line must repeat one character, so "---" passes but "- - -" does not; the scan
// takes the latter as a list item.
bool isThematicBreakLine(QStringView line)
{
    const QStringView t = trimmed(line);
    if (t.size() < 3)
        return false;
    const QChar first = t.front();
    if (first != u'-' && first != u'*' && first != u'_')
        return false;
    for (QChar c : t)
        if (c != first)
            return false;
    return true;
}

// Indentation of any depth is accepted, and a real space must follow the hashes: "# a" passes,
// "#a", "#" followed by a tab, and seven hashes do not.
bool isHeadingLine(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && isSpaceOrTab(line[i]))
        ++i;
    qsizetype hashes = 0;
    while (i < line.size() && line[i] == u'#') {
        ++hashes;
        ++i;
    }
    return hashes >= 1 && hashes <= 6 && i < line.size() && line[i] == u' ';
}

// At most three leading blanks are skipped, a tab counting as one, so a ">" behind four blanks is
// not a quote.
bool isBlockquoteLine(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && i < 3 && isSpaceOrTab(line[i]))
        ++i;
    return i < line.size() && line[i] == u'>';
}

// Needs a blank after the marker: "- x" and "12) x" pass, while "-x" and "1.5" do not. Indentation
// is unlimited because nesting is expressed by it alone.
bool isListItemLine(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && isSpaceOrTab(line[i]))
        ++i;
    if (i >= line.size())
        return false;
    const QChar c = line[i];
    if (c == u'-' || c == u'*' || c == u'+') {
        ++i;
    } else {
        // ASCII digits only, the same class the document tree reads numbers with.
        qsizetype digits = 0;
        while (i < line.size() && line[i] >= u'0' && line[i] <= u'9') {
            ++digits;
            ++i;
        }
        // Ten digits or more make the line ordinary text, so "1234567890. x" starts no list.
        if (digits < 1 || digits > 9 || i >= line.size() || (line[i] != u'.' && line[i] != u')'))
            return false;
        ++i;
    }
    return i < line.size() && isSpaceOrTab(line[i]);
}

bool isTableRowLine(QStringView line) { return isRowLike(trimmed(line)); }

bool isTableSeparatorLine(QStringView line)
{
    const QStringView t = trimmed(line);
    if (!isRowLike(t))
        return false;
    // The outer pipes are cut off first; isRowLike has already ensured that at least one character
    // remains between them.
    for (QChar c : t.mid(1, t.size() - 2))
        if (c != u'-' && c != u':' && c != u'|' && c != u' ' && c != u'\t')
            return false;
    return true;
}

QList<Block> scanBlocks(QStringView text)
{
    QList<Block> blocks;
    const QList<TextLine> lines = splitLines(text);
    const qsizetype count = lines.size();
    if (count == 0)
        return blocks;

    auto lineText = [&](qsizetype i) { return text.mid(lines[i].start, lines[i].end - lines[i].start); };

    // Forward lookups, so that no block search walks the rest of the text again.
    QList<qsizetype> nextFence(count + 1, -1); // first line > i beginning with ```
    // Both tables keep -1 where no later line qualifies, which is also the right answer for the
    // last line.
    QList<qsizetype> nextDollars(count + 1, -1); // first line > i containing $$
    QList<bool> fence(count), dollars(count);
    // This test looks at the untrimmed line, so indented backticks neither open nor close a fence.
    for (qsizetype i = 0; i < count; ++i)
        fence[i] = startsWithBackticks(lineText(i));
    // Most notes hold few dollar signs: each is found by one search of the
    // whole text, and the lines are walked alongside.
    qsizetype line = 0;
    // The positions found only grow, so the line cursor moves forward and the whole walk stays
    // linear in the text.
    for (qsizetype at = text.indexOf(u'$'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'$', at + 1)) {
        if (text[at + 1] != u'$')
            continue;
        while (lines[line].end <= at)
            ++line;
        // A pair across a line break belongs to no line.
        if (at + 2 <= lines[line].end)
            dollars[line] = true;
    }
    for (qsizetype i = count - 1; i >= 1; --i) {
        nextFence[i - 1] = fence[i] ? i : nextFence[i];
        nextDollars[i - 1] = dollars[i] ? i : nextDollars[i];
    }

    // Test 7: the last line of a LaTeX block opened at line i, or -1.
    auto latexEnd = [&](qsizetype i) -> qsizetype {
        const QStringView t = trimmed(lineText(i));
        if (!t.startsWith(u"$$"))
            return -1;
        // "$$x$$" opens and closes on one line, so the block ends where it began. A bare "$$" runs
        // to the next line that contains a pair, and without such a line there is no block.
        if (t.mid(2).contains(u"$$"))
            return i;
        return nextDollars[i];
    };
    auto tableStartsAt = [&](qsizetype i) {
        return i + 1 < count && isTableRowLine(lineText(i)) && isTableSeparatorLine(lineText(i + 1));
    };

    // Here i is the first line not yet in a block. Since last starts at i and only grows, each
    // round consumes at least one line. The order of the tests decides ties: "---" must be seen as
    // a break before anything else can claim it.
    qsizetype i = 0;
    while (i < count) {
        const QStringView l = lineText(i);
        const QStringView t = trimmed(l);
        BlockKind kind = BlockKind::paragraph;
        qsizetype last = i;
        if (t.isEmpty()) {
            kind = BlockKind::blank;
            while (last + 1 < count && trimmed(lineText(last + 1)).isEmpty())
                ++last;
        } else if (fence[i]) {
            kind = BlockKind::fencedCode;
            // An unclosed fence swallows the rest of the text. A closing line only has to begin
            // with backticks, whatever follows them.
            last = nextFence[i] >= 0 ? nextFence[i] : count - 1;
        } else if (isThematicBreakLine(l)) {
            kind = BlockKind::thematicBreak;
        } else if (isHeadingLine(l)) {
            kind = BlockKind::heading;
        } else if (isBlockquoteLine(l)) {
            kind = BlockKind::blockquote;
            // Only lines with their own ">" continue the quote; a plain line below it starts a new
            // block.
            while (last + 1 < count && isBlockquoteLine(lineText(last + 1)))
                ++last;
        } else if (isListItemLine(l)) {
            kind = BlockKind::list;
            while (last + 1 < count && isListItemLine(lineText(last + 1)))
                ++last;
        } else if (tableStartsAt(i)) {
            kind = BlockKind::table;
            last = i + 1;
            // After header and separator, a row-like line is enough, whatever its number of cells.
            while (last + 1 < count && isRowLike(trimmed(lineText(last + 1))))
                ++last;
        } else if (const qsizetype end = latexEnd(i); end >= 0) {
            kind = BlockKind::blockLatex;
            last = end;
        } else {
            kind = BlockKind::paragraph;
            while (last + 1 < count) {
                const qsizetype j = last + 1;
                const QStringView lj = lineText(j);
                // These conditions repeat the branches above and must change together with them. A
                // paragraph that missed one would swallow a block the scan should start there. An
                // unclosed "$$" gives -1 and therefore stays inside the paragraph.
                if (trimmed(lj).isEmpty() || fence[j] || isThematicBreakLine(lj) || isHeadingLine(lj)
                    || isBlockquoteLine(lj) || isListItemLine(lj) || tableStartsAt(j) || latexEnd(j) >= 0)
                    break;
                last = j;
            }
        }
        blocks.append({kind, rangeFromTo(lines[i].start, lines[last].end)});
        i = last + 1;
    }
    return blocks;
}

// An edit leaves most of a long note as it was: the two texts are compared
// a stretch at a time first, then character by character where they part.
constexpr qint64 comparedStretch = 256;

// For texts of 600 characters that first differ at 300, one stretch matches, the second fails, and
// the last loop walks from 256 to 300.
qint64 commonPrefixLength(QStringView a, QStringView b)
{
    const qint64 n = qMin(a.size(), b.size());
    qint64 i = 0;
    while (i + comparedStretch <= n
           && std::memcmp(a.data() + i, b.data() + i, size_t(comparedStretch) * sizeof(QChar)) == 0)
        i += comparedStretch;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

qint64 commonSuffixLength(QStringView a, QStringView b, qint64 prefix)
{
    // Taking the prefix off the shorter length stops the two from overlapping. From "aa" to "aaa"
    // the prefix is 2, so n is 0 and the edit is one character inserted at 2.
    const qint64 n = qMin(a.size(), b.size()) - prefix;
    qint64 i = 0;
    while (i + comparedStretch <= n
           && std::memcmp(a.data() + a.size() - i - comparedStretch, b.data() + b.size() - i - comparedStretch,
                          size_t(comparedStretch) * sizeof(QChar))
               == 0)
        i += comparedStretch;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

// A delimiter here may pair with another one far away, which a local scan cannot judge. The margin
// of three also catches one that the edit completes or breaks: for s = 10 and editEnd = 12 the
// window is [7, 15).
bool delimiterNearEdit(QStringView text, qint64 s, qint64 editEnd)
{
    const qint64 from = qMax<qint64>(0, s - 3);
    const qint64 to = qMin<qint64>(text.size(), editEnd + 3);
    if (to <= from)
        return false;
    const QStringView window = text.mid(from, to - from);
    return window.contains(u"```") || window.contains(u"$$");
}

namespace {

// Whether the full scan would carry a block of this kind on into the line
// that follows it, which the windowed rescan cannot see.
bool wouldContinueInto(BlockKind kind, QStringView text, qint64 at)
{
    // The position must be the start of a line; the caller passes the end of its window, where a
    // block ended.
    qint64 lineEnd = at;
    while (lineEnd < text.size() && !isLineTerminator(text[lineEnd]))
        ++lineEnd;
    const QStringView line = text.mid(at, lineEnd - at);
    switch (kind) {
    case BlockKind::blank:
        return trimmed(line).isEmpty();
    case BlockKind::list:
        return isListItemLine(line);
    case BlockKind::blockquote:
        return isBlockquoteLine(line);
    case BlockKind::table:
        return isRowLike(trimmed(line));
    case BlockKind::paragraph:
        // The following block begins where a paragraph stops; anything that
        // needs a look further ahead is left to the full scan.
        return !(trimmed(line).isEmpty() || startsWithBackticks(line) || isThematicBreakLine(line)
                 || isHeadingLine(line) || isBlockquoteLine(line) || isListItemLine(line))
            || isTableRowLine(line) || trimmed(line).startsWith(u"$$");
    case BlockKind::heading:
    case BlockKind::thematicBreak:
        return false;
    // Code and LaTeX depend on a closing line further on, so the answer sends the caller to the
    // full scan.
    default:
        return true;
    }
}

} // namespace

// The blocks passed in must be the scan of previousText, since their positions are reused without
// being recomputed.
std::optional<QList<Block>> rescanBlocksIncrementally(QStringView previousText,
                                                      const QList<Block> &previousBlocks,
                                                      QStringView newText)
{
    const qint64 n = previousBlocks.size();
    const qint64 p = previousText.size();
    const qint64 q = newText.size();
    if (n == 0 || p == 0 || q == 0)
        return std::nullopt;
    // The edit replaced [s, p - t) of the old text by [s, q - t) of the new one.
    const qint64 s = commonPrefixLength(previousText, newText);
    const qint64 t = commonSuffixLength(previousText, newText, s);
    // Both texts are checked, because a deleted delimiter shows only in the old one and an
    // inserted one only in the new.
    if (delimiterNearEdit(previousText, s, p - t) || delimiterNearEdit(newText, s, q - t))
        return std::nullopt;

    // The last block that starts at or before the edit.
    qint64 m = 0;
    for (qint64 k = 0; k < n; ++k) {
        if (previousBlocks[k].range.location <= s)
            m = k;
        else
            break;
    }
    // The first block whose end reaches the end of the edit in the old text, or the last block if
    // none does.
    qint64 z = 0;
    for (qint64 k = 1; k < n; ++k) {
        if (previousBlocks[k - 1].range.end() < p - t)
            z = k;
        else
            break;
    }
    // One neighbour on each side joins the window, because an edit can merge blocks, as when the
    // blank between two paragraphs goes. An insertion exactly at the start of block 4 gives m = 4
    // but z = 3, hence qMin and qMax; with nine blocks the window is then 2 to 5.
    const qint64 first = qMax<qint64>(qMin(m, z) - 1, 0);
    const qint64 last = qMin<qint64>(qMax(m, z) + 1, n - 1);
    for (qint64 k = first; k <= last; ++k) {
        const BlockKind kind = previousBlocks[k].kind;
        if (kind == BlockKind::fencedCode || kind == BlockKind::blockLatex)
            return std::nullopt;
    }
    const qint64 delta = q - p;
    const qint64 start = previousBlocks[first].range.location;
    // The window ends at or behind the edit, so its end moves by delta, while its start lies
    // before the edit and stays.
    const qint64 end = previousBlocks[last].range.end() + delta;
    if (start < 0 || end < start || end > q)
        return std::nullopt;

    QList<Block> middle = scanBlocks(newText.mid(start, end - start));
    if (middle.isEmpty() && end > start)
        return std::nullopt;
    // The scan counted from the start of the window; positions must be made whole-text again.
    for (Block &b : middle)
        b.range.location += start;
    if (!middle.isEmpty()) {
        // A block that reaches the window's end may have been cut there rather than closed.
        const Block &tail = middle.back();
        if ((tail.kind == BlockKind::fencedCode || tail.kind == BlockKind::blockLatex) && tail.range.end() >= end)
            return std::nullopt;
        if (end < q && wouldContinueInto(tail.kind, newText, end))
            return std::nullopt;
    }

    QList<Block> result;
    result.reserve(n - (last - first + 1) + middle.size());
    for (qint64 k = 0; k < first; ++k)
        result.append(previousBlocks[k]);
    result.append(middle);
    for (qint64 k = last + 1; k < n; ++k) {
        Block b = previousBlocks[k];
        b.range.location += delta;
        result.append(b);
    }

    // Last check that the joined list still tiles the new text: each block begins where the one
    // before ended, none is empty, and the last ends at q.
    qint64 expected = 0;
    for (const Block &b : result) {
        if (b.range.location != expected || b.range.length <= 0)
            return std::nullopt;
        expected = b.range.end();
    }
    if (expected != q)
        return std::nullopt;
    return result;
}

namespace {

// The text and its blocks are one pair and are replaced together under the lock. The optional
// tells "nothing scanned yet" from an empty text.
struct BlockCache {
    QMutex lock;
    std::optional<QString> text;
    QList<Block> blocks;
};

BlockCache &blockCache()
{
    // A function-local static is initialised once even when several threads arrive together.
    static BlockCache cache;
    return cache;
}

} // namespace

QList<Block> scanBlocksCached(const QString &text)
{
    BlockCache &cache = blockCache();
    std::optional<QString> previousText;
    QList<Block> previousBlocks;
    {
        // The pair is copied under the lock and the scan runs without it, so a long scan does not
        // hold up other threads. Another thread may replace the entry meanwhile; each caller still
        // returns the blocks of its own text, and the last writer stays cached.
        QMutexLocker locker(&cache.lock);
        previousText = cache.text;
        previousBlocks = cache.blocks;
    }
    if (previousText) {
        if (previousText->size() == text.size()
            && std::memcmp(previousText->constData(), text.constData(), size_t(text.size()) * sizeof(QChar)) == 0)
            return previousBlocks;
        if (auto rescanned = rescanBlocksIncrementally(*previousText, previousBlocks, text)) {
            QMutexLocker locker(&cache.lock);
            cache.text = text;
            cache.blocks = *rescanned;
            return *rescanned;
        }
    }
    QList<Block> blocks = scanBlocks(text);
    QMutexLocker locker(&cache.lock);
    cache.text = text;
    cache.blocks = blocks;
    return blocks;
}

} // namespace DazidozeRizova

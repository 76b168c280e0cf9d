/*
 * Turns a note's text into styling tokens and answers caret and range questions from them.
 * parseDocumentCached scans the blocks, tries retokenizeIncrementally against the last document
 * and falls back on tokenizeAll. Both take a block's tokens from tokenizeBlock, which on a cache
 * miss builds them from the block's own syntax and the inline parser. Those tokens count from the
 * block's start, so they must be shifted before they mean anything in the document. The block
 * cache and the document cache are shared by all callers, each under its own mutex, and tokens are
 * built with neither held.
 */
#include "MarkdownToken.h"

#include "InlineParser.h"
#include "TextLines.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <deque>

namespace DazidozeRizova {

// Works on a copy, and writing to its marker list detaches it from the original, so tokens shared
// with a cache stay unmoved.
MarkdownToken MarkdownToken::shifted(qint64 by) const
{
    MarkdownToken token = *this;
    token.range = range.shifted(by);
    token.contentRange = contentRange.shifted(by);
    for (TextRange &m : token.markerRanges)
        m = m.shifted(by);
    return token;
}

const QString &nodeLinkIDAttributeName()
{
    static const QString name = QStringLiteral("NodeLinkID");
    return name;
}

const QString &taskCheckboxAttributeName()
{
    static const QString name = QStringLiteral("TaskCheckbox");
    return name;
}

namespace {

using Kind = MarkdownTokenKind;

// Narrower than the blank test of the table reader: a no-break space is not a blank here.
bool isSpaceOrTab(QChar c) { return c == u' ' || c == u'\t'; }

MarkdownToken token(Kind kind, TextRange range, TextRange content, QList<TextRange> markers = {})
{
    return {kind, range, content, std::move(markers)};
}

// The opening marker is the whole first line with its terminator, and the first later line
// starting with three backticks closes the block. For "```\na\n```" the token is [0, 9), its
// content [4, 6) and its markers [0, 4) and [6, 9). Without a closing line there is no token.
void fencedCodeTokens(QStringView t, QList<MarkdownToken> &out)
{
    const qint64 n = t.size();
    if (n <= 2)
        return;
    const QList<TextLine> lines = splitLines(t);
    if (lines.size() < 2)
        return;
    const qint64 b = lines[1].start;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qint64 d = lines[i].start;
        if (d + 3 <= n && t.mid(d, 3) == u"```") {
            out.append(token(Kind::codeBlock, {0, d + 3}, rangeFromTo(b, d), {{0, b}, {d, 3}}));
            return;
        }
    }
}

void headingTokens(QStringView t, QList<MarkdownToken> &out)
{
    const qint64 n = t.size();
    qint64 i = 0;
    while (i < n && isSpaceOrTab(t[i]))
        ++i;
    qint64 j = i;
    while (j < n && t[j] == u'#')
        ++j;
    // One to six hashes must be followed by a space; a tab does not do. "#tag" therefore gives no
    // token.
    if (j - i < 1 || j - i > 6 || j >= n || t[j] != u' ')
        return;
    qint64 k = j + 1;
    while (k < n && t[k] == u' ')
        ++k;
    qint64 b = 0;
    while (b < n && t[b] != u'\n' && t[b] != u'\r')
        ++b;
    // The second marker is just one space, while the content starts after all of them: in "#   x"
    // the markers are [0, 1) and [1, 2), the content starts at 4, and the spaces at 2 and 3 belong
    // to neither.
    out.append(token(Kind::heading, rangeFromTo(i, b), {k, qMax<qint64>(0, b - k)}, {{i, j - i}, {j, 1}}));
}

// Gives one token per quoted line, not one for the block. A line without a ">" after at most three
// blanks gets none, even when it belongs to the quote.
void blockquoteTokens(QStringView t, QList<MarkdownToken> &out)
{
    for (const TextLine &line : splitLines(t)) {
        const qint64 ls = line.start, le = line.contentEnd;
        if (le == ls)
            continue;
        qint64 e = ls;
        while (e < le && e - ls < 3 && isSpaceOrTab(t[e]))
            ++e;
        if (e >= le || t[e] != u'>')
            continue;
        // Nested markers join into one, each ">" taking at most one blank with it: "> > a" has the
        // marker [0, 4) and the content [4, 5).
        qint64 i = e;
        while (i < le && t[i] == u'>')
            i += (i + 1 < le && isSpaceOrTab(t[i + 1])) ? 2 : 1;
        out.append(token(Kind::blockquote, rangeFromTo(ls, le), rangeFromTo(i, le), {rangeFromTo(e, i)}));
    }
}

void blockLatexTokens(QStringView t, QList<MarkdownToken> &out)
{
    const qint64 n = t.size();
    qint64 p = 0;
    while (p + 1 < n) {
        // A pair opens only at the start of a run of dollars, so the second and third dollar of
        // "$$$" are not tried as an opening.
        if (t[p] == u'$' && t[p + 1] == u'$' && (p == 0 || t[p - 1] != u'$')) {
            // Starting three units on leaves at least one unit of content. In "$$x$$" the closing
            // pair is found at 3, giving the content [2, 3).
            const qsizetype c = t.indexOf(u"$$", p + 3);
            // No closing "$$" after this one means none after any later one.
            if (c < 0)
                return;
            out.append(token(Kind::blockLatex, rangeFromTo(p, c + 2), rangeFromTo(p + 2, c), {{p, 2}, {c, 2}}));
            p = c + 2;
            continue;
        }
        ++p;
    }
}

bool isRowLine(QStringView line, bool separator)
{
    qsizetype a = 0, b = line.size();
    while (a < b && isSpaceOrTab(line[a]))
        ++a;
    while (b > a && isSpaceOrTab(line[b - 1]))
        --b;
    // Both outer pipes are required, and at least one unit between them. This is stricter than
    // splitTableRow, which reads rows with no outer pipes too.
    if (b - a < 3 || line[a] != u'|' || line[b - 1] != u'|')
        return false;
    if (!separator)
        return true;
    for (qsizetype k = a + 1; k < b - 1; ++k) {
        const QChar c = line[k];
        if (c != u'-' && c != u':' && c != u'|' && !isSpaceOrTab(c))
            return false;
    }
    return true;
}

// A table starts where a row line is directly followed by a separator line, and runs on over the
// row lines after it. Its range stops before the last terminator: "|a|\n|-|\n|b|\n" gives [0, 11).
// The content equals the range and there are no markers.
void tableTokens(QStringView t, QList<MarkdownToken> &out)
{
    const QList<TextLine> lines = splitLines(t);
    auto text = [&](qsizetype i) { return t.mid(lines[i].start, lines[i].contentEnd - lines[i].start); };
    qsizetype i = 0;
    while (i < lines.size()) {
        if (i + 1 < lines.size() && isRowLine(text(i), false) && isRowLine(text(i + 1), true)) {
            qsizetype last = i + 1;
            while (last + 1 < lines.size() && isRowLine(text(last + 1), false))
                ++last;
            const TextRange r = rangeFromTo(lines[i].start, lines[last].contentEnd);
            out.append(token(Kind::table, r, r));
            i = last + 1;
        } else {
            ++i;
        }
    }
}

// Inline nodes become tokens depth first, each construct before its children.
void inlineTokens(const QList<InlineNode> &nodes, QList<MarkdownToken> &out)
{
    using NK = InlineNode::Kind;
    for (const InlineNode &node : nodes) {
        // Only emphasis, links, strikethrough and highlights are descended into. The other
        // constructs give a single token, so nothing nested inside them is styled separately.
        switch (node.kind) {
        case NK::text:
            break;
        case NK::code:
            // The markers are worked out as the gaps between the node's range and its content, on
            // either side.
            out.append(token(Kind::inlineCode, node.range, node.content(),
                             {rangeFromTo(node.range.location, node.content().location),
                              rangeFromTo(node.content().end(), node.range.end())}));
            break;
        case NK::emphasis: {
            const Kind kind = node.emphasisKind == EmphasisKind::italic ? Kind::italic
                : node.emphasisKind == EmphasisKind::bold               ? Kind::bold
                                                                        : Kind::boldItalic;
            out.append(token(kind, node.range, rangeFromTo(node.markers[0].end(), node.markers[1].location), node.markers));
            inlineTokens(node.children, out);
            break;
        }
        case NK::link:
            out.append(token(Kind::link, node.range, node.textRange(), node.markers));
            inlineTokens(node.children, out);
            break;
        case NK::image:
            out.append(token(Kind::imageLink, node.range, node.alt(), node.markers));
            break;
        case NK::wikiLink:
            out.append(token(Kind::wikiLink, node.range, node.name(), node.markers));
            break;
        case NK::imageEmbed:
            out.append(token(Kind::imageEmbed, node.range, node.target(), node.markers));
            break;
        case NK::strikethrough:
        case NK::highlight:
            out.append(token(node.kind == NK::strikethrough ? Kind::strikethrough : Kind::highlight, node.range,
                             rangeFromTo(node.markers[0].end(), node.markers[1].location), node.markers));
            inlineTokens(node.children, out);
            break;
        case NK::inlineLatex:
            out.append(token(Kind::inlineLatex, node.range, node.content(), node.markers));
            break;
        case NK::escape:
            out.append(token(Kind::backslashEscape, node.range, node.character(), {node.marker()}));
            break;
        }
    }
}

// Tokens by block text, oldest entry dropped first; a hit does not renew an entry. The kind is not
// part of the key, so a given text must come with the same kind each time. Every key in entries
// stands once in keys, and both change together under the lock.
struct BlockTokenCache {
    static constexpr qsizetype capacity = 4096;
    QMutex lock;
    QHash<QString, QList<MarkdownToken>> entries;
    std::deque<QString> keys;
};

BlockTokenCache &blockTokenCache()
{
    static BlockTokenCache cache;
    return cache;
}

// The last document parsed. Text, tokens and blocks describe the same note and are read and
// replaced together under the lock. An unset text means nothing has been parsed yet, which differs
// from an empty note.
struct DocumentCache {
    QMutex lock;
    std::optional<QString> text;
    QList<MarkdownToken> tokens;
    QList<Block> blocks;
};

DocumentCache &documentCache()
{
    static DocumentCache cache;
    return cache;
}

// True where a block starts or the last block ends. The binary search needs the blocks sorted by
// location.
bool isBoundary(const QList<Block> &blocks, qint64 position)
{
    auto it = std::lower_bound(blocks.begin(), blocks.end(), position,
                               [](const Block &b, qint64 v) { return b.range.location < v; });
    if (it != blocks.end() && it->range.location == position)
        return true;
    return !blocks.isEmpty() && blocks.back().range.end() == position;
}

} // namespace

// Block tokens come first and inline tokens after them, so the list is not sorted by position: in
// a quote of two lines, both quote tokens precede the inline tokens of the first line.
QList<MarkdownToken> buildBlockTokens(BlockKind kind, QStringView t)
{
    QList<MarkdownToken> out;
    switch (kind) {
    case BlockKind::fencedCode:
        fencedCodeTokens(t, out);
        // Returns before the inline pass, so that asterisks or dollars in code are not read as
        // markup.
        return out;
    case BlockKind::heading:
        headingTokens(t, out);
        break;
    case BlockKind::blockquote:
        blockquoteTokens(t, out);
        break;
    case BlockKind::blockLatex:
        blockLatexTokens(t, out);
        break;
    default:
        tableTokens(t, out);
        break;
    }
    inlineTokens(InlineParser::parse(t), out);
    return out;
}

QList<MarkdownToken> tokenizeBlock(BlockKind kind, QStringView text)
{
    BlockTokenCache &cache = blockTokenCache();
    const QString key = text.toString();
    {
        QMutexLocker locker(&cache.lock);
        auto it = cache.entries.constFind(key);
        if (it != cache.entries.constEnd())
            return *it;
    }
    // Built without the lock, so that a long block does not hold up other threads.
    QList<MarkdownToken> tokens = buildBlockTokens(kind, text);
    QMutexLocker locker(&cache.lock);
    // Another thread may have stored the same text meanwhile. Adding its key a second time would
    // put keys out of step with entries, and a later eviction would remove the wrong share of
    // them.
    if (cache.entries.contains(key))
        return tokens;
    cache.entries.insert(key, tokens);
    // Measured before the new key goes in: with 4096 keys held, the new one makes 4097 and the
    // oldest leaves.
    const bool full = qsizetype(cache.keys.size()) >= BlockTokenCache::capacity;
    cache.keys.push_back(key);
    if (full) {
        cache.entries.remove(cache.keys.front());
        cache.keys.pop_front();
    }
    return tokens;
}

QList<MarkdownToken> tokenizeAll(const QList<Block> &blocks, QStringView text)
{
    QList<MarkdownToken> out;
    for (const Block &block : blocks) {
        const QList<MarkdownToken> tokens = tokenizeBlock(block.kind, text.mid(block.range.location, block.range.length));
        for (const MarkdownToken &t : tokens)
            out.append(t.shifted(block.range.location));
    }
    return out;
}

// Keeps the old tokens on both sides of the edit and rebuilds the blocks between. The changed span
// is [s, p - t) in the old text and [s, q - t) in the new one. Behind it, an old position plus d
// is the new position, which is why new block ends are compared with old tokens as end - d.
std::optional<QList<MarkdownToken>> retokenizeIncrementally(QStringView previousText,
                                                            const QList<MarkdownToken> &previousTokens,
                                                            QStringView newText,
                                                            const QList<Block> &newBlocks,
                                                            const QList<Block> *previousBlocks)
{
    const qint64 p = previousText.size();
    const qint64 q = newText.size();
    const qint64 n = newBlocks.size();
    if (p == 0 || q == 0 || n == 0)
        return std::nullopt;
    const qint64 d = q - p;
    const qint64 s = commonPrefixLength(previousText, newText);
    const qint64 t = commonSuffixLength(previousText, newText, s);
    if (delimiterNearEdit(previousText, s, p - t) || delimiterNearEdit(newText, s, q - t))
        return std::nullopt;

    // e and f become the first and last block touching the changed span. Both comparisons include
    // equality, so a block that merely borders the edit is rebuilt too, and a pure deletion, whose
    // new span is empty, still finds its neighbours.
    qint64 e = -1, f = -1;
    for (qint64 k = 0; k < n; ++k) {
        const TextRange &r = newBlocks[k].range;
        if (r.location <= q - t && r.end() >= s) {
            if (e < 0)
                e = k;
            f = k;
        }
    }
    if (e < 0) {
        if (p == q)
            return previousTokens;
        return std::nullopt;
    }

    // An old token cut by either edge could be neither kept nor wholly rebuilt, so the edges move
    // outwards until none is cut. One move may cut a token already passed, hence the repeated
    // rounds. They end because e only falls and f only rises. With block e at 12, an old token [5,
    // 20) moves e back to the block starting at or before 5.
    bool moved = true;
    while (moved) {
        moved = false;
        for (const MarkdownToken &tok : previousTokens) {
            const qint64 u = tok.range.location, v = tok.range.end();
            if (u < newBlocks[e].range.location && newBlocks[e].range.location < v) {
                qint64 k = e;
                while (k > 0 && newBlocks[k].range.location > u)
                    --k;
                if (k != e) {
                    e = k;
                    moved = true;
                }
            }
            if (f < n - 1 && u < newBlocks[f].range.end() - d && newBlocks[f].range.end() - d < v) {
                qint64 k = f;
                while (k < n - 1 && newBlocks[k].range.end() - d < v)
                    ++k;
                if (k != f) {
                    f = k;
                    moved = true;
                }
            }
        }
    }

    // head is used as a position in both texts, while tail belongs to the new one and tail - d to
    // the old.
    const qint64 head = newBlocks[e].range.location;
    const qint64 tail = newBlocks[f].range.end();
    // Kept tokens are only valid when the old text was cut into blocks at
    // the same places; otherwise the blocks there may have changed.
    if (previousBlocks && (!isBoundary(*previousBlocks, head) || !isBoundary(*previousBlocks, tail - d)))
        return std::nullopt;

    // The three loops append in text order, which keeps the tokens grouped by block as tokenizeAll
    // leaves them. Old tokens between head and tail - d are dropped. With tail 40 and d 3, an old
    // token at 37 is kept and lands at 40.
    QList<MarkdownToken> out;
    out.reserve(previousTokens.size() + 16);
    for (const MarkdownToken &tok : previousTokens)
        if (tok.range.end() <= head)
            out.append(tok);
    for (qint64 k = e; k <= f; ++k) {
        const Block &block = newBlocks[k];
        for (const MarkdownToken &tok : tokenizeBlock(block.kind, newText.mid(block.range.location, block.range.length)))
            out.append(tok.shifted(block.range.location));
    }
    for (const MarkdownToken &tok : previousTokens)
        if (tok.range.location >= tail - d)
            out.append(tok.shifted(d));
    return out;
}

QList<MarkdownToken> parseDocumentCached(const QString &text)
{
    const QList<Block> blocks = scanBlocksCached(text);
    DocumentCache &cache = documentCache();
    std::optional<QString> previousText;
    QList<MarkdownToken> previousTokens;
    QList<Block> previousBlocks;
    {
        // Takes one consistent set of copies, then works on them unlocked. The copies share their
        // data with the cache, so this is cheap. When two threads overlap, the later one to finish
        // leaves its document here, which affects only how much the next call can reuse.
        QMutexLocker locker(&cache.lock);
        previousText = cache.text;
        previousTokens = cache.tokens;
        previousBlocks = cache.blocks;
    }
    std::optional<QList<MarkdownToken>> tokens;
    if (previousText)
        tokens = retokenizeIncrementally(*previousText, previousTokens, text, blocks, &previousBlocks);
    if (!tokens)
        tokens = tokenizeAll(blocks, text);
    QMutexLocker locker(&cache.lock);
    cache.text = text;
    cache.tokens = *tokens;
    cache.blocks = blocks;
    return *tokens;
}

// Other than for formulas, only the caret decides, even when there is a selection. Formulas also
// become active when a selection overlaps them anywhere. A read-only text has no active tokens.
QSet<qsizetype> activeTokenIndices(qint64 caret, qint64 selectionLength, const QList<MarkdownToken> &tokens,
                                   QStringView text, bool readOnly)
{
    QSet<qsizetype> active;
    if (readOnly)
        return active;
    const TextRange selection{caret, selectionLength};
    QList<qsizetype> tables;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const MarkdownToken &tok = tokens[i];
        const qint64 a = tok.range.location, z = tok.range.end();
        bool on = false;
        if (selectionLength > 0 && (tok.kind == Kind::blockLatex || tok.kind == Kind::inlineLatex)
            && selection.intersects(tok.range))
            on = true;
        else if (a <= caret && caret < z)
            on = true;
        else if (caret == z && caret - 1 >= a && caret - 1 < text.size() && text[caret - 1] != u'\n')
            on = true;
        if (on) {
            active.insert(i);
            if (tok.kind == Kind::table)
                tables.append(i);
        }
    }
    // An active table activates every token inside it, wherever the caret is. This needs a second
    // pass, because those tokens can stand before or after the table in the list.
    for (qsizetype ti : tables) {
        const TextRange table = tokens[ti].range;
        for (qsizetype i = 0; i < tokens.size(); ++i)
            if (table.contains(tokens[i].range))
                active.insert(i);
    }
    return active;
}

// Overlap is enough; the range need not be contained. An empty range is treated as a caret and
// matches at both ends. Against a token [3, 8), the range [7, 11) matches and [8, 10) does not,
// but an empty one at 8 does.
bool isRangeInsideAnyOf(TextRange range, const QList<MarkdownToken> &tokens)
{
    for (const MarkdownToken &tok : tokens) {
        if (range.length > 0) {
            if (range.location < tok.range.end() && tok.range.location < range.end())
                return true;
        } else if (tok.range.location <= range.location && range.location <= tok.range.end()) {
            return true;
        }
    }
    return false;
}

bool isLocationInsideAnyOf(qint64 location, const QList<MarkdownToken> &tokens)
{
    for (const MarkdownToken &tok : tokens)
        if (tok.range.location <= location && location <= tok.range.end())
            return true;
    return false;
}

// Goes through the document cache, so asking about a different text replaces the note remembered
// there.
bool isRangeInsideCode(TextRange range, const QString &text)
{
    QList<MarkdownToken> code;
    for (const MarkdownToken &tok : parseDocumentCached(text))
        if (tok.kind == Kind::codeBlock || tok.kind == Kind::inlineCode)
            code.append(tok);
    return isRangeInsideAnyOf(range, code);
}

// A location right before or right behind a formula counts as inside it.
bool isLocationInsideLatex(qint64 location, const QString &text)
{
    QList<MarkdownToken> latex;
    for (const MarkdownToken &tok : parseDocumentCached(text))
        if (tok.kind == Kind::blockLatex || tok.kind == Kind::inlineLatex)
            latex.append(tok);
    return isLocationInsideAnyOf(location, latex);
}

// Returns the paragraph with its terminator. In "a\n $x$ \nb" the range [3, 6) gives [2, 8). What
// the range itself holds is not examined, and a range outside the text gives nothing.
std::optional<TextRange> soleContentParagraphRange(TextRange range, QStringView text)
{
    const qint64 n = text.size();
    if (range.location < 0 || range.length < 0 || range.end() > n)
        return std::nullopt;
    // Fewer breaks than splitLines knows: U+2028 and U+0085 are white space here and are walked
    // over, so they do not end the paragraph.
    auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0x2029); };
    // Out from the range over blanks only, stopping at the first other
    // character: a line of many formulas is walked once, not once for each.
    qint64 start = range.location;
    for (; start > 0 && !isBreak(text[start - 1]); --start)
        if (!text[start - 1].isSpace())
            return std::nullopt;
    qint64 end = range.end();
    // The range already ends with a break, so looking further would run into the next paragraph.
    // Only the line feed of a split CR LF is added.
    if (range.length > 0 && isBreak(text[end - 1])) {
        if (text[end - 1] == u'\r' && end < n && text[end] == u'\n')
            ++end;
    } else {
        for (; end < n && !isBreak(text[end]); ++end)
            if (!text[end].isSpace())
                return std::nullopt;
        // At the end of the text there is no terminator to add.
        if (end < n) {
            end += (text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ? 2 : 1;
        }
    }
    return rangeFromTo(start, end);
}

} // namespace DazidozeRizova

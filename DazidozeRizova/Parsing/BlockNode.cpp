/*
 * Turns scanned Markdown blocks into nodes with marker ranges, list items and parsed inlines.
 * parseMarkdownAST picks the blocks and passes each to makeBlockNode, which hands headings and
 * lists to their own makers and fills in the other kinds itself. Ranges are half-open and count
 * from the start of the whole text, never from the block, so each helper takes the full text along
 * with a range. With parseInlines off, the structure is the same but the inline lists stay empty.
 */
#include "BlockNode.h"

#include <algorithm>

namespace DazidozeRizova {

namespace {

bool isSpaceOrTab(QChar c) { return c == u' ' || c == u'\t'; }

QList<InlineNode> inlinesOf(QStringView text, TextRange r, bool parseInlines)
{
    if (!parseInlines || r.length <= 0)
        return {};
    return InlineParser::parse(text.mid(r.location, r.length), r.location);
}

qint64 trimLineBreaks(QStringView text, qint64 from, qint64 to)
{
    while (to > from && (text[to - 1] == u'\r' || text[to - 1] == u'\n'))
        --to;
    return to;
}

template<typename List>
bool sameElements(const List &a, const List &b)
{
    // The form of std::equal with both ends also compares lengths, so a list that is merely a
    // prefix of the other is unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

bool operator==(const ListItem &a, const ListItem &b)
{
    return a.range == b.range && a.marker == b.marker && a.ordered == b.ordered && a.number == b.number
        && a.checkbox == b.checkbox && a.checked == b.checked && a.indent == b.indent
        && a.contentRange == b.contentRange && sameElements(a.inlines, b.inlines);
}

bool operator==(const BlockNode &a, const BlockNode &b)
{
    // Ranges take part, so the same block moved by one character compares unequal.
    return a.kind == b.kind && a.range == b.range && a.level == b.level && a.markers == b.markers
        && sameElements(a.inlines, b.inlines) && sameElements(a.items, b.items);
}

// Splits a heading into its marker and its content. For "## Hi" with a line break, starting at 0,
// the level is 2, the marker is [0, 3) with its space, and the inlines cover [3, 5). The hashes
// are counted without an upper limit here.
BlockNode makeHeadingNode(TextRange range, QStringView text, bool parseInlines)
{
    BlockNode node;
    node.kind = BlockNode::Kind::heading;
    node.range = range;
    const qint64 a = range.location, z = range.end();
    qint64 h = a;
    while (h < z && isSpaceOrTab(text[h]))
        ++h;
    qint64 c = h;
    while (c < z && text[c] == u'#')
        ++c;
    node.level = c - h;
    qint64 content = c;
    while (content < z && text[content] == u' ')
        ++content;
    const bool hasContent = content < z && text[content] != u'\n' && text[content] != u'\r';
    // A heading without text gives its whole rest to the marker, line break included: "##" and a
    // line break yield [0, 3).
    if (!hasContent)
        content = z;
    node.markers = {rangeFromTo(h, hasContent ? content : qMin(content, z))};
    if (hasContent) {
        const qint64 end = trimLineBreaks(text, content, z);
        node.inlines = inlinesOf(text, rangeFromTo(content, end), parseInlines);
    }
    return node;
}

// Reads one line from left to right: indent, marker, optional checkbox, content. For "  - [x] a"
// the indent is 2, the marker [2, 3), the checkbox [4, 7) and the content [8, 9).
ListItem makeListItem(TextRange lineRange, QStringView text, bool parseInlines)
{
    ListItem item;
    item.range = lineRange;
    const qint64 p = lineRange.location, z = lineRange.end();
    qint64 m = p;
    while (m < z && isSpaceOrTab(text[m]))
        ++m;
    item.indent = m - p;
    qint64 after = m;
    if (m < z && (text[m] == u'-' || text[m] == u'*' || text[m] == u'+')) {
        after = m + 1;
    } else {
        qint64 value = 0;
        qint64 k = m;
        // Stopping at nine digits keeps the value at 999999999 or below.
        while (k < z && k - m < 9 && text[k] >= u'0' && text[k] <= u'9') {
            value = value * 10 + (text[k].unicode() - u'0');
            ++k;
        }
        // The character after the digits belongs to the marker and is not examined: "12. b" gives
        // [0, 3). The bound keeps the marker within the line.
        after = qMin(k + 1, z);
        item.ordered = true;
        item.number = value;
    }
    item.marker = rangeFromTo(m, after);
    qint64 pos = after;
    // Only one space or tab is taken as the separator; further ones stay in the content.
    if (pos < z && isSpaceOrTab(text[pos]))
        ++pos;
    // The length test comes first, so that the two characters after the bracket are read only
    // inside the line.
    if (pos + 2 < z && text[pos] == u'[' && text[pos + 2] == u']'
        && (text[pos + 1] == u' ' || text[pos + 1] == u'x' || text[pos + 1] == u'X')) {
        item.checkbox = TextRange{pos, 3};
        item.checked = text[pos + 1] != u' ';
        pos += 3;
        if (pos < z && isSpaceOrTab(text[pos]))
            ++pos;
    }
    const qint64 end = qMax(pos, trimLineBreaks(text, pos, z));
    item.contentRange = rangeFromTo(pos, end);
    item.inlines = inlinesOf(text, item.contentRange, parseInlines);
    return item;
}

BlockNode makeListNode(TextRange range, QStringView text, bool parseInlines)
{
    BlockNode node;
    node.kind = BlockNode::Kind::list;
    node.range = range;
    const QList<TextLine> lines = splitLines(text.mid(range.location, range.length));
    node.items.reserve(lines.size());
    // splitLines sees only the list's slice, so its positions start at 0 and are shifted back: in
    // a list at 100, a line [6, 12) becomes [106, 112).
    for (const TextLine &line : lines)
        node.items.append(makeListItem(rangeFromTo(range.location + line.start, range.location + line.end), text, parseInlines));
    return node;
}

BlockNode makeBlockNode(BlockKind kind, TextRange range, QStringView text, bool parseInlines)
{
    BlockNode node;
    node.range = range;
    switch (kind) {
    case BlockKind::paragraph:
    case BlockKind::blockquote:
        node.kind = kind == BlockKind::paragraph ? BlockNode::Kind::paragraph : BlockNode::Kind::blockquote;
        // A blockquote is parsed over its whole range, its quote marks included.
        node.inlines = inlinesOf(text, range, parseInlines);
        return node;
    case BlockKind::heading:
        return makeHeadingNode(range, text, parseInlines);
    case BlockKind::list:
        return makeListNode(range, text, parseInlines);
    // From here on, the kinds carry just their kind and range; their text is not parsed for
    // inlines.
    case BlockKind::fencedCode:
        node.kind = BlockNode::Kind::codeBlock;
        return node;
    case BlockKind::blockLatex:
        node.kind = BlockNode::Kind::blockLatex;
        return node;
    case BlockKind::table:
        node.kind = BlockNode::Kind::table;
        return node;
    case BlockKind::thematicBreak:
        node.kind = BlockNode::Kind::thematicBreak;
        return node;
    case BlockKind::blank:
        node.kind = BlockNode::Kind::blank;
        return node;
    }
    return node;
}

// Without `within` every block becomes a node, while an empty list of ranges selects none. A block
// that is touched at all is parsed whole.
QList<BlockNode> parseMarkdownAST(const QString &text, const std::optional<QList<TextRange>> &within)
{
    QList<BlockNode> nodes;
    const auto &blocks = scanBlocksCached(text);
    if (!within)
        nodes.reserve(blocks.size());
    for (const Block &block : blocks) {
        if (within) {
            bool hit = false;
            // Stopping at the first hit adds a block once even when several ranges overlap it, and
            // nodes keep the scan's order whatever the order of the ranges. Empty ranges select
            // nothing.
            for (const TextRange &r : *within)
                if (r.length > 0 && block.range.intersects(r)) {
                    hit = true;
                    break;
                }
            if (!hit)
                continue;
        }
        nodes.append(makeBlockNode(block.kind, block.range, text, true));
    }
    return nodes;
}

} // namespace DazidozeRizova

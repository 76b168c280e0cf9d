#include "InlineParser.h"

#include "UnitScan.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace DazidozeRizova {

namespace {

// Which of the shared fields a case holds; the others stay at their defaults.
bool holdsInner(InlineNode::Kind kind)
{
    using K = InlineNode::Kind;
    return kind != K::text && kind != K::emphasis && kind != K::strikethrough && kind != K::highlight;
}

bool holdsUrl(InlineNode::Kind kind) { return kind == InlineNode::Kind::link || kind == InlineNode::Kind::image; }

} // namespace

void shiftNodesInPlace(QList<InlineNode> &nodes, qint64 by)
{
    if (by == 0)
        return;
    for (InlineNode &node : nodes) {
        node.range = node.range.shifted(by);
        if (holdsInner(node.kind))
            node.inner = node.inner.shifted(by);
        if (holdsUrl(node.kind))
            node.url = node.url.shifted(by);
        if (node.id)
            node.id = node.id->shifted(by);
        for (TextRange &m : node.markers)
            m = m.shifted(by);
        shiftNodesInPlace(node.children, by);
    }
}

InlineNode InlineNode::shifted(qint64 by) const
{
    QList<InlineNode> one{*this};
    shiftNodesInPlace(one, by);
    return one.takeFirst();
}

bool operator==(const InlineNode &a, const InlineNode &b)
{
    return a.kind == b.kind && a.emphasisKind == b.emphasisKind && a.range == b.range && a.inner == b.inner
        && a.url == b.url && a.id == b.id && a.markers == b.markers
        && std::equal(a.children.begin(), a.children.end(), b.children.begin(), b.children.end());
}

QList<InlineNode> shiftedNodes(const QList<InlineNode> &nodes, qint64 by)
{
    QList<InlineNode> out = nodes;
    shiftNodesInPlace(out, by);
    return out;
}

namespace {

using Kind = InlineNode::Kind;

struct Span {
    Kind kind = Kind::text;
    EmphasisKind emphasisKind = EmphasisKind::italic;
    TextRange range;
    TextRange inner; // as in InlineNode; strikethrough/highlight: content
    TextRange url;
    std::optional<TextRange> id;
    InlineMarkers markers;
};

constexpr qsizetype maximumOpenDelimiters = 128;

struct DelimRun {
    char16_t ch = u'*';
    qint64 originalLength = 0;
    qint64 leftEdge = 0;
    qint64 rightEdge = 0;
    bool canOpen = false;
    bool canClose = false;
    qint64 lineIdx = 0;
    qint64 remaining() const { return rightEdge - leftEdge; }
};

bool isWhitespace(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }

bool isPunctuation(char16_t c)
{
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

// Sorted, non-overlapping ranges with a cursor for increasing queries.
class RangeSet {
public:
    void add(TextRange r) { ranges.append(r); }
    void sort()
    {
        // Mostly found in order already. The ranges never overlap, so no
        // two start alike and a sort in place orders them as a stable one
        // would, without a buffer from the heap.
        const auto byStart = [](const TextRange &a, const TextRange &b) { return a.location < b.location; };
        if (std::is_sorted(ranges.begin(), ranges.end(), byStart))
            return;
        std::sort(ranges.begin(), ranges.end(), byStart);
    }
    // The ranges never overlap, so the last one starting at or before a
    // position is the only one that can hold it.
    bool containsPosition(qint64 pos) const
    {
        auto it = std::upper_bound(ranges.begin(), ranges.end(), pos,
                                   [](qint64 v, const TextRange &r) { return v < r.location; });
        return it != ranges.begin() && pos < std::prev(it)->end();
    }
    bool intersects(TextRange r) const
    {
        auto it = std::lower_bound(ranges.begin(), ranges.end(), r.end(),
                                   [](const TextRange &x, qint64 v) { return x.location < v; });
        return it != ranges.begin() && r.intersects(*std::prev(it));
    }
    QVarLengthArray<TextRange, 32> ranges;
};

// Collects what a walk hands over into parse()'s tree: a node entered takes
// what comes until it is left as its children.
class TreeBuilder final : public InlineVisitor {
public:
    explicit TreeBuilder(qsizetype expected)
    {
        levels.append(QList<InlineNode>());
        levels.back().reserve(expected);
    }

    void leaf(const InlineNode &node) override { levels.back().append(node); }
    void leaf(InlineNode &&node) { levels.back().append(std::move(node)); }
    void enter(const InlineNode &node) override
    {
        entered.append(node);
        levels.append(QList<InlineNode>());
    }
    void leave(const InlineNode &) override
    {
        InlineNode done = std::move(entered.back());
        entered.removeLast();
        done.children = std::move(levels.back());
        levels.removeLast();
        levels.back().append(std::move(done));
    }

    QList<InlineNode> take() { return std::move(levels.front()); }

private:
    QVarLengthArray<InlineNode, 8> entered;
    QVarLengthArray<QList<InlineNode>, 8> levels;
};

class Parser {
public:
    Parser(QStringView text, qint64 base) : s(text), n(text.size()), base(base) {}

    // Any InlineVisitor; parse() passes its own final builder, so its calls
    // are direct ones.
    template <typename Visitor>
    void walk(Visitor &visitor)
    {
        if (n == 0)
            return;
        collectCandidates();
        if (!hasSpecial) {
            InlineNode text;
            text.range = {base, n};
            visitor.leaf(text);
            return;
        }
        scanCodeSpans();
        scanEscapes();
        scanConstructs();
        resolveEmphasis();
        walkNodes({0, n}, visitor);
    }

    QList<InlineNode> run()
    {
        if (n == 0)
            return {};
        collectCandidates();
        if (!hasSpecial) {
            InlineNode text;
            text.range = {base, n};
            return {text};
        }
        scanCodeSpans();
        scanEscapes();
        scanConstructs();
        resolveEmphasis();
        TreeBuilder builder(2 * spans.size() + 1);
        walkNodes({0, n}, builder);
        return builder.take();
    }

private:
    // The passes below visit only the positions of characters that can take
    // part in a construct. Most stretches of a note (list items, link texts,
    // table cells) hold none and are one text node.
    void collectCandidates()
    {
        // 1: line feed, 2: a character that can start or end a construct.
        static constexpr auto table = [] {
            std::array<quint8, 128> t{};
            t[u'\n'] = 1;
            for (char16_t c : {u'`', u'\\', u'!', u'[', u'$', u'=', u'~', u'*', u'_'})
                t[c] = 2;
            return t;
        }();
        const char16_t *data = s.utf16();
        // One look at each character: a block's few candidates fit the
        // array's own room, and a long line's grow it by doubling.
        UnitScan::forEachMarked(
            data, n,
            [](UnitScan::Units v) {
                using namespace UnitScan;
                // The table's characters; "[" to "`" in one range.
                return either(either(either(equal(v, u'\n'), equal(v, u'!')), either(equal(v, u'$'), equal(v, u'*'))),
                              either(either(equal(v, u'='), equal(v, u'~')), within(v, u'[', u'`')));
            },
            [&](qint64 i) {
                const char16_t u = data[i];
                if (u >= 128 || !table[u])
                    return;
                candidates.append(i);
                hasSpecial = hasSpecial || table[u] == 2;
                // At most one delimiter run starts here: room for them all is
                // made once, as a line of many would grow the runs by copying.
                delimiterRunStarts += (u == u'*' || u == u'_') && (i == 0 || data[i - 1] != u);
            });
    }

    char16_t at(qint64 i) const { return i >= 0 && i < n ? s[i].unicode() : 0; }

    bool backtickEscaped(qint64 i) const
    {
        qint64 count = 0;
        for (qint64 j = i - 1; j >= 0 && s[j] == u'\\'; --j)
            ++count;
        return count % 2 == 1;
    }

    // Backtick runs, split as a reader sees them: a backslash before a run's
    // first backtick takes that one backtick out of the run.
    struct TickRun {
        qint64 start;
        qint64 length;
    };

    QVarLengthArray<TickRun, 16> backtickRuns() const
    {
        QVarLengthArray<TickRun, 16> runs;
        qint64 j = s.indexOf(u'`');
        while (j >= 0 && j < n) {
            if (backtickEscaped(j)) {
                ++j;
            } else {
                qint64 k = j;
                while (k < n && s[k] == u'`')
                    ++k;
                runs.append({j, k - j});
                j = k;
            }
            if (j < n && s[j] != u'`')
                j = s.indexOf(u'`', j);
        }
        return runs;
    }

    // A run opens a span closed by the next run of the same length. The runs
    // of each length are visited in order with one cursor per length, so a
    // line of runs of growing length costs linear time.
    void scanCodeSpans()
    {
        const auto runs = backtickRuns();
        if (runs.size() < 2)
            return;
        // A block's few runs are searched directly; the index by length
        // only pays for itself on long lines of them.
        constexpr qsizetype directSearch = 32;
        QHash<qint64, QList<qsizetype>> byLength;
        if (runs.size() > directSearch)
            for (qsizetype r = 0; r < runs.size(); ++r)
                byLength[runs[r].length].append(r);
        QHash<qint64, qsizetype> cursor;
        // The next run after `a` of the same length, or -1.
        const auto closerOf = [&](qsizetype a) -> qsizetype {
            const qint64 length = runs[a].length;
            if (runs.size() <= directSearch) {
                for (qsizetype b = a + 1; b < runs.size(); ++b)
                    if (runs[b].length == length)
                        return b;
                return -1;
            }
            const QList<qsizetype> &same = byLength[length];
            qsizetype &c = cursor[length];
            while (c < same.size() && same[c] <= a)
                ++c;
            return c == same.size() ? -1 : same[c];
        };
        for (qsizetype a = 0; a < runs.size(); ++a) {
            const TickRun open = runs[a];
            if (open.start + open.length >= n)
                return;
            const qsizetype b = closerOf(a);
            if (b < 0)
                continue;
            const qint64 closeStart = runs[b].start;
            const qint64 len = open.length;
            qint64 cs = open.start + len;
            qint64 ce = closeStart;
            if (ce - cs > 1 && s[cs] == u' ' && s[ce - 1] == u' ') {
                bool allSpaces = true;
                for (qint64 k = cs; k < ce && allSpaces; ++k)
                    allSpaces = s[k] == u' ';
                if (!allSpaces) {
                    ++cs;
                    --ce;
                }
            }
            Span span;
            span.kind = Kind::code;
            span.range = rangeFromTo(open.start, closeStart + len);
            span.inner = rangeFromTo(cs, ce);
            spans.append(span);
            codeRanges.add(span.range);
            protectedRanges.add(span.range);
            a = b;
        }
    }

    void scanEscapes()
    {
        codeRanges.sort();
        qint64 next = 0;
        for (const qint64 i : candidates) {
            if (i < next || i >= n - 1 || s[i] != u'\\')
                continue;
            if (isPunctuation(s[i + 1].unicode()) && !codeRanges.containsPosition(i)) {
                Span span;
                span.kind = Kind::escape;
                span.range = {i, 2};
                span.inner = {i + 1, 1};
                span.markers = {{i, 1}};
                spans.append(span);
                protectedRanges.add(span.range);
                next = i + 2;
            }
        }
        protectedRanges.sort();
    }

    // Positions of one character on the line scans below, found once per
    // text: a run of openers then costs a binary search each instead of a
    // scan to the end of the line.
    struct Positions {
        QVarLengthArray<qint64, 16> at;
        // The first position at or after `from`, or n.
        qint64 next(qint64 from, qint64 end) const
        {
            auto it = std::lower_bound(at.begin(), at.end(), from);
            return it == at.end() ? end : *it;
        }
    };

    void indexBrackets()
    {
        if (bracketsIndexed)
            return;
        bracketsIndexed = true;
        QVarLengthArray<qint64, 16> open;
        const auto mark = [](UnitScan::Units v) {
            using namespace UnitScan;
            return either(either(either(equal(v, u'\n'), equal(v, u']')), either(equal(v, u'|'), equal(v, u'('))), equal(v, u')'));
        };
        UnitScan::forEachMarked(s.utf16(), n, mark, [&](qint64 j) {
            switch (s[j].unicode()) {
            case u'\n':
                newlines.at.append(j);
                open.clear();
                break;
            case u']':
                closers.at.append(j);
                break;
            case u'|':
                bars.at.append(j);
                break;
            case u'(':
                open.append(j);
                break;
            case u')':
                if (!open.isEmpty()) {
                    parenPairs.append({open.back(), j});
                    open.removeLast();
                }
                break;
            default:
                break;
            }
        });
        std::sort(parenPairs.begin(), parenPairs.end());
    }

    qint64 lineEnd(qint64 from) const { return newlines.next(from, n); }

    // The first "]" from `from` on the same line, or -1.
    qint64 closingBracket(qint64 from) const
    {
        const qint64 j = closers.next(from, n);
        return j < lineEnd(from) ? j : -1;
    }

    // The ")" that balances the "(" at `open` on its line, or -1.
    qint64 closingParen(qint64 open) const
    {
        auto it = std::lower_bound(parenPairs.begin(), parenPairs.end(), std::pair<qint64, qint64>{open, -1});
        return it != parenPairs.end() && it->first == open ? it->second : -1;
    }

    std::optional<Span> matchImageEmbed(qint64 p) const
    {
        const qint64 j = closingBracket(p + 3);
        if (j < 0 || at(j + 1) != u']')
            return std::nullopt;
        Span span;
        span.kind = Kind::imageEmbed;
        span.range = rangeFromTo(p, j + 2);
        span.inner = rangeFromTo(p + 3, j);
        span.markers = {{p, 3}, {j, 2}};
        return span;
    }

    std::optional<Span> matchWikiLink(qint64 p) const
    {
        const qint64 j = closingBracket(p + 2);
        if (j < 0 || at(j + 1) != u']')
            return std::nullopt;
        const qint64 bar = bars.next(p + 2, n);
        const qint64 pipe = bar < j ? bar : -1;
        Span span;
        span.kind = Kind::wikiLink;
        span.range = rangeFromTo(p, j + 2);
        span.inner = rangeFromTo(p + 2, pipe >= 0 ? pipe : j);
        if (pipe >= 0)
            span.id = rangeFromTo(pipe + 1, j);
        span.markers = {{p, 2}, {j, 2}};
        return span;
    }

    // Images (bang) and links share one matcher.
    std::optional<Span> matchLinkOrImage(qint64 p, bool image) const
    {
        const qint64 textStart = p + (image ? 2 : 1);
        const qint64 close = closingBracket(textStart);
        if (close < 0 || at(close + 1) != u'(')
            return std::nullopt;
        if (!image && close == textStart)
            return std::nullopt;
        const qint64 paren = closingParen(close + 1);
        if (paren < 0 || paren == close + 2)
            return std::nullopt;
        Span span;
        span.kind = image ? Kind::image : Kind::link;
        span.range = rangeFromTo(p, paren + 1);
        span.inner = rangeFromTo(textStart, close);
        span.url = rangeFromTo(close + 2, paren);
        span.markers = {{p, image ? 2 : 1}, {close, 1}, {close + 1, 1}, {paren, 1}};
        return span;
    }

    std::optional<Span> matchPaired(qint64 p, char16_t mark) const
    {
        if (at(p - 1) == mark)
            return std::nullopt;
        for (qint64 j = p + 2; j < n; ++j) {
            if (s[j] == u'\n')
                return std::nullopt;
            if (s[j] == mark) {
                if (at(j + 1) != mark || j == p + 2)
                    return std::nullopt;
                if (mark == u'~' && at(j + 2) == u'~')
                    return std::nullopt;
                Span span;
                span.kind = mark == u'~' ? Kind::strikethrough : Kind::highlight;
                span.range = rangeFromTo(p, j + 2);
                span.inner = rangeFromTo(p + 2, j);
                span.markers = {{p, 2}, {j, 2}};
                return span;
            }
        }
        return std::nullopt;
    }

    std::optional<Span> matchInlineLatex(qint64 p) const
    {
        if (at(p - 1) == u'$')
            return std::nullopt;
        for (qint64 j = p + 1; j < n; ++j) {
            if (s[j] == u'\n')
                return std::nullopt;
            if (s[j] == u'$') {
                if (j == p + 1 || at(j + 1) == u'$')
                    return std::nullopt;
                if (!InlineParser::looksLikeLatex(s.mid(p + 1, j - p - 1)))
                    return std::nullopt;
                Span span;
                span.kind = Kind::inlineLatex;
                span.range = rangeFromTo(p, j + 1);
                span.inner = rangeFromTo(p + 1, j);
                span.markers = {{p, 1}, {j, 1}};
                return span;
            }
        }
        return std::nullopt;
    }

    std::optional<Span> matchAt(qint64 p) const
    {
        const char16_t c = s[p].unicode();
        const char16_t c1 = at(p + 1);
        if (c == u'!' && c1 == u'[' && at(p + 2) == u'[')
            return matchImageEmbed(p);
        if (c == u'[' && c1 == u'[')
            return matchWikiLink(p);
        if (c == u'!' && c1 == u'[')
            return matchLinkOrImage(p, true);
        if (c == u'[')
            return matchLinkOrImage(p, false);
        if (c == u'$' && c1 != u'$')
            return matchInlineLatex(p);
        if (c == u'=' && c1 == u'=')
            return matchPaired(p, u'=');
        if (c == u'~' && c1 == u'~')
            return matchPaired(p, u'~');
        return std::nullopt;
    }

    void scanConstructs()
    {
        RangeSet found;
        // Every construct starts at a candidate: a long line of them fills
        // its arrays without regrowing (the space not used is never touched).
        spans.reserve(spans.size() + candidates.size());
        found.ranges.reserve(candidates.size());
        qint64 next = 0;
        for (const qint64 i : candidates) {
            if (i < next)
                continue;
            const char16_t c = s[i].unicode();
            if ((c != u'!' && c != u'[' && c != u'$' && c != u'=' && c != u'~') || protectedRanges.containsPosition(i))
                continue;
            // Only links, images and embeds look for their brackets: a
            // block without them never indexes its characters.
            if (c == u'!' || c == u'[')
                indexBrackets();
            std::optional<Span> span = matchAt(i);
            if (!span || protectedRanges.intersects(span->range))
                continue;
            next = span->range.end();
            found.add(span->range);
            spans.append(*span);
        }
        protectedRanges.ranges.reserve(protectedRanges.ranges.size() + found.ranges.size());
        for (const TextRange &r : found.ranges)
            protectedRanges.add(r);
        protectedRanges.sort();
    }

    void resolveEmphasis()
    {
        QVarLengthArray<DelimRun, 32> runs;
        runs.reserve(delimiterRunStarts);
        qint64 line = 0;
        qint64 next = 0;
        for (const qint64 i : candidates) {
            const char16_t c = s[i].unicode();
            if (c == u'\n') {
                ++line;
                continue;
            }
            if (i < next || (c != u'*' && c != u'_') || protectedRanges.containsPosition(i))
                continue;
            qint64 e = i;
            while (e < n && s[e] == c)
                ++e;
            const char16_t before = i > 0 ? s[i - 1].unicode() : u' ';
            const char16_t after = e < n ? s[e].unicode() : u' ';
            const bool left = !isWhitespace(after)
                && (!isPunctuation(after) || isWhitespace(before) || isPunctuation(before));
            const bool right = !isWhitespace(before)
                && (!isPunctuation(before) || isWhitespace(after) || isPunctuation(after));
            DelimRun run;
            run.ch = c;
            run.originalLength = e - i;
            run.leftEdge = i;
            run.rightEdge = e;
            run.lineIdx = line;
            if (c == u'*') {
                run.canOpen = left;
                run.canClose = right;
            } else {
                run.canOpen = left && (!right || isPunctuation(before));
                run.canClose = right && (!left || isPunctuation(after));
            }
            runs.append(run);
            next = e;
        }

        QVarLengthArray<qsizetype, 32> stack;
        for (qsizetype r = 0; r < runs.size(); ++r) {
            if (runs[r].canClose)
                processDelimiterRuns(runs, stack, r);
            if (runs[r].canOpen && runs[r].remaining() > 0) {
                // Emphasis nests at most as deep as this stack; a bound keeps
                // the walks over the nodes (rendering, tokens) off the end of
                // the thread's stack for pathological lines.
                if (stack.size() == maximumOpenDelimiters)
                    stack.remove(0);
                stack.append(r);
            }
        }
    }

    template<typename Runs, typename Stack>
    void processDelimiterRuns(Runs &runs, Stack &stack, qsizetype closerIndex)
    {
        DelimRun &closer = runs[closerIndex];
        qsizetype pos = stack.size() - 1;
        while (pos >= 0 && closer.remaining() > 0) {
            DelimRun &opener = runs[stack[pos]];
            if (opener.ch != closer.ch) {
                --pos;
                continue;
            }
            if (opener.lineIdx != closer.lineIdx || opener.remaining() == 0) {
                stack.remove(pos);
                --pos;
                continue;
            }
            if ((opener.canOpen && opener.canClose) || (closer.canOpen && closer.canClose)) {
                const qint64 sum = opener.originalLength + closer.originalLength;
                if (sum % 3 == 0 && !(opener.originalLength % 3 == 0 && closer.originalLength % 3 == 0)) {
                    --pos;
                    continue;
                }
            }
            const qint64 used = qMin<qint64>(qMin(opener.remaining(), closer.remaining()), 3);
            Span span;
            span.kind = Kind::emphasis;
            span.emphasisKind = used == 1 ? EmphasisKind::italic : used == 2 ? EmphasisKind::bold : EmphasisKind::boldItalic;
            const TextRange open{opener.rightEdge - used, used};
            const TextRange close{closer.leftEdge, used};
            span.range = rangeFromTo(open.location, close.end());
            span.markers = {open, close};
            spans.append(span);
            opener.rightEdge -= used;
            closer.leftEdge += used;
            // Openers passed over between this pair can no longer match
            // anything after the closer without overlapping this span.
            stack.remove(pos + 1, stack.size() - pos - 1);
            if (opener.remaining() == 0)
                stack.remove(pos);
            --pos;
        }
    }

    // The node of a span, without children: a walk hands those over.
    InlineNode nodeFor(const Span &span) const
    {
        InlineNode node;
        node.kind = span.kind;
        node.range = span.range.shifted(base);
        if (holdsInner(span.kind))
            node.inner = span.inner.shifted(base);
        if (holdsUrl(span.kind))
            node.url = span.url.shifted(base);
        if (span.id)
            node.id = span.id->shifted(base);
        for (const TextRange &m : span.markers)
            node.markers.append(m.shifted(base));
        if (span.kind == Kind::emphasis)
            node.emphasisKind = span.emphasisKind;
        return node;
    }

    static bool holdsParsedChildren(Kind kind)
    {
        return kind == Kind::link || kind == Kind::strikethrough || kind == Kind::highlight;
    }

    // The spans in the order they are read. No two start at one position
    // (each starts at its own opening character), so a sort in place keeps
    // the order a stable one would, without a buffer from the heap.
    QVarLengthArray<const Span *, 32> sortedWithin(TextRange bounds) const
    {
        QVarLengthArray<const Span *, 32> sorted;
        sorted.reserve(spans.size());
        bool inOrder = true;
        for (const Span &sp : spans) {
            if (!bounds.contains(sp.range))
                continue;
            inOrder = inOrder && (sorted.isEmpty() || sorted.back()->range.location <= sp.range.location);
            sorted.append(&sp);
        }
        if (!inOrder)
            std::sort(sorted.begin(), sorted.end(),
                      [](const Span *a, const Span *b) { return a->range.location < b->range.location; });
        return sorted;
    }

    // Spans nest (constructs never overlap, delimiters inside constructs are
    // ignored, and emphasis always nests), so one pass with a stack of open
    // emphasis frames hands the nodes over in order without recursing into
    // emphasis; a link's text is a parse of its own.
    template <typename Visitor>
    void walkNodes(TextRange bounds, Visitor &visitor) const
    {
        const auto sorted = sortedWithin(bounds);
        struct Frame {
            InlineNode node; // the emphasis entered
            qint64 start = 0;
            qint64 cursor = 0;
            qint64 end = 0;
        };
        QVarLengthArray<Frame, 8> frames;
        frames.append(Frame{{}, bounds.location, bounds.location, bounds.end()});

        auto flushText = [&](Frame &f, qint64 to) {
            if (f.cursor < to) {
                InlineNode text;
                text.range = rangeFromTo(f.cursor + base, to + base);
                visitor.leaf(std::move(text));
            }
            f.cursor = qMax(f.cursor, to);
        };
        auto closeTop = [&]() {
            Frame f = std::move(frames.back());
            frames.removeLast();
            flushText(f, f.end);
            visitor.leave(f.node);
            frames.back().cursor = f.node.range.end() - base;
        };

        for (const Span *sp : sorted) {
            while (frames.size() > 1 && !(sp->range.location >= frames.back().start && sp->range.end() <= frames.back().end))
                closeTop();
            Frame &top = frames.back();
            if (sp->range.location < top.cursor || sp->range.end() > top.end)
                continue;
            flushText(top, sp->range.location);
            if (sp->kind == Kind::emphasis) {
                Frame f;
                f.node = nodeFor(*sp);
                f.start = f.cursor = sp->markers[0].end();
                f.end = sp->markers[1].location;
                visitor.enter(f.node);
                frames.append(std::move(f));
            } else if (holdsParsedChildren(sp->kind)) {
                const InlineNode node = nodeFor(*sp);
                visitor.enter(node);
                Parser(s.mid(sp->inner.location, sp->inner.length), base + sp->inner.location).walk(visitor);
                visitor.leave(node);
                top.cursor = sp->range.end();
            } else {
                visitor.leaf(nodeFor(*sp));
                top.cursor = sp->range.end();
            }
        }
        while (frames.size() > 1)
            closeTop();
        flushText(frames.back(), bounds.end());
    }

    QStringView s;
    qint64 n;
    qint64 base; // added to every range of the nodes built
    QVarLengthArray<qint64, 64> candidates;
    qsizetype delimiterRunStarts = 0;
    bool hasSpecial = false;
    QVarLengthArray<Span, 16> spans;
    RangeSet codeRanges;
    RangeSet protectedRanges;
    bool bracketsIndexed = false;
    Positions newlines;
    Positions closers;
    Positions bars;
    QVarLengthArray<std::pair<qint64, qint64>, 16> parenPairs; // "(" and its ")", by "("
};

bool isNumber(QStringView t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    if (!digit(i))
        return false;
    while (digit(i))
        ++i;
    while (i < n && t[i] == u',') {
        if (!(digit(i + 1) && digit(i + 2) && digit(i + 3)))
            return false;
        i += 4;
        if (digit(i))
            return false;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    return i == n;
}

} // namespace

namespace InlineParser {

QList<InlineNode> parse(QStringView text, qint64 base) { return Parser(text, base).run(); }

void walk(QStringView text, InlineVisitor &visitor, qint64 base) { Parser(text, base).walk(visitor); }

bool looksLikeLatex(QStringView content)
{
    const QStringView t = content.trimmed();
    if (t.isEmpty() || isNumber(t))
        return false;
    qsizetype signals_ = 0;
    for (QChar c : t) {
        switch (c.unicode()) {
        case u'\\': case u'^': case u'_': case u'{': case u'}': case u'=':
        case u'+': case u'-': case u'*': case u'/': case u'<': case u'>':
            ++signals_;
            break;
        default:
            break;
        }
    }
    if (signals_ > 0) {
        qsizetype words = 0;
        bool inWord = false;
        for (QChar c : t) {
            if (c.isSpace()) {
                inWord = false;
            } else if (!inWord) {
                inWord = true;
                ++words;
            }
        }
        if (signals_ == 1)
            return words < 7;
        if (signals_ == 2)
            return words < 41;
        return words < 121;
    }
    if (t.size() > 3)
        return false;
    for (QChar c : t)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

} // namespace InlineParser

} // namespace DazidozeRizova

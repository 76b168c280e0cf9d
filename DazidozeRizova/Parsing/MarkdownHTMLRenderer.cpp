/*
 * Turns Markdown blocks and inline nodes into an HTML fragment, with no page around it. Block code
 * picks the tags and inline code fills them, all writing to one HTMLText buffer that the
 * string-returning methods create, pass to an append method and then empty with take(). Nodes hold
 * ranges rather than text, so each call needs the very source string those ranges index. Inlines
 * arrive either as a ready tree or straight from InlineParser::walk, and both ways share the same
 * tag and leaf code. Text taken from the source passes through appendEscaped before it reaches the
 * output.
 */
#include "MarkdownHTMLRenderer.h"

#include "HTMLText.h"
#include "MarkdownTable.h"
#include "TextLines.h"
#include "UnitScan.h"

#include <QList>
#include <QStringTokenizer>

namespace DazidozeRizova {

namespace {

// The result is a view into `source`, so it lasts no longer than that text; mid() clips a range
// that runs past the end.
QStringView sourceOf(QStringView source, TextRange r) { return source.mid(r.location, r.length); }

// Trims line terminators at both ends and leaves spaces and inner breaks alone. For "\n\na\n" the
// bounds become 2 and 3, giving "a"; text made only of terminators gives an empty view, because
// the second loop stops at `a`.
QStringView trimLineBreaks(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && isLineTerminator(s[a]))
        ++a;
    while (b > a && isLineTerminator(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

} // namespace

QString MarkdownHTMLRenderer::render(const QString &markdown)
{
    // Tags make the fragment about twice the size of its source: room for
    // that is made once rather than by copying a long note as it grows.
    HTMLText out(2 * markdown.size() + 64);
    // Set to false by the first block written, so a line feed stands between two blocks but not at
    // either end, however many blank blocks are skipped.
    bool first = true;
    // The blocks parseMarkdownAST reads for the whole text, written one at a
    // time so a long note is not held twice.
    for (const Block &b : scanBlocksCached(markdown)) {
        if (b.kind == BlockKind::blank)
            continue;
        if (!first)
            out += u'\n';
        first = false;
        // Paragraphs and list items, most of a note, are written as their
        // inlines are read; a heading's are parsed into its node, which is
        // what finds where its text begins.
        const bool fromSource = b.kind == BlockKind::paragraph || b.kind == BlockKind::list;
        // The last argument of makeBlockNode and the Inlines mode must agree: when inlines are not
        // parsed into the node, appendBlock has to read them from the range instead, or paragraphs
        // and list items would come out empty.
        appendBlock(makeBlockNode(b.kind, b.range, markdown, !fromSource), markdown, out,
                    fromSource ? Inlines::fromSource : Inlines::fromNodes);
    }
    return std::move(out).take();
}

// Blocks are written without a trailing line feed; render() puts in the separators. `from` matters
// to paragraphs and list items alone: a heading reads its nodes in either mode, and the other
// kinds work from the block's range.
void MarkdownHTMLRenderer::appendBlock(const BlockNode &block, QStringView source, HTMLText &out, Inlines from)
{
    using K = BlockNode::Kind;
    // A paragraph's or a list item's inlines: its nodes, or its range of the source.
    const auto inlines = [&](const QList<InlineNode> &nodes, TextRange range) {
        if (from == Inlines::fromSource) {
            appendInlinesOf(source, range, out);
            return;
        }
        for (const InlineNode &node : nodes)
            appendInline(node, source, out);
    };
    switch (block.kind) {
    case K::paragraph:
        out += u"<p>";
        inlines(block.inlines, block.range);
        out += u"</p>";
        return;
    case K::heading: {
        // The level is held within 1 to 6 so that the digit is one character and names a real
        // heading tag: 0 gives h1 and 9 gives h6.
        const QChar level(u'0' + char16_t(qBound<qint64>(qint64(1), block.level, qint64(6))));
        out += u"<h";
        out += level;
        out += u'>';
        for (const InlineNode &node : block.inlines)
            appendInline(node, source, out);
        out += u"</h";
        out += level;
        out += u'>';
        return;
    }
    case K::list:
        // Neighbouring items of the same sort share one list, and a change of sort closes it and
        // opens another: ordered, ordered, bullet gives an ol of two items, a line feed, then a ul
        // of one. The loop has no step of its own; the inner loop moves `i` and takes at least one
        // item each time, since the first item matches its own `ordered`.
        for (qsizetype i = 0; i < block.items.size();) {
            const bool ordered = block.items[i].ordered;
            if (i > 0)
                out += u'\n';
            out += ordered ? QStringView(u"<ol>\n") : QStringView(u"<ul>\n");
            for (bool firstItem = true; i < block.items.size() && block.items[i].ordered == ordered; ++i) {
                const ListItem &item = block.items[i];
                if (!firstItem)
                    out += u'\n';
                firstItem = false;
                out += u"<li>";
                if (item.checkbox)
                    out += item.checked ? QStringView(u"<input type=\"checkbox\" checked disabled> ")
                                        : QStringView(u"<input type=\"checkbox\" disabled> ");
                inlines(item.inlines, item.contentRange);
                out += u"</li>";
            }
            out += ordered ? QStringView(u"\n</ol>") : QStringView(u"\n</ul>");
        }
        return;
    case K::blockquote:
        appendBlockquote(block, source, out);
        return;
    case K::codeBlock:
        appendCodeBlock(block, source, out);
        return;
    case K::blockLatex:
        out += u"<pre>";
        // The block's whole range is written, delimiters included, as preformatted text; line
        // breaks within it are kept.
        appendEscaped(trimLineBreaks(sourceOf(source, block.range)), out);
        out += u"</pre>";
        return;
    case K::table:
        appendTable(block, source, out);
        return;
    case K::thematicBreak:
        out += u"<hr>";
        return;
    case K::blank:
        return;
    }
}

// A blank block gives nullopt, which lets a caller tell "nothing to write" from a block whose HTML
// has no content.
std::optional<QString> MarkdownHTMLRenderer::renderBlock(const BlockNode &block, QStringView source)
{
    if (block.kind == BlockNode::Kind::blank)
        return std::nullopt;
    HTMLText out;
    appendBlock(block, source, out);
    return std::move(out).take();
}

QString MarkdownHTMLRenderer::renderInlines(const QList<InlineNode> &nodes, QStringView source)
{
    HTMLText out(qsizetype(nodes.size()) * 16);
    for (const InlineNode &node : nodes)
        appendInline(node, source, out);
    return std::move(out).take();
}

namespace {

// Whether `text` begins with `prefix` (lower-case ASCII) in either case of
// ASCII. Lower-casing the whole address gives the same answer: no other
// character becomes one of these letters without a mark after it.
bool startsWithAsciiFolded(QStringView text, QLatin1StringView prefix)
{
    // The length check also keeps text[i] below within bounds.
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        if (c != char16_t(prefix[i].unicode()))
            return false;
    }
    return true;
}

} // namespace

// A list of what is allowed, not of what is refused: relative paths, fragments, an empty address
// and other schemes all give false. Spaces around the address are ignored for the test.
bool MarkdownHTMLRenderer::isSafeLinkDestination(QStringView url)
{
    const QStringView t = url.trimmed();
    return startsWithAsciiFolded(t, QLatin1StringView("http://")) || startsWithAsciiFolded(t, QLatin1StringView("https://"))
        || startsWithAsciiFolded(t, QLatin1StringView("mailto:"));
}

QString MarkdownHTMLRenderer::renderInline(const InlineNode &node, QStringView source)
{
    HTMLText out;
    appendInline(node, source, out);
    return std::move(out).take();
}

// The tag that opens a node with children (emphasis, link, strikethrough,
// highlight), and the one that closes it.
void MarkdownHTMLRenderer::appendOpening(const InlineNode &node, QStringView source, HTMLText &out)
{
    using K = InlineNode::Kind;
    // Each case needs its counterpart in appendClosing. The kinds without children fall to the
    // default and write nothing.
    switch (node.kind) {
    case K::emphasis:
        switch (node.emphasisKind) {
        case EmphasisKind::italic:
            out += u"<em>";
            return;
        case EmphasisKind::bold:
            out += u"<strong>";
            return;
        case EmphasisKind::boldItalic:
            out += u"<strong><em>";
            return;
        }
        return;
    case K::link:
        // A copied note must not carry script or local-file links into
        // another application; such links are written as their text.
        if (!isSafeLinkDestination(sourceOf(source, node.url)))
            return;
        out += u"<a href=\"";
        appendEscaped(sourceOf(source, node.url), out);
        out += u"\">";
        return;
    case K::strikethrough:
        out += u"<del>";
        return;
    case K::highlight:
        out += u"<mark>";
        return;
    default:
        return;
    }
}

void MarkdownHTMLRenderer::appendClosing(const InlineNode &node, QStringView source, HTMLText &out)
{
    using K = InlineNode::Kind;
    switch (node.kind) {
    case K::emphasis:
        switch (node.emphasisKind) {
        case EmphasisKind::italic:
            out += u"</em>";
            return;
        case EmphasisKind::bold:
            out += u"</strong>";
            return;
        case EmphasisKind::boldItalic:
            // Closed in the reverse of the order in which appendOpening opened them, to keep the
            // tags nested.
            out += u"</em></strong>";
            return;
        }
        return;
    case K::link:
        // Must be the same test on the same address as in appendOpening; otherwise a refused link
        // would leave a closing tag without an opening one.
        if (isSafeLinkDestination(sourceOf(source, node.url)))
            out += u"</a>";
        return;
    case K::strikethrough:
        out += u"</del>";
        return;
    case K::highlight:
        out += u"</mark>";
        return;
    default:
        return;
    }
}

// Writes one node and, for a node with children, the whole subtree by recursion. InlineWriter also
// sends its leaves here, so both ways of reading inlines give the same HTML for them.
void MarkdownHTMLRenderer::appendInline(const InlineNode &node, QStringView source, HTMLText &out)
{
    using K = InlineNode::Kind;
    const auto esc = [&](TextRange r) { appendEscaped(sourceOf(source, r), out); };
    switch (node.kind) {
    case K::emphasis:
    case K::link:
    case K::strikethrough:
    case K::highlight:
        appendOpening(node, source, out);
        for (const InlineNode &child : node.children)
            appendInline(child, source, out);
        appendClosing(node, source, out);
        return;
    case K::text:
        // A text node has no markers, so its whole range is its content; most other kinds write an
        // inner range, which leaves their markers out.
        esc(node.range);
        return;
    case K::code:
        out += u"<code>";
        esc(node.content());
        out += u"</code>";
        return;
    case K::image:
        // The same rule as for links: a source that is not a web or mail
        // address is written as the alternative text.
        if (!isSafeLinkDestination(sourceOf(source, node.url))) {
            esc(node.alt());
            return;
        }
        out += u"<img src=\"";
        esc(node.url);
        out += u"\" alt=\"";
        esc(node.alt());
        out += u"\">";
        return;
    case K::wikiLink:
        // The name alone is written, as plain text with no anchor; the id, if there is one, does
        // not reach the output.
        esc(node.name());
        return;
    case K::imageEmbed:
        if (!isSafeLinkDestination(sourceOf(source, node.target()))) {
            esc(node.target());
            return;
        }
        out += u"<img src=\"";
        esc(node.target());
        out += u"\" alt=\"";
        // An embed has no alternative text of its own, so its target serves as both address and
        // description.
        esc(node.target());
        out += u"\">";
        return;
    case K::inlineLatex:
        // The full range is used rather than content(), so the formula keeps its delimiters and
        // can still be recognised as one in the output.
        esc(node.range);
        return;
    case K::escape:
        esc(node.character());
        return;
    }
}

// Writes the nodes as the parser finds them, with no tree in between.
class MarkdownHTMLRenderer::InlineWriter final : public InlineVisitor {
public:
    // Keeps a view and a reference, so the writer must not outlive the source or the buffer;
    // appendInlinesOf makes one for a single walk.
    InlineWriter(QStringView source, HTMLText &out) : source(source), out(out) {}
    void leaf(const InlineNode &node) override { appendInline(node, source, out); }
    void enter(const InlineNode &node) override { appendOpening(node, source, out); }
    void leave(const InlineNode &node) override { appendClosing(node, source, out); }

private:
    QStringView source;
    HTMLText &out;
};

// `range` indexes `source`, and so do the nodes the writer receives.
void MarkdownHTMLRenderer::appendInlinesOf(QStringView source, TextRange range, HTMLText &out)
{
    // An empty range writes nothing. The check also keeps a negative length from mid(), which
    // reads -1 as "to the end".
    if (range.length <= 0)
        return;
    InlineWriter writer(source, out);
    // The parser sees just the slice, but the base moves its ranges back to the full source that
    // the writer looks them up in: with a range starting at 10, a node at 2 in the slice arrives
    // as 12.
    InlineParser::walk(source.mid(range.location, range.length), writer, range.location);
}

namespace {

// Drops up to three leading spaces or tabs, then each run of ">" with at most one space or tab
// after it. "> > a" gives "a", so nested quotes are flattened, while ">  a" keeps its second
// space. A line without a marker loses just the leading blanks.
QStringView withoutQuoteMarkers(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && i < 3 && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    while (i < line.size() && line[i] == u'>') {
        ++i;
        if (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
    }
    return line.mid(i);
}

} // namespace

QString MarkdownHTMLRenderer::stripQuoteMarkers(QStringView line) { return withoutQuoteMarkers(line).toString(); }

QString MarkdownHTMLRenderer::renderBlockquote(const BlockNode &block, QStringView source)
{
    HTMLText out;
    appendBlockquote(block, source, out);
    return std::move(out).take();
}

// The quote's lines without their markers, the empty ones left out, joined
// by line feeds; their inlines are read from that text.
void MarkdownHTMLRenderer::appendBlockquote(const BlockNode &block, QStringView source, HTMLText &out)
{
    const QStringView text = sourceOf(source, block.range);
    QString joined;
    // Stripping and joining never lengthen the text, so this room is enough for the whole loop.
    joined.reserve(text.size());
    for (QStringView line : qTokenize(text, u'\n')) {
        const QStringView stripped = withoutQuoteMarkers(line);
        // A line holding just a marker is dropped too: "> a", ">", "> b" become "a\nb", one run of
        // text with no paragraph break.
        if (stripped.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined += u'\n';
        joined += stripped;
    }
    out += u"<blockquote>";
    // The new nodes index `joined`, not `source`, so `joined` is passed as their source and the
    // range starts at 0.
    appendInlinesOf(joined, {0, joined.size()}, out);
    out += u"</blockquote>";
}

QString MarkdownHTMLRenderer::renderList(const BlockNode &block, QStringView source)
{
    HTMLText out;
    // A block of another kind gives an empty string.
    if (block.kind == BlockNode::Kind::list)
        appendBlock(block, source, out);
    return std::move(out).take();
}

// Skips the backticks and trims spaces and tabs, keeping all that is left, inner spaces included:
// "``` js " gives "js", and a bare fence gives an empty string.
QString MarkdownHTMLRenderer::fenceLanguage(QStringView fenceLine)
{
    qsizetype i = 0;
    while (i < fenceLine.size() && fenceLine[i] == u'`')
        ++i;
    QStringView rest = fenceLine.mid(i);
    qsizetype a = 0, b = rest.size();
    while (a < b && (rest[a] == u' ' || rest[a] == u'\t'))
        ++a;
    while (b > a && (rest[b - 1] == u' ' || rest[b - 1] == u'\t'))
        --b;
    return rest.mid(a, b - a).toString();
}

QString MarkdownHTMLRenderer::renderCodeBlock(const BlockNode &block, QStringView source)
{
    HTMLText out;
    appendCodeBlock(block, source, out);
    return std::move(out).take();
}

// The fence lines are left out: the opening one gives the language, the
// closing one (when there is one) nothing.
void MarkdownHTMLRenderer::appendCodeBlock(const BlockNode &block, QStringView source, HTMLText &out)
{
    QStringView body = sourceOf(source, block.range);
    // One final line feed is removed so that a closing fence, if there is one, is the last line of
    // the body.
    if (body.endsWith(u'\n'))
        body.chop(1);
    QStringView fence;
    if (const qsizetype firstBreak = body.indexOf(u'\n'); firstBreak >= 0) {
        fence = body.first(firstBreak);
        body = body.sliced(firstBreak + 1);
    } else {
        fence = body;
        // With no line break the block is an opening fence alone, and the code is empty.
        body = {};
    }
    // For "```js\nx\n```" the body is now "x\n```": the last break is at 1, the line after it is a
    // fence, and "x" remains. With no break lastIndexOf gives -1, so the whole body is tested as
    // the last line; if that is the fence, the code is empty.
    const qsizetype lastBreak = body.lastIndexOf(u'\n');
    if (body.sliced(lastBreak + 1).startsWith(QStringLiteral("```")))
        body = lastBreak >= 0 ? body.first(lastBreak) : QStringView();
    const QString language = fenceLanguage(fence);
    if (language.isEmpty()) {
        out += u"<pre><code>";
    } else {
        out += u"<pre><code class=\"language-";
        // The language comes from the note and stands inside a quoted attribute, so it is escaped
        // like any other text.
        appendEscaped(language, out);
        out += u"\">";
    }
    appendEscaped(body, out);
    out += u"</code></pre>";
}

QString MarkdownHTMLRenderer::renderTable(const BlockNode &block, QStringView source)
{
    HTMLText out;
    appendTable(block, source, out);
    return std::move(out).take();
}

// The cells as parseTable reads them, every row as wide as the header, each
// written straight from the source.
void MarkdownHTMLRenderer::appendTable(const BlockNode &block, QStringView source, HTMLText &out)
{
    const QStringView text = sourceOf(source, block.range);
    const QList<QStringView> lines = tableLines(text);
    // A table needs a header line and the line below it; anything shorter is shown as preformatted
    // text, so its content is not lost.
    if (lines.size() < 2) {
        out += u"<pre>";
        appendEscaped(trimLineBreaks(text), out);
        out += u"</pre>";
        return;
    }
    qsizetype width = 0;
    forEachTableCell(lines[1], [&](QStringView) { ++width; });
    qsizetype headerCells = 0;
    forEachTableCell(lines[0], [&](QStringView) { ++headerCells; });
    // The wider of the first two lines sets the width. With two header cells and three cells in
    // the line below, the width is 3 and the header gets one empty cell.
    width = qMax(width, headerCells);
    const auto row = [&](QStringView line, QStringView open, QStringView close) {
        qsizetype cells = 0;
        forEachTableCell(line, [&](QStringView cell) {
            // Counting goes on past the width, so after a row that is too long `cells` exceeds
            // `width` and the padding loop does not run. At width 3, a row of four cells loses the
            // last and a row of one gains two empty cells.
            if (cells++ >= width)
                return;
            out += open;
            appendEscaped(cell, out);
            out += close;
        });
        for (; cells < width; ++cells) {
            out += open;
            out += close;
        }
    };
    out += u"<table><thead><tr>";
    row(lines[0], u"<th>", u"</th>");
    out += u"</tr></thead><tbody>";
    // Starts at 2 because the second line has served its purpose in setting the width and is not
    // written.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        out += u"<tr>";
        row(lines[i], u"<td>", u"</td>");
        out += u"</tr>";
    }
    out += u"</tbody></table>";
}

// Every markup character is replaced wherever it stands, even when a
// combining mark follows it, so the fragment is always well formed.
void MarkdownHTMLRenderer::appendEscaped(QStringView text, HTMLText &out)
{
    // Start of the text not yet written. Unmarked characters are copied as whole runs, which
    // relies on the marks being reported in ascending order.
    qsizetype from = 0;
    const char16_t *p = text.utf16();
    // The test for a whole group of units at once; its characters must match the cases of the
    // switch below. The single quote is not among them, so attribute values written with this
    // escaping must stand in double quotes, as they do here.
    const auto mark = [](UnitScan::Units v) {
        using namespace UnitScan;
        return either(either(equal(v, u'&'), equal(v, u'<')), either(equal(v, u'>'), equal(v, u'"')));
    };
    UnitScan::forEachMarked(p, text.size(), mark, [&](qsizetype i) {
        QStringView entity;
        switch (p[i]) {
        case u'&':
            entity = u"&amp;";
            break;
        case u'<':
            entity = u"&lt;";
            break;
        case u'>':
            entity = u"&gt;";
            break;
        case u'"':
            entity = u"&quot;";
            break;
        default:
            // Leaves `from` alone, so a unit that is none of the four stays in the current run and
            // is copied unchanged.
            return;
        }
        out += text.mid(from, i - from);
        out += entity;
        // For "a<b&" the mark at 1 writes "a" and "&lt;" and sets this to 2; the mark at 3 writes
        // "b" and "&amp;" and sets it to 4, leaving an empty tail.
        from = i + 1;
    });
    // The tail after the last mark, or the whole text when there was none.
    out += text.mid(from);
}

QString MarkdownHTMLRenderer::escapeHTML(QStringView text)
{
    // Sized for text with few markup characters, where the result is barely longer than the input.
    HTMLText out(text.size() + 16);
    appendEscaped(text, out);
    return std::move(out).take();
}

} // namespace DazidozeRizova

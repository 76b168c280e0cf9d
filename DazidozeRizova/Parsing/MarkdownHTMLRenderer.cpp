#include "MarkdownHTMLRenderer.h"

#include "MarkdownTable.h"
#include "TextLines.h"

#include <QStringList>

namespace DazidozeRizova {

namespace {

QStringView sourceOf(QStringView source, TextRange r) { return source.mid(r.location, r.length); }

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
    QString out;
    out.reserve(markdown.size() + markdown.size() / 2);
    bool first = true;
    // The same nodes as parseMarkdownAST gives for the whole text, built and
    // written one block at a time so a long note is not held twice.
    for (const Block &b : scanBlocksCached(markdown)) {
        if (b.kind == BlockKind::blank)
            continue;
        if (!first)
            out += u'\n';
        first = false;
        appendBlock(makeBlockNode(b.kind, b.range, markdown, true), markdown, out);
    }
    return out;
}

void MarkdownHTMLRenderer::appendBlock(const BlockNode &block, QStringView source, QString &out)
{
    using K = BlockNode::Kind;
    const auto inlines = [&](const QList<InlineNode> &nodes) {
        for (const InlineNode &node : nodes)
            appendInline(node, source, out);
    };
    switch (block.kind) {
    case K::paragraph:
        out += QLatin1String("<p>");
        inlines(block.inlines);
        out += QLatin1String("</p>");
        return;
    case K::heading: {
        const QString level = QString::number(qBound<qint64>(qint64(1), block.level, qint64(6)));
        out += QLatin1String("<h") + level + u'>';
        inlines(block.inlines);
        out += QLatin1String("</h") + level + u'>';
        return;
    }
    case K::list:
        for (qsizetype i = 0; i < block.items.size();) {
            const bool ordered = block.items[i].ordered;
            if (i > 0)
                out += u'\n';
            out += ordered ? QLatin1String("<ol>\n") : QLatin1String("<ul>\n");
            for (bool firstItem = true; i < block.items.size() && block.items[i].ordered == ordered; ++i) {
                const ListItem &item = block.items[i];
                if (!firstItem)
                    out += u'\n';
                firstItem = false;
                out += QLatin1String("<li>");
                if (item.checkbox)
                    out += item.checked ? QLatin1String("<input type=\"checkbox\" checked disabled> ")
                                        : QLatin1String("<input type=\"checkbox\" disabled> ");
                inlines(item.inlines);
                out += QLatin1String("</li>");
            }
            out += ordered ? QLatin1String("\n</ol>") : QLatin1String("\n</ul>");
        }
        return;
    case K::blockquote:
        out += renderBlockquote(block, source);
        return;
    case K::codeBlock:
        out += renderCodeBlock(block, source);
        return;
    case K::blockLatex:
        out += QLatin1String("<pre>");
        appendEscaped(trimLineBreaks(sourceOf(source, block.range)), out);
        out += QLatin1String("</pre>");
        return;
    case K::table:
        out += renderTable(block, source);
        return;
    case K::thematicBreak:
        out += QLatin1String("<hr>");
        return;
    case K::blank:
        return;
    }
}

std::optional<QString> MarkdownHTMLRenderer::renderBlock(const BlockNode &block, QStringView source)
{
    if (block.kind == BlockNode::Kind::blank)
        return std::nullopt;
    QString out;
    appendBlock(block, source, out);
    return out;
}

QString MarkdownHTMLRenderer::renderInlines(const QList<InlineNode> &nodes, QStringView source)
{
    QString out;
    out.reserve(qsizetype(nodes.size()) * 16);
    for (const InlineNode &node : nodes)
        appendInline(node, source, out);
    return out;
}

bool MarkdownHTMLRenderer::isSafeLinkDestination(QStringView url)
{
    const QString lower = url.trimmed().toString().toLower();
    return lower.startsWith(QStringLiteral("http://")) || lower.startsWith(QStringLiteral("https://")) || lower.startsWith(QStringLiteral("mailto:"));
}

QString MarkdownHTMLRenderer::renderInline(const InlineNode &node, QStringView source)
{
    QString out;
    appendInline(node, source, out);
    return out;
}

void MarkdownHTMLRenderer::appendInline(const InlineNode &node, QStringView source, QString &out)
{
    using K = InlineNode::Kind;
    const auto esc = [&](TextRange r) { appendEscaped(sourceOf(source, r), out); };
    const auto children = [&] {
        for (const InlineNode &child : node.children)
            appendInline(child, source, out);
    };
    switch (node.kind) {
    case K::text:
        esc(node.range);
        return;
    case K::code:
        out += QLatin1String("<code>");
        esc(node.content());
        out += QLatin1String("</code>");
        return;
    case K::emphasis:
        switch (node.emphasisKind) {
        case EmphasisKind::italic:
            out += QLatin1String("<em>");
            children();
            out += QLatin1String("</em>");
            return;
        case EmphasisKind::bold:
            out += QLatin1String("<strong>");
            children();
            out += QLatin1String("</strong>");
            return;
        case EmphasisKind::boldItalic:
            out += QLatin1String("<strong><em>");
            children();
            out += QLatin1String("</em></strong>");
            return;
        }
        return;
    case K::link:
        // A copied note must not carry script or local-file links into
        // another application; such links are written as their text.
        if (!isSafeLinkDestination(sourceOf(source, node.url))) {
            children();
            return;
        }
        out += QLatin1String("<a href=\"");
        esc(node.url);
        out += QLatin1String("\">");
        children();
        out += QLatin1String("</a>");
        return;
    case K::image:
        // The same rule as for links: a source that is not a web or mail
        // address is written as the alternative text.
        if (!isSafeLinkDestination(sourceOf(source, node.url))) {
            esc(node.alt());
            return;
        }
        out += QLatin1String("<img src=\"");
        esc(node.url);
        out += QLatin1String("\" alt=\"");
        esc(node.alt());
        out += QLatin1String("\">");
        return;
    case K::wikiLink:
        esc(node.name());
        return;
    case K::imageEmbed:
        if (!isSafeLinkDestination(sourceOf(source, node.target()))) {
            esc(node.target());
            return;
        }
        out += QLatin1String("<img src=\"");
        esc(node.target());
        out += QLatin1String("\" alt=\"");
        esc(node.target());
        out += QLatin1String("\">");
        return;
    case K::strikethrough:
        out += QLatin1String("<del>");
        children();
        out += QLatin1String("</del>");
        return;
    case K::highlight:
        out += QLatin1String("<mark>");
        children();
        out += QLatin1String("</mark>");
        return;
    case K::inlineLatex:
        esc(node.range);
        return;
    case K::escape:
        esc(node.character());
        return;
    }
}

QString MarkdownHTMLRenderer::stripQuoteMarkers(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && i < 3 && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    while (i < line.size() && line[i] == u'>') {
        ++i;
        if (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
    }
    return line.mid(i).toString();
}

QString MarkdownHTMLRenderer::renderBlockquote(const BlockNode &block, QStringView source)
{
    QStringList lines;
    for (QStringView line : sourceOf(source, block.range).split(u'\n')) {
        const QString stripped = stripQuoteMarkers(line);
        if (!stripped.isEmpty())
            lines.append(stripped);
    }
    const QString joined = lines.join(u'\n');
    return QStringLiteral("<blockquote>") + renderInlines(InlineParser::parse(joined), joined) + QStringLiteral("</blockquote>");
}

QString MarkdownHTMLRenderer::renderList(const BlockNode &block, QStringView source)
{
    QString out;
    if (block.kind == BlockNode::Kind::list)
        appendBlock(block, source, out);
    return out;
}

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
    QList<QStringView> lines = sourceOf(source, block.range).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    QString language;
    if (!lines.isEmpty()) {
        language = fenceLanguage(lines.front());
        lines.removeFirst();
    }
    if (!lines.isEmpty() && lines.back().startsWith(QStringLiteral("```")))
        lines.removeLast();
    QString body;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            body += u'\n';
        body += lines[i];
    }
    body = escapeHTML(body);
    if (language.isEmpty())
        return QStringLiteral("<pre><code>") + body + QStringLiteral("</code></pre>");
    return QStringLiteral("<pre><code class=\"language-") + escapeHTML(language) + QStringLiteral("\">") + body + QStringLiteral("</code></pre>");
}

QString MarkdownHTMLRenderer::renderTable(const BlockNode &block, QStringView source)
{
    const QStringView text = sourceOf(source, block.range);
    const std::optional<MarkdownTable> table = parseTable(text);
    if (!table)
        return QStringLiteral("<pre>") + escapeHTML(trimLineBreaks(text)) + QStringLiteral("</pre>");
    QString out = QStringLiteral("<table><thead><tr>");
    for (const QString &cell : table->header)
        out += QStringLiteral("<th>") + escapeHTML(cell) + QStringLiteral("</th>");
    out += QStringLiteral("</tr></thead><tbody>");
    for (const QStringList &row : table->rows) {
        out += QStringLiteral("<tr>");
        for (const QString &cell : row)
            out += QStringLiteral("<td>") + escapeHTML(cell) + QStringLiteral("</td>");
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</tbody></table>");
    return out;
}

// Every markup character is replaced wherever it stands, even when a
// combining mark follows it, so the fragment is always well formed.
void MarkdownHTMLRenderer::appendEscaped(QStringView text, QString &out)
{
    qsizetype from = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'&' && c != u'<' && c != u'>' && c != u'"')
            continue;
        out += text.mid(from, i - from);
        switch (c) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        default:
            out += QLatin1String("&quot;");
            break;
        }
        from = i + 1;
    }
    out += text.mid(from);
}

QString MarkdownHTMLRenderer::escapeHTML(QStringView text)
{
    QString out;
    out.reserve(text.size() + 16);
    appendEscaped(text, out);
    return out;
}

} // namespace DazidozeRizova

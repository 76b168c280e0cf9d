#include "MarkdownHTMLRenderer.h"

#include "Styling/MarkdownStyler.h"

#include <QStringList>

namespace DazidozeRizova {

namespace {

QStringView sourceOf(QStringView source, TextRange r) { return source.mid(r.location, r.length); }

QStringView trimLineBreaks(QStringView s)
{
    auto isBreak = [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
    };
    qsizetype a = 0, b = s.size();
    while (a < b && isBreak(s[a]))
        ++a;
    while (b > a && isBreak(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

} // namespace

QString MarkdownHTMLRenderer::render(const QString &markdown)
{
    QStringList parts;
    for (const BlockNode &block : parseMarkdownAST(markdown))
        if (std::optional<QString> html = renderBlock(block, markdown))
            parts.append(*html);
    return parts.join(u'\n');
}

std::optional<QString> MarkdownHTMLRenderer::renderBlock(const BlockNode &block, QStringView source)
{
    using K = BlockNode::Kind;
    switch (block.kind) {
    case K::paragraph:
        return QStringLiteral("<p>") + renderInlines(block.inlines, source) + QStringLiteral("</p>");
    case K::heading: {
        const QString level = QString::number(qBound<qint64>(qint64(1), block.level, qint64(6)));
        return QStringLiteral("<h") + level + u'>' + renderInlines(block.inlines, source) + QStringLiteral("</h") + level + u'>';
    }
    case K::blockquote:
        return renderBlockquote(block, source);
    case K::list:
        return renderList(block, source);
    case K::codeBlock:
        return renderCodeBlock(block, source);
    case K::blockLatex:
        return QStringLiteral("<pre>") + escapeHTML(trimLineBreaks(sourceOf(source, block.range))) + QStringLiteral("</pre>");
    case K::table:
        return renderTable(block, source);
    case K::thematicBreak:
        return QStringLiteral("<hr>");
    case K::blank:
        return std::nullopt;
    }
    return std::nullopt;
}

QString MarkdownHTMLRenderer::renderInlines(const QList<InlineNode> &nodes, QStringView source)
{
    QString out;
    for (const InlineNode &node : nodes)
        out += renderInline(node, source);
    return out;
}

bool MarkdownHTMLRenderer::isSafeLinkDestination(QStringView url)
{
    const QString lower = url.trimmed().toString().toLower();
    return lower.startsWith(QStringLiteral("http://")) || lower.startsWith(QStringLiteral("https://")) || lower.startsWith(QStringLiteral("mailto:"));
}

QString MarkdownHTMLRenderer::renderInline(const InlineNode &node, QStringView source)
{
    using K = InlineNode::Kind;
    const auto esc = [&](TextRange r) { return escapeHTML(sourceOf(source, r)); };
    switch (node.kind) {
    case K::text:
        return esc(node.range);
    case K::code:
        return QStringLiteral("<code>") + esc(node.content()) + QStringLiteral("</code>");
    case K::emphasis:
        switch (node.emphasisKind) {
        case EmphasisKind::italic:
            return QStringLiteral("<em>") + renderInlines(node.children, source) + QStringLiteral("</em>");
        case EmphasisKind::bold:
            return QStringLiteral("<strong>") + renderInlines(node.children, source) + QStringLiteral("</strong>");
        case EmphasisKind::boldItalic:
            return QStringLiteral("<strong><em>") + renderInlines(node.children, source) + QStringLiteral("</em></strong>");
        }
        return {};
    case K::link:
        // A pasted note must not carry script or local-file links into
        // another application.
        if (!isSafeLinkDestination(sourceOf(source, node.url)))
            return renderInlines(node.children, source);
        return QStringLiteral("<a href=\"") + esc(node.url) + QStringLiteral("\">") + renderInlines(node.children, source) + QStringLiteral("</a>");
    case K::image:
        return QStringLiteral("<img src=\"") + esc(node.url) + QStringLiteral("\" alt=\"") + esc(node.alt()) + QStringLiteral("\">");
    case K::wikiLink:
        return esc(node.name());
    case K::imageEmbed: {
        const QString t = esc(node.target());
        return QStringLiteral("<img src=\"") + t + QStringLiteral("\" alt=\"") + t + QStringLiteral("\">");
    }
    case K::strikethrough:
        return QStringLiteral("<del>") + renderInlines(node.children, source) + QStringLiteral("</del>");
    case K::highlight:
        return QStringLiteral("<mark>") + renderInlines(node.children, source) + QStringLiteral("</mark>");
    case K::inlineLatex:
        return esc(node.range);
    case K::escape:
        return esc(node.character());
    }
    return {};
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
    QStringList runs;
    qsizetype i = 0;
    while (i < block.items.size()) {
        const bool ordered = block.items[i].ordered;
        QStringList items;
        for (; i < block.items.size() && block.items[i].ordered == ordered; ++i) {
            const ListItem &item = block.items[i];
            QString prefix;
            if (item.checkbox)
                prefix = item.checked ? QStringLiteral("<input type=\"checkbox\" checked disabled> ")
                                      : QStringLiteral("<input type=\"checkbox\" disabled> ");
            items.append(QStringLiteral("<li>") + prefix + renderInlines(item.inlines, source) + QStringLiteral("</li>"));
        }
        const QString tag = ordered ? QStringLiteral("ol") : QStringLiteral("ul");
        runs.append(u'<' + tag + QStringLiteral(">\n") + items.join(u'\n') + QStringLiteral("\n</") + tag + u'>');
    }
    return runs.join(u'\n');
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
    const std::optional<MarkdownStyler::Table> table = MarkdownStyler::parseTable(text);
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
QString MarkdownHTMLRenderer::escapeHTML(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace DazidozeRizova

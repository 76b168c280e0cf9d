// Robustness of the HTML renderer, reader and converter on random and
// hostile input, and the converter's links read back by the inline parser.

#include "RandomMarkdown.h"

#include "Parsing/HTMLToMarkdownConverter.h"
#include "Parsing/InlineParser.h"
#include "Parsing/MarkdownHTMLRenderer.h"
#include "Parsing/MarkdownToken.h"

#include <QByteArray>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

using namespace DazidozeRizova;

namespace {

// A strict check of the renderer's own output: known tags only, properly
// nested, void tags unclosed, every "&" an entity, no stray "<" or ">",
// quoted attribute values, and only web or mail links.
std::optional<std::string> wellFormedProblem(const QString &html)
{
    // Names in this set are pushed on the open stack and need a closing tag. A name from voids is
    // never pushed, so a closing tag for it is reported as misnested.
    static const QSet<QString> containers{QStringLiteral("p"), QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("blockquote"), QStringLiteral("ul"), QStringLiteral("ol"),
                                          QStringLiteral("li"), QStringLiteral("pre"), QStringLiteral("code"), QStringLiteral("table"), QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tr"), QStringLiteral("th"), QStringLiteral("td"),
                                          QStringLiteral("em"), QStringLiteral("strong"), QStringLiteral("del"), QStringLiteral("mark"), QStringLiteral("a")};
    static const QSet<QString> voids{QStringLiteral("img"), QStringLiteral("input"), QStringLiteral("hr")};
    QStringList open;
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = html[i];
        if (c == u'>')
            return "stray > at " + std::to_string(i);
        // Four named entities are accepted, so even a numeric one such as "&#39;" counts as a
        // problem. After a match the loop moves on by one character, and the rest of the entity
        // passes as plain text.
        if (c == u'&') {
            bool ok = false;
            for (const char *e : {"&amp;", "&lt;", "&gt;", "&quot;"})
                ok = ok || html.mid(i).startsWith(QLatin1String(e));
            if (!ok)
                return "bare & at " + std::to_string(i);
            continue;
        }
        if (c != u'<')
            continue;
        // The first ">" ends the tag, even inside quotes, so attribute values must have it
        // escaped: alt="a>b" is cut to alt="a and reported as an unterminated attribute.
        const qsizetype close = html.indexOf(u'>', i);
        if (close < 0)
            return "unclosed tag";
        const QString tag = html.mid(i + 1, close - i - 1);
        i = close;
        if (tag.startsWith(u'/')) {
            // The closing name must equal the innermost open one. The empty test comes first
            // because back() needs an element.
            if (open.isEmpty() || open.back() != tag.mid(1))
                return "misnested </" + tag.mid(1).toStdString() + ">";
            open.removeLast();
            continue;
        }
        const QString name = tag.section(u' ', 0, 0);
        QString attrs = tag.mid(name.size());
        // Attributes: name="value" pairs or bare words; values hold no quote.
        while (!attrs.isEmpty()) {
            attrs = attrs.trimmed();
            const qsizetype eq = attrs.indexOf(u'=');
            const qsizetype sp = attrs.indexOf(u' ');
            // With no "=", or a space before it, the first word is a bare attribute and is
            // dropped. In checked disabled="x" the space is at 7 and the "=" at 16, so only
            // "checked" goes. After trimming, the space can't be at 0, so each pass shortens attrs
            // and the loop ends.
            if (eq < 0 || (sp >= 0 && sp < eq)) {
                attrs = sp < 0 ? QString() : attrs.mid(sp);
                continue;
            }
            if (attrs.size() <= eq + 1 || attrs[eq + 1] != u'"')
                return "unquoted attribute in <" + tag.toStdString() + ">";
            // The search starts behind the opening quote at eq + 1, so an empty value "" ends at
            // eq + 2 and is accepted.
            const qsizetype end = attrs.indexOf(u'"', eq + 2);
            if (end < 0)
                return "unterminated attribute";
            const QString key = attrs.left(eq);
            const QString value = attrs.mid(eq + 2, end - eq - 2);
            // The value is passed as it stands in the output, with its entities still escaped.
            // Other attributes, such as src, are checked for quoting only.
            if (key == u"href" && !MarkdownHTMLRenderer::isSafeLinkDestination(value))
                return "unsafe href " + value.toStdString();
            attrs = attrs.mid(end + 1);
        }
        // Void tags leave here, before the container test that would report them as unknown.
        if (voids.contains(name))
            continue;
        if (!containers.contains(name))
            return "unknown tag " + name.toStdString();
        open.append(name);
    }
    // Names still on the stack were never closed; the innermost one is reported.
    if (!open.isEmpty())
        return "unclosed " + open.back().toStdString();
    return std::nullopt;
}

TEST(MarkdownHTMLRenderer, randomNotesRenderWellFormedHTML)
{
    // Each seed builds one document and changes it five times, so the renderer also sees
    // half-finished markup. The seed is part of the failure message, so the failing note can be
    // built again.
    for (quint32 seed = 1; seed <= 300; ++seed) {
        RandomMarkdown random(seed);
        QString text = random.document(30);
        for (int i = 0; i < 5; ++i)
            text = random.edit(text);
        const QString html = MarkdownHTMLRenderer::render(text);
        const auto problem = wellFormedProblem(html);
        ASSERT_FALSE(problem) << *problem << "\nseed " << seed << "\n" << html.toStdString();
    }
}

TEST(MarkdownHTMLRenderer, markupCharactersAreEscapedBeforeCombiningMarks)
{
    // U+0301 joins with the character before it into one visible character, so code that compares
    // whole visible characters would miss "<" and "&" here. Left raw, the first would be reported
    // as an unknown tag and the second as a bare "&".
    const QString html = MarkdownHTMLRenderer::render(QStringLiteral("a <\u0301script> &\u0301 b"));
    EXPECT_FALSE(wellFormedProblem(html)) << html.toStdString();
}

// Joins fewer than 60 random pieces without separators, so tags are often unbalanced and
// neighbours can form new markup, such as "<" followed by "text". The result may be empty.
QString randomHTML(RandomMarkdown &random)
{
    static const QStringList pieces = {
        QStringLiteral("<p>"), QStringLiteral("</p>"), QStringLiteral("<ul>"), QStringLiteral("</ul>"), QStringLiteral("<ol start=\"2\">"), QStringLiteral("</ol>"), QStringLiteral("<li>"), QStringLiteral("</li>"), QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<em>"),
        QStringLiteral("<a href=\"x y\">"), QStringLiteral("<a href='f(1'>"), QStringLiteral("</a>"), QStringLiteral("<pre><code class=\"language-c\">"), QStringLiteral("</code></pre>"),
        QStringLiteral("<table>"), QStringLiteral("<tr>"), QStringLiteral("<td>"), QStringLiteral("<th>"), QStringLiteral("</td>"), QStringLiteral("</tr>"), QStringLiteral("</table>"), QStringLiteral("<input type=checkbox checked>"),
        QStringLiteral("<br>"), QStringLiteral("<hr/>"), QStringLiteral("<!--"), QStringLiteral("-->"), QStringLiteral("<!DOCTYPE html>"), QStringLiteral("<?xml?>"), QStringLiteral("&amp;"), QStringLiteral("&#x41;"), QStringLiteral("&#99999999;"), QStringLiteral("&"),
        QStringLiteral("&#"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("</"), QStringLiteral("<>"), QStringLiteral("< >"), QStringLiteral("text"), QStringLiteral(" "), QStringLiteral("\n"), QStringLiteral("\t"), QStringLiteral("<div>"), QStringLiteral("</div>"), QStringLiteral("<blockquote>"),
        QStringLiteral("</blockquote>"), QStringLiteral("<h3>"), QStringLiteral("</h3>"), QStringLiteral("<script>"), QStringLiteral("</script>"), QStringLiteral("<span>"), QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("="), QStringLiteral("* _ ` [ ]"),
        QStringLiteral("1. "), QStringLiteral("# "), QStringLiteral("> "), QStringLiteral("<mark>"), QStringLiteral("<del>"), QStringLiteral("<code>"), QStringLiteral("&nbsp;"), QStringLiteral("\u00a0"), QStringLiteral("é"), QStringLiteral("<li><p>"), QStringLiteral("[x] "),
    };
    QString html;
    const int count = int(random.bounded(60));
    for (int i = 0; i < count; ++i)
        html += pieces[int(random.bounded(int(pieces.size())))];
    return html;
}

TEST(HTMLToMarkdownConverter, randomHTMLNeverBreaksTheConverterOrTheEngine)
{
    for (quint32 seed = 1; seed <= 2000; ++seed) {
        RandomMarkdown random(seed);
        const QString html = randomHTML(random);
        const std::optional<QString> markdown = HTMLToMarkdownConverter::convert(html);
        // No value is a valid answer, for example for input without content. A value that is
        // returned must be non-empty and have no white space at either end.
        if (markdown) {
            EXPECT_FALSE(markdown->isEmpty());
            EXPECT_EQ(*markdown, markdown->trimmed());
            // The result is dropped: rendering only has to finish on whatever Markdown the
            // converter made.
            MarkdownHTMLRenderer::render(*markdown);
        }
    }
}

// The root counts as 0 and its children as 1. The walk uses its own stack, so measuring a deep
// tree can't exhaust the call stack; the visiting order doesn't matter for a maximum.
qsizetype depthOf(const HTMLToMarkdownConverter::Node &root)
{
    qsizetype deepest = 0;
    QList<std::pair<const HTMLToMarkdownConverter::Node *, qsizetype>> pending{{&root, 0}};
    while (!pending.isEmpty()) {
        const auto [node, depth] = pending.takeLast();
        deepest = qMax(deepest, depth);
        for (const auto &child : node->children)
            pending.append({child.get(), depth + 1});
    }
    return deepest;
}

TEST(HTMLToMarkdownConverter, deeplyNestedHTMLIsCappedNotOverflowed)
{
    // Each opener is repeated 10000 times. The last two shapes have an empty closer, so their tags
    // stay open to the end of the input.
    const struct {
        const char *open;
        const char *close;
    } shapes[] = {{"<div>", "</div>"}, {"<ul><li>", "</li></ul>"}, {"<blockquote>", "</blockquote>"},
                  {"<b>", "</b>"}, {"<li>", ""}, {"<table><tr><td>", ""}};
    for (const auto &shape : shapes) {
        QString html;
        for (int i = 0; i < 10000; ++i)
            html += QLatin1String(shape.open);
        html += u"deep";
        for (int i = 0; i < 10000; ++i)
            html += QLatin1String(shape.close);
        bool sawTag = false;
        const auto root = HTMLToMarkdownConverter::parse(html, sawTag);
        EXPECT_TRUE(sawTag);
        // With the root counted as 0, a chain of root, element and text measures 2, so the bound
        // leaves one level beyond maximumDepth.
        EXPECT_LE(depthOf(*root), HTMLToMarkdownConverter::maximumDepth + 1) << shape.open;
        const std::optional<QString> markdown = HTMLToMarkdownConverter::convert(html);
        ASSERT_TRUE(markdown) << shape.open;
        // Limiting the depth may flatten the structure, but it must not lose the text inside it.
        EXPECT_TRUE(markdown->contains(u"deep")) << shape.open;
    }
}

TEST(HTMLToMarkdownConverter, linkDestinationsSurviveTheInlineParser)
{
    // The list holds what could end or change a Markdown destination: spaces, a tab, unbalanced
    // parentheses, backticks, backslashes and brackets, and one address that already has a percent
    // escape.
    const QString hrefs[] = {
        QStringLiteral("https://example.org/a?b=c&d=e"), QStringLiteral("notes/a b.md"), QStringLiteral("f(1)"), QStringLiteral("f(1"), QStringLiteral("f)1("), QStringLiteral("a\tb"), QStringLiteral("x`y"), QStringLiteral("C:\\dir\\*file"),
        QStringLiteral("https://e.org/wiki/Foo_(bar)"), QStringLiteral("mailto:someone@example.org"), QStringLiteral("a]b[c"), QStringLiteral("q=a%20b"),
    };
    for (const QString &href : hrefs) {
        // Escaping makes the "&" in the first address "&amp;", which the converter has to turn
        // back. A single arg call fills the template, so the "%20" in the last address isn't taken
        // for a placeholder.
        QString attr = href.toHtmlEscaped();
        const QString html = QStringLiteral("<p>see <a href=\"%1\">the link</a> here</p>").arg(attr);
        const std::optional<QString> markdown = HTMLToMarkdownConverter::convert(html);
        ASSERT_TRUE(markdown) << href.toStdString();
        const QList<InlineNode> nodes = InlineParser::parse(*markdown);
        // Points into nodes, which stays unchanged below. Only top-level nodes are searched, and
        // the last link found wins.
        const InlineNode *link = nullptr;
        for (const InlineNode &n : nodes)
            if (n.kind == InlineNode::Kind::link)
                link = &n;
        ASSERT_TRUE(link) << href.toStdString() << " -> " << markdown->toStdString();
        const QString url = markdown->mid(link->url.location, link->url.length);
        // The address may come back unchanged or percent-encoded, and is decoded only if it
        // differs. Decoding it regardless would turn "q=a%20b" into "q=a b" and fail a correct
        // result.
        const bool encoded = url != href;
        const QString decoded = encoded ? QUrl::fromPercentEncoding(url.toUtf8()) : url;
        EXPECT_EQ(decoded.toStdString(), href.toStdString()) << markdown->toStdString();
        EXPECT_EQ(markdown->mid(link->textRange().location, link->textRange().length), u"the link");
    }
}

} // namespace

namespace {

// A long line of alternating openers and closers nests emphasis as deep as
// the line is long; walking it must not exhaust the stack.
TEST(MarkdownHTMLRenderer, deeplyNestedEmphasisIsRendered)
{
    QString text;
    // Closers are added in reverse order so that each meets its own opener: four levels would give
    // "*a _a *a _a x a_ a* a_ a*".
    const int levels = 20000;
    for (int i = 0; i < levels; ++i)
        text += i % 2 ? QStringLiteral("_a ") : QStringLiteral("*a ");
    text += u'x';
    for (int i = levels - 1; i >= 0; --i)
        text += i % 2 ? QStringLiteral(" a_") : QStringLiteral(" a*");
    // Finishing is the main point, so only the start of the output is checked; the call to
    // parseDocumentCached puts the token path through the same depth.
    const QString html = MarkdownHTMLRenderer::render(text);
    EXPECT_TRUE(html.startsWith(u"<p>"));
    EXPECT_FALSE(parseDocumentCached(text).isEmpty());
}

} // namespace

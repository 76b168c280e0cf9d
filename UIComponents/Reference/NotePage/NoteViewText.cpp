/*
 * Turns note text into the rows and styled markup that QML draws. Markdown is split at line feeds,
 * each line is classified and loses its marker, and the rest goes through the inline renderer;
 * summary sections become one flat list of headings and numbered bullets, whose text takes the
 * same renderer. That renderer escapes whatever it copies from the text, so the tags in its result
 * are the ones written here. The functions keep no state between calls, and the QML singleton at
 * the end wraps their results in variant lists and opens links.
 */
#include "NotePage/NoteViewText.h"

#include "Parsing/InlineParser.h"
#include "Parsing/MarkdownHTMLRenderer.h"

#include <QDesktopServices>
#include <QTextBoundaryFinder>
#include <QVariantMap>

namespace NoteViewText {

namespace {

// A tab or a Unicode space separator, the no-break space among them. A carriage return is neither,
// so it stays in the line.
bool isLineBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QStringView trimmedBlanks(QStringView s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && isLineBlank(s[from]))
        ++from;
    while (to > from && isLineBlank(s[to - 1]))
        --to;
    return s.sliced(from, to - from);
}

// `s` without its first `count` user-perceived characters: a mark that
// joins the last of them goes with it.
QString droppingGraphemes(QStringView s, int count)
{
    // With "# ", a combining accent and "x", the accent belongs to the space, so dropping two
    // characters leaves "x"; cutting two code units would leave the accent behind. A text with too
    // few characters gives -1 and so an empty string.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s.toString());
    qsizetype at = 0;
    for (int i = 0; i < count && at >= 0; ++i)
        at = finder.toNextBoundary();
    return at < 0 ? QString() : s.sliced(at).toString();
}

} // namespace

SummaryBullet parseSummaryBullet(QStringView raw)
{
    int units = 0;
    QStringView rest = raw;
    // Four spaces are tried before two, or one four-space step would count as two units. A tab and
    // "- Buy milk" give one unit, then the marker goes and "Buy milk" is left at level 1.
    for (;;) {
        if (rest.startsWith(u'\t'))
            rest = rest.sliced(1);
        else if (rest.startsWith(u"    "))
            rest = rest.sliced(4);
        else if (rest.startsWith(u"  "))
            rest = rest.sliced(2);
        else
            break;
        ++units;
    }
    // The loop stops at the first marker found, so "- - a" becomes "- a".
    for (QStringView marker : {u"- ", u"• ", u"◦ ", u"* "}) {
        if (rest.startsWith(marker)) {
            rest = rest.sliced(marker.size());
            break;
        }
    }
    qsizetype from = 0, to = rest.size();
    while (from < to && (rest[from] == u' ' || rest[from] == u'\t'))
        ++from;
    while (to > from && (rest[to - 1] == u' ' || rest[to - 1] == u'\t'))
        --to;
    // Deeper nesting is flattened: three tabs make 3 units and still level 1.
    return {qMin(units, 1), rest.sliced(from, to - from).toString()};
}

int headingIndex(const QList<int> &bulletCounts, int section)
{
    int index = 1;
    // Each earlier section takes one place for its heading and one for each bullet. With counts 2
    // and 3, section 0 stands at 1 and section 1 at 1 + 2 + 1 = 4.
    for (int i = 0; i < section && i < bulletCounts.size(); ++i)
        index += bulletCounts[i] + 1;
    return index;
}

// A negative place counts as 0. Place 14 waits 80 + 1,260 = 1,340 ms; from place 15, which would
// be 1,430, the cap holds.
int revealDelayMs(int index) { return qMin(80 + 90 * qMax(index, 0), 1400); }

QStringList loupeWords(const QString &snippet) { return snippet.split(u' ', Qt::KeepEmptyParts); }

QString loupeText(const QStringList &words, int count)
{
    // The count is clamped to the list, so a step too far shows the whole snippet. Empty words
    // join back into the same runs of spaces.
    return words.mid(0, qBound(0, count, int(words.size()))).join(u' ');
}

// A line is numbered when a whole number stands before its first full stop and a space follows
// later: "12. Buy milk" gives "12." and "Buy milk".
std::optional<NumberedItem> numberedItem(QStringView t)
{
    const qsizetype stop = t.indexOf(u'.');
    if (stop < 0)
        return std::nullopt;
    const qsizetype space = t.indexOf(u' ', stop);
    if (space < 0)
        return std::nullopt;
    const QStringView p = t.first(stop);
    // One sign may lead, but a sign alone, or nothing at all, before the stop is no number.
    qsizetype digits = p.startsWith(u'+') || p.startsWith(u'-') ? 1 : 0;
    if (digits == p.size())
        return std::nullopt;
    for (qsizetype i = digits; i < p.size(); ++i)
        if (p[i] < u'0' || p[i] > u'9')
            return std::nullopt;
    // The number must also fit a signed 64-bit integer. Its value is then dropped: the label keeps
    // the digits as typed, so "007." keeps its zeros.
    bool fits = false;
    (void)p.toLongLong(&fits);
    if (!fits)
        return std::nullopt;
    return NumberedItem{p.toString() + u'.', t.sliced(space + 1).toString()};
}

MarkdownLine classifyLine(QStringView line)
{
    // Blanks go before the markers are matched, so an indented "- a" is still a bullet, while "# "
    // with nothing after it shrinks to "#" and becomes body text.
    const QStringView t = trimmedBlanks(line);
    if (t.isEmpty())
        return {LineKind::spacer, {}, {}};
    static const struct
    {
        QStringView prefix;
        LineKind kind;
    } prefixes[] = {{u"# ", LineKind::h1},     {u"## ", LineKind::h2},     {u"### ", LineKind::h3},
                    {u"- ", LineKind::bullet}, {u"* ", LineKind::bullet}, {u"> ", LineKind::quote}};
    // Each marker ends in a space, so none is the start of another and their order does not
    // matter: "## a" does not match "# ".
    for (const auto &p : prefixes)
        if (t.startsWith(p.prefix))
            return {p.kind, {}, droppingGraphemes(t, int(p.prefix.size()))};
    if (auto item = numberedItem(t))
        return {LineKind::numbered, item->label, item->text};
    return {LineKind::body, {}, t.toString()};
}

QList<MarkdownLine> markdownLines(const QString &markdown)
{
    QList<MarkdownLine> lines;
    // Empty pieces are kept: an empty text gives one spacer, and a closing line feed adds one
    // more.
    for (QStringView piece : QStringView(markdown).split(u'\n'))
        lines.append(classifyLine(piece));
    return lines;
}

namespace {

using DazidozeRizova::InlineNode;

// Ranges index the text that was parsed, so `source` must be that same string and `r` must lie
// within it.
QString escaped(QStringView source, DazidozeRizova::TextRange r)
{
    return DazidozeRizova::MarkdownHTMLRenderer::escapeHTML(source.sliced(r.location, r.length));
}

// Appends one node to `out`. A styled node writes its tags around its content or its children; a
// node that breaks out of the switch is copied over its whole range, without visiting its
// children.
void appendInline(const InlineNode &node, QStringView source, QString &out)
{
    using K = InlineNode::Kind;
    const auto children = [&] {
        for (const InlineNode &child : node.children)
            appendInline(child, source, out);
    };
    switch (node.kind) {
    case K::code:
        out += QLatin1String("<tt>") + escaped(source, node.content()) + QLatin1String("</tt>");
        return;
    case K::emphasis: {
        // A kind other than plain italic or plain bold sets both flags. Closing in reverse order
        // keeps the tags properly nested.
        const bool bold = node.emphasisKind != DazidozeRizova::EmphasisKind::italic;
        const bool italic = node.emphasisKind != DazidozeRizova::EmphasisKind::bold;
        out += bold ? QLatin1String("<b>") : QLatin1String("");
        out += italic ? QLatin1String("<i>") : QLatin1String("");
        children();
        out += italic ? QLatin1String("</i>") : QLatin1String("");
        out += bold ? QLatin1String("</b>") : QLatin1String("");
        return;
    }
    case K::link:
        // The address is checked before any tag is written, so a refused link leaves no half-open
        // markup.
        if (DazidozeRizova::MarkdownHTMLRenderer::isSafeLinkDestination(
                source.sliced(node.url.location, node.url.length))) {
            out += QLatin1String("<a href=\"") + escaped(source, node.url) + QLatin1String("\">");
            children();
            out += QLatin1String("</a>");
            return;
        }
        break;
    case K::escape:
        out += escaped(source, node.character());
        return;
    default:
        break;
    }
    // Text, and every construct shown as typed: images, embeds, wiki links,
    // strikes, highlights, formulas and links to other kinds of address.
    out += escaped(source, node.range);
}

} // namespace

QString inlineMarkup(const QString &text)
{
    QString out;
    // How far `text` has been written. Gaps before nodes and the tail after the last one are
    // copied escaped, so nothing the parser passes over is lost; this relies on nodes coming in
    // text order without overlap.
    qint64 at = 0;
    for (const InlineNode &node : DazidozeRizova::InlineParser::parse(text)) {
        if (node.range.location > at)
            out += escaped(text, {at, node.range.location - at});
        appendInline(node, text, out);
        at = node.range.end();
    }
    if (at < text.size())
        out += escaped(text, {at, text.size() - at});
    return out;
}

bool isOpenableLink(const QUrl &url)
{
    // An address without a scheme, such as a bare host name, has an empty one here and is refused.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"mailto");
}

// The lookup by raw name walks this list too, so a template left out is neither offered nor found.
QList<SummaryTemplate> allTemplates()
{
    return {SummaryTemplate::general, SummaryTemplate::oneToOne, SummaryTemplate::userInterview,
            SummaryTemplate::sales, SummaryTemplate::brainstorm};
}

QString templateRawValue(SummaryTemplate t)
{
    switch (t) {
    case SummaryTemplate::general: return QStringLiteral("general");
    case SummaryTemplate::oneToOne: return QStringLiteral("oneToOne");
    case SummaryTemplate::userInterview: return QStringLiteral("userInterview");
    case SummaryTemplate::sales: return QStringLiteral("sales");
    case SummaryTemplate::brainstorm: return QStringLiteral("brainstorm");
    }
    // Reached by a value that has no case above; the title and the symbol fall back to empty in
    // the same way.
    return {};
}

std::optional<SummaryTemplate> templateFromRawValue(const QString &raw)
{
    for (SummaryTemplate t : allTemplates())
        if (templateRawValue(t) == raw)
            return t;
    return std::nullopt;
}

QString templateTitle(SummaryTemplate t)
{
    switch (t) {
    case SummaryTemplate::general: return QStringLiteral("General");
    case SummaryTemplate::oneToOne: return QStringLiteral("1 to 1");
    case SummaryTemplate::userInterview: return QStringLiteral("User interview");
    case SummaryTemplate::sales: return QStringLiteral("Sales");
    case SummaryTemplate::brainstorm: return QStringLiteral("Brainstorm");
    }
    return {};
}

QString templateSymbol(SummaryTemplate t)
{
    switch (t) {
    case SummaryTemplate::general: return QStringLiteral("sparkles");
    case SummaryTemplate::oneToOne: return QStringLiteral("person.2.fill");
    case SummaryTemplate::userInterview: return QStringLiteral("person.fill");
    case SummaryTemplate::sales: return QStringLiteral("bag.fill");
    case SummaryTemplate::brainstorm: return QStringLiteral("lightbulb.fill");
    }
    return {};
}

QVariantList summaryOutline(const QList<NoteSummary::Section> &sections)
{
    QVariantList items;
    // Collected first, because a heading's index needs the bullet counts of the sections before
    // it. Sections with 2 and 1 bullets number as 1, 2, 3 and then 4, 5.
    QList<int> counts;
    for (const NoteSummary::Section &s : sections)
        counts.append(int(s.bullets.size()));
    for (int k = 0; k < sections.size(); ++k) {
        const int heading = headingIndex(counts, k);
        // A heading's markup stays empty: its title is handed on as plain text and is not parsed
        // for emphasis or links.
        items.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("heading")},
                                 {QStringLiteral("text"), sections[k].title},
                                 {QStringLiteral("markup"), QString()},
                                 {QStringLiteral("level"), 0},
                                 {QStringLiteral("index"), heading},
                                 {QStringLiteral("first"), k == 0}});
        for (int j = 0; j < sections[k].bullets.size(); ++j) {
            const SummaryBullet b = parseSummaryBullet(sections[k].bullets[j]);
            items.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("bullet")},
                                     {QStringLiteral("text"), b.text},
                                     {QStringLiteral("markup"), inlineMarkup(b.text)},
                                     {QStringLiteral("level"), b.level},
                                     {QStringLiteral("index"), heading + 1 + j},
                                     {QStringLiteral("first"), j == 0}});
        }
    }
    return items;
}

} // namespace NoteViewText

QVariantList NoteViewTextRules::markdownLines(const QString &markdown)
{
    QVariantList rows;
    // The kind goes out as a number, so reordering LineKind changes what QML receives. A spacer
    // has empty markup.
    for (const NoteViewText::MarkdownLine &line : NoteViewText::markdownLines(markdown))
        rows.append(QVariantMap{{QStringLiteral("kind"), int(line.kind)},
                                {QStringLiteral("label"), line.label},
                                {QStringLiteral("markup"), NoteViewText::inlineMarkup(line.text)}});
    return rows;
}

bool NoteViewTextRules::openLink(const QString &link)
{
    // Strict parsing makes a malformed address invalid instead of repairing it, and the check
    // below then refuses it.
    const QUrl url(link, QUrl::StrictMode);
    if (!NoteViewText::isOpenableLink(url))
        return false;
    return QDesktopServices::openUrl(url);
}

QVariantList NoteViewTextRules::templates()
{
    QVariantList list;
    for (NoteViewText::SummaryTemplate t : NoteViewText::allTemplates())
        list.append(QVariantMap{{QStringLiteral("value"), int(t)},
                                {QStringLiteral("title"), NoteViewText::templateTitle(t)},
                                {QStringLiteral("symbol"), NoteViewText::templateSymbol(t)}});
    return list;
}

QVariantList NoteViewTextRules::summaryOutline(const QVariantList &sections)
{
    QList<NoteSummary::Section> list;
    for (const QVariant &v : sections) {
        // A value that is no map, or lacks a key, gives an empty title or no bullets; the section
        // stays, and its heading still takes a place in the reading order.
        const QVariantMap m = v.toMap();
        NoteSummary::Section s;
        s.title = m.value(QStringLiteral("title")).toString();
        s.bullets = m.value(QStringLiteral("bullets")).toStringList();
        list.append(s);
    }
    return NoteViewText::summaryOutline(list);
}

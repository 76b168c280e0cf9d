/*
 * Writes blocks, inline nodes, tokens, block trees and parsed HTML as text. Source positions
 * appear as location+length without the text they cover; the HTML dump instead prints names,
 * attributes and text, and no positions. Blocks, tokens, tree nodes and list items take a line
 * each, while inline nodes share a line and put their children in braces, which works by inlines
 * and inlineNode calling each other. Enum names come from tables indexed by the enum's integer
 * value, so table order and enum order have to agree.
 */
#include "CaseDump.h"

#include <QStringList>

#include <algorithm>

using namespace DazidozeRizova;

namespace CaseDump {

// The second number is a length, not an end: location 4 and length 3 give "4+3".
QString range(TextRange r) { return QStringLiteral("%1+%2").arg(r.location).arg(r.length); }

namespace {

// Ranges 0+1 and 5+1 give "[0+1,5+1]"; an empty list still gives "[]", so a node without markers
// shows as such.
QString markers(const QList<TextRange> &ms)
{
    QStringList parts;
    for (const TextRange &m : ms)
        parts.append(range(m));
    return QStringLiteral("[") + parts.join(u',') + u']';
}

const char *blockKindName(BlockKind k)
{
    // The index isn't checked, so a kind added to BlockKind needs its name here at the same
    // position.
    static const char *names[] = {"paragraph", "heading", "blockquote", "list", "fencedCode",
                                  "blockLatex", "table", "thematicBreak", "blank"};
    return names[int(k)];
}

QString inlineNode(const InlineNode &n)
{
    using K = InlineNode::Kind;
    QString out;
    switch (n.kind) {
    case K::text:
        return QStringLiteral("text@") + range(n.range);
    case K::code:
        out = QStringLiteral("code@%1 content=%2").arg(range(n.range), range(n.content()));
        break;
    case K::emphasis: {
        const char *kind = n.emphasisKind == EmphasisKind::italic ? "italic"
            : n.emphasisKind == EmphasisKind::bold                ? "bold"
                                                                  : "boldItalic";
        out = QStringLiteral("%1@%2 m=%3").arg(QLatin1String(kind), range(n.range), markers(n.markers));
        break;
    }
    case K::link:
        out = QStringLiteral("link@%1 text=%2 url=%3 m=%4")
                  .arg(range(n.range), range(n.textRange()), range(n.url), markers(n.markers));
        break;
    case K::image:
        out = QStringLiteral("image@%1 alt=%2 url=%3 m=%4")
                  .arg(range(n.range), range(n.alt()), range(n.url), markers(n.markers));
        break;
    case K::wikiLink:
        out = QStringLiteral("wikiLink@%1 name=%2").arg(range(n.range), range(n.name()));
        // The id is optional and is dereferenced only when present; without one the line has no id
        // part.
        if (n.id)
            out += QStringLiteral(" id=") + range(*n.id);
        out += QStringLiteral(" m=") + markers(n.markers);
        break;
    case K::imageEmbed:
        out = QStringLiteral("imageEmbed@%1 target=%2 m=%3").arg(range(n.range), range(n.target()), markers(n.markers));
        break;
    case K::strikethrough:
        out = QStringLiteral("strikethrough@%1 m=%2").arg(range(n.range), markers(n.markers));
        break;
    case K::highlight:
        out = QStringLiteral("highlight@%1 m=%2").arg(range(n.range), markers(n.markers));
        break;
    case K::inlineLatex:
        out = QStringLiteral("inlineLatex@%1 content=%2 m=%3").arg(range(n.range), range(n.content()), markers(n.markers));
        break;
    case K::escape:
        out = QStringLiteral("escape@%1 char=%2 m=%3").arg(range(n.range), range(n.character()), markers(n.markers));
        break;
    }
    // Children go back through inlines, so the dump recurses once per nesting level and uses call
    // stack in step with the depth.
    if (!n.children.isEmpty())
        out += QStringLiteral(" {") + inlines(n.children) + u'}';
    return out;
}

const char *tokenKindName(MarkdownTokenKind k)
{
    // Here boldItalic comes before bold; putting the names in a tidier order would mislabel
    // tokens.
    static const char *names[] = {"italic", "boldItalic", "bold", "link", "wikiLink", "heading",
                                  "blockquote", "codeBlock", "inlineCode", "blockLatex", "inlineLatex",
                                  "imageEmbed", "imageLink", "strikethrough", "highlight", "table",
                                  "backslashEscape"};
    return names[int(k)];
}

} // namespace

QString blocks(const QList<Block> &bs)
{
    QStringList lines;
    for (const Block &b : bs)
        lines.append(QStringLiteral("%1 %2").arg(QLatin1String(blockKindName(b.kind)), range(b.range)));
    return lines.join(u'\n');
}

QString inlines(const QList<InlineNode> &nodes)
{
    QStringList parts;
    for (const InlineNode &n : nodes)
        parts.append(inlineNode(n));
    return parts.join(u' ');
}

QString tokens(const QList<MarkdownToken> &ts)
{
    QStringList lines;
    for (const MarkdownToken &t : ts)
        lines.append(QStringLiteral("%1@%2 content=%3 m=%4")
                         .arg(QLatin1String(tokenKindName(t.kind)), range(t.range), range(t.contentRange),
                              markers(t.markerRanges)));
    return lines.join(u'\n');
}

QString tree(const QList<BlockNode> &nodes)
{
    // Indexed by BlockNode::Kind, not BlockKind, so it is a table of its own: index 4 is codeBlock
    // here and fencedCode in blockKindName.
    static const char *names[] = {"paragraph", "heading", "blockquote", "list", "codeBlock",
                                  "blockLatex", "table", "thematicBreak", "blank"};
    QStringList lines;
    for (const BlockNode &b : nodes) {
        QString line = QStringLiteral("%1@%2").arg(QLatin1String(names[int(b.kind)]), range(b.range));
        if (b.kind == BlockNode::Kind::heading)
            line += QStringLiteral(" level=%1 m=%2").arg(b.level).arg(markers(b.markers));
        if (!b.inlines.isEmpty())
            line += QStringLiteral(" {") + inlines(b.inlines) + u'}';
        lines.append(line);
        for (const ListItem &item : b.items) {
            QString it = QStringLiteral("  item@%1 marker=%2").arg(range(item.range), range(item.marker));
            // An ordered item without a number prints number=-1, which keeps it apart from an
            // unordered item, where the field is left out.
            if (item.ordered)
                it += QStringLiteral(" number=%1").arg(item.number.value_or(-1));
            // The checked state shows only together with a checkbox range, as in "box=2+3
            // checked".
            if (item.checkbox)
                it += QStringLiteral(" box=%1%2").arg(range(*item.checkbox), item.checked ? QStringLiteral(" checked") : QString());
            it += QStringLiteral(" indent=%1 content=%2").arg(item.indent).arg(range(item.contentRange));
            if (!item.inlines.isEmpty())
                it += QStringLiteral(" {") + inlines(item.inlines) + u'}';
            lines.append(it);
        }
    }
    return lines.join(u'\n');
}

QString htmlTree(const HTMLToMarkdownConverter::Node &root)
{
    QStringList lines;
    struct Item {
        const HTMLToMarkdownConverter::Node *node;
        int depth;
    };
    // An explicit stack replaces recursion, so deeply nested HTML costs heap and not call stack.
    // Children are pushed last to first because takeLast removes the newest entry, which yields
    // document order. The root itself isn't printed, and its children start at depth 0. The
    // pointers are borrowed from the tree, which must stay unchanged during the walk.
    QList<Item> pending;
    for (auto it = root.children.rbegin(); it != root.children.rend(); ++it)
        pending.append({it->get(), 0});
    while (!pending.isEmpty()) {
        const Item item = pending.takeLast();
        const QString indent(item.depth * 2, u' ');
        if (item.node->isText() && !item.node->text.isEmpty()) {
            lines.append(indent + u'"' + item.node->text + u'"');
            continue;
        }
        // Sorting makes the line independent of the order in which attrs yields its keys, so equal
        // attributes give equal text.
        QStringList keys = item.node->attrs.keys();
        std::sort(keys.begin(), keys.end());
        QString line = indent + u'<' + item.node->name;
        for (const QString &k : keys)
            line += u' ' + k + QStringLiteral("=\"") + item.node->attrs.value(k) + u'"';
        lines.append(line + u'>');
        for (auto it = item.node->children.rbegin(); it != item.node->children.rend(); ++it)
            pending.append({it->get(), item.depth + 1});
    }
    return lines.join(u'\n');
}

} // namespace CaseDump

/*
 * Converts HTML to Markdown by rendering the node tree that the reader builds. The block walk
 * gathers runs of inline nodes into paragraphs, renders block elements on their own and joins the
 * results with blank lines; the inline walk adds emphasis, code and link marks and escapes plain
 * text. List items take a path of their own, because they mix text, blocks and nested lists that
 * need different indentation. The functions pass strings upward and share no state, and a block
 * renderer that returns nullopt asks its caller to treat the node as inline.
 */
#include "HTMLToMarkdownConverter.h"

#include <QStringList>

namespace DazidozeRizova {

using Node = HTMLToMarkdownConverter::Node;

namespace {

// Rendering recurses along the tree; the reader caps its depth, so the
// recursion is bounded too.

QString renderBlocks(const std::vector<std::unique_ptr<Node>> &nodes);
std::optional<QString> renderBlock(const Node &node);
QString renderInline(const Node &node);
QString renderList(const Node &list, bool ordered, int depth);
QString renderListItem(const Node &item, bool ordered, qint64 number, int depth);

// Visits the nodes below the given one in document order, without recursion and without the node
// itself. Children are pushed in reverse so that the first is popped first: for a containing b,
// followed by c, the order is a, b, c. A visitor that returns false ends the whole walk.
template<typename Visit>
void walkDescendants(const Node &node, Visit visit)
{
    std::vector<const Node *> pending;
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        const Node *current = pending.back();
        pending.pop_back();
        if (!visit(*current))
            return;
        for (auto it = current->children.rbegin(); it != current->children.rend(); ++it)
            pending.push_back(it->get());
    }
}

// The result points into the tree, or is null when no element matches, and is valid only while the
// tree lives.
const Node *firstDescendant(const Node &node, const QString &name)
{
    const Node *found = nullptr;
    walkDescendants(node, [&](const Node &n) {
        if (!n.isText() && n.name == name) {
            found = &n;
            return false;
        }
        return true;
    });
    return found;
}

QList<const Node *> descendants(const Node &node, const QString &name)
{
    QList<const Node *> found;
    walkDescendants(node, [&](const Node &n) {
        if (!n.isText() && n.name == name)
            found.append(&n);
        return true;
    });
    return found;
}

const Node *findCheckbox(const Node &node)
{
    const Node *found = nullptr;
    walkDescendants(node, [&](const Node &n) {
        if (n.name == u"input" && n.attrs.value(QStringLiteral("type")).toLower() == u"checkbox") {
            found = &n;
            return false;
        }
        return true;
    });
    return found;
}

// The attribute counts when it has no value or says "checked" or "true"; another value, such as
// "false", leaves the box empty.
bool isChecked(const Node &input)
{
    auto it = input.attrs.constFind(QStringLiteral("checked"));
    if (it == input.attrs.constEnd())
        return false;
    const QString v = it->toLower();
    return v.isEmpty() || v == u"checked" || v == u"true";
}

// Empty lines get no prefix, so the output gains no lines made only of blanks.
QString indentLines(const QString &text, const QString &prefix)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (!line.isEmpty())
            line.prepend(prefix);
    return lines.join(u'\n');
}

QString renderInlineChildren(const std::vector<std::unique_ptr<Node>> &children)
{
    QString out;
    for (const auto &child : children)
        out += renderInline(*child);
    return out;
}

template<typename Nodes>
QString renderInlineList(const Nodes &nodes)
{
    QString out;
    for (const Node *node : nodes)
        out += renderInline(*node);
    return out;
}

bool isHeadingName(const QString &name)
{
    return name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6';
}

QString renderInline(const Node &node)
{
    // Collapsing must come first: it turns a tab or line break into the single space that
    // escapeMarkdown looks for after a leading "#" or "-".
    if (node.isText())
        return HTMLToMarkdownConverter::escapeMarkdown(HTMLToMarkdownConverter::collapseWhitespace(node.text));
    const QString &name = node.name;
    if (name == u"strong" || name == u"b")
        return QStringLiteral("**") + renderInlineChildren(node.children) + QStringLiteral("**");
    if (name == u"em" || name == u"i")
        return u'*' + renderInlineChildren(node.children) + u'*';
    if (name == u"del" || name == u"s" || name == u"strike")
        return QStringLiteral("~~") + renderInlineChildren(node.children) + QStringLiteral("~~");
    if (name == u"mark")
        return QStringLiteral("==") + renderInlineChildren(node.children) + QStringLiteral("==");
    // Takes the raw text, since backslash escapes would appear literally inside a code span.
    if (name == u"code")
        return u'`' + HTMLToMarkdownConverter::textContent(node) + u'`';
    // Two spaces before the line break make it a hard break in Markdown.
    if (name == u"br")
        return QStringLiteral("  \n");
    if (name == u"a") {
        const QString children = renderInlineChildren(node.children);
        const QString href = node.attrs.value(QStringLiteral("href"));
        // An anchor without a target keeps its content and loses only the link.
        if (href.isEmpty())
            return children;
        return u'[' + children + QStringLiteral("](") + HTMLToMarkdownConverter::linkDestination(href) + u')';
    }
    // A checkbox leaves no text here; renderListItem turns it into the item's marker.
    if (name == u"input" || name == u"head" || name == u"style" || name == u"script" || name == u"title")
        return QString();
    // An element without a rule is transparent: its children appear without marks of its own.
    return renderInlineChildren(node.children);
}

QString renderPre(const Node &pre)
{
    // The inner code element supplies both class and text; without one, the pre element itself
    // serves.
    const Node *code = firstDescendant(pre, QStringLiteral("code"));
    if (!code)
        code = &pre;
    QString language;
    // The first class with the prefix wins, so "hljs language-cpp" gives "cpp"; 9 is the length of
    // "language-".
    for (QStringView piece : QStringView(code->attrs.value(QStringLiteral("class"))).split(u' ', Qt::SkipEmptyParts)) {
        if (piece.startsWith(u"language-")) {
            language = piece.mid(9).toString();
            break;
        }
    }
    QString text = HTMLToMarkdownConverter::textContent(*code);
    // One line break at each end belongs to the markup, as the fences bring their own. Further
    // ones are part of the code and stay.
    if (text.startsWith(u'\n'))
        text.remove(0, 1);
    if (text.endsWith(u'\n'))
        text.chop(1);
    return QStringLiteral("```") + language + u'\n' + text + QStringLiteral("\n```");
}

QString renderTable(const Node &table)
{
    QList<QStringList> rows;
    for (const Node *tr : descendants(table, QStringLiteral("tr"))) {
        QStringList cells;
        for (const auto &child : tr->children) {
            if (child->name != u"td" && child->name != u"th")
                continue;
            QString cell = renderInlineChildren(child->children).trimmed();
            // A raw pipe would start a new cell, and a line break, which a "br" produces, would
            // end the row.
            cell.replace(u'|', QStringLiteral("\\|"));
            cell.replace(u'\n', u' ');
            cells.append(cell);
        }
        if (!cells.isEmpty())
            rows.append(cells);
    }
    if (rows.isEmpty())
        return QString();
    // Short rows are filled with empty cells up to the widest one: rows of two and three cells
    // both come out with three.
    qsizetype width = 0;
    for (const QStringList &row : rows)
        width = qMax(width, row.size());
    QStringList lines;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList row = rows[r];
        row.resize(width);
        lines.append(QStringLiteral("| ") + row.join(QStringLiteral(" | ")) + QStringLiteral(" |"));
        // The first row becomes the header whether it held "th" or "td" cells, as a Markdown table
        // cannot do without one.
        if (r == 0) {
            QStringList dashes(width, QStringLiteral("---"));
            lines.append(u'|' + dashes.join(u'|') + u'|');
        }
    }
    return lines.join(u'\n');
}

// Nullopt means "not a block", so the caller renders the node inline. An empty string means a
// block that leaves no output but still separates the text around it.
std::optional<QString> renderBlock(const Node &node)
{
    if (node.isText())
        return std::nullopt;
    const QString &name = node.name;
    const auto inlineContent = [&] { return renderInlineChildren(node.children).trimmed(); };
    // The digit of the name gives the number of hashes: "h3" yields '3' - '0' = 3.
    if (isHeadingName(name))
        return QString(name[1].unicode() - u'0', u'#') + u' ' + inlineContent();
    if (name == u"p")
        return inlineContent();
    if (name == u"hr")
        return QStringLiteral("----");
    if (name == u"ul" || name == u"ol")
        return renderList(node, name == u"ol", 0);
    if (name == u"blockquote") {
        QStringList lines = renderBlocks(node.children).split(u'\n');
        // Empty lines get a bare ">" because an unmarked line would split the quote in two.
        for (QString &line : lines)
            line = line.isEmpty() ? QStringLiteral(">") : QStringLiteral("> ") + line;
        return lines.join(u'\n');
    }
    if (name == u"pre")
        return renderPre(node);
    if (name == u"table")
        return renderTable(node);
    if (name == u"div" || name == u"html" || name == u"body")
        return renderBlocks(node.children);
    if (name == u"head" || name == u"style" || name == u"script" || name == u"title")
        return QString();
    return std::nullopt;
}

// At most one of the two buffers is in use at a time: an "li" flushes the inline text before it is
// added, and other content flushes the collected items. That keeps the output in document order
// and makes the order of the two final flushes irrelevant.
QString renderBlocks(const std::vector<std::unique_ptr<Node>> &nodes)
{
    QStringList blocks;
    QString inlineBuffer;
    QStringList strayItems;
    const auto finishInline = [&] {
        const QString t = inlineBuffer.trimmed();
        if (!t.isEmpty())
            blocks.append(t);
        inlineBuffer.clear();
    };
    const auto finishItems = [&] {
        if (!strayItems.isEmpty())
            blocks.append(strayItems.join(u'\n'));
        strayItems.clear();
    };
    for (const auto &child : nodes) {
        const Node &node = *child;
        if (node.isText()) {
            if (!strayItems.isEmpty()) {
                // White space between items outside a list must not end their run, or each would
                // become a list of its own.
                if (node.text.trimmed().isEmpty())
                    continue;
                finishItems();
            }
            inlineBuffer += renderInline(node);
        } else if (node.name == u"li") {
            finishInline();
            strayItems.append(renderListItem(node, false, 1, 0));
        } else {
            finishItems();
            const std::optional<QString> block = renderBlock(node);
            // Inline elements join the text around them, so "a <b>b</b> c" stays one paragraph.
            if (!block) {
                inlineBuffer += renderInline(node);
            } else {
                finishInline();
                if (!block->isEmpty())
                    blocks.append(*block);
            }
        }
    }
    finishInline();
    finishItems();
    return blocks.join(QStringLiteral("\n\n"));
}

QString renderList(const Node &list, bool ordered, int depth)
{
    qint64 counter = 0;
    if (ordered) {
        bool ok = false;
        const qint64 start = list.attrs.value(QStringLiteral("start")).toLongLong(&ok);
        // The counter is raised before use and so starts one lower: start="5" sets 4 and the first
        // item gets 5. Without a readable start the numbering begins at 1.
        if (ok)
            counter = start - 1;
    }
    QStringList items;
    for (const auto &child : list.children) {
        // Other children, such as the white space between items, are skipped and use up no number.
        if (child->name != u"li")
            continue;
        ++counter;
        items.append(renderListItem(*child, ordered, counter, depth));
    }
    return items.join(u'\n');
}

// The parts of one list item while its children are walked. The pending nodes are borrowed from
// the tree and form the current inline run; text is what goes on the marker's line, and the blocks
// and nested lists follow below it.
struct ItemState {
    QList<const Node *> pending;
    std::optional<QString> text;
    QStringList blocks;
    QStringList nestedLists;
};

void finishPending(ItemState &state)
{
    // The first run with content becomes the text beside the marker and later ones become separate
    // blocks. A run of white space only is dropped.
    const QString rendered = renderInlineList(state.pending).trimmed();
    state.pending.clear();
    if (rendered.isEmpty())
        return;
    if (!state.text)
        state.text = rendered;
    else
        state.blocks.append(rendered);
}

void walkItemChildren(const Node &parent, ItemState &state, int depth)
{
    for (const auto &child : parent.children) {
        const Node &node = *child;
        const QString &name = node.name;
        if (name == u"ul" || name == u"ol") {
            // The open run must be closed before a nested list or block is stored, or text from
            // both sides of it would be joined.
            finishPending(state);
            const QString nested = renderList(node, name == u"ol", depth + 1);
            if (!nested.isEmpty())
                state.nestedLists.append(nested);
        } else if (name == u"div") {
            // A div adds no level of its own: its children go into the same state at the same
            // depth.
            walkItemChildren(node, state, depth);
        } else if (name == u"p" || name == u"blockquote" || name == u"pre" || name == u"table" || name == u"hr"
                   || isHeadingName(name)) {
            finishPending(state);
            const std::optional<QString> block = renderBlock(node);
            if (block && !block->isEmpty())
                state.blocks.append(*block);
        } else {
            state.pending.append(&node);
        }
    }
}

QString renderListItem(const Node &item, bool ordered, qint64 number, int depth)
{
    // One tab for each level of nesting.
    const QString indent(depth, u'\t');
    QString marker;
    const Node *checkbox = findCheckbox(item);
    if (checkbox)
        marker = isChecked(*checkbox) ? QStringLiteral("- [x] ") : QStringLiteral("- [ ] ");
    else
        marker = ordered ? QString::number(number) + QStringLiteral(". ") : QStringLiteral("- ");

    ItemState state;
    walkItemChildren(item, state, depth);
    finishPending(state);
    // An item made only of blocks would leave its marker alone on the line, so the first block
    // moves up. Two paragraphs a and b give "- a", an empty line, and b indented by two spaces.
    if (!state.text && !state.blocks.isEmpty())
        state.text = state.blocks.takeFirst();
    QString text = state.text.value_or(QString());
    if (!checkbox && !ordered) {
        // A box typed as plain text has been escaped by now, so "[ ] " arrives as "\[ \] ", which
        // is the six characters removed below. Changing the escaping of brackets means changing
        // these patterns as well.
        if (text.startsWith(u"\\[ \\] ")) {
            marker = QStringLiteral("- [ ] ");
            text.remove(0, 6);
        } else if (text.startsWith(u"\\[x\\] ") || text.startsWith(u"\\[X\\] ")) {
            marker = QStringLiteral("- [x] ");
            text.remove(0, 6);
        }
    }
    // Later lines must align with the text behind the marker: two spaces for "- ", four for "10.
    // ", six for "- [x] ".
    const QString continuation = indent + QString(marker.size(), u' ');
    QString out = indent + marker;
    // Splitting an empty string still yields one element, so front() is valid for an item without
    // text.
    const QStringList lines = text.split(u'\n');
    out += lines.front();
    for (qsizetype i = 1; i < lines.size(); ++i)
        out += lines[i].isEmpty() ? QStringLiteral("\n") : u'\n' + continuation + lines[i];
    for (const QString &block : state.blocks)
        out += QStringLiteral("\n\n") + indentLines(block, continuation);
    // Nested lists were rendered one level deeper and already carry their tabs, so no continuation
    // is added.
    for (const QString &nested : state.nestedLists)
        out += u'\n' + nested;
    return out;
}

bool isUnbalanced(QStringView href)
{
    qint64 depth = 0;
    for (QChar c : href) {
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // Equal counts are not enough: ")(" fails here at once, because the closing one has no
            // partner before it.
            if (depth == 0)
                return true;
            --depth;
        }
    }
    return depth != 0;
}

QString percentEncoded(QChar c)
{
    QString out;
    // Each UTF-8 byte is written as two digits: a space gives "%20", a tab "%09" through the
    // padding, and a no-break space "%C2%A0".
    for (char byte : QString(c).toUtf8())
        out += u'%' + QString::number(uchar(byte), 16).toUpper().rightJustified(2, u'0');
    return out;
}

} // namespace

// The text is returned as parsed, with white space kept and nothing escaped, which code needs.
QString HTMLToMarkdownConverter::textContent(const Node &node)
{
    if (node.isText())
        return node.text;
    QString out;
    walkDescendants(node, [&](const Node &n) {
        if (n.isText())
            out += n.text;
        return true;
    });
    return out;
}

// A run at either end also leaves one space, because it may separate this text from a neighbouring
// element; callers trim the joined result.
QString HTMLToMarkdownConverter::collapseWhitespace(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool inSpace = false;
    for (QChar c : text) {
        if (c.isSpace()) {
            if (!inSpace)
                out += u' ';
            inSpace = true;
        } else {
            out += c;
            inSpace = false;
        }
    }
    return out;
}

// First defuses what would be a block marker at the start of the text, then escapes inline marks
// in the remainder. The start is treated this way even when the text follows other inline content,
// since the position in the line is not known here.
QString HTMLToMarkdownConverter::escapeMarkdown(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    qsizetype i = 0;
    const qsizetype n = text.size();
    qsizetype hashes = 0;
    while (hashes < n && text[hashes] == u'#')
        ++hashes;
    qsizetype digits = 0;
    while (digits < n && text[digits].isDigit())
        ++digits;
    // The same rule as isHeadingLine. One backslash is enough: "## a" becomes "\## a", which no
    // longer begins with a hash.
    if (hashes >= 1 && hashes <= 6 && hashes < n && text[hashes] == u' ') {
        out += QStringLiteral("\\#");
        i = 1;
    } else if (n > 0 && text[0] == u'>') {
        out += QStringLiteral("\\>");
        i = 1;
    } else if (n > 1 && (text[0] == u'-' || text[0] == u'*' || text[0] == u'+') && text[1] == u' ') {
        out += u'\\';
        out += text[0];
        // Moving past the character already written keeps the loop below from writing it a second
        // time.
        i = 1;
    } else if (digits > 0 && digits < n && (text[digits] == u'.' || text[digits] == u')')
               && (digits + 1 == n || text[digits + 1] == u' ')) {
        // "1. x" becomes "1\. x", while "3.14" is left alone because a digit follows the dot. A
        // number that ends the text, as in "1.", is escaped too, since the next node may begin
        // with a space.
        out += text.left(digits);
        out += u'\\';
        out += text[digits];
        i = digits + 1;
    }
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'*' || c == u'_' || c == u'`' || c == u'[' || c == u']')
            out += u'\\';
        out += c;
    }
    return out;
}

QString HTMLToMarkdownConverter::linkDestination(QStringView href)
{
    bool hasSpace = false;
    for (QChar c : href)
        hasSpace = hasSpace || c.isSpace();
    // Balanced parentheses can stay, so "a_(b)" is unchanged while "a(b" becomes "a%28b". In a
    // target with white space they are encoded as well.
    const bool encodeParens = hasSpace || isUnbalanced(href);
    // Percent-encoding keeps the destination one the inline parser reads
    // back whole; a backslash or backtick would start an escape or a code
    // span there and break the link.
    QString out;
    out.reserve(href.size());
    for (QChar c : href) {
        if (c.isSpace() || c == u'\\' || c == u'`' || (encodeParens && (c == u'(' || c == u')')))
            out += percentEncoded(c);
        else
            out += c;
    }
    return out;
}

std::optional<QString> HTMLToMarkdownConverter::convert(const QString &html)
{
    bool sawTag = false;
    const std::unique_ptr<Node> root = parse(html, sawTag);
    // Input without a tag yields nothing, so the caller can tell plain text from converted markup;
    // markup that renders to nothing gives the same answer.
    if (!sawTag)
        return std::nullopt;
    const QString markdown = renderBlocks(root->children).trimmed();
    if (markdown.isEmpty())
        return std::nullopt;
    return markdown;
}

} // namespace DazidozeRizova

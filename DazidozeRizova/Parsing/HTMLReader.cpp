// The reading half of HTMLToMarkdownConverter: HTML text to a node tree.
#include "HTMLToMarkdownConverter.h"

#include <QRegularExpression>

namespace DazidozeRizova {

using Node = HTMLToMarkdownConverter::Node;

// Default destruction would call itself once per level of nesting and could exhaust the stack.
HTMLToMarkdownConverter::Node::~Node()
{
    // Pasted HTML can nest deeply; release it level by level on the heap.
    std::vector<std::unique_ptr<Node>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        // The children move to the pending list before their parent is released, so the parent's
        // own destructor finds nothing left to descend into.
        for (auto &child : node->children)
            pending.push_back(std::move(child));
        node->children.clear();
    }
}

// Elements that hold no content. parse does not keep them open; otherwise the text after a "br"
// would become its child.
const QSet<QString> &HTMLToMarkdownConverter::voidElements()
{
    static const QSet<QString> names{
        QStringLiteral("br"), QStringLiteral("hr"), QStringLiteral("img"), QStringLiteral("input"),
        QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("source"), QStringLiteral("col"),
        QStringLiteral("area"), QStringLiteral("base"), QStringLiteral("wbr"), QStringLiteral("embed"),
        QStringLiteral("param"), QStringLiteral("track"),
    };
    return names;
}

namespace {

const QRegularExpression &attributePattern()
{
    // Group 1 is the name; the value is in group 2 in double quotes, 3 in single quotes or 4
    // unquoted. The value part is optional, so a bare "checked" matches too.
    static const QRegularExpression pattern(
        QStringLiteral("([a-zA-Z_:][-a-zA-Z0-9_:.]*)\\s*(?:=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+)))?"));
    Q_ASSERT(pattern.isValid());
    return pattern;
}

const QHash<QString, QString> &namedEntities()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("nbsp"), QStringLiteral(" ")}, {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")}, {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("amp"), QStringLiteral("&")},
    };
    return table;
}

// Reads digits in base 10 or 16 and yields nothing for input that is no valid code point. "41" in
// base 16 gives 4 * 16 + 1 = 65, the letter A.
std::optional<char32_t> readNumber(QStringView digits, int base)
{
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        int d = -1;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (base == 16 && u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (base == 16 && u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * quint64(base) + quint64(d);
        // Checking after each digit keeps the next multiplication far inside 64 bits, however long
        // the input is.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // Surrogates and values above the Unicode range are no characters of their own.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return char32_t(value);
}

void append(Node &parent, std::unique_ptr<Node> node) { parent.children.push_back(std::move(node)); }

// A text node is made with an empty name, so comparisons with element names fail on it.
std::unique_ptr<Node> textNode(QString text)
{
    auto node = std::make_unique<Node>(QString());
    node->text = std::move(text);
    return node;
}

} // namespace

// Decodes in one pass and does not read its own output again: "&amp;lt;" becomes "&lt;", not "<".
QString HTMLToMarkdownConverter::decodeEntities(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (text[i] != u'&') {
            out += text[i++];
            continue;
        }
        qsizetype semi = -1;
        // The search for the semicolon is bounded, and another "&" or "<" ends it, so a stray
        // ampersand does not cause a walk through the rest of the text.
        for (qsizetype j = i + 1; j < n && j <= i + 32; ++j) {
            if (text[j] == u';') {
                semi = j;
                break;
            }
            if (text[j] == u'&' || text[j] == u'<')
                break;
        }
        std::optional<QString> replacement;
        if (semi > 0) {
            const QStringView name = text.mid(i + 1, semi - i - 1);
            if (name.startsWith(u'#')) {
                std::optional<char32_t> code;
                if (name.size() > 2 && (name[1] == u'x' || name[1] == u'X'))
                    code = readNumber(name.mid(2), 16);
                else if (name.size() > 1)
                    code = readNumber(name.mid(1), 10);
                if (code)
                    replacement = QString::fromUcs4(&*code, 1);
            } else {
                const QHash<QString, QString> &table = namedEntities();
                // The exact spelling is tried first, then lower case, which lets "&AMP;" through.
                auto it = table.constFind(name.toString());
                if (it == table.constEnd())
                    it = table.constFind(name.toString().toLower());
                if (it != table.constEnd())
                    replacement = *it;
            }
        }
        if (replacement) {
            out += *replacement;
            i = semi + 1;
        } else {
            // Only the ampersand is written; the characters behind it go through the loop as
            // ordinary text.
            out += u'&';
            ++i;
        }
    }
    return out;
}

// Stops at white space or a slash, so "br/" gives "br" and "IMG src=x" gives "img".
QString HTMLToMarkdownConverter::tagName(QStringView content)
{
    qsizetype i = 0;
    while (i < content.size() && !content[i].isSpace() && content[i] != u'/')
        ++i;
    return content.left(i).toString().toLower();
}

// The content must begin with the tag name, because only its length is cut off before matching.
QHash<QString, QString> HTMLToMarkdownConverter::parseAttributes(QStringView content, const QString &tagName)
{
    QHash<QString, QString> attrs;
    const QStringView rest = content.mid(qMin(content.size(), tagName.size()));
    if (rest.isEmpty())
        return attrs;
    auto it = attributePattern().globalMatch(rest);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QStringView value;
        // At most one of the three value groups takes part in a match. Without one the value stays
        // empty, but the attribute is still stored, so its presence can be tested.
        for (int cap = 2; cap <= 4; ++cap) {
            if (m.hasCaptured(cap)) {
                value = m.capturedView(cap);
                break;
            }
        }
        // A repeated attribute overwrites the earlier one.
        attrs.insert(m.captured(1).toLower(), decodeEntities(value));
    }
    return attrs;
}

// The stack holds the open elements with the root at the bottom; the tree owns the nodes and the
// stack only points at them. The flag is set but not reset here, so the caller must start it at
// false.
std::unique_ptr<Node> HTMLToMarkdownConverter::parse(QStringView html, bool &sawTag)
{
    auto root = std::make_unique<Node>(QStringLiteral("#root"));
    std::vector<Node *> stack{root.get()};
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        if (html[i] != u'<') {
            qsizetype j = html.indexOf(u'<', i);
            if (j < 0)
                j = n;
            QString text = decodeEntities(html.mid(i, j - i));
            if (!text.isEmpty())
                append(*stack.back(), textNode(std::move(text)));
            i = j;
            continue;
        }
        if (html.mid(i, 4) == u"<!--") {
            // The shortest complete comment has seven characters. With fewer left it cannot close,
            // and like other unclosed comments it drops the rest of the input.
            if (i + 6 >= n)
                break;
            const qsizetype close = html.indexOf(u"-->", i + 4);
            if (close < 0)
                break;
            i = close + 3;
            continue;
        }
        if (i == n - 1) {
            append(*stack.back(), textNode(QStringLiteral("<")));
            break;
        }
        // Declarations and processing instructions are skipped without setting sawTag, so they do
        // not count as markup by themselves.
        if (html[i + 1] == u'!' || html[i + 1] == u'?') {
            const qsizetype close = html.indexOf(u'>', i + 1);
            if (close < 0)
                break;
            i = close + 1;
            continue;
        }
        const qsizetype close = html.indexOf(u'>', i + 1);
        // Without a closing ">" the remainder is kept as text, "<" included.
        if (close < 0) {
            append(*stack.back(), textNode(decodeEntities(html.mid(i))));
            break;
        }
        QStringView content = html.mid(i + 1, close - i - 1);
        sawTag = true;
        i = close + 1;
        if (content.startsWith(u'/')) {
            const QString name = tagName(content.mid(1));
            // An end tag closes the nearest open element of its name together with everything
            // opened inside it. For "<b><i>x</b>" the match is at k = 1, and only the root stays
            // open. A tag without a match is ignored, and k >= 1 protects the root.
            for (qsizetype k = qsizetype(stack.size()) - 1; k >= 1; --k) {
                if (stack[size_t(k)]->name == name) {
                    stack.resize(size_t(k));
                    break;
                }
            }
            continue;
        }
        const bool selfClosing = content.endsWith(u'/');
        if (selfClosing)
            content.chop(1);
        const QString name = tagName(content);
        const bool opens = !selfClosing && !voidElements().contains(name);
        // Past the depth cap an element that would hold content is dropped
        // and its content goes to the deepest open element instead.
        if (opens && qsizetype(stack.size()) > maximumDepth)
            continue;
        auto element = std::make_unique<Node>(name);
        element->attrs = parseAttributes(content, name);
        // The address is taken before ownership moves into the tree; the node stays where it is on
        // the heap, so the pointer remains valid on the stack.
        Node *raw = element.get();
        append(*stack.back(), std::move(element));
        if (opens)
            stack.push_back(raw);
    }
    // Elements still open at the end need no closing step, since they were attached to the tree
    // when they were read.
    return root;
}

} // namespace DazidozeRizova

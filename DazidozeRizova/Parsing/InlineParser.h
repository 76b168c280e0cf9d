#pragma once

#include "TextRange.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace DazidozeRizova {

enum class EmphasisKind { italic, bold, boldItalic };

// A node's marker ranges, at most four (a link's), held in the node itself:
// a long note has tens of thousands of nodes, and a list each would be as
// many allocations on every parse.
class InlineMarkers {
public:
    static constexpr qsizetype capacity = 4;
    InlineMarkers() = default;
    InlineMarkers(std::initializer_list<TextRange> ranges)
    {
        for (const TextRange &r : ranges)
            append(r);
    }
    void append(TextRange r)
    {
        Q_ASSERT(count < capacity);
        items[count++] = r;
    }
    qsizetype size() const { return count; }
    bool isEmpty() const { return count == 0; }
    const TextRange &operator[](qsizetype i) const { return items[i]; }
    TextRange value(qsizetype i) const { return i >= 0 && i < count ? items[i] : TextRange{}; }
    const TextRange *begin() const { return items; }
    const TextRange *end() const { return items + count; }
    TextRange *begin() { return items; }
    TextRange *end() { return items + count; }
    operator QList<TextRange>() const { return QList<TextRange>(begin(), end()); }
    friend bool operator==(const InlineMarkers &a, const InlineMarkers &b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    TextRange items[capacity];
    qsizetype count = 0;
};

// One inline node of a block's text. Every range indexes the parsed text; the
// fields a case does not use stay at their defaults, so equality compares
// exactly the payload of the case.
struct InlineNode {
    enum class Kind { text, code, emphasis, link, image, wikiLink, imageEmbed, strikethrough, highlight, inlineLatex, escape };

    Kind kind = Kind::text;
    EmphasisKind emphasisKind = EmphasisKind::italic; // emphasis only
    TextRange range;
    // code: content; link: textRange; image: alt; wikiLink: name;
    // imageEmbed: target; inlineLatex: content; escape: character.
    TextRange inner;
    TextRange url; // link, image
    std::optional<TextRange> id; // wikiLink
    InlineMarkers markers; // escape: its one marker
    QList<InlineNode> children; // emphasis, link, strikethrough, highlight

    TextRange content() const { return inner; }
    TextRange textRange() const { return inner; }
    TextRange alt() const { return inner; }
    TextRange name() const { return inner; }
    TextRange target() const { return inner; }
    TextRange character() const { return inner; }
    TextRange marker() const { return markers.value(0); }

    InlineNode shifted(qint64 by) const;

    friend bool operator==(const InlineNode &a, const InlineNode &b);
};

QList<InlineNode> shiftedNodes(const QList<InlineNode> &nodes, qint64 by);
void shiftNodesInPlace(QList<InlineNode> &nodes, qint64 by);

// The nodes parse() gives, handed over one at a time in text order with no
// tree built: a node with children (emphasis, link, strikethrough,
// highlight) comes as enter(), its children, then leave(), and arrives with
// its children list empty; every other node comes as leaf().
class InlineVisitor {
public:
    virtual ~InlineVisitor() = default;
    virtual void leaf(const InlineNode &node) = 0;
    virtual void enter(const InlineNode &node) = 0;
    virtual void leave(const InlineNode &node) = 0;
};

namespace InlineParser {

// The inline nodes of one block's text, in text order; together with their
// text gaps they cover the whole text. Every range is moved by `base`, for
// text taken from a longer one. Pure, any thread.
QList<InlineNode> parse(QStringView text, qint64 base = 0);

// The same nodes as parse(), handed to `visitor` as they are found.
void walk(QStringView text, InlineVisitor &visitor, qint64 base = 0);

// Tells a formula from prices such as "$5 and $10".
bool looksLikeLatex(QStringView content);

} // namespace InlineParser

} // namespace DazidozeRizova

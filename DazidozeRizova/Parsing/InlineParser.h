#pragma once

#include "TextRange.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace DazidozeRizova {

enum class EmphasisKind { italic, bold, boldItalic };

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
    QList<TextRange> markers; // escape: its one marker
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

namespace InlineParser {

// The inline nodes of one block's text, in text order; together with their
// text gaps they cover the whole text. Every range is moved by `base`, for
// text taken from a longer one. Pure, any thread.
QList<InlineNode> parse(QStringView text, qint64 base = 0);

// Tells a formula from prices such as "$5 and $10".
bool looksLikeLatex(QStringView content);

} // namespace InlineParser

} // namespace DazidozeRizova

#pragma once

#include "BlockNode.h"
#include "InlineParser.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace DazidozeRizova {

class HTMLText;

// Markdown to an HTML body fragment, for the rich-text flavour of a copy.
class MarkdownHTMLRenderer {
public:
    static QString render(const QString &markdown);

    static std::optional<QString> renderBlock(const BlockNode &block, QStringView source);
    static QString renderInlines(const QList<InlineNode> &nodes, QStringView source);
    static QString renderInline(const InlineNode &node, QStringView source);
    static QString renderBlockquote(const BlockNode &block, QStringView source);
    static QString renderList(const BlockNode &block, QStringView source);
    static QString renderCodeBlock(const BlockNode &block, QStringView source);
    static QString renderTable(const BlockNode &block, QStringView source);

    static QString escapeHTML(QStringView text);
    static QString stripQuoteMarkers(QStringView line);
    static QString fenceLanguage(QStringView fenceLine);

    // Only these destinations become links; anything else is written as text.
    static bool isSafeLinkDestination(QStringView url);

    MarkdownHTMLRenderer() = delete;

private:
    // Where a block's inlines come from: its nodes, or read from the source
    // as they are written (render, whose nodes are made without them).
    enum class Inlines { fromNodes, fromSource };
    class InlineWriter;

    static void appendBlock(const BlockNode &block, QStringView source, HTMLText &out, Inlines inlines = Inlines::fromNodes);
    static void appendInline(const InlineNode &node, QStringView source, HTMLText &out);
    static void appendOpening(const InlineNode &node, QStringView source, HTMLText &out);
    static void appendClosing(const InlineNode &node, QStringView source, HTMLText &out);
    static void appendInlinesOf(QStringView source, TextRange range, HTMLText &out);
    static void appendEscaped(QStringView text, HTMLText &out);
    static void appendBlockquote(const BlockNode &block, QStringView source, HTMLText &out);
    static void appendCodeBlock(const BlockNode &block, QStringView source, HTMLText &out);
    static void appendTable(const BlockNode &block, QStringView source, HTMLText &out);
};

} // namespace DazidozeRizova

#pragma once

#include <memory>

#include "AttributeRun.h"
#include "ImageEmbedReference.h"
#include "MarkdownASTStyler.h"
#include "MarkdownEditorConfiguration.h"
#include "Parsing/MarkdownTable.h"
#include "Parsing/MarkdownToken.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QStringView>

#include <functional>
#include <optional>

namespace DazidozeRizova {

class TablePictureCache;

// The token passes (formulas, images, tables), the full styling pass that
// runs them after the tree pass, and the caret queries of the selection
// handler. Plain functions of text, caret and configuration.
class MarkdownStyler {
public:
    using TableAlignment = MarkdownTable::Alignment;
    using Table = MarkdownTable;

    // What stands in for the text view's geometry until the editor supplies
    // its own: the text container's width and padding, absent without one.
    struct Layout {
        std::optional<qreal> containerWidth;
        qreal lineFragmentPadding = 0;
        qreal devicePixelRatio = 1;
    };

    struct StylingContext {
        QString text;
        QList<MarkdownToken> tokens;
        QList<MarkdownToken> codeTokens;
        QSet<qsizetype> activeTokenIndices;
        FontSpec baseFont;
        std::optional<Layout> layout;
        qreal baseDefaultLineHeight = 0;
        QColor codeBackgroundColor;
        FontSpec latexMarkerFont;
        MarkdownEditorConfiguration configuration;
        MarkdownASTStyler::WikiLinkIDLookup wikiLinkIDProvider;
        const TextMeasurer *measurer = nullptr;
        EmbeddedImageCache *imageCache = nullptr; // absent: no embeds are drawn
        TablePictureCache *tableCache = nullptr; // absent: every table is drawn afresh
        bool darkAppearance = false;
        // The ranges being restyled: tokens whose lines lie outside them are
        // skipped, as their runs would be clipped away. Absent: every token.
        std::optional<QList<TextRange>> scope;
        // Built once per pass on first use, so that finding a token's lines
        // or the heading around a formula never rescans the text or tokens.
        struct Index;
        mutable std::shared_ptr<const Index> index;
        const Index &lookup() const;
    };

    struct BaseStyle {
        FontSpec font;
        ParagraphStyleSpec paragraphStyle;
    };

    static std::optional<Table> parseTable(QStringView source);
    static QStringList splitTableRow(QStringView line);
    static QList<TableAlignment> parseTableAlignments(QStringView line);

    static BaseStyle baseFontAndParagraphStyle(const QString &fontName, qreal size,
                                               const MarkdownEditorConfiguration &configuration,
                                               const TextMeasurer &measurer);
    static Attributes baseAttributes(const FontSpec &font, const QColor &color, const ParagraphStyleSpec &paragraphStyle);
    static void muteMarkers(const QList<TextRange> &markers, const MarkdownEditorTheme &theme, AttributeRuns &into);

    // Each token pass appends its runs to `into`.
    static void styleBlockLatex(const StylingContext &context, AttributeRuns &into);
    static void styleInlineLatex(const StylingContext &context, AttributeRuns &into);
    static void styleImageEmbeds(const StylingContext &context, AttributeRuns &into);
    static void styleImageLinks(const StylingContext &context, AttributeRuns &into);
    static void styleTables(const StylingContext &context, AttributeRuns &into);
    static qreal tableAvailableWidth(const StylingContext &context);

    struct BlockImage {
        qint64 tokenLocation = 0;
        TextRange contentRange;
        QList<TextRange> markerRanges;
        QString leadText;
        std::shared_ptr<const Picture> image;
        ParagraphStyleSpec imageParagraphStyle;
        QRectF imageBounds;
        qreal paragraphSpacing = 0;
        qreal imageWidth = 0;
        qreal imageHeight = 0;
        TextRange paragraphRange;
        Attributes extraAttributes;
        QStringList markerTexts;
    };
    static void replaceBlockWithImage(const BlockImage &block, const StylingContext &context, AttributeRuns &runs);

    // A table as a picture: its cells are styled and measured now, and it
    // is drawn when its pixels are asked for.
    static std::shared_ptr<const Picture> renderTableImage(const Table &table, const FontSpec &baseFont,
                                                           const MarkdownEditorTheme &theme, const QColor &codeBackground,
                                                           const LatexRenderer &latex, const TextMeasurer &measurer);

    static std::optional<TextRange> activeBulletMarkerRange(qint64 caret, QStringView text);
    static std::optional<TextRange> activeTaskCheckboxRange(qint64 caret, QStringView text);
    static std::optional<TextRange> activeThematicBreakRange(qint64 caret, QStringView text);

    MarkdownStyler() = delete;
};

// Table pictures by source text, kept from pass to pass while the look
// they were drawn in stays the same: a table that did not change keeps its
// picture, so restyling it sets no new format and lays nothing out again.
class TablePictureCache {
public:
    struct Look {
        FontSpec font;
        MarkdownEditorTheme theme;
        QColor codeBackground;
        const LatexRenderer *latex = nullptr;
        const TextMeasurer *measurer = nullptr;
        friend bool operator==(const Look &, const Look &) = default;
    };
    // The picture drawn for this source in this look, or none.
    std::shared_ptr<const Picture> kept(const QString &source, const Look &look) const;
    std::shared_ptr<const Picture> picture(const QString &source, const Look &look,
                                           const std::function<std::shared_ptr<const Picture>()> &draw);

private:
    static constexpr qsizetype maximumPictures = 256;
    std::optional<Look> look;
    QHash<QString, std::shared_ptr<const Picture>> pictures;
};

// The text of one table cell with its inline markdown applied: segments in
// order, each with its own look, or a rendered formula.
struct TableCellSegment {
    QString text;
    FontSpec font;
    QColor foreground;
    std::optional<QColor> background;
    bool strikethrough = false;
    std::optional<LatexRenderResult> formula;
    friend bool operator==(const TableCellSegment &a, const TableCellSegment &b)
    {
        return a.text == b.text && a.font == b.font && a.foreground == b.foreground && a.background == b.background
            && a.strikethrough == b.strikethrough && a.formula.has_value() == b.formula.has_value();
    }
};
using TableCellText = QList<TableCellSegment>;

TableCellText tableCellText(const QString &cell, const FontSpec &cellFont, const FontSpec &baseFont,
                            const MarkdownEditorTheme &theme, const QColor &codeBackground, const LatexRenderer &latex);

// The full pass: runs for the dirty ranges of a text, clipped to them, each
// range first reset to the body attributes. The editor applies them in
// order inside one editing transaction.
struct FullStylingInput {
    QString text;
    QList<TextRange> dirtyRanges;
    QString fontName;
    qreal fontSize = 13;
    qint64 caret = -1;
    QSet<qsizetype> activeTokenIndices;
    MarkdownASTStyler::WikiLinkIDLookup wikiLinkIDProvider;
    std::optional<QList<MarkdownToken>> tokens; // absent: parsed through the cache
    MarkdownEditorConfiguration configuration;
    std::optional<MarkdownStyler::Layout> layout;
    const TextMeasurer *measurer = nullptr;
    EmbeddedImageCache *imageCache = nullptr;
    TablePictureCache *tableCache = nullptr;
};

struct FullStylingResult {
    Attributes typingAttributes;
    QList<TextRange> cleanedRanges;
    QList<TextRange> spellingOffRanges; // over whole runs, not clipped
    // Per cleaned range: the body attributes over it, then every run that
    // meets it, clipped.
    AttributeRuns applied;
};

FullStylingResult applyFullStyling(const FullStylingInput &input);
QList<TextRange> cleanedDirtyRanges(const QList<TextRange> &ranges);

// The attributes in force at one position after the runs are applied in
// order: what a test reads back.
Attributes attributesAt(const AttributeRuns &runs, qint64 position);

} // namespace DazidozeRizova

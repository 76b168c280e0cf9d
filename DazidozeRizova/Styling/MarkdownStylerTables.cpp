// Tables drawn as pictures: each cell's text in its looks, the grid, and
// the cache that keeps a table's picture while neither it nor the look changes.
#include "MarkdownStyler.h"

#include "Parsing/InlineParser.h"
#include "TextGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace DazidozeRizova {

// Looks a picture up without drawing it or changing the cache. The size test mirrors the one in
// `picture()`: at the limit the next call there clears everything, so a lookup here already
// answers null. Null also comes back for a different look, for an unknown source, and before the
// first look is set, since an empty optional equals no `Look`.
std::shared_ptr<const Picture> TablePictureCache::kept(const QString &source, const Look &wanted) const
{
    return look == wanted && pictures.size() < maximumPictures ? pictures.value(source) : nullptr;
}

std::shared_ptr<const Picture> TablePictureCache::picture(const QString &source, const Look &wanted,
                                                          const std::function<std::shared_ptr<const Picture>()> &draw)
{
    // Bounded: a long session's edited tables do not pile up.
    if (look != wanted || pictures.size() >= maximumPictures) {
        // Runs even when `source` itself is kept: with 256 entries, the next call empties the
        // table and draws that source again.
        pictures.clear();
        look = wanted;
    }
    // The reference stays in use across `draw()`, so `draw` must not add to or clear this cache; a
    // rehash would leave `slot` dangling.
    auto &slot = pictures[source];
    // A null result from `draw` is stored but counts as missing, so the next request for that
    // source draws again.
    if (!slot)
        slot = draw();
    return slot;
}

namespace {

// The pieces of one table cell in text order, each a stretch of the cell's
// text in one look or a formula drawn in its place. `formula` renders a
// formula's source, or gives none to show the source as text. The walk
// makes no strings: a table is measured on every pass that meets it, and
// only drawn when it is shown.
template<typename Formula, typename Visit>
class CellWalker {
public:
    // Apart from the view and the code font, it holds references, so a walker must not outlive the
    // arguments it was built from.
    CellWalker(QStringView cell, const FontSpec &baseFont, const MarkdownEditorTheme &theme, const QColor &codeBackground,
               Formula &formula, Visit &visit)
        : cell(cell), baseFont(baseFont), theme(theme), codeBackground(codeBackground), formula(formula), visit(visit)
    {
        // Code takes its size from the body font, not the cell font, so code in a bold header cell
        // does not turn bold.
        code.pointSize = baseFont.pointSize;
        code.monospace = true;
    }

    // Parses the cell on its own, so the ranges handed to `visit` count from the start of the
    // cell, not of the table.
    void walk(const FontSpec &cellFont) { walk(InlineParser::parse(cell), cellFont, false, false); }

private:
    using K = InlineNode::Kind;

    // Looks travel down the recursion as arguments, so a nested node adds to its parents' look
    // while its siblings keep theirs. The order of `formula` and `visit` calls depends on the cell
    // text and on which formulas render; drawing relies on that to match pieces with stored
    // metrics.
    void walk(const QList<InlineNode> &nodes, const FontSpec &font, bool struck, bool highlighted)
    {
        // A highlight colours everything under it, code included.
        const auto background = [&](std::optional<QColor> own) {
            return highlighted ? std::optional<QColor>(theme.highlightColor) : own;
        };
        // Empty ranges are dropped before `visit`, so they take up no entry in the metrics list.
        const auto plain = [&](TextRange r) {
            if (r.length > 0)
                visit(r, font, background(std::nullopt), struck, std::optional<LatexRenderResult>());
        };
        for (const InlineNode &node : nodes) {
            switch (node.kind) {
            case K::text:
            case K::link:
            case K::image:
            case K::wikiLink:
            case K::imageEmbed:
                // These kinds are shown as written: the whole source range is one piece, with no
                // walk into children.
                plain(node.range);
                break;
            case K::code:
                if (node.content().length > 0)
                    visit(node.content(), code, background(codeBackground), struck, std::optional<LatexRenderResult>());
                break;
            case K::emphasis: {
                // Starts from the body font and takes bold and italic from the enclosing font or
                // this node. Italic text in a bold header cell therefore comes out bold and
                // italic, and a kind that is neither plain bold nor plain italic sets both.
                FontSpec f = baseFont;
                f.bold = font.bold || node.emphasisKind != EmphasisKind::italic;
                f.italic = font.italic || node.emphasisKind != EmphasisKind::bold;
                walk(node.children, f, struck, highlighted);
                break;
            }
            case K::strikethrough:
                walk(node.children, font, true, highlighted);
                break;
            case K::highlight:
                walk(node.children, font, struck, true);
                break;
            case K::inlineLatex:
                // `formula` receives the content alone and is called once per formula node, even
                // when it yields nothing. On failure the full range, delimiters included, is shown
                // as text.
                if (auto r = formula(cell.mid(node.content().location, node.content().length)))
                    visit(node.range, font, background(std::nullopt), struck, std::move(r));
                else
                    plain(node.range);
                break;
            case K::escape:
                // Shows the escaped character by itself, without the character that escapes it.
                plain(node.character());
                break;
            }
        }
    }

    QStringView cell;
    const FontSpec &baseFont;
    const MarkdownEditorTheme &theme;
    const QColor &codeBackground;
    Formula &formula;
    Visit &visit;
    FontSpec code;
};

// Takes both callables as forwarding references so that lambdas can be passed in place; they live
// until the call ends, which covers the whole walk.
template<typename Formula, typename Visit>
void walkCell(QStringView cell, const FontSpec &cellFont, const FontSpec &baseFont, const MarkdownEditorTheme &theme,
              const QColor &codeBackground, Formula &&formula, Visit &&visit)
{
    CellWalker<std::remove_reference_t<Formula>, std::remove_reference_t<Visit>>(cell, baseFont, theme, codeBackground,
                                                                                 formula, visit)
        .walk(cellFont);
}

} // namespace

TableCellText tableCellText(const QString &cell, const FontSpec &cellFont, const FontSpec &baseFont,
                            const MarkdownEditorTheme &theme, const QColor &codeBackground, const LatexRenderer &latex)
{
    TableCellText out;
    walkCell(
        cell, cellFont, baseFont, theme, codeBackground,
        [&](QStringView source) { return latex.render(source.toString(), theme, baseFont.pointSize); },
        [&](TextRange r, const FontSpec &font, std::optional<QColor> background, bool struck,
            std::optional<LatexRenderResult> formula) {
            // A formula's text is the single object replacement character. Braced initialisers are
            // evaluated left to right, so `formula` is tested here before the last one moves it
            // away.
            out.append({formula ? QString(QChar(0xFFFC)) : cell.mid(r.location, r.length), font, theme.bodyText,
                        background, struck, std::move(formula)});
        });
    return out;
}

namespace {

QColor gridColor(const MarkdownEditorTheme &theme, qreal alpha)
{
    // The given alpha replaces whatever alpha the muted colour had; the two are not multiplied.
    QColor c = theme.mutedText.toRgb();
    c.setAlphaF(float(alpha));
    return c;
}

// A piece's advance, ascent and height, measured when the table is styled,
// so the picture draws later without a measurer.
struct PieceMetrics {
    qreal width = 0;
    qreal ascent = 0;
    qreal height = 0;
};

// The measured table: its cells, the metrics of their pieces in walk order,
// the formulas rendered for them and the grid edges; drawn on request, when
// the cells are walked again.
class TablePicture final : public Picture {
public:
    // The last edges are the total size, so `x` and `y` must be filled before this is asked.
    QSizeF size() const override { return {x.back(), y.back()}; }

    // Every cell that has a column, header first, in the order measured and drawn.
    template<typename Visit>
    void forEachCell(Visit visit) const
    {
        // Cells beyond the column count are ignored, and a short row leaves its remaining columns
        // blank. Row 0 is the header, hence `k + 1` for the body rows.
        const qsizetype columns = table.alignments.size();
        for (qsizetype i = 0; i < std::min(table.header.size(), columns); ++i)
            visit(table.header[i], headerFont, i, qsizetype(0));
        for (qsizetype k = 0; k < table.rows.size(); ++k)
            for (qsizetype i = 0; i < std::min(table.rows[k].size(), columns); ++i)
                visit(table.rows[k][i], baseFont, i, k + 1);
    }

    // Repeats the walk made while measuring, consuming the stored metrics and formulas by
    // position. Any change to what is visited, or in which order, must apply to both passes, or
    // pieces get each other's sizes.
    QImage image(qreal dpr) const override
    {
        constexpr qreal padding = 12;
        dpr = dpr > 0 ? dpr : 1;
        const qreal width = x.back(), height = y.back();
        const qsizetype columns = table.alignments.size();
        const qsizetype rows = y.size() - 1;
        // Rounded up so that no edge is cut off: a width of 42 at a ratio of 1.25 is 52.5 and
        // gives 53 pixels.
        QImage image(QSize(int(std::ceil(width * dpr)), int(std::ceil(height * dpr))), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Fills from 1 to `pitch + 1`, which is where the line under the header begins.
        p.fillRect(QRectF(1, 1, width - 2, pitch), headerFill);
        QPen pen(grid);
        pen.setWidthF(1);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Half-unit offsets centre the one-unit pen inside the outermost unit, so the border is
        // not half clipped. The loops below skip the first and last edges because this rectangle
        // covers them.
        p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
        for (qsizetype i = 1; i < columns; ++i)
            p.drawLine(QPointF(x[i] - 0.5, 0), QPointF(x[i] - 0.5, height));
        for (qsizetype k = 1; k < rows; ++k)
            p.drawLine(QPointF(0, y[k] - 0.5), QPointF(width, y[k] - 0.5));
        const qreal offset = std::max<qreal>(0, (pitch - h) / 2);
        // Both counters run on across cells; resetting them per cell would reuse the first cell's
        // metrics.
        qsizetype piece = 0, rendered = 0;
        forEachCell([&](const QString &cell, const FontSpec &cellFont, qsizetype i, qsizetype row) {
            struct Drawn {
                TextRange range;
                FontSpec font;
                std::optional<QColor> background;
                bool struck;
                std::optional<LatexRenderResult> formula;
                PieceMetrics metrics;
            };
            // Pieces are collected before painting because centre and right alignment need the
            // width of the whole cell first.
            QList<Drawn> drawn;
            qreal cellWidth = 0;
            walkCell(
                cell, cellFont, baseFont, theme, codeBackground,
                [&](QStringView) { return formulas.value(rendered++); },
                [&](TextRange r, const FontSpec &font, std::optional<QColor> background, bool struck,
                    std::optional<LatexRenderResult> formula) {
                    drawn.append({r, font, background, struck, std::move(formula), metrics.value(piece++)});
                    cellWidth += drawn.back().metrics.width;
                });
            // The width works out to the measured column width: the column step is width + 24 + 1,
            // and the line and both paddings are taken off again.
            const QRectF rect(x[i] + padding, y[row] + offset, x[i + 1] - 1 - padding - (x[i] + padding), h);
            qreal at = rect.x();
            if (table.alignments[i] == MarkdownStyler::TableAlignment::center)
                at += (rect.width() - cellWidth) / 2;
            else if (table.alignments[i] == MarkdownStyler::TableAlignment::right)
                at += rect.width() - cellWidth;
            p.save();
            p.setClipRect(rect);
            for (const Drawn &d : drawn) {
                // Every piece starts at the top of the text area, formulas included; they are not
                // aligned to the text's baseline.
                const QRectF box(at, rect.y(), d.metrics.width, d.metrics.height);
                if (d.formula) {
                    p.drawImage(box, d.formula->image);
                } else {
                    if (d.background)
                        p.fillRect(box, *d.background);
                    QFont font = toQFont(d.font);
                    font.setStrikeOut(d.struck);
                    p.setFont(font);
                    p.setPen(theme.bodyText);
                    // `drawText` takes the baseline, so the piece's own ascent is added to the
                    // top.
                    p.drawText(QPointF(at, rect.y() + d.metrics.ascent), cell.mid(d.range.location, d.range.length));
                }
                at += d.metrics.width;
            }
            p.restore();
        });
        p.end();
        return image;
    }

    MarkdownTable table;
    FontSpec baseFont, headerFont;
    // Held by value, as are the table and fonts, because the picture may be drawn long after the
    // call that measured it has returned.
    MarkdownEditorTheme theme;
    QColor codeBackground;
    // One entry per visited piece, running through all cells without a break.
    QList<PieceMetrics> metrics;
    QList<std::optional<LatexRenderResult>> formulas; // every render asked for, in walk order
    // Edges, one more than there are columns or rows; each is where a cell's interior begins, just
    // past the line before it.
    QList<qreal> x, y;
    // `h` is the text height shared by all rows, and `pitch` is that plus padding, without the
    // grid line.
    qreal pitch = 0, h = 0;
    QColor grid, headerFill;
};

} // namespace

// Measures every cell once and derives the grid from it. The renderer and measurer are used during
// this call and not kept by the picture.
std::shared_ptr<const Picture> MarkdownStyler::renderTableImage(const Table &table, const FontSpec &baseFont,
                                                                const MarkdownEditorTheme &theme,
                                                                const QColor &codeBackground, const LatexRenderer &latex,
                                                                const TextMeasurer &m)
{
    // `padding` must equal the constant in `image()`, or the cell rectangles there stop matching
    // the column widths found here.
    constexpr qreal padding = 12, minimumColumn = 16;
    auto picture = std::make_shared<TablePicture>();
    const qsizetype columns = table.alignments.size();
    // The table and both fonts must be set before `forEachCell` runs, as it reads them from the
    // picture.
    picture->table = table;
    picture->baseFont = baseFont;
    picture->headerFont = baseFont;
    picture->headerFont.bold = true;
    picture->theme = theme;
    picture->codeBackground = codeBackground;
    picture->grid = gridColor(theme, 0.5);
    picture->headerFill = gridColor(theme, 0.08);
    QList<qreal> w(columns, minimumColumn);
    qreal h = std::ceil(m.naturalLineHeight(baseFont));
    picture->metrics.reserve(columns * (1 + table.rows.size())); // one piece a cell, mostly
    picture->forEachCell([&](const QString &cell, const FontSpec &cellFont, qsizetype i, qsizetype) {
        qreal cellWidth = 0, cellHeight = 0;
        walkCell(
            cell, cellFont, baseFont, theme, codeBackground,
            [&](QStringView source) {
                // Failed renders are appended too, as empty entries, so that the index used when
                // drawing stays in step.
                picture->formulas.append(latex.render(source.toString(), theme, baseFont.pointSize));
                // The lambda returns a copy, so the walker can move from its result while the
                // stored entry stays intact.
                return picture->formulas.back();
            },
            [&](TextRange r, const FontSpec &font, const std::optional<QColor> &, bool,
                const std::optional<LatexRenderResult> &formula) {
                // A formula's ascent is 0 because it is drawn as an image into its box, not from a
                // baseline.
                const PieceMetrics piece = formula
                    ? PieceMetrics{formula->size.width(), 0, formula->size.height()}
                    : PieceMetrics{m.width(QStringView(cell).mid(r.location, r.length), font), m.ascender(font),
                                   m.naturalLineHeight(font)};
                picture->metrics.append(piece);
                cellWidth += piece.width;
                cellHeight = std::max(cellHeight, piece.height);
            });
        // A column is as wide as its widest cell, rounded up, and at least 16. A widest cell of
        // 40.2 gives 41, a step of 41 + 24 + 1 = 66, and edges 1 and 67.
        w[i] = std::max(w[i], std::ceil(cellWidth));
        // One height serves the whole table, so a single tall formula makes every row taller.
        h = std::max(h, std::ceil(cellHeight));
    });
    picture->h = h;
    picture->pitch = h + padding;
    picture->x = {1};
    for (qsizetype i = 0; i < columns; ++i)
        picture->x.append(picture->x.back() + w[i] + 2 * padding + 1);
    // With `h` at 17 the pitch is 29; a header and two rows then give edges 1, 31, 61 and 91.
    picture->y = {1};
    for (qsizetype k = 0; k < 1 + table.rows.size(); ++k)
        picture->y.append(picture->y.back() + picture->pitch + 1);
    return picture;
}

} // namespace DazidozeRizova

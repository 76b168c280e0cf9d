#include "TextFormats.h"

#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <map>

namespace DazidozeRizova::TextFormats {

QFont font(const FontSpec &spec)
{
    return toQFont(spec);
}

namespace {

// A font that rounds to no pixel at all is matched to a colour bitmap font,
// which decodes a picture for every glyph it measures: hidden markers made
// most of the time of laying out a long note. A hidden run is laid out at
// the smallest size that rounds to one pixel instead, with its advances
// squeezed to the smallest share Qt keeps, which takes as little room. A
// run that reserves room by its spacing (a picture's anchor) keeps its
// own size and spacing.
constexpr qreal markerPointSize = 0.75;
constexpr qreal markerSpacingPercent = 1.0 / 64;
constexpr int defaultTabStops = 64;

bool isCollapsedMarker(const Attributes &a)
{
    return a.font && a.font->pointSize < markerPointSize && (!a.kern || *a.kern <= 0);
}

} // namespace

QTextCharFormat charFormat(const Attributes &a)
{
    QTextCharFormat f;
    const bool marker = isCollapsedMarker(a);
    if (a.font) {
        const QFont qf = font(*a.font);
        f.setFontFamilies(qf.families().isEmpty() ? QStringList{qf.family()} : qf.families());
        f.setFontPointSize(marker ? markerPointSize : qMax<qreal>(a.font->pointSize, 0.01));
        f.setFontWeight(a.font->bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(a.font->italic);
        f.setFontFixedPitch(a.font->monospace);
        if (a.font->monospace)
            f.setFontStyleHint(QFont::Monospace);
    }
    if (a.foreground)
        f.setForeground(*a.foreground);
    if (a.background)
        f.setBackground(*a.background);
    if (marker) {
        f.setFontLetterSpacingType(QFont::PercentageSpacing);
        f.setFontLetterSpacing(markerSpacingPercent);
    } else if (a.kern) {
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(*a.kern);
    }
    if (a.link) {
        f.setAnchor(true);
        f.setAnchorHref(*a.link);
        f.setProperty(linkTarget, *a.link);
    }
    if (a.underline)
        f.setFontUnderline(*a.underline != 0);
    if (a.strikethrough)
        f.setFontStrikeOut(*a.strikethrough != 0);
    if (a.nodeLinkID)
        f.setProperty(nodeLinkID, *a.nodeLinkID);
    if (a.taskCheckbox)
        f.setProperty(taskCheckbox, *a.taskCheckbox);
    if (a.bulletListMarker)
        f.setProperty(bulletListMarker, *a.bulletListMarker);
    if (a.blockquoteLevel)
        f.setProperty(blockquoteLevel, *a.blockquoteLevel);
    if (a.thematicBreak)
        f.setProperty(thematicBreak, *a.thematicBreak);
    if (a.renderedImage)
        f.setProperty(renderedImage, QVariant::fromValue(PictureHandle{a.renderedImage}));
    if (a.imageBounds)
        f.setProperty(imageBounds, *a.imageBounds);
    if (a.latexIsBlock)
        f.setProperty(latexIsBlock, *a.latexIsBlock);
    if (a.latexBlockOffsetY)
        f.setProperty(latexBlockOffsetY, *a.latexBlockOffsetY);
    if (a.scrollableBlockNaturalWidth)
        f.setProperty(scrollableBlockNaturalWidth, *a.scrollableBlockNaturalWidth);
    if (a.scrollableBlockSourceID)
        f.setProperty(scrollableBlockSourceID, qulonglong(*a.scrollableBlockSourceID));
    if (a.scrollableBlockTotalHeight)
        f.setProperty(scrollableBlockTotalHeight, *a.scrollableBlockTotalHeight);
    if (a.scrollableBlockFullRange)
        f.setProperty(scrollableBlockFullRange,
                      QPoint(int(a.scrollableBlockFullRange->location), int(a.scrollableBlockFullRange->length)));
    return f;
}

std::optional<QTextBlockFormat> blockFormat(const Attributes &a)
{
    if (!a.paragraphStyle)
        return std::nullopt;
    const ParagraphStyleSpec &p = *a.paragraphStyle;
    QTextBlockFormat b;
    b.setLeftMargin(p.headIndent);
    b.setTextIndent(p.firstLineHeadIndent - p.headIndent);
    b.setRightMargin(p.tailIndent < 0 ? -p.tailIndent : 0);
    b.setTopMargin(p.paragraphSpacingBefore);
    b.setBottomMargin(p.paragraphSpacing);
    // Set either way, so that a style merged over a picture's line frees it.
    b.setNonBreakableLines(p.lineBreak == ParagraphStyleSpec::LineBreak::clipping);
    if (p.maximumLineHeight > 0 && p.maximumLineHeight <= p.minimumLineHeight + p.lineSpacing + 0.01)
        b.setLineHeight(p.maximumLineHeight, QTextBlockFormat::FixedHeight);
    else if (p.maximumLineHeight > 0 && p.minimumLineHeight <= 0)
        b.setLineHeight(p.maximumLineHeight, QTextBlockFormat::FixedHeight); // collapsed lines
    else if (p.minimumLineHeight > 0)
        b.setLineHeight(p.minimumLineHeight + p.lineSpacing, QTextBlockFormat::MinimumHeight);
    else if (p.lineSpacing > 0)
        b.setLineHeight(p.lineSpacing, QTextBlockFormat::LineDistanceHeight);
    else
        b.setLineHeight(0, QTextBlockFormat::SingleHeight);
    QList<QTextOption::Tab> tabs;
    for (qreal stop : p.tabStops)
        tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
    // The document's own tab width (80) would apply past the last stop:
    // a default interval is written out as stops across any line's width.
    if (tabs.isEmpty() && p.defaultTabInterval > 0)
        for (int i = 1; i <= defaultTabStops; ++i)
            tabs.append(QTextOption::Tab(p.defaultTabInterval * i, QTextOption::LeftTab));
    b.setTabPositions(tabs);
    return b;
}

std::shared_ptr<const Picture> picture(const QTextCharFormat &format)
{
    const QVariant v = format.property(renderedImage);
    if (!v.canConvert<PictureHandle>())
        return nullptr;
    return v.value<PictureHandle>().picture;
}

namespace {

bool clip(const QTextDocument &document, TextRange &range)
{
    const qint64 length = qMax(0, document.characterCount() - 1);
    const qint64 start = qBound<qint64>(0, range.location, length);
    const qint64 end = qBound<qint64>(start, range.end(), length);
    range = rangeFromTo(start, end);
    return true;
}

} // namespace

void applyRuns(QTextDocument &document, const AttributeRuns &runs)
{
    QTextCursor cursor(&document);
    for (const AttributeRun &run : runs) {
        TextRange r = run.range;
        clip(document, r);
        if (r.length <= 0)
            continue;
        cursor.setPosition(int(r.location));
        cursor.setPosition(int(r.end()), QTextCursor::KeepAnchor);
        const QTextCharFormat f = charFormat(run.attributes);
        if (!f.properties().isEmpty())
            cursor.mergeCharFormat(f);
        if (const auto b = blockFormat(run.attributes))
            cursor.mergeBlockFormat(*b);
    }
}

void resetRange(QTextDocument &document, TextRange range, const Attributes &attributes)
{
    clip(document, range);
    QTextCursor cursor(&document);
    cursor.setPosition(int(range.location));
    cursor.setPosition(int(range.end()), QTextCursor::KeepAnchor);
    cursor.setCharFormat(charFormat(attributes));
    cursor.setBlockFormat(blockFormat(attributes).value_or(QTextBlockFormat()));
}

namespace {

// The blocks that hold characters of [from, to) (the one at `from` when it
// is empty). A range that ends with its paragraph's line break ends where
// the next paragraph starts, and that paragraph is not its own.
template<typename Visit>
void forBlocks(const QTextDocument &document, qint64 from, qint64 to, Visit visit)
{
    const QTextBlock last = document.findBlock(int(std::max(from, to - 1)));
    for (QTextBlock b = document.findBlock(int(from)); b.isValid(); b = b.next()) {
        visit(b);
        if (b == last)
            break;
    }
}

// The character formats the document holds over some ranges, read before
// any is changed, block separators included (a separator's format is the
// next block's character format).
class HeldCharFormats {
public:
    HeldCharFormats(const QTextDocument &document, QList<TextRange> ranges)
    {
        std::sort(ranges.begin(), ranges.end(), [](TextRange a, TextRange b) { return a.location < b.location; });
        qint64 readTo = 0;
        for (const TextRange &r : std::as_const(ranges)) {
            const qint64 from = std::max(r.location, readTo);
            if (from >= r.end())
                continue;
            read(document, from, r.end());
            readTo = r.end();
        }
    }

    // Whether every character of [from, to) has the format.
    bool hold(qint64 from, qint64 to, const QTextCharFormat &format) const
    {
        auto k = std::upper_bound(segments.begin(), segments.end(), from,
                                  [](qint64 at, const Segment &s) { return at < s.from; });
        if (k == segments.begin())
            return false;
        --k;
        qint64 covered = from;
        for (; k != segments.end() && k->from < to; ++k) {
            if (k->from > covered || k->format != format)
                return false;
            covered = k->to;
        }
        return covered >= to;
    }

private:
    void read(const QTextDocument &document, qint64 from, qint64 to)
    {
        for (QTextBlock b = document.findBlock(int(from)); b.isValid() && b.position() < to; b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const qint64 start = std::max<qint64>(f.position(), from), end = std::min<qint64>(f.position() + f.length(), to);
                if (end > start)
                    segments.append({start, end, f.charFormat()});
            }
            const qint64 separator = b.position() + b.length() - 1;
            if (separator >= from && separator < to && b.next().isValid())
                segments.append({separator, separator + 1, b.next().charFormat()});
        }
    }

    struct Segment {
        qint64 from, to;
        QTextCharFormat format;
    };
    QList<Segment> segments; // in text order
};

// Each block the ranges or the paragraph runs touch, by block number, with
// its final format: reset by the ranges, then the runs merged in order.
std::map<int, QTextBlockFormat> paragraphFormatsFor(const QTextDocument &document, const QList<TextRange> &ranges,
                                                    const Attributes &base, const AttributeRuns &runs)
{
    const QTextBlockFormat baseBlock = blockFormat(base).value_or(QTextBlockFormat());
    std::map<int, QTextBlockFormat> blockFormats;
    for (TextRange r : ranges) {
        clip(document, r);
        forBlocks(document, r.location, r.end(), [&](const QTextBlock &b) { blockFormats[b.blockNumber()] = baseBlock; });
    }
    for (const AttributeRun &run : runs) {
        if (!run.attributes->paragraphStyle)
            continue;
        TextRange r = run.range;
        clip(document, r);
        if (r.length <= 0)
            continue;
        const auto b = blockFormat(run.attributes);
        if (!b)
            continue;
        forBlocks(document, r.location, r.end(), [&](const QTextBlock &block) {
            const auto [it, fresh] = blockFormats.try_emplace(block.blockNumber());
            if (fresh)
                it->second = block.blockFormat();
            it->second.merge(*b);
        });
    }
    return blockFormats;
}

// Sets the formats only where a block does not hold its own already, so that
// blocks a change leaves as they were are not laid out again. Neighbours that
// take the same new format take it in one call.
void setChangedBlockFormats(QTextDocument &document, const std::map<int, QTextBlockFormat> &blockFormats)
{
    QTextCursor cursor(&document);
    for (auto it = blockFormats.begin(); it != blockFormats.end();) {
        const QTextBlock block = document.findBlockByNumber(it->first);
        if (!block.isValid() || block.blockFormat() == it->second) {
            ++it;
            continue;
        }
        QTextBlock last = block;
        auto next = std::next(it);
        while (next != blockFormats.end() && next->first == last.blockNumber() + 1 && next->second == it->second
               && last.next().isValid() && last.next().blockFormat() != next->second) {
            last = last.next();
            ++next;
        }
        cursor.setPosition(block.position());
        cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
        cursor.setBlockFormat(it->second);
        it = next;
    }
}

// The ranges cut at every run boundary: which pieces lie inside a range, and
// each piece's attributes, the runs over it folded in order.
struct RestylePieces {
    QList<qint64> cuts; // piece i is [cuts[i], cuts[i + 1])
    QList<TextRange> clipped; // the ranges, clipped to the document, empty ones left out
    QList<char> inside;
    QList<Attributes> merged;

    qsizetype count() const { return cuts.size() - 1; }
};

RestylePieces restylePieces(const QTextDocument &document, const QList<TextRange> &ranges, const Attributes &base,
                            const AttributeRuns &runs)
{
    RestylePieces out;
    QList<qint64> &cuts = out.cuts;
    cuts.reserve(2 * (runs.size() + ranges.size()));
    for (TextRange r : ranges) {
        clip(document, r);
        if (r.length > 0) {
            out.clipped.append(r);
            cuts << r.location << r.end();
        }
    }
    QList<TextRange> runRanges;
    runRanges.reserve(runs.size());
    for (const AttributeRun &run : runs) {
        TextRange r = run.range;
        clip(document, r);
        runRanges.append(r);
        if (r.length > 0)
            cuts << r.location << r.end();
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    if (cuts.size() < 2)
        return out;
    const auto pieceOf = [&](qint64 at) { return qsizetype(std::lower_bound(cuts.begin(), cuts.end(), at) - cuts.begin()); };
    const qsizetype pieces = out.count();
    out.inside = QList<char>(pieces, 0);
    for (const TextRange &r : std::as_const(out.clipped))
        for (qsizetype i = pieceOf(r.location), end = pieceOf(r.end()); i < end; ++i)
            out.inside[i] = 1;
    out.merged = QList<Attributes>(pieces, base);
    for (qsizetype k = 0; k < runs.size(); ++k) {
        const TextRange &r = runRanges[k];
        if (r.length <= 0)
            continue;
        for (qsizetype i = pieceOf(r.location), end = pieceOf(r.end()); i < end; ++i)
            out.merged[i].merge(runs[k].attributes);
    }
    // Paragraph styles and spelling are no character format: neighbours
    // that differ only there share one.
    for (Attributes &a : out.merged) {
        a.paragraphStyle = std::nullopt;
        a.spellingState.reset();
    }
    return out;
}

// The last few character formats made, most recent first by `recent`; only
// the order moves, never the formats.
class RecentCharFormats {
public:
    const QTextCharFormat &formatFor(const Attributes &a)
    {
        for (qsizetype i = 0; i < recent.size(); ++i) {
            const qsizetype at = recent[i];
            if (made[at].attributes == a) {
                if (i > 0)
                    recent.move(i, 0);
                return made[at].format;
            }
        }
        qsizetype at = made.size();
        if (recent.size() >= 24) {
            at = recent.takeLast();
            made[at] = {a, charFormat(a)};
        } else {
            made.append({a, charFormat(a)});
        }
        recent.prepend(at);
        return made[at].format;
    }

private:
    struct Made {
        Attributes attributes;
        QTextCharFormat format;
    };
    QList<Made> made;
    QList<qsizetype> recent;
};

// Sets each stretch of like pieces inside the ranges to its format once,
// leaving alone the stretches that already look as they should.
void setChangedCharFormats(QTextDocument &document, const RestylePieces &pieces)
{
    if (pieces.cuts.size() < 2)
        return;
    const HeldCharFormats held(document, pieces.clipped);
    RecentCharFormats formats;
    QTextCursor cursor(&document);
    const QList<qint64> &cuts = pieces.cuts;
    const qsizetype count = pieces.count();
    qsizetype i = 0;
    while (i < count) {
        if (!pieces.inside[i]) {
            ++i;
            continue;
        }
        const Attributes &a = pieces.merged[i];
        qsizetype j = i + 1;
        while (j < count && pieces.inside[j] && pieces.merged[j] == a)
            ++j;
        const QTextCharFormat &format = formats.formatFor(a);
        if (!held.hold(cuts[i], cuts[j], format)) {
            cursor.setPosition(int(cuts[i]));
            cursor.setPosition(int(cuts[j]), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
        i = j;
    }
}

} // namespace

void restyleRanges(QTextDocument &document, const QList<TextRange> &ranges, const Attributes &base,
                   const AttributeRuns &runs)
{
    // Paragraph styles first: the character pass reads the formats the
    // document then holds.
    setChangedBlockFormats(document, paragraphFormatsFor(document, ranges, base, runs));
    setChangedCharFormats(document, restylePieces(document, ranges, base, runs));
}

QString plainText(const QTextDocument &document)
{
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace DazidozeRizova::TextFormats

#include "TextFormats.h"

#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace DazidozeRizova::TextFormats {

QFont font(const FontSpec &spec)
{
    return toQFont(spec);
}

QTextCharFormat charFormat(const Attributes &a)
{
    QTextCharFormat f;
    if (a.font) {
        const QFont qf = font(*a.font);
        f.setFontFamilies(qf.families().isEmpty() ? QStringList{qf.family()} : qf.families());
        f.setFontPointSize(qMax<qreal>(a.font->pointSize, 0.01));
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
    if (a.kern) {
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

void restyleRanges(QTextDocument &document, const QList<TextRange> &ranges, const Attributes &base,
                   const AttributeRuns &runs)
{
    QTextCursor cursor(&document);
    // Paragraph styles: reset, then merged in order, as few as there are paragraphs.
    const QTextBlockFormat baseBlock = blockFormat(base).value_or(QTextBlockFormat());
    for (TextRange r : ranges) {
        clip(document, r);
        cursor.setPosition(int(r.location));
        cursor.setPosition(int(r.end()), QTextCursor::KeepAnchor);
        cursor.setBlockFormat(baseBlock);
    }
    for (const AttributeRun &run : runs) {
        if (!run.attributes.paragraphStyle)
            continue;
        TextRange r = run.range;
        clip(document, r);
        if (r.length <= 0)
            continue;
        cursor.setPosition(int(r.location));
        cursor.setPosition(int(r.end()), QTextCursor::KeepAnchor);
        if (const auto b = blockFormat(run.attributes))
            cursor.mergeBlockFormat(*b);
    }

    // Characters: cut the ranges at every run boundary, fold the runs over
    // each piece in order, and set each piece's format once.
    QList<qint64> cuts;
    cuts.reserve(2 * (runs.size() + ranges.size()));
    QList<TextRange> clipped;
    for (TextRange r : ranges) {
        clip(document, r);
        if (r.length > 0) {
            clipped.append(r);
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
        return;
    const auto pieceOf = [&](qint64 at) { return qsizetype(std::lower_bound(cuts.begin(), cuts.end(), at) - cuts.begin()); };
    const qsizetype pieces = cuts.size() - 1;
    // Which pieces lie inside a range, and the runs over each piece in order.
    QList<char> inside(pieces, 0);
    for (const TextRange &r : std::as_const(clipped))
        for (qsizetype i = pieceOf(r.location), end = pieceOf(r.end()); i < end; ++i)
            inside[i] = 1;
    QList<Attributes> merged(pieces, base);
    for (qsizetype k = 0; k < runs.size(); ++k) {
        const TextRange &r = runRanges[k];
        if (r.length <= 0)
            continue;
        for (qsizetype i = pieceOf(r.location), end = pieceOf(r.end()); i < end; ++i)
            merged[i].merge(runs[k].attributes);
    }
    struct Made {
        Attributes attributes;
        QTextCharFormat format;
    };
    QList<Made> made; // the last few formats, most recent first
    auto formatFor = [&](const Attributes &a) -> const QTextCharFormat & {
        for (qsizetype i = 0; i < made.size(); ++i)
            if (made[i].attributes == a) {
                if (i > 0)
                    made.move(i, 0);
                return made.first().format;
            }
        if (made.size() >= 24)
            made.removeLast();
        made.prepend({a, charFormat(a)});
        return made.first().format;
    };
    qsizetype i = 0;
    while (i < pieces) {
        if (!inside[i]) {
            ++i;
            continue;
        }
        // Paragraph styles and spelling are no character format: neighbours
        // that differ only there share one.
        Attributes a = merged[i];
        a.paragraphStyle = std::nullopt;
        a.spellingState.reset();
        qsizetype j = i + 1;
        while (j < pieces && inside[j]) {
            Attributes b = merged[j];
            b.paragraphStyle = std::nullopt;
            b.spellingState.reset();
            if (!(b == a))
                break;
            ++j;
        }
        cursor.setPosition(int(cuts[i]));
        cursor.setPosition(int(cuts[j]), QTextCursor::KeepAnchor);
        cursor.setCharFormat(formatFor(a));
        i = j;
    }
}

QString plainText(const QTextDocument &document)
{
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace DazidozeRizova::TextFormats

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

bool clip(qint64 length, TextRange &range)
{
    const qint64 start = qBound<qint64>(0, range.location, length);
    const qint64 end = qBound<qint64>(start, range.end(), length);
    range = rangeFromTo(start, end);
    return true;
}

bool clip(const QTextDocument &document, TextRange &range)
{
    return clip(qMax(0, document.characterCount() - 1), range);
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

} // namespace

namespace {

// What a styling pass gives each paragraph: the base paragraph style where
// a range covers it, then every run's paragraph style merged in order.
// `blocksOf(from, to)` names the first and last block holding characters
// of [from, to) (the one at `from` when it is empty): a range that ends
// with its paragraph's line break ends where the next paragraph starts,
// and that paragraph is not its own.
// `held(n)` is the format block n has before the pass.
template<typename BlocksOf, typename Held>
std::map<int, QTextBlockFormat> paragraphFormats(qint64 length, const QList<TextRange> &ranges, const Attributes &base,
                                                 const AttributeRuns &runs, BlocksOf blocksOf, Held held)
{
    const QTextBlockFormat baseBlock = blockFormat(base).value_or(QTextBlockFormat());
    std::map<int, QTextBlockFormat> formats; // by block number
    for (TextRange r : ranges) {
        clip(length, r);
        const auto [first, last] = blocksOf(r.location, r.end());
        for (int n = first; n <= last; ++n)
            formats[n] = baseBlock;
    }
    for (const AttributeRun &run : runs) {
        if (!run.attributes->paragraphStyle)
            continue;
        TextRange r = run.range;
        clip(length, r);
        if (r.length <= 0)
            continue;
        const auto b = blockFormat(run.attributes);
        if (!b)
            continue;
        const auto [first, last] = blocksOf(r.location, r.end());
        for (int n = first; n <= last; ++n) {
            const auto [it, fresh] = formats.try_emplace(n);
            if (fresh)
                it->second = held(n);
            it->second.merge(*b);
        }
    }
    return formats;
}

// The ranges cut at every run boundary, the runs folded over each piece in
// order, and neighbouring pieces of one character format joined: each
// stretch of characters with its final format.
class CharacterStretches {
public:
    CharacterStretches(qint64 length, const QList<TextRange> &ranges, const Attributes &base, const AttributeRuns &runs)
    {
        cuts.reserve(2 * (runs.size() + ranges.size()));
        for (TextRange r : ranges) {
            clip(length, r);
            if (r.length > 0) {
                clipped.append(r);
                cuts << r.location << r.end();
            }
        }
        QList<TextRange> runRanges;
        runRanges.reserve(runs.size());
        for (const AttributeRun &run : runs) {
            TextRange r = run.range;
            clip(length, r);
            runRanges.append(r);
            if (r.length > 0)
                cuts << r.location << r.end();
        }
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        if (cuts.size() < 2)
            return;
        const qsizetype pieces = cuts.size() - 1;
        // Which pieces lie inside a range, and the runs over each piece in order.
        inside = QList<char>(pieces, 0);
        for (const TextRange &r : std::as_const(clipped))
            for (qsizetype i = pieceOf(r.location), end = pieceOf(r.end()); i < end; ++i)
                inside[i] = 1;
        merged = QList<Attributes>(pieces, base);
        for (qsizetype k = 0; k < runs.size(); ++k) {
            const TextRange &r = runRanges[k];
            if (r.length <= 0)
                continue;
            for (qsizetype i = pieceOf(r.location), end = pieceOf(r.end()); i < end; ++i)
                merged[i].merge(runs[k].attributes);
        }
        // Paragraph styles and spelling are no character format:
        // neighbours that differ only there share one.
        for (Attributes &a : merged) {
            a.paragraphStyle = std::nullopt;
            a.spellingState.reset();
        }
    }

    const QList<TextRange> &ranges() const { return clipped; }

    // Calls visit(from, to, format) for each stretch, in text order.
    template<typename Visit>
    void forEach(Visit visit)
    {
        const qsizetype pieces = inside.size();
        qsizetype i = 0;
        while (i < pieces) {
            if (!inside[i]) {
                ++i;
                continue;
            }
            const Attributes &a = merged[i];
            qsizetype j = i + 1;
            while (j < pieces && inside[j] && merged[j] == a)
                ++j;
            visit(cuts[i], cuts[j], formatFor(a));
            i = j;
        }
    }

private:
    qsizetype pieceOf(qint64 at) const
    {
        return qsizetype(std::lower_bound(cuts.begin(), cuts.end(), at) - cuts.begin());
    }
    // Formats are made once per look: a note has a few dozen of them, and
    // neighbouring stretches mostly repeat one of the last few.
    const QTextCharFormat &formatFor(const Attributes &a)
    {
        if (lastMade < made.size() && made[lastMade].attributes == a)
            return made[lastMade].format;
        for (qsizetype i = 0; i < made.size(); ++i)
            if (made[i].attributes == a) {
                lastMade = i;
                return made[i].format;
            }
        if (made.size() < 32) {
            made.append({a, charFormat(a)});
            lastMade = made.size() - 1;
        } else {
            lastMade = replaced++ % made.size();
            made[lastMade] = {a, charFormat(a)};
        }
        return made[lastMade].format;
    }

    QList<qint64> cuts;
    QList<TextRange> clipped;
    QList<char> inside;
    QList<Attributes> merged;
    struct Made {
        Attributes attributes;
        QTextCharFormat format;
    };
    QList<Made> made;
    qsizetype lastMade = 0;
    qsizetype replaced = 0;
};

qint64 textLength(const QTextDocument &document)
{
    return qMax(0, document.characterCount() - 1);
}

} // namespace

void restyleRanges(QTextDocument &document, const QList<TextRange> &ranges, const Attributes &base,
                   const AttributeRuns &runs)
{
    QTextCursor cursor(&document);
    const qint64 length = textLength(document);
    // Paragraph styles: each touched block's final format, set only where
    // the block does not hold it already, so that blocks a change leaves as
    // they were are not laid out again.
    const std::map<int, QTextBlockFormat> blockFormats = paragraphFormats(
        length, ranges, base, runs,
        [&](qint64 from, qint64 to) {
            return std::pair{document.findBlock(int(from)).blockNumber(),
                             document.findBlock(int(std::max(from, to - 1))).blockNumber()};
        },
        [&](int n) { return document.findBlockByNumber(n).blockFormat(); });
    // Neighbours that take the same new format take it in one call.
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

    // Characters: each stretch's format set once, and stretches that
    // already look as they should left alone.
    CharacterStretches stretches(length, ranges, base, runs);
    const HeldCharFormats held(document, stretches.ranges());
    stretches.forEach([&](qint64 from, qint64 to, const QTextCharFormat &format) {
        if (held.hold(from, to, format))
            return;
        cursor.setPosition(int(from));
        cursor.setPosition(int(to), QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    });
}

bool insertsAsPlainText(const QString &text)
{
    // Plain-text insertion turns these into paragraph breaks as well (and
    // a carriage return before a line feed disappears).
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
    });
}

void setStyledText(QTextDocument &document, const QString &text, const QList<TextRange> &ranges,
                   const Attributes &base, const AttributeRuns &runs)
{
    Q_ASSERT(insertsAsPlainText(text));
    QList<qint64> breaks; // the line feeds: block n ends with breaks[n]
    for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', i + 1))
        breaks.append(i);
    const auto blockOf = [&](qint64 at) {
        return int(std::lower_bound(breaks.begin(), breaks.end(), at) - breaks.begin());
    };
    const std::map<int, QTextBlockFormat> blockFormats = paragraphFormats(
        text.size(), ranges, base, runs,
        [&](qint64 from, qint64 to) { return std::pair{blockOf(from), blockOf(std::max(from, to - 1))}; },
        [](int) { return QTextBlockFormat(); });
    const auto blockFormatOf = [&](int n) {
        const auto it = blockFormats.find(n);
        return it == blockFormats.end() ? QTextBlockFormat() : it->second;
    };

    // As setPlainText does it, one edit that the layout hears of once; but
    // each stretch comes with its format, so nothing is split afterwards.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    document.clear();
    QTextCursor cursor(&document);
    cursor.setBlockFormat(blockFormatOf(0));
    int block = 0;
    const auto insert = [&](qint64 from, qint64 to, const QTextCharFormat &format) {
        while (from < to) {
            const qint64 lineEnd = block < breaks.size() ? std::min<qint64>(breaks[block], to) : to;
            if (lineEnd > from)
                cursor.insertText(text.mid(from, lineEnd - from), format);
            from = lineEnd;
            if (from < to) { // the line feed: the next block begins
                cursor.insertBlock(blockFormatOf(++block), format);
                ++from;
            }
        }
    };
    CharacterStretches stretches(text.size(), ranges, base, runs);
    qint64 at = 0;
    stretches.forEach([&](qint64 from, qint64 to, const QTextCharFormat &format) {
        insert(at, from, QTextCharFormat()); // outside every range: as plain text
        insert(from, to, format);
        at = to;
    });
    insert(at, text.size(), QTextCharFormat());
    edit.endEditBlock();
}

QString plainText(const QTextDocument &document)
{
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace DazidozeRizova::TextFormats

/*
 * Turns Markdown source and its tokens into attribute runs: text ranges paired with fonts,
 * colours, kerning, paragraph styles and pictures. applyFullStyling drops unusable dirty ranges,
 * fills a StylingContext, lets MarkdownASTStyler write its runs, then calls the passes for
 * formulas, images and tables, and clips the outcome to the dirty ranges. The source is not
 * altered: a picture hangs on one character, and the text around it is made transparent and
 * squeezed by negative kerning. The passes share one Index, built at the first lookup.
 * attributesAt merges runs in list order, so body attributes come first.
 */
#include "MarkdownStyler.h"

#include "Parsing/InlineParser.h"
#include "Parsing/TextLines.h"
#include "TextGeometry.h"
#include "TextRangeSet.h"

#include <QHash>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace DazidozeRizova {

namespace {

using TK = MarkdownTokenKind;
// Fully transparent: hidden source keeps its characters and positions but draws nothing.
const QColor clear(0, 0, 0, 0);

const TextMeasurer &measurerOf(const TextMeasurer *m)
{
    // Only a memo of font data, per thread, for callers that bring no measurer.
    thread_local const FontMetricsTextMeasurer installed;
    // The fallback lives as long as its thread, so a context may keep the address while it is used
    // on that thread.
    return m ? *m : installed;
}

FontSpec fontNamed(const QString &name, qreal size, const TextMeasurer &m)
{
    FontSpec f;
    // A family the measurer does not know becomes an empty name; the size is kept either way.
    f.family = m.hasFamily(name) ? name : QString();
    f.pointSize = size;
    return f;
}

} // namespace

// The line terminators besides the line feed (as isLineTerminator knows them).
constexpr char16_t rareTerminators[] = {u'\r', 0x0085, 0x2028, 0x2029};

// Where every line starts, the headings in text order, the stretches that
// hold code, tables and quotes, and the attributes many runs share.
struct MarkdownStyler::StylingContext::Index
{
    QList<qint64> lineStarts; // 0, and every position after a line terminator
    struct Heading
    {
        TextRange range;
        qint64 level;
    };
    QList<Heading> headings;
    // Collected once, so that a pass asks a set instead of walking all tokens again for each token
    // it looks at.
    TextRangeSet code, tables, quotes;
    RunAttributes spellingOff, muted;

    explicit Index(const StylingContext &c)
    {
        lineStarts.append(0);
        // Terminators other than the line feed are rare: without them the
        // feeds alone are found by a fast search, not a look at each character.
        const QStringView text(c.text);
        // A single rare terminator anywhere sends the whole text down the slower path.
        const bool feedsOnly = std::none_of(std::begin(rareTerminators), std::end(rareTerminators),
                                            [&](char16_t t) { return text.contains(QChar(t)); });
        if (feedsOnly) {
            for (qsizetype i = text.indexOf(u'\n'); i >= 0; i = text.indexOf(u'\n', i + 1))
                lineStarts.append(i + 1);
        } else {
            // Both halves of a "\r\n" pair add an entry, so "a\r\nb" gives 0, 2 and 3; lineRangeAt
            // puts the pair back together.
            for (qint64 i = 0; i < text.size(); ++i)
                if (isLineTerminator(text[i]))
                    lineStarts.append(i + 1);
        }
        QList<TextRange> codeRanges, tableRanges, quoteRanges;
        for (const MarkdownToken &t : c.codeTokens)
            codeRanges.append(t.range);
        for (const MarkdownToken &t : c.tokens) {
            // The level is the length of the first marker, held to 1 to 6 because formulaFontSize
            // indexes a table of six with level - 1. A heading without markers counts as level 1.
            if (t.kind == TK::heading)
                headings.append({t.range, t.markerRanges.isEmpty() ? 1 : std::clamp<qint64>(t.markerRanges[0].length, 1, 6)});
            else if (t.kind == TK::table)
                tableRanges.append(t.range);
            else if (t.kind == TK::blockquote)
                quoteRanges.append(t.range);
        }
        // headingLevelAt uses a binary search and needs the headings ordered by start.
        std::sort(headings.begin(), headings.end(), [](const Heading &a, const Heading &b) { return a.range.location < b.range.location; });
        code = TextRangeSet(std::move(codeRanges));
        tables = TextRangeSet(std::move(tableRanges));
        quotes = TextRangeSet(std::move(quoteRanges));
        Attributes off;
        off.spellingState = 0;
        spellingOff = std::move(off);
        Attributes m;
        m.foreground = c.configuration.theme.mutedText;
        muted = std::move(m);
    }

    // As lineRangeAt, by search instead of a scan.
    TextRange lineRangeAt(QStringView text, qint64 location) const
    {
        const qint64 n = text.size();
        qint64 at = qBound<qint64>(0, location, n);
        // A position between "\r" and "\n" moves back onto the "\r", so the pair ends one line: in
        // "a\r\nb" position 2 becomes 1, and the answer is 0 to 3.
        if (at > 0 && at < n && text[at] == u'\n' && text[at - 1] == u'\r')
            --at;
        const auto next = std::upper_bound(lineStarts.begin(), lineStarts.end(), at);
        // The list begins with 0 and the position is not negative, so there is an entry to step
        // back to.
        const qint64 start = *(next - 1);
        // Without a later start the line runs to the end of the text. Behind a final line feed
        // that is an empty line: "ab\n" at 3 gives 3 to 3.
        qint64 end = n;
        if (next != lineStarts.end()) {
            const qint64 terminator = *next - 1;
            end = text[terminator] == u'\r' && terminator + 1 < n && text[terminator + 1] == u'\n' ? terminator + 2 : terminator + 1;
        }
        return rangeFromTo(start, end);
    }

    TextRange paragraphRangeFor(QStringView text, TextRange range) const
    {
        const TextRange first = lineRangeAt(text, range.location);
        if (range.length <= 0)
            return first;
        // Asks for the line of the last character, not of the position after it, so that a range
        // ending in its line feed does not pull in the next line: 0 to 3 of "ab\ncd" stays 0 to 3.
        const TextRange last = lineRangeAt(text, range.end() - 1);
        return rangeFromTo(first.location, std::max(first.end(), last.end()));
    }

    // The heading that holds the position, if any (headings never overlap).
    std::optional<qint64> headingLevelAt(qint64 position) const
    {
        auto after = std::upper_bound(headings.begin(), headings.end(), position,
                                      [](qint64 p, const Heading &h) { return p < h.range.location; });
        if (after == headings.begin())
            return std::nullopt;
        const Heading &h = *(after - 1);
        // The last heading starting at or before the position is the one candidate. Its end is
        // exclusive: a heading from 0 to 5 does not hold 5.
        return position < h.range.end() ? std::optional<qint64>(h.level) : std::nullopt;
    }
};

// Builds the index at the first call and keeps it from then on. It mirrors the text, tokens, code
// tokens and muted colour of that moment, so those fields must be complete before the first call
// and stay as they are afterwards.
const MarkdownStyler::StylingContext::Index &MarkdownStyler::StylingContext::lookup() const
{
    if (!index)
        index = std::make_shared<const Index>(*this);
    return *index;
}

namespace {

// The formula and image passes skip a token that touches code, because markup in a code sample has
// to show as typed.
bool meetsCode(const MarkdownStyler::StylingContext &c, const MarkdownToken &token)
{
    return c.lookup().code.meets(token.range);
}

// applyFullStyling later recognises these runs by their spellingState of 0 and reports their
// ranges in spellingOffRanges.
void spellingOff(const MarkdownStyler::StylingContext &c, TextRange r, AttributeRuns &runs)
{
    runs.append({r, c.lookup().spellingOff});
}

// The fallback wherever no picture can be shown: the source stays readable with its markers toned
// down.
void mute(const MarkdownStyler::StylingContext &c, const QList<TextRange> &markers, AttributeRuns &runs)
{
    for (const TextRange &r : markers)
        runs.append({r, c.lookup().muted});
}

// Without a scope everything is styled. Otherwise a token is judged by the full lines it touches,
// not by its own characters alone, because showing a picture also changes the paragraph style of
// those lines.
bool outOfScope(const MarkdownStyler::StylingContext &c, const MarkdownToken &token)
{
    if (!c.scope)
        return false;
    const TextRange lines = c.lookup().paragraphRangeFor(c.text, token.range);
    // An empty line has no characters to intersect with, so it is tested by containment instead.
    for (const TextRange &r : *c.scope)
        if (r.intersects(lines) || (lines.length == 0 && r.contains(lines)))
            return false;
    return true;
}

QString textOf(const QString &t, TextRange r) { return t.mid(r.location, r.length); }

// Hides a stretch in place with a transparent colour, the tiny marker font and a kern of minus the
// measured width. A caller may pass the text to measure; otherwise the text in the range itself is
// measured.
Attributes hiddenAttributes(const MarkdownStyler::StylingContext &c, TextRange r, const QString *measured = nullptr)
{
    Attributes a;
    a.foreground = clear;
    a.font = c.latexMarkerFont;
    a.kern = -measurerOf(c.measurer).width(measured ? QStringView(*measured) : QStringView(c.text).mid(r.location, r.length),
                                           c.latexMarkerFont);
    return a;
}

qreal naturalLineHeight(const MarkdownStyler::StylingContext &c)
{
    return measurerOf(c.measurer).naturalLineHeight(c.baseFont);
}

// The heading multiplier for a formula inside a heading, from the fixed
// default table, so a host's heading sizes do not resize formulas.
qreal formulaFontSize(const MarkdownStyler::StylingContext &c, qint64 contentStart)
{
    static const QList<qreal> multipliers{2.0, 1.5, 1.17, 1.0, 0.83, 0.67};
    // With a 16-point base font, a formula in a level 3 heading gets 16 * 1.17 = 18.72 points. The
    // index fits because the levels were clamped when the index was built.
    if (const auto level = c.lookup().headingLevelAt(contentStart))
        return c.baseFont.pointSize * multipliers[*level - 1];
    return c.baseFont.pointSize;
}

// Divides the pixels by the image's device pixel ratio: 200 pixels at a ratio of 2 are 100 points.
QSizeF pointSize(const QImage &image) { return image.deviceIndependentSize(); }

std::shared_ptr<const Picture> still(const QImage &image, std::optional<QSizeF> size = std::nullopt)
{
    return std::make_shared<const StillPicture>(image, size);
}

qreal maximumImageWidth(const MarkdownStyler::StylingContext &c)
{
    const auto &style = c.configuration.imageEmbed;
    if (c.layout && c.layout->containerWidth) {
        // Padding counts on both sides: a 700-point container with a padding of 5 leaves 690.
        const qreal a = *c.layout->containerWidth - 2 * c.layout->lineFragmentPadding;
        if (a > 0 && a < style.unreasonableMaxWidth)
            return a;
    }
    return style.fallbackMaxWidth;
}

// Scales both sides alike to keep the proportions. A picture of 800 by 400 that wants 800 where
// 650 is the limit is scaled by 0.8125 to 650 by 325.
QSizeF displaySize(const MarkdownStyler::StylingContext &c, QSizeF natural, qreal wanted)
{
    const qreal maximum = maximumImageWidth(c);
    // A width of 0 cannot be divided by, so such a picture keeps its size.
    const qreal scale = natural.width() == 0 ? 1 : std::min(maximum, wanted) / natural.width();
    return {natural.width() * scale, natural.height() * scale};
}

// Shows a picture in one of two ways. While its token is active, the source stays visible and the
// picture goes below it, into added paragraph spacing; otherwise replaceBlockWithImage puts the
// picture in the source's place. When soleContentParagraphRange finds no paragraph for the token,
// only its markers are muted.
void showPicture(const MarkdownStyler::StylingContext &c, const MarkdownToken &token, const QImage &image, QSizeF size,
                 bool active, const QString &leadText, const QStringList &markerTexts,
                 std::optional<TextRange> hiddenAddress, AttributeRuns &runs)
{
    const auto &style = c.configuration.imageEmbed;
    const auto paragraph = soleContentParagraphRange(token.range, c.text);
    if (!paragraph) {
        mute(c, token.markerRanges, runs);
        return;
    }
    auto picture = still(image);
    if (active) {
        ParagraphStyleSpec p;
        p.paragraphSpacingBefore = std::max<qreal>(style.paragraphSpacing, 0);
        // Equal limits hold the source lines at their natural height, so the room for the picture
        // comes from the spacing below alone.
        p.minimumLineHeight = p.maximumLineHeight = naturalLineHeight(c);
        // With the default spacing and gap, a picture 200 points high reserves 8 + 8 + 200 = 216
        // points.
        p.paragraphSpacing = style.paragraphSpacing + style.imageGap + size.height();
        Attributes pa;
        pa.paragraphStyle = p;
        runs.append({*paragraph, pa});
        Attributes a;
        a.renderedImage = picture;
        a.imageBounds = QRectF(0, 0, size.width(), size.height());
        a.latexIsBlock = true;
        // Moves the picture below the source line: with a natural line height of 18 and the
        // default gap of 8, by 26 points.
        a.latexBlockOffsetY = style.imageGap + naturalLineHeight(c);
        runs.append({token.range, a});
        mute(c, token.markerRanges, runs);
        return;
    }
    MarkdownStyler::BlockImage block;
    block.tokenLocation = token.range.location;
    block.contentRange = token.contentRange;
    block.markerRanges = token.markerRanges;
    block.leadText = leadText;
    block.image = picture;
    block.imageParagraphStyle.paragraphSpacingBefore = std::max<qreal>(style.paragraphSpacing, 0);
    block.imageBounds = QRectF(0, 0, size.width(), size.height());
    block.paragraphSpacing = style.paragraphSpacing;
    block.imageWidth = size.width();
    block.imageHeight = size.height();
    block.paragraphRange = *paragraph;
    block.markerTexts = markerTexts;
    MarkdownStyler::replaceBlockWithImage(block, c, runs);
    // An image link hands over its address separately so that it is hidden along with the rest; an
    // embed passes none.
    if (hiddenAddress)
        runs.append({*hiddenAddress, hiddenAttributes(c, *hiddenAddress)});
}

const QRegularExpression &bulletPattern()
{
    // The lookahead leaves a checkbox after a single blank to taskPattern: "- x" matches here, "-
    // [ ] x" does not.
    static const QRegularExpression p(QStringLiteral(R"(^([ \t]*)([-*+])([ \t]+)(?!\[[ xX]\]))"),
                                      QRegularExpression::MultilineOption);
    return p;
}

const QRegularExpression &taskPattern()
{
    // Numbered items count as well, as in "12. [x] done". A blank must follow the closing bracket,
    // so "- [x]done" does not match.
    static const QRegularExpression p(QStringLiteral(R"(^([ \t]*)([-•*+]|\d+\.)([ \t]+)(\[[ xX]\])(?=[ \t]))"),
                                      QRegularExpression::MultilineOption);
    return p;
}

} // namespace

std::optional<MarkdownStyler::Table> MarkdownStyler::parseTable(QStringView source) { return DazidozeRizova::parseTable(source); }
QStringList MarkdownStyler::splitTableRow(QStringView line) { return DazidozeRizova::splitTableRow(line); }
QList<MarkdownStyler::TableAlignment> MarkdownStyler::parseTableAlignments(QStringView line)
{
    return DazidozeRizova::parseTableAlignments(line);
}

// Derives the look of plain text from the font's natural line height. With the default
// configuration a natural height of 16.4 gives a minimum line height of 17 + 2 = 19 and a
// paragraph spacing of ceil(4.92) = 5.
MarkdownStyler::BaseStyle MarkdownStyler::baseFontAndParagraphStyle(const QString &fontName, qreal size,
                                                                    const MarkdownEditorConfiguration &config,
                                                                    const TextMeasurer &m)
{
    BaseStyle out;
    out.font = fontNamed(fontName, size, m);
    const qreal natural = m.naturalLineHeight(out.font);
    out.paragraphStyle.minimumLineHeight = std::ceil(natural) + config.paragraph.lineHeightExtraSpacing;
    out.paragraphStyle.paragraphSpacing = std::ceil(natural * config.paragraph.spacingFactor);
    // Places 24 tab stops, by default every 27.5 points up to 660.
    for (int i = 1; i <= 24; ++i)
        out.paragraphStyle.tabStops.append(config.lists.indentPerLevel * i);
    return out;
}

Attributes MarkdownStyler::baseAttributes(const FontSpec &font, const QColor &color, const ParagraphStyleSpec &paragraphStyle)
{
    Attributes a;
    a.font = font;
    a.foreground = color;
    a.paragraphStyle = paragraphStyle;
    return a;
}

// Does what mute does for callers that have a theme but no context. The runs share one attribute
// set instead of each getting its own.
void MarkdownStyler::muteMarkers(const QList<TextRange> &markers, const MarkdownEditorTheme &theme, AttributeRuns &into)
{
    if (markers.isEmpty())
        return;
    Attributes a;
    a.foreground = theme.mutedText;
    const RunAttributes shared(std::move(a));
    for (const TextRange &r : markers)
        into.append({r, shared});
}

// Hangs the picture on a single anchor character and hides the content around it, the markers and
// whatever precedes the token in its paragraph. The anchor's line grows to the picture's height
// while the paragraph's other lines collapse, so the block looks like one tall line although its
// source is still there.
void MarkdownStyler::replaceBlockWithImage(const BlockImage &b, const StylingContext &c, AttributeRuns &runs)
{
    const TextMeasurer &m = measurerOf(c.measurer);
    ParagraphStyleSpec style = b.imageParagraphStyle;
    const qreal h = m.naturalLineHeight(c.baseFont);
    // The line must hold both normal text and the picture, so the tallest demand wins. The maximum
    // is then raised to match, since a limit below the minimum would contradict it.
    style.minimumLineHeight = std::max({h, b.imageHeight, style.minimumLineHeight});
    style.maximumLineHeight = std::max(style.minimumLineHeight, style.maximumLineHeight);
    style.paragraphSpacing = std::max(b.paragraphSpacing, style.paragraphSpacing);
    // The anchor is as wide as the picture, up to the whole column: the
    // hidden source after it on its line must not wrap into a second line
    // as tall as the picture.
    style.lineBreak = ParagraphStyleSpec::LineBreak::clipping;
    ParagraphStyleSpec collapsed;
    // Lines without the anchor get at most 1 point of height, so that even the source of a long
    // table adds little below the picture.
    collapsed.maximumLineHeight = 1;

    // Counts the blanks in front: content "\nx^2\n" has a lead of 1, which puts the anchor on the
    // "x" and its line instead of on the line break.
    qint64 lead = 0;
    while (lead < b.leadText.size()) {
        const QChar ch = b.leadText[lead];
        if (ch.isSurrogate() || !ch.isSpace())
            break;
        ++lead;
    }
    const qint64 contentEnd = b.contentRange.end();
    // If the lead text is all blanks, the lead would point past the content; the minimum holds the
    // anchor on the last content character.
    const qint64 anchor = std::min(contentEnd - 1, b.contentRange.location + lead);

    // A table's many lines collapse alike: one set for all of them.
    RunAttributes collapsedLine;
    bool collapsedMade = false;
    qint64 pos = b.paragraphRange.location;
    while (pos < b.paragraphRange.end()) {
        const TextRange line = lineRangeAt(c.text, pos);
        // A line that does not reach beyond the current position would keep the loop from ever
        // ending.
        if (line.end() <= pos)
            break;
        Attributes p;
        if (line.location <= anchor && anchor < line.end()) {
            p.paragraphStyle = style;
            runs.append({line, p});
        } else {
            if (!collapsedMade) {
                p.paragraphStyle = collapsed;
                collapsedLine = std::move(p);
                collapsedMade = true;
            }
            runs.append({line, collapsedLine});
        }
        pos = line.end();
    }
    if (lead >= 1) {
        const TextRange r{b.contentRange.location, lead};
        runs.append({r, hiddenAttributes(c, r)});
    }
    Attributes picture;
    picture.renderedImage = b.image;
    picture.imageBounds = b.imageBounds;
    picture.latexIsBlock = true;
    picture.foreground = clear;
    picture.font = c.latexMarkerFont;
    // The anchor character's own width is taken off, so that character and kern together advance
    // by the picture's width: 200 points wide with a character of 0.05 gives a kern of 199.95.
    picture.kern = b.imageWidth - m.width(QStringView(c.text).mid(anchor, 1), c.latexMarkerFont);
    // styleTables fills the extra attributes for a table wider than the column; for other blocks
    // they stay at their defaults.
    picture.merge(b.extraAttributes);
    runs.append({{anchor, 1}, picture});
    if (contentEnd - (anchor + 1) >= 1) {
        const TextRange r = rangeFromTo(anchor + 1, contentEnd);
        runs.append({r, hiddenAttributes(c, r)});
    }
    for (qsizetype i = 0; i < b.markerRanges.size(); ++i) {
        const TextRange r = b.markerRanges[i];
        // When there are fewer texts than markers, a marker without one is measured by its own
        // characters.
        const QString measured = i < b.markerTexts.size() ? b.markerTexts[i] : textOf(c.text, r);
        runs.append({r, hiddenAttributes(c, r, &measured)});
    }
    // An indent before the token would otherwise push the picture to the right.
    if (b.tokenLocation - b.paragraphRange.location >= 1) {
        const TextRange r = rangeFromTo(b.paragraphRange.location, b.tokenLocation);
        runs.append({r, hiddenAttributes(c, r)});
    }
}

// Renders each block formula that is not being edited and puts its picture in place of the source.
// An active token, blank content or a renderer without an answer leaves the source visible with
// muted markers.
void MarkdownStyler::styleBlockLatex(const StylingContext &c, AttributeRuns &runs)
{
    for (qsizetype i = 0; i < c.tokens.size(); ++i) {
        const MarkdownToken &token = c.tokens[i];
        if (token.kind != TK::blockLatex || outOfScope(c, token) || meetsCode(c, token))
            continue;
        const QString source = textOf(c.text, token.contentRange);
        const QString trimmed = source.trimmed();
        // Comes before the paragraph test, so a formula that gets no picture for want of its own
        // paragraph is still kept out of spell checking.
        spellingOff(c, token.range, runs);
        const auto paragraph = soleContentParagraphRange(token.range, c.text);
        if (!paragraph)
            continue;
        const qreal size = formulaFontSize(c, token.contentRange.location);
        std::optional<LatexRenderResult> result;
        if (!c.activeTokenIndices.contains(i) && !trimmed.isEmpty())
            result = c.configuration.services.latex->render(trimmed, c.configuration.theme, size);
        if (!result) {
            mute(c, token.markerRanges, runs);
            continue;
        }
        BlockImage b;
        b.tokenLocation = token.range.location;
        b.contentRange = token.contentRange;
        b.markerRanges = token.markerRanges;
        // Must be the untrimmed source: the blanks counted in it are used as an offset into the
        // content range.
        b.leadText = source;
        b.image = still(result->image, result->size);
        b.imageParagraphStyle.paragraphSpacingBefore = std::max<qreal>(c.configuration.blockLatex.paragraphSpacingBefore, 0);
        b.imageBounds = QRectF(0, result->baselineOffset, result->size.width(), result->size.height());
        b.paragraphSpacing = c.configuration.blockLatex.paragraphSpacing;
        b.imageWidth = result->size.width();
        b.imageHeight = result->size.height();
        b.paragraphRange = *paragraph;
        b.markerTexts = {QStringLiteral("$$"), QStringLiteral("$$")};
        replaceBlockWithImage(b, c, runs);
    }
}

// Puts the picture on the first character of the content, which is made as wide as the picture,
// and hides the remaining content and both "$" signs. Unlike a block formula it sets no paragraph
// style, because other text may share the line.
void MarkdownStyler::styleInlineLatex(const StylingContext &c, AttributeRuns &runs)
{
    const TextMeasurer &m = measurerOf(c.measurer);
    const auto &index = c.lookup();
    // The hidden "$" markers look the same for every formula.
    std::optional<RunAttributes> open, close;
    for (qsizetype i = 0; i < c.tokens.size(); ++i) {
        const MarkdownToken &token = c.tokens[i];
        if (token.kind != TK::inlineLatex || outOfScope(c, token) || meetsCode(c, token))
            continue;
        // A table is shown as one picture, and renderTableImage is given the formula renderer for
        // it, so formulas in tables are not replaced here.
        if (index.tables.holds(token.range))
            continue;
        spellingOff(c, token.range, runs);
        // The code below reads the first two marker ranges, so a token with fewer cannot go
        // further.
        if (c.activeTokenIndices.contains(i) || token.markerRanges.size() < 2) {
            mute(c, token.markerRanges, runs);
            continue;
        }
        MarkdownEditorTheme theme = c.configuration.theme;
        // Both colours are set so that the formula takes the quote's muted tone whichever of them
        // the renderer picks.
        if (index.quotes.covers(token.range.location))
            theme.latexLightModeText = theme.latexDarkModeText = theme.mutedText;
        const auto result = c.configuration.services.latex->render(textOf(c.text, token.contentRange), theme,
                                                                  formulaFontSize(c, token.contentRange.location));
        if (!result) {
            mute(c, token.markerRanges, runs);
            continue;
        }
        const TextRange content = token.contentRange;
        if (content.length >= 1) {
            Attributes a;
            a.renderedImage = still(result->image, result->size);
            a.imageBounds = QRectF(0, result->baselineOffset, result->size.width(), result->size.height());
            a.foreground = clear;
            a.font = c.latexMarkerFont;
            a.kern = result->size.width() - m.width(QStringView(c.text).mid(content.location, 1), c.latexMarkerFont);
            runs.append({{content.location, 1}, a});
            if (content.length > 1) {
                const TextRange rest = rangeFromTo(content.location + 1, content.end());
                runs.append({rest, hiddenAttributes(c, rest)});
            }
        }
        if (!open) {
            Attributes a;
            a.font = c.latexMarkerFont;
            a.foreground = clear;
            a.kern = -m.width(u"$", c.latexMarkerFont);
            open = std::move(a);
            Attributes b;
            b.foreground = clear;
            // The closing "$" is not given the tiny font, so its kern has to come from its width
            // in the base font; measured in the marker font it would leave most of that width
            // standing.
            b.kern = -m.width(u"$", c.baseFont);
            close = std::move(b);
        }
        runs.append({token.markerRanges[0], *open});
        runs.append({token.markerRanges[1], *close});
    }
}

// Asks the image service for the address alone, without an id or a requested width, and shows the
// answer through showPicture. Too few markers, an empty address or no image leave the source with
// muted markers.
void MarkdownStyler::styleImageLinks(const StylingContext &c, AttributeRuns &runs)
{
    for (qsizetype i = 0; i < c.tokens.size(); ++i) {
        const MarkdownToken &token = c.tokens[i];
        if (token.kind != TK::imageLink || outOfScope(c, token) || meetsCode(c, token))
            continue;
        if (token.markerRanges.size() < 4) {
            mute(c, token.markerRanges, runs);
            continue;
        }
        // The address lies between the last two of the four markers: in "![a](b.png)" the third
        // ends at 5 and the fourth starts at 10, which leaves "b.png".
        const TextRange address = rangeFromTo(token.markerRanges[2].end(), token.markerRanges[3].location);
        if (address.length <= 0) {
            mute(c, token.markerRanges, runs);
            continue;
        }
        const auto image = c.configuration.services.images->image({textOf(c.text, address), std::nullopt, std::nullopt});
        if (!image) {
            mute(c, token.markerRanges, runs);
            continue;
        }
        const QSizeF natural = pointSize(*image);
        const QSizeF size = displaySize(c, natural, std::max(c.configuration.imageEmbed.minimumWidth, natural.width()));
        // The lead text is the whole token, which starts with "!", so no leading blanks are
        // counted.
        showPicture(c, token, *image, size, c.activeTokenIndices.contains(i), textOf(c.text, token.range),
                    {QStringLiteral("!["), QStringLiteral("]"), QStringLiteral("("), QStringLiteral(")")}, address, runs);
    }
}

// Looks up the embed's inner text in the image cache and shows the result through showPicture.
// Without a cache, a readable reference or an image, the source stays with muted markers.
void MarkdownStyler::styleImageEmbeds(const StylingContext &c, AttributeRuns &runs)
{
    for (qsizetype i = 0; i < c.tokens.size(); ++i) {
        const MarkdownToken &token = c.tokens[i];
        if (token.kind != TK::imageEmbed || outOfScope(c, token) || meetsCode(c, token))
            continue;
        const QString target = textOf(c.text, token.contentRange);
        QString referenceText = target;
        if (c.wikiLinkIDProvider) {
            if (const auto id = c.wikiLinkIDProvider(token.range); id && !id->isEmpty()) {
                Attributes a;
                a.nodeLinkID = *id;
                runs.append({token.contentRange, a});
                // The id is added for the lookup only: "cat.png" with the id "42" is looked up as
                // "cat.png|42", while target stays as written for showPicture.
                referenceText += u'|' + *id;
            }
        }
        const auto reference = ImageEmbedReference::fromInnerText(referenceText);
        const auto image = reference && c.imageCache ? c.imageCache->image(*reference, c.configuration.services) : std::nullopt;
        if (!image) {
            mute(c, token.markerRanges, runs);
            continue;
        }
        const QSizeF natural = pointSize(*image);
        // A requested width of 30 is raised to the default minimum of 50. Without a request, or
        // with one of 0 or less, the natural width stands even below that minimum.
        const qreal wanted = reference->requestedWidth && *reference->requestedWidth > 0
            ? std::max(c.configuration.imageEmbed.minimumWidth, *reference->requestedWidth)
            : natural.width();
        showPicture(c, token, *image, displaySize(c, natural, wanted), c.activeTokenIndices.contains(i), target,
                    {QStringLiteral("![["), QStringLiteral("]]")}, std::nullopt, runs);
    }
}

// A width that is missing, not positive, not finite or 100000 and above gives 500. Unlike
// maximumImageWidth, no padding is taken off.
qreal MarkdownStyler::tableAvailableWidth(const StylingContext &c)
{
    if (!c.layout || !c.layout->containerWidth)
        return 500;
    const qreal w = *c.layout->containerWidth;
    return w > 0 && std::isfinite(w) && w < 100000 ? w : 500;
}

// Shows each inactive table as one picture, reusing a kept one when source and look are the same,
// and marks a table wider than the column as a scrollable block. An active table shows its source
// in the base font with muted pipes.
void MarkdownStyler::styleTables(const StylingContext &c, AttributeRuns &runs)
{
    QHash<size_t, int> occurrences;
    for (qsizetype i = 0; i < c.tokens.size(); ++i) {
        const MarkdownToken &token = c.tokens[i];
        if (token.kind != TK::table)
            continue;
        const QString source = textOf(c.text, token.range);
        // Identical tables are counted before the scope is looked at, so
        // that a table keeps its index whichever part of the text changed.
        const size_t key = qHashMulti(0, QStringLiteral("table-overlay-v1"), source);
        // The second of two identical tables gets the number 1, which goes into its source ID and
        // keeps the two apart.
        const int occurrence = occurrences.value(key);
        occurrences[key] = occurrence + 1;
        if (outOfScope(c, token))
            continue;
        spellingOff(c, token.range, runs);
        // Names what the picture depends on besides the source, so that a change of font, theme or
        // code background does not bring back an old picture. Renderer and measurer are identified
        // by address.
        const TablePictureCache::Look look{c.baseFont, c.configuration.theme, c.codeBackgroundColor,
                                           c.configuration.services.latex.get(), &measurerOf(c.measurer)};
        // A kept picture was drawn from this very source, so it parses: a
        // restyle of an open note reads its tables again only when they change.
        const std::shared_ptr<const Picture> kept = c.tableCache ? c.tableCache->kept(source, look) : nullptr;
        std::optional<MarkdownTable> table;
        if (!kept) {
            table = parseTable(source);
            if (!table)
                continue;
        }
        if (c.activeTokenIndices.contains(i)) {
            Attributes a;
            a.foreground = c.configuration.theme.bodyText;
            a.font = c.baseFont;
            runs.append({token.range, a});
            Attributes pipe;
            pipe.foreground = c.configuration.theme.mutedText;
            // The source begins where the token does, so index k is the token's start plus k in
            // the text. Each pipe character counts, an escaped one too.
            for (qint64 k = 0; k < source.size(); ++k)
                if (source[k] == u'|')
                    runs.append({{token.range.location + k, 1}, pipe});
            continue;
        }
        const auto paragraph = soleContentParagraphRange(token.range, c.text);
        if (!paragraph)
            continue;
        // Reads the parsed table, which is empty when a picture was kept; the choice below
        // therefore uses draw only when none was.
        const auto draw = [&] {
            return renderTableImage(*table, c.baseFont, c.configuration.theme, c.codeBackgroundColor,
                                    *c.configuration.services.latex, measurerOf(c.measurer));
        };
        const auto image = kept ? kept : c.tableCache ? c.tableCache->picture(source, look, draw) : draw();
        const QSizeF size = image->size();
        const qreal available = tableAvailableWidth(c);
        BlockImage b;
        b.tokenLocation = token.range.location;
        b.contentRange = token.contentRange;
        b.markerRanges = token.markerRanges;
        b.leadText = source;
        b.image = image;
        b.imageParagraphStyle.paragraphSpacingBefore = std::max<qreal>(c.baseDefaultLineHeight / 2, 0);
        b.imageBounds = QRectF(0, 0, size.width(), size.height());
        b.paragraphSpacing = c.baseDefaultLineHeight / 2;
        b.imageWidth = size.width();
        b.imageHeight = size.height();
        // Half a point of slack keeps rounding from making a fitting table scroll. A table of 900
        // by 200 in a 500-point column gets an anchor 500 wide and 214 high, while imageBounds
        // keeps the natural size.
        if (size.width() > available + 0.5) {
            b.imageWidth = available;
            b.imageHeight = size.height() + 14;
            b.extraAttributes.scrollableBlockNaturalWidth = size.width();
            // Built from source and occurrence, not from the position, so an edit elsewhere keeps
            // the ID unless it adds or removes an identical table further up.
            b.extraAttributes.scrollableBlockSourceID = qHashMulti(0, QStringLiteral("table-overlay-v2"), source, occurrence);
            b.extraAttributes.scrollableBlockTotalHeight = size.height() + 14;
            b.extraAttributes.scrollableBlockFullRange = *paragraph;
        }
        b.paragraphRange = *paragraph;
        replaceBlockWithImage(b, c, runs);
    }
}

// Returns the bullet with the blanks behind it when the caret stands inside. The end is exclusive:
// in "- item" the range is 0 to 2, so a caret at 0 or 1 counts and one at 2 does not.
std::optional<TextRange> MarkdownStyler::activeBulletMarkerRange(qint64 caret, QStringView text)
{
    caret = qBound<qint64>(0, caret, text.size());
    const TextRange line = lineRangeAt(text, caret);
    const auto m = bulletPattern().match(text.mid(line.location, line.length));
    if (!m.hasMatch() || m.capturedStart(2) < 0 || m.capturedStart(3) < 0)
        return std::nullopt;
    const qint64 start = line.location + m.capturedStart(2), end = line.location + m.capturedEnd(3);
    return start <= caret && caret < end ? std::optional(rangeFromTo(start, end)) : std::nullopt;
}

// Covers the list marker through the closing bracket. Unlike the bullet's range, the end counts as
// inside: in "- [x] a" the range is 0 to 5, and a caret at 5 still matches.
std::optional<TextRange> MarkdownStyler::activeTaskCheckboxRange(qint64 caret, QStringView text)
{
    caret = qBound<qint64>(0, caret, text.size());
    const TextRange line = lineRangeAt(text, caret);
    const auto m = taskPattern().match(text.mid(line.location, line.length));
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 start = line.location + m.capturedStart(2), end = line.location + m.capturedEnd(4);
    return start <= caret && caret <= end ? std::optional(rangeFromTo(start, end)) : std::nullopt;
}

// The caret may stand anywhere on the line, and the answer is the whole line, not just its dashes,
// stars or underscores.
std::optional<TextRange> MarkdownStyler::activeThematicBreakRange(qint64 caret, QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[ \t]*(-{3,}|\*{3,}|_{3,})[ \t]*$)"));
    caret = qBound<qint64>(0, caret, text.size());
    const TextRange line = lineRangeAt(text, caret);
    // Trimming also removes the line terminator, so "---\n" is tested as "---". Characters with
    // blanks between them, as in "- - -", do not match.
    const QStringView trimmed = text.mid(line.location, line.length).trimmed();
    return pattern.match(trimmed).hasMatch() ? std::optional(line) : std::nullopt;
}

// Drops ranges that start before 0, empty ones and exact repeats, and keeps the order. Ranges that
// merely overlap all stay.
QList<TextRange> cleanedDirtyRanges(const QList<TextRange> &ranges)
{
    QList<TextRange> out;
    for (const TextRange &r : ranges) {
        if (r.location < 0 || r.length < 1 || out.contains(r))
            continue;
        out.append(r);
    }
    return out;
}

// Without a usable dirty range only the typing attributes are filled in and nothing is parsed.
// When a single range covers the whole text, the runs are clipped in place; otherwise they are
// copied piece by piece for each dirty range.
FullStylingResult applyFullStyling(const FullStylingInput &in)
{
    FullStylingResult out;
    const TextMeasurer &m = measurerOf(in.measurer);
    const auto base = MarkdownStyler::baseFontAndParagraphStyle(in.fontName, in.fontSize, in.configuration, m);
    const Attributes body = MarkdownStyler::baseAttributes(base.font, in.configuration.theme.bodyText, base.paragraphStyle);
    out.typingAttributes = body;
    out.cleanedRanges = cleanedDirtyRanges(in.dirtyRanges);
    if (out.cleanedRanges.isEmpty())
        return out;

    MarkdownStyler::StylingContext c;
    c.text = in.text;
    // The active token indices count positions in this list, so a caller that passes tokens must
    // pass the list its indices were made from.
    c.tokens = in.tokens ? *in.tokens : parseDocumentCached(in.text);
    // Has to be done before the passes run, because the index takes its code ranges from this
    // list.
    for (const MarkdownToken &t : c.tokens)
        if (t.kind == TK::codeBlock || t.kind == TK::inlineCode)
            c.codeTokens.append(t);
    c.activeTokenIndices = in.activeTokenIndices;
    c.baseFont = base.font;
    c.layout = in.layout;
    c.baseDefaultLineHeight = std::ceil(m.naturalLineHeight(base.font));
    c.codeBackgroundColor = in.configuration.services.syntaxHighlighter->codeBackgroundColor();
    c.latexMarkerFont = fontNamed(in.fontName, in.configuration.markers.hiddenMarkerFontSize, m);
    c.configuration = in.configuration;
    c.wikiLinkIDProvider = in.wikiLinkIDProvider;
    c.measurer = &m;
    c.imageCache = in.imageCache;
    c.tableCache = in.tableCache;
    c.scope = out.cleanedRanges;

    MarkdownASTStyler::Input ast;
    ast.text = in.text;
    ast.fontName = in.fontName;
    ast.fontSize = base.font.pointSize;
    ast.caret = in.caret;
    ast.wikiLinkID = in.wikiLinkIDProvider;
    ast.scopedRanges = out.cleanedRanges;
    ast.configuration = in.configuration;
    ast.measurer = &m;
    // The range may be longer than the text: 0 to 100 over 40 characters still counts as the
    // whole.
    const bool wholeText = out.cleanedRanges.size() == 1 && out.cleanedRanges[0].location == 0
        && out.cleanedRanges[0].length >= in.text.size();
    // The whole text's runs are made in the list the editor gets, behind the
    // body attributes, with room for the tree's runs and a few per token:
    // a long text's runs are neither regrown nor copied (room not used is
    // never touched).
    AttributeRuns runs;
    if (wholeText) {
        runs.reserve(1 + in.text.size() / 8 + 6 * c.tokens.size());
        runs.append({out.cleanedRanges[0], body});
    }
    // The tree's runs go in first and the pictures' after them, so in a merge in list order the
    // hiding fonts and colours come on top of the tree's styling.
    MarkdownASTStyler::apply(ast, runs);
    MarkdownStyler::styleBlockLatex(c, runs);
    MarkdownStyler::styleInlineLatex(c, runs);
    MarkdownStyler::styleImageEmbeds(c, runs);
    MarkdownStyler::styleImageLinks(c, runs);
    MarkdownStyler::styleTables(c, runs);

    if (wholeText) {
        // Nothing to clip but runs past the text's end; the runs that turn
        // spelling off are noted on the same walk, unclipped.
        const qint64 end = out.cleanedRanges[0].end();
        // Entry 0 is the body run and stays as it is. From there on this is the slot for the next
        // surviving run, which compacts the list in place.
        qsizetype kept = 1;
        for (qsizetype k = 1; k < runs.size(); ++k) {
            AttributeRun &run = runs[k];
            if (run.attributes->spellingState == 0)
                out.spellingOffRanges.append(run.range);
            // With the end at 100, a run from 95 to 110 is cut to 95 to 100, and one that starts
            // at 100 is dropped.
            const qint64 to = std::min(run.range.end(), end);
            if (to - run.range.location >= 1 && run.range.location >= 0) {
                run.range = rangeFromTo(run.range.location, to);
                // Until a run has been dropped both positions are equal, and a run must not be
                // moved onto itself.
                if (kept != k)
                    runs[kept] = std::move(run);
                ++kept;
            }
        }
        runs.erase(runs.begin() + kept, runs.end());
        out.applied = std::move(runs);
        return out;
    }
    // Noted before the clipping, so that each range is reported once and at full length even when
    // it crosses several dirty ranges.
    for (const AttributeRun &run : runs)
        if (run.attributes->spellingState == 0)
            out.spellingOffRanges.append(run.range);
    // Each dirty range gets the body attributes and then its share of the runs in their old order.
    // A run from 5 to 20 against the dirty ranges 10 to 15 and 18 to 30 adds 10 to 15 and 18 to
    // 20.
    for (const TextRange &r : out.cleanedRanges) {
        out.applied.append({r, body});
        for (const AttributeRun &run : runs) {
            const qint64 from = std::max(run.range.location, r.location);
            const qint64 to = std::min(run.range.end(), r.end());
            if (to - from >= 1)
                out.applied.append({rangeFromTo(from, to), run.attributes});
        }
    }
    return out;
}

// Merges, in list order, the runs that cover the position, with their ends exclusive. It walks the
// whole list for each call, and a position no run covers gives default attributes.
Attributes attributesAt(const AttributeRuns &runs, qint64 position)
{
    Attributes a;
    for (const AttributeRun &run : runs)
        if (run.range.location <= position && position < run.range.end())
            a.merge(run.attributes);
    return a;
}

} // namespace DazidozeRizova

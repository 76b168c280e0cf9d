/*
 * Turns Markdown text into a flat list of attribute runs, where a later run overrides the fields
 * it shares with earlier ones, so the order of adding is part of the result. A Styler parses the
 * text into blocks, gives those in scope their fonts, colours and paragraph styles, then hides
 * markers the caret does not touch, and last adds bare addresses and links still being typed.
 * Code, link and checkbox ranges gathered from the tree keep that last step away from text already
 * dealt with. The caret decides what shows as source and what as finished text.
 */
#include "MarkdownASTStyler.h"

#include "LinkScanner.h"
#include "Parsing/BlockNode.h"
#include "TextGeometry.h"
#include "TextRangeSet.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QUrl>

#include <cmath>

namespace DazidozeRizova::MarkdownASTStyler {

namespace {

using K = InlineNode::Kind;
using BK = BlockNode::Kind;

// Scales the colour's own alpha instead of replacing it: 0.5 asked of a colour at 0.5 gives 0.25.
QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(c.alphaF() * alpha));
    return c;
}

const QColor clear(0, 0, 0, 0);

// The sets made for the last few keys of one kind of run: a note's list
// items, headings and emphases repeat a handful of styles, and each set made
// anew costs allocations.
template<typename Key>
class RecentRuns {
public:
    // `make` runs only for a key not held, so what it builds must depend on the key alone. The
    // reference returned lasts until the next call, which may overwrite the entry or move the
    // list; callers copy the run at once.
    template<typename Make>
    const RunAttributes &get(const Key &key, Make make)
    {
        for (const Entry &e : entries)
            if (e.key == key)
                return e.run;
        if (entries.size() < capacity) {
            entries.append({key, RunAttributes(make())});
            return entries.back().run;
        }
        // Once full, entries are replaced in turn whether or not they were used lately: slot 0
        // first, after slot 7 slot 0 again.
        Entry &e = entries[next];
        next = (next + 1) % capacity;
        e = {key, RunAttributes(make())};
        return e.run;
    }

private:
    static constexpr qsizetype capacity = 8;
    struct Entry {
        Key key;
        RunAttributes run;
    };
    QList<Entry> entries;
    qsizetype next = 0;
};

// One pass over one text. It keeps references to the input, its text and its configuration, which
// must outlive it and stay unchanged. Call run() once: it moves the runs out and leaves the
// collected ranges behind.
class Styler {
public:
    explicit Styler(const Input &in) : in(in), t(in.text), config(in.configuration)
    {
        // Must come before the fontNamed() calls, which ask the measurer whether the family
        // exists.
        m = in.measurer ? in.measurer : &installed;
        baseFont = fontNamed(in.fontName, in.fontSize);
        baseLineHeight = std::ceil(m->naturalLineHeight(baseFont));
        baseParagraphSpacing = std::ceil(config.paragraph.spacingFactor * baseLineHeight);
        const auto &highlighter = *config.services.syntaxHighlighter;
        // The scaled size is rounded to a whole point: 14 at a scale of 0.9 is 12.6 and becomes
        // 13.
        codeFont = highlighter.codeFont(std::round(in.fontSize * config.codeBlock.fontSizeScale));
        codeBackground = highlighter.codeBackgroundColor();
        const qreal codeLine = std::ceil(m->naturalLineHeight(*codeFont));
        ParagraphStyleSpec code;
        code.lineBreak = ParagraphStyleSpec::LineBreak::charWrapping;
        code.paragraphSpacing = config.codeBlock.paragraphSpacing;
        code.paragraphSpacingBefore = config.codeBlock.paragraphSpacing;
        code.headIndent = config.codeBlock.horizontalIndent;
        code.firstLineHeadIndent = config.codeBlock.horizontalIndent;
        code.tailIndent = -config.codeBlock.horizontalIndent;
        code.minimumLineHeight = codeLine;
        code.maximumLineHeight = codeLine;
        codeParagraphStyle = code;
        // Set before hidden() is called below, which reads this font's size through the pointer.
        inlineMarkerFont = fontNamed(in.fontName, config.markers.hiddenMarkerFontSize);
        mutedRun = fg(config.theme.mutedText);
        clearRun = fg(clear);
        hiddenRun = hidden();
        noSpellingRun = noSpelling();
        Attributes span;
        span.font = codeFont;
        span.background = codeBackground;
        codeSpanRun = span;
        Attributes activeTicks = fg(config.theme.mutedText);
        activeTicks.font = codeFont;
        activeCodeMarkerRun = activeTicks;
        Attributes ticks = fg(withAlpha(config.theme.mutedText, config.markers.inlineCodeMarkerAlpha));
        ticks.font = inlineMarkerFont;
        codeMarkerRun = ticks;
        Attributes strike;
        strike.strikethrough = 1;
        strike.strikethroughColor = config.theme.strikethroughColor;
        strikethroughRun = strike;
        Attributes highlight;
        highlight.background = config.theme.highlightColor;
        highlightRun = highlight;
        activeLinkRun = fg(withAlpha(config.theme.link, config.link.activeLinkAlpha));
        Attributes linkTail = fg(clear);
        linkTail.font = inlineMarkerFont;
        hiddenLinkTailRun = linkTail; // also the gap after a task's box
        headingMarkerRun = fg(config.theme.headingMarker);
        Attributes quoteMarkers = fg(clear);
        quoteMarkers.font = inlineMarkerFont;
        quoteMarkerRun = quoteMarkers;
        Attributes bullet = fg(clear);
        bullet.bulletListMarker = true;
        bulletRun = bullet;
        // Indexed by the checked flag: 0 is the open box, 1 the ticked one. A false taskCheckbox
        // is still a set field and so still marks a box.
        for (const bool checked : {false, true}) {
            Attributes box = fg(clear);
            box.taskCheckbox = checked;
            box.font = inlineMarkerFont;
            checkboxRuns[checked] = box;
        }
        Attributes block;
        block.font = codeFont;
        block.background = codeBackground;
        block.paragraphStyle = codeParagraphStyle;
        codeBlockRun = block;
        for (const bool active : {false, true}) {
            Attributes fence = fg(active ? config.theme.mutedText : clear);
            fence.font = codeFont;
            fenceRuns[active] = fence;
        }
        Attributes rule = fg(clear);
        rule.thematicBreak = true;
        thematicBreakRun = rule;
        // A default style is set explicitly, since leaving the field absent would let an earlier
        // run's paragraph style through.
        Attributes plainParagraph;
        plainParagraph.paragraphStyle = ParagraphStyleSpec{};
        plainParagraphRun = plainParagraph;
    }

    // Appends to `into` and returns it. No scope list means the whole text; an empty list, like an
    // empty text, returns `into` as it came.
    AttributeRuns run(AttributeRuns into = {})
    {
        if (t.isEmpty() || (in.scopedRanges && in.scopedRanges->isEmpty()))
            return into;
        runs = std::move(into);
        const QList<BlockNode> nodes = parseMarkdownAST(t, in.scopedRanges);
        // A guess of one run for eight units; it saves regrowing and sets no limit.
        runs.reserve(runs.size() + t.size() / 8);
        for (const BlockNode &node : nodes)
            if (inScope(node.range))
                styleNode(node);
        // A second walk, because hidden markers must come after all the runs of the first: a
        // heading's "#" gets the large heading font there and has to lose it here.
        for (const BlockNode &node : nodes)
            if (inScope(node.range))
                hideMarkers(node);
        // The sets have to be filled and indexed before the two link scans, which consult them.
        // All nodes are collected, also those outside the scopes.
        collect(nodes);
        index();
        styleAutomaticLinks();
        styleIncompleteLinks();
        // A member is not moved on return by itself; without the move the whole list would be
        // copied.
        return std::move(runs);
    }

private:
    FontSpec fontNamed(const QString &name, qreal size) const
    {
        FontSpec f;
        f.family = m->hasFamily(name) ? name : QString();
        f.pointSize = size;
        return f;
    }

    bool inScope(TextRange r) const
    {
        if (!in.scopedRanges)
            return true;
        for (const TextRange &s : *in.scopedRanges)
            if (s.intersects(r))
                return true;
        return false;
    }

    bool touches(TextRange r) const { return caretTouches(in.caret, r, t); }

    void add(TextRange r, Attributes a) { runs.emplaceBack(AttributeRun{r, std::move(a)}); }
    void add(TextRange r, const RunAttributes &a) { runs.emplaceBack(AttributeRun{r, a}); }
    const RunAttributes &paragraphRun(const ParagraphStyleSpec &style)
    {
        return paragraphRuns.get(style, [&] {
            Attributes a;
            a.paragraphStyle = style;
            return a;
        });
    }
    const RunAttributes &fontRun(const FontSpec &font)
    {
        return fontRuns.get(font, [&] {
            Attributes a;
            a.font = font;
            return a;
        });
    }
    Attributes fg(const QColor &c) const
    {
        Attributes a;
        a.foreground = c;
        return a;
    }
    // Shrinks text to the marker font and pulls each character back by the font's size: at a size
    // of 0.1 the kern is -0.1, so a marker takes practically no width.
    Attributes hidden() const
    {
        Attributes a;
        a.font = inlineMarkerFont;
        a.kern = -inlineMarkerFont->pointSize;
        return a;
    }
    Attributes noSpelling() const
    {
        Attributes a;
        a.spellingState = 0;
        return a;
    }

    // Stage 1.

    void styleNode(const BlockNode &node)
    {
        // Block runs go first and inline runs after them, so emphasis or a link inside a quote or
        // list item wins over the block's style. The kinds at the end get no runs from this stage.
        switch (node.kind) {
        case BK::paragraph:
            styleInlines(node.inlines, baseFont);
            break;
        case BK::heading:
            styleHeading(node);
            break;
        case BK::blockquote:
            styleBlockquote(node.range);
            styleInlines(node.inlines, baseFont);
            break;
        case BK::list:
            for (const ListItem &item : node.items) {
                styleListItem(item);
                styleInlines(item.inlines, baseFont);
            }
            break;
        case BK::codeBlock:
            styleCodeBlock(node.range);
            break;
        case BK::thematicBreak:
            styleThematicBreak(node.range);
            break;
        case BK::blockLatex:
        case BK::table:
        case BK::blank:
            break;
        }
    }

    void styleHeading(const BlockNode &node)
    {
        const int level = int(node.level);
        // Scaled from the base size: a multiplier of 2 on 13 points gives 26. Bold is added before
        // measuring, so the line height is that of the font really used.
        FontSpec font = fontNamed(in.fontName, config.headings.fontMultiplier(level) * baseFont.pointSize);
        font = addingTraits(true, false, font);
        ParagraphStyleSpec style;
        style.minimumLineHeight = style.maximumLineHeight = std::ceil(m->naturalLineHeight(font)) + 1;
        style.paragraphSpacingBefore = font.pointSize * config.headings.topSpacing(level);
        style.paragraphSpacing = baseParagraphSpacing;
        add(paragraphRangeFor(t, node.range), paragraphRun(style));
        add(node.range, fontRun(font));
        for (const TextRange &marker : node.markers)
            add(marker, headingMarkerRun);
        // Handing on the heading font keeps its size and weight under nested emphasis.
        styleInlines(node.inlines, font);
    }

    // Walks the quote line by line instead of using the tree, because nesting depth, indent and
    // caret are judged for each line.
    void styleBlockquote(TextRange range)
    {
        qint64 pos = range.location;
        while (pos < range.end()) {
            const TextRange line = lineRangeAt(t, pos);
            // Without a step forward the loop would not end.
            if (line.end() <= pos)
                break;
            pos = line.end();
            qint64 lineBody = line.end();
            while (lineBody > line.location && (t[lineBody - 1] == u'\n' || t[lineBody - 1] == u'\r'))
                --lineBody;
            qint64 i = line.location;
            // At most three blanks are skipped; after a fourth no ">" is found and the line gets
            // no quote style.
            for (int k = 0; k < 3 && i < line.end() && (t[i] == u' ' || t[i] == u'\t'); ++k)
                ++i;
            if (i >= line.end())
                continue;
            const qint64 markerStart = i;
            int level = 0;
            // Each ">" adds a level and takes one blank after it along: in "> > hi" the level is
            // 2, the content starts at offset 4 and the indent becomes 2 * 18 + 9 = 45.
            while (i < line.end() && t[i] == u'>') {
                ++level;
                ++i;
                if (i < line.end() && (t[i] == u' ' || t[i] == u'\t'))
                    ++i;
            }
            if (level == 0)
                continue;
            const qint64 contentEnd = std::max(i, lineBody);
            ParagraphStyleSpec style;
            style.headIndent = style.firstLineHeadIndent = level * 18 + 9;
            style.minimumLineHeight = style.maximumLineHeight = baseLineHeight + config.blockquote.extraLineHeight;
            // Only the last line gets spacing below, so the lines of one quote stay together.
            style.paragraphSpacing = line.end() >= range.end() ? baseParagraphSpacing : 0;
            const TextRange body = rangeFromTo(line.location, lineBody);
            add(paragraphRangeFor(t, body), paragraphRun(style));
            if (contentEnd > i)
                add(rangeFromTo(i, contentEnd), mutedRun);
            // The caret on this line shows its markers; the other lines of the quote keep theirs
            // hidden.
            add(rangeFromTo(markerStart, i), touches(body) ? mutedRun : quoteMarkerRun);
            add(body, quoteLevelRuns.get(level, [&] {
                Attributes q;
                q.blockquoteLevel = level;
                return q;
            }));
        }
    }

    void styleListItem(const ListItem &item)
    {
        if (!config.lists.helpersEnabled)
            return;
        qint64 styledEnd = item.range.end();
        while (styledEnd > item.range.location && (t[styledEnd - 1] == u'\n' || t[styledEnd - 1] == u'\r'))
            --styledEnd;
        const int level = listIndentLevel(QStringView(t).mid(item.range.location, item.marker.location - item.range.location));
        const bool task = item.checkbox.has_value();
        // The end is included: with the caret right behind the "]" the source still shows.
        const bool caretInTask = task && in.caret >= item.marker.location && in.caret <= item.checkbox->end();
        // A drawn box stands in for the checkbox source, so only the text before it is measured;
        // otherwise everything up to the content counts.
        const qint64 measuredEnd = task && !caretInTask ? item.checkbox->location : item.contentRange.location;
        const qreal w = m->width(QStringView(t).mid(item.marker.location, measuredEnd - item.marker.location), baseFont);
        ParagraphStyleSpec style;
        style.minimumLineHeight = style.maximumLineHeight = baseLineHeight + config.lists.extraLineHeight;
        style.paragraphSpacing = baseParagraphSpacing;
        style.defaultTabInterval = config.lists.indentPerLevel;
        style.firstLineHeadIndent = config.lists.indentPerLevel;
        // Wrapped lines are indented by the marker's width plus the level's steps: a marker 14
        // wide with a step of 20 at level 1 gives 14 + 20 * 2 = 54. The first line's indent stays
        // at one step whatever the level.
        style.headIndent = w + config.lists.indentPerLevel * (level + 1);
        add(rangeFromTo(item.range.location, styledEnd), paragraphRun(style));
        if (!task) {
            if (item.ordered)
                return;
            // The bullet replaces the marker unless the caret stands in the marker or the gap
            // behind it; at the content's first character it is drawn again.
            if (!(in.caret >= item.marker.location && in.caret < item.contentRange.location))
                add(item.marker, bulletRun);
            return;
        }
        // The task's source stays visible while the caret is in it, and a checked item is not
        // struck through meanwhile.
        if (caretInTask)
            return;
        const TextRange box = *item.checkbox;
        add(item.marker, clearRun);
        if (item.marker.end() < box.location)
            add(rangeFromTo(item.marker.end(), box.location), clearRun);
        add(box, checkboxRuns[item.checked]);
        if (item.contentRange.location >= box.end() + 1)
            add(rangeFromTo(box.end(), item.contentRange.location), hiddenLinkTailRun);
        // Strikes only the content, starting behind the box even if the content range began
        // earlier.
        const qint64 from = std::max(item.contentRange.location, box.end());
        if (item.checked && from < item.range.end())
            add(rangeFromTo(from, item.range.end()), strikethroughRun);
    }

    struct CodeFence {
        TextRange blockRange, openingRange, bodyRange, closingRange;
        std::optional<QString> language;
    };

    // Cuts a block into ranges: "```cpp\nx\n```" gives the opening 0 to 7 with its line feed, the
    // body 7 to 9, the closing 9 to 12 and the language "cpp".
    CodeFence parseCodeFence(TextRange range) const
    {
        CodeFence f;
        const qint64 a = range.location;
        const qint64 feed = t.indexOf(u'\n', a);
        const qint64 openingEnd = feed >= 0 && feed < range.end() ? feed + 1 : range.end();
        f.openingRange = rangeFromTo(a, openingEnd);
        const TextRange last = lineRangeAt(t, std::max(a, range.end() - 1));
        qint64 ticks = last.location;
        while (ticks < last.end() && t[ticks] == u'`')
            ++ticks;
        f.closingRange = rangeFromTo(last.location, ticks);
        f.blockRange = rangeFromTo(a, f.closingRange.end());
        // The larger value keeps the length from going negative when the opening line is also the
        // last one.
        f.bodyRange = rangeFromTo(openingEnd, std::max(openingEnd, last.location));
        if (f.openingRange.length >= 4) {
            const QString lang = t.mid(a + 3, f.openingRange.length - 3).trimmed();
            if (!lang.isEmpty())
                f.language = lang;
        }
        return f;
    }

    void styleCodeBlock(TextRange range)
    {
        const CodeFence f = parseCodeFence(range);
        // The block's font, background and spelling go first, so that syntax colours and the fence
        // runs can be laid over them.
        add(f.blockRange, codeBlockRun);
        add(f.blockRange, noSpellingRun);
        if (f.bodyRange.length > 0) {
            // The highlighter sees the body alone and answers with ranges counted from its start:
            // with the body at 7, a run at 2 lands at 9. No answer leaves the base style.
            const auto colours = config.services.syntaxHighlighter->highlight(t.mid(f.bodyRange.location, f.bodyRange.length), f.language);
            if (colours)
                for (const CodeColorRun &c : *colours)
                    add(c.range.shifted(f.bodyRange.location), colourRuns.get(c.color, [&] { return fg(c.color); }));
        }
        const RunAttributes &fence = fenceRuns[touches(range)];
        add(f.openingRange, fence);
        add(f.closingRange, fence);
    }

    void styleThematicBreak(TextRange range)
    {
        // Line breaks are left off so that a caret on the next line does not count; one right
        // behind the last character does, and the source then stays as typed.
        qint64 end = range.end();
        while (end > range.location && (t[end - 1] == u'\n' || t[end - 1] == u'\r'))
            --end;
        if (end == range.location)
            return;
        if (in.caret >= range.location && in.caret <= end)
            return;
        add(range, thematicBreakRun);
        add(range, plainParagraphRun);
    }

    void muteMarkersOf(const InlineNode &node)
    {
        for (const TextRange &marker : node.markers)
            add(marker, mutedRun);
    }

    // A node's own run goes in before its children's, so the inner style wins. `font` is the font
    // around the nodes, which nested emphasis builds on.
    void styleInlines(const QList<InlineNode> &nodes, const FontSpec &font)
    {
        for (const InlineNode &node : nodes) {
            switch (node.kind) {
            case K::text:
            case K::image:
            case K::imageEmbed:
            case K::inlineLatex:
            case K::escape:
                break;
            case K::code: {
                add(node.content(), codeSpanRun);
                add(node.range, noSpellingRun);
                const RunAttributes &mk = touches(node.range) ? activeCodeMarkerRun : codeMarkerRun;
                add(rangeFromTo(node.range.location, node.content().location), mk);
                add(rangeFromTo(node.content().end(), node.range.end()), mk);
                break;
            }
            case K::emphasis: {
                // The styled range lies between the two markers; without both, the node and its
                // children get no runs in this stage.
                if (node.markers.size() < 2)
                    break;
                // Each flag excludes only the opposite kind, so a kind that is neither plain bold
                // nor plain italic sets both.
                const bool bold = node.emphasisKind != EmphasisKind::italic;
                const bool italic = node.emphasisKind != EmphasisKind::bold;
                const FontSpec emphasis = addingTraits(bold, italic, font);
                add(rangeFromTo(node.markers[0].end(), node.markers[1].location), fontRun(emphasis));
                if (touches(node.range))
                    muteMarkersOf(node);
                styleInlines(node.children, emphasis);
                break;
            }
            case K::strikethrough:
            case K::highlight: {
                if (node.markers.size() < 2)
                    break;
                add(rangeFromTo(node.markers[0].end(), node.markers[1].location),
                    node.kind == K::strikethrough ? strikethroughRun : highlightRun);
                if (touches(node.range))
                    muteMarkersOf(node);
                styleInlines(node.children, font);
                break;
            }
            case K::link: {
                add(node.range, noSpellingRun);
                // A target that cannot be opened gets no link style, but its markers and children
                // are still styled.
                if (const auto url = linkAddress(node.url)) {
                    if (touches(node.range)) {
                        add(node.textRange(), activeLinkRun);
                    } else {
                        add(node.textRange(), linkRun(*url));
                    }
                }
                muteMarkersOf(node);
                styleInlines(node.children, font);
                break;
            }
            case K::wikiLink:
                styleWikiLink(node.range, node.name(), node.markers);
                break;
            }
        }
    }

    // A note links to the same few addresses many times; each is checked,
    // and its run made, once a pass.
    std::optional<QString> linkAddress(TextRange target)
    {
        // The key views the text, so it costs no copy. A refused target is kept as an empty
        // answer, which spares checking it again.
        const QStringView key = QStringView(t).mid(target.location, target.length);
        const auto it = addresses.constFind(key);
        if (it != addresses.cend())
            return *it;
        return *addresses.insert(key, openableLinkAddress(key));
    }

    const RunAttributes &linkRun(const QString &address)
    {
        auto it = linkRuns.find(address);
        if (it == linkRuns.end()) {
            Attributes a = fg(config.theme.link);
            a.link = address;
            a.underline = 1;
            it = linkRuns.insert(address, RunAttributes(std::move(a)));
        }
        return *it;
    }

    // Resolves a wiki link by its identifier when `wikiLinkID` gives one, by its name otherwise.
    // An identifier is recorded on the name even at the caret, but resolving and colouring wait
    // until the caret leaves.
    void styleWikiLink(TextRange range, TextRange nameRange, const InlineMarkers &markers)
    {
        add(range, noSpellingRun);
        const QString name = t.mid(nameRange.location, nameRange.length);
        const std::optional<QString> id = in.wikiLinkID ? in.wikiLinkID(range) : std::nullopt;
        Attributes a;
        if (id)
            a.nodeLinkID = *id;
        if (!touches(range)) {
            const QString target = id ? *id : name;
            const auto resolution = config.services.wikiLinks->resolve(target, nameRange);
            if (resolution && resolution->exists) {
                // Qt draws no link colour of its own: a link to a note
                // looks like any other link.
                a.link = target;
                a.foreground = config.theme.link;
            } else
                a.foreground = config.theme.disabledText;
        }
        if (!a.isEmpty())
            add(nameRange, a);
        for (const TextRange &marker : markers)
            add(marker, mutedRun);
    }

    // Stage 2.

    void hideMarkers(const BlockNode &node)
    {
        switch (node.kind) {
        case BK::paragraph:
        case BK::blockquote:
            hideInlineMarkers(node.inlines, false);
            break;
        case BK::heading:
            if (!touches(node.range))
                for (const TextRange &marker : node.markers)
                    add(marker, hiddenRun);
            hideInlineMarkers(node.inlines, false);
            break;
        case BK::list:
            for (const ListItem &item : node.items)
                hideInlineMarkers(item.inlines, false);
            break;
        default:
            break;
        }
    }

    // `insideActive` carries the caret's touch down the tree: with the caret on the "a" of "**a
    // _b_**" the outer node is active, so the inner underscores stay visible too.
    void hideInlineMarkers(const QList<InlineNode> &nodes, bool insideActive)
    {
        for (const InlineNode &node : nodes) {
            switch (node.kind) {
            case K::emphasis:
            case K::strikethrough:
            case K::highlight:
            case K::link:
                if (insideActive || touches(node.range)) {
                    hideInlineMarkers(node.children, true);
                } else {
                    for (const TextRange &marker : node.markers)
                        add(marker, hiddenRun);
                    // From the third marker to the fourth in one run: what lies between them is no
                    // marker and would stay visible otherwise.
                    if (node.kind == K::link && node.markers.size() >= 4) {
                        add(rangeFromTo(node.markers[2].location, node.markers[3].end()), hiddenLinkTailRun);
                    }
                    hideInlineMarkers(node.children, false);
                }
                break;
            case K::image:
            case K::wikiLink:
                if (!insideActive && !touches(node.range))
                    for (const TextRange &marker : node.markers)
                        add(marker, hiddenRun);
                break;
            case K::escape:
                if (!insideActive && !touches(node.range))
                    add(node.marker(), hiddenRun);
                break;
            default:
                break;
            }
        }
    }

    // Stages 3 and 4.

    void collectInlines(const QList<InlineNode> &nodes)
    {
        // A wiki link goes into two lists: the general one keeps bare addresses inside it from
        // being linked again, the other keeps its brackets from passing as an unfinished link.
        for (const InlineNode &node : nodes) {
            switch (node.kind) {
            case K::code:
                codeRanges.append(node.range);
                break;
            case K::link:
                linkRanges.append(node.range);
                break;
            case K::wikiLink:
                linkRanges.append(node.range);
                wikiLinkRanges.append(node.range);
                break;
            default:
                break;
            }
            collectInlines(node.children);
        }
    }

    void collect(const QList<BlockNode> &nodes)
    {
        for (const BlockNode &node : nodes) {
            if (node.kind == BK::codeBlock)
                codeRanges.append(node.range);
            collectInlines(node.inlines);
            for (const ListItem &item : node.items) {
                if (item.checkbox)
                    checkboxRanges.append(*item.checkbox);
                collectInlines(item.inlines);
            }
        }
    }

    // Whether r overlaps one of the ranges by a character or more.
    static bool meetsAny(TextRange r, const TextRangeSet &ranges) { return r.length > 0 && ranges.meets(r); }

    // The collected ranges, searchable: a note with many links looks each
    // address up once, not against every link.
    void index()
    {
        const auto nonEmpty = [](QList<TextRange> ranges) {
            ranges.removeIf([](const TextRange &r) { return r.length <= 0; });
            return TextRangeSet(std::move(ranges));
        };
        codeSet = nonEmpty(codeRanges);
        linkSet = nonEmpty(linkRanges);
        checkboxSet = nonEmpty(checkboxRanges);
        wikiLinkSet = nonEmpty(wikiLinkRanges);
    }

    QList<TextRange> searched() const
    {
        if (in.scopedRanges)
            return *in.scopedRanges;
        return {{0, t.size()}};
    }

    // Bare web addresses: "http://", "https://" or "www." and what follows
    // up to a blank, less trailing punctuation and an unbalanced ")".
    void styleAutomaticLinks()
    {
        for (const TextRange &scope : searched()) {
            for (const LinkScanner::BareAddress &found : LinkScanner::bareAddresses(t, scope)) {
                // An address in code stays plain, and one inside a link already belongs to it.
                if (meetsAny(found.range, codeSet) || meetsAny(found.range, linkSet))
                    continue;
                QString address = t.mid(found.range.location, found.range.length);
                // The scheme goes into the link only; the run still covers the text as typed.
                if (found.needsScheme)
                    address.prepend(QStringLiteral("http://"));
                if (QUrl(address, QUrl::StrictMode).isValid()) {
                    Attributes a;
                    a.link = address;
                    add(found.range, a);
                }
            }
        }
    }

    // The links being typed, one scan over the brackets for every shape: the
    // full pass meets every bracket of the note.
    void styleIncompleteLinks()
    {
        const RunAttributes incomplete = fg(withAlpha(config.theme.incompleteLink, config.link.incompleteLinkAlpha));
        // A checkbox such as "[ ]" has the shape of a bracketed text not followed by "(", which is
        // why checkbox ranges are passed over.
        LinkScanner::forEachIncompleteLink(t, searched(), [&](TextRange r) {
            // A finished wiki link holds "[name]" too: it is not a link being typed.
            if (meetsAny(r, codeSet) || meetsAny(r, checkboxSet) || meetsAny(r, wikiLinkSet))
                return;
            colourCharacters(r, incomplete);
        });
    }

    // Adds one run for each visible character, so "[ab]" gives four: muted, coloured, coloured,
    // muted. Grapheme boundaries keep a surrogate pair or a letter with combining marks in one
    // run.
    void colourCharacters(TextRange r, const RunAttributes &incomplete)
    {
        const QString matched = t.mid(r.location, r.length);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, matched);
        qint64 start = 0;
        while (start < matched.size()) {
            qint64 next = finder.toNextBoundary();
            // With no further boundary the rest is taken as one piece, which also ends the loop.
            if (next < 0)
                next = matched.size();
            const QChar c = matched[start];
            const bool bracket = next - start == 1 && (c == u'[' || c == u']' || c == u'(' || c == u')');
            add({r.location + start, next - start}, bracket ? mutedRun : incomplete);
            start = next;
        }
    }

    const Input &in;
    const QString &t;
    const MarkdownEditorConfiguration &config;
    FontMetricsTextMeasurer installed; // when the caller gives none
    const TextMeasurer *m = nullptr;
    FontSpec baseFont;
    qreal baseLineHeight = 0;
    qreal baseParagraphSpacing = 0;
    // Shared by every run that sets them.
    SharedValue<FontSpec> codeFont;
    QColor codeBackground;
    SharedValue<ParagraphStyleSpec> codeParagraphStyle;
    SharedValue<FontSpec> inlineMarkerFont;
    // The sets most runs take, made once.
    RunAttributes mutedRun, clearRun, hiddenRun, noSpellingRun;
    RunAttributes codeSpanRun, activeCodeMarkerRun, codeMarkerRun, strikethroughRun, highlightRun, activeLinkRun,
        hiddenLinkTailRun, headingMarkerRun, quoteMarkerRun, bulletRun, codeBlockRun, thematicBreakRun, plainParagraphRun;
    RunAttributes checkboxRuns[2], fenceRuns[2];
    RecentRuns<ParagraphStyleSpec> paragraphRuns;
    RecentRuns<FontSpec> fontRuns;
    RecentRuns<int> quoteLevelRuns;
    RecentRuns<QColor> colourRuns;
    QHash<QString, RunAttributes> linkRuns; // by address
    QHash<QStringView, std::optional<QString>> addresses; // by target, a view of the text
    AttributeRuns runs;
    QList<TextRange> codeRanges, linkRanges, checkboxRanges, wikiLinkRanges;
    TextRangeSet codeSet, linkSet, checkboxSet, wikiLinkSet;
};

} // namespace

// Whether the caret is in the range or right behind it; a negative caret stands for none. For
// "**a**" at 0 to 5 a caret at 5 still counts. For "# a" with its line feed at 0 to 4 a caret at 4
// does not, since it is on the next line. An empty range is not touched.
bool caretTouches(qint64 caret, TextRange r, QStringView text)
{
    if (caret < 0)
        return false;
    if (r.location <= caret && caret < r.end())
        return true;
    if (r.length > 0 && caret == r.end() && r.end() - 1 < text.size()) {
        const QChar before = text[r.end() - 1];
        return before != u'\n' && before != u'\r';
    }
    return false;
}

// Only adds traits: false leaves a bold or italic font as it is, so nested emphasis accumulates.
FontSpec addingTraits(bool bold, bool italic, FontSpec font)
{
    font.bold = font.bold || bold;
    font.italic = font.italic || italic;
    return font;
}

// Gives the address to open, or nothing. "host:80/x" first looks like a scheme "host", but the
// digit behind the colon is read as a port, so it becomes an https address. A scheme other than
// http, https or mailto is refused when "://" is present or no digit follows the colon.
std::optional<QString> openableLinkAddress(QStringView target)
{
    const QString trimmed = target.trimmed().toString();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    QString address = trimmed;
    if (const auto m = scheme.match(trimmed); m.hasMatch()) {
        const QString s = m.captured(1).toLower();
        // 7 is the length of "mailto:", so the bare scheme is refused.
        if (s == u"mailto")
            return QUrl(address, QUrl::StrictMode).isValid() && address.size() > 7 ? std::optional(address) : std::nullopt;
        if (s != u"http" && s != u"https") {
            // "host:port/path" has no "//": a web address without its scheme.
            const QString after = trimmed.mid(m.capturedLength());
            if (trimmed.contains(QStringLiteral("://")) || after.isEmpty() || !after.front().isDigit())
                return std::nullopt;
        }
    }
    if (!address.contains(QStringLiteral("://")))
        address.prepend(QStringLiteral("https://"));
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString s = url.scheme().toLower();
    if (s != u"http" && s != u"https")
        return std::nullopt;
    return address;
}

AttributeRuns apply(const Input &input) { return Styler(input).run(); }

// Moves the list through the pass: new runs are added behind those it holds, and its memory is
// kept.
void apply(const Input &input, AttributeRuns &into) { into = Styler(input).run(std::move(into)); }

} // namespace DazidozeRizova::MarkdownASTStyler

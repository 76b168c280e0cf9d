/*
 * Works out the edit for each formatting command from the text and selection, and keeps no state
 * between calls. An inline toggle looks for markers to take away first and adds new ones only when
 * it finds none, while prefix and list toggles rewrite the whole lines given by lineRange. Markers
 * are paired by markerPairs within one line, so a pair never spans a line break. The pressed state
 * in formatState and the removal in toggleInlineMarker rest on the same touches test, so they
 * agree on where a caret counts as inside.
 */
#include "NoteScreen/ToolbarFormatting.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace ToolbarFormatting {

namespace {

bool isBlankLine(const QString &line)
{
    // An empty line counts as blank too, since all_of over no characters is true.
    return std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

// QChar::isDigit would also take digits of other scripts; list numbers here are ASCII only.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The length of the run of "*" characters that holds position i.
qsizetype starRunLength(const QString &s, qsizetype i)
{
    if (i < 0 || i >= s.size() || s.at(i) != u'*')
        return 0;
    qsizetype a = i;
    qsizetype b = i;
    while (a > 0 && s.at(a - 1) == u'*')
        --a;
    while (b + 1 < s.size() && s.at(b + 1) == u'*')
        ++b;
    // In "a**b" both i = 1 and i = 2 give a = 1 and b = 2, so the length is 2.
    return b - a + 1;
}

// The bounds are tested before the text is read, so callers may ask about positions before the
// start or past the end and get false.
bool hasAt(const QString &s, qsizetype at, const QString &what)
{
    return at >= 0 && at + what.size() <= s.size() && QStringView(s).mid(at, what.size()) == what;
}

qsizetype clampPosition(const QString &s, qsizetype p)
{
    // The size itself is a valid position: a caret can stand after the last character.
    return std::clamp<qsizetype>(p, 0, s.size());
}

// Digits 0 to 9, then "." or ")", then a blank: the marker's length, else 0.
qsizetype numberedMarker(QStringView r)
{
    qsizetype i = 0;
    while (i < r.size() && isAsciiDigit(r.at(i)))
        ++i;
    if (i == 0 || i + 1 >= r.size() || (r.at(i) != u'.' && r.at(i) != u')') || r.at(i + 1) != u' ')
        return 0;
    // For "12. x" the scan stops at i = 2 and the marker is 4 long, its blank included.
    return i + 2;
}

bool touches(const QString &marker, const QString &s, const MarkerPair &pair, Range sel, qsizetype lineEnd)
{
    // A selection touches a pair that encloses it, one that opens exactly at its start, or one
    // wholly inside it. A pair that merely overlaps one edge does not count, unless it opens at
    // the start.
    const qsizetype m = marker.size();
    const qsizetype closeEnd = pair.close + m;
    if (sel.length > 0)
        return (pair.open < sel.location && closeEnd >= sel.end()) || pair.open == sel.location
               || (pair.open > sel.location && closeEnd <= sel.end());
    // A caret right before the opening marker still counts, as only a later opening is refused.
    if (pair.open > sel.location)
        return false;
    // A caret just after the closing marker, or after closers of enclosing
    // formats that follow it at once, still counts as inside.
    auto skipStars = [&](qsizetype e, qsizetype close) {
        // Closing stars are passed as a whole run: in "***a***" the italic pair closes at 4, yet a
        // caret at 7 still counts as inside.
        if (close < s.size() && s.at(close) == u'*')
            while (e < lineEnd && s.at(e) == u'*')
                ++e;
        return e;
    };
    qsizetype end = std::min(skipStars(closeEnd, pair.close), lineEnd);
    // Climbs outwards through pairs that open earlier and close exactly at end. In "~~**a**~~" the
    // bold closer ends at 7, where the strikethrough closer starts, so end moves to 9 and a caret
    // there is still bold. Each move takes end forward, so the loop finishes.
    for (bool moved = true; moved;) {
        moved = false;
        for (const QString &k : inlineMarkers()) {
            for (const MarkerPair &p : markerPairs(k, s, pair.open)) {
                if (p.open < pair.open && p.close == end) {
                    end = std::min(skipStars(p.close + k.size(), p.close), lineEnd);
                    moved = true;
                    break;
                }
            }
            if (moved)
                break;
        }
    }
    return end >= sel.location;
}

QStringList splitLines(const QString &block, bool &endsWithBreak)
{
    // split leaves an empty piece after a final break. It is dropped so it is not treated as a
    // line, and the flag tells the caller to put the break back: "a\nb\n" gives two lines and
    // true.
    endsWithBreak = block.endsWith(u'\n');
    QStringList lines = block.split(u'\n');
    if (endsWithBreak)
        lines.removeLast();
    return lines;
}

// Replaces the formats in and directly around the selection with the one marker. Both limits come
// from the line of sel.location, so the selection must lie on one line. With "b" selected in "a
// **b** c", code rewrites the five characters from 2 as "`b`" and selects the one at 3.
Edit wrapStripped(const QString &marker, const QString &s, Range sel)
{
    const Range grown = expandOverMarkers(sel, s);
    const qsizetype start = std::max(grown.location, lineContentStart(sel.location, s));
    const qsizetype end = std::min(lineContentEnd(sel.location, s), grown.end());
    const qsizetype length = std::max<qsizetype>(end - start, 0);
    const QString stripped = stripInlineMarkers(s.mid(start, length));
    return {{start, length}, marker + stripped + marker, {start + marker.size(), stripped.size()}};
}

} // namespace

const QList<QString> &inlineMarkers()
{
    // "**" comes before "*" so that expandOverMarkers reads double stars as bold before it tries
    // italic. The list is built once and lives on, so the returned reference stays valid.
    static const QList<QString> markers{QStringLiteral("**"), QStringLiteral("~~"), QStringLiteral("`"),
                                        QStringLiteral("*")};
    return markers;
}

Range lineRange(const QString &s, Range sel)
{
    const qsizetype location = clampPosition(s, sel.location);
    const qsizetype last = clampPosition(s, sel.end());
    // The search starts before the caret, so a caret just after a break belongs to the new line.
    // Position 0 needs its own case because lastIndexOf takes -1 as the last character.
    const qsizetype start = location == 0 ? 0 : s.lastIndexOf(u'\n', location - 1) + 1;
    qsizetype end;
    // A selection ending just after a break does not pull in the next line: in "ab\ncd" the
    // selection 0 to 3 gives only "ab\n".
    if (last > location && s.at(last - 1) == u'\n') {
        end = last;
    } else {
        const qsizetype lf = s.indexOf(u'\n', sel.length > 0 ? last - 1 : last);
        end = lf < 0 ? s.size() : lf + 1;
    }
    return {start, end - start};
}

bool isMarker(const QString &marker, const QString &s, qsizetype at)
{
    if (!hasAt(s, at, marker))
        return false;
    // A single star is a marker only in an odd run. Two stars are bold alone, while three are bold
    // and italic together.
    return marker != u"*" || starRunLength(s, at) % 2 == 1;
}

QList<MarkerPair> markerPairs(const QString &marker, const QString &s, qsizetype near)
{
    const qsizetype m = marker.size();
    // An empty marker would match everywhere and never move the scan on.
    if (m == 0)
        return {};
    const Range line = lineRange(s, {clampPosition(s, near), 0});
    QList<qsizetype> found;
    for (qsizetype i = line.location; i <= line.end() - m;) {
        if (isMarker(marker, s, i)) {
            found.append(i);
            i += m;
            // The rest of the run is skipped so three stars give one italic marker, not several:
            // "***a***" yields 0 and 4.
            if (marker == u"*")
                while (i < line.end() && s.at(i) == u'*')
                    ++i;
        } else {
            ++i;
        }
    }
    QList<MarkerPair> pairs;
    // Markers pair up in order of appearance and a last one without a partner is left out: "*a*
    // b*" gives only the pair 0 and 2.
    for (qsizetype k = 0; k + 1 < found.size(); k += 2)
        pairs.append({found[k], found[k + 1]});
    return pairs;
}

bool markerTouchesSelection(const QString &marker, const QString &s, qsizetype location, qsizetype length)
{
    if (location < 0 || length < 0 || s.size() < location + length || marker.isEmpty())
        return false;
    // Pairs are taken from the line of location alone, so for a selection over several lines the
    // first line decides.
    const Range line = lineRange(s, {location, 0});
    const auto pairs = markerPairs(marker, s, location);
    return std::any_of(pairs.cbegin(), pairs.cend(), [&](const MarkerPair &p) {
        return touches(marker, s, p, {location, length}, line.end());
    });
}

std::optional<MarkerPair> enclosingMarkerPair(const QString &marker, const QString &s, qsizetype location,
                                              qsizetype length)
{
    if (location < 0 || length < 0 || s.size() < location + length || marker.isEmpty())
        return std::nullopt;
    const Range line = lineRange(s, {location, 0});
    // A selection can hold several pairs. The shortest wins, and the strict comparison keeps the
    // earlier of two equal ones.
    std::optional<MarkerPair> best;
    for (const MarkerPair &p : markerPairs(marker, s, location))
        if (touches(marker, s, p, {location, length}, line.end())
            && (!best || p.close - p.open < best->close - best->open))
            best = p;
    return best;
}

Range expandOverMarkers(Range sel, const QString &s)
{
    // Takes in one pair of adjoining markers per round, then starts again from the first marker,
    // so nested formats are peeled in whatever order they stand. With "a" selected in "~~**a**~~",
    // the range grows from 4 to 5, to 2 to 7, to 0 to 9.
    for (bool changed = true; changed;) {
        changed = false;
        for (const QString &k : inlineMarkers()) {
            const qsizetype c = k.size();
            if (sel.location - c >= 0 && s.size() >= sel.end() + c && hasAt(s, sel.location - c, k)
                && hasAt(s, sel.end(), k) && (k != u"*" || starRunLength(s, sel.location - c) % 2 == 1)
                && isMarker(k, s, sel.end())) {
                sel = {sel.location - c, sel.length + 2 * c};
                changed = true;
                break;
            }
        }
    }
    return sel;
}

// Finds where a line's text begins after its indentation and block prefix: for "  - ab" that is 4.
// Without a known prefix it is the line's start, so plain indentation counts as content.
qsizetype lineContentStart(qsizetype position, const QString &s)
{
    const Range line = lineRange(s, {std::min(s.size(), position), 0});
    const QStringView text = QStringView(s).mid(line.location, line.length);
    qsizetype indent = 0;
    while (indent < text.size() && (text.at(indent) == u' ' || text.at(indent) == u'\t'))
        ++indent;
    const QStringView r = text.mid(indent);
    const qsizetype d = line.location + indent;
    qsizetype hashes = 0;
    while (hashes < r.size() && r.at(hashes) == u'#')
        ++hashes;
    // Up to six hashes and a blank make a heading; a longer run is ordinary text.
    if (hashes >= 1 && hashes <= 6 && hashes < r.size() && r.at(hashes) == u' ')
        return d + hashes + 1;
    for (const char *p : {"- ", "* ", "+ ", "> "})
        if (r.startsWith(QLatin1String(p)))
            return d + 2;
    qsizetype digits = 0;
    while (digits < r.size() && isAsciiDigit(r.at(digits)))
        ++digits;
    if (digits > 0 && digits + 1 < r.size() && (r.at(digits) == u'.' || r.at(digits) == u')'))
        return r.at(digits + 1) == u' ' ? d + digits + 2 : line.location;
    return line.location;
}

qsizetype lineContentEnd(qsizetype position, const QString &s)
{
    const Range line = lineRange(s, {std::min(s.size(), position), 0});
    qsizetype end = line.end();
    // "\r" is left out along with "\n", so on a line ending in both a closing marker lands before
    // the break.
    while (end > line.location && (s.at(end - 1) == u'\n' || s.at(end - 1) == u'\r'))
        --end;
    return end;
}

QString stripInlineMarkers(const QString &t)
{
    // Positions are gathered first and removed in one pass, since deleting at once would shift the
    // later ones. A set is needed because bold and italic pairs can name the same stars, as in
    // "***a***".
    std::set<qsizetype> drop;
    auto dropAt = [&](const QString &marker, qsizetype at) {
        if (t.at(at) == u'*') {
            qsizetype a = at;
            qsizetype b = at;
            while (a > 0 && t.at(a - 1) == u'*')
                --a;
            while (b + 1 < t.size() && t.at(b + 1) == u'*')
                ++b;
            for (qsizetype i = a; i <= b; ++i)
                drop.insert(i);
        } else {
            for (qsizetype i = at; i < at + marker.size(); ++i)
                drop.insert(i);
        }
    };
    // Pairs come from the first line only, so the text passed in should be a single line. A marker
    // without a partner stays in the text.
    for (const QString &marker : inlineMarkers())
        for (const MarkerPair &p : markerPairs(marker, t, 0)) {
            dropAt(marker, p.open);
            dropAt(marker, p.close);
        }
    QString out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!drop.count(i))
            out.append(t.at(i));
    return out;
}

QString unwrapMarker(const QString &marker, const QString &text)
{
    const qsizetype m = marker.size();
    // The length test keeps opener and closer from being the same characters: "**" alone is left
    // as it is.
    if (text.size() >= 2 * m && text.startsWith(marker) && text.endsWith(marker))
        return text.mid(m, text.size() - 2 * m);
    return text;
}

// Indentation is not skipped, so "  1. a" gives 0 here, though formatState shows such a line as
// numbered.
qsizetype orderedListMarkerLength(const QString &line)
{
    return numberedMarker(line);
}

qsizetype existingBlockPrefixLength(const QString &line, const QString &applying)
{
    // A heading replaces only another heading, of any level, so a list prefix stays: "# " applied
    // to "- a" gives "# - a".
    if (applying.startsWith(u'#')) {
        qsizetype hashes = 0;
        while (hashes < line.size() && line.at(hashes) == u'#')
            ++hashes;
        return hashes >= 1 && hashes < line.size() && line.at(hashes) == u' ' ? hashes + 1 : 0;
    }
    // The checkbox forms must come before "- ", which would match them too and leave "[ ] "
    // behind.
    for (const char *p : {"- [ ] ", "- [x] ", "- [X] ", "- ", "* ", "+ ", "> "})
        if (line.startsWith(QLatin1String(p)))
            return qsizetype(qstrlen(p));
    return orderedListMarkerLength(line);
}

FormatState formatState(const QString &s, Range sel)
{
    FormatState f;
    // A selection outside the text shows no format as pressed.
    if (sel.location < 0 || sel.length < 0 || sel.end() > s.size())
        return f;
    const Range line = lineRange(s, {sel.location, 0});
    QStringView r = QStringView(s).mid(line.location, line.length);
    while (!r.isEmpty() && (r.front() == u' ' || r.front() == u'\t'))
        r = r.mid(1);
    // A checklist line also starts with "- ", so it is tested first and shuts out the bulleted
    // state.
    f.checklist = r.startsWith(u"- [ ] ") || r.startsWith(u"- [x] ") || r.startsWith(u"- [X] ");
    if (!f.checklist) {
        f.bulleted = r.startsWith(u"- ") || r.startsWith(u"* ") || r.startsWith(u"+ ");
        if (!f.bulleted)
            f.numbered = numberedMarker(r) > 0;
    }
    f.h3 = r.startsWith(u"### ");
    f.h2 = !f.h3 && r.startsWith(u"## ");
    f.h1 = !f.h3 && !f.h2 && r.startsWith(u"# ");
    f.quote = r.startsWith(u"> ");
    // Inline states are independent of each other: a caret in "***a***" shows both bold and
    // italic.
    f.bold = markerTouchesSelection(QStringLiteral("**"), s, sel.location, sel.length);
    f.strikethrough = markerTouchesSelection(QStringLiteral("~~"), s, sel.location, sel.length);
    f.italic = markerTouchesSelection(QStringLiteral("*"), s, sel.location, sel.length);
    f.code = markerTouchesSelection(QStringLiteral("`"), s, sel.location, sel.length);
    return f;
}

// Tries the cases from the most exact to the most general, and the first that fits returns. The
// removal cases must come before the wrapping ones, or a second press would add markers instead of
// taking them away.
Edit toggleInlineMarker(const QString &marker, const QString &s, Range sel)
{
    const qsizetype m = marker.size();
    sel.location = clampPosition(s, sel.location);
    // Clamped after the location, because the room left depends on it.
    sel.length = std::clamp<qsizetype>(sel.length, 0, s.size() - sel.location);
    const qsizetype P = sel.location;
    const qsizetype N = sel.length;
    const QString selected = s.mid(P, N);

    // The selection carries the markers itself.
    if (N >= 2 * m && isMarker(marker, selected, 0) && isMarker(marker, selected, N - m)) {
        // The test sees the selected text alone, so italic does not unwrap a selected "**a**": its
        // star runs are two long.
        const QString inner = selected.mid(m, N - 2 * m);
        return {sel, inner, {P, inner.size()}};
    }
    // The markers stand just outside the selection.
    if (P - m >= 0 && s.size() >= P + N + m && hasAt(s, P - m, marker) && hasAt(s, P + N, marker)
        && isMarker(marker, s, P - m) && isMarker(marker, s, P + N))
        return {{P - m, N + 2 * m}, selected, {P - m, N}};
    // A pair around or inside the selection is taken away.
    if (const auto pair = enclosingMarkerPair(marker, s, P, N)) {
        const QString inner = s.mid(pair->open + m, pair->close - pair->open - m);
        Range after;
        // The selection moves left by the removed opener, but not before the pair's start, and is
        // cut to the inner text. With "bc" selected in "**abcd**", P = 3 gives g = 1 and length 2,
        // which is "bc" again.
        if (N > 0) {
            const qsizetype g = std::max(pair->open, P - m);
            after = {g, std::min(std::max<qsizetype>(pair->open + inner.size() - g, 0), N)};
        } else {
            // A caret is held within the inner text: in "**ab**" a caret at 6 lands at 2, right
            // after "ab".
            after = {std::min(pair->open + inner.size(), std::max(P - m, pair->open)), 0};
        }
        return {{pair->open, pair->close + m - pair->open}, inner, after};
    }
    const bool oneLine = N > 0 && !selected.contains(u'\n');
    // Code over one line keeps no other formats inside it.
    if (marker == u"`" && oneLine)
        return wrapStripped(marker, s, sel);
    // Another format over a line holding a whole code span does the same.
    if (oneLine) {
        const Range grown = expandOverMarkers(sel, s);
        const qsizetype start = std::max(grown.location, lineContentStart(P, s));
        const qsizetype end = std::min(lineContentEnd(P, s), grown.end());
        // Only a code span with both ticks inside the range counts. Bold over "a `b` c" then gives
        // "**a b c**".
        const auto ticks = markerPairs(QStringLiteral("`"), s, start);
        if (std::any_of(ticks.cbegin(), ticks.cend(),
                        [&](const MarkerPair &p) { return p.open >= start && p.close < end; }))
            return wrapStripped(marker, s, sel);
    }
    if (!selected.contains(u'\n')) {
        // Never inside a list, quote or heading prefix.
        const qsizetype start = std::max(P, lineContentStart(P, s));
        const qsizetype end = std::min(lineContentEnd(P, s), P + N);
        // A caret or selection within the prefix puts end before start, so the length falls to 0
        // and an empty pair opens at the content. A caret in an empty text gives "****" with the
        // caret at 2.
        const qsizetype length = std::max<qsizetype>(end - start, 0);
        const QString text = s.mid(start, length);
        return {{start, length}, marker + text + marker, {start + m, text.size()}};
    }
    // Several lines: each line's content on its own, prefixes kept outside.
    const Range R = lineRange(s, sel);
    bool endsWithBreak = false;
    const QStringList lines = splitLines(s.mid(R.location, R.length), endsWithBreak);
    // One decision for the whole block, so its lines never toggle in opposite directions. Markers
    // come off only if every line with content is wrapped, and blank lines have no say.
    bool allWrapped = true;
    for (const QString &line : lines) {
        if (isBlankLine(line))
            continue;
        const QString content = line.mid(lineContentStart(0, line));
        if (isBlankLine(content))
            continue;
        if (!(content.size() >= 2 * m && content.startsWith(marker) && content.endsWith(marker)))
            allWrapped = false;
    }
    QStringList out;
    for (const QString &line : lines) {
        if (isBlankLine(line)) {
            out.append(line);
            continue;
        }
        const qsizetype cs = lineContentStart(0, line);
        const QString content = line.mid(cs);
        // The part left of cs keeps its indentation and prefix: bold over "- a\n- b" gives "-
        // **a**\n- **b**".
        out.append(line.left(cs) + (allWrapped ? unwrapMarker(marker, content) : marker + content + marker));
    }
    QString result = out.join(u'\n');
    if (endsWithBreak)
        result += u'\n';
    return {R, result, {R.location, result.size()}};
}

Edit toggleLinePrefix(const QString &prefix, const QString &s, Range sel)
{
    const Range R = lineRange(s, sel);
    bool endsWithBreak = false;
    QStringList lines = splitLines(s.mid(R.location, R.length), endsWithBreak);
    // The prefix comes off only when all lines with text carry it at their very start; otherwise
    // each of them gets it.
    const bool allCarry = std::all_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
        return line.startsWith(prefix) || isBlankLine(line);
    });
    for (QString &line : lines) {
        if (isBlankLine(line))
            continue;
        // The old prefix goes in both directions, so adding one replaces rather than stacks: "- "
        // turns "1. a" into "- a".
        line = line.mid(existingBlockPrefixLength(line, prefix));
        if (!allCarry)
            line.prepend(prefix);
    }
    QString result = lines.join(u'\n');
    if (endsWithBreak)
        result += u'\n';
    return {R, result, {R.location, result.size()}};
}

// Takes the numbers off when every line with text has one, and otherwise numbers these lines
// afresh from 1, so "3. a\nb" becomes "1. a\n2. b".
Edit toggleNumberedList(const QString &s, Range sel)
{
    const Range R = lineRange(s, sel);
    bool endsWithBreak = false;
    QStringList lines = splitLines(s.mid(R.location, R.length), endsWithBreak);
    bool anyText = false;
    bool allNumbered = true;
    for (const QString &line : lines) {
        if (isBlankLine(line))
            continue;
        anyText = true;
        if (orderedListMarkerLength(line) == 0)
            allNumbered = false;
    }
    allNumbered = allNumbered && anyText;
    // Counts only lines with text: a blank line between two items stays blank and uses up no
    // number.
    int k = 0;
    for (QString &line : lines) {
        if (isBlankLine(line))
            continue;
        // "1. " only selects the branch for prefixes other than headings; its digit is not used.
        line = line.mid(existingBlockPrefixLength(line, QStringLiteral("1. ")));
        if (!allNumbered)
            line.prepend(QString::number(++k) + QStringLiteral(". "));
    }
    QString result = lines.join(u'\n');
    if (endsWithBreak)
        result += u'\n';
    return {R, result, {R.location, result.size()}};
}

} // namespace ToolbarFormatting

/*
 * Finds text regardless of case and accents, and replaces it. The free functions work on plain
 * strings and answer ranges in the original text, while the controller's handlers read a request,
 * search the shown text or take the ranges given, and pass them to the painting step. Replacements
 * go through the coordinator and its undo manager, after which the text is searched again, so that
 * highlights and the posted count fit the new text. Between searches, the painted ranges are
 * shifted along with edits.
 */
#include "FindReplace.h"

#include "NativeTextViewCoordinator.h"
#include "RequestValues.h"

#include <QTextCursor>

#include <algorithm>

namespace DazidozeRizova::FindReplace {

namespace {

// A text with case and accents folded away, and for each folded unit the
// stretch of the original it came from.
struct Folded {
    QString text;
    QList<qsizetype> from; // original start of each folded unit
    QList<qsizetype> to;   // original end of each folded unit
};

// "É" decomposes to "E" and an acute accent, so only "e" is appended. A combining mark on its own
// appends nothing, which the caller detects by the unchanged size.
void appendFolded(QString &out, char32_t c)
{
    // Canonical decomposition leaves the base letter first and its marks
    // after it; the marks are dropped.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    for (char32_t u : decomposed.toUcs4()) {
        const QChar::Category cat = QChar::category(u);
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing || cat == QChar::Mark_SpacingCombining)
            continue;
        const char32_t folded = QChar::toCaseFolded(u);
        out += QString::fromUcs4(&folded, 1);
    }
}

// Walks the text by code point, keeping one entry in both position lists for each UTF-16 unit of
// the folded text. The units a surrogate pair folds to all point to the whole pair, so a match
// never cuts it in half.
Folded fold(const QString &text)
{
    Folded f;
    f.text.reserve(text.size());
    f.from.reserve(text.size());
    f.to.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text.at(i).unicode();
        qsizetype n = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            n = 2;
        }
        const qsizetype before = f.text.size();
        appendFolded(f.text, c);
        // With "e" at 0 and a separate accent at 1, the end of "e" moves from 1 to 2, so a match
        // on "e" takes its accent along. A mark at the very start has no letter to join and is
        // dropped.
        if (f.text.size() == before && !f.to.isEmpty())
            f.to.last() = i + n; // a lone mark belongs to the letter before it
        for (qsizetype k = before; k < f.text.size(); ++k) {
            f.from.append(i);
            f.to.append(i + n);
        }
        i += n;
    }
    return f;
}

QString foldedQuery(const QString &query)
{
    return fold(query).text;
}

} // namespace

// Searches the folded text, then maps the first and last unit of each hit back to the original.
// "cafe" in "Un CAFÉ" hits at 3 and gives the range 3 to 7, or 3 to 8 when the accent is a
// character of its own. The ranges come in ascending order and do not overlap.
QList<TextRange> findMatches(const QString &query, const QString &text)
{
    QList<TextRange> out;
    if (query.isEmpty())
        return out;
    const QString needle = foldedQuery(query);
    // A query of combining marks alone folds to nothing. An empty needle would hit at every
    // offset, and its last unit would lie before the hit.
    if (needle.isEmpty())
        return out;
    const Folded hay = fold(text);
    qsizetype offset = 0;
    while (offset < hay.text.size()) {
        const qsizetype hit = hay.text.indexOf(needle, offset, Qt::CaseSensitive);
        if (hit < 0)
            break;
        const qsizetype last = hit + needle.size() - 1;
        const qsizetype start = hay.from[hit];
        const qsizetype end = hay.to[last];
        // A folded letter that began before the previous match ended (one
        // original letter folding to several) is not matched twice.
        if (out.isEmpty() || start >= out.last().end())
            out.append(rangeFromTo(start, end));
        offset = hit + std::max<qsizetype>(needle.size(), 1);
    }
    return out;
}

// With three matches, 5 becomes 2 and -1 becomes 0. A count of zero also gives 0, which is no
// valid index, so callers that index a list must rule out an empty one first.
qsizetype clampedIndex(qsizetype requested, qsizetype count)
{
    if (count <= 0)
        return 0;
    return std::min(count - 1, std::max<qsizetype>(requested, 0));
}

std::optional<Replacement> replaceCurrent(const QString &query, const QString &replacement, const QString &text,
                                          qsizetype currentIndex)
{
    const QList<TextRange> matches = findMatches(query, text);
    if (matches.isEmpty())
        return std::nullopt;
    const TextRange m = matches[clampedIndex(currentIndex, matches.size())];
    if (m.end() > text.size())
        return std::nullopt;
    return Replacement{m, replacement};
}

QList<Replacement> replaceAll(const QString &query, const QString &replacement, const QString &text)
{
    QList<Replacement> out;
    const QList<TextRange> matches = findMatches(query, text);
    // From the last match to the first, so that applying one replacement leaves the ranges still
    // to come where they were, even when the lengths differ.
    for (auto it = matches.crbegin(); it != matches.crend(); ++it)
        out.append({*it, replacement});
    return out;
}

// MARK: - In the editor

using RequestValues::integerValue;
using RequestValues::stringValue;

void Controller::paint(const QList<TextRange> &ranges, qsizetype current)
{
    if (!s.view)
        return;
    if (!ranges.isEmpty())
        c.finishRevealingLayout(); // matches are drawn and scrolled to over the whole note
    const qint64 L = s.currentDisplayText.size();
    painted = {};
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        const TextRange r = ranges[i];
        if (r.location < 0 || r.length < 0 || r.end() > L)
            continue; // past the end: not painted
        // The current match is kept as an index into the painted ranges, not the given ones: if
        // the first of two is skipped, current 1 becomes 0.
        if (i == current)
            painted.current = painted.ranges.size();
        painted.ranges.append(r);
    }
    s.view->findHighlightsChanged();
    // Checked again because the index may lie outside the list or name a range that was skipped
    // above.
    if (current >= 0 && current < ranges.size() && ranges[current].end() <= L && ranges[current].location >= 0)
        s.view->scrollFindMatchIntoView(ranges[current]);
}

void Controller::postResults(qsizetype count)
{
    const MarkdownEditorBus &bus = c.configuration.services.bus;
    if (const auto &name = bus[MarkdownEditorBus::Name::findResults])
        MarkdownEditorNotificationCenter::instance().post({*name, bus.scope, {{QStringLiteral("count"), int(count)}}});
}

// An empty query finds nothing, so it takes the old highlights away and posts a count of 0. A
// request without a query changes nothing.
void Controller::handleQuery(const QVariantMap &info)
{
    const auto query = stringValue(info, "query");
    if (!s.view || !query)
        return;
    const QList<TextRange> matches = findMatches(*query, s.currentDisplayText);
    const qint64 index = integerValue(info.value(QStringLiteral("currentIndex"))).value_or(0);
    paint(matches, clampedIndex(index, matches.size()));
    postResults(matches.size());
}

// Paints ranges the sender supplies instead of searching, and posts no count. One malformed entry
// drops the whole request before anything is painted. The index is passed on unclamped: outside
// the list, the ranges are still painted but none is scrolled to.
void Controller::handleScrollToRange(const QVariantMap &info)
{
    const auto index = integerValue(info.value(QStringLiteral("currentIndex")));
    const QVariant all = info.value(QStringLiteral("allRanges"));
    if (!s.view || !index || all.typeId() != QMetaType::QVariantList)
        return;
    QList<TextRange> ranges;
    // Each range as {location, length} or [location, length].
    for (const QVariant &v : all.toList()) {
        std::optional<qint64> location, length;
        if (v.typeId() == QMetaType::QVariantMap) {
            const QVariantMap m = v.toMap();
            location = integerValue(m.value(QStringLiteral("location")));
            length = integerValue(m.value(QStringLiteral("length")));
        } else if (v.typeId() == QMetaType::QVariantList && v.toList().size() == 2) {
            location = integerValue(v.toList()[0]);
            length = integerValue(v.toList()[1]);
        }
        if (!location || !length)
            return; // not a list of ranges
        ranges.append({*location, *length});
    }
    paint(ranges, *index);
}

// Replaces one match as an undo step of its own, kept apart from the typing before and after it.
// The replacement may be empty but must be present.
void Controller::handleReplaceCurrent(const QVariantMap &info)
{
    const auto query = stringValue(info, "query");
    const auto replacement = stringValue(info, "replacement");
    if (!s.view || !s.document || !s.view->isEditable() || !query || query->isEmpty() || !replacement)
        return;
    const qint64 requested = integerValue(info.value(QStringLiteral("currentIndex"))).value_or(0);
    const QList<TextRange> matches = findMatches(*query, s.currentDisplayText);
    if (matches.isEmpty()) {
        postResults(0);
        return;
    }
    const qsizetype index = clampedIndex(requested, matches.size());
    const TextRange m = matches[index];
    if (m.end() > s.currentDisplayText.size())
        return;
    c.undoManager().breakCoalescing();
    c.replaceText(m, *replacement);
    c.undoManager().setActionName(NativeTextViewCoordinator::tr("Replace"));
    c.undoManager().breakCoalescing();
    const QList<TextRange> after = findMatches(*query, s.currentDisplayText);
    // The old index now falls on the following match if the replacement does not match itself:
    // after replacing index 1 of three, index 1 is the former third. After the last one it is
    // clamped to the new last match.
    paint(after, clampedIndex(index, after.size()));
    postResults(after.size());
}

void Controller::handleReplaceAll(const QVariantMap &info)
{
    const auto query = stringValue(info, "query");
    const auto replacement = stringValue(info, "replacement");
    if (!s.view || !s.document || !s.view->isEditable() || !query || query->isEmpty() || !replacement)
        return;
    const auto replacements = replaceAll(*query, *replacement, s.currentDisplayText);
    if (replacements.isEmpty()) {
        postResults(0);
        return;
    }
    EditorUndoManager &undo = c.undoManager();
    undo.breakCoalescing();
    // The group turns all the replacements into one undo step. It must be closed again on the way
    // out, or later edits would keep joining that step.
    undo.beginGrouping();
    {
        // One edit block: the layout and the change handling hear of the
        // whole replacement once.
        QTextCursor block(s.document);
        block.beginEditBlock();
        for (const Replacement &r : replacements)
            c.replaceText(r.range, r.text);
        block.endEditBlock();
    }
    undo.endGrouping();
    undo.setActionName(NativeTextViewCoordinator::tr("Replace All"));
    undo.breakCoalescing();
    // Matches can remain, as when "cat" is replaced by "cats"; they are painted and counted, with
    // the first as the current one.
    const QList<TextRange> after = findMatches(*query, s.currentDisplayText);
    paint(after, 0);
    postResults(after.size());
}

void Controller::clearHighlights()
{
    if (!s.view)
        return;
    // A layer of its own: clearing changes no text format, so the layout
    // and the visible lines stay where they are.
    painted = {};
    s.view->findHighlightsChanged();
}

// Moves the highlights along with an edit without a new search. For 3 characters at 10 replaced by
// 5, a range ending at 10 or earlier stays, one starting at 13 moves to 15, and one the edit cuts
// into is dropped. Text inserted right at a range's start pushes it along.
void Controller::followEdit(qint64 at, qint64 removed, qint64 inserted)
{
    if (painted.ranges.isEmpty())
        return;
    Highlights moved;
    const TextRange edit{at, removed};
    for (qsizetype i = 0; i < painted.ranges.size(); ++i) {
        const TextRange r = painted.ranges[i];
        if (r.end() <= edit.location) {
            moved.ranges.append(r);
        } else if (r.location >= edit.end()) {
            moved.ranges.append(r.shifted(inserted - removed));
        } else {
            continue;
        }
        // Ranges dropped earlier lower the index, so it is taken anew from the list being built.
        if (i == painted.current)
            moved.current = moved.ranges.size() - 1;
    }
    painted = moved;
    if (s.view)
        s.view->findHighlightsChanged();
}

} // namespace DazidozeRizova::FindReplace

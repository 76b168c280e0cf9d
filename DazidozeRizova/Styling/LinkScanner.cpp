#include "LinkScanner.h"

#include <algorithm>

namespace DazidozeRizova::LinkScanner {

namespace {

// The length of the "https://", "http://" or "www." (in any case) that
// starts at k in view, or 0.
qint64 addressHeadAt(QStringView view, qint64 k)
{
    const qint64 end = view.size();
    if (k < 0 || k + 4 > end)
        return 0;
    // ASCII letters folded by hand first: one bit apart in each case, and a
    // locale-aware compare is dear.
    const auto lower = [&](qint64 at) { return char16_t(view[at].unicode() | 0x20); };
    if (!(lower(k) == u'h' ? lower(k + 1) == u't' && lower(k + 2) == u't' && lower(k + 3) == u'p'
                           : lower(k) == u'w' && lower(k + 1) == u'w' && lower(k + 2) == u'w' && view[k + 3] == u'.'))
        return 0;
    if (lower(k) == u'w')
        return 4;
    // The rest by hand too: ":" and "/" have no other case, and only "S" and
    // the long s fold to "s".
    const auto at = [&](qint64 x) { return x < end ? view[x].unicode() : char16_t(0); };
    const char16_t s = at(k + 4);
    if ((s == u's' || s == u'S' || s == u'\u017F') && at(k + 5) == u':' && at(k + 6) == u'/' && at(k + 7) == u'/')
        return 8;
    if (s == u':' && at(k + 5) == u'/' && at(k + 6) == u'/')
        return 7;
    return 0;
}

// Where an address that starts at `at` (after a head of `head`) ends:
// trailing punctuation is dropped, and a ")" the address does not open.
qint64 addressEnd(QStringView t, qint64 at, qint64 head, qint64 end)
{
    qint64 e = at + head;
    while (e < end && !t[e].isSpace() && t[e] != u'<' && t[e] != u'>' && t[e] != u'"')
        ++e;
    // The brackets are counted once, then kept up.
    qint64 opened = 0, closed = 0;
    for (qint64 k = at; k < e; ++k) {
        opened += t[k] == u'(';
        closed += t[k] == u')';
    }
    while (e > at + head) {
        const char16_t c = t[e - 1].unicode();
        const bool punctuation = c == u'.' || c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?' || c == u'\''
            || c == u'*' || c == u'_' || c == u'~';
        if (punctuation) {
            --e;
        } else if (c == u')' && opened < closed) {
            --e;
            --closed;
        } else {
            break;
        }
    }
    return e;
}

enum class IncompleteShape { emptyBrackets, emptyWikiLink, openText, closedText, openAddress, emptyAddress };

// Where the text after a "[" stops (its "]", a line break or the end) and,
// after "](", where the address stops: found once for all shapes.
struct BracketEnds
{
    qint64 text = 0;
    qint64 address = -1; // no "](" after the text
};

// The first position at or after a given one that holds a stop (or the
// end), asked at positions that only move forward: the stop found last
// answers every later question before it, so each character is looked at
// once, however many brackets share a line that never closes.
template<typename IsStop>
class ForwardStop
{
public:
    ForwardStop(QStringView s, IsStop isStop) : s(s), isStop(isStop) {}

    qint64 from(qint64 k)
    {
        if (k <= found)
            return found;
        found = k;
        while (found < s.size() && !isStop(s[found]))
            ++found;
        return found;
    }

private:
    QStringView s;
    IsStop isStop;
    qint64 found = -1;
};

QList<BracketEnds> bracketEnds(QStringView s, const QList<qint64> &brackets)
{
    const qint64 n = s.size();
    const auto lineBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    ForwardStop textEnd(s, [&](QChar c) { return c == u']' || lineBreak(c); });
    ForwardStop addressEnd(s, [&](QChar c) { return c == u')' || lineBreak(c); });
    QList<BracketEnds> out;
    out.reserve(brackets.size());
    for (const qint64 i : brackets) {
        BracketEnds ends;
        const qint64 j = ends.text = textEnd.from(i + 1);
        if (j + 1 < n && s[j] == u']' && s[j + 1] == u'(')
            ends.address = addressEnd.from(j + 2);
        out.append(ends);
    }
    return out;
}

// The length of `shape` matched at `i` (a "[") in `s`, or 0.
qint64 incompleteMatchAt(QStringView s, qint64 i, IncompleteShape shape, BracketEnds ends)
{
    using S = IncompleteShape;
    const qint64 n = s.size();
    const auto at = [&](qint64 k) { return k < n ? s[k] : QChar(); };
    // The end of the scope, or a line break that ends it.
    const auto endsHere = [&](qint64 k) { return k == n || (k == n - 1 && s[k] == u'\n'); };
    if (shape == S::emptyBrackets)
        return at(i + 1) == u']' ? 2 : 0;
    if (shape == S::emptyWikiLink)
        return s.mid(i, 4) == u"[[]]" ? 4 : 0;
    const qint64 j = ends.text;
    if (shape == S::openText)
        return endsHere(j) ? j - i : 0;
    if (j == i + 1 || at(j) != u']')
        return 0;
    if (shape == S::closedText)
        return at(j + 1) == u'(' ? 0 : j + 1 - i;
    if (at(j + 1) != u'(')
        return 0;
    if (shape == S::emptyAddress)
        return at(j + 2) == u')' ? j + 3 - i : 0;
    return endsHere(ends.address) ? ends.address - i : 0;
}

} // namespace

QList<BareAddress> bareAddresses(QStringView text, TextRange scope)
{
    QList<BareAddress> out;
    const qint64 end = std::min<qint64>(scope.end(), text.size());
    qint64 i = std::max<qint64>(scope.location, 0);
    const QStringView view = text.left(end);
    // Every address holds a ":" four or five characters in ("http://",
    // "https://") or a "." three in ("www."), and a fast search finds those:
    // no look at each character of the note. Each search remembers what it
    // found, as the walk only moves on.
    struct Search
    {
        char16_t mark;
        qint64 farthest, nearest; // from the mark back to where an address may start
        qint64 found = -1;
        bool done = false;
    };
    Search searches[] = {{u':', 5, 4}, {u'.', 3, 3}};
    const auto nextIn = [&](Search &search, qint64 from) -> qint64 {
        if (search.found >= from)
            return search.found;
        if (search.done)
            return -1;
        for (qint64 c = view.indexOf(QChar(search.mark), from + search.nearest); c >= 0; c = view.indexOf(QChar(search.mark), c + 1)) {
            for (const qint64 k : {c - search.farthest, c - search.nearest})
                if (k >= from && addressHeadAt(view, k) > 0)
                    return search.found = k;
        }
        search.done = true;
        return -1;
    };
    while (i < end) {
        const qint64 colon = nextIn(searches[0], i), dot = nextIn(searches[1], i);
        const qint64 at = colon < 0 ? dot : dot < 0 ? colon : std::min(colon, dot);
        if (at < 0)
            break;
        const qint64 head = addressHeadAt(view, at);
        const bool wordStart = at == 0 || !(text[at - 1].isLetterOrNumber() || text[at - 1] == u'/' || text[at - 1] == u'.');
        if (head == 0 || !wordStart) {
            i = at + 1;
            continue;
        }
        const qint64 e = addressEnd(text, at, head, end);
        if (e > at + head)
            out.append({rangeFromTo(at, e), head == 4});
        i = std::max(e, at + 1);
    }
    return out;
}

void forEachIncompleteLink(QStringView text, const QList<TextRange> &scopes, const std::function<void(TextRange)> &found)
{
    using S = IncompleteShape;
    static constexpr S shapes[] = {S::emptyBrackets, S::emptyWikiLink, S::openText, S::closedText, S::openAddress, S::emptyAddress};
    // Each scope's brackets, found once for all the shapes.
    struct Scope
    {
        qint64 from = 0;
        QStringView part;
        QList<qint64> brackets;
        QList<BracketEnds> ends; // one per bracket
    };
    QList<Scope> parts;
    for (const TextRange &scope : scopes) {
        const qint64 from = std::max<qint64>(scope.location, 0);
        const qint64 to = std::min<qint64>(scope.end(), text.size());
        if (to <= from)
            continue;
        Scope sc{from, text.mid(from, to - from), {}, {}};
        for (qint64 i = sc.part.indexOf(u'['); i >= 0; i = sc.part.indexOf(u'[', i + 1))
            sc.brackets.append(i);
        sc.ends = bracketEnds(sc.part, sc.brackets);
        parts.append(std::move(sc));
    }
    for (const S shape : shapes) {
        for (const Scope &scope : parts) {
            qint64 i = 0; // where the next match may start
            for (qsizetype b = 0; b < scope.brackets.size(); ++b) {
                const qint64 bracket = scope.brackets[b];
                if (bracket < i)
                    continue;
                i = bracket;
                const qint64 length = incompleteMatchAt(scope.part, i, shape, scope.ends[b]);
                if (length == 0) {
                    ++i;
                    continue;
                }
                found({scope.from + i, length});
                i += length;
            }
        }
    }
}

} // namespace DazidozeRizova::LinkScanner

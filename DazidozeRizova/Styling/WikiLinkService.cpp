/*
 * Converts wiki links between storage and display text without losing their hidden ids. Going to
 * display, each id moves into a map; going back, the links are found by scanning and their ids put
 * in again. Both directions key the map by display range, so after an edit it must pass through
 * carriedThrough before storageText can match it to the new text.
 */
#include "WikiLinkService.h"

#include <QRegularExpression>

namespace DazidozeRizova::WikiLinkService {

namespace {

const QRegularExpression &storagePattern()
{
    // The second group runs to the closing brackets, further bars included: "[[a|x|y]]" gives the
    // name "a" and the id "x|y".
    static const QRegularExpression pattern(QStringLiteral(R"(!?\[\[([^\|\]\r\n]*)(?:\|([^\]\r\n]+))?\]\])"));
    return pattern;
}

// Refuses names that would not read back as the same link: a bar would start the id early, a "]"
// or line break would end the name.
bool usableName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (c == u'|' || c == u']' || c == u'\n' || c == u'\r')
            return false;
    return true;
}

} // namespace

Conversion displayText(const QString &storage, const NameForID &nameForID)
{
    Conversion out;
    out.text.reserve(storage.size());
    qint64 c = 0;
    auto it = storagePattern().globalMatch(storage);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out.text += QStringView(storage).mid(c, m.capturedStart() - c);
        QString name = m.captured(1);
        const QString prefix = storage[m.capturedStart()] == u'!' ? QStringLiteral("![[") : QStringLiteral("[[");
        std::optional<QString> id;
        if (m.capturedLength(2) > 0)
            id = m.captured(2);
        if (nameForID && id) {
            // Only one segment is looked up: "|x|y" asks for "x". The map still keeps the id
            // whole, so nothing is lost on the way back.
            QStringView key(*id);
            if (key.startsWith(u'|'))
                key = key.mid(1);
            const qsizetype bar = key.indexOf(u'|');
            if (bar >= 0)
                key = key.left(bar);
            if (const std::optional<QString> fresh = nameForID(key.toString()); fresh && usableName(*fresh))
                name = *fresh;
        }
        const QString token = prefix + name + QStringLiteral("]]");
        // Must come before the append, while the text's size is still the token's start. For
        // "[[a|7]]" at 0, the key {0, 5} holds id "7" and storage range {0, 7}.
        out.map.insert({out.text.size(), token.size()}, {id, {m.capturedStart(), m.capturedLength()}});
        out.text += token;
        c = m.capturedEnd();
    }
    out.text += QStringView(storage).mid(c);
    return out;
}

QList<LinkSpan> linkSpans(QStringView t)
{
    QList<LinkSpan> spans;
    const qint64 n = t.size();
    if (n < 4)
        return spans;
    qint64 i = 0;
    while (n - i >= 2) {
        if (t[i] == u'[' && t[i + 1] == u'[') {
            const qint64 begin = i >= 1 && t[i - 1] == u'!' ? i - 1 : i;
            qint64 j = i + 2;
            bool found = false;
            for (; j < n; ++j) {
                if (t[j] == u'\n' || t[j] == u'\r')
                    break;
                if (t[j] == u']') {
                    // The first "]" decides: "[[a] b]]" is no link, as a name cannot hold one.
                    found = j + 1 < n && t[j + 1] == u']';
                    break;
                }
            }
            if (found) {
                spans.append({begin, j + 2 - begin, begin != i});
                i = j + 2;
                continue;
            }
            // Nothing on this line closes a link after this "[[": the scan
            // stopped at the line's end or at a lone "]".
        }
        ++i;
    }
    return spans;
}

Conversion storageText(const QString &display, const LinkMap &metadata, const IDForName &idForName)
{
    Conversion out;
    if (!display.contains(QStringLiteral("[[")))
        return {display, {}};
    out.text.reserve(display.size());
    qint64 b = 0;
    for (const LinkSpan &span : linkSpans(display)) {
        out.text += QStringView(display).mid(b, span.location - b);
        const qint64 prefixLength = span.embed ? 3 : 2;
        const qint64 nameLength = std::max<qint64>(span.length - prefixLength - 2, 0);
        const TextRange nameRange{span.location + prefixLength, nameLength};
        std::optional<QString> id;
        if (nameLength > 0 && idForName)
            id = idForName(nameRange);
        // The id carried on the name wins; the map is the fallback and needs the exact display
        // range, so a stale key finds nothing.
        if (!id) {
            const auto it = metadata.constFind({span.location, span.length});
            if (it != metadata.cend())
                id = it->id;
        }
        QString token = (span.embed ? QStringLiteral("![[") : QStringLiteral("[[")) + display.mid(nameRange.location, nameLength);
        if (id && !id->isEmpty())
            token += u'|' + *id;
        token += QStringLiteral("]]");
        out.map.insert({span.location, span.length}, {id, {out.text.size(), token.size()}});
        out.text += token;
        b = span.location + span.length;
    }
    out.text += QStringView(display).mid(b);
    return out;
}

LinkMap carriedThrough(const LinkMap &metadata, const QString &displayBefore, TextEdit edit)
{
    LinkMap out;
    const qint64 delta = edit.inserted - edit.removed;
    const qint64 editEnd = edit.location + edit.removed;
    for (auto it = metadata.cbegin(); it != metadata.cend(); ++it) {
        const RangeKey k = it.key();
        const qint64 end = k.location + k.length;
        // The keys refer to the text before the edit, so the "!" of an embed is looked for there.
        const qint64 prefix = displayBefore.mid(k.location, 1) == u"!" ? 3 : 2;
        if (editEnd <= k.location) {
            out.insert({k.location + delta, k.length}, *it);
        } else if (edit.location >= end) {
            out.insert(k, *it);
        } else if (edit.location >= k.location + prefix && editEnd <= end - 2) {
            out.insert({k.location, k.length + delta}, *it);
        }
    }
    return out;
}

} // namespace DazidozeRizova::WikiLinkService

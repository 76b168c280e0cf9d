/*
 * Handles links in the editor: clicks on them, links inserted by the picker, and names that no
 * longer match their target. The identifier of a wiki link is kept as a character format property
 * on its name, not in the displayed text; markNodeLink sets it and nodeLinkIDAt reads it back.
 * After each marking the storage text is rebuilt from those properties and written out if it
 * changed. Text edits go through the coordinator's replaceText, so the shared display text has to
 * be current before positions are computed from it.
 */
#include "EditorLinks.h"

#include "TextFormats.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <utility>

namespace DazidozeRizova {

using TK = MarkdownTokenKind;

namespace {

// Mail programs attach the file a mail link names ("attach=", "attachment=")
// when it opens: a link in a note, whoever wrote it, never asks for that.
QUrl withoutAttachments(const QUrl &url)
{
    // The query is split while still encoded, so a "%26" inside a value does not count as a
    // separator. Only the key is decoded for the comparison, which lets "%61ttach" match as well.
    // The query "subject=Hi&ATTACH=x&body=a%26b" becomes "subject=Hi&body=a%26b".
    if (!url.hasQuery())
        return url;
    QStringList kept;
    for (const QString &field : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        const QString key = QUrl::fromPercentEncoding(field.section(QLatin1Char('='), 0, 0).toLatin1()).trimmed().toLower();
        if (key != u"attach" && key != u"attachment")
            kept.append(field);
    }
    // Drops empty fields too, such as the one between two adjacent ampersands.
    kept.removeAll(QString());
    QUrl out = url;
    out.setQuery(kept.isEmpty() ? QString() : kept.join(QLatin1Char('&')), QUrl::StrictMode); // null: no query at all
    return out;
}

} // namespace

// Finds the whole anchor around a position. Qt splits text into fragments wherever the format
// changes, so a link with a bold word is several fragments; neighbours that touch and share the
// address are joined. With fragments 4 to 7 and 7 to 10 under one address, position 8 gives 4 to
// 10.
EditorLinks::Extent EditorLinks::anchorExtent(qint64 i) const
{
    const QTextBlock block = s.document->findBlock(int(i));
    QList<QTextFragment> fragments;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        fragments.append(it.fragment());
    Extent e;
    for (qsizetype k = 0; k < fragments.size(); ++k) {
        const QTextFragment &f = fragments[k];
        if (!(f.position() <= i && i < f.position() + f.length()))
            continue;
        if (!f.charFormat().isAnchor())
            break;
        e.href = f.charFormat().anchorHref();
        e.from = f.position();
        e.to = f.position() + f.length();
        auto same = [&](const QTextFragment &g) {
            return g.charFormat().isAnchor() && g.charFormat().anchorHref() == e.href;
        };
        for (qsizetype j = k - 1; j >= 0 && same(fragments[j]) && fragments[j].position() + fragments[j].length() == e.from; --j)
            e.from = fragments[j].position();
        for (qsizetype j = k + 1; j < fragments.size() && same(fragments[j]) && fragments[j].position() == e.to; ++j)
            e.to = fragments[j].position() + fragments[j].length();
        break;
    }
    return e;
}

// Lets a click on a link's outer edge place the caret instead of opening the link. For an anchor
// from 10 to 20, a click on 10 at fraction 0.2 goes to the start and one on 19 at 0.8 to the end.
// Without a fraction the character alone decides. Anchors under three characters are excluded, as
// they would have almost nothing left to click.
bool EditorLinks::placedCaretAtEdge(qint64 i, const Extent &e)
{
    if (!s.view->isEditable() || e.from < 0 || e.to - e.from < 3)
        return false;
    const NativeTextViewCoordinator::ParsedDocument &parsed = c.parsedDocument(s.currentDisplayText);
    std::optional<MarkdownToken> T;
    for (const MarkdownToken &t : parsed.tokens)
        if ((t.kind == TK::link || t.kind == TK::wikiLink) && t.range.location <= i && i < t.range.end()) {
            T = t;
            break;
        }
    const auto f = s.view->clickFraction(i);
    if (i == e.from && (!f || *f <= 0.3)) {
        // The token's range is preferred to the anchor's so that the caret lands outside the
        // markdown markers as well.
        s.view->setSelectedRange({T ? T->range.location : i, 0});
        return true;
    }
    if (i + 1 == e.to && (!f || *f >= 0.7)) {
        s.view->setSelectedRange({T ? T->range.end() : e.to, 0});
        return true;
    }
    return false;
}

void EditorLinks::openAddress(const QString &href)
{
    // A web or mail address opens on the desktop; any other scheme only
    // after the user agrees, since a note's text may come from anyone.
    const QUrl url(href);
    const QString scheme = url.scheme().toLower();
    if (!c.linkOpener || !url.isValid() || scheme.isEmpty())
        return;
    if (scheme == u"mailto")
        c.linkOpener->open(withoutAttachments(url));
    else if (scheme == u"http" || scheme == u"https")
        c.linkOpener->open(url);
    else
        c.linkOpener->confirmThenOpen(url);
}

// The order matters: the edge test comes first, then the wiki link identifier, then the plain
// address. The result tells whether the click was used up; it is true for an address even if
// openAddress ignored it.
bool EditorLinks::clickedOnLink(qint64 i)
{
    if (!s.view || !s.document)
        return false;
    if (i < 0 || i >= s.currentDisplayText.size())
        return false;
    const Extent extent = anchorExtent(i);
    if (placedCaretAtEdge(i, extent))
        return true;
    if (const std::optional<QString> target = nodeLinkIDAt(i)) {
        c.isWikiLinkActive = false;
        if (c.onWikiLinkActiveChange)
            c.onWikiLinkActiveChange(false);
        const QString t = *target;
        NativeTextViewCoordinator *coordinator = &c;
        // The handler runs from the event loop, after the click has been dealt with. With the
        // coordinator as context object the call is dropped if the coordinator is destroyed first,
        // and the handler is looked up only when the call runs.
        QTimer::singleShot(0, coordinator, [coordinator, t] {
            if (coordinator->onLinkClick)
                coordinator->onLinkClick(t);
        });
        return true;
    }
    if (extent.href.isEmpty())
        return false;
    openAddress(extent.href);
    return true;
}

// Merging leaves the name's other formatting in place. The flag is up during the merge so that the
// resulting change report is not taken for an edit. With restoreApplying it returns to its earlier
// value; without it, it ends up false whatever it was.
void EditorLinks::markNodeLink(qint64 from, qint64 to, const QString &id, bool restoreApplying)
{
    QTextCursor cursor(s.document);
    cursor.setPosition(int(from));
    cursor.setPosition(int(to), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setProperty(TextFormats::nodeLinkID, id);
    const bool wasApplying = std::exchange(s.isApplyingStyling, true);
    cursor.mergeCharFormat(f);
    s.isApplyingStyling = restoreApplying ? wasApplying : false;
    // The storage text takes the identifier back from the name.
    const auto storage = WikiLinkService::storageText(s.currentDisplayText, c.wikiLinkMetadata,
                                                      [this](TextRange n) { return nodeLinkIDAt(n.location); });
    c.wikiLinkMetadata = storage.map;
    if (storage.text != c.lastSyncedText)
        c.postTextWrite(storage.text);
}

void EditorLinks::applyInlineReplacement(const InlineReplacementRequest &request)
{
    // The id is recorded before any check, so a request that is turned down below still counts as
    // applied.
    c.lastAppliedInlineReplacementID = request.id;
    if (!s.view || !s.document)
        return;
    const TextRange r = request.selection.displayRange;
    const QString text = s.currentDisplayText;
    if (r.location < 0 || r.length < 0 || r.end() > text.size())
        return;
    // The placeholder may have been edited since the picker reported it:
    // never overwrite text the user typed meanwhile.
    const QString placeholderDisplay = WikiLinkService::displayText(request.selection.placeholder).text;
    if (text.mid(r.location, r.length) != placeholderDisplay)
        return;
    const auto conversion = WikiLinkService::displayText(request.storageFragment);
    const QString fragment = conversion.text;
    std::optional<QString> id;
    for (auto it = conversion.map.cbegin(); it != conversion.map.cend(); ++it) {
        if (!id || it.key().location == 0)
            id = it.value().id;
    }
    // Breaking before and after makes the insertion an undo step of its own, separate from the
    // typing around it.
    c.undoManager().breakCoalescing();
    c.replaceText(r, fragment);
    if (id && !id->isEmpty()) {
        // Only the name between the brackets is marked. "[[Note]]" inserted at 5 has 8 characters,
        // so the mark runs from 7 to 11; an embed starts one further in because of its "!". An
        // empty name is not marked.
        const qint64 open = fragment.startsWith(u"![[") ? 3 : 2;
        if (fragment.size() > open + 2)
            markNodeLink(r.location + open, r.location + fragment.size() - 2, *id, false);
    }
    c.undoManager().setActionName(request.isImageEmbedMode ? NativeTextViewCoordinator::tr("Insert Image Embed")
                                                           : NativeTextViewCoordinator::tr("Insert Link"));
    c.undoManager().breakCoalescing();
    const qint64 caret = qBound<qint64>(0, r.location + fragment.size(), s.currentDisplayText.size());
    s.view->suppressAutoRevealOnce();
    s.view->makeFirstResponder();
    s.view->setSelectedRange({caret, 0});
}

// Stops at the first name it changes: the replacement moves the text behind it, and the remaining
// indices belong to the parse made before. The result is the caret's new position, or nothing if
// no name changed.
std::optional<qint64> EditorLinks::updateNamesLeftBehind(qint64 caret)
{
    const NativeTextViewCoordinator::ParsedDocument &shown = c.parsedDocument(s.currentDisplayText);
    const QSet<qsizetype> left = c.previousActiveTokenIndices;
    for (qsizetype i : left) {
        if (i < 0 || i >= shown.tokens.size())
            continue;
        const MarkdownToken token = shown.tokens[i];
        if (const auto moved = updateLinkNameIfNeeded(token.kind, token.contentRange, caret))
            return moved;
    }
    return std::nullopt;
}

// Replaces a link's shown name with the one the resolver gives, unless the caret is still inside
// it. A caret exactly at the end of the content counts as outside.
std::optional<qint64> EditorLinks::updateLinkNameIfNeeded(MarkdownTokenKind kind, TextRange content, qint64 caret)
{
    if (c.isProgrammaticEdit || !s.view || !s.document || s.view->hasMarkedText() || !s.view->isEditable())
        return std::nullopt;
    if (kind != TK::wikiLink && kind != TK::imageEmbed)
        return std::nullopt;
    const QString text = s.currentDisplayText;
    if (content.location < 0 || content.length <= 0 || content.end() > text.size())
        return std::nullopt;
    if (content.location <= caret && caret < content.end())
        return std::nullopt;
    const auto attribute = nodeLinkIDAt(content.location);
    if (!attribute || attribute->isEmpty())
        return std::nullopt;
    // Only the part before the first "|" identifies the node for the resolver. The full attribute
    // is put back on the new name below.
    const QString nodeId = attribute->section(u'|', 0, 0);
    const auto &resolver = c.configuration.services.wikiLinks;
    const auto name = resolver ? resolver->displayName(nodeId) : std::nullopt;
    // A name that would end or split the link is not one to show.
    if (!name || name->isEmpty())
        return std::nullopt;
    for (const QChar ch : {u'|', u']', u'[', u'\n', u'\r'})
        if (name->contains(ch))
            return std::nullopt;
    if (text.mid(content.location, content.length) == *name)
        return std::nullopt;

    c.undoManager().breakCoalescing();
    c.replaceText(content, *name);
    markNodeLink(content.location, content.location + name->size(), *attribute, true);
    s.view->suppressAutoRevealOnce();
    c.undoManager().setActionName(NativeTextViewCoordinator::tr("Update Link Name"));
    c.undoManager().breakCoalescing();
    // A caret behind the name moves by the difference in length: if a name at 4 to 8 grows to 7
    // characters, caret 12 becomes 15, while caret 2 stays.
    return caret >= content.end() ? caret + (name->size() - content.length) : caret;
}

std::optional<QString> EditorLinks::nodeLinkIDAt(qint64 index) const
{
    if (!s.document || index < 0)
        return std::nullopt;
    const QTextBlock block = s.document->findBlock(int(index));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() <= index && index < f.position() + f.length()) {
            const QVariant v = f.charFormat().property(TextFormats::nodeLinkID);
            if (v.typeId() == QMetaType::QString)
                return v.toString();
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Needs the exact display range as key; a position inside the name or a partial range finds
// nothing.
std::optional<QString> EditorLinks::wikiLinkID(TextRange range) const
{
    const auto it = c.wikiLinkMetadata.constFind({range.location, range.length});
    if (it == c.wikiLinkMetadata.cend())
        return std::nullopt;
    return it->id;
}

std::optional<TextRange> EditorLinks::wikiLinkStorageRange(TextRange range) const
{
    const auto it = c.wikiLinkMetadata.constFind({range.location, range.length});
    if (it == c.wikiLinkMetadata.cend())
        return std::nullopt;
    return it->storageRange;
}

// Unlike the exact lookups, this takes a position within a link. The end is exclusive, so a
// position just after the link does not match.
std::optional<TextRange> EditorLinks::wikiLinkStorageRangeContaining(qint64 location) const
{
    for (auto it = c.wikiLinkMetadata.cbegin(); it != c.wikiLinkMetadata.cend(); ++it)
        if (it.key().location <= location && location < it.key().location + it.key().length)
            return it->storageRange;
    return std::nullopt;
}

// Runs from the start of the first marker to the end of the last: markers at 3 to 5 and 9 to 11
// give 3 to 11.
TextRange EditorLinks::linkSpan(const MarkdownToken &token)
{
    if (token.markerRanges.isEmpty())
        return token.range;
    return rangeFromTo(token.markerRanges.first().location, token.markerRanges.last().end());
}

// Judges the text it is given, not the shared display text, so the range must be in that text's
// positions.
bool EditorLinks::rangeTouchesLinkToken(TextRange range, const QString &text)
{
    for (const MarkdownToken &t : c.parsedDocument(text).tokens)
        if ((t.kind == TK::link || t.kind == TK::wikiLink || t.kind == TK::imageEmbed) && t.range.intersects(range))
            return true;
    return false;
}

} // namespace DazidozeRizova

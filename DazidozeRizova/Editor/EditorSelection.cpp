/*
 * Answers a change of caret or selection in the text view. selectionDidChange first deals with the
 * moves that end early, then works out from the parsed text which tokens are active, restyles
 * around the old and new caret, and offers the link picker. The steps share the coordinator's
 * current and previous sets of active tokens, held as indices into the parsed token list, and its
 * previous caret. Those previous values are brought up to date after the restyle, because the
 * difference between old and new decides what is redone. The picker's anchor and the code blocks'
 * geometry can also be reported on their own, without a selection change.
 */
#include "EditorSelection.h"

#include "EditorLinks.h"
#include "EditorStyling.h"
#include "LayoutBridge.h"
#include "LayoutReveal.h"
#include "Styling/MarkdownStyler.h"
#include "Styling/TextGeometry.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <array>

namespace DazidozeRizova {

using TK = MarkdownTokenKind;
using ParsedDocument = NativeTextViewCoordinator::ParsedDocument;

// A format counts when one token covers the whole selection, both ends included. With a bold token
// from 4 to 12, a caret at 12, just behind the closing marker, still reads as bold, while a
// selection from 10 to 14 does not.
void EditorSelection::postSelectionFormatState(TextRange sel, const ParsedDocument &parsed)
{
    const MarkdownEditorBus &bus = c.configuration.services.bus;
    auto within = [&](std::initializer_list<TK> kinds) {
        for (const MarkdownToken &t : parsed.tokens)
            if (std::find(kinds.begin(), kinds.end(), t.kind) != kinds.end() && t.range.location <= sel.location
                && t.range.end() >= sel.end())
                return true;
        return false;
    };
    // A boldItalic token answers for both bold and italic, so one token can turn two notices on.
    const struct {
        MarkdownEditorBus::Name name;
        const char *key;
        bool value;
    } notices[] = {
        {MarkdownEditorBus::Name::selectionBoldDidChange, "isBold", within({TK::bold, TK::boldItalic})},
        {MarkdownEditorBus::Name::selectionItalicDidChange, "isItalic", within({TK::italic, TK::boldItalic})},
        {MarkdownEditorBus::Name::selectionHighlightDidChange, "isHighlight", within({TK::highlight})},
    };
    // A notice without a configured name is skipped. The others are posted on each call with the
    // value as it stands, true or false, whether or not it changed.
    for (const auto &n : notices)
        if (const auto &name = bus[n.name])
            MarkdownEditorNotificationCenter::instance().post({*name, bus.scope, {{QString::fromLatin1(n.key), n.value}}});
}

// Answers true when the move is fully dealt with here, and selectionDidChange then stops. Key
// presses are let through, so the keyboard can walk into a link and open it. The previous caret
// and tokens stay as they were, so the next move that gets past this point still compares with the
// last one that did.
bool EditorSelection::caretOnAnchor(qint64 caret, SelectionCause cause)
{
    if (cause == SelectionCause::keyDown || caret >= s.currentDisplayText.size())
        return false;
    const QTextBlock block = s.document->findBlock(int(caret));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        // A fragment's end belongs to what follows: an anchor at 5 with length 4 takes carets 5 to
        // 8, not 9.
        if (f.position() <= caret && caret < f.position() + f.length() && f.charFormat().isAnchor()) {
            c.isImageEmbedActive = false;
            c.isWikiLinkActive = false;
            if (c.onWikiLinkActiveChange)
                c.onWikiLinkActiveChange(false);
            if (c.onInlineSelectionChange)
                c.onInlineSelectionChange(std::nullopt);
            return true;
        }
    }
    return false;
}

void EditorSelection::selectionDidChange()
{
    if (!s.view || !s.document || c.configuration.rawSourceMode)
        return;
    const TextRange sel = s.view->selectedRange();
    // A caret sent past the shown part (the end of the note, a jump) needs
    // the lines it lands on: those are laid out now, alone, and the rest
    // still a stretch a turn, so the keystroke there stays within a frame.
    if (s.reveal->isRevealing() && sel.end() >= s.reveal->firstHiddenCharacter())
        s.reveal->revealAt(sel);
    const qint64 caret = sel.location;
    // A copy, so the text the steps below work on stays the same even if the editor's current text
    // is replaced meanwhile.
    const QString text = s.currentDisplayText;
    const SelectionCause cause = c.selectionCause;
    const bool drag = cause == SelectionCause::drag;

    // A link the caret has just left shows its note's current name; the
    // report of the moved caret then does the rest.
    if (!drag && !c.pendingEditedRange && !c.isProgrammaticEdit && !s.history->placingCaret() && sel.length == 0) {
        if (const auto moved = s.links->updateNamesLeftBehind(caret)) {
            s.view->setSelectedRange({*moved, 0});
            return;
        }
    }
    if (caretOnAnchor(caret, cause))
        return;
    const ParsedDocument &parsed = c.parsedDocument(text);
    postSelectionFormatState(sel, parsed);
    // Kept before the set is replaced: restyleAround compares the two to see whether anything
    // opened or closed.
    const QSet<qsizetype> before = c.activeTokenIndices;
    c.activeTokenIndices = DazidozeRizova::activeTokenIndices(sel.location, sel.length, parsed.tokens, text,
                                                              !s.view->isEditable());
    // Has to come before the restyle, since it corrects which embeds are in the active set that
    // the restyle reads.
    applyImageEmbedActivation(caret, parsed, text);
    s.spelling->updateSuppression(caret);
    const bool report = restyleAround(caret, before, parsed, text, drag);

    // A click into a formula or embed selects its source.
    if (!c.pendingEditedRange && !drag && sel.length == 0
        && (cause == SelectionCause::mouseDown || cause == SelectionCause::mouseUp))
        selectClickedSource(caret, parsed);

    // Reads the selection afresh from the view, because selectClickedSource may just have changed
    // it.
    offerInlinePicker(cause, parsed, text);
    c.previousActiveTokenIndices = c.activeTokenIndices;
    c.previousCaretLocation = caret;
    if (report)
        reportCodeBlockSelections(parsed.tokens);
}

bool EditorSelection::restyleAround(qint64 caret, const QSet<qsizetype> &before, const ParsedDocument &parsed,
                                    const QString &text, bool drag)
{
    const qint64 L = text.size();
    QList<TextRange> list;
    const TextRange P = EditorStyling::paragraphAt(text, caret);
    list.append(P);
    // An empty paragraph, as behind a final line break, has no characters to restyle, so the
    // paragraph before it is taken along.
    if (P.length == 0 && caret > 0)
        list.append(EditorStyling::paragraphAt(text, caret - 1));
    // The text may have become shorter since the caret was last recorded: a previous caret of 120
    // in a text of 100 characters is looked up at 100.
    if (c.previousCaretLocation && *c.previousCaretLocation != caret)
        list.append(EditorStyling::paragraphAt(text, std::min(L, *c.previousCaretLocation)));
    // Paragraphs with formulas and embeds are in the list wherever the caret is, not only those it
    // entered or left.
    for (const auto *kind : {&parsed.latexTokens, &parsed.blockLatexTokens, &parsed.imageEmbedTokens})
        for (const MarkdownToken &t : *kind)
            list.append(paragraphRangeFor(text, t.range));
    // The union takes in both the tokens that have just opened and those that have just closed,
    // since both change their look.
    list += EditorStyling::paragraphRangesOfTokens(c.activeTokenIndices | c.previousActiveTokenIndices, parsed.tokens,
                                                   text);

    // Task checkboxes, thematic breaks and bullets are looked up by position apart from the active
    // token set. Asking for the old and the new caret over the same text shows whether one of them
    // was entered or left.
    auto queries = [&](std::optional<qint64> at) {
        if (!at)
            return std::array<std::optional<TextRange>, 3>{};
        return std::array<std::optional<TextRange>, 3>{MarkdownStyler::activeTaskCheckboxRange(*at, text),
                                                       MarkdownStyler::activeThematicBreakRange(*at, text),
                                                       MarkdownStyler::activeBulletMarkerRange(*at, text)};
    };
    // Without a reason nothing is restyled, so moving the caret through plain words costs only
    // these comparisons.
    const bool reason = c.activeTokenIndices != before || queries(caret) != queries(c.previousCaretLocation)
                        || c.needsRestyleAfterDrag;
    // While an edit is pending this pass neither styles nor reports the code blocks. It also drops
    // any restyle owed from a drag.
    if (c.pendingEditedRange) {
        c.needsRestyleAfterDrag = false;
        return false;
    }
    // During a drag the restyle is only noted as owed. The first later call that is neither a drag
    // nor in a pending edit then restyles, even if the active tokens are the same as before.
    if (drag) {
        c.needsRestyleAfterDrag = true;
        return false;
    }
    if (reason) {
        c.needsRestyleAfterDrag = false;
        c.applyStyling(list, parsed.tokens);
    }
    // True even when nothing was restyled: the geometry is reported after each settled move.
    return true;
}

void EditorSelection::selectClickedSource(qint64 caret, const ParsedDocument &parsed)
{
    // Only tokens that this move opened count. A second click into a formula that is already open
    // therefore just places the caret.
    const QSet<qsizetype> opened = c.activeTokenIndices - c.previousActiveTokenIndices;
    for (qsizetype i : opened) {
        const MarkdownToken &t = parsed.tokens[i];
        if ((t.kind == TK::blockLatex || t.kind == TK::inlineLatex || t.kind == TK::imageEmbed)
            && t.contentRange.length >= 1) {
            // Recorded before the selection is set, so that a report caused by the new selection
            // finds these tokens already known and not newly opened.
            c.previousActiveTokenIndices = c.activeTokenIndices;
            c.previousCaretLocation = caret;
            s.view->setSelectedRange(t.contentRange);
            break;
        }
    }
}

bool EditorSelection::touchesCode(const MarkdownToken &token, const ParsedDocument &parsed) const
{
    for (const MarkdownToken &code : parsed.codeTokens)
        if (code.range.intersects(token.range))
            return true;
    return false;
}

// Looks for an embed first, then for a wiki link, and offers the picker only when a key press
// brought the caret there. Otherwise the host is given an empty state. A construct that overlaps
// code is not a candidate.
void EditorSelection::offerInlinePicker(SelectionCause cause, const ParsedDocument &parsed, const QString &text)
{
    const TextRange s2 = s.view->selectedRange();
    std::optional<InlineSelectionState> state;
    bool candidateIsEmbed = false;
    std::optional<MarkdownToken> candidate;
    bool withinBrackets = true;
    if (const auto e = imageEmbedToken(s2.location, text, parsed); e && !touchesCode(e->token, parsed)) {
        candidate = e->token;
        candidateIsEmbed = true;
        // The caret has to be between the brackets. For ![[cat.png]] starting at 10 and ending at
        // 22, that is 13, before the c, up to 20, before the closing brackets.
        withinBrackets = e->token.range.location + 3 <= s2.location && s2.location <= e->token.range.end() - 2;
    }
    if (!candidate) {
        for (const MarkdownToken &t : parsed.wikiLinkTokens) {
            // The same test with two opening characters: [[Note]] from 10 to 18 takes carets 12 to
            // 16.
            if (t.range.location + 2 <= s2.location && s2.location <= t.range.end() - 2) {
                if (!touchesCode(t, parsed))
                    candidate = t;
                // The first link around the caret ends the search, even when code rules it out as
                // a candidate.
                break;
            }
        }
    }
    if (candidate) {
        const TextRange D = EditorLinks::linkSpan(*candidate);
        WikiLinkSelection selection;
        selection.displayRange = D;
        if (candidateIsEmbed) {
            // Builds the embed's source again with its identifier, if it has one: content cat.png
            // with the identifier 7 gives ![[cat.png|7]].
            QString placeholder = QStringLiteral("![[") + text.mid(candidate->contentRange.location, candidate->contentRange.length);
            if (const auto id = c.wikiLinkID(candidate->range); id && !id->isEmpty())
                placeholder += u'|' + *id;
            selection.placeholder = placeholder + QStringLiteral("]]");
        } else {
            selection.placeholder = text.mid(D.location, D.length);
            // The caret's position is tried first, and the displayed span only when that finds no
            // storage range.
            selection.storageRange = c.wikiLinkStorageRangeContaining(s2.location);
            if (!selection.storageRange)
                selection.storageRange = c.wikiLinkStorageRange(D);
        }
        auto anchor = viewRect(D);
        if (!anchor)
            anchor = viewRect(s2);
        if (cause == SelectionCause::keyDown && (!candidateIsEmbed || withinBrackets) && anchor) {
            state = InlineSelectionState{candidateIsEmbed ? InlineSelectionKind::imageEmbed : InlineSelectionKind::wikiLink,
                                         selection};
            const QRectF rect = *anchor;
            NativeTextViewCoordinator *coordinator = &c;
            // Waits for the next turn of the event loop, so the host is not called in the middle
            // of the selection change. With the coordinator as context, the call is dropped if the
            // coordinator is destroyed first. It captures values, as the locals here are gone by
            // then.
            QTimer::singleShot(0, coordinator, [coordinator, rect] {
                if (coordinator->onCaretRectChange)
                    coordinator->onCaretRectChange(rect);
            });
        }
    }
    NativeTextViewCoordinator *coordinator = &c;
    QTimer::singleShot(0, coordinator, [coordinator, state, candidateIsEmbed] {
        coordinator->isWikiLinkActive = state && state->kind == InlineSelectionKind::wikiLink;
        if (coordinator->onWikiLinkActiveChange)
            coordinator->onWikiLinkActiveChange(coordinator->isWikiLinkActive);
        // Follows the candidate and not the state: a click on an embed sets this flag although no
        // picker state is handed over.
        coordinator->isImageEmbedActive = candidateIsEmbed;
        if (coordinator->onInlineSelectionChange)
            coordinator->onInlineSelectionChange(state);
    });
}

// Overrides the general rule for embeds. At most one is active, the one imageEmbedToken finds,
// which may be open although the caret is only in its paragraph. Other kinds of token are left
// alone.
void EditorSelection::applyImageEmbedActivation(qint64 caret, const ParsedDocument &parsed, const QString &text)
{
    const auto e = imageEmbedToken(caret, text, parsed);
    for (qsizetype i = 0; i < parsed.tokens.size(); ++i) {
        if (parsed.tokens[i].kind != TK::imageEmbed)
            continue;
        if (e && e->index == i)
            c.activeTokenIndices.insert(i);
        else
            c.activeTokenIndices.remove(i);
    }
}

// Turns the layout's document coordinates into viewport coordinates, so the result holds only
// until the view scrolls.
std::optional<QRectF> EditorSelection::viewRect(TextRange range) const
{
    if (range.location < 0 || !s.bridge || !s.view)
        return std::nullopt;
    const QRectF r = s.bridge->boundingRect(range);
    return r.translated(s.view->documentOriginInViewport());
}

// With tokens given, the cache of code blocks is rebuilt; without them the cached ones are
// measured again. Each path ends in a report, and an empty list tells the host that there is
// nothing to place.
void EditorSelection::reportCodeBlockSelections(const std::optional<QList<MarkdownToken>> &tokens)
{
    if (!s.view || !s.document) {
        if (c.onCodeBlockSelectionChange)
            c.onCodeBlockSelectionChange({});
        return;
    }
    auto &cached = c.cachedCodeBlockTokens;
    if (tokens) {
        cached.clear();
        // The index in the full token list is kept beside the token, because the active set and
        // the reported id both use it.
        for (qsizetype i = 0; i < tokens->size(); ++i)
            if ((*tokens)[i].kind == TK::codeBlock)
                cached.append({i, (*tokens)[i]});
    } else if (cached.isEmpty()) {
        if (c.onCodeBlockSelectionChange)
            c.onCodeBlockSelectionChange({});
        return;
    }
    // Positions are right only once pending layout is done. The flag saves asking again until it
    // is cleared elsewhere.
    if (!c.didEnsureLayoutForCurrentDocument) {
        s.document->documentLayout()->documentSize(); // lays out what is pending
        c.didEnsureLayoutForCurrentDocument = true;
    }
    const QString text = s.currentDisplayText;
    const QPointF origin = s.view->documentOriginInViewport();
    QList<CodeBlockSelection> out;
    for (const NativeTextViewCoordinator::IndexedToken &pair : std::as_const(cached)) {
        // A block that is active, with the caret in its source, is left out of the report.
        if (c.activeTokenIndices.contains(pair.index) || pair.token.range.location < 0 || !s.bridge)
            continue;
        // A cached token may date from a longer text and reach past the end of the present one.
        if (pair.token.range.end() > text.size())
            continue;
        // Whole lines: the block's lines give its height, no character
        // needs measuring.
        const auto extent = s.bridge->verticalExtent(pair.token.range);
        if (!extent || extent->second <= extent->first)
            continue;
        CodeBlockSelection block;
        block.id = int(pair.index);
        // Spans the full width of the text container, however short the code's lines are.
        block.rect = QRectF(origin.x(), extent->first + origin.y(), s.view->textContainerWidth(),
                            extent->second - extent->first);
        block.language = codeBlockLanguage(pair.token, text);
        block.code = text.mid(pair.token.contentRange.location, pair.token.contentRange.length);
        out.append(block);
    }
    if (c.onCodeBlockSelectionChange)
        c.onCodeBlockSelectionChange(out);
}

void EditorSelection::reportInlinePickerAnchor()
{
    if (!(c.isWikiLinkActive || c.isImageEmbedActive) || !s.view)
        return;
    const auto rect = inlinePickerAnchorRect();
    if (!rect)
        return;
    const QRectF r = *rect;
    NativeTextViewCoordinator *coordinator = &c;
    QTimer::singleShot(0, coordinator, [coordinator, r] {
        if (coordinator->onCaretRectChange)
            coordinator->onCaretRectChange(r);
    });
}

// Takes its candidate in the same order as offerInlinePicker, so the picker stays at the construct
// it was offered for. Wherever no link rectangle can be had, the selection's own is used.
std::optional<QRectF> EditorSelection::inlinePickerAnchorRect()
{
    if (!s.view)
        return std::nullopt;
    const QString text = s.currentDisplayText;
    const ParsedDocument &parsed = c.parsedDocument(text);
    const TextRange sel = s.view->selectedRange();
    if (const auto e = imageEmbedToken(sel.location, text, parsed); e && !touchesCode(e->token, parsed)) {
        if (auto r = viewRect(EditorLinks::linkSpan(e->token)))
            return r;
        return viewRect(sel);
    }
    for (const MarkdownToken &t : parsed.wikiLinkTokens) {
        if (t.range.location + 2 <= sel.location && sel.location <= t.range.end() - 2) {
            if (touchesCode(t, parsed))
                return viewRect(sel);
            if (auto r = viewRect(EditorLinks::linkSpan(t)))
                return r;
            return viewRect(sel);
        }
    }
    return viewRect(sel);
}

// Finds the embed the caret belongs to: on the embed itself, or, where soleContentParagraphRange
// gives a paragraph, anywhere in that paragraph.
std::optional<NativeTextViewCoordinator::IndexedToken>
EditorSelection::imageEmbedToken(qint64 caret, const QString &text, const ParsedDocument &parsed) const
{
    for (const MarkdownToken &t : parsed.imageEmbedTokens) {
        bool match = t.range.location <= caret && caret <= t.range.end() - 1;
        if (!match) {
            if (const auto p = soleContentParagraphRange(t.range, text)) {
                match = p->location <= caret && caret < p->end();
                // The paragraph test leaves out its end, but at the end of the text there may be
                // no next line to own the caret. For a text that is just ![[cat.png]], caret 12
                // still matches. After a final line break the caret is on a new line and does not.
                if (!match && caret == text.size() && p->end() == text.size()) {
                    const bool endsWithBreak = text.endsWith(u'\n') || text.endsWith(u'\r');
                    match = !endsWithBreak && p->location <= caret;
                }
            }
        }
        if (match) {
            qsizetype index = 0;
            // The embed list is separate from the full one, so the index is found again by kind
            // and start.
            for (qsizetype i = 0; i < parsed.tokens.size(); ++i)
                if (parsed.tokens[i].kind == TK::imageEmbed && parsed.tokens[i].range.location == t.range.location) {
                    index = i;
                    break;
                }
            return NativeTextViewCoordinator::IndexedToken{index, t};
        }
    }
    return std::nullopt;
}

} // namespace DazidozeRizova

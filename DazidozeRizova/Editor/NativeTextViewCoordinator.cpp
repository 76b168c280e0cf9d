/*
 * Sits between the text view, the host and the styling, selection, link, undo, spelling and find
 * parts. A document change is reduced to the stretch that really differs, recorded for undo and
 * put into the current text; then textDidChange queues the host's copy, re-parses and restyles the
 * paragraphs concerned. Typed input can be checked beforehand by shouldChangeText, and commands
 * from the bus become edits that run through the same change handling. The parts share one state
 * object, whose current text must match the document before each edit, since changes are worked
 * out against it.
 */
#include "NativeTextViewCoordinator.h"

#include "DocumentUndo.h"
#include "EditorLinks.h"
#include "EditorSelection.h"
#include "EditorStyling.h"
#include "LayoutReveal.h"
#include "MarkdownListHandler.h"
#include "RequestValues.h"
#include "Styling/TextGeometry.h"
#include "TextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace DazidozeRizova {

using TK = MarkdownTokenKind;

// One bus object serves the whole process, made on the first call; each coordinator connects to it
// in its constructor, so a posted message reaches all of them and each decides for itself whether
// to answer.
MarkdownEditorNotificationCenter &MarkdownEditorNotificationCenter::instance()
{
    static MarkdownEditorNotificationCenter center;
    return center;
}

NativeTextViewCoordinator::NativeTextViewCoordinator(QObject *parent)
    : QObject(parent), styling(std::make_unique<EditorStyling>(*this, state)),
      selections(std::make_unique<EditorSelection>(*this, state)), links(std::make_unique<EditorLinks>(*this, state)),
      history(std::make_unique<DocumentUndo>(*this, state)), reveal(std::make_unique<LayoutReveal>(*this, state))
{
    // The state holds plain pointers to parts that the coordinator owns, so the parts can reach
    // one another through it. They are valid only as long as the coordinator lives.
    state.history = history.get();
    state.links = links.get();
    state.reveal = reveal.get();
    state.spelling = &spelling;
    // One connection for the life of the coordinator: which names it
    // answers is read from the configuration at each message, so a new bus
    // takes effect at once and no name is handled twice.
    connect(&MarkdownEditorNotificationCenter::instance(), &MarkdownEditorNotificationCenter::posted, this,
            &NativeTextViewCoordinator::handleBusMessage);
}

NativeTextViewCoordinator::~NativeTextViewCoordinator()
{
    *state.alive = false;
}

// Makes the view's document the one being followed. A null view is allowed: the old document is
// let go, the bridge is rebuilt on null and nothing is connected.
void NativeTextViewCoordinator::attach(EditorTextView *textView)
{
    // Without this the previous document would go on reporting its changes here, and attaching the
    // same document again would handle each edit twice.
    if (state.document)
        disconnect(state.document, nullptr, this, nullptr);
    state.view = textView;
    state.document = state.view ? state.view->document() : nullptr;
    state.bridge = std::make_unique<LayoutBridge>(state.document);
    if (!state.document)
        return;
    // Styling is not an edit: the document keeps no history of its own, ours
    // records text edits only.
    state.document->setUndoRedoEnabled(false);
    // The document reports changes only once it has a layout.
    state.document->documentLayout();
    // The baseline for the first edit: documentContentsChanged compares with this text, so it has
    // to be read before the signal is connected.
    state.currentDisplayText = TextFormats::plainText(*state.document);
    // The one full count; from here on each edit only adds or subtracts what it changed.
    // Overlapping matches count, so four backticks in a row give 2.
    fenceCount = int(state.currentDisplayText.count(QStringLiteral("```")));
    connect(state.document, &QTextDocument::contentsChange, this, &NativeTextViewCoordinator::documentContentsChanged);
}

// MARK: - Parsed document

const NativeTextViewCoordinator::ParsedDocument &NativeTextViewCoordinator::parsedDocument(const QString &text)
{
    // The cache holds a single text and its parse. The returned reference points into it, so a
    // call with a different text, which includes any edit made meanwhile, overwrites what the
    // caller is still holding.
    if (cachedParsedText && *cachedParsedText == text && cachedParsedDocument)
        return *cachedParsedDocument;
    ParsedDocument p;
    p.tokens = parseDocumentCached(text);
    // These sizes only save reallocations; the lists grow past them when needed.
    p.codeTokens.reserve(p.tokens.size() / 2);
    p.latexTokens.reserve(p.tokens.size() / 4);
    p.blockLatexTokens.reserve(p.tokens.size() / 4);
    p.wikiLinkTokens.reserve(p.tokens.size() / 4);
    // One pass sorts copies of the tokens by kind, each list keeping the order of the full one.
    // Kinds without a list of their own, such as tables, are found only in the full list.
    for (const MarkdownToken &t : p.tokens) {
        switch (t.kind) {
        case TK::codeBlock:
        case TK::inlineCode:
            p.codeTokens.append(t);
            break;
        case TK::inlineLatex:
            p.latexTokens.append(t);
            break;
        case TK::blockLatex:
            p.blockLatexTokens.append(t);
            break;
        case TK::wikiLink:
            p.wikiLinkTokens.append(t);
            break;
        case TK::imageEmbed:
            p.imageEmbedTokens.append(t);
            break;
        default:
            break;
        }
    }
    cachedParsedText = text;
    cachedParsedDocument = std::move(p);
    return *cachedParsedDocument;
}

// Replaces a range of the document in one step; an empty range inserts and an empty text deletes.
// The range must lie within the document, as it is not checked here. Qt reports the change before
// insertText returns, so documentContentsChanged and the restyling have already run when this
// method ends.
void NativeTextViewCoordinator::replaceText(TextRange range, const QString &text)
{
    if (!state.document)
        return;
    // The old value is put back rather than false, so a replacement made inside another one does
    // not end the outer one's mark early. While the mark is set, shouldChangeText lets everything
    // through and the edit does not count as a word being typed.
    const bool was = isProgrammaticEdit;
    isProgrammaticEdit = true;
    QTextCursor c(state.document);
    c.setPosition(int(range.location));
    c.setPosition(int(range.end()), QTextCursor::KeepAnchor);
    c.insertText(text);
    isProgrammaticEdit = was;
}

// MARK: - Text changes

void NativeTextViewCoordinator::documentContentsChanged(int position, int charsRemoved, int charsAdded)
{
    // Setting formats makes the document report changed contents too; without this check styling
    // would set off itself again.
    if (state.isApplyingStyling || !state.document)
        return;
    const QString before = state.currentDisplayText;
    // Qt counts the separator that closes the last paragraph, so an empty document has a
    // characterCount of 1 and a length of 0 here.
    const qint64 newLength = state.document->characterCount() - 1;
    QString now;
    qsizetype prefix = 0;
    qint64 removed = 0;
    qint64 inserted = 0;
    // The reported numbers are used only if they add up. With 10 characters before, 2 removed and
    // 3 added, the new length must be 11 and both stretches must lie inside their texts. Otherwise
    // the whole texts are compared below.
    if (position >= 0 && charsRemoved >= 0 && charsAdded >= 0 && position + charsRemoved <= before.size()
        && newLength == before.size() - charsRemoved + charsAdded && position + charsAdded <= newLength) {
        // Only the reported stretch is read back: a keystroke costs the
        // size of the edit, not of the note.
        QTextCursor c(state.document);
        c.setPosition(position);
        c.setPosition(position + charsAdded, QTextCursor::KeepAnchor);
        // A cursor's selected text separates paragraphs with U+2029, while the kept text uses line
        // feeds; unless they are converted, every line break would look like a change.
        QString added = c.selectedText();
        added.replace(QChar::ParagraphSeparator, u'\n');
        const QStringView gone = QStringView(before).mid(position, charsRemoved);
        if (added == gone)
            return; // formats or an input method's preedit, not an edit
        // The report may cover more than what changed, so equal ends are trimmed. If "abc" is
        // reported as replaced by "abXc", head is 2 and tail is 1, which leaves 0 removed and 1
        // inserted at position + 2.
        qsizetype head = 0;
        const qsizetype limit = std::min(gone.size(), added.size());
        while (head < limit && gone[head] == added[head])
            ++head;
        qsizetype tail = 0;
        // The tail may not run into the head. For "aa" becoming "aaa" the head takes 2, the limit
        // leaves 0 for the tail, and 1 character counts as inserted; without the bound the removed
        // count would be negative.
        while (tail < limit - head && gone[gone.size() - 1 - tail] == added[added.size() - 1 - tail])
            ++tail;
        prefix = position + head;
        removed = gone.size() - head - tail;
        inserted = added.size() - head - tail;
        now = before;
        now.replace(prefix, removed, added.mid(head, inserted));
    } else {
        // The slow path reads the whole document and finds the edit by the same trimming from both
        // ends, at the cost of the note's length.
        now = TextFormats::plainText(*state.document);
        if (now == state.currentDisplayText)
            return; // formats or an input method's preedit, not an edit
        const qsizetype limit = std::min(before.size(), now.size());
        while (prefix < limit && before[prefix] == now[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < limit - prefix && before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
            ++suffix;
        removed = before.size() - prefix - suffix;
        inserted = now.size() - prefix - suffix;
    }
    // The fences an edit can make or break lie within two characters of it.
    const auto fencesNear = [](const QString &t, qint64 from, qint64 length) {
        // A fence is three backticks, so one that includes a changed character starts at most two
        // before it and ends at most two after it. Typing the third backtick after "``" counts 1
        // in the new text and 0 in the old, so the total rises by 1.
        const qint64 start = std::max<qint64>(0, from - 2);
        const qint64 end = std::min<qint64>(t.size(), from + length + 2);
        return int(QStringView(t).mid(start, end - start).count(u"```"));
    };
    fenceCount += fencesNear(now, prefix, inserted) - fencesNear(before, prefix, removed);
    // An edit before the host's text came: the history was not recorded
    // against this text.
    settleUndoHistory(before);
    // Position, old stretch and new stretch are enough to take the edit back or make it again,
    // without keeping whole copies of the text.
    undoManager().record({prefix, before.mid(prefix, removed), now.mid(prefix, inserted)});
    // The word being typed is not judged until the user leaves it.
    typedWordEnd = !isProgrammaticEdit && inserted > 0 ? std::optional<qint64>(prefix + inserted) : std::nullopt;
    finder.followEdit(prefix, removed, inserted);
    wikiLinkMetadata = WikiLinkService::carriedThrough(wikiLinkMetadata, before, {prefix, removed, inserted});
    state.currentDisplayText = now;
    // Filled only while empty, because textDidChange returns early during an input method's
    // composition and leaves it standing for the pass that follows.
    if (!pendingEditedRange)
        pendingEditedRange = TextRange{prefix, inserted};
    // Kept because textDidChange replaces the active tokens, and it needs the earlier set to
    // restyle the ones the caret has left.
    if (!pendingPreEditActiveTokenIndices)
        pendingPreEditActiveTokenIndices = activeTokenIndices;
    textDidChange();
}

std::optional<QString> NativeTextViewCoordinator::nodeLinkIDAt(qint64 index) const
{
    return links->nodeLinkIDAt(index);
}

void NativeTextViewCoordinator::postTextWrite(const QString &storage)
{
    // Never write the host's state from inside the document's change
    // notification: the write runs on the next turn, tagged with the
    // document it belongs to, so a switch in between cannot misdirect it.
    pendingWrite = PendingWrite{documentId.value_or(QString()), storage, ++writeSerial};
    // Of several writes posted in one turn only the last goes out. After serials 5 and 6, the
    // timer of 5 finds 6 waiting and does nothing, and the timer of 6 delivers it. If the write
    // was flushed directly in between, both timers find nothing to do.
    const quint64 serial = writeSerial;
    QTimer::singleShot(0, this, [this, serial] {
        if (pendingWrite && pendingWrite->serial == serial)
            flushPendingTextWrite();
    });
}

// Delivers the waiting write at once, or does nothing if there is none; postTextWrite's timer ends
// here too.
void NativeTextViewCoordinator::flushPendingTextWrite()
{
    if (!pendingWrite)
        return;
    // Copied and cleared before the host is called, so a flush that comes from inside writeText
    // finds nothing and the text is not delivered twice.
    const PendingWrite w = *pendingWrite;
    pendingWrite.reset();
    // A missing identifier counts as the empty string both here and when the write was posted, so
    // a document without one still matches itself.
    if (w.documentId != documentId.value_or(QString()))
        return; // written for a document no longer shown
    // Set before the host hears of the text, so that an edit made during writeText is compared
    // with what is being delivered.
    lastSyncedText = w.text;
    history->takeWrittenText(w.text);
    if (writeText)
        writeText(w.documentId, w.text);
}

// The pass after each real edit: it queues the host's text, gathers the paragraphs to restyle,
// works out the active tokens and applies the styling. It relies on the current text, the fence
// count and the pending range having been brought up to date by documentContentsChanged.
void NativeTextViewCoordinator::textDidChange()
{
    if (!state.view || !state.document)
        return;
    const QString text = state.currentDisplayText;
    const qint64 L = text.size();
    state.view->setPlaceholderHidden(L > 0);
    // Raw source is handed to the host exactly as shown, with no link conversion, parsing or
    // styling. The pending values are dropped so they do not reach a later styled pass.
    if (configuration.rawSourceMode) {
        if (state.view->hasMarkedText())
            return;
        if (text != lastSyncedText)
            postTextWrite(text);
        pendingEditedRange.reset();
        pendingPreEditActiveTokenIndices.reset();
        state.view->contentHeightMayHaveChanged();
        return;
    }
    // Text under composition is neither written nor styled; the pending range and token set stay
    // for the first pass after it ends.
    if (state.view->hasMarkedText())
        return;
    // Limited to the text's length, since the view's selection may still be the one from before a
    // deletion.
    const qint64 caret = std::min(L, state.view->selectedRange().location);
    previousCaretLocation = caret;

    // The host gets the storage form, in which wiki links carry identifiers that the display text
    // lacks. The callback looks up the identifier by the position of a link's name, and the map
    // that comes back replaces the old one so it fits the new text.
    const auto storage = WikiLinkService::storageText(text, wikiLinkMetadata,
                                                      [this](TextRange name) { return nodeLinkIDAt(name.location); });
    wikiLinkMetadata = storage.map;
    if (storage.text != lastSyncedText)
        postTextWrite(storage.text);

    // The neighbours are found through the character just before this paragraph and the one just
    // after it. At either end of the text there is none, and a range at -1 with length 0 stands in
    // its place.
    const TextRange P = EditorStyling::paragraphAt(text, caret);
    const TextRange previous = P.location >= 1 ? EditorStyling::paragraphAt(text, P.location - 1) : TextRange{-1, 0};
    const TextRange next = P.end() < L ? EditorStyling::paragraphAt(text, P.end()) : TextRange{-1, 0};
    const TextRange edited = pendingEditedRange.value_or(TextRange{caret, 0});
    pendingEditedRange.reset();
    QList<TextRange> list{previous, P, next};
    list += paragraphRangesCovering(edited, text);

    const int fences = fenceCount;
    // A fence added or removed can turn everything after it into code or back, far from the edit,
    // so the whole text is restyled.
    if (fences != previousBacktickCount)
        list = {{0, L}};
    previousBacktickCount = fences;

    const ParsedDocument &parsed = parsedDocument(text);
    const QSet<qsizetype> before = pendingPreEditActiveTokenIndices.value_or(previousActiveTokenIndices);
    pendingPreEditActiveTokenIndices.reset();
    // Worked out for a bare caret, with a selection length of 0, from the tokens of the new text.
    activeTokenIndices = DazidozeRizova::activeTokenIndices(caret, 0, parsed.tokens, text, !state.view->isEditable());
    selections->applyImageEmbedActivation(caret, parsed, text);
    spelling.updateSuppression(caret);

    // Paragraphs with formulas and embedded images are restyled on every pass, wherever the edit
    // was.
    for (const auto *kind : {&parsed.latexTokens, &parsed.blockLatexTokens, &parsed.imageEmbedTokens})
        for (const MarkdownToken &t : *kind)
            list.append(paragraphRangeFor(text, t.range));
    // A pure deletion leaves an edited range of length 0, which covers no character to intersect
    // with. It is widened to one, so deleting at 12 tests 12 to 13 and still finds the table
    // around it.
    for (const MarkdownToken &t : parsed.tokens)
        if (t.kind == TK::table && t.range.intersects(edited.length ? edited : TextRange{edited.location, 1}))
            list.append(paragraphRangeFor(text, t.range));
    // Both the tokens active before and those active now need new styling, hence the union of the
    // two sets.
    list += paragraphRangesOfTokens(activeTokenIndices | before, parsed.tokens, text);

    applyStyling(list, parsed.tokens);
    reportCodeBlockSelections(parsed.tokens);
    state.view->contentHeightMayHaveChanged();
    previousActiveTokenIndices = activeTokenIndices;
}

// MARK: - Typing helpers and key commands

namespace {

MarkdownListHandler::Settings helperSettings(const MarkdownEditorConfiguration &c)
{
    return {c.lists.helpersEnabled, c.lists.autoClosePairsEnabled, c.lists.maximumNestingLevel};
}

} // namespace

// The selection refers to the text after the replacement, so it is set last. An empty range with
// an empty replacement only moves the selection, without touching the document or the undo
// history.
void NativeTextViewCoordinator::applyEdit(TextRange range, const QString &replacement, TextRange selection)
{
    if (!(range.length == 0 && replacement.isEmpty()))
        replaceText(range, replacement);
    state.view->setSelectedRange(selection);
}

// Answers whether the view may insert the text itself. False means either that the change is
// refused or that a different edit has already been made here in its place, so the caller must not
// insert anything more.
bool NativeTextViewCoordinator::shouldChangeText(TextRange range, const QString &r)
{
    if (isProgrammaticEdit || !state.view || !state.document || configuration.rawSourceMode)
        return true;
    const QString text = state.currentDisplayText;
    if (range.location < 0 || range.length < 0 || range.end() > text.size())
        return false;
    if (undoManager().isUndoingOrRedoing())
        return true; // undo and redo are never rewritten
    const ParsedDocument &parsed = parsedDocument(text);
    for (const auto *kind : {&parsed.blockLatexTokens, &parsed.imageEmbedTokens})
        if (const auto e = MarkdownListHandler::keepTextOffBlockLines(text, range, r, *kind)) {
            // The edit parses the new text and so overwrites the cached lists this loop is
            // walking; returning straight afterwards is what keeps the loop from reading them
            // again.
            applyEdit(e->range, e->replacement, {e->caret, 0});
            return false;
        }
    // Asked only after the block-line rule has had no objection, so that rule wins where both
    // would apply.
    const auto outcome = MarkdownListHandler::typingHelpers(text, range, r, helperSettings(configuration));
    switch (outcome.kind) {
    case MarkdownListHandler::Outcome::Kind::typeAsUsual:
        return true;
    case MarkdownListHandler::Outcome::Kind::swallow:
        return false;
    case MarkdownListHandler::Outcome::Kind::edit:
        applyEdit(outcome.edit.range, outcome.edit.replacement, {outcome.edit.caret, 0});
        return false;
    }
    return true;
}

// True means the key is used up, which can be so even when no edit came out of it; false leaves
// the key to the caller.
bool NativeTextViewCoordinator::outdentListLine()
{
    if (!state.view || !state.document || configuration.rawSourceMode || !state.view->isEditable())
        return false;
    const auto out = MarkdownListHandler::outdentListLine(state.currentDisplayText, state.view->selectedRange());
    if (out.edit)
        applyEdit(out.edit->range, out.edit->replacement, {out.edit->caret, 0});
    return out.handled;
}

// MARK: - Formatting commands

bool NativeTextViewCoordinator::runFormattingCommand(MarkdownFormattingCommands::Command command,
                                                     const MarkdownFormattingCommands::Arguments &arguments)
{
    if (!state.view || !state.document || !state.view->isEditable())
        return false;
    // A copy, so the text the command works from stays the same while the edit changes the current
    // one.
    const QString text = state.currentDisplayText;
    const auto edit = MarkdownFormattingCommands::apply(command, text, state.view->selectedRange(),
                                                        parsedDocument(text).tokens, arguments);
    if (!edit)
        return false;
    // The text-change handling hands the storage form (wiki-link
    // identifiers, embed widths) to the host; nothing else writes it.
    applyEdit(edit->range, edit->replacement, edit->selection);
    return true;
}

// MARK: - Bus requests

void NativeTextViewCoordinator::handleBusMessage(const MarkdownEditorBusMessage &message)
{
    using Name = MarkdownEditorBus::Name;
    using Command = MarkdownFormattingCommands::Command;
    using RequestValues::integerValue;
    using RequestValues::stringValue;
    // The configuration maps the message's name and scope to a request. A message that matches
    // none, or that arrives while no view is attached, is ignored.
    const auto request = configuration.services.bus.requestFor(message.name, message.scope);
    if (!request || !state.view)
        return;
    const QVariantMap &info = message.userInfo;
    const auto url = [&] { return stringValue(info, "url").value_or(QString()); };
    switch (*request) {
    case Name::applyBoldRequest: runFormattingCommand(Command::bold); break;
    case Name::applyItalicRequest: runFormattingCommand(Command::italic); break;
    case Name::applyHeadingRequest:
        // A level that is missing, not a whole number or above 6 is dropped without any change, as
        // Markdown has six heading levels.
        if (const auto level = integerValue(info.value(QStringLiteral("level"))); level && *level <= 6)
            runFormattingCommand(Command::heading, {int(*level), {}});
        break;
    case Name::applyHighlightRequest: runFormattingCommand(Command::highlight); break;
    case Name::applyStrikethroughRequest: runFormattingCommand(Command::strikethrough); break;
    case Name::applyInlineCodeRequest: runFormattingCommand(Command::inlineCode); break;
    case Name::applyBlockquoteRequest: runFormattingCommand(Command::blockquote); break;
    case Name::applyUnorderedListRequest: runFormattingCommand(Command::unorderedList); break;
    case Name::applyOrderedListRequest: runFormattingCommand(Command::orderedList); break;
    // The 1 only fills the level's place in the arguments, ahead of the address; a request without
    // an address passes an empty one.
    case Name::applyLinkRequest: runFormattingCommand(Command::link, {1, url()}); break;
    case Name::applyCodeBlockRequest: runFormattingCommand(Command::codeBlock); break;
    case Name::applyHorizontalRuleRequest: runFormattingCommand(Command::horizontalRule); break;
    case Name::applyImageRequest: runFormattingCommand(Command::image, {1, url()}); break;
    case Name::findScrollToRange: finder.handleScrollToRange(info); break;
    case Name::findClearHighlights: finder.clearHighlights(); break;
    case Name::findQuery: finder.handleQuery(info); break;
    case Name::replaceCurrent: finder.handleReplaceCurrent(info); break;
    case Name::replaceAll: finder.handleReplaceAll(info); break;
    default: break; // notices: posted by the editor, never handled
    }
}

// MARK: - The parts

void NativeTextViewCoordinator::restyleDocument(const QString &storage, bool invalidateLayout, bool firstScreenFirst)
{
    styling->restyleDocument(storage, invalidateLayout, firstScreenFirst);
}

void NativeTextViewCoordinator::restyle(const QList<TextRange> &ranges) { styling->restyle(ranges); }

// Takes tokens the caller has already parsed, as textDidChange does; restyle is given the ranges
// alone.
void NativeTextViewCoordinator::applyStyling(const QList<TextRange> &ranges, const QList<MarkdownToken> &tokens)
{
    styling->applyStyling(ranges, tokens);
}

QList<TextRange> NativeTextViewCoordinator::paragraphRangesCovering(TextRange range, QStringView text)
{
    return EditorStyling::paragraphRangesCovering(range, text);
}

QList<TextRange> NativeTextViewCoordinator::paragraphRangesOfTokens(const QSet<qsizetype> &indices,
                                                                    const QList<MarkdownToken> &tokens,
                                                                    QStringView text) const
{
    return EditorStyling::paragraphRangesOfTokens(indices, tokens, text);
}

bool NativeTextViewCoordinator::isRevealingLayout() const { return reveal->isRevealing(); }
bool NativeTextViewCoordinator::revealLayoutStep() { return reveal->step(); }
void NativeTextViewCoordinator::finishRevealingLayout() { reveal->finish(); }

void NativeTextViewCoordinator::selectionDidChange() { selections->selectionDidChange(); }

void NativeTextViewCoordinator::reportCodeBlockSelections(const std::optional<QList<MarkdownToken>> &tokens)
{
    selections->reportCodeBlockSelections(tokens);
}

void NativeTextViewCoordinator::reportInlinePickerAnchor() { selections->reportInlinePickerAnchor(); }
std::optional<QRectF> NativeTextViewCoordinator::inlinePickerAnchorRect() { return selections->inlinePickerAnchorRect(); }
std::optional<QRectF> NativeTextViewCoordinator::viewRect(TextRange range) const { return selections->viewRect(range); }

std::optional<NativeTextViewCoordinator::IndexedToken>
NativeTextViewCoordinator::imageEmbedToken(qint64 caret, const QString &text, const ParsedDocument &parsed) const
{
    return selections->imageEmbedToken(caret, text, parsed);
}

bool NativeTextViewCoordinator::clickedOnLink(qint64 index) { return links->clickedOnLink(index); }

void NativeTextViewCoordinator::applyInlineReplacement(const InlineReplacementRequest &request)
{
    links->applyInlineReplacement(request);
}

std::optional<qint64> NativeTextViewCoordinator::updateLinkNameIfNeeded(MarkdownTokenKind kind, TextRange content,
                                                                        qint64 caret)
{
    return links->updateLinkNameIfNeeded(kind, content, caret);
}

TextRange NativeTextViewCoordinator::linkSpan(const MarkdownToken &token) { return EditorLinks::linkSpan(token); }

bool NativeTextViewCoordinator::rangeTouchesLinkToken(TextRange range, const QString &text)
{
    return links->rangeTouchesLinkToken(range, text);
}

std::optional<QString> NativeTextViewCoordinator::wikiLinkID(TextRange range) const { return links->wikiLinkID(range); }

std::optional<TextRange> NativeTextViewCoordinator::wikiLinkStorageRange(TextRange range) const
{
    return links->wikiLinkStorageRange(range);
}

std::optional<TextRange> NativeTextViewCoordinator::wikiLinkStorageRangeContaining(qint64 location) const
{
    return links->wikiLinkStorageRangeContaining(location);
}

bool NativeTextViewCoordinator::allowsSpellingMark(TextRange range, bool settingMark)
{
    return spelling.allowsSpellingMark(range, settingMark);
}

QList<TextRange> NativeTextViewCoordinator::misspelledWords(TextRange scope) { return spelling.misspelledWords(scope); }

void NativeTextViewCoordinator::takeSpellCheckingPreferences(const SpellCheckingPolicy &policy)
{
    spelling.takePreferences(policy);
}

void NativeTextViewCoordinator::captureSpellCheckingPreferences(const SpellCheckingPolicy &fromView)
{
    spelling.capturePreferences(fromView);
}

std::optional<NativeTextViewCoordinator::Misspelling> NativeTextViewCoordinator::misspellingAtSelection()
{
    return spelling.misspellingAtSelection();
}

bool NativeTextViewCoordinator::correctSpelling(TextRange word, const QString &replacement)
{
    return spelling.correctSpelling(word, replacement);
}

// These lead to the same finder methods as the bus requests, but without the match on name and
// scope and without the check that a view is attached.
void NativeTextViewCoordinator::handleFindQuery(const QVariantMap &info) { finder.handleQuery(info); }
void NativeTextViewCoordinator::handleFindScrollToRange(const QVariantMap &info) { finder.handleScrollToRange(info); }
void NativeTextViewCoordinator::handleReplaceCurrent(const QVariantMap &info) { finder.handleReplaceCurrent(info); }
void NativeTextViewCoordinator::handleReplaceAll(const QVariantMap &info) { finder.handleReplaceAll(info); }
void NativeTextViewCoordinator::handleFindClearHighlights() { finder.clearHighlights(); }

EditorUndoManager &NativeTextViewCoordinator::undoManager() { return history->manager(); }
EditorUndoHistories &NativeTextViewCoordinator::undoHistories() { return history->histories(); }
void NativeTextViewCoordinator::setUndoHistories(EditorUndoHistories *histories) { history->setHistories(histories); }
EditorUndoHistories *NativeTextViewCoordinator::sharedUndoHistories() const { return history->sharedHistories(); }
EditorUndoManager *NativeTextViewCoordinator::undoManagerFor(const QString &id) { return undoHistories().find(id); }
void NativeTextViewCoordinator::discardUndoManager(const QString &id) { undoHistories().discard(id); }

void NativeTextViewCoordinator::invalidateUndoHistoryIfChanged(const QString &id, const QString &text)
{
    history->invalidateIfChanged(id, text);
}

// The text the undo history is known to match; when it knows of none, the text last exchanged with
// the host stands in.
QString NativeTextViewCoordinator::undoSnapshotText() const { return history->inStepWith().value_or(lastSyncedText); }
// Called with the text from before an edit and ahead of recording it, so the new entry follows on
// from a history that fits that text.
void NativeTextViewCoordinator::settleUndoHistory(const QString &text) { history->settle(text); }
bool NativeTextViewCoordinator::undo() { return history->undo(); }
bool NativeTextViewCoordinator::redo() { return history->redo(); }

} // namespace DazidozeRizova

#include "NativeTextViewCoordinator.h"

#include "FindReplace.h"
#include "MarkdownListHandler.h"
#include "Styling/MarkdownStyler.h"
#include "Styling/TextGeometry.h"
#include "TextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <utility>

#include <algorithm>
#include <cmath>
#include <limits>

namespace DazidozeRizova {

using TK = MarkdownTokenKind;

namespace {

const QString defaultUndoKey = QStringLiteral("__default__");

TextRange paragraphAt(QStringView text, qint64 location)
{
    return paragraphRangeFor(text, {location, 0});
}

bool holdsWithEnd(const MarkdownToken &t, qint64 caret)
{
    return t.range.location <= caret && caret <= t.range.end();
}

} // namespace

MarkdownEditorNotificationCenter &MarkdownEditorNotificationCenter::instance()
{
    static MarkdownEditorNotificationCenter center;
    return center;
}

NativeTextViewCoordinator::NativeTextViewCoordinator(QObject *parent) : QObject(parent)
{
    // One connection for the life of the coordinator: which names it
    // answers is read from the configuration at each message, so a new bus
    // takes effect at once and no name is handled twice.
    connect(&MarkdownEditorNotificationCenter::instance(), &MarkdownEditorNotificationCenter::posted, this,
            &NativeTextViewCoordinator::handleBusMessage);
}

NativeTextViewCoordinator::~NativeTextViewCoordinator()
{
    *alive = false;
}

void NativeTextViewCoordinator::attach(EditorTextView *textView)
{
    if (document)
        disconnect(document, nullptr, this, nullptr);
    view = textView;
    document = view ? view->document() : nullptr;
    bridge = std::make_unique<LayoutBridge>(document);
    if (!document)
        return;
    // Styling is not an edit: the document keeps no history of its own, ours
    // records text edits only.
    document->setUndoRedoEnabled(false);
    // The document reports changes only once it has a layout.
    document->documentLayout();
    currentDisplayText = TextFormats::plainText(*document);
    fenceCount = int(currentDisplayText.count(QStringLiteral("```")));
    connect(document, &QTextDocument::contentsChange, this, &NativeTextViewCoordinator::documentContentsChanged);
}

// MARK: - Parsed document

const NativeTextViewCoordinator::ParsedDocument &NativeTextViewCoordinator::parsedDocument(const QString &text)
{
    if (cachedParsedText && *cachedParsedText == text && cachedParsedDocument)
        return *cachedParsedDocument;
    ParsedDocument p;
    p.tokens = parseDocumentCached(text);
    p.codeTokens.reserve(p.tokens.size() / 2);
    p.latexTokens.reserve(p.tokens.size() / 4);
    p.blockLatexTokens.reserve(p.tokens.size() / 4);
    p.wikiLinkTokens.reserve(p.tokens.size() / 4);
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

// MARK: - Restyle loop

MarkdownASTStyler::WikiLinkIDLookup NativeTextViewCoordinator::idProvider() const
{
    std::weak_ptr<bool> weak = alive;
    const NativeTextViewCoordinator *self = this;
    return [weak, self](TextRange range) -> std::optional<QString> {
        if (weak.expired() || !*weak.lock())
            return std::nullopt;
        return self->wikiLinkID(range);
    };
}

void NativeTextViewCoordinator::restyleDocument(const QString &storage, bool invalidateLayout, bool firstScreenFirst)
{
    if (!view || !document)
        return;
    const MarkdownEditorServices services = configuration.services;
    QString display;
    if (configuration.rawSourceMode) {
        wikiLinkMetadata.clear();
        display = storage;
    } else {
        auto resolver = services.wikiLinks;
        auto conversion = WikiLinkService::displayText(
            storage, [resolver](const QString &id) { return resolver ? resolver->displayName(id) : std::nullopt; });
        wikiLinkMetadata = conversion.map;
        display = conversion.text;
    }
    // The new text, its styling and the relayout request make one edit of
    // the document: the view lays the note out once, not once per step. A
    // new document is no edit of the old one.
    QTextCursor whole(document);
    whole.beginEditBlock();
    const bool wasApplying = std::exchange(isApplyingStyling, true);
    if (currentDisplayText != display) {
        const bool was = std::exchange(isProgrammaticEdit, true);
        document->setPlainText(display);
        isProgrammaticEdit = was;
        currentDisplayText = TextFormats::plainText(*document);
    }
    lastSyncedText = storage;
    if (!storage.isEmpty())
        settleUndoHistory(storage);
    const QString text = currentDisplayText;
    // The fences of the text as shown: only a later change in their number
    // restyles the whole text, not the first keystroke.
    previousBacktickCount = int(text.count(QStringLiteral("```")));
    fenceCount = previousBacktickCount;

    const TextRange selection = view->selectedRange();
    if (configuration.rawSourceMode) {
        activeTokenIndices.clear();
        const FontMetricsTextMeasurer fonts;
        const auto base = MarkdownStyler::baseFontAndParagraphStyle(fontName, fontSize, configuration,
                                                                    measurer ? *measurer : fonts);
        TextFormats::resetRange(*document, {0, text.size()},
                                MarkdownStyler::baseAttributes(base.font, configuration.theme.bodyText, base.paragraphStyle));
    } else {
        const ParsedDocument &parsed = parsedDocument(text);
        activeTokenIndices = DazidozeRizova::activeTokenIndices(selection.location, selection.length, parsed.tokens, text,
                                                                !view->isEditable());
        applyStyling({{0, text.size()}}, parsed.tokens);
        // What the caret shows now is what the next caret move compares
        // with: its constructs are restyled when the caret leaves them.
        previousActiveTokenIndices = activeTokenIndices;
        previousCaretLocation = selection.location;
    }
    if (invalidateLayout) {
        // Whatever an earlier opening still hides is shown with the rest.
        if (isRevealingLayout())
            for (QTextBlock b = firstHiddenBlock(); b.isValid(); b = b.next())
                b.setVisible(true);
        revealFrom = -1;
        if (revealTimer)
            revealTimer->stop();
        if (firstScreenFirst && text.size() > firstScreenCharacters + revealStepCharacters) {
            const QTextBlock last = document->findBlock(int(firstScreenCharacters));
            for (QTextBlock b = last.next(); b.isValid(); b = b.next())
                b.setVisible(false);
            revealFrom = last.next().isValid() ? last.next().position() : -1;
        }
        document->markContentsDirty(0, document->characterCount());
    }
    whole.endEditBlock();
    isApplyingStyling = wasApplying;
    view->scheduleWideTableOverlayUpdate();
    if (isRevealingLayout()) {
        if (!revealTimer) {
            revealTimer = new QTimer(this);
            revealTimer->setInterval(0);
            connect(revealTimer, &QTimer::timeout, this, [this] {
                if (!revealLayoutStep())
                    revealTimer->stop();
            });
        }
        revealTimer->start();
    }
}

bool NativeTextViewCoordinator::revealLayoutStep()
{
    if (isRevealingLayout())
        revealBlocks(revealStepCharacters);
    return isRevealingLayout();
}

void NativeTextViewCoordinator::finishRevealingLayout()
{
    if (isRevealingLayout())
        revealBlocks(std::numeric_limits<qint64>::max());
    if (revealTimer)
        revealTimer->stop();
}

// Edits in the shown part move the hidden blocks; the first of them is
// found again from where it was.
QTextBlock NativeTextViewCoordinator::firstHiddenBlock() const
{
    QTextBlock b = document->findBlock(int(std::min<qint64>(revealFrom, document->characterCount() - 1)));
    while (b.previous().isValid() && !b.previous().isVisible())
        b = b.previous();
    return b;
}

void NativeTextViewCoordinator::revealBlocks(qint64 characters)
{
    if (!document || !view) {
        revealFrom = -1;
        return;
    }
    const QTextBlock first = firstHiddenBlock();
    const qint64 upTo = characters == std::numeric_limits<qint64>::max() ? characters : first.position() + characters;
    QTextBlock last = first;
    for (QTextBlock b = first; b.isValid() && b.position() < upTo; b = b.next()) {
        b.setVisible(true);
        last = b;
    }
    revealFrom = last.next().isValid() ? last.next().position() : -1;
    // An empty change of the shown blocks' format is a change of the
    // document the text item hears of and lays out; it is no edit.
    const bool wasApplying = std::exchange(isApplyingStyling, true);
    QTextCursor range(document);
    range.setPosition(first.position());
    range.setPosition(last.position(), QTextCursor::KeepAnchor);
    range.mergeBlockFormat(QTextBlockFormat());
    isApplyingStyling = wasApplying;
    view->contentHeightMayHaveChanged();
    view->scheduleWideTableOverlayUpdate();
}

void NativeTextViewCoordinator::restyle(const QList<TextRange> &ranges)
{
    if (!view || !document)
        return;
    const QString text = currentDisplayText;
    const ParsedDocument &parsed = parsedDocument(text);
    const TextRange selection = view->selectedRange();
    activeTokenIndices = DazidozeRizova::activeTokenIndices(selection.location, selection.length, parsed.tokens, text,
                                                            !view->isEditable());
    applyStyling(ranges, parsed.tokens);
}

void NativeTextViewCoordinator::applyStyling(const QList<TextRange> &ranges, const QList<MarkdownToken> &tokens)
{
    if (configuration.rawSourceMode || !view || !document)
        return;
    FullStylingInput in;
    in.text = currentDisplayText;
    // Absent neighbours arrive as negative locations; the pass drops them.
    for (const TextRange &r : ranges)
        if (r.location >= 0)
            in.dirtyRanges.append(r);
    in.fontName = fontName;
    in.fontSize = fontSize;
    in.caret = view->isEditable() ? view->selectedRange().location : -1;
    in.activeTokenIndices = activeTokenIndices;
    in.wikiLinkIDProvider = idProvider();
    in.tokens = tokens;
    in.configuration = configuration;
    const qreal width = view->textContainerWidth();
    if (width > 0)
        in.layout = MarkdownStyler::Layout{width, 0, 2};
    in.measurer = measurer;
    in.imageCache = &imageCache;
    in.tableCache = &tableCache;
    const FullStylingResult result = applyFullStyling(in);
    lastStyledRanges = result.cleanedRanges;
    ++stylingPasses;
    if (result.cleanedRanges.isEmpty())
        return;
    const bool wasApplying = std::exchange(isApplyingStyling, true);
    // One edit block: the layout hears of the restyled stretch once.
    QTextCursor transaction(document);
    transaction.beginEditBlock();
    TextFormats::restyleRanges(*document, result.cleanedRanges, result.typingAttributes, result.applied);
    transaction.endEditBlock();
    isApplyingStyling = wasApplying;
    view->scheduleWideTableOverlayUpdate();
    emit styled();
}

void NativeTextViewCoordinator::applyInlineReplacement(const InlineReplacementRequest &request)
{
    lastAppliedInlineReplacementID = request.id;
    if (!view || !document)
        return;
    const TextRange r = request.selection.displayRange;
    const QString text = currentDisplayText;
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
    undoManager().breakCoalescing();
    replaceText(r, fragment);
    if (id && !id->isEmpty()) {
        const qint64 open = fragment.startsWith(u"![[") ? 3 : 2;
        if (fragment.size() > open + 2) {
            QTextCursor c(document);
            c.setPosition(int(r.location + open));
            c.setPosition(int(r.location + fragment.size() - 2), QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setProperty(TextFormats::nodeLinkID, *id);
            isApplyingStyling = true;
            c.mergeCharFormat(f);
            isApplyingStyling = false;
            // Storage text reads the identifier back from the name.
            const auto storage = WikiLinkService::storageText(
                currentDisplayText, wikiLinkMetadata, [this](TextRange name) { return nodeLinkIDAt(name.location); });
            wikiLinkMetadata = storage.map;
            if (storage.text != lastSyncedText)
                postTextWrite(storage.text);
        }
    }
    undoManager().setActionName(request.isImageEmbedMode ? tr("Insert Image Embed") : tr("Insert Link"));
    undoManager().breakCoalescing();
    const qint64 caret = qBound<qint64>(0, r.location + fragment.size(), currentDisplayText.size());
    view->suppressAutoRevealOnce();
    view->makeFirstResponder();
    view->setSelectedRange({caret, 0});
}

void NativeTextViewCoordinator::replaceText(TextRange range, const QString &text)
{
    if (!document)
        return;
    const bool was = isProgrammaticEdit;
    isProgrammaticEdit = true;
    QTextCursor c(document);
    c.setPosition(int(range.location));
    c.setPosition(int(range.end()), QTextCursor::KeepAnchor);
    c.insertText(text);
    isProgrammaticEdit = was;
}

// MARK: - Text changes

void NativeTextViewCoordinator::documentContentsChanged(int position, int charsRemoved, int charsAdded)
{
    if (isApplyingStyling || !document)
        return;
    const QString before = currentDisplayText;
    const qint64 newLength = document->characterCount() - 1;
    QString now;
    qsizetype prefix = 0;
    qint64 removed = 0;
    qint64 inserted = 0;
    if (position >= 0 && charsRemoved >= 0 && charsAdded >= 0 && position + charsRemoved <= before.size()
        && newLength == before.size() - charsRemoved + charsAdded && position + charsAdded <= newLength) {
        // Only the reported stretch is read back: a keystroke costs the
        // size of the edit, not of the note.
        QTextCursor c(document);
        c.setPosition(position);
        c.setPosition(position + charsAdded, QTextCursor::KeepAnchor);
        QString added = c.selectedText();
        added.replace(QChar::ParagraphSeparator, u'\n');
        const QStringView gone = QStringView(before).mid(position, charsRemoved);
        if (added == gone)
            return; // formats or an input method's preedit, not an edit
        qsizetype head = 0;
        const qsizetype limit = std::min(gone.size(), added.size());
        while (head < limit && gone[head] == added[head])
            ++head;
        qsizetype tail = 0;
        while (tail < limit - head && gone[gone.size() - 1 - tail] == added[added.size() - 1 - tail])
            ++tail;
        prefix = position + head;
        removed = gone.size() - head - tail;
        inserted = added.size() - head - tail;
        now = before;
        now.replace(prefix, removed, added.mid(head, inserted));
    } else {
        now = TextFormats::plainText(*document);
        if (now == currentDisplayText)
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
        const qint64 start = std::max<qint64>(0, from - 2);
        const qint64 end = std::min<qint64>(t.size(), from + length + 2);
        return int(QStringView(t).mid(start, end - start).count(u"```"));
    };
    fenceCount += fencesNear(now, prefix, inserted) - fencesNear(before, prefix, removed);
    // An edit before the host's text came: the history was not recorded
    // against this text.
    settleUndoHistory(before);
    undoManager().record({prefix, before.mid(prefix, removed), now.mid(prefix, inserted)});
    // The word being typed is not judged until the user leaves it.
    typedWordEnd = !isProgrammaticEdit && inserted > 0 ? std::optional<qint64>(prefix + inserted) : std::nullopt;
    if (!highlights.ranges.isEmpty()) {
        // Find highlights move with the text; one the edit touched goes.
        FindHighlights moved;
        const TextRange edit{prefix, removed};
        for (qsizetype i = 0; i < highlights.ranges.size(); ++i) {
            const TextRange r = highlights.ranges[i];
            if (r.end() <= edit.location) {
                moved.ranges.append(r);
            } else if (r.location >= edit.end()) {
                moved.ranges.append(r.shifted(inserted - removed));
            } else {
                continue;
            }
            if (i == highlights.current)
                moved.current = moved.ranges.size() - 1;
        }
        highlights = moved;
        if (view)
            view->findHighlightsChanged();
    }
    wikiLinkMetadata = WikiLinkService::carriedThrough(wikiLinkMetadata, before, {prefix, removed, inserted});
    currentDisplayText = now;
    if (!pendingEditedRange)
        pendingEditedRange = TextRange{prefix, inserted};
    if (!pendingPreEditActiveTokenIndices)
        pendingPreEditActiveTokenIndices = activeTokenIndices;
    textDidChange();
}

std::optional<QString> NativeTextViewCoordinator::nodeLinkIDAt(qint64 index) const
{
    if (!document || index < 0)
        return std::nullopt;
    const QTextBlock block = document->findBlock(int(index));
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

void NativeTextViewCoordinator::postTextWrite(const QString &storage)
{
    // Never write the host's state from inside the document's change
    // notification: the write runs on the next turn, tagged with the
    // document it belongs to, so a switch in between cannot misdirect it.
    pendingWrite = PendingWrite{documentId.value_or(QString()), storage, ++writeSerial};
    const quint64 serial = writeSerial;
    QTimer::singleShot(0, this, [this, serial] {
        if (pendingWrite && pendingWrite->serial == serial)
            flushPendingTextWrite();
    });
}

void NativeTextViewCoordinator::flushPendingTextWrite()
{
    if (!pendingWrite)
        return;
    const PendingWrite w = *pendingWrite;
    pendingWrite.reset();
    if (w.documentId != documentId.value_or(QString()))
        return; // written for a document no longer shown
    lastSyncedText = w.text;
    historyText = w.text;
    if (writeText)
        writeText(w.documentId, w.text);
}

void NativeTextViewCoordinator::textDidChange()
{
    if (!view || !document)
        return;
    const QString text = currentDisplayText;
    const qint64 L = text.size();
    view->setPlaceholderHidden(L > 0);
    if (configuration.rawSourceMode) {
        if (view->hasMarkedText())
            return;
        if (text != lastSyncedText)
            postTextWrite(text);
        pendingEditedRange.reset();
        pendingPreEditActiveTokenIndices.reset();
        view->contentHeightMayHaveChanged();
        return;
    }
    if (view->hasMarkedText())
        return;
    const qint64 caret = std::min(L, view->selectedRange().location);
    previousCaretLocation = caret;

    const auto storage = WikiLinkService::storageText(text, wikiLinkMetadata,
                                                      [this](TextRange name) { return nodeLinkIDAt(name.location); });
    wikiLinkMetadata = storage.map;
    if (storage.text != lastSyncedText)
        postTextWrite(storage.text);

    const TextRange P = paragraphAt(text, caret);
    const TextRange previous = P.location >= 1 ? paragraphAt(text, P.location - 1) : TextRange{-1, 0};
    const TextRange next = P.end() < L ? paragraphAt(text, P.end()) : TextRange{-1, 0};
    const TextRange edited = pendingEditedRange.value_or(TextRange{caret, 0});
    pendingEditedRange.reset();
    QList<TextRange> list{previous, P, next};
    list += paragraphRangesCovering(edited, text);

    const int fences = fenceCount;
    if (fences != previousBacktickCount)
        list = {{0, L}};
    previousBacktickCount = fences;

    const ParsedDocument &parsed = parsedDocument(text);
    const QSet<qsizetype> before = pendingPreEditActiveTokenIndices.value_or(previousActiveTokenIndices);
    pendingPreEditActiveTokenIndices.reset();
    activeTokenIndices = DazidozeRizova::activeTokenIndices(caret, 0, parsed.tokens, text, !view->isEditable());
    applyImageEmbedActivation(caret, parsed, text);
    updateSpellingSuppression(caret, parsed);

    for (const auto *kind : {&parsed.latexTokens, &parsed.blockLatexTokens, &parsed.imageEmbedTokens})
        for (const MarkdownToken &t : *kind)
            list.append(paragraphRangeFor(text, t.range));
    for (const MarkdownToken &t : parsed.tokens)
        if (t.kind == TK::table && t.range.intersects(edited.length ? edited : TextRange{edited.location, 1}))
            list.append(paragraphRangeFor(text, t.range));
    list += paragraphRangesOfTokens(activeTokenIndices | before, parsed.tokens, text);

    applyStyling(list, parsed.tokens);
    reportCodeBlockSelections(parsed.tokens);
    view->contentHeightMayHaveChanged();
    previousActiveTokenIndices = activeTokenIndices;
}

void NativeTextViewCoordinator::applyImageEmbedActivation(qint64 caret, const ParsedDocument &parsed, const QString &text)
{
    const auto e = imageEmbedToken(caret, text, parsed);
    for (qsizetype i = 0; i < parsed.tokens.size(); ++i) {
        if (parsed.tokens[i].kind != TK::imageEmbed)
            continue;
        if (e && e->index == i)
            activeTokenIndices.insert(i);
        else
            activeTokenIndices.remove(i);
    }
}

void NativeTextViewCoordinator::updateSpellingSuppression(qint64 caret, const ParsedDocument &parsed)
{
    bool suppress = false;
    for (const MarkdownToken &t : parsed.codeTokens)
        suppress = suppress || holdsWithEnd(t, caret);
    for (const MarkdownToken &t : parsed.latexTokens)
        suppress = suppress || holdsWithEnd(t, caret);
    for (const MarkdownToken &t : parsed.tokens)
        if (t.kind == TK::link || t.kind == TK::wikiLink || t.kind == TK::imageEmbed)
            suppress = suppress || (t.range.location <= caret && caret < t.range.end());
    if (cachedSpellingDisabled && *cachedSpellingDisabled == suppress)
        return;
    cachedSpellingDisabled = suppress;
    view->setSpellingSuppressed(suppress);
}

QList<TextRange> NativeTextViewCoordinator::paragraphRangesCovering(TextRange range, QStringView text)
{
    const qint64 L = text.size();
    if (L == 0 || range.location < 0)
        return {};
    qint64 start = range.location < L ? range.location : std::max<qint64>(0, L - 1);
    const qint64 end = std::min(L, range.end());
    QList<TextRange> out;
    if (start < end) {
        while (start < end) {
            const TextRange p = paragraphAt(text, start);
            out.append(p);
            if (start >= p.end())
                break;
            start = p.end();
        }
    } else {
        out.append(paragraphAt(text, start));
    }
    return out;
}

QList<TextRange> NativeTextViewCoordinator::paragraphRangesOfTokens(const QSet<qsizetype> &indices,
                                                                    const QList<MarkdownToken> &tokens,
                                                                    QStringView text) const
{
    QList<TextRange> out;
    for (qsizetype i : indices) {
        if (i < 0 || i >= tokens.size())
            continue;
        const MarkdownToken &t = tokens[i];
        out.append(paragraphRangeFor(text, t.range));
        if (t.kind == TK::codeBlock || t.kind == TK::blockLatex)
            for (const TextRange &m : t.markerRanges)
                out.append(paragraphRangeFor(text, m));
    }
    return out;
}

// MARK: - Selection

void NativeTextViewCoordinator::postSelectionFormatState(TextRange sel, const ParsedDocument &parsed)
{
    const MarkdownEditorBus &bus = configuration.services.bus;
    auto within = [&](std::initializer_list<TK> kinds) {
        for (const MarkdownToken &t : parsed.tokens)
            if (std::find(kinds.begin(), kinds.end(), t.kind) != kinds.end() && t.range.location <= sel.location
                && t.range.end() >= sel.end())
                return true;
        return false;
    };
    const struct {
        MarkdownEditorBus::Name name;
        const char *key;
        bool value;
    } notices[] = {
        {MarkdownEditorBus::Name::selectionBoldDidChange, "isBold", within({TK::bold, TK::boldItalic})},
        {MarkdownEditorBus::Name::selectionItalicDidChange, "isItalic", within({TK::italic, TK::boldItalic})},
        {MarkdownEditorBus::Name::selectionHighlightDidChange, "isHighlight", within({TK::highlight})},
    };
    for (const auto &n : notices)
        if (const auto &name = bus[n.name])
            MarkdownEditorNotificationCenter::instance().post({*name, bus.scope, {{QString::fromLatin1(n.key), n.value}}});
}

void NativeTextViewCoordinator::selectionDidChange()
{
    if (!view || !document || configuration.rawSourceMode)
        return;
    const TextRange sel = view->selectedRange();
    // A caret sent past the shown part (the end of the note, a find) needs
    // the lines it lands on.
    if (isRevealingLayout() && sel.end() >= revealFrom)
        finishRevealingLayout();
    const qint64 caret = sel.location;
    const QString text = currentDisplayText;
    const qint64 L = text.size();
    const SelectionCause cause = selectionCause;
    const bool drag = cause == SelectionCause::drag;

    if (cause != SelectionCause::keyDown && caret < L) {
        const QTextBlock block = document->findBlock(int(caret));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() <= caret && caret < f.position() + f.length() && f.charFormat().isAnchor()) {
                isImageEmbedActive = false;
                isWikiLinkActive = false;
                if (onWikiLinkActiveChange)
                    onWikiLinkActiveChange(false);
                if (onInlineSelectionChange)
                    onInlineSelectionChange(std::nullopt);
                return;
            }
        }
    }
    const ParsedDocument &parsed = parsedDocument(text);
    postSelectionFormatState(sel, parsed);
    const QSet<qsizetype> before = activeTokenIndices;
    activeTokenIndices = DazidozeRizova::activeTokenIndices(sel.location, sel.length, parsed.tokens, text,
                                                            !view->isEditable());
    applyImageEmbedActivation(caret, parsed, text);
    updateSpellingSuppression(caret, parsed);

    QList<TextRange> list;
    const TextRange P = paragraphAt(text, caret);
    list.append(P);
    if (P.length == 0 && caret > 0)
        list.append(paragraphAt(text, caret - 1));
    if (previousCaretLocation && *previousCaretLocation != caret)
        list.append(paragraphAt(text, std::min(L, *previousCaretLocation)));
    for (const auto *kind : {&parsed.latexTokens, &parsed.blockLatexTokens, &parsed.imageEmbedTokens})
        for (const MarkdownToken &t : *kind)
            list.append(paragraphRangeFor(text, t.range));
    list += paragraphRangesOfTokens(activeTokenIndices | previousActiveTokenIndices, parsed.tokens, text);

    auto queries = [&](std::optional<qint64> at) {
        if (!at)
            return std::array<std::optional<TextRange>, 3>{};
        return std::array<std::optional<TextRange>, 3>{MarkdownStyler::activeTaskCheckboxRange(*at, text),
                                                       MarkdownStyler::activeThematicBreakRange(*at, text),
                                                       MarkdownStyler::activeBulletMarkerRange(*at, text)};
    };
    const bool reason = activeTokenIndices != before || queries(caret) != queries(previousCaretLocation)
                        || needsRestyleAfterDrag;
    bool report = true;
    if (pendingEditedRange) {
        needsRestyleAfterDrag = false;
        report = false;
    } else if (drag) {
        needsRestyleAfterDrag = true;
        report = false;
    } else if (reason) {
        needsRestyleAfterDrag = false;
        applyStyling(list, parsed.tokens);
    }

    // A click into a formula or embed selects its source.
    if (!pendingEditedRange && !drag && sel.length == 0
        && (cause == SelectionCause::mouseDown || cause == SelectionCause::mouseUp)) {
        const QSet<qsizetype> opened = activeTokenIndices - previousActiveTokenIndices;
        for (qsizetype i : opened) {
            const MarkdownToken &t = parsed.tokens[i];
            if ((t.kind == TK::blockLatex || t.kind == TK::inlineLatex || t.kind == TK::imageEmbed)
                && t.contentRange.length >= 1) {
                previousActiveTokenIndices = activeTokenIndices;
                previousCaretLocation = caret;
                view->setSelectedRange(t.contentRange);
                break;
            }
        }
    }

    // The inline picker.
    const TextRange s2 = view->selectedRange();
    std::optional<InlineSelectionState> state;
    bool candidateIsEmbed = false;
    std::optional<MarkdownToken> candidate;
    bool withinBrackets = true;
    if (const auto e = imageEmbedToken(s2.location, text, parsed); e) {
        bool inCode = false;
        for (const MarkdownToken &c : parsed.codeTokens)
            inCode = inCode || c.range.intersects(e->token.range);
        if (!inCode) {
            candidate = e->token;
            candidateIsEmbed = true;
            withinBrackets = e->token.range.location + 3 <= s2.location && s2.location <= e->token.range.end() - 2;
        }
    }
    if (!candidate) {
        for (const MarkdownToken &t : parsed.wikiLinkTokens) {
            if (t.range.location + 2 <= s2.location && s2.location <= t.range.end() - 2) {
                bool inCode = false;
                for (const MarkdownToken &c : parsed.codeTokens)
                    inCode = inCode || c.range.intersects(t.range);
                if (!inCode)
                    candidate = t;
                break;
            }
        }
    }
    if (candidate) {
        const TextRange D = linkSpan(*candidate);
        WikiLinkSelection selection;
        selection.displayRange = D;
        if (candidateIsEmbed) {
            QString placeholder = QStringLiteral("![[") + text.mid(candidate->contentRange.location, candidate->contentRange.length);
            if (const auto id = wikiLinkID(candidate->range); id && !id->isEmpty())
                placeholder += u'|' + *id;
            selection.placeholder = placeholder + QStringLiteral("]]");
        } else {
            selection.placeholder = text.mid(D.location, D.length);
            selection.storageRange = wikiLinkStorageRangeContaining(s2.location);
            if (!selection.storageRange)
                selection.storageRange = wikiLinkStorageRange(D);
        }
        auto anchor = viewRect(D);
        if (!anchor)
            anchor = viewRect(s2);
        if (cause == SelectionCause::keyDown && (!candidateIsEmbed || withinBrackets) && anchor) {
            state = InlineSelectionState{candidateIsEmbed ? InlineSelectionKind::imageEmbed : InlineSelectionKind::wikiLink,
                                         selection};
            const QRectF rect = *anchor;
            QTimer::singleShot(0, this, [this, rect] {
                if (onCaretRectChange)
                    onCaretRectChange(rect);
            });
        }
    }
    QTimer::singleShot(0, this, [this, state, candidateIsEmbed] {
        isWikiLinkActive = state && state->kind == InlineSelectionKind::wikiLink;
        if (onWikiLinkActiveChange)
            onWikiLinkActiveChange(isWikiLinkActive);
        isImageEmbedActive = candidateIsEmbed;
        if (onInlineSelectionChange)
            onInlineSelectionChange(state);
    });

    previousActiveTokenIndices = activeTokenIndices;
    previousCaretLocation = caret;
    if (report)
        reportCodeBlockSelections(parsed.tokens);
}

namespace {

// Mail programs attach the file a mail link names ("attach=", "attachment=")
// when it opens: a link in a note, whoever wrote it, never asks for that.
QUrl withoutAttachments(const QUrl &url)
{
    if (!url.hasQuery())
        return url;
    QStringList kept;
    for (const QString &field : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        const QString key = QUrl::fromPercentEncoding(field.section(QLatin1Char('='), 0, 0).toLatin1()).trimmed().toLower();
        if (key != u"attach" && key != u"attachment")
            kept.append(field);
    }
    kept.removeAll(QString());
    QUrl out = url;
    out.setQuery(kept.isEmpty() ? QString() : kept.join(QLatin1Char('&')), QUrl::StrictMode); // null: no query at all
    return out;
}

} // namespace

bool NativeTextViewCoordinator::clickedOnLink(qint64 i)
{
    if (!view || !document)
        return false;
    const QString text = currentDisplayText;
    if (i < 0 || i >= text.size())
        return false;
    // The link's extent: the run of characters carrying the same address.
    const QTextBlock block = document->findBlock(int(i));
    QList<QTextFragment> fragments;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        fragments.append(it.fragment());
    QString href;
    qint64 from = -1, to = -1;
    for (qsizetype k = 0; k < fragments.size(); ++k) {
        const QTextFragment &f = fragments[k];
        if (!(f.position() <= i && i < f.position() + f.length()))
            continue;
        if (!f.charFormat().isAnchor())
            break;
        href = f.charFormat().anchorHref();
        from = f.position();
        to = f.position() + f.length();
        auto same = [&](const QTextFragment &g) { return g.charFormat().isAnchor() && g.charFormat().anchorHref() == href; };
        for (qsizetype j = k - 1; j >= 0 && same(fragments[j]) && fragments[j].position() + fragments[j].length() == from; --j)
            from = fragments[j].position();
        for (qsizetype j = k + 1; j < fragments.size() && same(fragments[j]) && fragments[j].position() == to; ++j)
            to = fragments[j].position() + fragments[j].length();
        break;
    }
    if (view->isEditable() && from >= 0 && to - from >= 3) {
        const ParsedDocument &parsed = parsedDocument(text);
        std::optional<MarkdownToken> T;
        for (const MarkdownToken &t : parsed.tokens)
            if ((t.kind == TK::link || t.kind == TK::wikiLink) && t.range.location <= i && i < t.range.end()) {
                T = t;
                break;
            }
        const auto f = view->clickFraction(i);
        if (i == from && (!f || *f <= 0.3)) {
            view->setSelectedRange({T ? T->range.location : i, 0});
            return true;
        }
        if (i + 1 == to && (!f || *f >= 0.7)) {
            view->setSelectedRange({T ? T->range.end() : to, 0});
            return true;
        }
    }
    std::optional<QString> target = nodeLinkIDAt(i);
    if (target) {
        isWikiLinkActive = false;
        if (onWikiLinkActiveChange)
            onWikiLinkActiveChange(false);
        const QString t = *target;
        QTimer::singleShot(0, this, [this, t] {
            if (onLinkClick)
                onLinkClick(t);
        });
        return true;
    }
    if (href.isEmpty())
        return false;
    // A web or mail address opens on the desktop; any other scheme only
    // after the user agrees, since a note's text may come from anyone.
    const QUrl url(href);
    const QString scheme = url.scheme().toLower();
    if (linkOpener && url.isValid() && !scheme.isEmpty()) {
        if (scheme == u"mailto")
            linkOpener->open(withoutAttachments(url));
        else if (scheme == u"http" || scheme == u"https")
            linkOpener->open(url);
        else
            linkOpener->confirmThenOpen(url);
    }
    return true;
}

// MARK: - Geometry

std::optional<QRectF> NativeTextViewCoordinator::viewRect(TextRange range) const
{
    if (range.location < 0 || !bridge || !view)
        return std::nullopt;
    const QRectF r = bridge->boundingRect(range);
    return r.translated(view->documentOriginInViewport());
}

void NativeTextViewCoordinator::reportCodeBlockSelections(const std::optional<QList<MarkdownToken>> &tokens)
{
    if (!view || !document) {
        if (onCodeBlockSelectionChange)
            onCodeBlockSelectionChange({});
        return;
    }
    if (tokens) {
        cachedCodeBlockTokens.clear();
        for (qsizetype i = 0; i < tokens->size(); ++i)
            if ((*tokens)[i].kind == TK::codeBlock)
                cachedCodeBlockTokens.append({i, (*tokens)[i]});
    } else if (cachedCodeBlockTokens.isEmpty()) {
        if (onCodeBlockSelectionChange)
            onCodeBlockSelectionChange({});
        return;
    }
    if (!didEnsureLayoutForCurrentDocument) {
        document->documentLayout()->documentSize(); // lays out what is pending
        didEnsureLayoutForCurrentDocument = true;
    }
    const QString text = currentDisplayText;
    const QPointF origin = view->documentOriginInViewport();
    QList<CodeBlockSelection> out;
    for (const IndexedToken &pair : std::as_const(cachedCodeBlockTokens)) {
        if (activeTokenIndices.contains(pair.index) || pair.token.range.location < 0 || !bridge)
            continue;
        if (pair.token.range.end() > text.size())
            continue;
        // Whole lines: the block's lines give its height, no character
        // needs measuring.
        const auto extent = bridge->verticalExtent(pair.token.range);
        if (!extent || extent->second <= extent->first)
            continue;
        CodeBlockSelection s;
        s.id = int(pair.index);
        s.rect = QRectF(origin.x(), extent->first + origin.y(), view->textContainerWidth(), extent->second - extent->first);
        s.language = codeBlockLanguage(pair.token, text);
        s.code = text.mid(pair.token.contentRange.location, pair.token.contentRange.length);
        out.append(s);
    }
    if (onCodeBlockSelectionChange)
        onCodeBlockSelectionChange(out);
}

void NativeTextViewCoordinator::reportInlinePickerAnchor()
{
    if (!(isWikiLinkActive || isImageEmbedActive) || !view)
        return;
    const auto rect = inlinePickerAnchorRect();
    if (!rect)
        return;
    const QRectF r = *rect;
    QTimer::singleShot(0, this, [this, r] {
        if (onCaretRectChange)
            onCaretRectChange(r);
    });
}

std::optional<QRectF> NativeTextViewCoordinator::inlinePickerAnchorRect()
{
    if (!view)
        return std::nullopt;
    const QString text = currentDisplayText;
    const ParsedDocument &parsed = parsedDocument(text);
    const TextRange sel = view->selectedRange();
    auto touchesCode = [&](const MarkdownToken &t) {
        for (const MarkdownToken &c : parsed.codeTokens)
            if (c.range.intersects(t.range))
                return true;
        return false;
    };
    if (const auto e = imageEmbedToken(sel.location, text, parsed); e && !touchesCode(e->token)) {
        if (auto r = viewRect(linkSpan(e->token)))
            return r;
        return viewRect(sel);
    }
    for (const MarkdownToken &t : parsed.wikiLinkTokens) {
        if (t.range.location + 2 <= sel.location && sel.location <= t.range.end() - 2) {
            if (touchesCode(t))
                return viewRect(sel);
            if (auto r = viewRect(linkSpan(t)))
                return r;
            return viewRect(sel);
        }
    }
    return viewRect(sel);
}

std::optional<NativeTextViewCoordinator::IndexedToken>
NativeTextViewCoordinator::imageEmbedToken(qint64 caret, const QString &text, const ParsedDocument &parsed) const
{
    for (const MarkdownToken &t : parsed.imageEmbedTokens) {
        bool match = t.range.location <= caret && caret <= t.range.end() - 1;
        if (!match) {
            if (const auto p = soleContentParagraphRange(t.range, text)) {
                match = p->location <= caret && caret < p->end();
                if (!match && caret == text.size() && p->end() == text.size()) {
                    const bool endsWithBreak = text.endsWith(u'\n') || text.endsWith(u'\r');
                    match = !endsWithBreak && p->location <= caret;
                }
            }
        }
        if (match) {
            qsizetype index = 0;
            for (qsizetype i = 0; i < parsed.tokens.size(); ++i)
                if (parsed.tokens[i].kind == TK::imageEmbed && parsed.tokens[i].range.location == t.range.location) {
                    index = i;
                    break;
                }
            return IndexedToken{index, t};
        }
    }
    return std::nullopt;
}

TextRange NativeTextViewCoordinator::linkSpan(const MarkdownToken &token)
{
    if (token.markerRanges.isEmpty())
        return token.range;
    return rangeFromTo(token.markerRanges.first().location, token.markerRanges.last().end());
}

bool NativeTextViewCoordinator::rangeTouchesLinkToken(TextRange range, const QString &text)
{
    for (const MarkdownToken &t : parsedDocument(text).tokens)
        if ((t.kind == TK::link || t.kind == TK::wikiLink || t.kind == TK::imageEmbed) && t.range.intersects(range))
            return true;
    return false;
}

bool NativeTextViewCoordinator::allowsSpellingMark(TextRange range, bool settingMark)
{
    if (!settingMark)
        return true;
    return marksAllowed(range, spellingBlockers(currentDisplayText, range), false);
}

NativeTextViewCoordinator::SpellingBlockers NativeTextViewCoordinator::spellingBlockers(const QString &text,
                                                                                        TextRange around)
{
    const ParsedDocument &parsed = parsedDocument(text);
    // A token that ends where the stretch begins still touches it.
    const auto near = [&](const MarkdownToken &t) {
        return t.range.location <= around.end() && t.range.end() >= around.location;
    };
    SpellingBlockers b;
    if (text.contains(u'`'))
        for (const MarkdownToken &t : parsed.codeTokens)
            if (near(t))
                b.code.append(t.range);
    if (text.contains(u'$'))
        for (const auto *kind : {&parsed.latexTokens, &parsed.blockLatexTokens})
            for (const MarkdownToken &t : *kind)
                if (near(t))
                    b.latex.append(t.range);
    for (const MarkdownToken &t : parsed.tokens) {
        if (!near(t))
            continue;
        if (t.kind == TK::link || t.kind == TK::wikiLink || t.kind == TK::imageEmbed)
            b.links.append(t.range);
        else if (t.kind == TK::table || t.kind == TK::imageLink)
            b.pictures.append(t.range);
    }
    return b;
}

bool NativeTextViewCoordinator::marksAllowed(TextRange word, const SpellingBlockers &b, bool picturesToo)
{
    const auto touches = [&](TextRange t) {
        return word.length > 0 ? t.intersects(word) : t.location <= word.location && word.location <= t.end();
    };
    for (const TextRange &t : b.code)
        if (touches(t))
            return false;
    for (const TextRange &t : b.latex)
        if (t.location <= word.location && word.location <= t.end())
            return false;
    for (const TextRange &t : b.links)
        if (t.intersects(word))
            return false;
    // Tables are drawn as pictures, and an image's source is an address.
    if (picturesToo)
        for (const TextRange &t : b.pictures)
            if (t.intersects(word))
                return false;
    return true;
}

// MARK: - Spelling

QList<TextRange> NativeTextViewCoordinator::misspelledWords(TextRange scope)
{
    if (!spellChecker || !configuration.spellChecking.continuousSpellChecking || cachedSpellingDisabled.value_or(false))
        return {};
    const QString text = currentDisplayText;
    const TextRange selection = view ? view->selectedRange() : TextRange{-1, 0};
    // The paint asks for the lines in view of a note that may be long: the
    // tokens near them are gathered once, not looked for over the whole
    // note for every word. The words at the edges may reach past the scope.
    const TextRange first = SpellingMarks::wordAt(text, qBound<qint64>(0, scope.location, text.size()));
    const TextRange last = SpellingMarks::wordAt(text, qBound<qint64>(0, scope.end(), text.size()));
    const TextRange around = rangeFromTo(std::min(first.location, scope.location), std::max(last.end(), scope.end()));
    const SpellingBlockers blockers = spellingBlockers(text, around);
    return SpellingMarks::misspelledWords(text, scope, *spellChecker, [&](TextRange word) {
        if (selection.length == 0 && typedWordEnd && *typedWordEnd == selection.location
            && word.end() == selection.location)
            return true;
        return !marksAllowed(word, blockers, true);
    });
}

bool NativeTextViewCoordinator::mayMarkSpelling(TextRange word)
{
    return marksAllowed(word, spellingBlockers(currentDisplayText, word), true);
}

std::optional<NativeTextViewCoordinator::Misspelling> NativeTextViewCoordinator::misspellingAtSelection()
{
    if (!spellChecker || !view || !configuration.spellChecking.continuousSpellChecking)
        return std::nullopt;
    const TextRange selection = view->selectedRange();
    const QString &text = currentDisplayText;
    const TextRange word = selection.length > 0 ? selection : SpellingMarks::wordAt(text, selection.location);
    if (word.length == 0 || word.end() > text.size())
        return std::nullopt;
    // Only a whole word the marks would show: the same rules, over the word.
    const QList<TextRange> marked = SpellingMarks::misspelledWords(
        text, word, *spellChecker, [&](TextRange w) { return !mayMarkSpelling(w); });
    if (marked.size() != 1 || marked.first() != word)
        return std::nullopt;
    const QString spelt = text.mid(word.location, word.length);
    return Misspelling{word, spelt, spellChecker->suggestions(spelt)};
}

bool NativeTextViewCoordinator::correctSpelling(TextRange word, const QString &replacement)
{
    if (!view || !document || !view->isEditable() || word.location < 0 || word.end() > currentDisplayText.size())
        return false;
    undoManager().breakCoalescing();
    replaceText(word, replacement);
    undoManager().setActionName(tr("Correct Spelling"));
    undoManager().breakCoalescing();
    view->setSelectedRange({word.location + replacement.size(), 0});
    return true;
}

std::optional<QString> NativeTextViewCoordinator::wikiLinkID(TextRange range) const
{
    const auto it = wikiLinkMetadata.constFind({range.location, range.length});
    if (it == wikiLinkMetadata.cend())
        return std::nullopt;
    return it->id;
}

std::optional<TextRange> NativeTextViewCoordinator::wikiLinkStorageRange(TextRange range) const
{
    const auto it = wikiLinkMetadata.constFind({range.location, range.length});
    if (it == wikiLinkMetadata.cend())
        return std::nullopt;
    return it->storageRange;
}

std::optional<TextRange> NativeTextViewCoordinator::wikiLinkStorageRangeContaining(qint64 location) const
{
    for (auto it = wikiLinkMetadata.cbegin(); it != wikiLinkMetadata.cend(); ++it)
        if (it.key().location <= location && location < it.key().location + it.key().length)
            return it->storageRange;
    return std::nullopt;
}

// MARK: - Typing helpers and key commands

namespace {

MarkdownListHandler::Settings helperSettings(const MarkdownEditorConfiguration &c)
{
    return {c.lists.helpersEnabled, c.lists.autoClosePairsEnabled, c.lists.maximumNestingLevel};
}

std::optional<qint64> integerValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    case QMetaType::Double: {
        // Script hosts hand whole numbers over as doubles.
        const double d = v.toDouble();
        if (std::isfinite(d) && std::floor(d) == d && std::abs(d) < 1e15)
            return qint64(d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> stringValue(const QVariantMap &info, const char *key)
{
    const QVariant v = info.value(QString::fromLatin1(key));
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

} // namespace

void NativeTextViewCoordinator::applyEdit(TextRange range, const QString &replacement, TextRange selection)
{
    if (!(range.length == 0 && replacement.isEmpty()))
        replaceText(range, replacement);
    view->setSelectedRange(selection);
}

bool NativeTextViewCoordinator::shouldChangeText(TextRange range, const QString &r)
{
    if (isProgrammaticEdit || !view || !document || configuration.rawSourceMode)
        return true;
    const QString text = currentDisplayText;
    if (range.location < 0 || range.length < 0 || range.end() > text.size())
        return false;
    if (undoManager().isUndoingOrRedoing())
        return true; // undo and redo are never rewritten
    const ParsedDocument &parsed = parsedDocument(text);
    for (const auto *kind : {&parsed.blockLatexTokens, &parsed.imageEmbedTokens})
        if (const auto e = MarkdownListHandler::keepTextOffBlockLines(text, range, r, *kind)) {
            applyEdit(e->range, e->replacement, {e->caret, 0});
            return false;
        }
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

bool NativeTextViewCoordinator::outdentListLine()
{
    if (!view || !document || configuration.rawSourceMode || !view->isEditable())
        return false;
    const auto out = MarkdownListHandler::outdentListLine(currentDisplayText, view->selectedRange());
    if (out.edit)
        applyEdit(out.edit->range, out.edit->replacement, {out.edit->caret, 0});
    return out.handled;
}

// MARK: - Formatting commands

bool NativeTextViewCoordinator::runFormattingCommand(MarkdownFormattingCommands::Command command,
                                                     const MarkdownFormattingCommands::Arguments &arguments)
{
    if (!view || !document || !view->isEditable())
        return false;
    const QString text = currentDisplayText;
    const auto edit = MarkdownFormattingCommands::apply(command, text, view->selectedRange(),
                                                        parsedDocument(text).tokens, arguments);
    if (!edit)
        return false;
    // The text-change handling hands the storage form (wiki-link
    // identifiers, embed widths) to the host; nothing else writes it.
    applyEdit(edit->range, edit->replacement, edit->selection);
    return true;
}

// MARK: - Find and replace

void NativeTextViewCoordinator::paintFindHighlights(const QList<TextRange> &ranges, qsizetype current)
{
    if (!view)
        return;
    if (!ranges.isEmpty())
        finishRevealingLayout(); // matches are drawn and scrolled to over the whole note
    const qint64 L = currentDisplayText.size();
    highlights = {};
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        const TextRange r = ranges[i];
        if (r.location < 0 || r.length < 0 || r.end() > L)
            continue; // past the end: not painted
        if (i == current)
            highlights.current = highlights.ranges.size();
        highlights.ranges.append(r);
    }
    view->findHighlightsChanged();
    if (current >= 0 && current < ranges.size() && ranges[current].end() <= L && ranges[current].location >= 0)
        view->scrollFindMatchIntoView(ranges[current]);
}

void NativeTextViewCoordinator::postFindResults(qsizetype count)
{
    const MarkdownEditorBus &bus = configuration.services.bus;
    if (const auto &name = bus[MarkdownEditorBus::Name::findResults])
        MarkdownEditorNotificationCenter::instance().post({*name, bus.scope, {{QStringLiteral("count"), int(count)}}});
}

void NativeTextViewCoordinator::handleFindQuery(const QVariantMap &info)
{
    const auto query = stringValue(info, "query");
    if (!view || !query)
        return;
    const QList<TextRange> matches = FindReplace::findMatches(*query, currentDisplayText);
    const qint64 index = integerValue(info.value(QStringLiteral("currentIndex"))).value_or(0);
    paintFindHighlights(matches, FindReplace::clampedIndex(index, matches.size()));
    postFindResults(matches.size());
}

void NativeTextViewCoordinator::handleFindScrollToRange(const QVariantMap &info)
{
    const auto index = integerValue(info.value(QStringLiteral("currentIndex")));
    const QVariant all = info.value(QStringLiteral("allRanges"));
    if (!view || !index || all.typeId() != QMetaType::QVariantList)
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
    paintFindHighlights(ranges, *index);
}

void NativeTextViewCoordinator::handleReplaceCurrent(const QVariantMap &info)
{
    const auto query = stringValue(info, "query");
    const auto replacement = stringValue(info, "replacement");
    if (!view || !document || !view->isEditable() || !query || query->isEmpty() || !replacement)
        return;
    const qint64 requested = integerValue(info.value(QStringLiteral("currentIndex"))).value_or(0);
    const QList<TextRange> matches = FindReplace::findMatches(*query, currentDisplayText);
    if (matches.isEmpty()) {
        postFindResults(0);
        return;
    }
    const qsizetype index = FindReplace::clampedIndex(requested, matches.size());
    const TextRange m = matches[index];
    if (m.end() > currentDisplayText.size())
        return;
    undoManager().breakCoalescing();
    replaceText(m, *replacement);
    undoManager().setActionName(tr("Replace"));
    undoManager().breakCoalescing();
    const QList<TextRange> after = FindReplace::findMatches(*query, currentDisplayText);
    paintFindHighlights(after, FindReplace::clampedIndex(index, after.size()));
    postFindResults(after.size());
}

void NativeTextViewCoordinator::handleReplaceAll(const QVariantMap &info)
{
    const auto query = stringValue(info, "query");
    const auto replacement = stringValue(info, "replacement");
    if (!view || !document || !view->isEditable() || !query || query->isEmpty() || !replacement)
        return;
    const auto replacements = FindReplace::replaceAll(*query, *replacement, currentDisplayText);
    if (replacements.isEmpty()) {
        postFindResults(0);
        return;
    }
    EditorUndoManager &undo = undoManager();
    undo.breakCoalescing();
    undo.beginGrouping();
    {
        // One edit block: the layout and the change handling hear of the
        // whole replacement once.
        QTextCursor block(document);
        block.beginEditBlock();
        for (const FindReplace::Replacement &r : replacements)
            replaceText(r.range, r.text);
        block.endEditBlock();
    }
    undo.endGrouping();
    undo.setActionName(tr("Replace All"));
    undo.breakCoalescing();
    const QList<TextRange> after = FindReplace::findMatches(*query, currentDisplayText);
    paintFindHighlights(after, 0);
    postFindResults(after.size());
}

void NativeTextViewCoordinator::handleFindClearHighlights()
{
    if (!view)
        return;
    // A layer of its own: clearing changes no text format, so the layout
    // and the visible lines stay where they are.
    highlights = {};
    view->findHighlightsChanged();
}

// MARK: - Bus requests

void NativeTextViewCoordinator::handleBusMessage(const MarkdownEditorBusMessage &message)
{
    using Name = MarkdownEditorBus::Name;
    using Command = MarkdownFormattingCommands::Command;
    const auto request = configuration.services.bus.requestFor(message.name, message.scope);
    if (!request || !view)
        return;
    const QVariantMap &info = message.userInfo;
    const auto url = [&] { return stringValue(info, "url").value_or(QString()); };
    switch (*request) {
    case Name::applyBoldRequest: runFormattingCommand(Command::bold); break;
    case Name::applyItalicRequest: runFormattingCommand(Command::italic); break;
    case Name::applyHeadingRequest:
        if (const auto level = integerValue(info.value(QStringLiteral("level"))); level && *level <= 6)
            runFormattingCommand(Command::heading, {int(*level), {}});
        break;
    case Name::applyHighlightRequest: runFormattingCommand(Command::highlight); break;
    case Name::applyStrikethroughRequest: runFormattingCommand(Command::strikethrough); break;
    case Name::applyInlineCodeRequest: runFormattingCommand(Command::inlineCode); break;
    case Name::applyBlockquoteRequest: runFormattingCommand(Command::blockquote); break;
    case Name::applyUnorderedListRequest: runFormattingCommand(Command::unorderedList); break;
    case Name::applyOrderedListRequest: runFormattingCommand(Command::orderedList); break;
    case Name::applyLinkRequest: runFormattingCommand(Command::link, {1, url()}); break;
    case Name::applyCodeBlockRequest: runFormattingCommand(Command::codeBlock); break;
    case Name::applyHorizontalRuleRequest: runFormattingCommand(Command::horizontalRule); break;
    case Name::applyImageRequest: runFormattingCommand(Command::image, {1, url()}); break;
    case Name::findScrollToRange: handleFindScrollToRange(info); break;
    case Name::findClearHighlights: handleFindClearHighlights(); break;
    case Name::findQuery: handleFindQuery(info); break;
    case Name::replaceCurrent: handleReplaceCurrent(info); break;
    case Name::replaceAll: handleReplaceAll(info); break;
    default: break; // notices: posted by the editor, never handled
    }
}

// MARK: - Undo

QString NativeTextViewCoordinator::undoKey() const
{
    return documentId && !documentId->isEmpty() ? *documentId : defaultUndoKey;
}

EditorUndoManager &NativeTextViewCoordinator::undoManager()
{
    return undoHistories().manager(undoKey());
}

EditorUndoManager *NativeTextViewCoordinator::undoManagerFor(const QString &id)
{
    return undoHistories().find(id);
}

void NativeTextViewCoordinator::discardUndoManager(const QString &id)
{
    undoHistories().discard(id);
}

void NativeTextViewCoordinator::invalidateUndoHistoryIfChanged(const QString &id, const QString &text)
{
    historyAwaitingText.reset();
    historyText = text;
    const auto &snapshots = undoHistories().snapshots;
    const auto snapshot = snapshots.constFind(id);
    if (snapshot == snapshots.cend() || *snapshot == text)
        return;
    // A page that shows a note names it before it has read its text: an
    // empty text is judged when the host's first text for the note comes.
    if (text.isEmpty()) {
        historyAwaitingText = *snapshot;
        historyText = *snapshot;
        return;
    }
    if (auto *m = undoManagerFor(id))
        m->removeAllActions();
}

void NativeTextViewCoordinator::settleUndoHistory(const QString &text)
{
    if (!historyAwaitingText)
        return;
    if (text != *historyAwaitingText)
        undoManager().removeAllActions();
    historyAwaitingText.reset();
    historyText = text;
}

bool NativeTextViewCoordinator::undo()
{
    settleUndoHistory(lastSyncedText);
    const qint64 caret = undoManager().undo([this](qint64 at, qint64 length, const QString &with) {
        replaceText({at, length}, with);
    });
    if (caret < 0)
        return false;
    view->setSelectedRange({std::min<qint64>(caret, currentDisplayText.size()), 0});
    return true;
}

bool NativeTextViewCoordinator::redo()
{
    settleUndoHistory(lastSyncedText);
    const qint64 caret = undoManager().redo([this](qint64 at, qint64 length, const QString &with) {
        replaceText({at, length}, with);
    });
    if (caret < 0)
        return false;
    view->setSelectedRange({std::min<qint64>(caret, currentDisplayText.size()), 0});
    return true;
}

} // namespace DazidozeRizova

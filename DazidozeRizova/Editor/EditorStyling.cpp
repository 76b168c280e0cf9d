#include "EditorStyling.h"

#include "LayoutReveal.h"
#include "Styling/MarkdownStyler.h"
#include "Styling/TextGeometry.h"
#include "TextFormats.h"

#include <QTextCursor>

#include <algorithm>
#include <utility>

namespace DazidozeRizova {

using TK = MarkdownTokenKind;

TextRange EditorStyling::paragraphAt(QStringView text, qint64 location)
{
    return paragraphRangeFor(text, {location, 0});
}

MarkdownASTStyler::WikiLinkIDLookup EditorStyling::idProvider() const
{
    std::weak_ptr<bool> weak = s.alive;
    const NativeTextViewCoordinator *self = &c;
    return [weak, self](TextRange range) -> std::optional<QString> {
        if (weak.expired() || !*weak.lock())
            return std::nullopt;
        return self->wikiLinkID(range);
    };
}

QString EditorStyling::displayTextOf(const QString &storage)
{
    if (c.configuration.rawSourceMode) {
        c.wikiLinkMetadata.clear();
        return storage;
    }
    auto resolver = c.configuration.services.wikiLinks;
    auto conversion = WikiLinkService::displayText(
        storage, [resolver](const QString &id) { return resolver ? resolver->displayName(id) : std::nullopt; });
    c.wikiLinkMetadata = conversion.map;
    return conversion.text;
}

void EditorStyling::styleWhole(const QString &text)
{
    const TextRange selection = s.view->selectedRange();
    if (c.configuration.rawSourceMode) {
        c.activeTokenIndices.clear();
        const FontMetricsTextMeasurer fonts;
        const auto base = MarkdownStyler::baseFontAndParagraphStyle(c.fontName, c.fontSize, c.configuration,
                                                                    c.measurer ? *c.measurer : fonts);
        TextFormats::resetRange(*s.document, {0, text.size()},
                                MarkdownStyler::baseAttributes(base.font, c.configuration.theme.bodyText,
                                                               base.paragraphStyle));
        return;
    }
    const NativeTextViewCoordinator::ParsedDocument &parsed = c.parsedDocument(text);
    c.activeTokenIndices = DazidozeRizova::activeTokenIndices(selection.location, selection.length, parsed.tokens,
                                                              text, !s.view->isEditable());
    applyStyling({{0, text.size()}}, parsed.tokens);
    // What the caret shows now is what the next caret move compares with:
    // its constructs are restyled when the caret leaves them.
    c.previousActiveTokenIndices = c.activeTokenIndices;
    c.previousCaretLocation = selection.location;
}

void EditorStyling::restyleDocument(const QString &storage, bool invalidateLayout, bool firstScreenFirst)
{
    if (!s.view || !s.document)
        return;
    const QString display = displayTextOf(storage);
    // The new text, its styling and the relayout request make one edit of
    // the document: the view lays the note out once, not once per step. A
    // new document is no edit of the old one.
    QTextCursor whole(s.document);
    whole.beginEditBlock();
    const bool wasApplying = std::exchange(s.isApplyingStyling, true);
    if (s.currentDisplayText != display) {
        const bool was = std::exchange(c.isProgrammaticEdit, true);
        s.document->setPlainText(display);
        c.isProgrammaticEdit = was;
        s.currentDisplayText = TextFormats::plainText(*s.document);
    }
    c.lastSyncedText = storage;
    if (!storage.isEmpty())
        c.settleUndoHistory(storage);
    const QString text = s.currentDisplayText;
    // The fences of the text as shown: only a later change in their number
    // restyles the whole text, not the first keystroke.
    c.previousBacktickCount = int(text.count(QStringLiteral("```")));
    c.fenceCount = c.previousBacktickCount;

    styleWhole(text);
    if (invalidateLayout) {
        s.reveal->restart(text.size(), firstScreenFirst);
        s.document->markContentsDirty(0, s.document->characterCount());
    }
    whole.endEditBlock();
    s.isApplyingStyling = wasApplying;
    s.view->scheduleWideTableOverlayUpdate();
    s.reveal->continueOverTurns();
}

void EditorStyling::restyle(const QList<TextRange> &ranges)
{
    if (!s.view || !s.document)
        return;
    const QString text = s.currentDisplayText;
    const NativeTextViewCoordinator::ParsedDocument &parsed = c.parsedDocument(text);
    const TextRange selection = s.view->selectedRange();
    c.activeTokenIndices = DazidozeRizova::activeTokenIndices(selection.location, selection.length, parsed.tokens,
                                                              text, !s.view->isEditable());
    applyStyling(ranges, parsed.tokens);
}

namespace {

// The ranges in order of place, in stretches whose ranges lie no more than
// this many characters apart.
constexpr qint64 neighbourGap = 256;

QList<QList<TextRange>> neighbouringStretches(QList<TextRange> ranges)
{
    std::sort(ranges.begin(), ranges.end(), [](TextRange a, TextRange b) { return a.location < b.location; });
    QList<QList<TextRange>> stretches;
    qint64 end = 0;
    for (const TextRange &r : std::as_const(ranges)) {
        if (stretches.isEmpty() || r.location > end + neighbourGap) {
            stretches.append(QList<TextRange>());
            end = r.end();
        }
        stretches.last().append(r);
        end = std::max(end, r.end());
    }
    return stretches;
}

} // namespace

void EditorStyling::applyStyling(const QList<TextRange> &ranges, const QList<MarkdownToken> &tokens)
{
    if (c.configuration.rawSourceMode || !s.view || !s.document)
        return;
    FullStylingInput in;
    in.text = s.currentDisplayText;
    // Absent neighbours arrive as negative locations; the pass drops them.
    for (const TextRange &r : ranges)
        if (r.location >= 0)
            in.dirtyRanges.append(r);
    in.fontName = c.fontName;
    in.fontSize = c.fontSize;
    in.caret = s.view->isEditable() ? s.view->selectedRange().location : -1;
    in.activeTokenIndices = c.activeTokenIndices;
    in.wikiLinkIDProvider = idProvider();
    in.tokens = tokens;
    in.configuration = c.configuration;
    const qreal width = s.view->textContainerWidth();
    if (width > 0)
        in.layout = MarkdownStyler::Layout{width, 0, 2};
    in.measurer = c.measurer;
    in.imageCache = &imageCache;
    in.tableCache = &tableCache;
    const FullStylingResult result = applyFullStyling(in);
    c.lastStyledRanges = result.cleanedRanges;
    ++c.stylingPasses;
    if (result.cleanedRanges.isEmpty())
        return;
    const bool wasApplying = std::exchange(s.isApplyingStyling, true);
    // One edit block for each stretch of neighbouring ranges: the layout
    // hears of each once and lays out again everything from its first
    // change to its last, so one block over ranges far apart (the paragraph
    // the caret left at the top and the one typed in mid-note) would lay
    // out every line between them. The stretch at the caret goes first:
    // restyled inside the change notification of a keystroke, its block
    // is laid out together with the keystroke's own change.
    QList<QList<TextRange>> stretches = neighbouringStretches(result.cleanedRanges);
    if (in.caret >= 0) {
        const auto distance = [caret = in.caret](const QList<TextRange> &stretch) {
            const qint64 from = stretch.first().location, to = stretch.last().end();
            return caret < from ? from - caret : caret > to ? caret - to : 0;
        };
        const auto nearest = std::min_element(stretches.begin(), stretches.end(),
                                              [&](const auto &a, const auto &b) { return distance(a) < distance(b); });
        std::rotate(stretches.begin(), nearest, nearest + 1);
    }
    for (const QList<TextRange> &stretch : std::as_const(stretches)) {
        QTextCursor transaction(s.document);
        transaction.beginEditBlock();
        TextFormats::restyleRanges(*s.document, stretch, result.typingAttributes, result.applied);
        transaction.endEditBlock();
    }
    s.isApplyingStyling = wasApplying;
    s.view->scheduleWideTableOverlayUpdate();
    emit c.styled();
}

QList<TextRange> EditorStyling::paragraphRangesCovering(TextRange range, QStringView text)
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

QList<TextRange> EditorStyling::paragraphRangesOfTokens(const QSet<qsizetype> &indices,
                                                        const QList<MarkdownToken> &tokens, QStringView text)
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

} // namespace DazidozeRizova

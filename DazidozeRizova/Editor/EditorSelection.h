#pragma once

#include "NativeTextViewCoordinator.h"

namespace DazidozeRizova {

// What a caret move does: the constructs it enters and leaves restyled, a
// formula or embed clicked into selected, the formatting at the selection
// posted, the inline link picker offered at a wiki link or an embed, and
// the code blocks' geometry for the host's buttons.
class EditorSelection {
public:
    EditorSelection(NativeTextViewCoordinator &coordinator, CoordinatorState &state) : c(coordinator), s(state) {}

    void selectionDidChange();
    void applyImageEmbedActivation(qint64 caret, const NativeTextViewCoordinator::ParsedDocument &parsed,
                                   const QString &text);
    std::optional<NativeTextViewCoordinator::IndexedToken>
    imageEmbedToken(qint64 caret, const QString &text, const NativeTextViewCoordinator::ParsedDocument &parsed) const;

    void reportCodeBlockSelections(const std::optional<QList<MarkdownToken>> &tokens);
    void reportInlinePickerAnchor();
    std::optional<QRectF> inlinePickerAnchorRect();
    std::optional<QRectF> viewRect(TextRange range) const;

private:
    // A caret put inside a link's drawn text: no picker, no construct opens.
    bool caretOnAnchor(qint64 caret, SelectionCause cause);
    void postSelectionFormatState(TextRange selection, const NativeTextViewCoordinator::ParsedDocument &parsed);
    // Restyles the paragraphs the move touched; answers whether the code
    // blocks' geometry is to be reported.
    bool restyleAround(qint64 caret, const QSet<qsizetype> &before,
                       const NativeTextViewCoordinator::ParsedDocument &parsed, const QString &text, bool drag);
    void selectClickedSource(qint64 caret, const NativeTextViewCoordinator::ParsedDocument &parsed);
    void offerInlinePicker(SelectionCause cause, const NativeTextViewCoordinator::ParsedDocument &parsed,
                           const QString &text);
    bool touchesCode(const MarkdownToken &token, const NativeTextViewCoordinator::ParsedDocument &parsed) const;

    NativeTextViewCoordinator &c;
    CoordinatorState &s;
};

} // namespace DazidozeRizova

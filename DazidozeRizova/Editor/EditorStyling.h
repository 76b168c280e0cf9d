#pragma once

#include "NativeTextViewCoordinator.h"

namespace DazidozeRizova {

// Keeps the document's markdown styled: a new text styled whole, the
// stretches an edit or a caret move touched restyled, each stretch of
// neighbouring ranges as one edit block the layout hears of once.
class EditorStyling {
public:
    EditorStyling(NativeTextViewCoordinator &coordinator, CoordinatorState &state) : c(coordinator), s(state) {}

    void restyleDocument(const QString &storageText, bool invalidateLayout, bool firstScreenFirst);
    void restyle(const QList<TextRange> &ranges);
    void applyStyling(const QList<TextRange> &ranges, const QList<MarkdownToken> &tokens);

    static TextRange paragraphAt(QStringView text, qint64 location);
    static QList<TextRange> paragraphRangesCovering(TextRange range, QStringView text);
    static QList<TextRange> paragraphRangesOfTokens(const QSet<qsizetype> &indices, const QList<MarkdownToken> &tokens,
                                                    QStringView text);

private:
    // The shown text of a storage text, with the wiki links' map.
    QString displayTextOf(const QString &storage);
    void styleWhole(const QString &text);
    MarkdownASTStyler::WikiLinkIDLookup idProvider() const;

    NativeTextViewCoordinator &c;
    CoordinatorState &s;
    EmbeddedImageCache imageCache;
    TablePictureCache tableCache;
};

} // namespace DazidozeRizova

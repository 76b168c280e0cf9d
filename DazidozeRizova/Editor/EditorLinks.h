#pragma once

#include "NativeTextViewCoordinator.h"

namespace DazidozeRizova {

// The editor's links: following one that is clicked (a note, a web or mail
// address, any other scheme only once the user agrees), the wiki links'
// identifiers and storage ranges, a link the picker puts in, and the name a
// linked note has now.
class EditorLinks {
public:
    EditorLinks(NativeTextViewCoordinator &coordinator, CoordinatorState &state) : c(coordinator), s(state) {}

    bool clickedOnLink(qint64 index);
    void applyInlineReplacement(const InlineReplacementRequest &request);
    std::optional<qint64> updateLinkNameIfNeeded(MarkdownTokenKind kind, TextRange contentRange, qint64 caret);
    // After a caret move: a link the caret has just left shows its note's
    // current name. Answers where the caret went with the text, or nothing.
    std::optional<qint64> updateNamesLeftBehind(qint64 caret);
    std::optional<QString> wikiLinkID(TextRange range) const;
    std::optional<TextRange> wikiLinkStorageRange(TextRange range) const;
    std::optional<TextRange> wikiLinkStorageRangeContaining(qint64 location) const;
    std::optional<QString> nodeLinkIDAt(qint64 index) const;
    static TextRange linkSpan(const MarkdownToken &token);
    bool rangeTouchesLinkToken(TextRange range, const QString &text);

private:
    struct Extent {
        QString href;
        qint64 from = -1, to = -1;
    };
    // The link's extent at the index: the run of characters carrying the
    // same address.
    Extent anchorExtent(qint64 index) const;
    // A click on a link's first or last character puts the caret beside it.
    bool placedCaretAtEdge(qint64 index, const Extent &extent);
    void openAddress(const QString &href);
    // Marks the stretch as naming the node, then hands the storage text
    // (which reads the identifier back from the name) to the host.
    void markNodeLink(qint64 from, qint64 to, const QString &id, bool restoreApplying);

    NativeTextViewCoordinator &c;
    CoordinatorState &s;
};

} // namespace DazidozeRizova

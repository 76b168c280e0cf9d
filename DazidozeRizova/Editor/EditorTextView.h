#pragma once

#include "LayoutBridge.h"
#include "Parsing/TextRange.h"

#include <QPointF>
#include <QTextDocument>

#include <optional>

namespace DazidozeRizova {

// What the coordinator needs of the text view: its document, its selection
// and the few things the view does for it. The Qt Quick view and the tests'
// plain view both provide it.
class EditorTextView {
public:
    virtual ~EditorTextView() = default;

    virtual QTextDocument *document() const = 0;
    virtual TextRange selectedRange() const = 0;
    // Selects the range; the view then reports the selection change.
    virtual void setSelectedRange(TextRange range) = 0;
    virtual bool isEditable() const = 0;
    // An input method is composing (preedit text stands at the caret).
    virtual bool hasMarkedText() const = 0;

    // Where the document's origin lies in the visible area of the scroll view
    // (text container origin and position in the content, less the scroll
    // offset), and the text column's width.
    virtual QPointF documentOriginInViewport() const { return {}; }
    virtual qreal textContainerWidth() const { return document() ? document()->textWidth() : 0; }

    virtual void scheduleWideTableOverlayUpdate() {}
    virtual void contentHeightMayHaveChanged() {}
    virtual void setPlaceholderHidden(bool) {}
    virtual void suppressAutoRevealOnce() {}
    virtual void makeFirstResponder() {}
    virtual void setSpellingSuppressed(bool) {}
    // Brings a find match into view (a fifth of the view below the top
    // edge), and redraws the find highlights after they changed.
    virtual void scrollFindMatchIntoView(TextRange) {}
    virtual void findHighlightsChanged() {}
    // Where within the character at the offset the current click fell, 0 to 1.
    virtual std::optional<qreal> clickFraction(qint64) const { return std::nullopt; }
};

} // namespace DazidozeRizova

#pragma once

#include "Styling/AttributeRun.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>

#include <memory>
#include <optional>

namespace DazidozeRizova {

// The custom attributes of the styling passes, kept as properties of the
// document's character formats so that the decoration painter, the overlays
// and the text view read back what the passes meant to draw.
namespace TextFormats {

enum Property : int {
    nodeLinkID = QTextFormat::UserProperty + 1, // QString
    taskCheckbox, // bool: checked
    bulletListMarker, // bool
    blockquoteLevel, // int
    thematicBreak, // bool
    renderedImage, // PictureHandle
    imageBounds, // QRectF
    latexIsBlock, // bool
    latexBlockOffsetY, // qreal
    scrollableBlockNaturalWidth, // qreal
    scrollableBlockSourceID, // qulonglong
    scrollableBlockTotalHeight, // qreal
    scrollableBlockFullRange, // QPoint(location, length)
    linkTarget, // QString: the link value as the passes set it
};

// A picture as a format property value; compares by identity.
struct PictureHandle {
    std::shared_ptr<const Picture> picture;
    friend bool operator==(const PictureHandle &a, const PictureHandle &b) { return a.picture == b.picture; }
};

// The character and paragraph formats a run sets. Only the fields the run
// sets are set, so merging applies "later runs win" as the passes intend.
QTextCharFormat charFormat(const Attributes &attributes);
std::optional<QTextBlockFormat> blockFormat(const Attributes &attributes);
QFont font(const FontSpec &spec);

std::shared_ptr<const Picture> picture(const QTextCharFormat &format);

// Applies runs in order over the document's characters. Ranges outside the
// document are clipped; runs that carry paragraph styles set them on the
// blocks they touch.
void applyRuns(QTextDocument &document, const AttributeRuns &runs);
// Styles ranges afresh: each range starts from the base attributes, then
// the runs apply in order (later runs win), as resetRange and applyRuns
// would, but every stretch of characters gets its final format in one call
// and equal formats are made once: what a pass over a long note needs.
void restyleRanges(QTextDocument &document, const QList<TextRange> &ranges, const Attributes &base,
                   const AttributeRuns &runs);
// Resets a range to one set of attributes (every other property removed).
void resetRange(QTextDocument &document, TextRange range, const Attributes &attributes);

// The document's text with paragraph separators as line feeds: what the
// styling passes and the host see. Positions equal document positions.
QString plainText(const QTextDocument &document);

} // namespace TextFormats

} // namespace DazidozeRizova

Q_DECLARE_METATYPE(DazidozeRizova::TextFormats::PictureHandle)

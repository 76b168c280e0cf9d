/*
 * Keeps one row for each wide table that the document's character formats describe, and gives the
 * view its frame, image and sideways position. A refresh walks the text fragments, gathers the
 * overlays it finds, then removes, updates or appends rows so that a table keeps its row while its
 * source identifier stays in the text. Sideways offsets sit in a hash apart from the rows, so they
 * outlive a row's removal and apply again when the same identifier returns.
 */
#include "WideTableOverlayModel.h"

#include "TextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QSet>
#include <QTextBlock>

namespace DazidozeRizova {

QVariant WideTableOverlayModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= overlays.size())
        return {};
    const Overlay &o = overlays[index.row()];
    switch (role) {
    // A JavaScript number holds integers exactly only up to 2^53, so the 64-bit identifier is
    // handed over as text.
    case SourceIDRole:
        return QString::number(o.sourceID);
    case FrameRole:
        return o.frame;
    case ImageRole:
        return o.image;
    // The displayed size comes from the picture, not from the image, which is made for the device
    // pixel ratio given to refresh.
    case ImageWidthRole:
        return o.picture ? o.picture->size().width() : 0.0;
    case ImageHeightRole:
        return o.picture ? o.picture->size().height() : 0.0;
    case ScrollXRole:
        return tableHorizontalScrollOffsets.value(o.sourceID, 0);
    case AnchorRole:
        return qlonglong(o.anchorTextLocation);
    default:
        return {};
    }
}

QHash<int, QByteArray> WideTableOverlayModel::roleNames() const
{
    return {{SourceIDRole, "sourceID"}, {FrameRole, "frame"}, {ImageRole, "image"}, {ImageWidthRole, "imageWidth"},
            {ImageHeightRole, "imageHeight"}, {ScrollXRole, "scrollX"}, {AnchorRole, "anchor"}};
}

// Stores the offset under the table's identifier rather than its row, since rows shift when an
// earlier one is removed. No dataChanged follows.
void WideTableOverlayModel::setScrollOffset(int row, qreal x)
{
    if (row >= 0 && row < overlays.size())
        tableHorizontalScrollOffsets[overlays[row].sourceID] = x;
}

int WideTableOverlayModel::anchorAt(int row) const
{
    return row >= 0 && row < overlays.size() ? int(overlays[row].anchorTextLocation) : -1;
}

void WideTableOverlayModel::removeAll()
{
    // beginRemoveRows needs a last row no smaller than the first; an empty list would give it 0
    // and -1.
    if (overlays.isEmpty())
        return;
    beginRemoveRows({}, 0, int(overlays.size()) - 1);
    overlays.clear();
    endRemoveRows();
}

void WideTableOverlayModel::refresh(const QTextDocument *document, const LayoutBridge &bridge, qreal dpr)
{
    if (!document) {
        removeAll();
        return;
    }
    const qreal columnWidth = document->textWidth();
    // Written as a negation so that NaN is caught as well. Unlike a missing document, a width that
    // is not yet usable leaves the present rows alone.
    if (!(columnWidth > 0) || !std::isfinite(columnWidth))
        return;
    QSet<quint64> seen;
    QList<Overlay> found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat fmt = f.charFormat();
            if (!fmt.hasProperty(TextFormats::scrollableBlockSourceID))
                continue;
            const quint64 id = fmt.property(TextFormats::scrollableBlockSourceID).toULongLong();
            const auto picture = TextFormats::picture(fmt);
            // The first fragment with a picture stands for its table; later fragments with the
            // same identifier are passed over.
            if (!picture || seen.contains(id))
                continue;
            seen.insert(id);
            const QRectF r = bridge.boundingRect({f.position(), f.length()});
            const qreal h = fmt.hasProperty(TextFormats::scrollableBlockTotalHeight)
                                ? fmt.doubleProperty(TextFormats::scrollableBlockTotalHeight)
                                : picture->size().height();
            Overlay o;
            o.sourceID = id;
            o.anchorTextLocation = f.position();
            o.picture = picture;
            if (r.isEmpty()) {
                // Not laid out: an overlay it had stays as it was.
                bool kept = false;
                for (const Overlay &old : std::as_const(overlays))
                    if (old.sourceID == id) {
                        found.append(old);
                        kept = true;
                    }
                // With no earlier overlay to keep, the identifier is released so that a later
                // fragment of the same table can still supply a frame.
                if (!kept)
                    seen.remove(id);
                continue;
            }
            // The text width includes both margins: with a width of 600 and a margin of 4, the
            // frame starts at 4 and is 592 wide.
            o.frame = QRectF(document->documentMargin(), r.top(), columnWidth - 2 * document->documentMargin(), h);
            found.append(o);
        }
    }
    // Rows are matched by source identifier: moved in place, added, removed.
    for (int i = int(overlays.size()) - 1; i >= 0; --i) {
        if (!seen.contains(overlays[i].sourceID)) {
            // Going from the last row down keeps the indexes still to be visited valid after a
            // removal.
            beginRemoveRows({}, i, i);
            overlays.removeAt(i);
            endRemoveRows();
        }
    }
    for (const Overlay &n : found) {
        int row = -1;
        for (int i = 0; i < overlays.size(); ++i)
            if (overlays[i].sourceID == n.sourceID)
                row = i;
        if (row >= 0) {
            Overlay &o = overlays[row];
            QList<int> roles;
            if (o.frame != n.frame) {
                o.frame = n.frame;
                roles << FrameRole;
            }
            // Handles are compared, not pixels, so the image is made again only when another
            // picture object arrives.
            if (o.picture != n.picture) {
                o.picture = n.picture;
                o.image = n.picture->image(dpr);
                roles << ImageRole << ImageWidthRole << ImageHeightRole;
            }
            if (o.anchorTextLocation != n.anchorTextLocation) {
                o.anchorTextLocation = n.anchorTextLocation;
                roles << AnchorRole;
            }
            if (!roles.isEmpty())
                emit dataChanged(index(row), index(row), roles);
        } else {
            Overlay o = n;
            o.image = o.picture->image(dpr);
            // New tables go to the end, so row order need not follow their order in the text.
            beginInsertRows({}, int(overlays.size()), int(overlays.size()));
            overlays.append(o);
            endInsertRows();
        }
    }
}

} // namespace DazidozeRizova

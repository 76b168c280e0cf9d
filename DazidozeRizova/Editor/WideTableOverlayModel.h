#pragma once

#include "LayoutBridge.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace DazidozeRizova {

class Picture;

// The tables wider than the text column, each shown in a sideways-scrolling
// overlay over its place in the text. Overlays are kept by the table's
// source identifier, so restyling and typing elsewhere reuse them, and each
// table's sideways position is remembered across rebuilds.
class WideTableOverlayModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The text view makes its wide-table overlays")
public:
    enum Role { SourceIDRole = Qt::UserRole + 1, FrameRole, ImageRole, ImageWidthRole, ImageHeightRole, ScrollXRole,
                AnchorRole };
    Q_ENUM(Role)

    struct Overlay {
        quint64 sourceID = 0;
        qint64 anchorTextLocation = 0;
        QRectF frame; // document coordinates
        std::shared_ptr<const Picture> picture;
        QImage image;
    };

    explicit WideTableOverlayModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(overlays.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the overlays in line with the document's formats and layout.
    void refresh(const QTextDocument *document, const LayoutBridge &bridge, qreal devicePixelRatio);
    void removeAll();
    // The user scrolled a table sideways.
    Q_INVOKABLE void setScrollOffset(int row, qreal x);
    Q_INVOKABLE int anchorAt(int row) const;

    const QList<Overlay> &items() const { return overlays; }
    QHash<quint64, qreal> tableHorizontalScrollOffsets;

private:
    QList<Overlay> overlays;
};

} // namespace DazidozeRizova

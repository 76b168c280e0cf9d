#pragma once

#include <QImage>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace DazidozeRizova {

// Shows one image at its own size, top-left: a wide table in its overlay.
class PictureItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
public:
    explicit PictureItem(QQuickItem *parent = nullptr) : QQuickPaintedItem(parent) {}
    QImage image() const { return picture; }
    void setImage(const QImage &image)
    {
        picture = image;
        emit imageChanged();
        update();
    }
    void paint(QPainter *painter) override
    {
        if (!picture.isNull())
            painter->drawImage(QRectF(QPointF(), picture.deviceIndependentSize()), picture);
    }
signals:
    void imageChanged();

private:
    QImage picture;
};

} // namespace DazidozeRizova

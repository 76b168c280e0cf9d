#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The media slot's picture: the build's banner image scaled to cover the
// item and cropped on the longer axis, so the item's size never follows the
// picture's. The file is read and decoded once per process.
class WhatsNewBannerPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool available READ available CONSTANT)
public:
    explicit WhatsNewBannerPicture(QQuickItem *parent = nullptr);

    static const QImage &picture();
    // The part of a picture of `source` size that covers `target`, centred.
    static QRectF coverSource(const QSizeF &source, const QSizeF &target);
    bool available() const { return !picture().isNull(); }
    void paint(QPainter *painter) override;
};

/*
 * Paints an image fetched from an address, cropped to a circle. Setting the source drops the old
 * image and asks the installed loader for a new one; the answer comes back through setImage(),
 * which schedules the repaint.
 */
#include "Participants/AvatarPhoto.h"

#include "Participants/AvatarPhotoLoader.h"

#include <QPainter>
#include <QPainterPath>

AvatarPhoto::AvatarPhoto(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AvatarPhoto::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    setImage(QImage());
    // Counted up even for an empty address: if request 1 is still running when the source is
    // cleared, the count becomes 2 and the late answer is dropped.
    const int request = ++m_request;
    AvatarPhotoLoader *loader = AvatarPhotoLoader::installed();
    if (source.isEmpty() || !loader)
        return;
    loader->load(source, this, [this, request](const QImage &image) {
        // A newer address may have replaced the one this answer is for.
        if (request == m_request)
            setImage(image);
    });
}

void AvatarPhoto::setImage(const QImage &image)
{
    const bool was = loaded();
    m_image = image;
    update();
    if (was != loaded())
        emit loadedChanged();
}

void AvatarPhoto::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QRectF box(0, 0, width(), height());
    QPainterPath circle;
    circle.addEllipse(box);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(circle);
    // Fill the square keeping the aspect ratio; the circle crops the rest.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled.width(),
                        scaled.height());
    painter->drawImage(target, m_image);
}

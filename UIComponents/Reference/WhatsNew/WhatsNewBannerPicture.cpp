#include "WhatsNew/WhatsNewBannerPicture.h"

#include "WhatsNew/WhatsNewSamples.h"

#include <QPainter>

WhatsNewBannerPicture::WhatsNewBannerPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

const QImage &WhatsNewBannerPicture::picture()
{
    static const QImage image = [] {
        const QUrl url = WhatsNewSamples::bannerImage();
        return url.isEmpty() ? QImage() : QImage(QLatin1Char(':') + url.path());
    }();
    return image;
}

QRectF WhatsNewBannerPicture::coverSource(const QSizeF &source, const QSizeF &target)
{
    if (source.isEmpty() || target.isEmpty())
        return {};
    const qreal scale = std::max(target.width() / source.width(), target.height() / source.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    return {QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2), shown};
}

void WhatsNewBannerPicture::paint(QPainter *painter)
{
    const QImage &image = picture();
    const QRectF source = coverSource(image.size(), size());
    if (source.isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(QPointF(0, 0), size()), image, source);
}

/*
 * Renders a window and stores the picture, whole or cut down to one item, as a PNG in the folder
 * fixed at build time. A null image ends a save before the folder is created.
 */
#include "Screenshot.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>

QString Screenshot::folder()
{
    const QString dir = QStringLiteral(VELMORA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

QImage Screenshot::grab(QQuickWindow *window)
{
    if (!window)
        return QImage();
    return window->grabWindow();
}

QString Screenshot::save(QQuickWindow *window, const QString &name)
{
    const QImage image = grab(window);
    if (image.isNull())
        return QString();
    const QString path = QDir(folder()).filePath(name + QStringLiteral(".png"));
    return image.save(path) ? path : QString();
}

QString Screenshot::save(QQuickItem *item, const QString &name)
{
    if (!item || !item->window())
        return QString();
    const QImage whole = grab(item->window());
    if (whole.isNull())
        return QString();
    // The image is in device pixels but item geometry is in logical units. At a ratio of 2, an
    // item at (10, 20) sized 30 by 40 is cut from (20, 40) at 60 by 80.
    const qreal dpr = whole.devicePixelRatio();
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QImage part = whole.copy(QRectF(r.topLeft() * dpr, r.size() * dpr).toRect());
    const QString path = QDir(folder()).filePath(name + QStringLiteral(".png"));
    return part.save(path) ? path : QString();
}

#pragma once

#include <QImage>
#include <QString>

class QQuickItem;
class QQuickWindow;

// Keeps a picture of what a view test checked, as build/screenshots/<name>.png.
namespace Screenshot {

QString folder();
// Renders the window offscreen and saves it; returns the file's path, or an
// empty text when the picture could not be taken.
QString save(QQuickWindow *window, const QString &name);
// The part of its window that the item covers.
QString save(QQuickItem *item, const QString &name);
// The rendered picture itself, for pixel checks.
QImage grab(QQuickWindow *window);

} // namespace Screenshot

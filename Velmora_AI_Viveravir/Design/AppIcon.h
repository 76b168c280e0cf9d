#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>

// The application's icon: the brand symbol in white on a rounded tile of the
// symbol's blue. One drawing serves the icon theme (as SVG and as PNG
// renderings made at build time) and the window icon at start.
namespace AppIcon {

// Side of the SVG document's square view box.
inline constexpr int viewBoxSide = 128;

// The icon as a standalone SVG document.
QByteArray svgDocument();

// The icon drawn at side x side pixels, transparent outside the tile; a null
// image for a side below 1.
QImage image(int side);

// The sizes the icon theme carries as PNG renderings.
const QList<int> &themeSizes();

// The window icon: the installed theme icon named desktopId when there is
// one, else the renderings drawn here.
QIcon windowIcon(const QString &desktopId);

} // namespace AppIcon

/*
 * Composes the icon as SVG text from the logo's paths, then renders that same document at whatever
 * pixel size is asked for. The window icon collects several such renderings as a fallback for the
 * desktop theme's icon, so a change to the SVG shows up in every size.
 */
#include "AppIcon.h"

#include "LogoArtwork.h"

#include <QPainter>
#include <QSvgRenderer>

namespace AppIcon {

namespace {

// The tile fills the view box but for a margin, as desktop icon themes
// expect; the symbol stands centred in it at half the box's height.
constexpr double tileInset = 8;
constexpr double tileRadius = 26;
constexpr double symbolHeight = 64;
constexpr unsigned tileTopHex = 0x2E7BF6;
constexpr unsigned symbolFillHex = 0xFFFFFF;

// Pads to six digits so that leading zeros survive: 0x0000FF gives "#0000FF", not "#FF".
QString hex(unsigned rgb) { return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper(); }

} // namespace

QByteArray svgDocument()
{
    const double side = viewBoxSide;
    // With a box of 128 and an inset of 8 on both sides the tile is 112 wide.
    const double tile = side - 2 * tileInset;
    const double scale = symbolHeight / LogoArtwork::symbolViewBox.height();
    const double symbolWidth = LogoArtwork::symbolViewBox.width() * scale;
    // Centres the scaled symbol; vertically that is (128 - 64) / 2 = 32.
    const double dx = (side - symbolWidth) / 2;
    const double dy = (side - symbolHeight) / 2;

    QString svg;
    svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\">\n")
               .arg(viewBoxSide);
    svg += QStringLiteral("  <defs>\n"
                          "    <linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
                          "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
                          "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
                          "    </linearGradient>\n"
                          "  </defs>\n")
               .arg(hex(tileTopHex), hex(LogoArtwork::symbolColorHex));
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" rx=\"%3\" ry=\"%3\" fill=\"url(#tile)\"/>\n")
               .arg(tileInset)
               .arg(tile)
               .arg(tileRadius);
    // The translation stands before the scale, so dx and dy are in view box units and are not
    // scaled along with the symbol.
    svg += QStringLiteral("  <g transform=\"translate(%1 %2) scale(%3)\" fill=\"%4\" fill-rule=\"evenodd\">\n")
               .arg(dx, 0, 'g', 8)
               .arg(dy, 0, 'g', 8)
               .arg(scale, 0, 'g', 8)
               .arg(hex(symbolFillHex));
    for (const QString &half : LogoArtwork::symbolHalves())
        svg += QStringLiteral("    <path d=\"%1\"/>\n").arg(half);
    svg += QStringLiteral("  </g>\n</svg>\n");
    return svg.toUtf8();
}

QImage image(int side)
{
    if (side < 1)
        return {};
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before drawing; the area outside the
    // tile stays transparent.
    out.fill(Qt::transparent);
    QSvgRenderer renderer(svgDocument());
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    return out;
}

const QList<int> &themeSizes()
{
    static const QList<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

QIcon windowIcon(const QString &desktopId)
{
    QIcon drawn;
    for (int side : themeSizes()) {
        // Leaves out the 512 rendering, so the window icon carries eight of the nine sizes.
        if (side <= 256)
            drawn.addPixmap(QPixmap::fromImage(image(side)));
    }
    return QIcon::fromTheme(desktopId, drawn);
}

} // namespace AppIcon

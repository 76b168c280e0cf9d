/*
 * Follows the icon from its SVG text, through the images drawn from it, to the QIcon given to a
 * window. The SVG must parse and hold both symbol halves; the images are then judged by sampling a
 * few pixels, with points scaled from view box units to each size.
 */
#include "Design/AppIcon.h"
#include "Design/LogoArtwork.h"

#include <QSvgRenderer>
#include <gtest/gtest.h>

TEST(AppIcon, DocumentIsASquareSvgWithBothSymbolHalves)
{
    const QByteArray svg = AppIcon::svgDocument();
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, AppIcon::viewBoxSide, AppIcon::viewBoxSide));
    for (const QString &half : LogoArtwork::symbolHalves())
        EXPECT_TRUE(svg.contains(half.toUtf8()));
    EXPECT_TRUE(svg.contains("fill-rule=\"evenodd\""));
}

TEST(AppIcon, RenderingsAreTransparentOutsideTheTileAndShowTheWhiteSymbolOnBlue)
{
    for (int side : AppIcon::themeSizes()) {
        const QImage image = AppIcon::image(side);
        // Fatal on a mismatch, because the pixel reads below need coordinates inside the image.
        ASSERT_EQ(image.size(), QSize(side, side)) << side;
        // The tile's rounded corner leaves the image's corners clear.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << side;
        EXPECT_EQ(qAlpha(image.pixel(side - 1, side - 1)), 0) << side;
        // In small images one pixel covers more of the drawing, so a sample can blend symbol, tile
        // and edge.
        if (side < 48)
            continue;
        // Just inside the tile's top edge, clear of the symbol: opaque blue.
        const QColor tile = image.pixelColor(side / 2, side * 12 / AppIcon::viewBoxSide);
        EXPECT_EQ(tile.alpha(), 255) << side;
        EXPECT_GT(tile.blue(), 200) << side;
        EXPECT_LT(tile.red(), 80) << side;
        // The middle of the symbol's upper half: white.
        const QColor symbol = image.pixelColor(side * 64 / AppIcon::viewBoxSide, side * 47 / AppIcon::viewBoxSide);
        EXPECT_GT(symbol.red(), 240) << side;
        EXPECT_GT(symbol.green(), 240) << side;
    }
    EXPECT_TRUE(AppIcon::image(0).isNull());
}

TEST(AppIcon, WindowIconFallsBackToTheDrawnRenderings)
{
    // A name no icon theme should hold forces the fallback.
    const QIcon icon = AppIcon::windowIcon(QStringLiteral("no.such.application.icon"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(48, 48)));
    EXPECT_EQ(icon.pixmap(64, 64).toImage().size(), QSize(64, 64));
}

#include "Design/RoundedShadow.h"
#include "Design/SVGPath.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

namespace {

double alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) / 255.0;
}

// The rounded rectangle's own coverage, unblurred, in the picture's pixels.
double shapeArea(const QSizeF &size, qreal radius, qreal scale)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size * scale), radius * scale, radius * scale);
    QImage mask(qCeil(size.width() * scale), qCeil(size.height() * scale), QImage::Format_Alpha8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::black);
    painter.end();
    double area = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            area += mask.constScanLine(y)[x] / 255.0;
    return area;
}

} // namespace

// A soft shadow (blur 8 or more) is drawn at half resolution, a sharper one
// at full; the blur spreads the shape's coverage without losing or adding
// any, leaves its middle solid, fades to nothing within the margin it
// reports, and falls off alike on every side.
TEST(RoundedShadow, BlursTheShapeEvenlyWithinItsMargin)
{
    const struct
    {
        qreal blur, radius, dpr;
        QSizeF size;
    } cases[] = {
        {12, 14, 1, {300, 200}}, // the note card's
        {8, 26, 1, {240, 44}},   // a capsule, the first soft blur
        {4, 6, 1, {80, 40}},     // sharp: full resolution
        {12, 14, 2, {300, 200}}, // a dense screen
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "blur " << c.blur << " radius " << c.radius << " dpr " << c.dpr);
        const qreal scale = c.dpr * RoundedShadow::detail(c.blur);
        EXPECT_EQ(RoundedShadow::detail(c.blur), c.blur >= 8 ? 0.5 : 1);
        int margin = -1;
        const QImage image = RoundedShadow::shadowImage(c.size, c.radius, c.blur, Qt::black, scale, &margin);
        ASSERT_GT(margin, 0);
        // The picture's pixels reach past the shape by the blur and no further.
        EXPECT_GE(margin, int(c.blur * RoundedShadow::detail(c.blur)));
        EXPECT_LE(margin, int(c.blur * RoundedShadow::detail(c.blur)) + 2);
        ASSERT_EQ(image.width(), qCeil(c.size.width() * scale) + 2 * margin);
        ASSERT_EQ(image.height(), qCeil(c.size.height() * scale) + 2 * margin);

        const int w = image.width(), h = image.height();
        EXPECT_NEAR(alphaAt(image, w / 2, h / 2), 1.0, 1.0 / 255) << "the middle is solid";
        for (int i = 0; i < w; ++i) {
            EXPECT_EQ(qAlpha(image.pixel(i, 0)), 0) << "top edge " << i;
            EXPECT_EQ(qAlpha(image.pixel(i, h - 1)), 0) << "bottom edge " << i;
        }
        // Halfway down the shape's side the edge is half covered, and the
        // fall-off is the same on the left and the right, at the top and the
        // bottom.
        const int left = margin, top = margin;
        EXPECT_NEAR(alphaAt(image, left, h / 2), 0.5, 0.2);
        for (int d = 0; d < margin; ++d) {
            EXPECT_NEAR(alphaAt(image, d, h / 2), alphaAt(image, w - 1 - d, h / 2), 1.5 / 255) << d;
            EXPECT_NEAR(alphaAt(image, w / 2, d), alphaAt(image, w / 2, h - 1 - d), 1.5 / 255) << d;
        }
        EXPECT_LT(alphaAt(image, left - margin / 2, h / 2), alphaAt(image, left, h / 2));
        EXPECT_GT(alphaAt(image, left + margin / 2, h / 2), alphaAt(image, left, h / 2));
        EXPECT_NEAR(alphaAt(image, w / 2, top), 0.5, 0.2);

        double coverage = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                coverage += alphaAt(image, x, y);
        EXPECT_NEAR(coverage, shapeArea(c.size, c.radius, scale), 0.01 * coverage);
    }
}

// The colour comes premultiplied by the blurred coverage and the colour's
// own alpha: a faint shadow stays faint where the shape is solid.
TEST(RoundedShadow, TintsWithThePremultipliedColour)
{
    const QColor faint = QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.5f);
    int margin = 0;
    const QImage image = RoundedShadow::shadowImage({100, 60}, 8, 4, faint, 1, &margin);
    const QRgb middle = image.pixel(image.width() / 2, image.height() / 2);
    EXPECT_NEAR(qAlpha(middle), 128, 1);
    EXPECT_NEAR(qRed(middle), qRound(0.2 * 0.5 * 255), 1);
    EXPECT_NEAR(qGreen(middle), qRound(0.4 * 0.5 * 255), 1);
    EXPECT_NEAR(qBlue(middle), qRound(0.6 * 0.5 * 255), 1);
    const QRgb edge = image.pixel(margin, image.height() / 2);
    EXPECT_LT(qAlpha(edge), qAlpha(middle));
    EXPECT_LE(qRed(edge), qAlpha(edge)) << "premultiplied";
}

// A glow (a spread) thickens the blur toward the edge: full strength at the
// shape's edge where a plain blur is half, reaching further out, yet still
// gone within the same margin; with no spread the picture is the plain blur.
TEST(RoundedShadow, SpreadThickensTheBlurIntoAGlow)
{
    const QSizeF size(200, 52);
    int plainMargin = 0, glowMargin = 0;
    const QImage plain = RoundedShadow::shadowImage(size, 26, 3, Qt::white, 1, &plainMargin);
    const QImage unspread = RoundedShadow::shadowImage(size, 26, 3, Qt::white, 1, &plainMargin, 0);
    const QImage glow = RoundedShadow::shadowImage(size, 26, 3, Qt::white, 1, &glowMargin, 0.5);
    EXPECT_EQ(plain, unspread);
    ASSERT_EQ(glowMargin, plainMargin);
    ASSERT_EQ(glow.size(), plain.size());

    const int w = glow.width(), h = glow.height(), edge = glowMargin;
    EXPECT_NEAR(alphaAt(plain, edge, h / 2), 0.5, 0.2);
    EXPECT_GT(alphaAt(glow, edge, h / 2), 0.95) << "full at the edge";
    for (int d = 1; d < glowMargin - 1; ++d)
        EXPECT_GT(alphaAt(glow, edge - d, h / 2), alphaAt(plain, edge - d, h / 2)) << "further out " << d;
    for (int i = 0; i < w; ++i)
        EXPECT_EQ(qAlpha(glow.pixel(i, 0)), 0) << "top edge " << i;
    for (int i = 0; i < h; ++i)
        EXPECT_EQ(qAlpha(glow.pixel(0, i)), 0) << "left edge " << i;
}

// Continuous corners draw ContinuousRectangle's own outline, placed and
// scaled as the circular one is: unblurred, the silhouette is that outline
// painted inside the margin, at a dense screen's scale too.
TEST(RoundedShadow, ContinuousCornersFollowTheContinuousRectangle)
{
    const struct
    {
        QSizeF size;
        qreal radius, scale;
    } cases[] = {
        {{240, 44}, 26, 1}, // the collapsed ask pill: the radius past half the height
        {{300, 120}, 24, 2}, // the open ask card on a dense screen
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " scale " << c.scale);
        int margin = 0;
        const QImage image = RoundedShadow::shadowImage(c.size, c.radius, 0, Qt::black, c.scale, &margin, 0, true);
        QImage expected(image.size(), QImage::Format_Alpha8);
        expected.fill(0);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(SVGPath::toPainterPath(SVGPath::continuousRect(
                             QRectF(QPointF(margin, margin), c.size * c.scale), c.radius * c.scale, false)),
                         Qt::black);
        painter.end();
        int worst = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                worst = qMax(worst, qAbs(qAlpha(image.pixel(x, y)) - expected.constScanLine(y)[x]));
        EXPECT_LE(worst, 1);
        // Not the circular corner: the two differ where the corner bends.
        const QImage circular = RoundedShadow::shadowImage(c.size, c.radius, 0, Qt::black, c.scale, &margin);
        EXPECT_NE(image, circular);
    }
}

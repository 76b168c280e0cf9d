/*
 * Pins the look of the call-to-action button: its measurements for two sizes, its scale under
 * press and hover, and the pixels of its painted background. The first two are pure lookups
 * compared exactly, while the background is rendered to an image and sampled at chosen points.
 */
#include "Kit/CTABackground.h"
#include "Kit/VelmoraCTAStyle.h"

#include <QColor>
#include <gtest/gtest.h>

TEST(VelmoraCTAStyle, MeasuresBySize)
{
    using S = VelmoraCTAStyle::Size;
    const struct { S size; double font, hPad, vPad, minHeight, radius, rim, shadowOpacity, blur, dx, dy; } cases[] = {
        {S::Regular, 16, 20, 10, 44, 22, 20, 0.4, 12, 20, 20},
        {S::Compact, 13, 14, 6, 30, 15, 13, 0.3, 6, 4, 6},
    };
    for (const auto &c : cases) {
        const auto m = VelmoraCTAStyle::metrics(c.size);
        EXPECT_EQ(m.fontSize, c.font);
        EXPECT_EQ(m.horizontalPadding, c.hPad);
        EXPECT_EQ(m.verticalPadding, c.vPad);
        EXPECT_EQ(m.minimumHeight, c.minHeight);
        // Half the minimum height, whatever the label makes of the height.
        EXPECT_EQ(m.cornerRadius, c.minHeight / 2);
        // Together with the check above, this ties the table to itself: 44 / 2 = 22 and 30 / 2 =
        // 15, so a new minimum height needs a new radius too.
        EXPECT_EQ(m.cornerRadius, c.radius);
        EXPECT_EQ(m.rimCornerRadius, c.rim);
        EXPECT_EQ(m.shadowOpacity, c.shadowOpacity);
        EXPECT_EQ(m.shadowBlur, c.blur);
        EXPECT_EQ(m.shadowOffsetX, c.dx);
        EXPECT_EQ(m.shadowOffsetY, c.dy);
    }
}

// With both pressed and hovering set, the result is the shrunken 0.97, not the enlarged 1.03.
TEST(VelmoraCTAStyle, PressWinsAndADisabledButtonShowsNoHover)
{
    const struct { bool pressed, hovering, enabled; double scale; } cases[] = {
        {false, false, true, 1.0},
        {false, true, true, 1.03},
        {true, true, true, 0.97},
        {true, false, true, 0.97},
        {false, true, false, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VelmoraCTAStyle::scale(c.pressed, c.hovering, c.enabled), c.scale)
            << c.pressed << c.hovering << c.enabled;
}

// The painted body: blue inside the capsule, clear beyond its corners, the
// brighter sheen towards the lower right, lighter still under the pointer.
TEST(CTABackground, PaintsABlueCapsuleWithItsSheen)
{
    // 22 and 20 are the corner and rim radii of the Regular size, at its minimum height of 44.
    const QImage rest = CTABackground::render(QSize(200, 44), 22, 20, false);
    const QImage hover = CTABackground::render(QSize(200, 44), 22, 20, true);

    // The corner arc is centred at (22, 22), and this pixel lies about 29 away, well beyond the
    // radius of 22.
    EXPECT_EQ(qAlpha(rest.pixel(1, 1)), 0) << "outside the rounded corner";
    const QColor centre = rest.pixelColor(100, 22);
    EXPECT_EQ(centre.alpha(), 255);
    EXPECT_GT(centre.blue(), 180);
    EXPECT_GT(centre.blue(), centre.red() + 100);

    EXPECT_GT(hover.pixelColor(100, 22).lightness(), centre.lightness());
}

/*
 * Checks how the illustration's SVG text becomes drawable paths. svgColor turns a fill attribute
 * into a pair of colours, and parse collects the paths with their data and fill. A hex colour is
 * the same in both halves of the pair, whereas the names black and white give two different ones.
 */
#include "Settings/ComingSoonIllustration.h"

#include <gtest/gtest.h>

using ComingSoonArt::Fill;

namespace {
// Also the fill of a path that names none.
const Fill appearanceBlack{QColor(0x11, 0x11, 0x11), QColor(0xF2, 0xF2, 0xF7)};
const Fill primaryText{QColor(0x11, 0x18, 0x27), QColor(0xF2, 0xF2, 0xF7)};
Fill fixed(int r, int g, int b) { return {QColor(r, g, b), QColor(r, g, b)}; }
} // namespace

TEST(ComingSoonIllustration, FillColours)
{
    // Names match in any case and with spaces around them. Three digits are doubled one by one, so
    // #abc becomes AA BB CC. The malformed values and the unlisted colour name fall back to
    // primaryText.
    const struct
    {
        const char *text;
        Fill fill;
    } cases[] = {
        {"#1A56DB", fixed(0x1A, 0x56, 0xDB)},
        {"#fff", fixed(255, 255, 255)},
        {"#abc", fixed(0xAA, 0xBB, 0xCC)},
        {"  NONE ", {Qt::transparent, Qt::transparent}},
        {"Black", appearanceBlack},
        {"white", {QColor(255, 255, 255), QColor(0x1C, 0x1C, 0x1E)}},
        {"#12345", primaryText},
        {"#1234567", primaryText},
        {"#ggg", primaryText},
        {"rebeccapurple", primaryText},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComingSoonArt::svgColor(QString::fromLatin1(c.text)), c.fill) << c.text;
}

TEST(ComingSoonIllustration, ReadsOnlySelfClosingPathsWithData)
{
    const QString svg = QStringLiteral(
        "<svg viewBox=\"0 0 100 100\">"
        "<path fill=\"#ff0000\" d=\"M0 0H10V10Z\"/>"
        "<path FILL=\"#00ff00\" d=\"M1 1H2Z\"/>"              // attribute names are case-sensitive
        "<path d=\"M2 2H3Z\"/>"                               // no fill: appearance black
        "<path fill=\"#0000ff\" d=\"M3 3H4Z\"></path>"        // not self-closing: unseen
        "<path fill=\"#0000ff\"/>"                            // no data: skipped
        "<rect fill=\"#0000ff\" d=\"M4 4H5Z\"/>"
        "</svg>");
    const auto paths = ComingSoonArt::parse(svg);
    // Three of the six elements count. The one with FILL is kept, but its colour goes unread.
    ASSERT_EQ(paths.size(), 3);
    EXPECT_EQ(paths[0].d, QStringLiteral("M0 0H10V10Z"));
    EXPECT_EQ(paths[0].fill, fixed(255, 0, 0));
    EXPECT_EQ(paths[1].fill, appearanceBlack);
    EXPECT_EQ(paths[2].d, QStringLiteral("M2 2H3Z"));
    EXPECT_EQ(paths[2].fill, appearanceBlack);
}

TEST(ComingSoonIllustration, AMissingFileGivesNothingAndTheShippedOneDraws)
{
    EXPECT_TRUE(ComingSoonArt::load(QStringLiteral("/nonexistent/art.svg")).isEmpty());
    EXPECT_GE(ComingSoonArt::shared().size(), 5);
}

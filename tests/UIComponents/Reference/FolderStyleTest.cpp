/*
 * Pins down the fixed looks of folders: how a colour text becomes a colour, what the colour,
 * symbol and emoji tables contain, and how a tile picks its fill and symbol. The tests call free
 * and static functions, so they need no fixture and can run in any order. The colour table is also
 * compared with the store's palette, which ties the two lists together.
 */
#include "States/FolderStore.h"
#include "Kit/FolderStyle.h"

#include <QSet>
#include <gtest/gtest.h>

// The text is read as one hexadecimal number whose lowest 24 bits are red, green and blue. "FFF"
// is 0x000FFF, hence 0, 15, 255; "12g34" stops at 0x12, hence 18 in blue. Text without leading
// digits gives black.
TEST(FolderStyle, ColorFromHexTable)
{
    const struct
    {
        const char *text;
        int r, g, b;
    } cases[] = {
        {"B59A5B", 181, 154, 91},
        {"b59a5b", 181, 154, 91},
        {"#B59A5B", 181, 154, 91},
        {"   B59A5B", 181, 154, 91},
        {"##B59A5B##", 181, 154, 91},
        {"# #B59A5B # ", 181, 154, 91},
        {"0xB59A5B", 181, 154, 91},
        {"\tB59A5B", 181, 154, 91},        // white space the scanner skips
        {"FFF", 0, 15, 255},               // three digits are a number, not a shorthand
        {"11223344", 34, 51, 68},          // RRGGBBAA: the lowest 24 bits
        {"", 0, 0, 0},
        {"#", 0, 0, 0},
        {"zz12", 0, 0, 0},
        {"12g34", 0, 0, 18},               // reading stops at the first other character
        {"\xe2\x80\x83" "B59A5B", 181, 154, 91}, // any white space before the digits is skipped
        // Past 64 bits the number saturates: all ones, so white.
        {"123456789ABCDEF0123", 255, 255, 255},
        {"00000000000000000000B59A5B", 181, 154, 91}, // leading zeros are not an overflow
    };
    for (const auto &c : cases) {
        const QColor color = folderColorFromHex(QString::fromUtf8(c.text));
        EXPECT_EQ(color.red(), c.r) << c.text;
        EXPECT_EQ(color.green(), c.g) << c.text;
        EXPECT_EQ(color.blue(), c.b) << c.text;
        // Opaque even for eight digits, where the last pair goes to blue and not to alpha.
        EXPECT_EQ(color.alpha(), 255) << c.text;
    }
}

TEST(FolderStyle, TablesAreWhole)
{
    // Same colours in the same order. Position 5 is the colour a folder gets when its file names
    // none.
    EXPECT_EQ(FolderStyle::colors(), FolderStore::palette());
    EXPECT_EQ(FolderStyle::colors().at(5), QStringLiteral("B59A5B"));
    ASSERT_EQ(FolderStyle::symbols().size(), 58);
    EXPECT_EQ(FolderStyle::symbols().at(7), QStringLiteral("folder.fill"));
    EXPECT_EQ(FolderStyle::symbols().last(), QStringLiteral("trophy.fill"));

    const auto &emojis = FolderStyle::emojis();
    ASSERT_EQ(emojis.size(), 77);
    QSet<QString> glyphs;
    int withSelector = 0;
    for (const auto &e : emojis) {
        EXPECT_FALSE(glyphs.contains(e.glyph)) << e.glyph.toStdString();
        glyphs.insert(e.glyph);
        // Counts code points, not UTF-16 units: U+1F4C1 takes two units but is one point. A second
        // point may just be the emoji variation selector, U+FE0F.
        const QList<uint> points = e.glyph.toUcs4();
        if (points.size() == 2) {
            EXPECT_EQ(points.at(1), 0xFE0Fu) << e.glyph.toStdString();
            ++withSelector;
        } else {
            EXPECT_EQ(points.size(), 1) << e.glyph.toStdString();
        }
        // Keywords are kept in lower case with single spaces and none at the ends.
        EXPECT_EQ(e.keywords, e.keywords.toLower());
        EXPECT_FALSE(e.keywords.contains(QStringLiteral("  ")));
        EXPECT_EQ(e.keywords, e.keywords.trimmed());
    }
    EXPECT_EQ(withSelector, 17);
    EXPECT_EQ(emojis.first().glyph, QStringLiteral("\U0001F4C1"));
    EXPECT_EQ(emojis.first().keywords, QStringLiteral("folder file"));
    EXPECT_EQ(emojis.at(25).glyph, QStringLiteral("\u2B50\uFE0F"));
    EXPECT_EQ(emojis.at(25).keywords, QStringLiteral("star favorite"));
    EXPECT_EQ(emojis.last().keywords, QStringLiteral("heart green"));
}

TEST(FolderStyle, TileFillAndSymbol)
{
    // An emoji makes the tile grey whatever the folder's colour; without one the colour is used.
    EXPECT_EQ(FolderTileStyle::fill(QStringLiteral("3B82F6"), QStringLiteral("\U0001F680")), QColor(0xEC, 0xEC, 0xEC));
    EXPECT_EQ(FolderTileStyle::fill(QStringLiteral("3B82F6"), QString()), QColor(0x3B, 0x82, 0xF6));
    EXPECT_EQ(FolderTileStyle::symbol(QString()), QStringLiteral("folder.fill"));
    EXPECT_EQ(FolderTileStyle::symbol(QStringLiteral("star.fill")), QStringLiteral("star.fill"));
}

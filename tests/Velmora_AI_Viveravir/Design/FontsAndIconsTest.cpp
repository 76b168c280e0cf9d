/*
 * Checks the application's fonts and its icon table against the resources built into the program.
 * The font tests share the process-wide font database and nothing here unregisters a face, so
 * tests that need a fresh state skip or compare with a snapshot. Those that need the bundled faces
 * skip when the files are absent. The icon tests render symbols to images and judge them by
 * sampled pixels, and the table's text format is checked with a small table of its own.
 */
#include "Design/AppFonts.h"
#include "Design/IconTable.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QResource>
#include <gtest/gtest.h>

TEST(AppFonts, WeightsMapToTheirFaces)
{
    // ExtraLight and Thin share one face. A weight that matches no named one is not rounded to its
    // neighbour: 450 lies between Normal and Medium, and 0 below Thin, yet both give Regular.
    const struct { int weight; const char *face; } cases[] = {
        {QFont::ExtraLight, "Thin"}, {QFont::Thin, "Thin"},       {QFont::Light, "Light"},
        {QFont::Normal, "Regular"},  {QFont::Medium, "Medium"},   {QFont::DemiBold, "SemiBold"},
        {QFont::Bold, "Bold"},       {QFont::ExtraBold, "Heavy"}, {QFont::Black, "Black"},
        {450, "Regular"},            {0, "Regular"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppFonts::weightName(c.weight), QString::fromLatin1(c.face)) << c.weight;
}

TEST(AppFonts, WithoutRegisteredFacesTheSystemFontTakesTheWeight)
{
    // The whole program may run in one process: once a test has registered
    // the faces there is no unregistered state left to look at.
    if (AppFonts::hasFace(QFont::Normal))
        GTEST_SKIP() << "the faces were registered by an earlier test in this process";
    const QFont f = AppFonts::font(QFont::Bold, 20);
    EXPECT_NE(f.family(), QStringLiteral("Inter"));
    EXPECT_EQ(f.weight(), QFont::Bold);
    EXPECT_EQ(f.pixelSize(), 20);
    const QFont system = QGuiApplication::font();
    // Compared as whole fonts, so a change of size or weight would fail here as well as a change
    // of family.
    EXPECT_EQ(AppFonts::defaultFont(system), system) << "nothing registered: the system font stays";
}

TEST(AppFonts, BundledFacesRegisterOnceAndServeEveryWeight)
{
    for (const QString &file : AppFonts::bundledFiles()) {
        if (!QFile::exists(file))
            GTEST_SKIP() << "the Inter fonts were not found at build time";
    }
    AppFonts::registerBundledFonts();
    // Counted after the first registration, which may itself add the family; the second call must
    // then leave the number alone.
    const int families = QFontDatabase::families().size();
    AppFonts::registerBundledFonts();
    EXPECT_EQ(QFontDatabase::families().size(), families);

    EXPECT_EQ(AppFonts::family(), QStringLiteral("Inter"));
    const QFont medium = AppFonts::font(QFont::Medium, 24);
    // QFontInfo tells which font was really matched, while QFont::family() merely repeats the name
    // that was asked for.
    EXPECT_EQ(QFontInfo(medium).family(), QStringLiteral("Inter"));
    EXPECT_EQ(medium.pixelSize(), 24);
    // A request for 200 comes back as 100, the weight of the Thin face that serves it.
    EXPECT_EQ(AppFonts::font(QFont::ExtraLight, 30).weight(), QFont::Thin);
}

// The faces are registered from the program's own resource pages, which is
// only possible while the resources keep them uncompressed; the renderer
// then opens each face from those same bytes.
TEST(AppFonts, BundledFacesAreReadInPlaceAndOpenForDrawing)
{
    for (const QString &file : AppFonts::bundledFiles()) {
        if (!QFile::exists(file))
            GTEST_SKIP() << "the Inter fonts were not found at build time";
        const QResource resource(file);
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << file.toStdString();
        // An empty resource would pass the compression check too, so the size is checked as well.
        EXPECT_GT(resource.size(), 0) << file.toStdString();
    }
    AppFonts::registerBundledFonts();
    for (const int weight : {int(QFont::Normal), int(QFont::Medium), int(QFont::Bold)}) {
        const QRawFont face = QRawFont::fromFont(AppFonts::font(weight, 24));
        ASSERT_TRUE(face.isValid()) << weight;
        EXPECT_EQ(face.familyName(), QStringLiteral("Inter")) << weight;
        const QList<quint32> glyphs = face.glyphIndexesForString(QStringLiteral("Ag"));
        ASSERT_EQ(glyphs.size(), 2) << weight;
        // Glyph 0 stands for a missing character, so another index shows that the face maps the
        // letter itself.
        EXPECT_NE(glyphs.at(0), 0u) << weight;
        // An outline can be had only if the glyph data is readable, which goes beyond finding the
        // family by name.
        EXPECT_FALSE(face.pathForGlyph(glyphs.at(0)).isEmpty()) << weight;
    }
}

TEST(AppFonts, MonospaceTokenIsFixedPitch)
{
    // With the distribution's face the token names it; without, fontconfig's
    // alias still resolves to a fixed-pitch face.
    const bool dejaVu = QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(AppFonts::monospaceFamily(), dejaVu ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("monospace"));
    for (int weight : {int(QFont::Normal), int(QFont::Bold)}) {
        const QFont f = AppFonts::monospaceFont(weight, 14);
        const QFontInfo info(f);
        EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
        EXPECT_EQ(f.pixelSize(), 14);
        EXPECT_EQ(f.weight(), weight);
        // Fixed pitch in fact, not only in name: narrow and wide letters match.
        const QFontMetricsF metrics(f);
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("WWWW")));
    }
}

class AppFontsFiles : public TempDirTest
{
};

// One file exists but holds no font, and the other is a path this test writes nothing to. Both
// have plausible names, so the name alone must not be enough to register a face.
TEST_F(AppFontsFiles, DamagedOrMissingFilesAreSkipped)
{
    const QString junk = writeFile(QStringLiteral("Inter-Bold.otf"), QByteArray("not a font"));
    // A snapshot, because earlier tests in the process may already have added families.
    const QStringList before = QFontDatabase::families();
    AppFonts::registerFiles({junk, tempFile(QStringLiteral("Inter-Black.otf"))});
    EXPECT_EQ(QFontDatabase::families(), before);
}

namespace {
// Counts pixels more than half opaque, so the faint fringe of antialiasing adds nothing; an alpha
// of exactly 128 is left out.
int opaquePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return n;
}
} // namespace

TEST(IconTable, EverySymbolRendersInItsTint)
{
    // The loop below would pass on an empty table, so a least size is required first.
    ASSERT_GE(IconTable::entries().size(), 40);
    const QColor tint(0x1A, 0x56, 0xDB);
    for (const IconTable::Entry &e : IconTable::entries()) {
        ASSERT_TRUE(QFile::exists(IconTable::resourcePath(e))) << qPrintable(e.symbol);
        const QImage image = IconTable::render(e.symbol, QSize(48, 48), tint);
        ASSERT_FALSE(image.isNull()) << qPrintable(e.symbol);
        EXPECT_GT(opaquePixels(image), 20) << qPrintable(e.symbol);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Partly covered edge pixels are left out, because rounding at low alpha can shift
                // their colour slightly from the tint.
                if (c.alpha() == 255) {
                    ASSERT_EQ(c.rgb(), tint.rgb()) << qPrintable(e.symbol);
                }
            }
    }
}

TEST(IconTable, FilledSymbolsFillAndCutOutTheirInnerMark)
{
    const QColor black(Qt::black);
    // The point lies just below the middle, inside the star's body: painted in the filled symbol,
    // clear in the outlined one.
    EXPECT_GT(qAlpha(IconTable::render(QStringLiteral("star.fill"), QSize(48, 48), black).pixel(24, 26)), 200);
    EXPECT_EQ(qAlpha(IconTable::render(QStringLiteral("star"), QSize(48, 48), black).pixel(24, 26)), 0);
    // The cross of a filled circle is cut out of the disc; the disc is solid
    // between the arms.
    const QImage xmark = IconTable::render(QStringLiteral("xmark.circle.fill"), QSize(48, 48), black);
    // The arms cross at the middle, so it is cut out. The second point lies 14 pixels straight up,
    // above the crossing and still on the disc.
    EXPECT_LT(qAlpha(xmark.pixel(24, 24)), 60);
    EXPECT_GT(qAlpha(xmark.pixel(24, 10)), 200);
    EXPECT_TRUE(IconTable::render(QStringLiteral("no.such.symbol"), QSize(16, 16), black).isNull());
}

TEST(IconTable, TableTextSkipsCommentsAndReadsFillCounts)
{
    // The comment, the empty line and the line without a tab are dropped, leaving three entries.
    // In the third column "all" reads as -1, a missing value as 0 and "2" as 2.
    const QList<IconTable::Entry> e = IconTable::parse("# note\nstar.fill\tstar\tall\n\nx\ty\n broken\nk\tl\t2\n");
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0].filledElements, -1);
    EXPECT_EQ(e[1].filledElements, 0);
    EXPECT_EQ(e[2].filledElements, 2);
}

// Text that names no family follows the application's font: once the brand
// faces are registered that is the brand family at the system's size.
TEST(AppFonts, TheApplicationDefaultIsTheBrandFamily)
{
    // Taken before the default changes, as the later size check needs the font that was in force
    // until then.
    const QFont system = QGuiApplication::font();
    for (const QString &file : AppFonts::bundledFiles()) {
        if (!QFile::exists(file))
            GTEST_SKIP() << "the Inter fonts were not found at build time";
    }
    // Registration has to come first: with no face registered, the default stays the system's
    // font. The new default is not put back, so later tests in the same process see it.
    AppFonts::registerBundledFonts();
    AppFonts::useAsApplicationDefault();
    const QFont app = QGuiApplication::font();
    EXPECT_EQ(QFontInfo(app).family(), QStringLiteral("Inter"));
    EXPECT_EQ(app.pointSizeF(), system.pointSizeF());
    EXPECT_EQ(app.weight(), QFont::Normal);
    EXPECT_EQ(QFontInfo(QFont()).family(), QStringLiteral("Inter")) << "a font that names no family";
}

// Configuration defaults, the scoped bus, the image cache, the full pass's
// dirty ranges and clipping, the caret queries and the table picture.

#include "Styling/ImageEmbedReference.h"
#include "Styling/MarkdownEditorConfiguration.h"
#include "Styling/MarkdownStyler.h"

#include <gtest/gtest.h>

using namespace DazidozeRizova;

namespace {

// Feeds small literal texts, tables and settings to the styling code and compares the answers with
// exact offsets, sizes and counts worked out by hand. Text ranges are written as a start and a
// length, so an expected value such as {2, 8} ends at offset 10. The full pass gets its input from
// fullInput, which points at this shared measurer, while the table tests bring a measurer with
// fixed metrics so that picture sizes can be added up on paper. A provider that counts its calls
// makes the cache's hits and misses visible.
const ProportionalTextMeasurer measurer;

TEST(MarkdownEditorConfiguration, defaultsAreValuesAndHeadingLookupsClamp)
{
    MarkdownEditorConfiguration a = MarkdownEditorConfiguration::defaults();
    // Writes to the local copy only: if defaults() handed out shared state, the next check would
    // read 3 instead of 0.1.
    a.markers.hiddenMarkerFontSize = 3;
    EXPECT_EQ(MarkdownEditorConfiguration::defaults().markers.hiddenMarkerFontSize, 0.1);
    const auto &h = a.headings;
    EXPECT_EQ(h.fontMultiplier(1), 2.0);
    EXPECT_EQ(h.topSpacing(1), 0.35);
    EXPECT_EQ(h.fontMultiplier(6), 0.67);
    // Levels outside the table take the nearest entry: 9 reads as level 6, and 0 below reads as
    // level 1.
    EXPECT_EQ(h.fontMultiplier(9), 0.67);
    EXPECT_EQ(h.topSpacing(0), 0.35);
    // With empty lists there is no entry to clamp to, so the multiplier must fall back to 1.0,
    // which leaves the font size as it is.
    MarkdownEditorConfiguration::HeadingStyle empty{{}, {}};
    EXPECT_EQ(empty.fontMultiplier(2), 1.0);
    // QColor stores its channels as integers, so the alpha is compared with a tolerance.
    EXPECT_NEAR(a.theme.highlightColor.alphaF(), 0.4, 0.01);
    EXPECT_EQ(a.theme.findMatchHighlight, a.theme.findCurrentMatchHighlight);
}

TEST(MarkdownEditorConfiguration, fitsContentHasNoScrollBarAndNoOverscroll)
{
    MarkdownEditorConfiguration c;
    EXPECT_TRUE(c.showsVerticalScroller());
    EXPECT_GT(c.bottomOverscroll(400, 600, 16), 0);
    c.heightBehavior = MarkdownEditorConfiguration::HeightBehavior::fitsContent;
    EXPECT_FALSE(c.showsVerticalScroller());
    EXPECT_EQ(c.bottomOverscroll(400, 600, 16), 0);
    c.heightBehavior = MarkdownEditorConfiguration::HeightBehavior::scrolls;
    // r = (600 − 60) ÷ 340 capped at 1; t = max(40, min(200, 450)) = 200.
    EXPECT_EQ(c.bottomOverscroll(400, 600, 16), 184);
    // The last argument comes off at the end, 200 − 16 = 184 above. Here 50 − 60 is already
    // negative, and the result must stop at 0 rather than go below it.
    EXPECT_EQ(c.bottomOverscroll(400, 50, 16), 0);
}

TEST(MarkdownEditorBus, requestsReachOnlyTheEditorOfTheirScope)
{
    MarkdownEditorBus one, two;
    one.scope = QStringLiteral("editor-1");
    two.scope = QStringLiteral("editor-2");
    // Both buses get the same strings, so only the scope can tell their requests apart.
    for (MarkdownEditorBus *bus : {&one, &two}) {
        (*bus)[MarkdownEditorBus::Name::applyBoldRequest] = QStringLiteral("bold");
        (*bus)[MarkdownEditorBus::Name::findResults] = QStringLiteral("results");
    }
    EXPECT_EQ(one.requestFor(QStringLiteral("bold"), QStringLiteral("editor-1")), MarkdownEditorBus::Name::applyBoldRequest);
    EXPECT_EQ(two.requestFor(QStringLiteral("bold"), QStringLiteral("editor-1")), std::nullopt);
    // A notice is never taken as a request, and an editor without a scope takes none.
    EXPECT_EQ(one.requestFor(QStringLiteral("results"), QStringLiteral("editor-1")), std::nullopt);
    MarkdownEditorBus unscoped;
    unscoped[MarkdownEditorBus::Name::applyBoldRequest] = QStringLiteral("bold");
    EXPECT_EQ(unscoped.requestFor(QStringLiteral("bold"), QString()), std::nullopt);
}

class CountingImages final : public EmbeddedImageProvider {
public:
    std::optional<QImage> image(const EmbeddedImageRequest &request) const override
    {
        // Counted before the name is looked at, so refused requests count too; the check on absent
        // pictures depends on that.
        ++asked;
        if (request.name == u"none.png")
            return std::nullopt;
        // The pixels are left uninitialised, which is enough because only the presence of a
        // picture is checked.
        return QImage(4, 4, QImage::Format_ARGB32);
    }
    QVariant fingerprint() const override { return version; }
    // Mutable because image() is const and still has to count.
    mutable int asked = 0;
    int version = 1;
};

TEST(EmbeddedImageCache, asksOncePerPictureUntilTheFingerprintChanges)
{
    // The test keeps its own pointer to the provider so it can read the count and change the
    // version after the services hold it.
    auto images = std::make_shared<CountingImages>();
    MarkdownEditorServices services;
    services.images = images;
    EmbeddedImageCache cache;
    const auto a = *ImageEmbedReference::fromInnerText(u"a.png|0f8fad5b-d9cb-469f-a165-70867728950e");
    // Differs from the first reference in name, width and the letter case of the identifier, and
    // must still find the same entry.
    const auto b = *ImageEmbedReference::fromInnerText(u"b.png|0F8FAD5B-D9CB-469F-A165-70867728950E|40");
    EXPECT_TRUE(cache.image(a, services));
    EXPECT_TRUE(cache.image(a, services));
    EXPECT_TRUE(cache.image(b, services)); // same identifier: one entry
    EXPECT_EQ(images->asked, 1);
    const auto none = *ImageEmbedReference::fromInnerText(u"none.png");
    EXPECT_FALSE(cache.image(none, services));
    EXPECT_FALSE(cache.image(none, services)); // absent answers are not kept
    // One question for the shared identifier plus two for the absent picture.
    EXPECT_EQ(images->asked, 3);
    // A new fingerprint makes the stored picture stale, so the next lookup asks a fourth time.
    images->version = 2;
    EXPECT_TRUE(cache.image(a, services));
    EXPECT_EQ(images->asked, 4);
}

TEST(CodeBlockLanguage, fromTheOpeningFence)
{
    // The first fence has spaces around its language, which must be trimmed; the second names none
    // and must give no value rather than an empty string.
    const QString text = QStringLiteral("``` py \nx\n```\n\n```\ny\n```");
    const QList<MarkdownToken> tokens = parseDocumentCached(text);
    QList<std::optional<QString>> languages;
    for (const MarkdownToken &t : tokens)
        if (t.kind == MarkdownTokenKind::codeBlock)
            languages.append(codeBlockLanguage(t, text));
    ASSERT_EQ(languages.size(), 2);
    EXPECT_EQ(languages[0], QStringLiteral("py"));
    EXPECT_EQ(languages[1], std::nullopt);
}

FullStylingInput fullInput(const QString &text, QList<TextRange> dirty)
{
    FullStylingInput in;
    in.text = text;
    in.dirtyRanges = std::move(dirty);
    in.fontName = QStringLiteral("Body");
    in.fontSize = 10;
    // A plain pointer, valid after this function returns because the measurer lives at namespace
    // scope.
    in.measurer = &measurer;
    return in;
}

TEST(FullStyling, cleansDirtyRangesAndClipsRunsToThem)
{
    // The empty range, the one starting below zero and the repeated one are dropped, leaving a
    // single {2, 4}.
    EXPECT_EQ(cleanedDirtyRanges({{5, 0}, {-1, 3}, {2, 4}, {2, 4}}), (QList<TextRange>{{2, 4}}));
    const QString text = QStringLiteral("**bold** plain\n\nnext **b**");
    const FullStylingResult none = applyFullStyling(fullInput(text, {}));
    EXPECT_TRUE(none.applied.isEmpty());
    EXPECT_TRUE(none.typingAttributes.font.has_value());

    // Only the first paragraph is restyled, and only within [0, 6).
    const FullStylingResult result = applyFullStyling(fullInput(text, {{0, 6}}));
    // The bold span covers [0, 8), so its runs have to be cut at 6. This loop would also pass with
    // no runs; the lookups after it show that styling took place.
    for (const AttributeRun &run : result.applied)
        EXPECT_TRUE((TextRange{0, 6}).contains(run.range));
    EXPECT_TRUE(attributesAt(result.applied, 3).font->bold);
    EXPECT_EQ(attributesAt(result.applied, 0).font->pointSize, 0.1); // hidden "**"
}

TEST(FullStyling, aLaterRunWinsOnSharedCharacters)
{
    Attributes red, blue;
    red.foreground = QColor(Qt::red);
    blue.foreground = QColor(Qt::blue);
    red.underline = 1;
    // Red covers [0, 4) and blue [2, 6). At offset 3 both apply, and merging goes attribute by
    // attribute: blue replaces the colour, but red's underline stays because blue sets none.
    const AttributeRuns runs{{{0, 4}, red}, {{2, 4}, blue}};
    EXPECT_EQ(attributesAt(runs, 1).foreground, QColor(Qt::red));
    EXPECT_EQ(attributesAt(runs, 3).foreground, QColor(Qt::blue));
    EXPECT_EQ(attributesAt(runs, 3).underline, 1);
}

TEST(CaretQueries, bulletTaskAndRule)
{
    const QString task = QStringLiteral("- [ ] word");
    // The range leaves out the space after "]", yet a caret at its end, offset 5, still counts as
    // on the checkbox.
    EXPECT_EQ(MarkdownStyler::activeTaskCheckboxRange(5, task), (TextRange{0, 5}));
    EXPECT_EQ(MarkdownStyler::activeTaskCheckboxRange(6, task), std::nullopt);
    const QString bullet = QStringLiteral("- word");
    EXPECT_EQ(MarkdownStyler::activeBulletMarkerRange(1, bullet), (TextRange{0, 2}));
    // Unlike the checkbox, the bullet's range excludes its end: a caret at 2 is already at the
    // word.
    EXPECT_EQ(MarkdownStyler::activeBulletMarkerRange(2, bullet), std::nullopt);
    EXPECT_EQ(MarkdownStyler::activeBulletMarkerRange(1, QStringLiteral("- [x] a")), std::nullopt);
    const QString rule = QStringLiteral("a\n  ***  \nb");
    // The line starts at 2 and the range takes in its outer spaces and line break: 2 + 3 + 2 + 1 =
    // 8.
    EXPECT_EQ(MarkdownStyler::activeThematicBreakRange(4, rule), (TextRange{2, 8}));
    EXPECT_EQ(MarkdownStyler::activeThematicBreakRange(4, QStringLiteral("- - -")), std::nullopt);
    // A caret beyond the text gives no range.
    EXPECT_EQ(MarkdownStyler::activeThematicBreakRange(99, rule), std::nullopt);
}

// Cells measure 10 points a character, lines are 15 high (ascender 12,
// descender −3).
class GridMeasurer final : public TextMeasurer {
public:
    qreal ascender(const FontSpec &) const override { return 12; }
    // Negative because it lies below the baseline, so the line height is 12 − (−3) + 0 = 15.
    qreal descender(const FontSpec &) const override { return -3; }
    qreal leading(const FontSpec &) const override { return 0; }
    // The fraction makes rounding up visible: three characters measure 30.3 and need a column of
    // 31.
    qreal width(QStringView text, const FontSpec &) const override { return text.size() * 10.1; }
    bool hasFamily(const QString &) const override { return true; }
};

TEST(TableImage, geometryFollowsTheWidestCellsAndDrawsAtTheDeviceRatio)
{
    const GridMeasurer grid;
    const MarkdownTable table{{QStringLiteral("abc"), QStringLiteral("b")},
                              {MarkdownTable::Alignment::left, MarkdownTable::Alignment::right},
                              {{QStringLiteral("1"), QString()}}};
    const MarkdownEditorTheme theme = MarkdownEditorTheme::light();
    // Column widths ceil(30.3) = 31 and the minimum 16: 1 + 31 + 24 + 1 and
    // so on, 98 wide; rows 15 + 12 high with a line between: 57.
    const auto picture = MarkdownStyler::renderTableImage(table, FontSpec{}, theme, QColor(), NoOpLatexRenderer(), grid);
    // Across: 1 + 31 + 24 + 1 + 16 + 24 + 1 = 98, where "b" needs only 11 and is raised to the
    // minimum. Down: 1 + 27 + 1 + 27 + 1 = 57.
    EXPECT_EQ(picture->size(), QSizeF(98, 57));
    const QImage image = picture->image(2);
    EXPECT_EQ(image.size(), QSize(196, 114));
    // The outer border and the grid lines are drawn, the cell interior of
    // the body row's empty cell is not.
    EXPECT_GT(qAlpha(image.pixel(0, 50)), 0);
    // The line between the columns spans points 56 to 57, which at ratio 2 are pixels 112 and 113.
    EXPECT_GT(qAlpha(image.pixel(2 * 57 - 1, 50)), 0);
    // Point (80, 45) lies in the right column, which starts at 57, and in the body row, which
    // starts at 29.
    EXPECT_EQ(qAlpha(image.pixel(2 * 80, 2 * 45)), 0);
    // The header row is tinted.
    EXPECT_GT(qAlpha(image.pixel(2 * 90, 2 * 10)), 0);
}

TEST(TableImage, oneColumnHasNoInnerLineAndNoRowsMeansOneRow)
{
    const GridMeasurer grid;
    const MarkdownTable table{{QString()}, {MarkdownTable::Alignment::left}, {}};
    const auto picture = MarkdownStyler::renderTableImage(table, FontSpec{}, MarkdownEditorTheme::light(), QColor(),
                                                          NoOpLatexRenderer(), grid);
    // Only the two outer borders add to the single column's width, and the header row alone gives
    // 1 + 27 + 1 = 29 in height.
    EXPECT_EQ(picture->size(), QSizeF(1 + 16 + 24 + 1, 27 + 2));
    EXPECT_EQ(picture->image(1).size(), QSize(42, 29));
}

} // namespace

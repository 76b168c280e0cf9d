/*
 * Checks the state and sample data behind the update notice and the What's New cards, with no view
 * loaded. Several tests are tables: a local array pairs inputs with expected results, and one loop
 * runs the same checks over every row. The AppUpdateState tests also step one object through
 * apply, setBannerStyle and dismiss, so the order of those calls matters to each expectation. The
 * carousel tests drive a WhatsNewCarousel with setCount and advance and count its close requests
 * with a QSignalSpy.
 */
#include "Foundation/AppInfo.h"
#include "States/AppUpdateState.h"
#include "WhatsNew/WhatsNewBannerPicture.h"
#include "WhatsNew/WhatsNewCarousel.h"
#include "WhatsNew/WhatsNewSamples.h"

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Style = AppUpdateState::WhatsNewStyle;
using Variant = AppUpdateState::BannerVariant;
using UpdateSample = AppUpdateState::Sample;

// bannerVariant gets the update and the style as arguments, so the table needs no state object.
// The toolbar chip is one variant for both severities, while the thin strip and the gentle card
// each split into optional and required.
TEST(UpdateBannerVariant, FollowsTheUpdateAndTheStyleOnly)
{
    const auto optional = AppUpdateState::sampleContent(UpdateSample::optional);
    const auto required = AppUpdateState::sampleContent(UpdateSample::required);
    const struct
    {
        std::optional<AppUpdateState::UpdateInfo> update;
        AppUpdateState::BannerStyle style;
        Variant variant;
    } cases[] = {
        {std::nullopt, AppUpdateState::BannerStyle::thinStrip, Variant::none},
        {std::nullopt, AppUpdateState::BannerStyle::toolbarChip, Variant::none},
        {optional, AppUpdateState::BannerStyle::toolbarChip, Variant::toolbarChip},
        {required, AppUpdateState::BannerStyle::toolbarChip, Variant::toolbarChip},
        {optional, AppUpdateState::BannerStyle::thinStrip, Variant::thinStripOptional},
        {required, AppUpdateState::BannerStyle::thinStrip, Variant::thinStripRequired},
        {optional, AppUpdateState::BannerStyle::gentleCard, Variant::gentleCardOptional},
        {required, AppUpdateState::BannerStyle::gentleCard, Variant::gentleCardRequired},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppUpdateState::bannerVariant(c.update, c.style), c.variant) << int(c.variant);

    // The banner ignores a dismissal; only its host reads showsBanner.
    AppUpdateState state(AppInfo(QJsonObject{}, QProcessEnvironment()));
    // Attached before the first apply, so it sees the variant leave none and then become
    // thinStripOptional. The dismissal changes showsBanner but not the variant, which keeps the
    // count at 2.
    QSignalSpy variantChanges(&state, &AppUpdateState::bannerVariantChanged);
    state.apply(UpdateSample::optional);
    state.setBannerStyle(AppUpdateState::BannerStyle::thinStrip);
    state.dismiss();
    EXPECT_EQ(state.bannerVariant(), Variant::thinStripOptional);
    EXPECT_FALSE(state.showsBanner());
    EXPECT_EQ(variantChanges.count(), 2);
}

TEST(UpdateBannerVariant, Texts)
{
    AppUpdateState state(AppInfo(QJsonObject{}, QProcessEnvironment()));
    EXPECT_EQ(state.readyTitle(), QString());
    state.apply(UpdateSample::optional);
    EXPECT_EQ(state.readyTitle(), QStringLiteral("Version 1.4.0 is ready"));
    EXPECT_EQ(state.downloadText(), QStringLiteral("84 MB"));
    // Hand-made info lets the test choose a four-digit size, where a locale-aware number format
    // could put a separator.
    state.setAvailable(AppUpdateState::UpdateInfo{QStringLiteral("1.4.0"), AppUpdateState::Severity::required, QStringLiteral("Update to keep using Velmora"), 1200});
    EXPECT_EQ(state.downloadText(), QStringLiteral("1200 MB")) << "no thousands separator";
    EXPECT_EQ(state.requiredDetail(), QStringLiteral("Update to keep using Velmora \u00B7 1200 MB"));
}

// The chip needs an update, the toolbarChip style and a notice that has not been put away. The
// steps change one condition at a time, so a failing line points to the one that broke.
TEST(UpdateToolbarChip, ShowsForAWantedNoticeInItsStyle)
{
    AppUpdateState state(AppInfo(QJsonObject{}, QProcessEnvironment()));
    state.setBannerStyle(AppUpdateState::BannerStyle::toolbarChip);
    EXPECT_FALSE(state.showsChip()) << "no update";
    state.apply(UpdateSample::optional);
    EXPECT_TRUE(state.showsChip());
    state.setBannerStyle(AppUpdateState::BannerStyle::gentleCard);
    EXPECT_FALSE(state.showsChip()) << "the banner shows instead";
    state.setBannerStyle(AppUpdateState::BannerStyle::toolbarChip);

    // Later in the popover: put away for this run.
    QSignalSpy chipChanges(&state, &AppUpdateState::chipChanged);
    state.dismiss();
    EXPECT_FALSE(state.showsChip());
    EXPECT_GE(chipChanges.count(), 1);

    // The dismissal of the optional notice does not carry over to the required one, and a new
    // dismiss has no effect on it either.
    state.apply(UpdateSample::required);
    state.dismiss();
    EXPECT_TRUE(state.showsChip()) << "a required notice cannot be put away";
}

// The rows stand in the order in which styles() lists them. Width 0 marks a layout card, hence the
// comparison with width == 0: cornerPopover has 326 and is not one, grid has 0 and is.
TEST(WhatsNewStyles, TitlesAndChromeWidths)
{
    const struct
    {
        Style style;
        const char *title;
        int width;
    } cases[] = {
        {Style::carousel, "Carousel", 380},         {Style::heroList, "Hero + list", 380},
        {Style::cornerPopover, "Corner popover", 326}, {Style::centeredList, "Centered list", 440},
        {Style::grid, "2\u00D72 grid", 0},          {Style::timeline, "Timeline", 0},
        {Style::tintedCards, "Tinted feature cards", 0}, {Style::compactList, "Compact list", 0},
        {Style::loom, "List + live preview", 0},    {Style::heroSpotlight, "Hero spotlight", 0},
        {Style::screenshotList, "Screenshot + list", 0}, {Style::darkPromo, "Dark promo", 0},
    };
    const QVariantList styles = WhatsNewSamples::styles();
    // Asserted, because the loop reads styles up to index 11 and a shorter list must end the test
    // here.
    ASSERT_EQ(styles.size(), 12);
    for (qsizetype i = 0; i < 12; ++i) {
        const auto &c = cases[i];
        EXPECT_EQ(AppUpdateState::title(c.style), QString::fromUtf8(c.title));
        EXPECT_EQ(WhatsNewSamples::chromeWidth(c.style), c.width) << c.title;
        EXPECT_EQ(AppUpdateState::isLayoutCard(c.style), c.width == 0) << c.title;
        EXPECT_EQ(styles[i].toMap().value(QStringLiteral("style")).toInt(), int(c.style));
    }
}

// layoutFeatures cuts the sample list: index 2, Google Calendar sync, stays, while index 3, UI/UX
// improvements, falls away. Sizes are asserted before the lists are indexed.
TEST(WhatsNewSamples, ListsAndTheirRules)
{
    const auto &samples = WhatsNewSamples::sampleFeatures();
    ASSERT_EQ(samples.size(), 4);
    EXPECT_EQ(WhatsNewSamples::sampleFeatures()[0].id, samples[0].id) << "made once per process";
    EXPECT_EQ(samples[3].title, QStringLiteral("UI/UX improvements"));

    const auto layout = WhatsNewSamples::layoutFeatures(samples);
    ASSERT_EQ(layout.size(), 3) << "the first three of four";
    EXPECT_EQ(layout[2].title, QStringLiteral("Google Calendar sync"));
    EXPECT_EQ(WhatsNewSamples::layoutFeatures(samples.mid(0, 2)).size(), 2) << "a shorter list whole";
    EXPECT_TRUE(WhatsNewSamples::layoutFeatures({}).isEmpty());

    // The list with live preview: the samples' titles over the short blurbs.
    const QVariantList loom = WhatsNewSamples::loomRows();
    ASSERT_EQ(loom.size(), 3);
    // Titles and blurbs have different sources, so both are checked per row; a shift in one list
    // would pair a title with its neighbour's blurb.
    EXPECT_EQ(loom[1].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Live transcript"));
    EXPECT_EQ(loom[1].toMap().value(QStringLiteral("blurb")).toString(), QStringLiteral("Every word on screen in real time."));
    EXPECT_EQ(loom[2].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Google Calendar sync"));
    EXPECT_EQ(loom[2].toMap().value(QStringLiteral("blurb")).toString(), QStringLiteral("Every meeting ready to record on time."));

    // Only the exact name is the drawn star.
    const QVariantList shortList = WhatsNewSamples::shortList();
    EXPECT_TRUE(shortList[0].toMap().value(QStringLiteral("sparkle")).toBool());
    EXPECT_FALSE(shortList[1].toMap().value(QStringLiteral("sparkle")).toBool());
    EXPECT_EQ(WhatsNewSamples::screenshotRows().size(), 4);
}

// Only the first character may change, and only if it has a lower case, so 3D views keeps its
// capitals. U+10400 takes two UTF-16 units in a QString; lowering the first unit alone would
// change nothing, so the whole code point must be converted to U+10428.
TEST(WhatsNewSamples, LowercasedFirstLetter)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"", ""},
        {"Every word on screen in real time.", "every word on screen in real time."},
        {"\u00C9mile wrote it", "\u00E9mile wrote it"},
        {"3D views", "3D views"},
        {"#1 Fan", "#1 Fan"},
        {"\U00010400x", "\U00010428x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WhatsNewSamples::lowercasedFirst(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(WhatsNewSamples::compactRows()[0].toMap().value(QStringLiteral("blurb")).toString(),
              QStringLiteral("summarize with ChatGPT, Claude, or Perplexity."));
}

// The line is chosen by the exact title. The lower-case ask ai and the empty title match no entry
// of their own and get the same line as Google Calendar sync.
TEST(WhatsNewSamples, DarkPromoSecondLine)
{
    const struct
    {
        const char *title;
        const char *line;
    } cases[] = {
        {"Ask AI", "Summarize with ChatGPT, Claude, or Perplexity."},
        {"Live transcript", "Every word on screen in real time."},
        {"Google Calendar sync", "Meetings ready to record on time."},
        {"ask ai", "Meetings ready to record on time."},
        {"", "Meetings ready to record on time."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WhatsNewSamples::darkPromoSecondLine(QString::fromUtf8(c.title)), QString::fromUtf8(c.line)) << c.title;
    EXPECT_EQ(WhatsNewSamples::darkPromoRows().size(), 3);
}

TEST(WhatsNewSamples, BannerImageOrPlaceholder)
{
    EXPECT_FALSE(WhatsNewSamples::bannerImage().isEmpty()) << "the build carries its picture";
    QTemporaryDir dir;
    EXPECT_TRUE(WhatsNewSamples::bannerImageAt(dir.filePath(QStringLiteral("missing.png"))).isEmpty());
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    // Asserted, because without a file on disk the last check would only repeat the missing-file
    // case.
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    // Closing flushes the buffered bytes, so the file read back holds the text and is not empty.
    junk.close();
    EXPECT_TRUE(WhatsNewSamples::bannerImageAt(junk.fileName()).isEmpty());
}

// coverSource returns the part of the picture to draw: the picture is scaled until it covers the
// slot, and the overhang is cut equally from both ends.
TEST(WhatsNewBannerPicture, CoversTheSlotAndCropsTheLongerAxis)
{
    EXPECT_FALSE(WhatsNewBannerPicture::picture().isNull());
    EXPECT_EQ(WhatsNewBannerPicture::picture().cacheKey(), WhatsNewBannerPicture::picture().cacheKey()) << "decoded once";
    const QSizeF slot(320, 180);
    // A wide picture loses its sides, a tall one its top and bottom.
    EXPECT_EQ(WhatsNewBannerPicture::coverSource({640, 180}, slot), QRectF(160, 0, 320, 180));
    // The width needs a scale of 2 to get from 160 to 320, so 180 / 2 = 90 rows are used, starting
    // at (180 - 90) / 2 = 45. The 640 by 180 picture above keeps its scale and starts at (640 -
    // 320) / 2 = 160.
    EXPECT_EQ(WhatsNewBannerPicture::coverSource({160, 180}, slot), QRectF(0, 45, 160, 90));
    EXPECT_EQ(WhatsNewBannerPicture::coverSource({640, 360}, slot), QRectF(0, 0, 640, 360));
    EXPECT_TRUE(WhatsNewBannerPicture::coverSource({}, slot).isEmpty());
}

// Before the last page advance moves on by one; on the last page it emits closeRequested and
// stays. With four pages, three calls go from index 0 to 3 and the fourth asks to close; with one
// page the first call does.
TEST(WhatsNewCarousel, PagesThroughTheFeatures)
{
    const struct
    {
        int count;
        int nexts;              // Next presses before Done shows
        const char *firstCounter;
    } cases[] = {
        {1, 0, "1 of 1 \u00B7 New in 1.4.0"},
        {4, 3, "1 of 4 \u00B7 New in 1.4.0"},
    };
    for (const auto &c : cases) {
        WhatsNewCarousel carousel;
        carousel.setVersion(QStringLiteral("1.4.0"));
        carousel.setCount(c.count);
        QSignalSpy closes(&carousel, &WhatsNewCarousel::closeRequested);
        EXPECT_EQ(carousel.counterText(), QString::fromUtf8(c.firstCounter));
        for (int i = 0; i < c.nexts; ++i) {
            EXPECT_FALSE(carousel.onLastPage()) << "Skip shows on page " << i + 1;
            EXPECT_EQ(carousel.nextTitle(), QStringLiteral("Next"));
            carousel.advance();
        }
        EXPECT_EQ(carousel.shownIndex(), c.count - 1);
        EXPECT_TRUE(carousel.onLastPage());
        EXPECT_EQ(carousel.nextTitle(), QStringLiteral("Done"));
        EXPECT_EQ(closes.count(), 0);
        carousel.advance();
        carousel.advance();
        EXPECT_EQ(closes.count(), 2) << "Done twice closes twice";
        EXPECT_EQ(carousel.index(), c.count - 1) << "and stays on the last page";
    }
}

// shownIndex stays within the current count. Three advances reach index 3; once the count drops to
// 2, the page shown is 1 and the counter reads 2 of 2.
TEST(WhatsNewCarousel, ShortenedAndEmptyListsStayInside)
{
    WhatsNewCarousel carousel;
    carousel.setVersion(QStringLiteral("1.4.0"));
    carousel.setCount(4);
    carousel.advance();
    carousel.advance();
    carousel.advance();
    carousel.setCount(2);
    EXPECT_EQ(carousel.shownIndex(), 1);
    EXPECT_EQ(carousel.counterText(), QStringLiteral("2 of 2 \u00B7 New in 1.4.0"));
    EXPECT_TRUE(carousel.onLastPage());

    // An empty list still offers a way out: the button says Done and one press asks to close.
    // Callers must check for -1 before they read a page.
    carousel.setCount(0);
    EXPECT_EQ(carousel.shownIndex(), -1) << "no page to read";
    EXPECT_EQ(carousel.counterText(), QString());
    EXPECT_EQ(carousel.nextTitle(), QStringLiteral("Done"));
    QSignalSpy closes(&carousel, &WhatsNewCarousel::closeRequested);
    carousel.advance();
    EXPECT_EQ(closes.count(), 1);

    WhatsNewCarousel empty;
    EXPECT_EQ(empty.shownIndex(), -1);
    EXPECT_TRUE(empty.onLastPage());
}

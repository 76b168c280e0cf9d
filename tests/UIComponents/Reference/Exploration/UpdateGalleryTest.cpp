/*
 * Checks the chips, buttons and status line of the update gallery together with the update state
 * they act on. The gallery functions are static and work from plain values, so they are tested
 * with tables. The state tests connect to its change signals and compare their order or number
 * after each action, because a listener sees the steps in between and not just the end result.
 */
#include "Foundation/AppInfo.h"
#include "States/AppUpdateState.h"
#include "ExploreBanners/UpdateGallery.h"

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

using Sample = AppUpdateState::Sample;
using Style = AppUpdateState::BannerStyle;

namespace {
// Empty JSON and an empty environment keep the state independent of the machine the tests run on.
// The tests share it as a constant.
const AppInfo noInfo(QJsonObject{}, QProcessEnvironment());
}

TEST(UpdateGallery, ChipsAndTheStatusLine)
{
    QStringList styleTitles;
    for (const QVariant &chip : UpdateGallery::styleChips())
        styleTitles << chip.toMap().value(QStringLiteral("title")).toString();
    EXPECT_EQ(styleTitles, (QStringList{QStringLiteral("Thin strip"), QStringLiteral("Gentle card"), QStringLiteral("Toolbar chip")}));
    QStringList stateTitles;
    for (const QVariant &chip : UpdateGallery::stateChips())
        stateTitles << chip.toMap().value(QStringLiteral("title")).toString();
    EXPECT_EQ(stateTitles, (QStringList{QStringLiteral("Optional"), QStringLiteral("Required"), QStringLiteral("Clear")}));

    // Exactly one state chip reads as chosen, whatever the state.
    const struct
    {
        bool hasUpdate;
        bool required;
        Sample active;
        Style style;
        const char *currently;
    } table[] = {
        {false, false, Sample::none, Style::gentleCard, "Currently: up to date \u2014 no banner showing."},
        {false, true, Sample::none, Style::toolbarChip, "Currently: up to date \u2014 no banner showing."},
        {true, false, Sample::optional, Style::toolbarChip, "Currently showing: Optional \u00B7 Toolbar chip."},
        {true, true, Sample::required, Style::thinStrip, "Currently showing: Required \u00B7 Thin strip."},
        {true, false, Sample::optional, Style::gentleCard, "Currently showing: Optional \u00B7 Gentle card."},
    };
    for (const auto &row : table) {
        // Asks all three samples for each row, so a second active chip fails as surely as a
        // missing one.
        for (const Sample s : {Sample::optional, Sample::required, Sample::none})
            EXPECT_EQ(UpdateGallery::stateChipActive(s, row.hasUpdate, row.required), s == row.active) << row.currently;
        EXPECT_EQ(UpdateGallery::currentlyText(row.hasUpdate, row.required, row.style), QString::fromUtf8(row.currently));
    }
}

TEST(UpdateGallery, AStateChipUndismissesBeforeItOffersTheUpdate)
{
    AppUpdateState state(noInfo);
    QStringList writes;
    // The three handlers append to one list, which keeps the order across different signals;
    // separate counters would lose it.
    QObject::connect(&state, &AppUpdateState::dismissedThisSessionChanged, [&] { writes << QStringLiteral("dismissed"); });
    QObject::connect(&state, &AppUpdateState::availableChanged, [&] { writes << QStringLiteral("available"); });
    QObject::connect(&state, &AppUpdateState::bannerStyleChanged, [&] { writes << QStringLiteral("style"); });

    state.apply(Sample::optional);
    state.dismiss();
    // The precondition for the next step: the banner must really be hidden, or the following apply
    // would have no dismissal to undo.
    ASSERT_FALSE(state.showsBanner());
    writes.clear();
    // "Required" after a dismissal: the flag first, then the update.
    state.apply(Sample::required);
    // In the reverse order, a listener to the second signal's change would meet the new update
    // while the old dismissal still hides the banner.
    EXPECT_EQ(writes, (QStringList{QStringLiteral("dismissed"), QStringLiteral("available")}));
    EXPECT_TRUE(state.showsBanner());
    // A style chip writes the style alone and keeps the dismissal.
    state.apply(Sample::optional);
    state.dismiss();
    writes.clear();
    state.setBannerStyle(Style::thinStrip);
    EXPECT_EQ(writes, (QStringList{QStringLiteral("style")}));
    EXPECT_TRUE(state.dismissedThisSession());
    // The status line is given the update flags and the style but not the dismissal, so its text
    // is the same before and after a dismiss.
    EXPECT_EQ(UpdateGallery::currentlyText(state.hasUpdate(), state.isRequired(), state.bannerStyle()),
              QStringLiteral("Currently showing: Optional \u00B7 Thin strip."));
    // "Clear" resets the flag too.
    state.apply(Sample::none);
    // The next update then starts from a state without a leftover dismissal.
    EXPECT_FALSE(state.dismissedThisSession());
    EXPECT_FALSE(state.hasUpdate());
}

TEST(UpdateGallery, ShowButtonsSetAndKeepTheStyle)
{
    QStringList labels;
    QList<int> styles;
    for (const QVariant &button : UpdateGallery::showButtons()) {
        labels << button.toMap().value(QStringLiteral("label")).toString();
        styles << button.toMap().value(QStringLiteral("style")).toInt();
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Show carousel"), QStringLiteral("Show hero + list"), QStringLiteral("Show corner popover"), QStringLiteral("Show centered list")}));
    // The buttons carry the style as an int, so these four numbers and their order have to stay in
    // step with the labels above.
    EXPECT_EQ(styles, (QList<int>{0, 1, 2, 3}));

    AppUpdateState state(noInfo);
    // A plain counter is enough here, since one signal covers opening, replacing and closing the
    // preview.
    int changes = 0;
    QObject::connect(&state, &AppUpdateState::whatsNewPreviewChanged, [&] { ++changes; });
    state.previewWhatsNew(AppUpdateState::WhatsNewStyle::carousel);
    // Pressed again: the same value, nothing toggles off.
    state.previewWhatsNew(AppUpdateState::WhatsNewStyle::carousel);
    EXPECT_TRUE(state.hasWhatsNewPreview());
    // The repeated press is not signalled, so a listener does not rebuild a preview that is
    // already open.
    EXPECT_EQ(changes, 1);
    // Another style replaces the shown one.
    state.previewWhatsNew(AppUpdateState::WhatsNewStyle::cornerPopover);
    EXPECT_EQ(state.whatsNewPreviewStyle(), AppUpdateState::WhatsNewStyle::cornerPopover);
    state.closeWhatsNewPreview();
    EXPECT_FALSE(state.hasWhatsNewPreview());
    // Three changes in all: the carousel opens, the corner popover replaces it without a close in
    // between, and the preview closes.
    EXPECT_EQ(changes, 3);
}

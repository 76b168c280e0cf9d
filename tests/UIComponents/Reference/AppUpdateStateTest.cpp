/*
 * Tests the update banner's state, the raw values and titles of its styles, and the kinds of
 * feedback with their mock sender. An AppUpdateState is built from a made-up information list, is
 * given an offer through apply() or setAvailable(), and is then asked what it shows before and
 * after dismiss(). The two entry points differ: apply() starts a fresh offer, while setAvailable()
 * leaves an earlier dismissal in force. The feedback test runs its sender on a stepped clock, so
 * no real time passes.
 */
#include "Feedback/FeedbackSender.h"
#include "Feedback/FeedbackSubmission.h"
#include "Foundation/AppInfo.h"
#include "States/AppUpdateState.h"
#include "support/MeetingDetectionFakes.h"

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <gtest/gtest.h>

using UpdateSample = AppUpdateState::Sample;

namespace {
// A default QProcessEnvironment is empty, so variables set on the machine running the tests cannot
// reach the result.
AppInfo infoWith(const QJsonObject &values) { return AppInfo(values, QProcessEnvironment()); }
} // namespace

TEST(AppUpdateState, VersionFromTheInformationList)
{
    EXPECT_EQ(AppUpdateState(infoWith({{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("2.1.0")}})).currentVersion(), QStringLiteral("2.1.0"));
    // A missing version is shown as an em dash, and so is one of the wrong type: the number 3
    // below is not turned into "3".
    EXPECT_EQ(AppUpdateState(infoWith({})).currentVersion(), QStringLiteral("\u2014"));
    EXPECT_EQ(AppUpdateState(infoWith({{QStringLiteral("CFBundleShortVersionString"), 3}})).currentVersion(), QStringLiteral("\u2014"));
}

TEST(AppUpdateState, ShowsBannerAndDismissTable)
{
    const struct
    {
        UpdateSample sample;
        // A required update cannot be waved away, so its row alone expects the banner to stay.
        bool showsAfterDismiss;
    } cases[] = {
        {UpdateSample::none, false},
        {UpdateSample::optional, false},
        {UpdateSample::required, true},
    };
    for (const auto &c : cases) {
        AppUpdateState state(infoWith({}));
        state.apply(c.sample);
        EXPECT_EQ(state.showsBanner(), c.sample != UpdateSample::none) << int(c.sample);
        state.dismiss();
        EXPECT_EQ(state.showsBanner(), c.showsAfterDismiss) << int(c.sample);
        // Dismissing is recorded even when nothing is on offer, but not for a required update.
        EXPECT_EQ(state.dismissedThisSession(), c.sample != UpdateSample::required) << int(c.sample);
        // A new sample starts undismissed.
        state.apply(c.sample);
        EXPECT_EQ(state.showsBanner(), c.sample != UpdateSample::none) << int(c.sample);
    }

    // Dismissed with nothing on offer: a later optional update stays hidden,
    // a required one shows.
    AppUpdateState state(infoWith({}));
    state.dismiss();
    // The dismissal from the line above still counts here, because setAvailable() does not reset
    // it as apply() does in the table.
    state.setAvailable(AppUpdateState::sampleContent(UpdateSample::optional));
    EXPECT_FALSE(state.showsBanner());
    state.setAvailable(AppUpdateState::sampleContent(UpdateSample::required));
    EXPECT_TRUE(state.showsBanner());
    EXPECT_TRUE(state.isRequired());
    EXPECT_EQ(state.headline(), QStringLiteral("Update to keep using Velmora"));
    EXPECT_EQ(AppUpdateState::sampleContent(UpdateSample::optional)->downloadMB, 84);
}

TEST(AppUpdateState, StylesRawValuesAndTitles)
{
    EXPECT_EQ(AppUpdateState::allBannerStyles().size(), 3);
    EXPECT_EQ(AppUpdateState::bannerStyleFrom(QStringLiteral("gentleCard")), AppUpdateState::BannerStyle::gentleCard);
    // Raw values match by exact case, so a stored value with another capital letter gives no
    // style.
    EXPECT_FALSE(AppUpdateState::bannerStyleFrom(QStringLiteral("GentleCard")));
    EXPECT_FALSE(AppUpdateState::isInline(AppUpdateState::BannerStyle::toolbarChip));
    EXPECT_EQ(AppUpdateState::title(AppUpdateState::BannerStyle::thinStrip), QStringLiteral("Thin strip"));
    const auto styles = AppUpdateState::allWhatsNewStyles();
    ASSERT_EQ(styles.size(), 12);
    EXPECT_EQ(AppUpdateState::rawValue(styles.at(8)), QStringLiteral("loom"));
    EXPECT_EQ(AppUpdateState::title(styles.at(4)), QStringLiteral("2\u00D72 grid"));
    EXPECT_EQ(AppUpdateState::whatsNewStyleFrom(QStringLiteral("darkPromo")), AppUpdateState::WhatsNewStyle::darkPromo);
    // The twelve styles fall into two runs, modal ones at 0 to 3 and layout cards at 4 to 11, so a
    // new style has to go into the right run.
    for (int i = 0; i < styles.size(); ++i)
        EXPECT_EQ(AppUpdateState::isLayoutCard(styles.at(i)), i >= 4) << i;
    EXPECT_EQ(AppUpdateState::modalStyles(), styles.mid(0, 4));
}

TEST(ReferenceFeedback, KindsAndContentTypes)
{
    QStringList raw;
    for (FeedbackKind k : allFeedbackKinds())
        raw << rawValue(k);
    EXPECT_EQ(raw, (QStringList{QStringLiteral("general"), QStringLiteral("bug"), QStringLiteral("feature")}));
    EXPECT_EQ(feedbackKind(QStringLiteral("general")), FeedbackKind::general);
    for (const char *other : {"General", "BUG", "Feature", ""})
        EXPECT_FALSE(feedbackKind(QString::fromLatin1(other))) << other;
    EXPECT_EQ(allowedContentTypes(FeedbackKind::bug), (QStringList{QStringLiteral("image/*"), QStringLiteral("video/*")}));
    EXPECT_EQ(allowedContentTypes(FeedbackKind::general), QStringList{QStringLiteral("image/*")});
    EXPECT_EQ(allowedContentTypes(FeedbackKind::feature), QStringList{QStringLiteral("image/*")});

    // With no delay the mock sender answers at once.
    SteppedScheduler clock;
    for (bool succeed : {true, false}) {
        MockFeedbackSender sender(std::chrono::milliseconds(0), succeed, clock);
        // The outer optional says whether the callback ran, the inner one whether it brought an
        // error. Success is therefore a set outer value holding an empty inner one.
        std::optional<std::optional<FeedbackSendError>> outcome;
        sender.send(FeedbackSubmission{FeedbackKind::general, QStringLiteral("t"), QStringLiteral("m")}, [&](auto error) { outcome = error; });
        // The reply comes through the scheduler even with a zero delay, so the clock is stepped
        // without moving the time.
        clock.advance(0);
        ASSERT_TRUE(outcome) << succeed;
        EXPECT_EQ(outcome->has_value(), !succeed);
        if (!succeed) {
            EXPECT_EQ((*outcome)->description(), QStringLiteral("Couldn't reach the Velmora team. Check your connection and try again."));
        }
    }
}

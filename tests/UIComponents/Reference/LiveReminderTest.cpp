#include "States/LiveMeetingReminderBannerModel.h"
#include "MeetingDetection/BannerProvider.h"
#include "MeetingDetection/CountdownFraction.h"
#include "support/MeetingDetectionFakes.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

using Style = LiveReminderStyle::Value;

TEST(LiveReminderStyle, TitlesInOrderAndBack)
{
    const QStringList titles{QStringLiteral("Outlined — Google Meet"), QStringLiteral("Current — filled"), QStringLiteral("Single-line — filled"), QStringLiteral("Tightest — Join"),
                             QStringLiteral("Provider mark + Velmora CTA")};
    ASSERT_EQ(LiveReminderStyle::all().size(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(LiveReminderStyle::rawValue(LiveReminderStyle::all()[i]), titles[i]);
        EXPECT_EQ(LiveReminderStyle::fromRawValue(titles[i]), LiveReminderStyle::all()[i]);
    }
    EXPECT_FALSE(LiveReminderStyle::fromRawValue(QStringLiteral("current — filled")));
    EXPECT_FALSE(LiveReminderStyle::fromRawValue(QString()));
}

TEST(LiveReminderStyle, LabelsAndLeadingControlByStyle)
{
    const struct
    {
        Style style;
        const char *mark, *label, *subtitle;
        bool outlined, providerIcon;
    } cases[] = {
        {Style::outlinedMeet, "meet", "Join & take notes", "", true, false},
        {Style::currentFilled, "video.fill", "Join meeting", "& take note", false, false},
        {Style::singleLine, "video.fill", "Join & take notes", "", false, false},
        {Style::tightestJoin, "video.fill", "Join", "", false, false},
        {Style::providerLed, "brand", "Join & take notes", "", false, true},
    };
    SteppedScheduler clock;
    LiveMeetingReminderBannerModel banner({&clock, clock.clock()});
    for (const auto &c : cases) {
        banner.setStyle(c.style);
        EXPECT_EQ(banner.primaryMark(), QString::fromUtf8(c.mark)) << c.label;
        EXPECT_EQ(banner.primaryLabel(), QString::fromUtf8(c.label));
        EXPECT_EQ(banner.primarySubtitle(), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(banner.outlined(), c.outlined);
        EXPECT_EQ(banner.showsProviderIcon(), c.providerIcon);
    }
    EXPECT_EQ(banner.title(), QStringLiteral("Product Standup"));
    EXPECT_EQ(banner.timeRange(), QStringLiteral("10:00 AM \u2013 10:30 AM"));
    EXPECT_EQ(banner.menuItems(), (QStringList{QStringLiteral("Join meeting"), QStringLiteral("Take note"), QString(), QStringLiteral("Notification settings")}));
}

// Full at the start, half after 6 s, empty and closed at 12 s.
TEST(LiveReminderBanner, CountsDownTwelveSecondsThenCloses)
{
    SteppedScheduler clock;
    LiveMeetingReminderBannerModel banner({&clock, clock.clock()});
    QSignalSpy closed(&banner, &LiveMeetingReminderBannerModel::closeRequested);
    EXPECT_DOUBLE_EQ(banner.fraction(), 1.0);
    clock.advance(6'000);
    EXPECT_NEAR(banner.fraction(), 0.5, 1.0 / 360);
    EXPECT_EQ(closed.count(), 0);
    clock.advance(6'000);
    EXPECT_DOUBLE_EQ(banner.fraction(), 0.0);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(clock.live(), 0) << "the underline stops once it is empty";
    // Removed afterwards: the countdown is already over, nothing more.
    banner.removed();
    EXPECT_EQ(closed.count(), 1);
}

TEST(LiveReminderBanner, JoinShowsStartingAndClosesOnceAfterItsDelay)
{
    SteppedScheduler clock;
    LiveMeetingReminderBannerModel banner({&clock, clock.clock()});
    QSignalSpy closed(&banner, &LiveMeetingReminderBannerModel::closeRequested);
    clock.advance(1'000);
    banner.join();
    EXPECT_TRUE(banner.isStarting());
    clock.advance(700);
    banner.join();  // a second press is ignored
    clock.advance(699);
    EXPECT_EQ(closed.count(), 0);
    clock.advance(1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(banner.isStarting()) << "never goes back";
    // The countdown runs on and asks once more.
    clock.advance(12'000);
    EXPECT_EQ(closed.count(), 2);
}

TEST(LiveReminderBanner, DismissMenuAndRemovalClose)
{
    SteppedScheduler clock;
    LiveMeetingReminderBannerModel banner({&clock, clock.clock()});
    QSignalSpy closed(&banner, &LiveMeetingReminderBannerModel::closeRequested);
    banner.dismiss();
    for (int item : {0, 1, 3})
        banner.chooseMenuItem(item);
    EXPECT_EQ(closed.count(), 4);
    EXPECT_FALSE(banner.isStarting());
    // Taken away early: the wait ends now and closes once, never again.
    banner.removed();
    EXPECT_EQ(closed.count(), 5);
    clock.advance(20'000);
    EXPECT_EQ(closed.count(), 5);
    EXPECT_EQ(clock.live(), 0);
}

TEST(CountdownFraction, ClampsAndTreatsNotANumberAsFull)
{
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'000'000, Qt::UTC);
    const double t0 = 1'000'000;
    EXPECT_DOUBLE_EQ(countdownFraction(start, t0 - 5'000, 12), 1.0);
    EXPECT_DOUBLE_EQ(countdownFraction(start, t0, 12), 1.0);
    EXPECT_DOUBLE_EQ(countdownFraction(start, t0 + 6'000, 12), 0.5);
    EXPECT_DOUBLE_EQ(countdownFraction(start, t0 + 12'000, 12), 0.0);
    EXPECT_DOUBLE_EQ(countdownFraction(start, t0 + 99'000, 12), 0.0);
    EXPECT_DOUBLE_EQ(countdownFraction(start, std::nan(""), 12), 1.0);
    EXPECT_DOUBLE_EQ(countdownFraction(start, t0, 0), 0.0);
}

TEST(BannerProvider, CalendarServicesMapToTheirMarks)
{
    using P = MeetingDetectedBannerViewState::Provider;
    EXPECT_EQ(bannerProvider(std::nullopt), P::none);
    EXPECT_EQ(bannerProvider(UIComponents::MeetingProvider::googleMeet), P::googleMeet);
    EXPECT_EQ(bannerProvider(UIComponents::MeetingProvider::zoom), P::zoom);
    EXPECT_EQ(bannerProvider(UIComponents::MeetingProvider::teams), P::teams);
}

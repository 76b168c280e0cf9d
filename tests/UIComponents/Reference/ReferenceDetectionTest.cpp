/*
 * Checks that the meeting detection mock keeps its switches, promo flags, mutes and snoozes as
 * expected over a real settings file in a temporary directory. Each test opens a UserDefaults on
 * that file, builds the mock over it with a clock the fixture controls, and then compares the
 * mock's answers with the keys stored underneath. Switches are named by bundle identifier, while
 * detect() takes short names such as "zoom".
 */
#include "Foundation/UserDefaults.h"
#include "Mocks/MockMeetingDetections.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Keys = MockMeetingDetections::Keys;

class ReferenceDetection : public TempDirTest
{
protected:
    QString file() const { return tempFile(QStringLiteral("defaults.ini")); }
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    // The lambda reads now at every call, so a test moves time by assigning to the member. It
    // captures the fixture, which outlives the mocks built inside a test body.
    std::function<QDateTime()> clock() { return [this] { return now; }; }
};

// A missing or unreadable key gives the same false as a stored one, so checks that a value was
// really written use contains() or ok() instead.
bool stored(UserDefaults &d, const char *key) { return d.boolValue(QLatin1String(key)).valueOr(false); }

} // namespace

TEST_F(ReferenceDetection, DefaultsAndStoredSwitches)
{
    {
        // This pair lives in its own block so that it is gone before the same file is opened again
        // below; the second pair must read what this one left behind.
        UserDefaults defaults(file());
        MockMeetingDetections state(defaults, clock());
        EXPECT_FALSE(state.enabled());
        EXPECT_FALSE(state.hasEverBeenEnabled());
        EXPECT_FALSE(state.dismissedPromoCard());
        EXPECT_TRUE(state.zoomEnabled());
        EXPECT_TRUE(state.teamsEnabled());
        EXPECT_FALSE(state.chromeEnabled());
        EXPECT_FALSE(state.safariEnabled());
        EXPECT_TRUE(state.showsPromoCard());
        // Reading the defaults above must not write them to the store.
        EXPECT_TRUE(defaults.keys().isEmpty());
        // A text where a Boolean belongs reads as the default.
        defaults.setString(QLatin1String(Keys::chrome), QStringLiteral("yes"));
        defaults.setBool(QLatin1String(Keys::safari), true);
    }
    UserDefaults defaults(file());
    MockMeetingDetections state(defaults, clock());
    EXPECT_FALSE(state.chromeEnabled());
    EXPECT_TRUE(state.safariEnabled());

    // On marks it as once enabled; off leaves that alone.
    state.setEnabled(true);
    EXPECT_TRUE(stored(defaults, Keys::enabled));
    EXPECT_TRUE(stored(defaults, Keys::hasEverBeenEnabled));
    EXPECT_FALSE(state.showsPromoCard());
    state.setEnabled(false);
    EXPECT_FALSE(stored(defaults, Keys::enabled));
    EXPECT_TRUE(stored(defaults, Keys::hasEverBeenEnabled));
    EXPECT_FALSE(state.showsPromoCard());
    state.resetPromo();
    EXPECT_FALSE(stored(defaults, Keys::hasEverBeenEnabled));
    EXPECT_TRUE(defaults.contains(QLatin1String(Keys::dismissedPromoCard)));
    EXPECT_TRUE(state.showsPromoCard());

    // Identifiers match exactly.
    EXPECT_TRUE(state.isAppEnabled(QStringLiteral("us.zoom.xos")));
    EXPECT_FALSE(state.isAppEnabled(QStringLiteral("US.ZOOM.XOS")));
    // The wrong case matches no application, so this call changes no switch and Zoom stays on.
    state.setAppEnabled(false, QStringLiteral("US.ZOOM.XOS"));
    EXPECT_TRUE(state.zoomEnabled());
    state.setAppEnabled(false, QStringLiteral("us.zoom.xos"));
    EXPECT_FALSE(state.zoomEnabled());
    EXPECT_TRUE(defaults.boolValue(QLatin1String(Keys::zoom)).ok());
}

TEST_F(ReferenceDetection, MuteTakesTheSwitchAndItsDetection)
{
    UserDefaults defaults(file());
    MockMeetingDetections state(defaults, clock());
    QSignalSpy detections(&state, &MeetingDetections::currentDetectionChanged);
    state.detect(QStringLiteral("safari"), QStringLiteral("Google Meet"));
    ASSERT_TRUE(state.currentDetection());
    EXPECT_EQ(state.currentDetection()->context, QStringLiteral("Google Meet"));
    state.detect(QStringLiteral("nonesuch"));
    EXPECT_EQ(detections.count(), 1);

    state.muteApp(QStringLiteral("com.google.Chrome"));
    EXPECT_TRUE(state.currentDetection()) << "another application's detection stays";
    state.muteApp(QStringLiteral("com.apple.Safari"));
    EXPECT_FALSE(state.safariEnabled());
    // Safari is off by default, so the false above would hold without the mute. A stored Boolean
    // shows that the switch was written.
    EXPECT_TRUE(defaults.boolValue(QLatin1String(Keys::safari)).ok());
    EXPECT_TRUE(state.mutedBundleIDs().contains(QStringLiteral("com.apple.Safari")));
    EXPECT_FALSE(state.currentDetection());

    state.detect(QStringLiteral("zoom"));
    // An application without a switch of its own still joins the muted list, and the Zoom
    // detection is left standing.
    state.muteApp(QStringLiteral("org.example.Other"));
    EXPECT_TRUE(state.mutedBundleIDs().contains(QStringLiteral("org.example.Other")));
    EXPECT_TRUE(state.zoomEnabled());
    EXPECT_TRUE(state.currentDetection());
}

// A snooze holds for half an hour; asked after that, it is dropped.
TEST_F(ReferenceDetection, SnoozeLastsItsWindow)
{
    UserDefaults defaults(file());
    MockMeetingDetections state(defaults, clock());
    EXPECT_FALSE(state.isSnoozed(QStringLiteral("us.zoom.xos")));
    EXPECT_TRUE(state.snoozedBundleIDs().isEmpty());
    state.snooze(QStringLiteral("us.zoom.xos"));
    EXPECT_TRUE(state.isSnoozed(QStringLiteral("us.zoom.xos")));
    now = now.addSecs(1799);
    EXPECT_TRUE(state.isSnoozed(QStringLiteral("us.zoom.xos")));
    // 1799 + 1 makes 1800 seconds, exactly half an hour: the end of the window no longer counts as
    // snoozed.
    now = now.addSecs(1);
    EXPECT_FALSE(state.isSnoozed(QStringLiteral("us.zoom.xos")));
    EXPECT_TRUE(state.snoozedBundleIDs().isEmpty());
}

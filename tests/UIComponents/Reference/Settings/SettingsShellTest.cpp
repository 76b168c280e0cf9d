/*
 * Tests the models behind the settings screen. The first tests compare the fixed tables for tabs,
 * titles, navigation and pages with expected values, mostly through static functions that need no
 * set-up. Then the shell model is taken through selections and feedback requests, and wired to a
 * mock environment whose name store, message bus, onboarding and download it has to follow or
 * reset. The last test covers the detection preferences, where browser switches depend on
 * accessibility access and a timer polls for that access. Tests that store defaults run in a
 * temporary directory.
 */
#include "SettingsFeedback/DetectionPreferencesModel.h"
#include "SettingsFeedback/SettingsShellModel.h"

#include "Foundation/MessageBus.h"
#include "NoteData/UserNameStore.h"
#include "States/DesignMockEnvironment.h"
#include "Mocks/MockMeetingDetections.h"
#include "Mocks/MockDownloadProgress.h"
#include "States/ReferenceOnboardingState.h"
#include "Foundation/UserDefaults.h"
#include "support/TempDir.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using Tab = SettingsShellModel::Tab;
using Detail = SettingsShellModel::Detail;

TEST(SettingsShellTabs, EveryRawValueRoundTripsAndNothingElseNamesATab)
{
    const QMetaEnum e = QMetaEnum::fromType<Tab>();
    // The loop below reads the tabs from the enum's meta-object, so a new tab is covered without
    // being listed here; this count and tabCount have to grow with it.
    ASSERT_EQ(e.keyCount(), 34);
    ASSERT_EQ(SettingsShellModel::tabCount, 34);
    for (int i = 0; i < e.keyCount(); ++i) {
        const Tab tab = Tab(e.value(i));
        // The raw value is the enumerator's own name, so renaming an enumerator also changes the
        // string that tabFromRawValue() accepts.
        EXPECT_EQ(SettingsShellModel::rawValue(tab), QString::fromLatin1(e.key(i)));
        EXPECT_EQ(SettingsShellModel::tabFromRawValue(SettingsShellModel::rawValue(tab)), tab);
        EXPECT_FALSE(SettingsShellModel::title(tab).isEmpty());
    }
    // Near misses that must name no tab: wrong capitals, a scoped name, two names joined, a
    // trailing space and a bare number. Only the exact name counts.
    for (const char *raw : {"", "Preferences", "SendFeedback", "Tab::calendar", "calendar|profile", "calendar ", "7"})
        EXPECT_EQ(SettingsShellModel::tabFromRawValue(QString::fromLatin1(raw)), std::nullopt) << raw;

    // The title is independent of the raw value: the tab "spaces" is shown as "Folders". Changing
    // a label therefore leaves the raw value alone.
    const struct
    {
        Tab tab;
        const char *raw, *title, *subtitle;
    } texts[] = {
        {Tab::preferences, "preferences", "Preferences", "Default microphone, summary behavior, and keyboard shortcuts."},
        {Tab::notifications, "notifications", "Notifications", "When Velmora pings you \u2014 recording stopped, summary ready, storage full."},
        {Tab::keyboardShortcuts, "keyboardShortcuts", "Keyboard Shortcuts", ""},
        {Tab::spaces, "spaces", "Folders", "Organize notes into folders for each team or project."},
        {Tab::general, "general", "General", "Theme, language, startup behavior, and storage location."},
        {Tab::explorationMePrompt, "explorationMePrompt", "Name prompt modal", ""},
        {Tab::explorationWhatsNewModal, "explorationWhatsNewModal", "What's new modal", ""},
        {Tab::sendFeedback, "sendFeedback", "Send feedback", ""},
    };
    for (const auto &t : texts) {
        EXPECT_EQ(SettingsShellModel::rawValue(t.tab), QString::fromLatin1(t.raw));
        // Titles and subtitles are read as UTF-8 because some hold characters beyond Latin-1, such
        // as the dash in the notifications subtitle.
        EXPECT_EQ(SettingsShellModel::title(t.tab), QString::fromUtf8(t.title));
        EXPECT_EQ(SettingsShellModel::subtitle(t.tab), QString::fromUtf8(t.subtitle));
    }
}

TEST(SettingsShellTabs, NavigationHasItsSectionsRowsAndIndents)
{
    const auto &nav = SettingsShellModel::navigation();
    ASSERT_EQ(nav.size(), 3);
    // The first section has no heading, marked by a null pointer rather than an empty text, so
    // code that reads title has to check for null.
    EXPECT_EQ(nav[0].title, nullptr);
    EXPECT_STREQ(nav[1].title, "Workspace");
    EXPECT_STREQ(nav[2].title, "Developer");
    EXPECT_EQ(nav[0].rows.size(), 5);
    EXPECT_EQ(nav[1].rows.size(), 2);
    EXPECT_EQ(nav[2].rows.size(), 22);

    QList<Tab> order;
    int indented = 0;
    for (const auto &s : nav)
        for (const auto &r : s.rows) {
            order.append(r.tab);
            // The bool adds 0 or 1, so the sum is the number of indented rows.
            indented += r.indented;
            // Children are exactly the exploration topics.
            EXPECT_EQ(r.indented, SettingsShellModel::explorationTopicOf(r.tab) >= 0);
        }
    // The sections' 5, 2 and 22 rows make 29. With the five hidden tabs checked below that
    // accounts for all 34 tabs.
    EXPECT_EQ(order.size(), 29);
    EXPECT_EQ(indented, 19);
    EXPECT_EQ(order.first(), Tab::preferences);
    // Positions run on across sections: 5 starts the second and 7 the third. The topics take the
    // nineteen places from 9 to 27, between the exploration tab and the feedback tab.
    EXPECT_EQ(order[5], Tab::general);
    EXPECT_EQ(order[6], Tab::spaces);
    EXPECT_EQ(order[7], Tab::designSystem);
    EXPECT_EQ(order[8], Tab::exploration);
    EXPECT_EQ(order[9], Tab::explorationRecordingBar);
    EXPECT_EQ(order[27], Tab::explorationWhatsNewModal);
    EXPECT_EQ(order.last(), Tab::sendFeedback);
    // Complete tabs the navigation does not offer.
    for (Tab hidden : {Tab::connectors, Tab::getHelp, Tab::team, Tab::billing, Tab::referrals})
        EXPECT_FALSE(order.contains(hidden));

    // Rows are counted within their section, so inserting a row shifts the indices after it. An
    // icon may repeat, as rows 14 and 16 of the last section show.
    const struct
    {
        int section, row;
        const char *icon;
    } icons[] = {{0, 0, "slider.horizontal.3"}, {0, 4, "keyboard"}, {1, 0, "building.2"}, {2, 1, "wand.and.stars"},
                 {2, 14, "calendar.badge.clock"}, {2, 16, "calendar.badge.clock"}, {2, 21, "bubble.left"}};
    for (const auto &i : icons)
        EXPECT_STREQ(nav[i.section].rows[i.row].icon, i.icon);

    // What QML draws: every label is its tab's title.
    SettingsShellModel model;
    const QVariantList sections = model.sections();
    ASSERT_EQ(sections.size(), 3);
    // The null heading reaches QML as an empty string.
    EXPECT_EQ(sections[0].toMap().value(QStringLiteral("title")).toString(), QString());
    const QVariantMap folders = sections[1].toMap().value(QStringLiteral("rows")).toList()[1].toMap();
    EXPECT_EQ(folders.value(QStringLiteral("label")).toString(), QStringLiteral("Folders"));
    // The tab crosses to QML as the enum's integer value, not as its raw name.
    EXPECT_EQ(folders.value(QStringLiteral("tab")).toInt(), int(Tab::spaces));
}

TEST(SettingsShellTabs, EachTabShowsItsPage)
{
    // The topic is a zero-based index and -1 for a tab that is not a topic. Topic tabs share the
    // exploration page and differ only by this index, from 0 to 18. Other tabs may share the
    // coming-soon page although they have titles and navigation rows of their own.
    const struct
    {
        Tab tab;
        Detail detail;
        int topic;
    } cases[] = {
        {Tab::preferences, Detail::preferences, -1},
        {Tab::calendar, Detail::calendar, -1},
        {Tab::keyboardShortcuts, Detail::keyboardShortcuts, -1},
        {Tab::general, Detail::general, -1},
        {Tab::designSystem, Detail::designSystem, -1},
        {Tab::exploration, Detail::exploration, -1},
        {Tab::explorationRecordingBar, Detail::exploration, 0},
        {Tab::explorationNoteIcon, Detail::exploration, 3},
        {Tab::explorationWhatsNewModal, Detail::exploration, 18},
        {Tab::sendFeedback, Detail::sendFeedback, -1},
        {Tab::profile, Detail::comingSoon, -1},
        {Tab::notifications, Detail::comingSoon, -1},
        {Tab::spaces, Detail::comingSoon, -1},
        {Tab::referrals, Detail::comingSoon, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SettingsShellModel::detailOf(c.tab), c.detail) << SettingsShellModel::rawValue(c.tab).toStdString();
        EXPECT_EQ(SettingsShellModel::explorationTopicOf(c.tab), c.topic) << SettingsShellModel::rawValue(c.tab).toStdString();
    }
}

TEST(SettingsShellTabs, AFeedbackRequestPrefillsOneFormOnly)
{
    SettingsShellModel model;
    EXPECT_EQ(model.activeTab(), Tab::preferences);
    QSignalSpy form(&model, &SettingsShellModel::feedbackFormChanged);

    model.requestFeedback(Tab::notifications);
    EXPECT_EQ(model.activeTab(), Tab::sendFeedback);
    EXPECT_EQ(model.formKind(), QStringLiteral("feature"));
    // The text is built from the title of the tab the request came from, and ends in a dash and a
    // space, ready for typing to go on.
    EXPECT_EQ(model.formBody(), QString::fromUtf8("Re: Notifications \u2014 "));
    EXPECT_EQ(form.count(), 1);

    // Choosing the tab again while it is shown keeps the form.
    model.select(Tab::sendFeedback);
    EXPECT_EQ(form.count(), 1);
    EXPECT_EQ(model.formKind(), QStringLiteral("feature"));

    // A later visit from the sidebar starts a fresh, empty form.
    model.select(Tab::spaces);
    // The two selections together raise the count by one: the form is replaced once per visit, not
    // on every change of tab.
    model.select(Tab::sendFeedback);
    EXPECT_EQ(form.count(), 2);
    EXPECT_EQ(model.formKind(), QString());
    EXPECT_EQ(model.formBody(), QString());

    // Leaves the feedback tab first, so the request opens a new visit and its text names General,
    // with nothing left from the earlier Notifications request.
    model.select(Tab::general);
    model.requestFeedback(Tab::general);
    EXPECT_EQ(model.formBody(), QString::fromUtf8("Re: General \u2014 "));
}

TEST(SettingsShellTabs, ProfileNameInitialAndAddress)
{
    // The initial is the first character in upper case, and the address takes the first word in
    // lower case: "ana   maria" gives "A" and "ana@". In the last case the first character takes
    // two UTF-16 units, so taking a single QChar would cut it in half; it has no lower-case form
    // and stays as it is in the address.
    const struct
    {
        const char *resolved, *initial, *email;
    } cases[] = {
        {"Me", "M", "me@velmora-team.example"},
        {"ana   maria", "A", "ana@velmora-team.example"},
        {"Łukasz Nowak", "Ł", "łukasz@velmora-team.example"},
        {"\U0001D4D0va", "\U0001D4D0", "\U0001D4D0va@velmora-team.example"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SettingsShellModel::initialOf(QString::fromUtf8(c.resolved)), QString::fromUtf8(c.initial)) << c.resolved;
        EXPECT_EQ(SettingsShellModel::mockProfileEmail(QString::fromUtf8(c.resolved)), QString::fromUtf8(c.email)) << c.resolved;
    }
}

// Adds nothing to its base, but gives the tests below a suite name of their own: GoogleTest does
// not allow TEST and TEST_F in the same suite.
class SettingsShellEnvironment : public TempDirTest
{
};

TEST_F(SettingsShellEnvironment, FollowsTheNameTheDetectionRequestAndGoesBackToWelcomeDownloadFirst)
{
    // Declared before the model, which is given its address, so that it is destroyed after the
    // model.
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), tempPath());
    SettingsShellModel model;
    model.setEnvironment(&env);
    ASSERT_NE(model.calendar(), nullptr);

    // A blank name resolves to "Me"; the header follows a new one, trimmed.
    env.userNameStore()->setDisplayName(QStringLiteral("   "));
    EXPECT_EQ(model.profileName(), QStringLiteral("Me"));
    QSignalSpy profile(&model, &SettingsShellModel::profileChanged);
    env.userNameStore()->setDisplayName(QStringLiteral("  dana   lee "));
    // Asks for at least one signal, since the number sent for one change of name is not part of
    // the contract.
    EXPECT_GE(profile.count(), 1);
    // Only the outer spaces go; the three inner ones stay. The address still takes just the first
    // word, "dana".
    EXPECT_EQ(model.profileName(), QStringLiteral("dana   lee"));
    EXPECT_EQ(model.profileInitial(), QStringLiteral("D"));
    EXPECT_TRUE(model.profileEmail().startsWith(QStringLiteral("dana@")));

    // Moves away from preferences first; that is the default tab, so without this the check after
    // the message would pass even if nothing had happened.
    model.select(Tab::designSystem);
    env.messageBus()->post(QLatin1String(MessageBus::openMeetingDetectionSettings));
    EXPECT_EQ(model.activeTab(), Tab::preferences);
    // The shell does not change tab for a calendar request, so the earlier one stays active.
    env.messageBus()->post(QLatin1String(MessageBus::openCalendarSettings));
    EXPECT_EQ(model.activeTab(), Tab::preferences);

    // Onboarding has to be complete before the return, or the later check that it is not would
    // prove nothing. It is completed before the connections are made, so its own signals stay out
    // of the log.
    env.onboarding()->complete();
    QStringList order;
    QObject::connect(env.modelDownload(), &DownloadProgress::changed, &model, [&] { order.append(QStringLiteral("download")); });
    QObject::connect(env.onboarding(), &OnboardingState::stepChanged, &model, [&] { order.append(QStringLiteral("onboarding")); });
    QObject::connect(env.onboarding(), &OnboardingState::isCompleteChanged, &model, [&] { order.append(QStringLiteral("onboarding")); });
    model.returnToWelcome();
    ASSERT_FALSE(order.isEmpty());
    // Only the first entry is fixed: the download must be reset before onboarding changes. How
    // many signals follow is left open.
    EXPECT_EQ(order.first(), QStringLiteral("download"));
    EXPECT_TRUE(order.contains(QStringLiteral("onboarding")));
    EXPECT_FALSE(env.onboarding()->isComplete());
    EXPECT_EQ(env.onboarding()->step(), OnboardingState::Step::welcome);
    EXPECT_DOUBLE_EQ(env.modelDownload()->overallProgress(), 0.0);
}

TEST_F(SettingsShellEnvironment, BrowsersNeedAccessAndThePollRunsOnOneTimer)
{
    UserDefaults defaults(tempFile(QStringLiteral("defaults.ini")));
    MockMeetingDetections detection(defaults);
    DetectionPreferencesModel model;
    model.setDetection(&detection);

    const QVariantList apps = model.apps();
    ASSERT_EQ(apps.size(), 4);
    const QStringList titles = {QStringLiteral("Zoom"), QStringLiteral("Microsoft Teams"), QStringLiteral("Chrome \u00B7 Google Meet"),
                                QString::fromUtf8("Safari \u00B7 Google Meet")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(apps[i].toMap().value(QStringLiteral("title")).toString(), titles[i]);
        // The entries from index 2 on are the browsers, and only those need access.
        EXPECT_EQ(apps[i].toMap().value(QStringLiteral("needsAccessibility")).toBool(), i >= 2);
    }

    // The cases run in order and share stored state. A refused switch stays off, so the first rows
    // rely on the browsers starting off; the last row switches off, without access, the browser
    // that the fifth row switched on.
    const struct
    {
        bool trusted;
        int app;
        bool turnOn;
        bool stored;
    } cases[] = {
        {false, 2, true, false}, {false, 3, true, false}, {false, 0, true, true}, {false, 1, true, true},
        {true, 2, true, true},   {true, 3, true, true},   {false, 2, false, false},
    };
    for (const auto &c : cases) {
        model.setAccessibilityTrusted(c.trusted);
        const QString id = apps[c.app].toMap().value(QStringLiteral("bundleID")).toString();
        model.setAppEnabled(c.turnOn, id);
        EXPECT_EQ(model.isAppEnabled(id), c.stored) << id.toStdString() << " trusted " << c.trusted;
        // Asks the detection object as well as the model, so a switch that changed in the model
        // alone would fail.
        EXPECT_EQ(detection.isAppEnabled(id), c.stored);
    }
    // Off always goes through, with or without access.
    model.setAccessibilityTrusted(false);
    const QString zoom = apps[0].toMap().value(QStringLiteral("bundleID")).toString();
    model.setAppEnabled(false, zoom);
    EXPECT_FALSE(detection.isAppEnabled(zoom));
    // Detection off keeps the switches as they are.
    detection.setEnabled(false);
    // This is the second app, which the cases above switched on and left on.
    EXPECT_TRUE(model.isAppEnabled(apps[1].toMap().value(QStringLiteral("bundleID")).toString()));

    // Starting again restarts the one poll rather than adding one; a tick
    // grants access once.
    QSignalSpy polling(&model, &DetectionPreferencesModel::pollingChanged);
    model.startPolling();
    model.startPolling();
    EXPECT_TRUE(model.polling());
    // The second start finds polling already on, so the state has changed only once.
    EXPECT_EQ(polling.count(), 1);
    QSignalSpy trusted(&model, &DetectionPreferencesModel::accessibilityTrustedChanged);
    // Runs the event loop so that the timer can fire, and returns as soon as access is granted,
    // with 5 s as the upper limit. Access was withdrawn earlier, so the grant is a real change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.accessibilityTrusted(); }, 5000));
    // One more check with access already granted must not signal again.
    model.poll();
    EXPECT_EQ(trusted.count(), 1);
    model.stopPolling();
    EXPECT_FALSE(model.polling());
    model.setAccessibilityTrusted(false);
    // Stopping twice is allowed and leaves the state as it was.
    model.stopPolling();
    // Stopped: no tick comes; a direct check shows the timer is idle.
    EXPECT_FALSE(model.polling());
    EXPECT_FALSE(model.accessibilityTrusted());
}

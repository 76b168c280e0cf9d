/*
 * Checks how NotificationSettingsState reads its four settings from UserDefaults, falls back to
 * defaults, and announces and stores a change. The fixture tests work on a d.ini file, and closing
 * it and opening it again plays a relaunch. The last test covers the lead times offered and their
 * labels.
 */
#include "Foundation/UserDefaults.h"
#include "Notifications/NotificationSettingsState.h"
#include "support/TempDir.h"

#include <QSignalSpy>

using NotificationSettingsStateTest = TempDirTest;

TEST_F(NotificationSettingsStateTest, CleanDefaultsGiveDefaultsAndWriteNothing)
{
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    NotificationSettingsState state(defaults);
    EXPECT_TRUE(state.summaryReadyEnabled());
    EXPECT_TRUE(state.meetingStartEnabled());
    EXPECT_EQ(state.meetingStartLeadMinutes(), 1);
    EXPECT_TRUE(state.meetingStartRequiresLink());
    // Checked after the getters have run, so a default written back on reading would be caught as
    // well.
    for (const char *key : {NotificationSettingsState::summaryReadyKey, NotificationSettingsState::meetingStartKey,
                            NotificationSettingsState::meetingStartLeadKey,
                            NotificationSettingsState::meetingStartRequiresLinkKey})
        EXPECT_FALSE(defaults.contains(QLatin1String(key))) << key;
}

TEST_F(NotificationSettingsStateTest, StoredValuesAndWrongTypes)
{
    {
        // The scope closes this store before the file is opened again, so the values below must
        // come back from disk with their types.
        UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
        // The valid values here differ from the defaults of true, 1 and true, so a setting that
        // was not read shows up.
        defaults.setBool(QStringLiteral("notifications.summaryReady"), false);
        defaults.setInt(QStringLiteral("notifications.meetingStartLead"), 0);
        defaults.setString(QStringLiteral("notifications.meetingStart"), QStringLiteral("no"));          // text, not a Boolean
        defaults.setBool(QStringLiteral("notifications.meetingStartRequiresLink"), false);
    }
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    NotificationSettingsState state(defaults);
    EXPECT_FALSE(state.summaryReadyEnabled());
    EXPECT_EQ(state.meetingStartLeadMinutes(), 0) << "a stored 0 is a choice, not a missing value";
    // Reading "no" as false would fail here.
    EXPECT_TRUE(state.meetingStartEnabled()) << "a mistyped value gives the default";
    EXPECT_FALSE(state.meetingStartRequiresLink());
    EXPECT_TRUE(defaults.stringValue(QStringLiteral("notifications.meetingStart")).ok()) << "and is not rewritten";

    // Digits in a string are not converted either: the lead time is the default 1, not 5.
    defaults.setString(QStringLiteral("notifications.meetingStartLead"), QStringLiteral("5"));
    NotificationSettingsState again(defaults);
    EXPECT_EQ(again.meetingStartLeadMinutes(), 1);
}

TEST_F(NotificationSettingsStateTest, SettingPublishesBeforeStoringAndSurvivesRelaunch)
{
    {
        UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
        NotificationSettingsState state(defaults);
        // Has three outcomes: empty if the signal never came, false if it came before the value
        // was stored, true if it came after.
        std::optional<bool> storedWhenPublished;
        // The slot runs inside the setter call, where the getter must already give the new value
        // while the key is still absent.
        QObject::connect(&state, &NotificationSettingsState::summaryReadyEnabledChanged, [&] {
            EXPECT_FALSE(state.summaryReadyEnabled());
            storedWhenPublished = defaults.contains(QStringLiteral("notifications.summaryReady"));
        });
        state.setSummaryReadyEnabled(false);
        ASSERT_TRUE(storedWhenPublished.has_value());
        EXPECT_FALSE(*storedWhenPublished);
        EXPECT_EQ(defaults.boolValue(QStringLiteral("notifications.summaryReady")).valueOr(true), false);

        QSignalSpy lead(&state, &NotificationSettingsState::meetingStartLeadMinutesChanged);
        // 1 is already the value, as nothing has been stored for it, so this shows that the setter
        // does not skip an equal value. The fallback of -1 below keeps a missing key from passing
        // as 1.
        state.setMeetingStartLeadMinutes(1);
        EXPECT_EQ(lead.count(), 1) << "the same value still publishes";
        EXPECT_EQ(defaults.intValue(QStringLiteral("notifications.meetingStartLead")).valueOr(-1), 1) << "and stores";
        // Replaces the stored 1, so the relaunch must find the latest value.
        state.setMeetingStartLeadMinutes(15);
        state.setMeetingStartEnabled(false);
        state.setMeetingStartRequiresLink(false);
    }
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    NotificationSettingsState relaunched(defaults);
    EXPECT_FALSE(relaunched.summaryReadyEnabled());
    EXPECT_EQ(relaunched.meetingStartLeadMinutes(), 15);
    EXPECT_FALSE(relaunched.meetingStartEnabled());
    EXPECT_FALSE(relaunched.meetingStartRequiresLink());
}

TEST(NotificationLeadTime, OptionsAndTheirLabels)
{
    EXPECT_EQ(NotificationSettingsState::leadTimeOptions(), (QList<int>{0, 1, 2, 5, 10, 15}));
    // Only 1 takes the singular, and 0 takes the plural. 3 is not among the options but still gets
    // a label, so the label comes from the number and not from the list.
    const std::pair<int, const char *> cases[] = {{0, "0 minutes before the event"},
                                                  {1, "1 minute before the event"},
                                                  {2, "2 minutes before the event"},
                                                  {3, "3 minutes before the event"},
                                                  {15, "15 minutes before the event"}};
    for (const auto &[minutes, label] : cases)
        EXPECT_EQ(NotificationSettingsState::leadTimeLabel(minutes), QString::fromUtf8(label)) << minutes;
}

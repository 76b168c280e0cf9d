/*
 * Covers two links between the settings window and the desktop. The first test sends each pane
 * change through the model and the application's source into the stores, then rebuilds the stores
 * on the same file to prove the value was kept. The second gives the settings link a fake program
 * lookup and a fake launcher, and records the command lines that would have been started. Nothing
 * is launched, so the result doesn't depend on the programs installed on the machine.
 */
#include "SettingsHost/AppNotificationsPaneSource.h"
#include "SettingsHost/DesktopSettingsLink.h"

#include "Foundation/UserDefaults.h"
#include "MeetingDetection/MeetingDetectionState.h"
#include "Settings/NotificationsPaneModel.h"
#include "Notifications/NotificationSettingsState.h"
#include "support/TempDir.h"

#include <QSignalSpy>

class SettingsHostTest : public TempDirTest
{
};

// Every control of the Notifications pane, through the application's own
// stores: the change is stored and a new set of stores reads it back.
TEST_F(SettingsHostTest, NotificationsPaneChangesAreStoredAndReadBack)
{
    // Each row pairs a change with the reading that must show it. The before value pins the
    // default of a new file, for example a lead time of 1 minute that becomes 5, and after must
    // differ from it or the row would prove nothing.
    const struct
    {
        const char *what;
        std::function<void(NotificationsPaneModel &)> change;
        std::function<QVariant(NotificationsPaneModel &)> read;
        QVariant before, after;
    } cases[] = {
        {"auto-detected", [](auto &m) { m.setDetectionEnabled(false); }, [](auto &m) { return QVariant(m.detectionEnabled()); }, true, false},
        {"muted app", [](auto &m) { m.setAppMuted(true, QStringLiteral("org.example.Meet")); },
         [](auto &m) { return QVariant(m.mutedAppsSummary()); }, QStringLiteral("Select apps\u2026"), QStringLiteral("1 app muted")},
        {"meeting start", [](auto &m) { m.setMeetingStartEnabled(false); }, [](auto &m) { return QVariant(m.meetingStartEnabled()); }, true, false},
        {"lead time", [](auto &m) { m.setMeetingStartLeadMinutes(5); }, [](auto &m) { return QVariant(m.leadTimeText()); },
         QStringLiteral("1 minute before the event"), QStringLiteral("5 minutes before the event")},
        {"requires link", [](auto &m) { m.setMeetingStartRequiresLink(false); },
         [](auto &m) { return QVariant(m.meetingStartRequiresLink()); }, true, false},
        {"summary ready", [](auto &m) { m.setSummaryReadyEnabled(false); }, [](auto &m) { return QVariant(m.summaryReadyEnabled()); }, true, false},
    };
    for (const auto &c : cases) {
        // Every case has its own file, so a change stored by one can't alter the defaults the next
        // one expects.
        const QString file = tempFile(QString::fromLatin1(c.what) + QStringLiteral(".ini"));
        // The stores are passed by address, so they must outlive the model. There is no event
        // callback, which means the changes must also work with nobody recording events.
        const auto make = [](UserDefaults &defaults, NotificationSettingsState &settings, MeetingDetectionState &detection) {
            AppNotificationsPaneSource::Parts parts;
            parts.settings = &settings;
            parts.detection = &detection;
            return std::make_unique<NotificationsPaneModel>(std::make_shared<AppNotificationsPaneSource>(parts), nullptr);
        };
        {
            // This scope ends the first model and its stores before the file is opened again, so
            // the later reading can't come from their memory.
            UserDefaults defaults(file);
            NotificationSettingsState settings(defaults);
            MeetingDetectionState detection(defaults, [] { return QDateTime::currentDateTimeUtc(); }, true);
            auto model = make(defaults, settings, detection);
            QSignalSpy spy(model.get(), &NotificationsPaneModel::changed);
            EXPECT_EQ(c.read(*model), c.before) << c.what;
            c.change(*model);
            EXPECT_EQ(c.read(*model), c.after) << c.what;
            // At least one signal is enough here, because a single change may be announced by more
            // than one store update.
            EXPECT_GE(spy.size(), 1) << c.what << ": the pane was not told";
        }
        UserDefaults defaults(file);
        NotificationSettingsState settings(defaults);
        MeetingDetectionState detection(defaults, [] { return QDateTime::currentDateTimeUtc(); }, true);
        // The temporary model lives until the whole expression ends, so the reading is taken while
        // it still exists.
        EXPECT_EQ(c.read(*make(defaults, settings, detection)), c.after) << c.what << ": not read back";
    }
}

TEST(DesktopSettingsLinkTest, OpensTheFirstSettingsProgramWithFixedArguments)
{
    using Page = DesktopSettingsLink::Page;
    QStringList started;
    // The list of installed programs is copied into the lookup, because the parameter is gone once
    // this lambda returns. The started list is shared by reference, so launches from separate
    // links add up in one place.
    const auto link = [&](QStringList installed) {
        return DesktopSettingsLink(
            [installed](const QString &p) { return installed.contains(p) ? QStringLiteral("/usr/bin/") + p : QString(); },
            [&](const QString &path, const QStringList &args) {
                started.append(path + QStringLiteral(" ") + args.join(u' '));
                return true;
            });
    };
    // With both programs present the first choice is gnome-control-center; the next call has only
    // systemsettings and falls through to it. The page argument differs by program: accessibility
    // is "kcm_access" for systemsettings.
    EXPECT_TRUE(link({QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings")}).open(Page::keyboard));
    EXPECT_TRUE(link({QStringLiteral("systemsettings")}).open(Page::accessibility));
    EXPECT_TRUE(link({QStringLiteral("gnome-control-center")}).open(Page::notifications));
    EXPECT_EQ(started, (QStringList{QStringLiteral("/usr/bin/gnome-control-center keyboard"), QStringLiteral("/usr/bin/systemsettings kcm_access"),
                                    QStringLiteral("/usr/bin/gnome-control-center notifications")}));
    // The lookup finds nothing, so open reports false and the launcher is not reached. The
    // instruction text must then be non-empty, as it is all the user gets.
    EXPECT_FALSE(link({}).open(Page::keyboard)) << "no settings program: the caller shows the instruction";
    EXPECT_FALSE(DesktopSettingsLink::instruction(Page::keyboard).isEmpty());
}

/*
 * Runs the debug menu's model against settings kept in a temporary directory and checks its
 * labels, its resets and what it hands to the desktop. The fixture builds the stores on one shared
 * UserDefaults and the menu on those stores, so a value set through one object can be read back
 * through another. Launches go through two callbacks that append to lists, which lets a test count
 * what would have been started or opened. Some tests build a second DeveloperSwitches or a second
 * menu, to see what a fresh object reads or how the menu acts without a settings command.
 */
#include "States/DesignDebugMenuModel.h"

#include "Foundation/UserDefaults.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/UserNameStore.h"
#include "States/AppUpdateState.h"
#include "States/DeveloperSwitches.h"
#include "Mocks/MockMeetingDetections.h"
#include "Mocks/MockParticipantsDirectory.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order of declaration, so defaults stands above the stores and
// the stores above the menu built from them. Keep that order when adding a member.
class DesignDebugMenu : public TempDirTest
{
protected:
    void SetUp() override
    {
        // Goes first, so the base class has done its setup before tempFile is asked for a path.
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        switches = std::make_unique<DeveloperSwitches>(*defaults);
        userName = std::make_unique<UserNameStore>(*defaults);
        index = std::make_unique<ParticipantsIndex>(tempFile(QStringLiteral("index.json")), false);
        participants = std::make_unique<MockParticipantsDirectory>(*userName, *index, *defaults);
        detection = std::make_unique<MockMeetingDetections>(*defaults);
        // The settings command is passed in ready-made, so the menu has one whatever desktop runs
        // the test. Both callbacks return true, which stands for a launch that worked.
        menu = std::make_unique<DesignDebugMenuModel>(
            *switches, *userName, *participants, *detection, update,
            AppearanceSettingsCommand{QStringLiteral("/usr/bin/settings"), {QStringLiteral("appearance")}},
            [this](const AppearanceSettingsCommand &c) { launched << c; return true; },
            [this](const QUrl &url) { opened << url; return true; });
    }

    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<DeveloperSwitches> switches;
    std::unique_ptr<UserNameStore> userName;
    std::unique_ptr<ParticipantsIndex> index;
    std::unique_ptr<MockParticipantsDirectory> participants;
    std::unique_ptr<MockMeetingDetections> detection;
    AppUpdateState update;
    std::unique_ptr<DesignDebugMenuModel> menu;
    QList<AppearanceSettingsCommand> launched;
    QList<QUrl> opened;
};

} // namespace

TEST_F(DesignDebugMenu, LabelsForStoredValues)
{
    // Nothing stored: both switches off, both pickers on their first entry.
    EXPECT_FALSE(switches->showSampleNotes());
    EXPECT_FALSE(switches->feedbackForceFailure());
    // An absent key reads as style 1, which differs from a stored 0: the first row below gives
    // "Off" for that.
    EXPECT_EQ(menu->bgDownloadLabel(), QStringLiteral("1. Docked banner"));
    EXPECT_EQ(menu->transcriptLabel(), QStringLiteral("1. Chat bubbles (current)"));

    // One number goes under both keys, yet the labels part ways at the edges. Downloads name
    // styles up to 10 and show 11, 12 and -3 as "Off" behind the number; transcripts still name 11
    // and fall back to "Style 12" and "Style -3". Out-of-range numbers are shown as stored, not
    // clamped.
    const struct { qint64 stored; const char *download; const char *transcript; } rows[] = {
        {0, "Off", "0. Style 0"},
        {1, "1. Docked banner", "1. Chat bubbles (current)"},
        {8, "8. Summarise waiting", "8. Caption HUD"},
        {10, "10. Pause / resume", "10. Compact ledger"},
        {11, "11. Off", "11. Segmented cards"},
        {12, "12. Off", "12. Style 12"},
        {-3, "-3. Off", "-3. Style -3"},
    };
    for (const auto &row : rows) {
        // Written by someone else before the menu was made.
        defaults->setInt(QLatin1String(DeveloperSwitches::bgDownloadStyleKey), row.stored);
        defaults->setInt(QLatin1String(DeveloperSwitches::transcriptStyleKey), row.stored);
        // Both objects are made anew for each row, after the write; the fixture's pair was built
        // in SetUp, before these values were stored.
        DeveloperSwitches read(*defaults);
        DesignDebugMenuModel labels(read, *userName, *participants, *detection, update, std::nullopt, {}, {});
        EXPECT_EQ(labels.bgDownloadLabel(), QLatin1String(row.download)) << row.stored;
        EXPECT_EQ(labels.transcriptLabel(), QLatin1String(row.transcript)) << row.stored;
    }

    const QVariantList download = menu->bgDownloadItems();
    // Eleven is "Off" plus styles 1 to 10. The assertion ends the test on a wrong size, before
    // first() and at(1) read from the list.
    ASSERT_EQ(download.size(), 11);
    EXPECT_EQ(download.first().toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Off"));
    EXPECT_EQ(download.at(1).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("1. Docked banner"));
    EXPECT_EQ(menu->transcriptItems().size(), 11);
    QStringList whatsNew;
    for (const QVariant &item : menu->whatsNewItems())
        whatsNew << item.toMap().value(QStringLiteral("label")).toString();
    // Comparing the whole list pins the order and the count as well as the words.
    EXPECT_EQ(whatsNew, (QStringList{QStringLiteral("Modal styles"), QStringLiteral("Carousel"), QStringLiteral("Hero + list"), QStringLiteral("Corner popover"), QStringLiteral("Centered list"),
                                     QStringLiteral("More layouts"), QStringLiteral("2×2 grid"), QStringLiteral("Timeline"), QStringLiteral("Tinted feature cards"), QStringLiteral("Compact list"),
                                     QStringLiteral("Creative directions"), QStringLiteral("List + live preview"), QStringLiteral("Hero spotlight"),
                                     QStringLiteral("Screenshot + list"), QStringLiteral("Dark promo")}));
}

TEST_F(DesignDebugMenu, SwitchesWriteThroughAndRedrawTheirReaders)
{
    QSignalSpy samples(switches.get(), &DeveloperSwitches::showSampleNotesChanged);
    QSignalSpy labels(menu.get(), &DesignDebugMenuModel::labelsChanged);
    switches->setShowSampleNotes(false); // unchanged, still stored
    EXPECT_TRUE(defaults->contains(QLatin1String(DeveloperSwitches::showSampleNotesKey)));
    // The value was false already, so readers have nothing to redraw even though the key is now
    // written.
    EXPECT_EQ(samples.count(), 0);
    switches->setShowSampleNotes(true);
    EXPECT_EQ(samples.count(), 1);
    switches->setBgDownloadStyle(0);
    EXPECT_EQ(menu->bgDownloadLabel(), QStringLiteral("Off"));
    // One signal in total: going from the default 1 to 0 changed a label, while the
    // showSampleNotes writes above did not touch this signal.
    EXPECT_EQ(labels.count(), 1);
    switches->setFeedbackForceFailure(true);
    switches->setTranscriptStyle(4);

    // A second object on the same defaults shows that the setters reached the store and not just
    // the first object's memory.
    DeveloperSwitches again(*defaults);
    EXPECT_TRUE(again.showSampleNotes());
    EXPECT_EQ(again.bgDownloadStyle(), 0);
    EXPECT_EQ(again.transcriptStyle(), 4);
    EXPECT_TRUE(again.feedbackForceFailure());
}

TEST_F(DesignDebugMenu, ResetsRearmTheNamePromptAndTheMeetingPromotion)
{
    userName->setDisplayName(QStringLiteral("Robin"));
    userName->markPromptShown();
    participants->renameMe(QStringLiteral("Robin"));
    const QUuid note = QUuid::createUuid();
    participants->addParticipant(QStringLiteral("Ana Ruiz"), note);
    // Undoes three things set up above: the shown flag, the stored name, and the name "Robin" on
    // the user's own participant entry.
    menu->resetNamePrompt();
    EXPECT_FALSE(userName->hasShownPrompt());
    EXPECT_TRUE(userName->displayName().isEmpty());
    for (const Participant &p : participants->participants(note)) {
        if (p.isMe) {
            EXPECT_EQ(p.name, QStringLiteral("Me"));
        }
    }
    // Same check on the list asked for without a note, so the reset has to show in both views.
    for (const Participant &p : participants->participants(std::nullopt)) {
        if (p.isMe) {
            EXPECT_EQ(p.name, QStringLiteral("Me"));
        }
    }

    detection->setEnabled(true);
    detection->setDismissedPromoCard(true);
    // Guards the checks below: a flag that had not been true first would prove nothing by being
    // false afterwards.
    ASSERT_TRUE(detection->hasEverBeenEnabled());
    menu->showMeetingPromo();
    EXPECT_FALSE(detection->enabled());
    // The keys are spelled out and read straight from the store, so the test covers what was
    // persisted, not just what the getters say. Renaming a key breaks this on purpose-built
    // literals.
    for (const char *key : {"meetingDetection.enabled", "meetingDetection.hasEverBeenEnabled", "meetingDetection.dismissedPromoCard"}) {
        const auto stored = defaults->boolValue(QLatin1String(key));
        EXPECT_TRUE(stored.ok()) << key;
        EXPECT_FALSE(stored.value) << key;
    }
}

TEST_F(DesignDebugMenu, AppearanceSettingsWhereTheDesktopHasThemAndLegalLinksOverHttpsOnly)
{
    const auto installed = [](const QString &program) -> QString { return QStringLiteral("/usr/bin/") + program; };
    const auto missing = [](const QString &) { return QString(); };
    struct Row
    {
        const char *desktop;
        bool present;
        std::optional<AppearanceSettingsCommand> expected;
    };
    // A command needs both a known desktop and its program. "ubuntu:GNOME" matches through one
    // part of a colon-separated list; GNOME without the program gives nothing, and neither do an
    // empty or unlisted desktop even when the lookup would succeed.
    const Row rows[] = {
        {"GNOME", true, AppearanceSettingsCommand{QStringLiteral("/usr/bin/gnome-control-center"), {QStringLiteral("appearance")}}},
        {"ubuntu:GNOME", true, AppearanceSettingsCommand{QStringLiteral("/usr/bin/gnome-control-center"), {QStringLiteral("appearance")}}},
        {"KDE", true, AppearanceSettingsCommand{QStringLiteral("/usr/bin/systemsettings"), {QStringLiteral("kcm_lookandfeel")}}},
        {"XFCE", true, AppearanceSettingsCommand{QStringLiteral("/usr/bin/xfce4-appearance-settings"), {}}},
        {"GNOME", false, std::nullopt},
        {"", true, std::nullopt},
        {"Hyprland", true, std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(appearanceSettingsCommand(QLatin1String(row.desktop), row.present ? std::function<QString(const QString &)>(installed)
                                                                                   : std::function<QString(const QString &)>(missing)),
                  row.expected)
            << row.desktop;

    EXPECT_TRUE(menu->appearanceSettingsAvailable());
    menu->openAppearanceSettings();
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched.first().arguments, QStringList{QStringLiteral("appearance")});
    // This menu has no command but does have a working launcher, so the count staying at 1 shows
    // that the launcher was not called.
    DesignDebugMenuModel without(*switches, *userName, *participants, *detection, update, std::nullopt,
                                 [this](const AppearanceSettingsCommand &c) { launched << c; return true; }, {});
    EXPECT_FALSE(without.appearanceSettingsAvailable());
    without.openAppearanceSettings();
    EXPECT_EQ(launched.size(), 1);

    EXPECT_EQ(menu->privacyPolicyURL().scheme(), QStringLiteral("https"));
    EXPECT_EQ(menu->privacyPolicyURL().path(), QStringLiteral("/privacy-policy/"));
    EXPECT_EQ(menu->termsOfServiceURL().path(), QStringLiteral("/terms-of-service/"));
    EXPECT_TRUE(menu->openLegalLink(menu->termsOfServiceURL()));
    EXPECT_FALSE(menu->openLegalLink(QUrl(QStringLiteral("http://example.org/terms-of-service/"))));
    EXPECT_FALSE(menu->openLegalLink(QUrl(QStringLiteral("file:///etc/passwd"))));
    // Just the https link reached the callback; the http and file links were refused before it.
    EXPECT_EQ(opened.size(), 1);
}

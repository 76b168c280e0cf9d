/*
 * Checks what the meeting detection state stores and what it holds in memory, using a settings
 * file in a temporary directory and a clock the tests advance by hand. To see what survives a
 * restart, a test drops the state, reopens the settings file and builds a second state on it.
 * Snoozes, mutes and the current detection are tested on one live state. The last test needs none
 * of this and checks how bundle IDs, raw values and Linux process identities map to applications.
 */
#include "DetectionFixture.h"

#include <QSettings>

namespace {

// Member order matters: the file path is built from the directory and the defaults from the path,
// so each must be declared after what it uses. Destruction runs the other way, so the defaults go
// before their directory is removed. A state from make() is built on the current defaults object,
// so the tests reset it before calling reopen().
struct StateRig
{
    QTemporaryDir dir;
    QString file = dir.path() + QStringLiteral("/defaults.ini");
    SteppedScheduler clock;
    std::unique_ptr<UserDefaults> defaults = std::make_unique<UserDefaults>(file);
    std::unique_ptr<MeetingDetectionState> make()
    {
        return std::make_unique<MeetingDetectionState>(*defaults, clock.clock(), false);
    }
    void reopen()
    {
        // The new object is constructed before the assignment destroys the old one, so the old
        // one's writes must reach the file first or the new one could read stale settings.
        defaults->sync();
        defaults = std::make_unique<UserDefaults>(file);
    }
};

MeetingDetectionState::Detection zoomDetection(const QDateTime &at)
{
    return {MeetingApps::detectedApp(MeetingApp::zoom), std::nullopt, at};
}

} // namespace

TEST(MeetingDetectionState, StartsOnWithNothingExcludedAndKeepsAStoredOff)
{
    StateRig rig;
    auto state = rig.make();
    EXPECT_TRUE(state->enabled());
    EXPECT_FALSE(state->dismissedPromoCard());
    EXPECT_TRUE(state->excludedBundleIDs().isEmpty());
    EXPECT_FALSE(state->shouldShowPromoCard());
    // Reading the default must not write it: the key stays absent until setEnabled() stores a
    // value.
    EXPECT_FALSE(rig.defaults->contains(QLatin1String(MeetingDetectionState::Keys::enabled)));

    state->setEnabled(false);
    state.reset();
    rig.reopen();
    state = rig.make();
    EXPECT_FALSE(state->enabled());
    // The card needs detection off and no earlier dismissal. On and not dismissed gave false
    // above, off and not dismissed gives true here, and off and dismissed gives false below.
    EXPECT_TRUE(state->shouldShowPromoCard());
    state->setDismissedPromoCard(true);
    EXPECT_FALSE(state->shouldShowPromoCard());
}

TEST(MeetingDetectionState, ExclusionsAreStoredAsAnArrayAndCompareExactly)
{
    StateRig rig;
    rig.defaults->setString(QLatin1String(MeetingDetectionState::Keys::excludedBundleIDs), QStringLiteral("us.zoom.xos"));
    auto state = rig.make();
    EXPECT_TRUE(state->excludedBundleIDs().isEmpty()) << "a stored value of the wrong type reads as empty";

    // Excluding the same ID twice leaves one entry, and lifting an exclusion that was never set
    // changes nothing, so these three calls end in a list of one.
    state->setExcluded(true, QStringLiteral("us.zoom.xos"));
    state->setExcluded(true, QStringLiteral("us.zoom.xos"));
    state->setExcluded(false, QStringLiteral("com.example.never"));
    EXPECT_EQ(state->excludedBundleIDList(), QStringList{QStringLiteral("us.zoom.xos")});
    EXPECT_TRUE(state->isExcluded(QStringLiteral("us.zoom.xos")));
    EXPECT_FALSE(state->isExcluded(QStringLiteral("US.zoom.xos")));
    EXPECT_TRUE(state->isAllowed(QStringLiteral("US.zoom.xos")));

    state.reset();
    rig.reopen();
    // Looks at the raw key as well as at a new state, so the stored format is pinned and not just
    // the round trip.
    EXPECT_EQ(rig.defaults->stringListValue(QLatin1String(MeetingDetectionState::Keys::excludedBundleIDs)).valueOr({}),
              QStringList{QStringLiteral("us.zoom.xos")});
    EXPECT_TRUE(rig.make()->isExcluded(QStringLiteral("us.zoom.xos")));
}

// A snooze keeps an application quiet for the half hour its button promises.
TEST(MeetingDetectionState, ASnoozeLastsThirtyMinutes)
{
    StateRig rig;
    auto state = rig.make();
    const QString zoom = QStringLiteral("us.zoom.xos");
    // The duration is in seconds while the clock steps in milliseconds: 1800 s is 1,800,000 ms. At
    // 1,799,999 ms the snooze holds, and one millisecond later it is over, so the end itself no
    // longer counts.
    EXPECT_EQ(state->snoozeDuration(), 1800.0);
    EXPECT_FALSE(state->isSnoozed(zoom));
    state->setCurrentDetection(zoomDetection(rig.clock.now()));
    state->snooze(zoom);
    EXPECT_TRUE(state->currentDetection().has_value()) << "snoozing alone keeps the detection";
    rig.clock.advance(1'799'999);
    EXPECT_TRUE(state->isSnoozed(zoom));
    rig.clock.advance(1);
    EXPECT_FALSE(state->isSnoozed(zoom));

    // A snooze stamped in the future (the clock was set back) counts.
    state->snooze(zoom);
    state->setSnoozeDuration(1800);
    StateRig earlier;
    MeetingDetectionState back(*earlier.defaults, [&] { return rig.clock.now().addSecs(-3600); }, false);
    back.snooze(zoom);
    EXPECT_TRUE(back.isSnoozed(zoom));
}

TEST(MeetingDetectionState, MutingDropsOnlyThatApplicationsDetection)
{
    StateRig rig;
    auto state = rig.make();
    state->setCurrentDetection(zoomDetection(rig.clock.now()));
    // Muting also excludes the application, even one that is not the current detection. The
    // detection is dropped only when its own bundle ID is muted, so the Zoom one outlives the
    // Teams mute.
    state->muteApp(QStringLiteral("com.microsoft.teams2"));
    EXPECT_TRUE(state->currentDetection().has_value());
    EXPECT_TRUE(state->isExcluded(QStringLiteral("com.microsoft.teams2")));
    state->muteApp(QStringLiteral("us.zoom.xos"));
    EXPECT_FALSE(state->currentDetection().has_value());
    EXPECT_EQ(state->mutedBundleIDs().size(), 2);

    state->snooze(QStringLiteral("us.zoom.xos"));
    state->clearSnoozesAndMutes();
    EXPECT_TRUE(state->snoozedBundleIDs().isEmpty());
    EXPECT_TRUE(state->mutedBundleIDs().isEmpty());
    // Both IDs were excluded by muteApp(), and clearing snoozes and mutes does not undo that.
    EXPECT_EQ(state->excludedBundleIDs().size(), 2) << "exclusions stay";
}

TEST(MeetingApps, TheTableAndItsLinuxIdentities)
{
    EXPECT_EQ(MeetingApps::allCases(),
              (QList<MeetingApp>{MeetingApp::zoom, MeetingApp::teams, MeetingApp::chrome, MeetingApp::safari}));
    EXPECT_EQ(MeetingApps::fromBundleID(QStringLiteral("com.google.Chrome")), MeetingApp::chrome);
    // Lookups are exact: a lower-case c or a trailing space is enough to miss. Raw values are a
    // separate set of names, so "zoom" is one and "Zoom" is not.
    EXPECT_FALSE(MeetingApps::fromBundleID(QStringLiteral("com.google.chrome")));
    EXPECT_FALSE(MeetingApps::fromBundleID(QStringLiteral("us.zoom.xos ")));
    EXPECT_FALSE(MeetingApps::fromRawValue(QStringLiteral("Zoom")));
    EXPECT_EQ(MeetingApps::fromRawValue(QStringLiteral("zoom")), MeetingApp::zoom);
    EXPECT_EQ(MeetingApps::sampleLabel(MeetingApp::chrome), QStringLiteral("Chrome \u00B7 Google Meet"));
    EXPECT_NE(MeetingApps::detectedApp(MeetingApp::chrome), (DetectedApp{QStringLiteral("com.google.Chrome"), QStringLiteral("Chrome"), false}));

    struct Case
    {
        MeetingApps::ProcessIdentity process;
        QString identifier;
    };
    // The identity strings are given by position and each slot takes a string, so reordering the
    // members would shift values without a compile error. A known name in various slots yields the
    // application's bundle ID, even beside an unknown one, as with "anything". Otherwise a string
    // of the process itself comes back: "zoomer" is not taken for Zoom, Firefox is known by its
    // fourth string rather than its first, and "Recorder" is returned from the second slot.
    const Case cases[] = {
        {{QStringLiteral("zoom"), {}, {}, {}, {}}, QStringLiteral("us.zoom.xos")},
        {{QStringLiteral("anything"), {}, {}, QStringLiteral("us.zoom.Zoom"), {}}, QStringLiteral("us.zoom.xos")},
        {{{}, QStringLiteral("zoom voiceengine"), {}, {}, {}}, QStringLiteral("us.zoom.xos")},
        {{QStringLiteral("chrome"), QStringLiteral("Google Chrome"), {}, {}, {}}, QStringLiteral("com.google.Chrome")},
        {{{}, {}, {}, {}, QStringLiteral("Google-chrome")}, QStringLiteral("com.google.Chrome")},
        {{QStringLiteral("teams-for-linux"), {}, {}, {}, {}}, QStringLiteral("com.microsoft.teams2")},
        {{QStringLiteral("zoomer"), {}, {}, {}, {}}, QStringLiteral("zoomer")},
        {{QStringLiteral("firefox-esr"), {}, QStringLiteral("firefox-esr"), QStringLiteral("org.mozilla.firefox"), {}},
         QStringLiteral("org.mozilla.firefox")},
        {{{}, QStringLiteral("Recorder"), {}, {}, {}}, QStringLiteral("Recorder")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MeetingApps::identifierOf(c.process), c.identifier) << c.process.binary.toStdString();
}

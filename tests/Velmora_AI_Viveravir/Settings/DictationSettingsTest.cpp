/*
 * Tests the dictation settings over a UserDefaults file in a temporary folder, with devices,
 * tracking and statistics supplied through callbacks. A changed switch or hold key is stored,
 * signalled and tracked, while setting the same value again does nothing. The microphone is stored
 * by name, and its label is worked out from the devices present, so the choice can outlast the
 * device. Statistics are read when the pane appears or on request, not when the settings are
 * built.
 */
#include "Settings/DictationSettings.h"

#include "Foundation/UserDefaults.h"
#include "Recording/Audio/AudioInputDevice.h"
#include "support/TempDir.h"

#include <QSignalSpy>

class DictationSettingsTest : public TempDirTest
{
protected:
    // The callbacks look at the fixture's members each time they are called, so a test can change
    // devices after the settings exist. The store is passed by address, so declare it before the
    // settings and let it live longer.
    std::unique_ptr<DictationSettings> make(UserDefaults &defaults)
    {
        DictationSettings::Dependencies deps;
        deps.defaults = &defaults;
        deps.listInputDevices = [this] { return devices; };
        deps.track = [this](const QString &name, const QVariantMap &props) { events.append({name, props}); };
        deps.accessibilityTrusted = [this] { return trusted; };
        return std::make_unique<DictationSettings>(std::move(deps));
    }

    // The second member is the name a choice is stored by, the third the text shown. The last one
    // is true for the internal microphone, whose label then reads "Internal Microphone
    // (Built-in)"; the headset's label has no such ending.
    std::vector<AudioInputDevice> devices{{1, QStringLiteral("alsa_input.usb-headset"), QStringLiteral("USB Headset"), false},
                                          {2, QStringLiteral("alsa_input.pci-builtin"), QStringLiteral("Internal Microphone"), true}};
    bool trusted = true;
    QList<QPair<QString, QVariantMap>> events;
};

// Each control's change is stored at once and read back by a new store.
TEST_F(DictationSettingsTest, EveryChangeIsStoredAndReadBack)
{
    // In each row, before is what an empty file reads as: switches off, Control_R as the hold key
    // and the automatic microphone. The refused hold key has the same value before and after and
    // sends no event. The microphone does change but sends none either. The pill position is
    // tracked as the value "notch", not as an enabled flag.
    const struct
    {
        const char *what;
        std::function<void(DictationSettings &)> change;
        std::function<QVariant(const DictationSettings &)> read;
        QVariant before, after;
        QVariantMap event; // empty: none
    } cases[] = {
        {"master switch", [](DictationSettings &s) { s.setDictationEnabled(true); },
         [](const DictationSettings &s) { return QVariant(s.dictationEnabled()); }, false, true,
         {{QStringLiteral("setting"), QStringLiteral("dictation_enabled")}, {QStringLiteral("enabled"), true}}},
        {"always show", [](DictationSettings &s) { s.setAlwaysShowPill(true); },
         [](const DictationSettings &s) { return QVariant(s.alwaysShowPill()); }, false, true,
         {{QStringLiteral("setting"), QStringLiteral("always_show_pill")}, {QStringLiteral("enabled"), true}}},
        {"pill position", [](DictationSettings &s) { s.setAttachToNotch(true); },
         [](const DictationSettings &s) { return QVariant(s.attachToNotch()); }, false, true,
         {{QStringLiteral("setting"), QStringLiteral("pill_position")}, {QStringLiteral("value"), QStringLiteral("notch")}}},
        {"hold key", [](DictationSettings &s) { s.setHoldKey(QStringLiteral("Alt_R")); },
         [](const DictationSettings &s) { return QVariant(s.holdKey()); }, QStringLiteral("Control_R"), QStringLiteral("Alt_R"),
         {{QStringLiteral("setting"), QStringLiteral("hold_key")}, {QStringLiteral("value"), QStringLiteral("Alt_R")}}},
        {"unknown hold key refused", [](DictationSettings &s) { s.setHoldKey(QStringLiteral("a; rm -rf /")); },
         [](const DictationSettings &s) { return QVariant(s.holdKey()); }, QStringLiteral("Control_R"), QStringLiteral("Control_R"), {}},
        {"microphone", [](DictationSettings &s) { s.chooseInputDevice(QStringLiteral("alsa_input.pci-builtin")); },
         [](const DictationSettings &s) { return QVariant(s.inputDeviceLabel()); }, QStringLiteral("Auto (prefer headset)"),
         QStringLiteral("Internal Microphone (Built-in)"), {}},
    };
    for (const auto &c : cases) {
        // Each case gets a file named after itself, so a value stored by one cannot turn up as the
        // starting value of another.
        const QString file = tempFile(QString::fromLatin1(c.what) + QStringLiteral(".ini"));
        events.clear();
        {
            // The block ends the settings and then their store before the file is opened again, so
            // the second read goes through a store that never saw the change being made.
            UserDefaults defaults(file);
            auto settings = make(defaults);
            EXPECT_EQ(c.read(*settings), c.before) << c.what;
            c.change(*settings);
            EXPECT_EQ(c.read(*settings), c.after) << c.what;
        }
        UserDefaults reread(file);
        // The temporary settings object lives until the end of the whole expression, which is long
        // enough for the read.
        EXPECT_EQ(c.read(*make(reread)), c.after) << c.what << ": not read back";
        if (c.event.isEmpty()) {
            EXPECT_TRUE(events.isEmpty()) << c.what;
        } else {
            // A single event for the whole case also shows that building settings over the stored
            // value and reading it tracks nothing.
            ASSERT_EQ(events.size(), 1) << c.what;
            EXPECT_EQ(events[0].first, QStringLiteral("Dranivo Dictation Setting Changed"));
            EXPECT_EQ(events[0].second, c.event) << c.what;
        }
    }
}

// Each setter is called twice with the same value. The first call signals and tracks, the second
// does neither, which leaves one signal for each setting and two events in all.
TEST_F(DictationSettingsTest, TheSwitchAndTheHoldKeyTellTheOwner)
{
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    auto settings = make(defaults);
    QSignalSpy enabled(settings.get(), &DictationSettings::dictationEnabledChanged);
    QSignalSpy key(settings.get(), &DictationSettings::holdKeyChanged);
    settings->setDictationEnabled(true);
    settings->setDictationEnabled(true);
    settings->setHoldKey(QStringLiteral("Super_R"));
    settings->setHoldKey(QStringLiteral("Super_R"));
    EXPECT_EQ(enabled.size(), 1);
    EXPECT_EQ(key.size(), 1);
    EXPECT_EQ(settings->holdKeyName(), QStringLiteral("Right Super"));
    EXPECT_EQ(events.size(), 2) << "an unchanged value sends nothing";
}

TEST_F(DictationSettingsTest, AnUnpluggedMicrophoneReadsAsAutoAndComesBack)
{
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    auto settings = make(defaults);
    settings->chooseInputDevice(QStringLiteral("alsa_input.usb-headset"));
    EXPECT_EQ(settings->inputDeviceLabel(), QStringLiteral("USB Headset"));
    // From here on the device callback hands out only the internal microphone. The stored name
    // stays, and the label falls back to the automatic text because no device present has that
    // name.
    devices.erase(devices.begin());
    settings->refreshDevices();
    EXPECT_EQ(settings->inputDeviceLabel(), QStringLiteral("Auto (prefer headset)"));
    EXPECT_EQ(defaults.stringValue(QString::fromUtf8(AudioInputPreference::key)).valueOr(QStringLiteral("")), QStringLiteral("alsa_input.usb-headset")) << "the choice is kept";
    // The headset returns under number 7, where it had 1 before. The label still finds it, because
    // the match goes by name and not by number, which may differ after plugging in again.
    devices.insert(devices.begin(), AudioInputDevice{7, QStringLiteral("alsa_input.usb-headset"), QStringLiteral("USB Headset"), false});
    settings->refreshDevices();
    EXPECT_EQ(settings->inputDeviceLabel(), QStringLiteral("USB Headset"));
    // A new choice overwrites the headset that was kept through the unplugging. The automatic one
    // is stored as the word "auto".
    settings->chooseInputDevice(QStringLiteral(""));
    EXPECT_EQ(defaults.stringValue(QString::fromUtf8(AudioInputPreference::key)).valueOr(QStringLiteral("")), QStringLiteral("auto"));
}

// The switch is written to the store before the settings are built, so the event must carry the
// stored value. Building them tracks nothing, and the event from appear is the only one.
TEST_F(DictationSettingsTest, ViewedEventCarriesTheSwitch)
{
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    defaults.setBool(QString::fromUtf8(DictationSettings::enabledKey), true);
    auto settings = make(defaults);
    settings->appear();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].first, QStringLiteral("Dranivo Dictation Settings Viewed"));
    EXPECT_EQ(events[0].second.value(QStringLiteral("dictation_enabled")), true);
}

TEST_F(DictationSettingsTest, StatisticsAreReadWhenThePaneAppearsAndWhenAsked)
{
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    DictationSettings::Stats current{0, 0, 0, {}};
    int reads = 0;
    // Only the store and the statistics are supplied. The device, tracking and trust callbacks
    // stay unset, and appear has to work without them.
    DictationSettings::Dependencies deps;
    deps.defaults = &defaults;
    // Captures by reference, so each read returns what current holds at that moment, and reads
    // counts how often the settings really asked.
    deps.readStats = [&] {
        ++reads;
        return current;
    };
    DictationSettings settings(std::move(deps));
    EXPECT_EQ(settings.stats().value(QStringLiteral("saved")), QStringLiteral("0 sec")) << "nothing recorded reads as zeros";
    current = {132, 1840, 3, QStringLiteral("9 min")};
    settings.appear();
    EXPECT_EQ(settings.stats(), (QVariantMap{{QStringLiteral("wpm"), 132}, {QStringLiteral("words"), qint64(1840)}, {QStringLiteral("apps"), 3}, {QStringLiteral("saved"), QStringLiteral("9 min")}}));
    // Changes only the source. The settings go on showing 1840 words until refreshStats reads
    // again and signals once.
    current.words = 1900;
    QSignalSpy spy(&settings, &DictationSettings::statsChanged);
    settings.refreshStats();
    EXPECT_EQ(spy.size(), 1);
    EXPECT_EQ(settings.stats().value(QStringLiteral("words")).toLongLong(), 1900);
    // One read from appear and one from refreshStats. Neither building the settings nor calling
    // stats() reads anything.
    EXPECT_EQ(reads, 2);
}

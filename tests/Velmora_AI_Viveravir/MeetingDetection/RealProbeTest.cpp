// On the test sound server: a process named like a meeting application
// opens a recording stream; the real probe sees it, the detector publishes
// it and the banner comes up; when the stream closes during the recording
// the meeting-ended countdown starts.
#include "DetectionFixture.h"

#include "Foundation/MessageBus.h"
#include "MeetingDetection/MeetingAutoStopController.h"
#include "MeetingDetection/MeetingDetectedBannerController.h"
#include "Shell/QmlModulePlugins.h"

#include "support/Screenshot.h"
#include "support/Waiting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQuickView>
#include <QStandardPaths>

using namespace std::chrono_literals;

namespace {

using Waiting::pumpUntil;

// Returns void because the fatal assertions require it. They leave only this function, so after a
// failed picture the calling test carries on. A null panel, meaning that the banner was never
// built, is caught by the first assertion.
void saveWindow(QuickBannerPanel *panel, const QString &name)
{
    ASSERT_TRUE(panel && panel->window());
    QQuickView *view = panel->window();
    // The picture can be taken only once the QML has loaded and the window is exposed, and both
    // happen in the event loop, so the loop is pumped for up to ten seconds.
    ASSERT_TRUE(pumpUntil([&] { return view->status() == QQuickView::Ready && view->isExposed(); }, 10s));
    view->setOpacity(1.0);
    const QImage image = view->grabWindow();
    ASSERT_FALSE(image.isNull());
    const QString dir = QStringLiteral(VELMORA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + name);
}

} // namespace

// Two kinds of time run here. The sound server, the child process and the windows work in real
// time and are awaited with pumpUntil(), while the delays of the detector and the controllers pass
// only when the scheduler is advanced. Each advance therefore has to follow the wait for the real
// event it builds on.
TEST(MeetingDetectionOnTheSoundServer, AMeetingApplicationsStreamRaisesTheBannerAndItsEndTheCountdown)
{
    if (!qEnvironmentVariableIsSet("VELMORA_TEST_PULSE"))
        GTEST_SKIP() << "no PulseAudio test server (VELMORA_TEST_PULSE unset): run through scripts/test";
    const QString pacat = QStandardPaths::findExecutable(QStringLiteral("pacat"));
    if (pacat.isEmpty())
        GTEST_SKIP() << "pacat (pulseaudio-utils) is not installed";
    QTemporaryDir dir;
    // Named as the Teams client is (the platform test records as "zoom" on
    // the same server, perhaps at the same time).
    const QString teams = dir.path() + QStringLiteral("/teams-for-linux");
    // The process is recognised by its file name, hence a copy under the Teams client's name. The
    // canonical path resolves a symbolic link to the real program, and QFile::copy keeps the
    // permissions, so the copy can be executed.
    ASSERT_TRUE(QFile::copy(QFileInfo(pacat).canonicalFilePath(), teams));

    UserDefaults defaults(dir.path() + QStringLiteral("/defaults.ini"));
    SteppedScheduler scheduler(QDateTime::currentDateTimeUtc());
    auto mic = MicrophoneClients::pulseAudio();
    MicrophoneClientProbe probe(*mic);
    FakeFrontmostWindow frontmost;
    FakeAccessibilityTree tree;
    MeetingDetectionState state(defaults, scheduler.clock(), true);
    state.setExcluded(true, QStringLiteral("us.zoom.xos")); // the other test's stream
    FakeMeetingRecording recording;
    recording.startGoesStraightToRecording = true;
    MeetingDetector detector({&probe, &frontmost, nullptr, &tree, [] { return false; }, &scheduler});
    MessageBus bus;
    // The factory hands the panel to the controller, which owns it; this pointer only observes it
    // for the screenshot. It is declared before the controller because the factory captures it by
    // reference.
    QuickBannerPanel *detectedPanel = nullptr;
    MeetingDetectedBannerController banner({[&](MeetingDetectedBannerViewState &view) {
                                                auto panel = std::make_unique<QuickBannerPanel>(
                                                    QUrl(QStringLiteral("qrc:/Velmora/MeetingDetection/MeetingDetectedBanner.qml")), &view);
                                                detectedPanel = panel.get();
                                                return panel;
                                            },
                                            &bus, {}, {}, &scheduler, scheduler.clock(), &mainScreenVisibleFrame, {}});
    QuickBannerPanel *endingPanel = nullptr;
    MeetingAutoStopController autoStop({&probe,
                                        [&](MeetingEndingBannerViewState &view) {
                                            auto panel = std::make_unique<QuickBannerPanel>(
                                                QUrl(QStringLiteral("qrc:/Velmora/MeetingDetection/MeetingEndingBanner.qml")), &view);
                                            endingPanel = panel.get();
                                            return panel;
                                        },
                                        &scheduler, &mainScreenVisibleFrame});
    MeetingDetectionStateDetections detections(state);
    // The banner and its feed are connected before the detector starts, so the first detection
    // already finds a listener.
    banner.attach(&detections, &recording);
    banner.follow(detections);
    detector.start(&state, &recording);
    autoStop.observeRecording(&recording);
    // The probe must be watching before the process starts, because the arrival of the stream is
    // what sets off the scan.
    ASSERT_TRUE(mic->isWatching());

    // Declared after the directory and the controllers, so it is destroyed first: if an assertion
    // ends the test early, QProcess kills the child before the directory holding its program is
    // removed.
    QProcess meeting;
    // pacat writes the recorded sound to its standard output. At 16,000 samples of two bytes on
    // one channel that is 32,000 bytes a second, which QProcess would otherwise gather in memory.
    meeting.setStandardOutputFile(QProcess::nullDevice());
    meeting.start(teams, {QStringLiteral("--record"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"),
                         QStringLiteral("--channels=1")});
    ASSERT_TRUE(meeting.waitForStarted());

    // The server's news starts the settle scan, which finds Teams at once.
    ASSERT_TRUE(pumpUntil([&] { return detector.hasPending(MeetingDetector::Source::audio); }));
    // Passes the 1.5-second confirmation. The stream must still be open at this point, or the
    // candidate would be dropped.
    scheduler.advance(1'500);
    ASSERT_TRUE(state.currentDetection().has_value());
    EXPECT_EQ(state.currentDetection()->app.bundleID, QStringLiteral("com.microsoft.teams2"));
    ASSERT_TRUE(pumpUntil([&] { return banner.isShowing(); }));
    // The key joins the trigger, here the microphone, and the bundle ID with a dot.
    EXPECT_EQ(banner.sourceKey(), QStringLiteral("audio.com.microsoft.teams2"));
    saveWindow(detectedPanel, QStringLiteral("meeting-detected-sound-server.png"));

    // "New note": the recording starts for Teams and the banner goes.
    banner.viewState().takeNote();
    ASSERT_TRUE(pumpUntil([&] { return !banner.isShowing(); }));
    // Without an origin the fallback supplies a default one, so the comparison fails with a
    // message instead of reading an empty optional.
    ASSERT_EQ(recording.autoStopOrigin().value_or(MeetingRecording::AutoStopOrigin{}).bundleID, QStringLiteral("com.microsoft.teams2"));
    ASSERT_TRUE(pumpUntil([&] { return autoStop.isWatching(); }));
    scheduler.advance(3'000); // seen on the microphone

    meeting.kill();
    meeting.waitForFinished();
    // The server reports the closed stream some time after the process has died. Advancing the
    // scheduler before the probe has dropped Teams could let the watcher see it as still
    // recording, and the misses would not add up.
    ASSERT_TRUE(pumpUntil([&] { return !probe.microphoneClientBundleIDs().contains(QStringLiteral("com.microsoft.teams2")); }));
    scheduler.advance(6'000); // two misses
    EXPECT_TRUE(autoStop.graceActive());
    EXPECT_TRUE(autoStop.isBannerShowing());
    saveWindow(endingPanel, QStringLiteral("meeting-ended-sound-server.png"));
    scheduler.advance(7'000);
    // The countdown has run out, and the recording was stopped exactly once.
    EXPECT_EQ(recording.stops, 1);
}

#include "support/FakeAudioBackend.h"
#include "support/ServiceTestSupport.h"

#include "Onboarding/AudioCapturePermission.h"
#include "Onboarding/PermissionsManager.h"
#include "Platform/Audio/AudioBackend.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>

using Status = PermissionsManager::Status;
using Permission = PermissionsManager::Permission;
using namespace std::chrono_literals;

namespace {

using Waiting::pumpUntil;

// Callers take this count before they act and check the difference, so lines logged earlier do no
// harm.
int permissionLines(const QString &needle)
{
    return logLinesContaining(needle, AppLog::Category::permissions, QStringLiteral("INFO"));
}

// The lambdas made by probes() hold this object's address. It must stay in place and outlive the
// manager, so tests declare it first and it is destroyed last.
struct Probe
{
    // The atomics can be read on another thread while a test changes them. The plain members below
    // have no such protection and belong to the test's thread.
    std::atomic<bool> mic{true};
    // The refresh test pins the codes: 0 reads as granted, 1 as denied, and the default 2 as
    // notDetermined.
    std::atomic<int> preflight{2};
    std::atomic<bool> request{true};
    NotificationAuthorization notifications = NotificationAuthorization::authorized;
    QStringList events;
    ManualScheduler scheduler;

    PermissionsManager::Probes probes()
    {
        PermissionsManager::Probes p;
        p.microphone = [this] { return mic.load(); };
        p.systemAudioPreflight = [this] { return preflight.load(); };
        // Ignores the timeout and answers at once, so no test waits for a user's decision.
        p.systemAudioRequest = [this](std::chrono::milliseconds) { return request.load(); };
        p.notificationStatus = [this](std::function<void(NotificationAuthorization)> done) { done(notifications); };
        // Flattens an event to "name:permission_type", so one string comparison checks both. An
        // event without that property ends in a bare colon.
        p.track = [this](const QString &e, const QVariantMap &props) {
            events << e + QLatin1Char(':') + props.value(QStringLiteral("permission_type")).toString();
        };
        // Timers land in the manual scheduler and run when the test fires them, so no test sleeps
        // through a real delay.
        p.scheduler = &scheduler;
        return p;
    }
};

TEST(PermissionsManagerTest, RawValuesAndStatusNames)
{
    for (Permission p : {Permission::microphone, Permission::systemAudio, Permission::notifications})
        EXPECT_EQ(PermissionsManager::fromRawValue(PermissionsManager::rawValue(p)), p);
    // An unknown name gives an empty result, and letter case counts: "Microphone" is as unknown as
    // "camera".
    EXPECT_FALSE(PermissionsManager::fromRawValue(QStringLiteral("Microphone")));
    EXPECT_FALSE(PermissionsManager::fromRawValue(QStringLiteral("camera")));
    EXPECT_EQ(PermissionsManager::statusName(Status::notDetermined), QStringLiteral("notDetermined"));
}

TEST(PermissionsManagerTest, RefreshReadsTheSystemAndLogsOnlyChanges)
{
    Probe probe;
    // Set before the manager is built, because its constructor already reads the probes: the
    // statuses below are checked without a refresh().
    probe.preflight = 0;
    // Both counts are taken before construction, which already logs the first changes.
    const int micLines = permissionLines(QStringLiteral("microphone: notDetermined \u2192 granted"));
    const int canRecordLines = permissionLines(QStringLiteral("canRecord = "));
    PermissionsManager manager(probe.probes());
    EXPECT_EQ(manager.microphone(), Status::granted);
    EXPECT_EQ(manager.systemAudio(), Status::granted);
    EXPECT_TRUE(manager.canRecord());
    // The notification status is waited for, unlike the other two, which are there as soon as the
    // constructor returns.
    ASSERT_TRUE(pumpUntil([&] { return manager.notifications() == Status::granted; }));
    EXPECT_EQ(permissionLines(QStringLiteral("microphone: notDetermined \u2192 granted")), micLines + 1);
    // Two recording permissions changed: two "canRecord" lines; notifications adds none.
    EXPECT_EQ(permissionLines(QStringLiteral("canRecord = ")), canRecordLines + 2);

    // Nothing changed: observers hear the writes, the log stays quiet.
    QSignalSpy mic(&manager, &PermissionsManager::microphoneChanged);
    QSignalSpy sys(&manager, &PermissionsManager::systemAudioChanged);
    QSignalSpy canRecord(&manager, &PermissionsManager::canRecordChanged);
    // Equal values are written again: both status signals fire once more, but canRecordChanged
    // stays silent because its value did not flip.
    manager.refresh();
    EXPECT_EQ(mic.count(), 1);
    EXPECT_EQ(sys.count(), 1);
    EXPECT_EQ(canRecord.count(), 0);
    EXPECT_EQ(permissionLines(QStringLiteral("canRecord = ")), canRecordLines + 2);

    // canRecord needs both recording permissions, whatever notifications say.
    probe.preflight = 1;
    manager.refresh();
    EXPECT_EQ(manager.systemAudio(), Status::denied);
    EXPECT_FALSE(manager.canRecord());
    EXPECT_EQ(canRecord.count(), 1);
    // From denied to notDetermined canRecord stays false: both count as not granted.
    probe.preflight = 2;
    manager.refresh();
    EXPECT_EQ(manager.systemAudio(), Status::notDetermined);
    EXPECT_FALSE(manager.canRecord());
}

TEST(PermissionsManagerTest, RequestsAnswerOnTheMainThreadWithTheirEvents)
{
    Probe probe;
    PermissionsManager manager(probe.probes());

    // System audio: the answer of the request decides, not a new preflight.
    manager.request(Permission::systemAudio);
    // The preflight still says 2, which a refresh would turn into notDetermined, so granted can
    // come from the request's answer alone.
    ASSERT_TRUE(pumpUntil([&] { return manager.systemAudio() == Status::granted; }));
    EXPECT_EQ(probe.events, (QStringList{QStringLiteral("Dranivo Permission Requested:systemAudio"),
                                         QStringLiteral("Dranivo Permission Granted:systemAudio")}));
    probe.events.clear();
    probe.request = false;
    manager.request(Permission::systemAudio);
    // The status was granted before this request, so the wait cannot end early on an old value.
    ASSERT_TRUE(pumpUntil([&] { return manager.systemAudio() == Status::denied; }));
    EXPECT_EQ(probe.events.last(), QStringLiteral("Dranivo Permission Denied:systemAudio"));

    // Microphone: refused.
    probe.events.clear();
    probe.mic = false;
    manager.request(Permission::microphone);
    // Two events make a finished request: "Requested", then the answer.
    ASSERT_TRUE(pumpUntil([&] { return probe.events.size() == 2; }));
    EXPECT_EQ(probe.events.last(), QStringLiteral("Dranivo Permission Denied:microphone"));
    EXPECT_EQ(manager.microphone(), Status::denied);

    // Notifications: two requests within the window each arm a timer; the
    // first to end clears the flag.
    probe.events.clear();
    manager.request(Permission::notifications);
    manager.request(Permission::notifications);
    EXPECT_TRUE(manager.notificationsRequested());
    EXPECT_TRUE(manager.notificationsRequestInFlight());
    ASSERT_EQ(probe.scheduler.entries.size(), 2u);
    EXPECT_EQ(probe.scheduler.entries.front().delay, 2000ms);
    // Runs the first timer by hand and leaves the second pending. The in-flight flag drops, while
    // the record that a request was made stays.
    probe.scheduler.entries.front().fn();
    EXPECT_FALSE(manager.notificationsRequestInFlight());
    EXPECT_TRUE(manager.notificationsRequested());
    // Two requests with two events each make four.
    ASSERT_TRUE(pumpUntil([&] { return probe.events.size() == 4; }));
    EXPECT_EQ(probe.events.last(), QStringLiteral("Dranivo Permission Granted:notifications"));
}

TEST(PermissionsManagerTest, WithoutAnIdentifierNotificationsStayUndetermined)
{
    Probe probe;
    auto probes = probe.probes();
    probes.hasApplicationIdentifier = false;
    PermissionsManager manager(probes);
    manager.request(Permission::notifications);
    // Gives a queued answer the chance to arrive before the checks that there was none.
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.notifications(), Status::notDetermined);
    EXPECT_FALSE(manager.notificationsRequested());
    // The request itself is still tracked, but no Granted or Denied follows.
    EXPECT_EQ(probe.events, QStringList{QStringLiteral("Dranivo Permission Requested:notifications")});
}

TEST(PermissionsManagerTest, SystemAudioPermissionIsWhetherTheMonitorOpens)
{
    FakeAudioBackend audio;
    AudioCapturePermission permission(audio);
    EXPECT_EQ(permission.preflight(), AudioCapturePermission::granted);
    EXPECT_TRUE(permission.request(1s));
    EXPECT_TRUE(audio.lastRequest->followDefaultSinkMonitor);
    EXPECT_EQ(audio.openStreamCount(), 0) << "the probe closes its stream";
    audio.openError = AudioBackendError{-1, QStringLiteral("refused")};
    EXPECT_EQ(permission.preflight(), AudioCapturePermission::denied);
    EXPECT_FALSE(permission.request(1s));
    // The open error is still set, so undetermined here shows that a missing server outranks a
    // refused open. A request has just yes or no to give and says no in both cases.
    audio.info.reset(); // no sound server at all
    EXPECT_EQ(permission.preflight(), AudioCapturePermission::undetermined);
    EXPECT_FALSE(permission.request(1s));
}

// On the test sound server: its microphone and its default output's monitor open.
TEST(PermissionsManagerTest, ProbesOfTheTestSoundServer)
{
    if (!qEnvironmentVariableIsSet("VELMORA_TEST_PULSE"))
        GTEST_SKIP() << "no PulseAudio test server (VELMORA_TEST_PULSE unset): run through scripts/test";
    QStringList events;
    // This tracker keeps the event name and drops the properties, so the name compared below has
    // no ":systemAudio" suffix.
    PermissionsManager manager(PermissionsManager::system(AudioBackend::system(), nullptr,
                                                          [&](const QString &e, const QVariantMap &) { events << e; }));
    EXPECT_EQ(manager.microphone(), Status::granted);
    EXPECT_EQ(manager.systemAudio(), Status::granted);
    EXPECT_TRUE(manager.canRecord());
    manager.request(Permission::systemAudio);
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events.last(), QStringLiteral("Dranivo Permission Granted"));
}

} // namespace

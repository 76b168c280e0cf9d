#include "AppHarness.h"
#include "NoteData/NotesStore.h"
#include "Placeholders/PlaceholderControllers.h"
#include "Placeholders/PlaceholderOnboardingState.h"
#include "Placeholders/PlaceholderRecordingState.h"
#include "Placeholders/PlaceholderStatusItem.h"
#include "Shell/MainWindowController.h"
#include "Foundation/MessageBus.h"
#include "Shell/RootGate.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QWindow>

using AppTest = TempDirTest;
using Status = RecordingStateInterface::Status;

namespace {
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
} // namespace

TEST_F(AppTest, StartUpOrderLaunchLineAndOpenedEvent)
{
    struct Case
    {
        QString crashAddress;
        bool reporterStarted;
    } cases[] = {{"", false}, {"https://reports.example.com/p/1", true}};
    QString firstInstall;
    for (const Case &c : cases) {
        const bool first = &c == cases;
        AppHarness h(tempPath(), c.crashAddress);
        VelmoraViveravirApp app(h.environment());
        EXPECT_EQ(app.startupTrace(),
                  (QStringList{"appDelegate", "summarizationEngine", "notificationSettings", "userNameStore", "calendarStore",
                               "fonts", "services", "mainWindowController", "activate"}));
        EXPECT_EQ(h.fontRegistrations, 1);
        const QString install = h.usage.installID();
        if (first)
            firstInstall = install;
        EXPECT_EQ(install, firstInstall) << "the same installation on the second launch";
        EXPECT_GE(logLinesContaining("app launched · install=" + install + " · v2.3.0 (77) · Debian GNU/Linux 12 (bookworm)",
                                     AppLog::Category::app, "INFO"),
                  1);
        ASSERT_NE(h.analytics, nullptr);
        ASSERT_EQ(h.analytics->events().size(), 1u);
        EXPECT_EQ(h.analytics->events()[0].name, "Dranivo App Opened");
        EXPECT_EQ(h.analytics->events()[0].properties,
                  (QVariantMap{{"app_version", "2.3.0"}, {"is_first_launch", first}, {"os_version", "12.0.0"}}));
        EXPECT_EQ(h.reporter->started, c.reporterStarted);
        EXPECT_EQ(h.reporter->user, c.reporterStarted ? install : QString());
        EXPECT_FALSE(app.dictationEnabledPref());

        // The root content reads the rest, in the order it hands them to the views.
        QQmlEngine engine;
        app.installRootContent(*engine.rootContext());
        EXPECT_EQ(app.startupTrace().mid(9),
                  (QStringList{"recordingState", "dictationController", "onboarding", "notesStore", "modelDownload",
                               "appMode", "permissions", "participantsStore", "meetingDetection", "summarizationSettings",
                               "meetingReminder", "appUpdater", "updateNotif", "whatsNew", "shortcuts"}));
        EXPECT_EQ(app.rootGate().screen(), RootGate::Screen::onboarding);
    }
}

TEST_F(AppTest, WiringHotKeyDictationAndPrewarm)
{
    AppHarness h(tempPath());
    h.installModels();
    h.aggressiveModelMemory = false;
    VelmoraViveravirApp app(h.environment());
    QQmlEngine engine;
    app.installRootContent(*engine.rootContext());

    app.wireUpControllers();
    EXPECT_FALSE(app.hotKey().registered) << "not before onboarding is complete";
    EXPECT_TRUE(app.prewarmStarted()) << "both models present without aggressive model memory";
    EXPECT_EQ(app.meetingDetection().steps,
              (QStringList{"overlay.attach", "banner.collaborators", "detector.start", "autoStop.observe",
                           "dictationOverlay.attach"}));
    EXPECT_EQ(app.statusItemController().refreshCount(), 1);
    EXPECT_TRUE(app.statusItemController().menuTimerActive());
    EXPECT_FALSE(app.statusItemController().checkForUpdatesAction()->isEnabled()) << "no feed to check";
    EXPECT_TRUE(app.quickAccess().attached);
    EXPECT_FALSE(app.dictationController().enabled);
    EXPECT_EQ(app.dictationController().modelFolder, ModelFolders(h.modelsDir(), AppHarness::tinyCatalog())
                                                          .engineModelFolder(ModelEngine::transcription));

    app.onboarding().setComplete(true);
    EXPECT_TRUE(app.hotKey().registered);
    app.onboarding().setComplete(false);
    EXPECT_FALSE(app.hotKey().registered);
    app.onboarding().setComplete(true);
    EXPECT_EQ(app.hotKey().registrations, 2);

    // The hot key toggles quick access.
    app.hotKey().onHotKey();
    app.hotKey().onHotKey();
    EXPECT_EQ(app.quickAccess().events, (QStringList{"show", "dismiss:hotkey"}));

    app.setDictationEnabledPref(true);
    EXPECT_TRUE(app.dictationController().enabled);
    app.dictationController().phase = PlaceholderDictationController::Phase::listening;
    EXPECT_TRUE(app.meetingDetection().isDictationActive());
    app.dictationController().phase = PlaceholderDictationController::Phase::cleaning;
    EXPECT_FALSE(app.meetingDetection().isDictationActive());

    // Wiring again: one pre-warm per process, one hot-key registration held.
    app.wireUpControllers();
    EXPECT_EQ(app.hotKey().registrations, 2);
    EXPECT_EQ(app.statusItemController().refreshCount(), 2);
}

TEST_F(AppTest, ReturnToIdleRechecksTheMeeting)
{
    AppHarness h(tempPath());
    VelmoraViveravirApp app(h.environment());
    QQmlEngine engine;
    app.installRootContent(*engine.rootContext());
    app.wireUpControllers();
    settle();
    EXPECT_EQ(app.meetingDetection().checkNowCount, 0) << "the first status only becomes the remembered one";
    auto &rec = static_cast<PlaceholderRecordingState &>(app.recordingState());
    rec.startRecording(RecordingStateInterface::RecordingEntryPoint::mainWindow);
    rec.dismissSession();
    EXPECT_EQ(app.meetingDetection().checkNowCount, 1);
}

TEST_F(AppTest, MenuBarMeetingLinksOpenOnlyWebAddresses)
{
    AppHarness h(tempPath());
    h.installModels();
    VelmoraViveravirApp app(h.environment());
    QQmlEngine engine;
    app.installRootContent(*engine.rootContext());
    app.openMenuBarMeetingLink(QUrl("https://meet.example.com/abc"));
    EXPECT_TRUE(h.opened.isEmpty()) << "nothing while onboarding stands in front";

    app.onboarding().setComplete(true);
    settle();
    ASSERT_FALSE(app.isAppGated());
    const struct
    {
        const char *url;
        bool opens;
    } cases[] = {{"https://meet.example.com/abc-defg", true}, {"HTTP://zoom.example.com/j/1", true},
                 {"javascript:alert(1)", false},            {"file:///etc/passwd", false},
                 {"zoommtg://zoom.example.com/join", false}, {"https://", false},
                 {"smb://files.example.com/share", false}};
    for (const auto &c : cases) {
        h.opened.clear();
        app.openMenuBarMeetingLink(QUrl(QString::fromUtf8(c.url)));
        EXPECT_EQ(h.opened.size(), c.opens ? 1 : 0) << c.url;
    }
}

TEST_F(AppTest, MenuBarEventOpensItsNoteOrPreparesOne)
{
    AppHarness h(tempPath());
    h.installModels();
    VelmoraViveravirApp app(h.environment());
    QQmlEngine engine;
    app.installRootContent(*engine.rootContext());
    auto &rec = static_cast<PlaceholderRecordingState &>(app.recordingState());
    CalendarLink::CalendarEvent event;
    event.id = "evt-9";
    event.summary = "Roadmap";
    event.start.dateTime = h.now.addSecs(600);

    app.openMenuBarEvent(event);
    EXPECT_TRUE(rec.calls().isEmpty()) << "gated: only the window comes forward";

    app.onboarding().setComplete(true);
    settle();
    rec.startRecording(RecordingStateInterface::RecordingEntryPoint::mainWindow);
    app.openMenuBarEvent(event);
    EXPECT_EQ(rec.calls(), QStringList{"startRecording"}) << "nothing while capture runs";
    rec.dismissSession();

    app.openMenuBarEvent(event);
    ASSERT_TRUE(rec.lastCalendarPreparation());
    EXPECT_EQ(rec.lastCalendarPreparation()->title, "Roadmap");
    EXPECT_EQ(rec.lastCalendarPreparation()->end, std::optional<QDateTime>(event.endDate()));
    rec.dismissSession();

    // With two notes of the event, the first listed one opens.
    Sample::Note a, b;
    a.id = QUuid::createUuid();
    b.id = QUuid::createUuid();
    a.calendarEventId = b.calendarEventId = QString("evt-9");
    app.notesStore().insertNoteAtTop(b);
    app.notesStore().insertNoteAtTop(a);
    QSignalSpy spy(&app.bus(), &MessageBus::posted);
    const int prepared = int(rec.calls().count("prepareCalendarNote"));
    app.openMenuBarEvent(event);
    EXPECT_EQ(spy.count(), 0) << "posted on a later turn";
    settle();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "velmora.openNote");
    EXPECT_EQ(spy.at(0).at(1).toMap().value("id").value<QUuid>(), a.id);
    EXPECT_EQ(rec.calls().count("prepareCalendarNote"), prepared);
}

TEST_F(AppTest, ClosingTheWindowHidesItOrQuitsWithoutATray)
{
    for (bool tray : {true, false}) {
        AppHarness h(tempPath());
        h.trayAvailable = tray;
        VelmoraViveravirApp app(h.environment());
        QWindow window;
        window.resize(200, 100);
        window.show();
        app.attachMainWindow(&window);
        window.close();
        EXPECT_EQ(h.quits, tray ? 0 : 1);
        EXPECT_EQ(window.isVisible(), !tray);
        if (tray) {
            EXPECT_EQ(app.mainWindowController().activationPolicy(), MainWindowController::ActivationPolicy::accessory);
            EXPECT_TRUE(h.eventNames().contains("Dranivo App Closed"));
            app.showMainWindow();
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(app.mainWindowController().activationPolicy(), MainWindowController::ActivationPolicy::regular);
        } else {
            EXPECT_EQ(h.eventNames().count("Dranivo App Exit"), 1);
        }
    }
}

TEST_F(AppTest, NotificationTapsOpenTheNote)
{
    AppHarness h(tempPath());
    VelmoraViveravirApp app(h.environment());
    QSignalSpy spy(&app.bus(), &MessageBus::posted);
    const QUuid id = QUuid::createUuid();
    emit h.center.notificationTapped({{"noteId", id.toString(QUuid::WithoutBraces)}, {"analyticsType", "summary_ready"}});
    EXPECT_EQ(spy.count(), 0) << "handled on a later turn";
    settle();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).toMap().value("id").value<QUuid>(), id);
    emit h.center.notificationTapped({{"noteId", "abc"}});
    settle();
    EXPECT_EQ(spy.count(), 1);
    const auto events = h.analytics->events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.back().properties, (QVariantMap{{"type", "unknown"}, {"deep_linked", false}}));
}

TEST_F(AppTest, QuitFromTheTrayRunsOnce)
{
    AppHarness h(tempPath());
    VelmoraViveravirApp app(h.environment());
    app.statusItemController().quitAction()->trigger();
    app.statusItemController().quitAction()->trigger();
    EXPECT_EQ(h.quits, 1);
    EXPECT_EQ(h.eventNames().count("Dranivo App Exit"), 1);
}

TEST_F(AppTest, CalendarProvidersAndForwardedEvents)
{
    const struct
    {
        const char *clientID;
        const char *redirect;
    } cases[] = {{"123-abc.apps.googleusercontent.com", "com.googleusercontent.apps.123-abc:/oauth2redirect"},
                 {"", "com.googleusercontent.apps.:/oauth2redirect"}};
    for (const auto &c : cases)
        EXPECT_EQ(VelmoraViveravirApp::googleRedirectURI(c.clientID), c.redirect);
    EXPECT_EQ(VelmoraViveravirApp::googleOAuthClientID(infoWith({{"GoogleOAuthClientID", "rstq_udhbld_yx_fwav"}})), "");
    EXPECT_EQ(VelmoraViveravirApp::googleOAuthClientID(infoWith({})), "");

    AppHarness h(tempPath());
    VelmoraViveravirApp app(h.environment());
    const auto settings = app.calendarStore().providerFactory(QString("ana@example.com"));
    EXPECT_EQ(settings.clientID, "");
    EXPECT_EQ(settings.expectedEmail, std::optional<QString>("ana@example.com"));
    app.calendarStore().onAnalyticsEvent("Calendar Connected", {{"provider", "google"}});
    ASSERT_TRUE(h.eventNames().contains("Dranivo Calendar Connected"));
    EXPECT_EQ(h.analytics->events().back().properties, (QVariantMap{{"provider", "google"}}));
}

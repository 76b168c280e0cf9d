#include "AppHarness.h"
#include "Tray/StatusItemController.h"
#include "NoteData/NotesStore.h"
#include "Onboarding/OnboardingState.h"
#include "Shell/MainViewModel.h"
#include "Design/ToastState.h"
#include "Shell/MainWindowController.h"
#include "Foundation/MessageBus.h"
#include "Shell/RootGate.h"
#include "SettingsHost/SettingsHost.h"
#include "Recording/Transcription/SpeechRecognizerChoice.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QWindow>

#include <future>

using AppTest = TempDirTest;
using Status = RecordingState::Status;
using EntryPoint = RecordingState::RecordingEntryPoint;

namespace {
// Runs several passes so that work posted while an earlier event was handled also gets its turn
// before the test looks. It does not block for new events, so a result coming from another thread
// needs pumpUntil() instead.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
} // namespace

// Both passes use the same temporary folder, so the second one is a relaunch: it must find the
// installation ID the first one stored, and must no longer report a first launch.
TEST_F(AppTest, StartUpOrderLaunchLineAndOpenedEvent)
{
    struct Case
    {
        QString crashAddress;
        bool reporterStarted;
    } cases[] = {{QStringLiteral(""), false}, {QStringLiteral("https://reports.example.com/p/1"), true}};
    QString firstInstall;
    for (const Case &c : cases) {
        // True only on the first pass, where the element's address equals the start of the array.
        // The loop variable has to stay a reference for this; a copy would have another address.
        const bool first = &c == cases;
        AppHarness h(tempPath(), c.crashAddress);
        VelmoraViveravirApp app(h.environment());
        EXPECT_EQ(h.log.steps, (QStringList{QStringLiteral("fonts"), QStringLiteral("services")})) << "fonts first, then the launch";
        EXPECT_EQ(h.fontRegistrations, 1);
        const QString install = h.usage.installID();
        if (first)
            firstInstall = install;
        EXPECT_EQ(install, firstInstall) << "the same installation on the second launch";
        // At least one line rather than exactly one, because both launches write the same text
        // with the same installation ID and the second pass may find both.
        EXPECT_GE(logLinesContaining(QStringLiteral("app launched · install=") + install + QStringLiteral(" · v2.3.0 (77) · Debian GNU/Linux 12 (bookworm)"),
                                     AppLog::Category::app, QStringLiteral("INFO")),
                  1);
        // This and the size check stop the test on failure, because the lines after them
        // dereference the pointer and index the first event.
        ASSERT_NE(h.analytics, nullptr);
        ASSERT_EQ(h.analytics->events().size(), 1u);
        EXPECT_EQ(h.analytics->events()[0].name, QStringLiteral("Dranivo App Opened"));
        // The event carries the system version as three numbers, 12.0.0, while the log line above
        // carries the full name with 12 (bookworm). is_first_launch is true on the first pass and
        // false on the second.
        EXPECT_EQ(h.analytics->events()[0].properties,
                  (QVariantMap{{QStringLiteral("app_version"), QStringLiteral("2.3.0")}, {QStringLiteral("is_first_launch"), first}, {QStringLiteral("os_version"), QStringLiteral("12.0.0")}}));
        EXPECT_EQ(h.reporter->started, c.reporterStarted);
        // The crash reporter is given the installation ID as its user only when it was started;
        // otherwise the user stays empty.
        EXPECT_EQ(h.reporter->user, c.reporterStarted ? install : QString());
        EXPECT_FALSE(app.dictationEnabledPref());
        // Nothing here completes onboarding, so the second launch stands at the same screen as the
        // first.
        EXPECT_EQ(app.rootGate().screen(), RootGate::Screen::onboarding);
    }
}

// One application goes through wiring, onboarding, the hot key, dictation and a second wiring. The
// later counts build on the earlier steps, so moving a block changes the numbers the following
// ones expect.
TEST_F(AppTest, WiringHotKeyDictationAndPrewarm)
{
    AppHarness h(tempPath());
    h.installModels();
    h.aggressiveModelMemory = false;
    VelmoraViveravirApp app(h.environment());

    app.wireUpControllers();
    // mid(2) drops "fonts" and "services", which the constructor has already logged, and leaves
    // just what the wiring added.
    EXPECT_EQ(h.log.steps.mid(2), (QStringList{QStringLiteral("reminders.banner"), QStringLiteral("detection.start")}))
        << "the reminders reach the banner before detection starts; no hot key before onboarding";
    EXPECT_EQ(h.reminders->bannerController, &app.meetingDetection());
    EXPECT_TRUE(app.prewarmStarted()) << "both models present without aggressive model memory";
    EXPECT_TRUE(app.statusItemController().menuTimerActive());
    EXPECT_FALSE(app.statusItemController().checkForUpdatesAction()->isEnabled()) << "no feed to check";
    EXPECT_TRUE(h.quickAccess->attached);
    EXPECT_FALSE(h.dictation->enabled);
    // Dictation loads the transcription engine's folder, worked out here from the same models
    // directory and the same small catalogue.
    EXPECT_EQ(h.dictation->modelFolder,
              ModelFolders(h.modelsDir(), AppHarness::tinyCatalog()).engineModelFolder(ModelEngine::transcription));

    // Registration follows onboarding in both directions and needs no new wiring. Going true,
    // false, true registers twice and releases once in between, so the counter ends at 2.
    app.onboarding().setComplete(true);
    EXPECT_TRUE(h.hotKey->registered);
    app.onboarding().setComplete(false);
    EXPECT_FALSE(h.hotKey->registered);
    app.onboarding().setComplete(true);
    EXPECT_EQ(h.hotKey->registrations, 2);

    // The hot key toggles quick access.
    h.hotKey->onHotKey();
    // The second press finds quick access open and dismisses it, passing on the hot key as the
    // reason.
    h.hotKey->onHotKey();
    EXPECT_EQ(h.quickAccess->events, (QStringList{QStringLiteral("show"), QStringLiteral("dismiss:hotkey")}));

    // The preference reaches the dictation service at once, though the wiring ran while it was
    // still off.
    app.setDictationEnabledPref(true);
    EXPECT_TRUE(h.dictation->enabled);
    h.dictation->listening = true;
    EXPECT_TRUE(h.detection->isDictationActive());
    h.dictation->listening = false;
    EXPECT_FALSE(h.detection->isDictationActive());

    // Wiring again: one pre-warm per process, one hot-key registration held.
    app.wireUpControllers();
    // Still the two registrations from the onboarding switches: wiring while the key is held adds
    // none.
    EXPECT_EQ(h.hotKey->registrations, 2);
    EXPECT_TRUE(app.statusItemController().menuTimerActive());
}

// The meeting check belongs to the return to idle. The count stays 0 after wiring and while
// recording, and becomes 1 once the session has been stopped and dismissed.
TEST_F(AppTest, ReturnToIdleRechecksTheMeeting)
{
    AppHarness h(tempPath());
    VelmoraViveravirApp app(h.environment());
    app.wireUpControllers();
    // Gives any queued status notification time to arrive, so that the zero below means no check
    // was made and not that it was still waiting.
    settle();
    EXPECT_EQ(h.detection->checkNowCount, 0) << "the first status only becomes the remembered one";
    RecordingState &rec = app.recordingState();
    h.rig.record(rec);
    EXPECT_EQ(h.detection->checkNowCount, 0);
    h.rig.stop(rec);
    rec.dismissSession();
    EXPECT_EQ(h.detection->checkNowCount, 1);
}

// The hand-off is the application's from the start: a recording started and
// stopped from the tray's side of the application, with no window or view
// ever made, ends as a note in the store and in its folder.
TEST_F(AppTest, ARecordingWithNoViewEverShownIsStored)
{
    AppHarness h(tempPath());
    h.installModels();
    VelmoraViveravirApp app(h.environment());
    RecordingState &rec = app.recordingState();
    // The lambda takes the place of the rig's own way of starting, so the recording begins through
    // the quick access entry point. The stop below does the same.
    h.rig.record(rec, [&] { rec.startRecording(EntryPoint::quickAccess); });
    // Set while capture runs; the hand-off after the stop turns this draft into the title of the
    // stored note.
    rec.setTitleDraft(QStringLiteral("Hallway sync"));
    h.rig.say(rec, QStringLiteral("Hello there"));
    h.rig.stop(rec, [&] { rec.stopRecording(EntryPoint::quickAccess); });

    // Stops the test when nothing was stored, because first() on an empty list is not allowed.
    ASSERT_EQ(app.notesStore().noteCount(), 1);
    const Sample::Note note = app.notesStore().notes().first();
    EXPECT_EQ(note.title, QStringLiteral("Hallway sync"));
    // After the hand-off the recording state points at the note the store holds, under the same
    // ID.
    EXPECT_EQ(rec.currentNoteId(), std::optional<QUuid>(note.id));
    ASSERT_TRUE(note.sessionDirectory);
    EXPECT_TRUE(note.sessionDirectory->startsWith(h.rig.sessionsRoot));
    ASSERT_TRUE(app.notesStore().loadContent(note.id).transcript);
    EXPECT_EQ(app.notesStore().loadContent(note.id).transcript->first().text, QStringLiteral("Hello there"));

    // On disk: the database the next start reads, and the note's note.json.
    QFile file(QDir(*note.sessionDirectory).filePath(QStringLiteral("note.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("title")).toString(), QStringLiteral("Hallway sync"));
    // A second store opens the same data folder while the application is still alive, so the note
    // has to be on disk by now and not be written only at shutdown.
    NotesStore reopened(NotesStore::Locations{QDir(tempPath()).filePath(QStringLiteral("data/Velmora")), tempFile(QStringLiteral("Trash"))}, h.defaults);
    ASSERT_EQ(reopened.noteCount(), 1);
    EXPECT_EQ(reopened.notes().first().id, note.id);

    // The main view, made at start, knows the note for its toast.
    EXPECT_EQ(app.mainView().lastSessionNoteId(), std::optional<QUuid>(note.id));
}

// The session as it ships: made over this machine's sound server and speech
// model, it opens no device until a recording starts, so this runs without
// the sound server.
TEST_F(AppTest, TheStandardSessionOpensNothingUntilARecording)
{
    AppHarness h(tempPath());
    VelmoraViveravirApp::Environment env = h.environment();
    // With no factory in the environment the application makes its own session instead of the one
    // the harness supplies.
    env.makeRecordingState = nullptr;
    VelmoraViveravirApp app(env);
    app.wireUpControllers();
    EXPECT_EQ(app.recordingState().status(), Status::idle);
    QSignalSpy status(&app.recordingState(), &RecordingState::statusChanged);
    // Preparing a note moves the session from idle to scheduled without starting capture, and true
    // means that it was accepted.
    ASSERT_TRUE(app.recordingState().prepareBlankNote());
    EXPECT_EQ(app.recordingState().status(), Status::scheduled);
    EXPECT_GE(status.count(), 1);
    EXPECT_FALSE(app.recordingState().activeSession()) << "a prepared note has no session folder yet";
}

TEST_F(AppTest, MenuBarMeetingLinksOpenOnlyWebAddresses)
{
    AppHarness h(tempPath());
    h.installModels();
    VelmoraViveravirApp app(h.environment());
    // The same kind of link is accepted further down, so the empty list here comes from the gate
    // and not from the address.
    app.openMenuBarMeetingLink(QUrl(QStringLiteral("https://meet.example.com/abc")));
    EXPECT_TRUE(h.opened.isEmpty()) << "nothing while onboarding stands in front";

    app.onboarding().setComplete(true);
    settle();
    // Stops here if the gate is still closed; otherwise the rows that expect nothing to open would
    // pass for the wrong reason.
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
        // Emptied for each row, so the size below counts this link alone.
        h.opened.clear();
        app.openMenuBarMeetingLink(QUrl(QString::fromUtf8(c.url)));
        EXPECT_EQ(h.opened.size(), c.opens ? 1 : 0) << c.url;
    }
}

// Opening an event from the menu depends on the state: gated or capturing, it leaves the session
// alone; with no note for the event it prepares one; with a note it asks for that note to be
// opened.
TEST_F(AppTest, MenuBarEventOpensItsNoteOrPreparesOne)
{
    AppHarness h(tempPath());
    h.installModels();
    VelmoraViveravirApp app(h.environment());
    RecordingState &rec = app.recordingState();
    CalendarLink::CalendarEvent event;
    event.id = QStringLiteral("evt-9");
    event.summary = QStringLiteral("Roadmap");
    // Ten minutes after the harness's clock. The end is not set here, so the check below compares
    // with what endDate() derives.
    event.start.dateTime = h.now.addSecs(600);

    app.openMenuBarEvent(event);
    EXPECT_EQ(rec.status(), Status::idle) << "gated: only the window comes forward";

    app.onboarding().setComplete(true);
    settle();
    h.rig.record(rec);
    app.openMenuBarEvent(event);
    EXPECT_EQ(rec.status(), Status::recording) << "nothing while capture runs";
    // The running recording is not tied to the event either, so its note will not be filed under
    // the wrong meeting.
    EXPECT_FALSE(rec.calendarEventId());
    h.rig.stop(rec);
    rec.dismissSession();
    // Taken after the recording above has been stopped and dismissed, so that the last check can
    // count from here whatever that recording left in the store.
    const int stored = app.notesStore().noteCount();

    // No note carries evt-9 yet, so one is prepared with the event's title, ID and end.
    app.openMenuBarEvent(event);
    EXPECT_EQ(rec.status(), Status::scheduled);
    EXPECT_EQ(rec.titleDraft(), QStringLiteral("Roadmap"));
    EXPECT_EQ(rec.calendarEventId(), std::optional<QString>(QStringLiteral("evt-9")));
    EXPECT_EQ(rec.calendarEventEnd(), std::optional<QDateTime>(event.endDate()));
    // Back to idle without storing the prepared note. The idle check at the end relies on this.
    rec.dismissSession();

    // With two notes of the event, the first listed one opens.
    Sample::Note a, b;
    a.id = QUuid::createUuid();
    b.id = QUuid::createUuid();
    a.calendarEventId = b.calendarEventId = QStringLiteral("evt-9");
    app.notesStore().insertNoteAtTop(b);
    // Each insertion goes to the top, so inserting b and then a lists a first, and a is the note
    // expected to open.
    app.notesStore().insertNoteAtTop(a);
    QSignalSpy spy(&app.bus(), &MessageBus::posted);
    app.openMenuBarEvent(event);
    EXPECT_EQ(spy.count(), 0) << "posted on a later turn";
    settle();
    ASSERT_EQ(spy.count(), 1);
    // The first argument of the signal is the message's name and the second its payload, a map
    // that holds the note's ID.
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("velmora.openNote"));
    EXPECT_EQ(spy.at(0).at(1).toMap().value(QStringLiteral("id")).value<QUuid>(), a.id);
    EXPECT_EQ(rec.status(), Status::idle) << "no note prepared";
    // Only the two inserted notes were added: neither the dismissed preparation nor the opening
    // created one.
    EXPECT_EQ(app.notesStore().noteCount(), stored + 2);
}

// With a tray, closing hides the window and the application lives on. Without one there would be
// no way back to a hidden window, so closing asks to quit.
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
        // With a tray: no quit and a hidden window. Without: one quit, and the window stays
        // visible, because the harness counts the request and does not end the process.
        EXPECT_EQ(h.quits, tray ? 0 : 1);
        EXPECT_EQ(window.isVisible(), !tray);
        if (tray) {
            // The activation policy follows the window: accessory while it is hidden, regular
            // again once showMainWindow() brings it back.
            EXPECT_EQ(app.mainWindowController().activationPolicy(), MainWindowController::ActivationPolicy::accessory);
            EXPECT_TRUE(h.eventNames().contains(QStringLiteral("Dranivo App Closed")));
            app.showMainWindow();
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(app.mainWindowController().activationPolicy(), MainWindowController::ActivationPolicy::regular);
        } else {
            EXPECT_EQ(h.eventNames().count(QStringLiteral("Dranivo App Exit")), 1);
        }
    }
}

TEST_F(AppTest, NotificationTapsOpenTheNote)
{
    AppHarness h(tempPath());
    VelmoraViveravirApp app(h.environment());
    QSignalSpy spy(&app.bus(), &MessageBus::posted);
    const QUuid id = QUuid::createUuid();
    // The note's ID travels as text without braces and must still parse to the same QUuid.
    emit h.center.notificationTapped({{QStringLiteral("noteId"), id.toString(QUuid::WithoutBraces)}, {QStringLiteral("analyticsType"), QStringLiteral("summary_ready")}});
    EXPECT_EQ(spy.count(), 0) << "handled on a later turn";
    settle();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).toMap().value(QStringLiteral("id")).value<QUuid>(), id);
    // "abc" is no UUID, so no open message is posted and the count stays at 1. The tap is still
    // reported, with deep_linked false and, as it names no type, the type "unknown".
    emit h.center.notificationTapped({{QStringLiteral("noteId"), QStringLiteral("abc")}});
    settle();
    EXPECT_EQ(spy.count(), 1);
    const auto events = h.analytics->events();
    // The launch event and one event for each of the two taps make three. The check also guards
    // back() against an empty list.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.back().properties, (QVariantMap{{QStringLiteral("type"), QStringLiteral("unknown")}, {QStringLiteral("deep_linked"), false}}));
}

TEST_F(AppTest, QuitFromTheTrayRunsOnce)
{
    AppHarness h(tempPath());
    VelmoraViveravirApp app(h.environment());
    app.statusItemController().quitAction()->trigger();
    // The application object outlives the first request here, as the harness only counts it, so
    // the second trigger really reaches the quit path and has to be ignored there.
    app.statusItemController().quitAction()->trigger();
    EXPECT_EQ(h.quits, 1);
    EXPECT_EQ(h.eventNames().count(QStringLiteral("Dranivo App Exit")), 1);
}

TEST_F(AppTest, CalendarProvidersAndForwardedEvents)
{
    // The redirect address is the client ID turned round: "123-abc" loses its
    // ".apps.googleusercontent.com" ending and is put behind "com.googleusercontent.apps.",
    // followed by the fixed path.
    const struct
    {
        const char *clientID;
        const char *redirect;
    } cases[] = {{"123-abc.apps.googleusercontent.com", "com.googleusercontent.apps.123-abc:/oauth2redirect"},
                 {"", "com.googleusercontent.apps.:/oauth2redirect"}};
    for (const auto &c : cases)
        EXPECT_EQ(VelmoraViveravirApp::googleRedirectURI(QString::fromUtf8(c.clientID)), QString::fromUtf8(c.redirect));
    EXPECT_EQ(VelmoraViveravirApp::googleOAuthClientID(infoWith({{QStringLiteral("GoogleOAuthClientID"), QStringLiteral("rstq_udhbld_yx_fwav")}})), QStringLiteral(""));
    EXPECT_EQ(VelmoraViveravirApp::googleOAuthClientID(infoWith({})), QStringLiteral(""));

    AppHarness h(tempPath());
    VelmoraViveravirApp app(h.environment());
    ASSERT_TRUE(h.calendar->providerFactory) << "the calendar store is given the account hooks";
    // The factory is asked per account, and the address it is given comes back as the expected
    // email of the sign-in settings.
    const auto settings = h.calendar->providerFactory(QStringLiteral("ana@example.com"));
    EXPECT_EQ(settings.clientID, QStringLiteral(""));
    EXPECT_EQ(settings.expectedEmail, std::optional<QString>(QStringLiteral("ana@example.com")));
    // The hook puts "Dranivo " in front of the event name and passes the properties on unchanged.
    h.calendar->analytics(QStringLiteral("Calendar Connected"), {{QStringLiteral("provider"), QStringLiteral("google")}});
    ASSERT_TRUE(h.eventNames().contains(QStringLiteral("Dranivo Calendar Connected")));
    EXPECT_EQ(h.analytics->events().back().properties, (QVariantMap{{QStringLiteral("provider"), QStringLiteral("google")}}));
}

// The Models pane's line follows the recogniser recordings use: pocketsphinx
// until a neural model is on disk, then "chosen when you next record" until
// the first load checks it; a damaged model fails the check, the line names
// pocketsphinx again, the model's row calls it damaged, and the next launch
// remembers that.
TEST_F(AppTest, TheModelsPaneNamesTheRecognizerRecordingsUse)
{
    AppHarness h(tempPath());
    VelmoraViveravirApp::Environment env = h.environment();
    ModelCatalog::Catalog catalog = AppHarness::tinyCatalog();
    catalog.neuralSpeech.huggingFaceID = QStringLiteral("tiny/neural");
    catalog.neuralSpeech.displayName = QStringLiteral("Tiny neural");
    catalog.neuralSpeech.files = {QStringLiteral("config.json"), QStringLiteral("model.safetensors")};
    // Two files of four bytes each, written below as "abcd", add up to these eight.
    catalog.neuralSpeech.approxBytes = 8;
    // Built from the changed catalogue and handed to the application as well, so that the test
    // writes the files where the application looks for them.
    const ModelFolders folders(h.modelsDir(), catalog);
    env.modelFolders = folders;
    {
        // The block ends this application before the next launch is made over the same harness.
        VelmoraViveravirApp app(std::move(env));
        SettingsHost &settings = app.settings();
        EXPECT_EQ(settings.speechRecognizer(), QStringLiteral("pocketsphinx"));
        QSignalSpy changed(&settings, &SettingsHost::speechRecognizerChanged);

        // The download finishes: damaged files, as the check will find.
        for (const QString &path : catalog.neuralSpeech.files) {
            const QString file = folders.filePath(ModelEngine::neuralTranscription, path);
            QDir().mkpath(QFileInfo(file).path());
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            // The file is closed when out leaves the loop body, so both are complete on disk
            // before the change is announced.
            out.write("abcd");
        }
        // The files were written directly and not by the download code, so the signal that makes
        // the settings look again is sent by hand.
        emit app.modelDownload().changed();
        EXPECT_EQ(settings.speechRecognizer(), QString()) << "waits for its check";
        EXPECT_EQ(changed.count(), 1);

        // The first load checks it on a recogniser's worker; the line follows on this thread.
        const SpeechRecognizerChoice::Decision decided = std::async(std::launch::async, [&] { return app.speechChoice().decide(); }).get();
        EXPECT_FALSE(decided.neural);
        EXPECT_FALSE(decided.reason.isEmpty());
        // decide() has returned on its worker, but the change still has to reach this thread
        // through the event loop. It is the second one, after the change made by the finished
        // download.
        ASSERT_TRUE(pumpUntil([&] { return changed.count() == 2; }));
        EXPECT_EQ(settings.speechRecognizer(), QStringLiteral("pocketsphinx"));

        // The user is told once, over the main window, and the model's row no
        // longer calls the rejected files downloaded.
        ASSERT_TRUE(pumpUntil([&] { return app.mainView().toast()->hasToast(); }));
        EXPECT_EQ(app.mainView().toast()->title(), QStringLiteral("Neural speech model not used"));
        EXPECT_EQ(app.mainView().toast()->subtitle(), QStringLiteral("It failed its check. See Settings › Models."));
        EXPECT_TRUE(app.modelDownload().isUnusable(ModelEngine::neuralTranscription));
        EXPECT_EQ(app.modelDownload().neuralTranscriptionStatus(), ModelDownloadState::EngineStatus::failed);
    }

    // The next launch remembers the rejected files: the row and the line
    // say so at once, not "Downloaded" until the next recording checks again.
    VelmoraViveravirApp::Environment again = h.environment();
    again.modelFolders = folders;
    // A new application over the same harness and model folders. It makes no decision of its own
    // here, so the rejection it reports must have been stored by the first one.
    VelmoraViveravirApp relaunched(std::move(again));
    EXPECT_TRUE(relaunched.modelDownload().isUnusable(ModelEngine::neuralTranscription));
    EXPECT_EQ(relaunched.settings().speechRecognizer(), QStringLiteral("pocketsphinx"));
    EXPECT_FALSE(relaunched.mainView().toast()->hasToast()) << "told once per model, not per launch";
}

/*
 * Owns the application's long-lived objects and joins them. The environment supplies the process
 * services and optional factories; the constructor builds the stores, the controllers, the root
 * gate and the views in that order, since later steps use what earlier ones made. Start-up has a
 * second half: once the root content is loaded, rootContentLoaded() attaches the window and
 * wireUpControllers() starts detection and connects the tray, dictation, the overlay and the hot
 * key. Requests from the tray and from other parts come back through small methods here, which
 * show the window, ask the gate and call the stores.
 */
#include "VelmoraViveravirApp.h"
#include "Foundation/LogCategories.h"

#include "Calendar/CalendarSetup.h"
#include "MeetingDetection/MeetingDetectionSetup.h"
#include "MeetingDetection/MeetingDetectorHost.h"
#include "Shell/DashboardSetup.h"
#include "Shell/FeedbackSetup.h"
#include "Shell/MainViewSetup.h"
#include "Shell/SettingsSetup.h"
#include "Shell/QuickAccessSetup.h"
#include "Shell/RootGateSetup.h"
#include "Shell/UpdatesSetup.h"
#include "Platform/DesktopSettings.h"
#include "Dashboard/DashboardHost.h"
#include "Design/AppFonts.h"
#include "Design/Theme.h"
#include "Dictation/DictationController.h"
#include "Dictation/DictationSetup.h"
#include "MeetingDetection/MeetingDetectionState.h"
#include "MeetingDetection/MeetingReminderScheduler.h"
#include "Shell/AppMode.h"
#include "Platform/Desktop/HotKeyManager.h"
#include "Shortcuts/KeyboardShortcutStore.h"
#include "QuickAccess/QuickAccessWindowController.h"
#include "Tray/StatusItemController.h"
#include "Platform/Desktop/PortalHotKeyManager.h"
#include "Platform/Desktop/X11HotKeyManager.h"
#include "Overlay/OverlayWindowController.h"
#include "ModelDownloadViews/SummaryDownloadChipModel.h"
#include "ModelCatalog/ModelCatalog.h"
#include "ModelCatalog/DownloadProgress.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "NoteData/NotesStore.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteData/UserNameStore.h"
#include "Onboarding/OnboardingState.h"
#include "Onboarding/PermissionsManager.h"
#include "Foundation/AppInfo.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/LanguageModel/LocalLanguageModelRuntime.h"
#include "Foundation/UserDefaults.h"
#include "Recording/State/RecordingSetup.h"
#include "Recording/Transcription/SpeechRecognizerChoice.h"
#include "Shell/AppNotifier.h"
#include "Shell/AppStartup.h"
#include "Foundation/CrashReporting.h"
#include "Foundation/DelayScheduler.h"
#include "Shell/MainViewModel.h"
#include "Design/ToastState.h"
#include "Shell/MainWindowController.h"
#include "Foundation/MeetingLinks.h"
#include "Foundation/MessageBus.h"
#include "Foundation/ModelMemory.h"
#include "Design/WindowRest.h"
#include "Shell/NoteHandoff.h"
#include "Notifications/NotificationSettingsState.h"
#include "Shell/RootGate.h"
#include "Shell/TraySetup.h"
#include "Recording/Audio/SoundEffect.h"
#include "Calendar/CalendarEventsConnection.h"
#include "NoteScreen/NotePageHost.h"
#include "Onboarding/OnboardingFlow.h"
#include "Updates/SoftwareUpdater.h"
#include "Updates/UpdateCheck.h"
#include "NoteScreen/SpellingPreferences.h"
#include "Shell/ProcessServices.h"
#include "Dictation/DictationStats.h"
#include "Updates/UpdateNotificationState.h"
#include "Foundation/UsageEvents.h"
#include "Shell/VelmoraAppDelegate.h"
#include "Shell/WhatsNewState.h"
#include "Summaries/SummarizationEngine.h"
#include "Summaries/SummarizationSettingsState.h"
#include "Summaries/AskProviderSetting.h"

#include <QQuickWindow>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QWindow>

#include "SettingsHost/SettingsHost.h"
#include "Feedback/AppFeedbackEnvironment.h"

namespace {

// The engine property through which the `App` singleton finds its application.
constexpr const char *engineAppProperty = "velmoraApp";

template <typename T, typename Null, typename... Args>
std::unique_ptr<T> made(const VelmoraViveravirApp::Factory<T> &factory, Args &...args)
{
    if (factory)
        return factory();
    return std::make_unique<Null>(args...);
}

} // namespace

// Describes the normal application over the process services. The result keeps pointers and
// references into `services`, which must outlive the application object. Where a factory is left
// empty, the build steps make the usual version themselves.
VelmoraViveravirApp::Environment VelmoraViveravirApp::Environment::standard(ProcessServices &services)
{
    Environment env;
    env.paths = AppPaths::forProduct(QStringLiteral("Velmora"));
    env.defaults = &services.defaults();
    env.info = &AppInfo::main();
    env.usage = &services.usage();
    env.reporting = &services.reporting();
    env.notifier = &services.notifier();
    env.modelFolders = ModelFolders(ModelFolders::defaultModelsDirectory(), ModelCatalog::catalog());
    env.clock = [] { return QDateTime::currentDateTimeUtc(); };
    env.registerFonts = [] {
        AppFonts::registerBundledFonts();
        AppFonts::useAsApplicationDefault();
    };
    env.runServices = [&services] { AppStartup::runServices(AppInfo::main(), services.usage(), services.reporting()); };
    env.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    env.quit = [] { QCoreApplication::quit(); };
    env.trayAvailable = [] { return StatusItemController::systemTrayAvailable(); };
    // The leading :: picks the free function; without it the name would find the environment's own
    // member.
    env.aggressiveModelMemory = [] { return ::aggressiveModelMemory(); };
    // The sign-in address goes through the desktop portal where there is one.
    env.makeCalendarStore = [defaults = env.defaults, info = env.info, fallback = env.openUrl] {
        // The pointers and the fallback were copied when this function was set, which is why it
        // comes after env.defaults, env.info and env.openUrl.
        return CalendarSetup::systemStore(*defaults, *info, fallback);
    };
    env.makeHotKey = []() -> std::unique_ptr<HotKeyManager> {
        // The portal manager is given an X11 manager of its own to work with; where the portal is
        // not preferred, the X11 one is used alone.
        if (PortalHotKeyManager::prefersPortal(QProcessEnvironment::systemEnvironment()))
            return std::make_unique<PortalHotKeyManager>(QDBusConnection::sessionBus(), std::make_unique<X11HotKeyManager>());
        return std::make_unique<X11HotKeyManager>();
    };
    env.makeOverlay = [] { return std::make_unique<OverlayWindowController>(OverlayWindowController::Dependencies{}); };
    // Also once the required models are all there: the neural speech model
    // still arrives in the background (a run does nothing when none is due).
    env.resumeDownloads = [](ModelDownloadState &downloads) {
        // A paused download stays paused: resuming at launch does not override it.
        if (!downloads.isPaused())
            downloads.startIfNeeded();
    };
    return env;
}

// The order of the steps matters. The bus exists before the delegate that refers to it, the fonts
// are there before any view, and the build steps follow once the window controller is made. The
// environment must come with defaults, info, reporting and model folders, as these are
// dereferenced here or in the build steps without a test.
VelmoraViveravirApp::VelmoraViveravirApp(Environment environment, QObject *parent)
    : QObject(parent)
    , m_env(std::move(environment))
{
    // Filled in before anything else, since the stores and controllers built below are given this
    // function.
    if (!m_env.clock)
        m_env.clock = [] { return QDateTime::currentDateTimeUtc(); };
    const auto track = tracker();
    m_bus = std::make_unique<MessageBus>();

    // The delegate.
    m_appDelegate = std::make_unique<VelmoraAppDelegate>(*m_env.notifier, *m_bus,
                                                         VelmoraAppDelegate::Hooks{[this] { showMainWindow(); }, track});

    // The summary engine: creating it does no work.
    const QString summaryFolder = m_env.modelFolders->engineModelFolder(ModelEngine::summary);
    // Held by shared pointer: wireUpControllers() hands the same engine on to the summaries and to
    // dictation.
    m_summarizationEngine =
        std::make_shared<SummarizationEngine>(summaryFolder, std::make_shared<LocalLanguageModelRuntime>());

    // The stores the launch reads.
    m_notificationSettings = std::make_unique<NotificationSettingsState>(*m_env.defaults);
    m_userNameStore = std::make_unique<UserNameStore>(*m_env.defaults);
    // Without a factory this is a NullCalendarEvents, so the code below can use the store without
    // testing for one.
    m_calendarStore = made<CalendarEvents, NullCalendarEvents>(m_env.makeCalendarStore);
    m_calendarStore->setAccountHooks(
        [this](const std::optional<QString> &email) { return makeGoogleCalendarProvider(email); },
        [this](const QString &name, const QVariantMap &properties) { forwardCalendarAnalyticsEvent(name, properties); });

    // Fonts, before any view exists.
    if (m_env.registerFonts)
        m_env.registerFonts();

    // The launch line, the crash reporter and "Dranivo App Opened".
    if (m_env.runServices)
        m_env.runServices();

    // A regular application, activated once start-up has returned.
    m_mainWindowController = std::make_unique<MainWindowController>(
        MainWindowController::Hooks{m_env.trayAvailable, track, [this] { quit(); }});
    m_mainWindowController->setActivationPolicy(MainWindowController::ActivationPolicy::regular);
    // On this turn no window is attached yet; that happens in rootContentLoaded(). If there is
    // still none when the queued call runs, nothing is activated.
    QMetaObject::invokeMethod(this, [this] {
        if (QWindow *window = m_mainWindowController->window())
            window->requestActivate();
    }, Qt::QueuedConnection);

    // These steps cannot be reordered freely. The gate uses the hot key from buildControllers(),
    // the main view uses the reminders and the updater from there, and both the settings and the
    // feedback take the main view.
    buildStores();
    buildControllers();
    buildRootGate();
    buildMainView();
    buildDashboard();
    buildSettings();
    buildFeedback();

    // Comes last, so that a tap on a notification is heard only once the objects it leads to have
    // been built.
    if (m_env.notifier)
        m_appDelegate->applicationDidFinishLaunching(m_env.notifier->center());
}

DownloadProgress *VelmoraViveravirApp::modelDownloadProgressPointer() const
{
    return m_modelDownloadProgress.get();
}

// The members not named here go after this body, in reverse order of declaration. By then these
// six are gone, and none of their callbacks can reach a store that is being destroyed.
VelmoraViveravirApp::~VelmoraViveravirApp()
{
    // The view models hold callbacks into the stores; they go first.
    m_notePages.reset();
    m_dashboard.reset();
    m_mainView.reset();
    m_rootGate.reset();
    m_onboardingFlow.reset();
    m_calendarConnection.reset();
}

// The QML engine calls this for the singleton. The application is not made here but found through
// the property that attachEngine() sets, so attachEngine() must run before any QML uses the
// singleton. Without the property the result is null.
VelmoraViveravirApp *VelmoraViveravirApp::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    auto *app = qobject_cast<VelmoraViveravirApp *>(qmlEngine->property(engineAppProperty).value<QObject *>());
    // The engine would otherwise own what this function returns and delete the application
    // together with itself.
    if (app)
        QJSEngine::setObjectOwnership(app, QJSEngine::CppOwnership);
    return app;
}

// The returned function captures the usage pointer and not this object, so it can outlive the
// application object as long as the usage service is still there. Without a service, events are
// dropped.
std::function<void(const QString &, const QVariantMap &)> VelmoraViveravirApp::tracker() const
{
    return [usage = m_env.usage](const QString &event, const QVariantMap &properties) {
        if (usage)
            usage->track(event, properties);
    };
}

// ---- Building, in dependency order ----

void VelmoraViveravirApp::buildStores()
{
    // One choice of recogniser for both sides of a meeting and dictation: a
    // neural model that fails its check is reported once, as a toast.
    QPointer<VelmoraViveravirApp> self(this);
    // Both callbacks hold the application weakly and test the members they use, because a report
    // can arrive before the main view and the settings are built, or after they are gone.
    m_speechChoice = mainThreadSpeechRecognizerChoice(
        *m_env.modelFolders, m_env.defaults,
        [self](const QString &title, const QString &detail) {
            if (self && self->m_mainView)
                self->m_mainView->toast()->show(QStringLiteral("exclamationmark.triangle"), title, detail);
        },
        // Decided on a recogniser's worker: the Models pane names the
        // choice, and a model that failed its check is no longer called
        // downloaded.
        [self](const SpeechRecognizerChoice::Decision &decision) {
            if (!self)
                return;
            // Marks the model only when the decision went against the neural one and yet names its
            // folder. With an empty folder the download state stays as it is.
            if (self->m_modelDownload && !decision.neural && !decision.neuralFolder.isEmpty())
                self->m_modelDownload->markUnusable(ModelEngine::neuralTranscription, decision.reason);
            if (self->m_settings)
                self->m_settings->refreshSpeechRecognizer();
        });
    // Only the session made here is given m_speechChoice, so the choice has to exist before this
    // line.
    m_recordingState = m_env.makeRecordingState
                           ? m_env.makeRecordingState()
                           : systemRecordingState(m_env.paths.dataFolder(), m_env.defaults, *m_env.modelFolders,
                                                  *m_speechChoice);
    // The statistics are made just for the controller built below, which takes them by reference.
    // With a dictation from the environment's factory, m_dictationStats stays null.
    if (!m_env.makeDictation)
        m_dictationStats = std::make_unique<DictationStats>(*m_env.defaults, m_bus.get());
    // A missing aggressiveModelMemory function counts as false in this call.
    m_dictation = m_env.makeDictation ? m_env.makeDictation()
                                      : DictationSetup::systemController(*m_env.defaults, *m_dictationStats, tracker(),
                                                                         m_env.aggressiveModelMemory && m_env.aggressiveModelMemory(),
                                                                         m_speechChoice->factory(SpeechRecognizerChoice::Use::dictation));
    m_onboarding = made<OnboardingState, StoredOnboardingState>(m_env.makeOnboarding, *m_env.defaults);

    // On Linux this is usually ~/.local/share/Trash, the desktop's own trash folder.
    const QString trash =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("Trash"));
    m_notesStore = std::make_unique<NotesStore>(NotesStore::Locations{m_env.paths.dataFolder(), trash}, *m_env.defaults,
                                                m_env.clock);
    m_modelDownload = std::make_unique<ModelDownloadState>(*m_env.defaults, *m_env.modelFolders);
    // The same files an earlier launch found unusable are shown so at once.
    if (m_speechChoice->rejectedBefore())
        m_modelDownload->markUnusable(ModelEngine::neuralTranscription,
                                      QStringLiteral("an earlier launch's check could not use it"));
    // The progress object works over m_modelDownload, and the chip below over the progress object,
    // so the three are made in this order.
    m_modelDownloadProgress = std::make_unique<ModelDownloadStateProgress>(*m_modelDownload);
    m_summaryDownload = std::make_unique<SummaryDownloadChipModel>();
    m_summaryDownload->setDownloads(m_modelDownloadProgress.get());
    m_appMode = made<AppMode, AppMode>(m_env.makeAppMode, *m_env.defaults);
    m_permissions = m_env.makePermissions ? m_env.makePermissions()
                                          : std::make_unique<PermissionsManager>(PermissionsManager::system(
                                              AudioBackend::system(), m_env.notifier ? &m_env.notifier->center() : nullptr, tracker()));

    // Takes the parent of the data folder: /a/b gives /a. The index file is located from that
    // parent, while participants.json stays inside the data folder.
    const QString supportFolder = QFileInfo(m_env.paths.dataFolder()).dir().path();
    m_participantsIndex = std::make_unique<ParticipantsIndex>(ParticipantsIndex::defaultFileURL(supportFolder), true);
    m_participantsStore = std::make_unique<ParticipantsStore>(
        *m_userNameStore, *m_participantsIndex, QDir(m_env.paths.dataFolder()).filePath(QStringLiteral("participants.json")),
        m_env.clock);
    m_summarizationSettings = std::make_unique<SummarizationSettingsState>(*m_env.defaults);
    m_askProvider = std::make_unique<AskProviderSetting>(*m_env.defaults);

    // The hand-off is bound now, before any view: a recording started from
    // the tray, the hot key or a banner still ends as a stored note.
    AppNotifier *notifier = m_env.notifier;
    // Needs the recording, the notes, the participants, the calendar and the notification
    // settings, hence its place at the end of this step.
    m_noteHandoff = std::make_unique<NoteHandoff>(NoteHandoff::Services{
        *m_recordingState, *m_notesStore, *m_participantsStore, *m_calendarStore, *m_notificationSettings,
        [notifier](const AppNotificationEvent &event) {
            if (notifier)
                notifier->post(event);
        },
        m_env.clock});
    m_noteHandoff->bind();
}

void VelmoraViveravirApp::buildControllers()
{
    // For the detector, an address counts as not opened (false) when the environment has no
    // openUrl.
    m_meetingDetection = m_env.makeMeetingDetection
                             ? m_env.makeMeetingDetection()
                             : MeetingDetectionSetup::systemHost(
                                 {*m_recordingState, *m_env.defaults, *m_bus, m_env.clock,
                                  [this](const QUrl &url) { return m_env.openUrl && m_env.openUrl(url); },
                                  [this] { showMainWindow(); }, m_topRightCorner.get()});
    // The scheduler has no banner yet; wireUpControllers() gives it the one that belongs to
    // detection.
    m_meetingReminder = m_env.makeMeetingReminder
                            ? m_env.makeMeetingReminder()
                            : CalendarSetup::reminderScheduler(m_notificationSettings.get(), m_calendarStore.get(),
                                                               m_env.notifier ? &m_env.notifier->center() : nullptr,
                                                               m_env.clock);
    // Only open and quit are set here. The rest of the menu's callbacks come from
    // TraySetup::wire(), once the root content is loaded.
    m_statusItem = std::make_unique<StatusItemController>();
    m_statusItem->onOpen = [this] { showMainWindow(); };
    m_statusItem->onQuit = [this] { quit(); };
    m_quickAccess = m_env.makeQuickAccess
                        ? m_env.makeQuickAccess()
                        : QuickAccessSetup::systemPanel({m_recordingState.get(), m_notesStore.get(), m_permissions.get(),
                                                         m_modelDownload.get(), tracker(), [this] { showMainWindow(); },
                                                         m_env.clock});
    // Without a factory this is a NullHotKeyManager, so the gate and the quick access wiring can
    // use it without a test.
    m_hotKey = made<HotKeyManager, NullHotKeyManager>(m_env.makeHotKey);
    UpdatesSetup::Built updates = UpdatesSetup::build(
        *m_env.reporting, *m_env.info, *m_env.defaults, [this](const QUrl &url) { return m_env.openUrl && m_env.openUrl(url); });
    // Moving the pointers leaves the objects where they are, so the links that build() made
    // between them stay valid.
    m_appUpdater = std::move(updates.updater);
    m_updateNotif = std::move(updates.notification);
    m_updateCheck = std::move(updates.check);
    m_whatsNew = std::move(updates.whatsNew);
    m_spellingPreferences = std::make_unique<SpellingPreferences>(*m_env.defaults);
    m_shortcuts = std::make_unique<KeyboardShortcutStore>(m_env.defaults);
}

void VelmoraViveravirApp::buildRootGate()
{
    // The list is positional and follows RootGateSetup::Parts. The gate may call the pre-warm and
    // dictation hooks repeatedly: the first starts its work at most once, and the second works out
    // the state afresh on each call.
    m_rootGate = RootGateSetup::make({*m_onboarding, *m_permissions, *m_appMode, *m_modelDownload, *m_hotKey,
                                      m_env.reporting, [this] { prewarmSummaryModelIfLegacy(); },
                                      [this] { applyDictationPreference(); }, [this] {
                                          // The screen left behind (the onboarding's effect layers above
                                          // all) is freed by the renderer over the next frames, with the
                                          // pipelines its effects compiled; then its heap is handed back.
                                          if (m_rootWindow)
                                              m_rootWindow->releaseResources();
                                          m_heapReturn = DelayScheduler::qtTimers().schedule(
                                              std::chrono::seconds(3), [] { returnFreedHeapMemory(); });
                                      }});
    // Takes the same onboarding, permission and mode objects as the gate, so the flow and the
    // screen decision rest on one state.
    m_onboardingFlow =
        RootGateSetup::onboardingFlow(*m_onboarding, *m_permissions, *m_modelDownloadProgress, *m_appMode, tracker());
    m_calendarConnection = std::make_unique<CalendarEventsConnection>(*m_calendarStore);
}

void VelmoraViveravirApp::buildMainView()
{
    // Uses the reminder scheduler, the update notice, the shortcuts and the news state, all made
    // in buildControllers(), so this step cannot move ahead of that one. The last entry is the
    // defaults' opening notice, or nullopt without defaults.
    MainViewSetup::Built built = MainViewSetup::build(
        {*m_recordingState, *m_noteHandoff, *m_notesStore, *m_userNameStore, *m_participantsStore, *m_notificationSettings,
         *m_meetingReminder, *m_calendarStore, *m_updateNotif, *m_shortcuts, *m_bus, *m_modelDownload, m_appUpdater.get(),
         m_whatsNew.get(), m_env.notifier, m_env.resumeDownloads, tracker(), m_env.clock,
         m_env.defaults ? m_env.defaults->openingNotice() : std::nullopt});
    m_mainView = std::move(built.view);
    m_notePages = std::move(built.notePages);
}

void VelmoraViveravirApp::buildDashboard()
{
    // Without a usage service, the launch does not count as the first one.
    m_dashboard = DashboardSetup::make({*m_notesStore, *m_env.defaults, *m_recordingState,
                                        m_meetingDetection->detectionState(), *m_calendarStore, m_env.paths.dataFolder(),
                                        tracker(), m_env.clock, m_env.usage && m_env.usage->isFirstLaunch(),
                                        *m_modelDownload, *m_permissions, *m_appMode, m_participantsStore.get()});
}

void VelmoraViveravirApp::buildSettings()
{
    // Another positional list, in the order of SettingsSetup::Parts. The main view must already
    // exist: its address is taken now, and a null one would drop the settings' notices for good.
    m_settings = SettingsSetup::make({*m_env.defaults, *m_env.info, *m_bus, *m_notificationSettings, m_meetingDetection.get(),
                                      *m_permissions, *m_summarizationSettings, *m_modelDownload, m_updateCheck.get(),
                                      m_appUpdater.get(), *m_whatsNew, m_calendarStore.get(), tracker(), m_mainView.get(),
                                      *m_dictation, [this] { applyDictationPreference(); }, m_speechChoice});
}

void VelmoraViveravirApp::buildFeedback()
{
    // Also takes the main view's address, so it has to run after buildMainView().
    m_feedback = FeedbackSetup::make(
        {*m_notesStore, m_env.reporting, m_env.defaults, *m_recordingState, m_mainView.get(), m_env.clock});
}

FeedbackEnvironment *VelmoraViveravirApp::feedbackPointer() const { return m_feedback.get(); }

// ---- Preferences ----

bool VelmoraViveravirApp::dictationEnabledPref() const
{
    // A key that was never stored reads as false: dictation is off until it is switched on.
    return m_env.defaults->boolValue(QLatin1String(dictationEnabledKey)).valueOr(false);
}

void VelmoraViveravirApp::setDictationEnabledPref(bool enabled)
{
    // An equal value is neither written nor applied again. Since an unset key reads as false,
    // setting false on a fresh store leaves the key unset.
    if (dictationEnabledPref() == enabled)
        return;
    // Stored before it is applied, because applyDictationPreference() reads the choice back from
    // the defaults.
    m_env.defaults->setBool(QLatin1String(dictationEnabledKey), enabled);
    applyDictationPreference();
}

// ---- Root content ----

void VelmoraViveravirApp::attachEngine(QQmlEngine &engine)
{
    // Stored as a plain QObject pointer, the type that create() reads back before it casts.
    engine.setProperty(engineAppProperty, QVariant::fromValue<QObject *>(this));
    // The gate's signal reports only changes of screen, so the one the launch begins with is
    // logged here.
    AppLog::log(AppLog::Category::app, QStringLiteral("root screen: ") + RootGate::screenName(m_rootGate->screen()));
}

// The second half of start-up, run when the root window exists. The window is attached before the
// controllers are wired, as the wiring ends up raising windows and can be followed by requests to
// show the main one.
void VelmoraViveravirApp::rootContentLoaded(QQmlEngine &engine, QWindow *window)
{
    // The theme belongs to the QML engine and can be reached only through it. If the engine has
    // none to give, the accent is left alone and start-up goes on.
    if (auto *theme = engine.singletonInstance<Theme *>(qmlTypeId("Velmora.Design", 1, 0, "Theme"))) {
        const auto applyAccent = [this, theme] { theme->setButtonAccent(AppMode::rawValue(m_appMode->buttonAccentStyle())); };
        // Applied once by hand, since the signal below reports only later changes.
        applyAccent();
        // The theme is the connection's context, so the connection ends with it and the captured
        // pointer is not used afterwards.
        connect(m_appMode.get(), &AppMode::buttonAccentStyleChanged, theme, applyAccent);
    }
    // Null when the window is not a Qt Quick one; the hook in buildRootGate() that releases the
    // renderer's resources tests for this.
    m_rootWindow = qobject_cast<QQuickWindow *>(window);
    if (m_rootWindow)
        WindowRest::watch(m_rootWindow);
    attachMainWindow(window);
    wireUpControllers();
}

void VelmoraViveravirApp::attachMainWindow(QWindow *window)
{
    m_mainWindowController->attach(window);
}

// ---- Start-up wiring ----

void VelmoraViveravirApp::wireUpControllers()
{
    // Reminders reach the banner before detection starts.
    m_meetingReminder->setBannerController(m_meetingDetection->bannerController());
    // Runs before the tray is wired, so the tray's first refresh already follows a started
    // detection.
    startMeetingDetection();

    // The tray item: new subscriptions and timer each run, then a refresh.
    TraySetup::wire(*m_statusItem, {m_appUpdater.get(), m_calendarStore.get(), m_meetingDetection->detectionState(), m_recordingState.get(),
                                    m_bus.get(), m_env.info->string(QStringLiteral("CFBundleShortVersionString")),
                                    [this](const CalendarLink::CalendarEvent &event) { openMenuBarEvent(event); },
                                    [this](const QUrl &url) { openMenuBarMeetingLink(url); },
                                    // The outcome shows over the main window, like the window's own check.
                                    [this] {
                                        showMainWindow();
                                        m_updateCheck->start();
                                    }});

    // The summary engine and the two model gates.
    attachSummaries(*m_recordingState, m_summarizationEngine, m_modelDownload.get(), m_summarizationSettings.get());

    // Dictation.
    DictationSetup::wire(*m_dictation,
                         {m_env.modelFolders->engineModelFolder(ModelEngine::transcription), m_summarizationEngine,
                          m_recordingState.get(), m_permissions.get()},
                         *m_env.defaults, this);
    // Held weakly, because detection may ask after dictation is gone; the answer is then false.
    QPointer<DictationController> dictation(m_dictation.get());
    m_meetingDetection->setDictationActive([dictation] { return dictation && dictation->isListening(); });

    // The recording pill follows the recording.
    if (!m_overlay && m_env.makeOverlay) {
        // Made on the first run only. If the wiring runs again, the overlay already there is kept,
        // with its hooks and its attachment to the recording.
        m_overlay = m_env.makeOverlay();
        m_overlay->setHooks(tracker(), [this] { showMainWindow(); });
        m_overlay->setCorner(m_topRightCorner.get());
        m_overlay->attach(m_recordingState.get());
    }

    // Quick access and the hot key.
    QuickAccessSetup::wireHotKey(*m_quickAccess, *m_hotKey, m_onboarding->isComplete());

    // Bring the windows forward.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Hidden windows are passed over: this raises what is already showing and opens nothing.
        if (window->isVisible()) {
            window->raise();
            window->requestActivate();
        }
    }

    // Called by hand because the gate's handlers do not run for the values present at its
    // creation. With the models already on disk at launch, no change would come to trigger these
    // two.
    prewarmSummaryModelIfLegacy();
    applyDictationPreference();

    // Recordings a crash cut short come back as notes.
    m_noteHandoff->recoverUnfinishedSessions();
}

void VelmoraViveravirApp::startMeetingDetection()
{
    m_meetingDetection->start();
    if (m_statusSubscribed)
        return; // one status subscription re-checks once per return to idle
    m_statusSubscribed = true;
    MeetingDetectionSetup::recheckOnReturnToIdle(*m_meetingDetection, *m_recordingState, this);
}

// Loads the summary model ahead of its first use, at most once in a launch. The gate and the
// start-up wiring both call it; the tests below decide whether anything happens.
void VelmoraViveravirApp::prewarmSummaryModelIfLegacy()
{
    // A missing function has the same effect as one that returns true: no pre-warm. Only an
    // environment that answers false goes on.
    if (!m_env.aggressiveModelMemory || m_env.aggressiveModelMemory())
        return;
    if (m_prewarmStarted)
        return;
    // Returns before the flag is set, so a later call can still start the pre-warm once the models
    // have arrived.
    if (!m_modelDownload->isComplete())
        return;
    m_prewarmStarted = true;
    qCInfo(lcApp, "[App] legacy pre-warm: loading summary model at launch");
    m_summarizationEngine->prewarm();
}

// Brings dictation in line with the stored choice and the state of the speech model; both must
// hold. With the choice on but the model not ready, dictation is disabled, and a later call
// enables it once the model is there. It keeps no state of its own, so it can be called after any
// change.
void VelmoraViveravirApp::applyDictationPreference()
{
    if (dictationEnabledPref() && m_modelDownload->transcriptionReady())
        m_dictation->enable();
    else
        m_dictation->disable();
}

bool VelmoraViveravirApp::isAppGated()
{
    return m_rootGate->isAppGated();
}

// Leads from an event in the tray menu to its note. The window comes forward in every case; then
// an existing note for the event is opened, or a new one is prepared with the event's
// participants, times and meeting address.
void VelmoraViveravirApp::openMenuBarEvent(const CalendarLink::CalendarEvent &event)
{
    showMainWindow();
    // While the onboarding, permission or download screens hold the application back, showing the
    // window is all that happens.
    if (isAppGated())
        return;
    using Status = RecordingState::Status;
    const Status status = recordingState().status();
    // In each of these states a session is still under way, and preparing another note would take
    // its place. The click then only shows the window.
    if (status == Status::preparing || status == Status::recording || status == Status::paused
        || status == Status::summarizing)
        return;
    for (const Sample::Note &note : notesStore().notes()) {
        // Notes without an event id are passed over. Should several notes carry the same id, the
        // first in the store's order is opened and the search ends.
        if (note.calendarEventId && *note.calendarEventId == event.id) {
            bus().postLater(QLatin1String(MessageBus::openNote), {{QStringLiteral("id"), QVariant::fromValue(note.id)}});
            return;
        }
    }
    participantsStore().beginLiveSession(event);
    // An event without a meeting address is passed on as nullopt and not as an empty address, so
    // the receiver can tell the two cases apart.
    const QUrl url = calendarStore().meetingURL(event);
    recordingState().prepareCalendarNote(event.id, event.summary, event.startDate(), event.endDate(),
                                         url.isEmpty() ? std::nullopt : std::optional<QUrl>(url));
}

void VelmoraViveravirApp::openMenuBarMeetingLink(const QUrl &url)
{
    // Unlike a click on an event, a link does not bring the window forward: while the application
    // is gated, nothing happens at all.
    if (isAppGated())
        return;
    // Calendar text decides this address: only web addresses are handed on.
    if (!MeetingLinks::isJoinLink(url)) {
        // The message gives the reason but leaves out the address, which comes from the calendar's
        // data.
        AppLog::log(AppLog::Category::app, QStringLiteral("meeting link not opened: not an http(s) address"),
                    AppLog::Level::Error);
        return;
    }
    if (m_env.openUrl)
        m_env.openUrl(url);
}

QString VelmoraViveravirApp::googleOAuthClientID(const AppInfo &info)
{
    return CalendarSetup::googleOAuthClientID(info);
}

QString VelmoraViveravirApp::googleRedirectURI(const QString &clientID)
{
    return CalendarSetup::googleRedirectURI(clientID);
}

GoogleCalendarProviderSettings VelmoraViveravirApp::makeGoogleCalendarProvider(const std::optional<QString> &expectedEmail) const
{
    return CalendarSetup::providerSettings(*m_env.info, expectedEmail);
}

void VelmoraViveravirApp::forwardCalendarAnalyticsEvent(const QString &name, const QVariantMap &properties)
{
    // Calendar events arrive without the prefix the application's other events carry: a name "X"
    // is sent as "Dranivo X".
    if (m_env.usage)
        m_env.usage->track(QStringLiteral("Dranivo ") + name, properties);
}

void VelmoraViveravirApp::showMainWindow()
{
    m_mainWindowController->showMainWindow();
}

void VelmoraViveravirApp::quit()
{
    // Quitting can be requested from the tray and from the window controller. Only the first
    // request goes through, so the exit event is sent once.
    if (m_quitting)
        return;
    m_quitting = true;
    // Sent before the environment's quit function runs, while the event loop has not yet been told
    // to stop.
    m_appDelegate->applicationWillTerminate();
    if (m_env.quit)
        m_env.quit();
}

void VelmoraViveravirApp::playIntroSound()
{
    SoundEffects::play(SoundEffect::introOpenLogo, 1.0f);
}

#include "VelmoraViveravirApp.h"

#include "Design/AppFonts.h"
#include "ModelCatalog/ModelCatalog.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "NoteData/NotesStore.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteData/UserNameStore.h"
#include "Placeholders/PlaceholderAppMode.h"
#include "Placeholders/PlaceholderCalendarStore.h"
#include "Placeholders/PlaceholderControllers.h"
#include "Placeholders/PlaceholderOnboardingState.h"
#include "Placeholders/PlaceholderPermissionsManager.h"
#include "Placeholders/PlaceholderRecordingState.h"
#include "Placeholders/RecordingStateAdapter.h"
#include "Placeholders/PlaceholderShortcutStore.h"
#include "Placeholders/PlaceholderStatusItem.h"
#include "Platform/LanguageModel/LocalLanguageModelRuntime.h"
#include "Foundation/AppInfo.h"
#include "Platform/Audio/AudioBackend.h"
#include "Foundation/UserDefaults.h"
#include "Recording/RecordingState.h"
#include "Recording/State/EngineSummaryGenerator.h"
#include "Recording/State/RecordingSetup.h"
#include "Shell/AppNotifier.h"
#include "Shell/AppStartup.h"
#include "Foundation/CrashReporting.h"
#include "Foundation/DelayScheduler.h"
#include "Shell/MainViewModel.h"
#include "Shell/MainWindowController.h"
#include "Foundation/MessageBus.h"
#include "Foundation/ModelMemory.h"
#include "Shell/NotificationSettingsState.h"
#include "Shell/RootGate.h"
#include "Shell/SoftwareUpdater.h"
#include "Foundation/StandardDefaults.h"
#include "Shell/UpdateNotificationState.h"
#include "Foundation/UsageEvents.h"
#include "Shell/VelmoraAppDelegate.h"
#include "Shell/WhatsNewState.h"
#include "Summaries/SummarizationEngine.h"
#include "Summaries/SummarizationSettingsState.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlContext>
#include <QStandardPaths>
#include <QWindow>

namespace {

// The session over this machine's sound server and speech model. Making it
// opens no device: capture starts with the first recording.
std::unique_ptr<RecordingStateInterface> makeSystemRecordingState(const QString &dataFolder, UserDefaults *defaults,
                                                                   const ModelFolders &folders)
{
    auto state = std::make_unique<RecordingState>(
        systemRecordingDependencies(dataFolder, defaults, catalogSpeechModelFolder(folders), AudioBackend::system()));
    return std::make_unique<RecordingStateAdapter<RecordingState>>(
        std::move(state), [](RecordingState &recording, std::shared_ptr<SummarizationEngine> engine) {
            recording.setSummarizationEngine(engine ? std::make_shared<EngineSummaryGenerator>(std::move(engine)) : nullptr);
        });
}

} // namespace

VelmoraViveravirApp::Environment VelmoraViveravirApp::Environment::standard()
{
    Environment env;
    env.paths = AppPaths::forProduct(QStringLiteral("Velmora"));
    env.defaults = &standardUserDefaults();
    env.info = &AppInfo::main();
    env.usage = &UsageEvents::shared();
    env.reporting = &CrashReporting::shared();
    env.notifier = &AppNotifier::shared();
    env.modelFolders = ModelFolders(ModelFolders::defaultModelsDirectory(), ModelCatalog::catalog());
    env.clock = [] { return QDateTime::currentDateTimeUtc(); };
    env.registerFonts = [] { AppFonts::registerBundledFonts(); };
    env.runServices = [] { AppStartup::runServices(); };
    env.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    env.quit = [] { QCoreApplication::quit(); };
    env.trayAvailable = [] { return PlaceholderStatusItem::systemTrayAvailable(); };
    env.aggressiveModelMemory = [] { return ::aggressiveModelMemory(); };
    env.resumeDownloads = [](ModelDownloadState &downloads) {
        if (!downloads.isComplete() && !downloads.isPaused())
            downloads.startIfNeeded();
    };
    env.makeRecordingState = [dataFolder = env.paths.dataFolder(), defaults = env.defaults, folders = *env.modelFolders] {
        return makeSystemRecordingState(dataFolder, defaults, folders);
    };
    return env;
}

VelmoraViveravirApp::VelmoraViveravirApp(Environment environment, QObject *parent)
    : QObject(parent)
    , m_env(std::move(environment))
{
    if (!m_env.clock)
        m_env.clock = [] { return QDateTime::currentDateTimeUtc(); };
    m_bus = std::make_unique<MessageBus>();
    UsageEvents *usage = m_env.usage;
    auto track = [usage](const QString &event, const QVariantMap &properties) {
        if (usage)
            usage->track(event, properties);
    };

    // 1. The delegate.
    m_appDelegate = std::make_unique<VelmoraAppDelegate>(*m_env.notifier, *m_bus,
                                                         VelmoraAppDelegate::Hooks{[this] { showMainWindow(); }, track});
    trace(QStringLiteral("appDelegate"));

    // 3. The summary engine: creating it does no work.
    const QString summaryFolder = m_env.modelFolders->engineModelFolder(ModelEngine::summary);
    m_summarizationEngine =
        std::make_shared<SummarizationEngine>(summaryFolder, std::make_shared<LocalLanguageModelRuntime>());
    trace(QStringLiteral("summarizationEngine"));

    // 5-7. The eager stores.
    m_notificationSettings = std::make_unique<NotificationSettingsState>(*m_env.defaults);
    trace(QStringLiteral("notificationSettings"));
    m_userNameStore = std::make_unique<UserNameStore>(*m_env.defaults);
    trace(QStringLiteral("userNameStore"));
    m_calendarStore = std::make_unique<PlaceholderCalendarStore>();
    m_calendarStore->providerFactory = [this](const std::optional<QString> &email) {
        return makeGoogleCalendarProvider(email);
    };
    m_calendarStore->onAnalyticsEvent = [this](const QString &name, const QVariantMap &properties) {
        forwardCalendarAnalyticsEvent(name, properties);
    };
    trace(QStringLiteral("calendarStore"));

    // 8. Fonts, before any view exists.
    if (m_env.registerFonts)
        m_env.registerFonts();
    trace(QStringLiteral("fonts"));

    // 9-14. The launch line, the crash reporter and "Dranivo App Opened".
    if (m_env.runServices)
        m_env.runServices();
    trace(QStringLiteral("services"));

    // 15-16. A regular application, activated once start-up has returned.
    mainWindowController().setActivationPolicy(MainWindowController::ActivationPolicy::regular);
    QMetaObject::invokeMethod(this, [this] {
        if (QWindow *window = m_mainWindowController->window())
            window->requestActivate();
    }, Qt::QueuedConnection);
    trace(QStringLiteral("activate"));

    if (m_env.notifier)
        m_appDelegate->applicationDidFinishLaunching(m_env.notifier->center());
}

VelmoraViveravirApp::~VelmoraViveravirApp()
{
    // The view model holds callbacks into the stores; it goes first.
    m_mainView.reset();
    m_rootGate.reset();
}

// ---- Objects made on first read ----

#define VELMORA_FIRST_READ(member, name, ...)                                                                               \
    do {                                                                                                                    \
        if (!member) {                                                                                                      \
            member = __VA_ARGS__;                                                                                           \
            trace(QStringLiteral(name));                                                                                    \
        }                                                                                                                   \
    } while (false)

RecordingStateInterface &VelmoraViveravirApp::recordingState()
{
    VELMORA_FIRST_READ(m_recordingState, "recordingState",
                       m_env.makeRecordingState ? m_env.makeRecordingState()
                                                : std::unique_ptr<RecordingStateInterface>(
                                                      std::make_unique<PlaceholderRecordingState>(m_env.clock)));
    return *m_recordingState;
}

PlaceholderDictationController &VelmoraViveravirApp::dictationController()
{
    VELMORA_FIRST_READ(m_dictationController, "dictationController", std::make_unique<PlaceholderDictationController>());
    return *m_dictationController;
}

PlaceholderOnboardingState &VelmoraViveravirApp::onboarding()
{
    VELMORA_FIRST_READ(m_onboarding, "onboarding", std::make_unique<PlaceholderOnboardingState>(*m_env.defaults));
    return *m_onboarding;
}

NotesStore &VelmoraViveravirApp::notesStore()
{
    const QString trash = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("Trash"));
    VELMORA_FIRST_READ(m_notesStore, "notesStore",
                       std::make_unique<NotesStore>(NotesStore::Locations{m_env.paths.dataFolder(), trash}, *m_env.defaults,
                                                    m_env.clock));
    return *m_notesStore;
}

ModelDownloadState &VelmoraViveravirApp::modelDownload()
{
    VELMORA_FIRST_READ(m_modelDownload, "modelDownload",
                       std::make_unique<ModelDownloadState>(*m_env.defaults, *m_env.modelFolders));
    return *m_modelDownload;
}

PlaceholderAppMode &VelmoraViveravirApp::appMode()
{
    VELMORA_FIRST_READ(m_appMode, "appMode", std::make_unique<PlaceholderAppMode>(*m_env.defaults));
    return *m_appMode;
}

PlaceholderPermissionsManager &VelmoraViveravirApp::permissions()
{
    VELMORA_FIRST_READ(m_permissions, "permissions", std::make_unique<PlaceholderPermissionsManager>());
    return *m_permissions;
}

ParticipantsStore &VelmoraViveravirApp::participantsStore()
{
    if (!m_participantsStore) {
        const QString supportFolder = QFileInfo(m_env.paths.dataFolder()).dir().path();
        m_participantsIndex = std::make_unique<ParticipantsIndex>(ParticipantsIndex::defaultFileURL(supportFolder), true);
        m_participantsStore = std::make_unique<ParticipantsStore>(
            *m_userNameStore, *m_participantsIndex,
            QDir(m_env.paths.dataFolder()).filePath(QStringLiteral("participants.json")), m_env.clock);
        trace(QStringLiteral("participantsStore"));
    }
    return *m_participantsStore;
}

PlaceholderMeetingDetection &VelmoraViveravirApp::meetingDetection()
{
    VELMORA_FIRST_READ(m_meetingDetection, "meetingDetection", std::make_unique<PlaceholderMeetingDetection>());
    return *m_meetingDetection;
}

SummarizationSettingsState &VelmoraViveravirApp::summarizationSettings()
{
    VELMORA_FIRST_READ(m_summarizationSettings, "summarizationSettings",
                       std::make_unique<SummarizationSettingsState>(*m_env.defaults));
    return *m_summarizationSettings;
}

PlaceholderMeetingReminderScheduler &VelmoraViveravirApp::meetingReminder()
{
    VELMORA_FIRST_READ(m_meetingReminder, "meetingReminder", std::make_unique<PlaceholderMeetingReminderScheduler>());
    return *m_meetingReminder;
}

PlaceholderStatusItem &VelmoraViveravirApp::statusItemController()
{
    if (!m_statusItem) {
        m_statusItem = std::make_unique<PlaceholderStatusItem>();
        m_statusItem->onOpen = [this] { showMainWindow(); };
        m_statusItem->onQuit = [this] { quit(); };
        trace(QStringLiteral("statusItemController"));
    }
    return *m_statusItem;
}

PlaceholderQuickAccess &VelmoraViveravirApp::quickAccess()
{
    VELMORA_FIRST_READ(m_quickAccess, "quickAccess", std::make_unique<PlaceholderQuickAccess>());
    return *m_quickAccess;
}

PlaceholderHotKeyManager &VelmoraViveravirApp::hotKey()
{
    VELMORA_FIRST_READ(m_hotKey, "hotKey", std::make_unique<PlaceholderHotKeyManager>());
    return *m_hotKey;
}

MainWindowController &VelmoraViveravirApp::mainWindowController()
{
    if (!m_mainWindowController) {
        UsageEvents *usage = m_env.usage;
        m_mainWindowController = std::make_unique<MainWindowController>(MainWindowController::Hooks{
            m_env.trayAvailable,
            [usage](const QString &event, const QVariantMap &properties) {
                if (usage)
                    usage->track(event, properties);
            },
            [this] { quit(); }});
        trace(QStringLiteral("mainWindowController"));
    }
    return *m_mainWindowController;
}

AppUpdater &VelmoraViveravirApp::appUpdater()
{
    VELMORA_FIRST_READ(m_appUpdater, "appUpdater", std::make_unique<AppUpdater>());
    return *m_appUpdater;
}

UpdateNotificationState &VelmoraViveravirApp::updateNotif()
{
    VELMORA_FIRST_READ(m_updateNotif, "updateNotif", std::make_unique<UpdateNotificationState>());
    return *m_updateNotif;
}

WhatsNewState &VelmoraViveravirApp::whatsNew()
{
    VELMORA_FIRST_READ(m_whatsNew, "whatsNew",
                       std::make_unique<WhatsNewState>(
                           *m_env.defaults,
                           m_env.info->string(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("0.0.0")),
                           QString(), std::chrono::seconds(1), DelayScheduler::qtTimers(), WhatsNewState::sharedCatalog()));
    return *m_whatsNew;
}

PlaceholderShortcutStore &VelmoraViveravirApp::shortcuts()
{
    VELMORA_FIRST_READ(m_shortcuts, "shortcuts", std::make_unique<PlaceholderShortcutStore>());
    return *m_shortcuts;
}

RootGate &VelmoraViveravirApp::rootGate()
{
    if (!m_rootGate) {
        RootGate::Inputs inputs{
            [this] { return onboarding().isComplete(); },
            [this] { return permissions().canRecord(); },
            [this] { return appMode().onboardingMode() == PlaceholderAppMode::OnboardingMode::gatedDownload; },
            [this] { return modelDownload().isComplete(); },
            [this] { return modelDownload().transcriptionReady(); },
        };
        RootGate::Reactions reactions{
            [this] { hotKey().registerHotKey(); },
            [this] { hotKey().unregisterHotKey(); },
            [this] { prewarmSummaryModelIfLegacy(); },
            [this] { applyDictationPreference(); },
            [reporting = m_env.reporting](const QString &message, AppLog::Category category, const QVariantMap &data) {
                if (reporting)
                    reporting->addBreadcrumb(message, category, data);
            },
        };
        m_rootGate = std::make_unique<RootGate>(std::move(inputs), std::move(reactions));
        RootGate *gate = m_rootGate.get();
        connect(&onboarding(), &PlaceholderOnboardingState::isCompleteChanged, gate, &RootGate::inputsChanged);
        connect(&permissions(), &PlaceholderPermissionsManager::canRecordChanged, gate, &RootGate::inputsChanged);
        connect(&appMode(), &PlaceholderAppMode::onboardingModeChanged, gate, &RootGate::inputsChanged);
        connect(&modelDownload(), &ModelDownloadState::changed, gate, &RootGate::inputsChanged);
        connect(gate, &RootGate::screenChanged, this, [gate] {
            AppLog::log(AppLog::Category::app, QStringLiteral("root screen: ") + RootGate::screenName(gate->screen()));
        });
    }
    return *m_rootGate;
}

MainViewModel &VelmoraViveravirApp::mainView()
{
    if (!m_mainView) {
        UsageEvents *usage = m_env.usage;
        AppNotifier *notifier = m_env.notifier;
        MainViewModel::Services services{
            recordingState(),
            notesStore(),
            participantsStore(),
            notificationSettings(),
            meetingReminder(),
            calendarStore(),
            updateNotif(),
            shortcuts(),
            bus(),
            &appUpdater(),
            &whatsNew(),
            [this] { return modelDownload().transcriptionReady(); },
            [this] {
                if (m_env.resumeDownloads)
                    m_env.resumeDownloads(modelDownload());
            },
            [usage](const QString &event, const QVariantMap &properties) {
                if (usage)
                    usage->track(event, properties);
            },
            [notifier](const AppNotificationEvent &event) {
                if (notifier)
                    notifier->post(event);
            },
            {},
            m_env.clock,
            nullptr,
        };
        m_mainView = std::make_unique<MainViewModel>(std::move(services));
        connect(&modelDownload(), &ModelDownloadState::changed, m_mainView.get(), &MainViewModel::stateChanged);
    }
    return *m_mainView;
}

// ---- Preferences ----

bool VelmoraViveravirApp::dictationEnabledPref() const
{
    return m_env.defaults->boolValue(QLatin1String(dictationEnabledKey)).valueOr(false);
}

void VelmoraViveravirApp::setDictationEnabledPref(bool enabled)
{
    if (dictationEnabledPref() == enabled)
        return;
    m_env.defaults->setBool(QLatin1String(dictationEnabledKey), enabled);
    applyDictationPreference();
}

// ---- Root content ----

void VelmoraViveravirApp::installRootContent(QQmlContext &context)
{
    // The environment order; reading each makes the ones not yet made.
    context.setContextProperty(QStringLiteral("recordingState"), &recordingState());
    context.setContextProperty(QStringLiteral("dictationController"), &dictationController());
    context.setContextProperty(QStringLiteral("onboarding"), &onboarding());
    context.setContextProperty(QStringLiteral("notesStore"), &notesStore());
    context.setContextProperty(QStringLiteral("modelDownload"), &modelDownload());
    context.setContextProperty(QStringLiteral("appMode"), &appMode());
    context.setContextProperty(QStringLiteral("permissions"), &permissions());
    context.setContextProperty(QStringLiteral("userNameStore"), &userNameStore());
    context.setContextProperty(QStringLiteral("participantsStore"), &participantsStore());
    context.setContextProperty(QStringLiteral("meetingDetection"), &meetingDetection());
    context.setContextProperty(QStringLiteral("notificationSettings"), &notificationSettings());
    context.setContextProperty(QStringLiteral("summarizationSettings"), &summarizationSettings());
    context.setContextProperty(QStringLiteral("meetingReminder"), &meetingReminder());
    context.setContextProperty(QStringLiteral("appUpdater"), &appUpdater());
    context.setContextProperty(QStringLiteral("updateNotif"), &updateNotif());
    context.setContextProperty(QStringLiteral("whatsNew"), &whatsNew());
    context.setContextProperty(QStringLiteral("calendarStore"), &calendarStore());
    context.setContextProperty(QStringLiteral("shortcuts"), &shortcuts());
    context.setContextProperty(QStringLiteral("buttonAccentStyle"), appMode().buttonAccentStyle());
    updateNotif().follow(appUpdater());
    context.setContextProperty(QStringLiteral("rootGate"), &rootGate());
    context.setContextProperty(QStringLiteral("mainView"), &mainView());
    context.setContextProperty(QStringLiteral("mainWindowController"), &mainWindowController());
    context.setContextProperty(QStringLiteral("app"), this);
    AppLog::log(AppLog::Category::app, QStringLiteral("root screen: ") + RootGate::screenName(rootGate().screen()));
}

void VelmoraViveravirApp::attachMainWindow(QWindow *window)
{
    mainWindowController().attach(window);
}

// ---- Start-up wiring ----

void VelmoraViveravirApp::wireUpControllers()
{
    auto &detection = meetingDetection();
    auto &recording = recordingState();
    // 1-4. Overlay, banner, reminders and meeting detection.
    detection.steps << QStringLiteral("overlay.attach") << QStringLiteral("banner.collaborators");
    meetingReminder().bannerController = &detection;
    startMeetingDetection();

    // 5. The tray item: new subscriptions and timer each run, then a refresh.
    auto &item = statusItemController();
    QObject *subscriptions = item.resetSubscriptions();
    QPointer<AppUpdater> updater(&appUpdater());
    item.canCheckForUpdates = [updater] { return updater && updater->canCheckForUpdates(); };
    item.checkForUpdates = [updater] {
        if (updater)
            updater->checkForUpdates();
    };
    item.openEvent = [this](const CalendarLink::CalendarEvent &event, bool) { openMenuBarEvent(event); };
    item.openMeetingLink = [this](const QUrl &url) { openMenuBarMeetingLink(url); };
    QPointer<PlaceholderStatusItem> itemRef(&item);
    auto refreshLater = [itemRef] {
        QMetaObject::invokeMethod(itemRef.data(), [itemRef] {
            if (itemRef)
                itemRef->refresh();
        }, Qt::QueuedConnection);
    };
    connect(&recording, &RecordingStateInterface::statusChanged, subscriptions, refreshLater);
    connect(&calendarStore(), &PlaceholderCalendarStore::eventsChanged, subscriptions, refreshLater);
    item.restartMenuTimer(std::chrono::seconds(30));
    item.refresh();

    // 6. The automatic stop.
    detection.steps << QStringLiteral("autoStop.observe");

    // 7-9. The summary engine and the two model gates.
    recording.setSummarizationEngine(m_summarizationEngine);
    QPointer<ModelDownloadState> downloads(&modelDownload());
    recording.setIsSummaryModelReady(&modelDownload(), [downloads] {
        return downloads && downloads->summaryStatus() == ModelDownloadState::EngineStatus::complete;
    });
    QPointer<SummarizationSettingsState> settings(&summarizationSettings());
    recording.setIsAutoSummarizeEnabled(&summarizationSettings(), [settings] { return settings && settings->autoSummarize(); });

    // 10-12. Dictation.
    dictationController().modelFolder = m_env.modelFolders->engineModelFolder(ModelEngine::transcription);
    detection.steps << QStringLiteral("dictationOverlay.attach");
    QPointer<PlaceholderDictationController> dictation(&dictationController());
    detection.isDictationActive = [dictation] {
        return dictation && dictation->phase == PlaceholderDictationController::Phase::listening;
    };

    // 13-15. Quick access and the hot key.
    quickAccess().attached = true;
    QPointer<PlaceholderQuickAccess> quick(&quickAccess());
    hotKey().onHotKey = [quick] {
        if (!quick)
            return;
        if (quick->visible)
            quick->dismiss(QStringLiteral("hotkey"));
        else
            quick->show();
    };
    if (onboarding().isComplete())
        hotKey().registerHotKey();

    // 16. Bring the windows forward.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            window->raise();
            window->requestActivate();
        }
    }

    // 17-18.
    prewarmSummaryModelIfLegacy();
    applyDictationPreference();
}

void VelmoraViveravirApp::startMeetingDetection()
{
    auto &detection = meetingDetection();
    detection.steps << QStringLiteral("detector.start");
    if (m_statusSubscribed)
        return; // one status subscription re-checks once per return to idle
    m_statusSubscribed = true;
    m_lastStatus.reset();
    auto &recording = recordingState();
    auto onStatus = [this, &recording] {
        const int status = int(recording.status());
        const int idle = int(RecordingStateInterface::Status::idle);
        if (status == idle && m_lastStatus && *m_lastStatus != idle)
            ++meetingDetection().checkNowCount;
        m_lastStatus = status;
    };
    connect(&recording, &RecordingStateInterface::statusChanged, this, onStatus);
    // The first delivery is the current value, on the next turn.
    QMetaObject::invokeMethod(this, [this, onStatus] {
        if (!m_lastStatus)
            onStatus();
    }, Qt::QueuedConnection);
}

void VelmoraViveravirApp::prewarmSummaryModelIfLegacy()
{
    if (!m_env.aggressiveModelMemory || m_env.aggressiveModelMemory())
        return;
    if (m_prewarmStarted)
        return;
    if (!modelDownload().isComplete())
        return;
    m_prewarmStarted = true;
    qInfo("[App] legacy pre-warm: loading summary model at launch");
    m_summarizationEngine->prewarm();
}

void VelmoraViveravirApp::applyDictationPreference()
{
    if (dictationEnabledPref() && modelDownload().transcriptionReady())
        dictationController().enable();
    else
        dictationController().disable();
}

bool VelmoraViveravirApp::isAppGated()
{
    return rootGate().isAppGated();
}

void VelmoraViveravirApp::openMenuBarEvent(const CalendarLink::CalendarEvent &event)
{
    showMainWindow();
    if (isAppGated())
        return;
    using Status = RecordingStateInterface::Status;
    const Status status = recordingState().status();
    if (status == Status::preparing || status == Status::recording || status == Status::paused
        || status == Status::summarizing)
        return;
    for (const Sample::Note &note : notesStore().notes()) {
        if (note.calendarEventId && *note.calendarEventId == event.id) {
            bus().postLater(QLatin1String(MessageBus::openNote), {{QStringLiteral("id"), QVariant::fromValue(note.id)}});
            return;
        }
    }
    participantsStore().beginLiveSession(event);
    const QUrl url = calendarStore().meetingURL(event);
    recordingState().prepareCalendarNote(event.id, event.summary, event.startDate(), event.endDate(),
                                         url.isEmpty() ? std::nullopt : std::optional<QUrl>(url));
}

void VelmoraViveravirApp::openMenuBarMeetingLink(const QUrl &url)
{
    if (isAppGated())
        return;
    // Calendar text decides this address: only web addresses are handed on.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) || url.host().isEmpty()) {
        AppLog::log(AppLog::Category::app, QStringLiteral("meeting link not opened: not an http(s) address"),
                    AppLog::Level::Error);
        return;
    }
    if (m_env.openUrl)
        m_env.openUrl(url);
}

QString VelmoraViveravirApp::googleOAuthClientID(const AppInfo &info)
{
    const QString id = info.string(QStringLiteral("GoogleOAuthClientID")).value_or(QString());
    return id == QLatin1String("rstq_udhbld_yx_fwav") ? QString() : id;
}

QString VelmoraViveravirApp::googleRedirectURI(const QString &clientID)
{
    QString bare = clientID;
    bare.remove(QStringLiteral(".apps.googleusercontent.com"));
    return QStringLiteral("com.googleusercontent.apps.") + bare + QStringLiteral(":/oauth2redirect");
}

GoogleCalendarProviderSettings VelmoraViveravirApp::makeGoogleCalendarProvider(const std::optional<QString> &expectedEmail) const
{
    const QString clientID = googleOAuthClientID(*m_env.info);
    return {clientID, googleRedirectURI(clientID), expectedEmail};
}

void VelmoraViveravirApp::forwardCalendarAnalyticsEvent(const QString &name, const QVariantMap &properties)
{
    if (m_env.usage)
        m_env.usage->track(QStringLiteral("Dranivo ") + name, properties);
}

void VelmoraViveravirApp::showMainWindow()
{
    mainWindowController().showMainWindow();
}

void VelmoraViveravirApp::quit()
{
    if (m_quitting)
        return;
    m_quitting = true;
    m_appDelegate->applicationWillTerminate();
    if (m_env.quit)
        m_env.quit();
}

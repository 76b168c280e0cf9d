#pragma once

#include "Calendar/CalendarEvents.h"
#include "ModelCatalog/ModelFolders.h"
#include "NoteData/CalendarLink.h"
#include "Foundation/AppPaths.h"
#include "Platform/Desktop/CornerStack.h"
#include "Recording/RecordingState.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class AppInfo;
class AppNotifier;
class AppUpdater;
class DashboardHost;
class DownloadProgress;
class CrashReporting;
class DictationController;
class DictationStats;
class ProcessServices;
class HotKeyManager;
class KeyboardShortcutStore;
class MainViewModel;
class MainWindowController;
class MeetingDetectorHost;
class MeetingReminderScheduler;
class MessageBus;
class ModelDownloadState;
class ModelDownloadStateProgress;
class NoteHandoff;
class NotePageHost;
class NotesStore;
class NotificationSettingsState;
class OnboardingState;
class ParticipantsIndex;
class ParticipantsStore;
class PermissionsManager;
class QJSEngine;
class QQmlEngine;
class QWindow;
class OverlayWindowController;
class QuickAccessWindowController;
class SettingsHost;
class RootGate;
class ScheduledCall;
class QQuickWindow;
class SpeechRecognizerChoice;
class OnboardingFlow;
class CalendarConnection;
class StatusItemController;
class SummarizationEngine;
class SummaryDownloadChipModel;
class SummarizationSettingsState;
class AskProviderSetting;
class UpdateNotificationState;
class UpdateCheck;
class SpellingPreferences;
class UsageEvents;
class UserDefaults;
class UserNameStore;
class VelmoraAppDelegate;
class WhatsNewState;
class FeedbackEnvironment;
class AppFeedbackEnvironment;
Q_MOC_INCLUDE("Feedback/FeedbackEnvironment.h")
class AppMode;

Q_MOC_INCLUDE("Dashboard/DashboardHost.h")
Q_MOC_INCLUDE("NoteScreen/NotePageHost.h")
Q_MOC_INCLUDE("SettingsHost/SettingsHost.h")
Q_MOC_INCLUDE("ModelCatalog/DownloadProgress.h")
Q_MOC_INCLUDE("Shell/AppMode.h")
Q_MOC_INCLUDE("Shortcuts/KeyboardShortcutStore.h")
Q_MOC_INCLUDE("ModelCatalog/ModelDownloadState.h")
Q_MOC_INCLUDE("ModelDownloadViews/SummaryDownloadChipModel.h")
Q_MOC_INCLUDE("NoteData/NotesStore.h")
Q_MOC_INCLUDE("NoteData/ParticipantsStore.h")
Q_MOC_INCLUDE("NoteData/UserNameStore.h")
Q_MOC_INCLUDE("Onboarding/OnboardingState.h")
Q_MOC_INCLUDE("Onboarding/PermissionsManager.h")
Q_MOC_INCLUDE("Shell/MainViewModel.h")
Q_MOC_INCLUDE("Shell/MainWindowController.h")
Q_MOC_INCLUDE("Notifications/NotificationSettingsState.h")
Q_MOC_INCLUDE("Shell/RootGate.h")
Q_MOC_INCLUDE("Onboarding/OnboardingFlow.h")
Q_MOC_INCLUDE("Onboarding/CalendarConnection.h")
Q_MOC_INCLUDE("Updates/SoftwareUpdater.h")
Q_MOC_INCLUDE("Updates/UpdateNotificationState.h")
Q_MOC_INCLUDE("Updates/UpdateCheck.h")
Q_MOC_INCLUDE("NoteScreen/SpellingPreferences.h")
Q_MOC_INCLUDE("Shell/WhatsNewState.h")
Q_MOC_INCLUDE("Summaries/SummarizationSettingsState.h")
Q_MOC_INCLUDE("Summaries/AskProviderSetting.h")

// The running application: it builds every long-lived store and controller
// once, in dependency order, runs the launch steps, decides the root screen,
// binds the recording hand-off, wires the controllers together once the root
// content is loaded, and owns the way out. Views never construct these
// objects; they reach them as the properties of the `App` singleton.
class VelmoraViveravirApp : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(RecordingState *recordingState READ recordingStatePointer CONSTANT)
    Q_PROPERTY(OnboardingState *onboarding READ onboardingPointer CONSTANT)
    Q_PROPERTY(NotesStore *notesStore READ notesStorePointer CONSTANT)
    Q_PROPERTY(ModelDownloadState *modelDownload READ modelDownloadPointer CONSTANT)
    // The downloads as the small views read them.
    Q_PROPERTY(DownloadProgress *modelDownloadProgress READ modelDownloadProgressPointer CONSTANT)
    // The summary model's download in words: the top bar's chip and the
    // notes' summarize buttons all read this one.
    Q_PROPERTY(SummaryDownloadChipModel *summaryDownload READ summaryDownloadPointer CONSTANT)
    Q_PROPERTY(AppMode *appMode READ appModePointer CONSTANT)
    Q_PROPERTY(PermissionsManager *permissions READ permissionsPointer CONSTANT)
    Q_PROPERTY(UserNameStore *userNameStore READ userNameStorePointer CONSTANT)
    Q_PROPERTY(ParticipantsStore *participantsStore READ participantsStorePointer CONSTANT)
    Q_PROPERTY(NotificationSettingsState *notificationSettings READ notificationSettingsPointer CONSTANT)
    Q_PROPERTY(SummarizationSettingsState *summarizationSettings READ summarizationSettingsPointer CONSTANT)
    Q_PROPERTY(AskProviderSetting *askProvider READ askProviderPointer CONSTANT)
    Q_PROPERTY(AppUpdater *appUpdater READ appUpdaterPointer CONSTANT)
    Q_PROPERTY(UpdateNotificationState *updateNotif READ updateNotifPointer CONSTANT)
    Q_PROPERTY(UpdateCheck *updateCheck READ updateCheckPointer CONSTANT)
    Q_PROPERTY(SpellingPreferences *spellingPreferences READ spellingPreferencesPointer CONSTANT)
    Q_PROPERTY(WhatsNewState *whatsNew READ whatsNewPointer CONSTANT)
    Q_PROPERTY(CalendarEvents *calendarStore READ calendarStorePointer CONSTANT)
    Q_PROPERTY(KeyboardShortcutStore *shortcuts READ shortcutsPointer CONSTANT)
    Q_PROPERTY(RootGate *rootGate READ rootGatePointer CONSTANT)
    // The onboarding container's decisions and its calendar sign-in.
    Q_PROPERTY(OnboardingFlow *onboardingFlow READ onboardingFlowPointer CONSTANT)
    Q_PROPERTY(CalendarConnection *calendarConnection READ calendarConnectionPointer CONSTANT)
    Q_PROPERTY(MainViewModel *mainView READ mainViewPointer CONSTANT)
    Q_PROPERTY(MainWindowController *mainWindowController READ mainWindowControllerPointer CONSTANT)
    Q_PROPERTY(DashboardHost *dashboard READ dashboardPointer CONSTANT)
    // The main view's note pages.
    Q_PROPERTY(NotePageHost *notePages READ notePagesPointer CONSTANT)
    Q_PROPERTY(SettingsHost *settings READ settingsPointer CONSTANT)
    // What the feedback form reads and sends through.
    Q_PROPERTY(FeedbackEnvironment *feedback READ feedbackPointer CONSTANT)

public:
    template <typename T>
    using Factory = std::function<std::unique_ptr<T>()>;

    // Everything the application reaches outside itself; standard() is the real one.
    struct Environment
    {
        AppPaths paths{QString(), QString()};
        UserDefaults *defaults = nullptr;
        const AppInfo *info = nullptr;
        UsageEvents *usage = nullptr;
        CrashReporting *reporting = nullptr;
        AppNotifier *notifier = nullptr;
        std::optional<ModelFolders> modelFolders;
        std::function<QDateTime()> clock;
        std::function<void()> registerFonts;
        // The launch line, the crash reporter and "Dranivo App Opened".
        std::function<void()> runServices;
        std::function<bool(const QUrl &)> openUrl;
        std::function<void()> quit;
        std::function<bool()> trayAvailable;
        std::function<bool()> aggressiveModelMemory;
        std::function<void(ModelDownloadState &)> resumeDownloads;
        // The recording session; none: the one over this machine's sound
        // server and speech model.
        Factory<RecordingState> makeRecordingState;
        // The collaborators of subsystems still to come; none: the ones that
        // do nothing (the onboarding flag and the mode flags: the stored ones).
        Factory<OnboardingState> makeOnboarding;
        Factory<AppMode> makeAppMode;
        Factory<PermissionsManager> makePermissions;
        Factory<CalendarEvents> makeCalendarStore;
        Factory<MeetingDetectorHost> makeMeetingDetection;
        Factory<MeetingReminderScheduler> makeMeetingReminder;
        Factory<DictationController> makeDictation;
        Factory<QuickAccessWindowController> makeQuickAccess;
        Factory<HotKeyManager> makeHotKey;
        // The recording pill; none without it.
        Factory<OverlayWindowController> makeOverlay;

        // Over the run's shared services, which the caller keeps for the application's life.
        static Environment standard(ProcessServices &services);
    };

    explicit VelmoraViveravirApp(Environment environment, QObject *parent = nullptr);
    ~VelmoraViveravirApp() override;

    // The QML singleton: the application the engine was attached to.
    static VelmoraViveravirApp *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    static constexpr const char *dictationEnabledKey = "dictation.enabled.v1";

    // The long-lived objects.
    VelmoraAppDelegate &appDelegate() { return *m_appDelegate; }
    MessageBus &bus() { return *m_bus; }
    RecordingState &recordingState() { return *m_recordingState; }
    DictationController &dictationController() { return *m_dictation; }
    OnboardingState &onboarding() { return *m_onboarding; }
    NotesStore &notesStore() { return *m_notesStore; }
    ModelDownloadState &modelDownload() { return *m_modelDownload; }
    SettingsHost &settings() { return *m_settings; }
    // Which recogniser recordings and dictation use.
    SpeechRecognizerChoice &speechChoice() { return *m_speechChoice; }
    AppMode &appMode() { return *m_appMode; }
    PermissionsManager &permissions() { return *m_permissions; }
    UserNameStore &userNameStore() { return *m_userNameStore; }
    ParticipantsStore &participantsStore() { return *m_participantsStore; }
    MeetingDetectorHost &meetingDetection() { return *m_meetingDetection; }
    NotificationSettingsState &notificationSettings() { return *m_notificationSettings; }
    SummarizationSettingsState &summarizationSettings() { return *m_summarizationSettings; }
    MeetingReminderScheduler &meetingReminder() { return *m_meetingReminder; }
    StatusItemController &statusItemController() { return *m_statusItem; }
    QuickAccessWindowController &quickAccess() { return *m_quickAccess; }
    HotKeyManager &hotKey() { return *m_hotKey; }
    MainWindowController &mainWindowController() { return *m_mainWindowController; }
    AppUpdater &appUpdater() { return *m_appUpdater; }
    UpdateNotificationState &updateNotif() { return *m_updateNotif; }
    WhatsNewState &whatsNew() { return *m_whatsNew; }
    CalendarEvents &calendarStore() { return *m_calendarStore; }
    KeyboardShortcutStore &shortcuts() { return *m_shortcuts; }
    NoteHandoff &noteHandoff() { return *m_noteHandoff; }
    const std::shared_ptr<SummarizationEngine> &summarizationEngine() const { return m_summarizationEngine; }
    RootGate &rootGate() { return *m_rootGate; }
    OnboardingFlow &onboardingFlow() { return *m_onboardingFlow; }
    MainViewModel &mainView() { return *m_mainView; }
    DashboardHost &dashboard() { return *m_dashboard; }

    bool prewarmStarted() const { return m_prewarmStarted; }
    bool dictationEnabledPref() const;
    void setDictationEnabledPref(bool enabled);

    // Before the root content loads: this engine's `App` is this object.
    void attachEngine(QQmlEngine &engine);
    // The root content has loaded: the button accent reaches the theme, the
    // main window is attached and the start-up wiring runs.
    void rootContentLoaded(QQmlEngine &engine, QWindow *window);
    // The root window has been found: the main-window controller attaches.
    void attachMainWindow(QWindow *window);

    // The start-up wiring.
    void wireUpControllers();
    void prewarmSummaryModelIfLegacy();
    void applyDictationPreference();
    void openMenuBarEvent(const CalendarLink::CalendarEvent &event);
    void openMenuBarMeetingLink(const QUrl &url);
    bool isAppGated();

    // The Google OAuth client of the information list; empty when missing,
    // empty or the shipped placeholder.
    static QString googleOAuthClientID(const AppInfo &info);
    // The installed-application redirect: the client identifier without its
    // domain suffix, in reverse-domain order, then ":/oauth2redirect".
    static QString googleRedirectURI(const QString &clientID);
    GoogleCalendarProviderSettings makeGoogleCalendarProvider(const std::optional<QString> &expectedEmail) const;
    // "Dranivo " and the calendar store's event name.
    void forwardCalendarAnalyticsEvent(const QString &name, const QVariantMap &properties);

    Q_INVOKABLE void showMainWindow();
    // The welcome page's intro sound.
    Q_INVOKABLE void playIntroSound();
    // The way out: "Dranivo App Exit", then the process ends. Runs once.
    Q_INVOKABLE void quit();

private:
    // Where usage events go: the one sink every part is handed.
    std::function<void(const QString &, const QVariantMap &)> tracker() const;
    void buildStores();
    void buildControllers();
    void buildRootGate();
    void buildMainView();
    void buildDashboard();
    void buildSettings();
    void buildFeedback();
    void startMeetingDetection();

    RecordingState *recordingStatePointer() const { return m_recordingState.get(); }
    OnboardingState *onboardingPointer() const { return m_onboarding.get(); }
    NotesStore *notesStorePointer() const { return m_notesStore.get(); }
    ModelDownloadState *modelDownloadPointer() const { return m_modelDownload.get(); }
    DownloadProgress *modelDownloadProgressPointer() const;
    SummaryDownloadChipModel *summaryDownloadPointer() const { return m_summaryDownload.get(); }
    AppMode *appModePointer() const { return m_appMode.get(); }
    PermissionsManager *permissionsPointer() const { return m_permissions.get(); }
    UserNameStore *userNameStorePointer() const { return m_userNameStore.get(); }
    ParticipantsStore *participantsStorePointer() const { return m_participantsStore.get(); }
    NotificationSettingsState *notificationSettingsPointer() const { return m_notificationSettings.get(); }
    SummarizationSettingsState *summarizationSettingsPointer() const { return m_summarizationSettings.get(); }
    AskProviderSetting *askProviderPointer() const { return m_askProvider.get(); }
    AppUpdater *appUpdaterPointer() const { return m_appUpdater.get(); }
    UpdateNotificationState *updateNotifPointer() const { return m_updateNotif.get(); }
    UpdateCheck *updateCheckPointer() const { return m_updateCheck.get(); }
    SpellingPreferences *spellingPreferencesPointer() const { return m_spellingPreferences.get(); }
    WhatsNewState *whatsNewPointer() const { return m_whatsNew.get(); }
    CalendarEvents *calendarStorePointer() const { return m_calendarStore.get(); }
    KeyboardShortcutStore *shortcutsPointer() const { return m_shortcuts.get(); }
    RootGate *rootGatePointer() const { return m_rootGate.get(); }
    OnboardingFlow *onboardingFlowPointer() const { return m_onboardingFlow.get(); }
    CalendarConnection *calendarConnectionPointer() const { return m_calendarConnection.get(); }
    MainViewModel *mainViewPointer() const { return m_mainView.get(); }
    MainWindowController *mainWindowControllerPointer() const { return m_mainWindowController.get(); }
    DashboardHost *dashboardPointer() const { return m_dashboard.get(); }
    NotePageHost *notePagesPointer() const { return m_notePages.get(); }
    SettingsHost *settingsPointer() const { return m_settings.get(); }
    FeedbackEnvironment *feedbackPointer() const;

    Environment m_env;

    std::unique_ptr<MessageBus> m_bus;
    std::unique_ptr<VelmoraAppDelegate> m_appDelegate;
    std::shared_ptr<SummarizationEngine> m_summarizationEngine;
    std::unique_ptr<NotificationSettingsState> m_notificationSettings;
    std::unique_ptr<UserNameStore> m_userNameStore;
    std::unique_ptr<CalendarEvents> m_calendarStore;
    std::unique_ptr<MainWindowController> m_mainWindowController;
    std::shared_ptr<SpeechRecognizerChoice> m_speechChoice;
    std::unique_ptr<RecordingState> m_recordingState;
    std::unique_ptr<DictationStats> m_dictationStats; // before the controller that records into it
    std::unique_ptr<DictationController> m_dictation;
    std::unique_ptr<OnboardingState> m_onboarding;
    std::unique_ptr<NotesStore> m_notesStore;
    std::unique_ptr<ModelDownloadState> m_modelDownload;
    std::unique_ptr<ModelDownloadStateProgress> m_modelDownloadProgress;
    std::unique_ptr<SummaryDownloadChipModel> m_summaryDownload;
    std::unique_ptr<AppMode> m_appMode;
    std::unique_ptr<PermissionsManager> m_permissions;
    std::unique_ptr<ParticipantsIndex> m_participantsIndex;
    std::unique_ptr<ParticipantsStore> m_participantsStore;
    // The screen's top-right corner, which the banners and the recording pill share.
    std::unique_ptr<CornerStack> m_topRightCorner = std::make_unique<CornerStack>();
    std::unique_ptr<MeetingDetectorHost> m_meetingDetection;
    std::unique_ptr<SummarizationSettingsState> m_summarizationSettings;
    std::unique_ptr<AskProviderSetting> m_askProvider;
    std::unique_ptr<MeetingReminderScheduler> m_meetingReminder;
    std::unique_ptr<StatusItemController> m_statusItem;
    std::unique_ptr<QuickAccessWindowController> m_quickAccess;
    std::unique_ptr<HotKeyManager> m_hotKey;
    std::unique_ptr<OverlayWindowController> m_overlay;
    std::unique_ptr<AppUpdater> m_appUpdater;
    std::unique_ptr<UpdateNotificationState> m_updateNotif;
    std::unique_ptr<UpdateCheck> m_updateCheck; // the window's check, over m_appUpdater's controller
    std::unique_ptr<SpellingPreferences> m_spellingPreferences;
    std::unique_ptr<WhatsNewState> m_whatsNew;
    std::unique_ptr<KeyboardShortcutStore> m_shortcuts;
    std::unique_ptr<NoteHandoff> m_noteHandoff;
    std::unique_ptr<RootGate> m_rootGate;
    std::unique_ptr<ScheduledCall> m_heapReturn; // after a root screen is gone
    QPointer<QQuickWindow> m_rootWindow;
    std::unique_ptr<OnboardingFlow> m_onboardingFlow;
    std::unique_ptr<CalendarConnection> m_calendarConnection;
    std::unique_ptr<MainViewModel> m_mainView;
    std::unique_ptr<DashboardHost> m_dashboard;
    std::unique_ptr<NotePageHost> m_notePages;
    std::unique_ptr<SettingsHost> m_settings;
    std::unique_ptr<AppFeedbackEnvironment> m_feedback;

    bool m_prewarmStarted = false;
    bool m_quitting = false;
    bool m_statusSubscribed = false;
};

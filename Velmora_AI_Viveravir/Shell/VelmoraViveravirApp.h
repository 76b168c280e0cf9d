#pragma once

#include "ModelCatalog/ModelFolders.h"
#include "NoteData/CalendarLink.h"
#include "Placeholders/PlaceholderCalendarStore.h"
#include "Foundation/AppPaths.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class AppInfo;
class AppNotifier;
class AppUpdater;
class CrashReporting;
class MainViewModel;
class MainWindowController;
class MessageBus;
class ModelDownloadState;
class NotesStore;
class NotificationSettingsState;
class ParticipantsIndex;
class ParticipantsStore;
class PlaceholderAppMode;
class PlaceholderDictationController;
class PlaceholderHotKeyManager;
class PlaceholderMeetingDetection;
class PlaceholderMeetingReminderScheduler;
class PlaceholderOnboardingState;
class PlaceholderPermissionsManager;
class PlaceholderQuickAccess;
class PlaceholderShortcutStore;
class PlaceholderStatusItem;
class QQmlContext;
class QWindow;
class RecordingStateInterface;
class RootGate;
class SummarizationEngine;
class SummarizationSettingsState;
class UpdateNotificationState;
class UsageEvents;
class UserDefaults;
class UserNameStore;
class VelmoraAppDelegate;
class WhatsNewState;

// The running application: it builds every long-lived store and controller
// (a few at once, the rest the first time something reads them), runs the
// launch steps, decides the root screen, wires the controllers together when
// the root content first shows, and owns the way out. Views never construct
// these objects; they get them from the root context.
class VelmoraViveravirApp : public QObject
{
    Q_OBJECT

public:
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
        // The recording session; none: the stand-in that captures nothing.
        // The standard one records from the sound server.
        std::function<std::unique_ptr<RecordingStateInterface>()> makeRecordingState;

        static Environment standard();
    };

    explicit VelmoraViveravirApp(Environment environment, QObject *parent = nullptr);
    ~VelmoraViveravirApp() override;

    static constexpr const char *dictationEnabledKey = "dictation.enabled.v1";

    // What was made or done at start, in order (object names as the
    // properties are called, and the launch steps).
    const QStringList &startupTrace() const { return m_trace; }

    // The long-lived objects.
    VelmoraAppDelegate &appDelegate() { return *m_appDelegate; }
    MessageBus &bus() { return *m_bus; }
    RecordingStateInterface &recordingState();
    PlaceholderDictationController &dictationController();
    PlaceholderOnboardingState &onboarding();
    NotesStore &notesStore();
    ModelDownloadState &modelDownload();
    PlaceholderAppMode &appMode();
    PlaceholderPermissionsManager &permissions();
    UserNameStore &userNameStore() { return *m_userNameStore; }
    ParticipantsStore &participantsStore();
    PlaceholderMeetingDetection &meetingDetection();
    NotificationSettingsState &notificationSettings() { return *m_notificationSettings; }
    SummarizationSettingsState &summarizationSettings();
    PlaceholderMeetingReminderScheduler &meetingReminder();
    PlaceholderStatusItem &statusItemController();
    PlaceholderQuickAccess &quickAccess();
    PlaceholderHotKeyManager &hotKey();
    MainWindowController &mainWindowController();
    AppUpdater &appUpdater();
    UpdateNotificationState &updateNotif();
    WhatsNewState &whatsNew();
    PlaceholderCalendarStore &calendarStore() { return *m_calendarStore; }
    PlaceholderShortcutStore &shortcuts();
    const std::shared_ptr<SummarizationEngine> &summarizationEngine() const { return m_summarizationEngine; }
    RootGate &rootGate();
    MainViewModel &mainView();

    bool prewarmStarted() const { return m_prewarmStarted; }
    bool dictationEnabledPref() const;
    void setDictationEnabledPref(bool enabled);

    // The root content: hands the shared objects to the views (in the
    // environment order), builds the screen decision and its change handlers.
    void installRootContent(QQmlContext &context);
    // The root window has been found: the main-window controller attaches.
    void attachMainWindow(QWindow *window);

    // The start-up wiring, run when the root content is shown.
    Q_INVOKABLE void wireUpControllers();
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
    // The way out: "Dranivo App Exit", then the process ends. Runs once.
    Q_INVOKABLE void quit();

private:
    void trace(const QString &step) { m_trace << step; }
    void startMeetingDetection();

    Environment m_env;
    QStringList m_trace;

    std::unique_ptr<MessageBus> m_bus;
    std::unique_ptr<VelmoraAppDelegate> m_appDelegate;
    std::unique_ptr<RecordingStateInterface> m_recordingState;
    std::unique_ptr<PlaceholderDictationController> m_dictationController;
    std::unique_ptr<PlaceholderOnboardingState> m_onboarding;
    std::unique_ptr<NotesStore> m_notesStore;
    std::unique_ptr<ModelDownloadState> m_modelDownload;
    std::unique_ptr<PlaceholderAppMode> m_appMode;
    std::unique_ptr<PlaceholderPermissionsManager> m_permissions;
    std::unique_ptr<UserNameStore> m_userNameStore;
    std::unique_ptr<ParticipantsIndex> m_participantsIndex;
    std::unique_ptr<ParticipantsStore> m_participantsStore;
    std::unique_ptr<PlaceholderMeetingDetection> m_meetingDetection;
    std::unique_ptr<NotificationSettingsState> m_notificationSettings;
    std::unique_ptr<SummarizationSettingsState> m_summarizationSettings;
    std::unique_ptr<PlaceholderMeetingReminderScheduler> m_meetingReminder;
    std::unique_ptr<PlaceholderStatusItem> m_statusItem;
    std::unique_ptr<PlaceholderQuickAccess> m_quickAccess;
    std::unique_ptr<PlaceholderHotKeyManager> m_hotKey;
    std::unique_ptr<MainWindowController> m_mainWindowController;
    std::unique_ptr<AppUpdater> m_appUpdater;
    std::unique_ptr<UpdateNotificationState> m_updateNotif;
    std::unique_ptr<WhatsNewState> m_whatsNew;
    std::unique_ptr<PlaceholderCalendarStore> m_calendarStore;
    std::unique_ptr<PlaceholderShortcutStore> m_shortcuts;
    std::shared_ptr<SummarizationEngine> m_summarizationEngine;
    std::unique_ptr<RootGate> m_rootGate;
    std::unique_ptr<MainViewModel> m_mainView;

    bool m_prewarmStarted = false;
    bool m_quitting = false;
    bool m_statusSubscribed = false;
    std::optional<int> m_lastStatus;
};

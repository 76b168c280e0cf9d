#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class AppUpdater;
class CalendarPaneModel;
namespace UIComponents {
class CalendarStore;
}
class DictationSettings;
class GeneralPaneModel;
class InstalledAppInfo;
class MeetingDetectionState;
class MessageBus;
class ModelDownloadState;
class NotificationSettingsState;
class NotificationsPaneModel;
class PermissionsManager;
class SettingsNavigation;
class SummarizationSettingsState;
class UpdateCheck;
class UserDefaults;
class AppInfo;
class DesktopApplications;
Q_MOC_INCLUDE("Settings/CalendarPaneModel.h")
Q_MOC_INCLUDE("Settings/DictationSettings.h")
Q_MOC_INCLUDE("Settings/GeneralPaneModel.h")
Q_MOC_INCLUDE("Settings/NotificationsPaneModel.h")
Q_MOC_INCLUDE("Settings/SettingsNavigation.h")
Q_MOC_INCLUDE("ModelCatalog/ModelDownloadState.h")

// What the settings screen is built over in the application: the panes'
// models over the application's stores, the requests that switch panes,
// and the desktop's settings pages behind the panes' links.
class SettingsHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application object")
    Q_PROPERTY(DictationSettings *dictation READ dictation CONSTANT)
    Q_PROPERTY(NotificationsPaneModel *notifications READ notifications CONSTANT)
    Q_PROPERTY(GeneralPaneModel *general READ general CONSTANT)
    // None without a calendar store.
    Q_PROPERTY(CalendarPaneModel *calendar READ calendar CONSTANT)
    Q_PROPERTY(ModelDownloadState *downloads READ downloads CONSTANT)
    // The speech recogniser recordings use, as the Models pane names it;
    // empty while a downloaded model waits for its check at the next load.
    Q_PROPERTY(QString speechRecognizer READ speechRecognizer NOTIFY speechRecognizerChanged)

public:
    struct Parts
    {
        UserDefaults *defaults = nullptr;
        const AppInfo *info = nullptr;
        MessageBus *bus = nullptr;
        NotificationSettingsState *notificationSettings = nullptr;
        MeetingDetectionState *detection = nullptr; // none: a state of the host's own
        PermissionsManager *permissions = nullptr;
        SummarizationSettingsState *summarization = nullptr;
        ModelDownloadState *downloads = nullptr;
        AppUpdater *updater = nullptr;
        // The window's check, whose outcome shows over the window; none: the
        // updater's own check.
        UpdateCheck *updateCheck = nullptr;
        // Shows the latest release's notes again; none: the General pane's button does nothing.
        std::function<void()> presentWhatsNew;
        UIComponents::CalendarStore *calendar = nullptr;
        std::function<void(const QString &, const QVariantMap &)> track;
        // A short instruction when no settings program can be opened.
        std::function<void(const QString &)> showNotice;
        // Dictation's switch or hold key changed: the owner re-arms it.
        std::function<void()> dictationChanged;
        // The recogniser in use now (see speechRecognizer); read again as the
        // downloads change and at refreshSpeechRecognizer. None: nothing shown.
        std::function<QString()> speechRecognizer;
    };

    explicit SettingsHost(Parts parts, QObject *parent = nullptr);
    ~SettingsHost() override;

    DictationSettings *dictation() const { return m_dictation.get(); }
    NotificationsPaneModel *notifications() const { return m_notifications.get(); }
    GeneralPaneModel *general() const { return m_general.get(); }
    CalendarPaneModel *calendar() const { return m_calendar.get(); }
    ModelDownloadState *downloads() const { return m_parts.downloads; }
    QString speechRecognizer() const { return m_speechRecognizer; }
    // A new choice of recogniser was made (a model passed or failed its check).
    void refreshSpeechRecognizer();

    // A shown settings screen follows the pane requests.
    Q_INVOKABLE void attach(SettingsNavigation *navigation);

signals:
    void speechRecognizerChanged();

private:
    void openDesktopPage(int page);

    Parts m_parts;
    std::unique_ptr<MeetingDetectionState> m_ownDetection;
    std::unique_ptr<DesktopApplications> m_desktopApps;
    std::unique_ptr<InstalledAppInfo> m_apps;
    std::unique_ptr<DictationSettings> m_dictation;
    std::unique_ptr<NotificationsPaneModel> m_notifications;
    std::unique_ptr<GeneralPaneModel> m_general;
    std::unique_ptr<CalendarPaneModel> m_calendar;
    QString m_speechRecognizer;
};

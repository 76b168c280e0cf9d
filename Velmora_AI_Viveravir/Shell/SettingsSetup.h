#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class AppInfo;
class AppUpdater;
class CalendarEvents;
class DictationController;
class MainViewModel;
class MeetingDetectorHost;
class MessageBus;
class ModelDownloadState;
class NotificationSettingsState;
class PermissionsManager;
class SettingsHost;
class SpeechRecognizerChoice;
class SummarizationSettingsState;
class UpdateCheck;
class UserDefaults;
class WhatsNewState;

// The settings window's panes over the application's stores: its notices
// show as the main view's toasts, a changed dictation choice arms dictation
// again, and the Models pane names the recogniser in use.
namespace SettingsSetup {

struct Parts
{
    UserDefaults &defaults;
    const AppInfo &info;
    MessageBus &bus;
    NotificationSettingsState &notificationSettings;
    MeetingDetectorHost *detection = nullptr;
    PermissionsManager &permissions;
    SummarizationSettingsState &summarization;
    ModelDownloadState &downloads;
    UpdateCheck *updateCheck = nullptr;
    AppUpdater *updater = nullptr;
    WhatsNewState &whatsNew;
    CalendarEvents *calendar = nullptr;
    std::function<void(const QString &, const QVariantMap &)> track;
    MainViewModel *view = nullptr;
    DictationController &dictation;
    // Arms dictation, or takes it down, over the stored choice.
    std::function<void()> applyDictationPreference;
    std::shared_ptr<SpeechRecognizerChoice> speechChoice;
};

std::unique_ptr<SettingsHost> make(Parts parts);

} // namespace SettingsSetup

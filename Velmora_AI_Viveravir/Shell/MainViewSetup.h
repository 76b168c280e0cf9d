#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class AppNotifier;
class AppUpdater;
class CalendarEvents;
class KeyboardShortcutStore;
class MainViewModel;
class MeetingReminderScheduler;
class MessageBus;
class ModelDownloadState;
class NoteHandoff;
class NotePageHost;
class NotesStore;
class NotificationSettingsState;
class ParticipantsStore;
class RecordingState;
class UpdateNotificationState;
class UserNameStore;
class WhatsNewState;

// The main view over the application's stores: its view model, which reads
// the downloads again whenever they change, and the note pages it shows.
namespace MainViewSetup {

struct Parts
{
    RecordingState &recording;
    NoteHandoff &handoff;
    NotesStore &notes;
    UserNameStore &userNames;
    ParticipantsStore &participants;
    NotificationSettingsState &notificationSettings;
    MeetingReminderScheduler &meetingReminder;
    CalendarEvents &calendar;
    UpdateNotificationState &updateNotice;
    KeyboardShortcutStore &shortcuts;
    MessageBus &bus;
    ModelDownloadState &downloads;
    AppUpdater *updater = nullptr;
    WhatsNewState *whatsNew = nullptr;
    AppNotifier *notifier = nullptr;
    // Resumes the downloads unless they are complete or paused; none: nothing.
    std::function<void(ModelDownloadState &)> resumeDownloads;
    std::function<void(const QString &, const QVariantMap &)> track;
    std::function<QDateTime()> clock;
    // Why the preferences file could not be used as it was: said once, as a
    // toast, once start-up has returned.
    std::optional<QString> preferencesNotice;
};

struct Built
{
    std::unique_ptr<MainViewModel> view;
    // Over the view: it goes before the view does.
    std::unique_ptr<NotePageHost> notePages;
};

Built build(Parts parts);

} // namespace MainViewSetup

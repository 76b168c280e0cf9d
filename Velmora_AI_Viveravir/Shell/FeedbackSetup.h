#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

class AppFeedbackEnvironment;
class CrashReporting;
class MainViewModel;
class NotesStore;
class RecordingState;
class UserDefaults;

// What the feedback form reads and sends through in the running
// application: the notes, the crash reporter's sender, the recording's
// status, and the main view's toasts.
namespace FeedbackSetup {

struct Parts
{
    NotesStore &notes;
    CrashReporting *reporting = nullptr;
    UserDefaults *defaults = nullptr;
    RecordingState &recording;
    MainViewModel *view = nullptr;
    std::function<QDateTime()> clock;
};

std::unique_ptr<AppFeedbackEnvironment> make(Parts parts);

} // namespace FeedbackSetup

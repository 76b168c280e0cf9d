#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class AppMode;
class CalendarEvents;
class DashboardHost;
class MeetingDetectionState;
class ModelDownloadState;
class NotesStore;
class ParticipantsStore;
class PermissionsManager;
class RecordingState;
class UserDefaults;

// The dashboard over the application's stores: its notes, recording,
// detection and calendar, and the gate (models, microphone, onboarding
// mode) it reads again whenever one of those changes.
namespace DashboardSetup {

struct Parts
{
    NotesStore &notes;
    UserDefaults &defaults;
    RecordingState &recording;
    MeetingDetectionState *detection = nullptr;
    CalendarEvents &calendar;
    QString dataFolder;
    std::function<void(const QString &, const QVariantMap &)> track;
    std::function<QDateTime()> clock;
    bool firstLaunch = false;
    ModelDownloadState &downloads;
    PermissionsManager &permissions;
    AppMode &appMode;
    ParticipantsStore *participants = nullptr;
};

std::unique_ptr<DashboardHost> make(Parts parts);

} // namespace DashboardSetup

#pragma once

#include "NoteData/CalendarLink.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class AppUpdater;
class CalendarEvents;
class MeetingDetectionState;
class MessageBus;
class RecordingState;
class StatusItemController;

// The tray item over the running application: the update check, the
// calendar's events and their meeting links, the settings pages, the
// recording's dot and detection's header, and a refresh whenever one of
// them changes.
namespace TraySetup {

struct Parts
{
    AppUpdater *updater = nullptr;
    CalendarEvents *calendar = nullptr;
    MeetingDetectionState *detection = nullptr;
    RecordingState *recording = nullptr;
    MessageBus *bus = nullptr;
    std::optional<QString> version;
    std::function<void(const CalendarLink::CalendarEvent &)> openEvent;
    std::function<void(const QUrl &)> openMeetingLink;
    // Checks for updates where the outcome shows; none: the updater checks on its own.
    std::function<void()> checkForUpdates;
};

// Each call makes new subscriptions and a new menu timer, then refreshes.
void wire(StatusItemController &item, const Parts &parts);

} // namespace TraySetup

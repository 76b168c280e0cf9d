/*
 * Fills the tray item's callbacks and connects the stores behind its menu to a queued refresh. The
 * signals carry no data to the item: they only ask for a refresh, and current values are read
 * through the callbacks set here. The wiring ends with one direct refresh, so the item does not
 * wait for a first change.
 */
#include "Shell/TraySetup.h"

#include "Calendar/CalendarEvents.h"
#include "Foundation/MessageBus.h"
#include "MeetingDetection/MeetingDetectionState.h"
#include "Platform/DesktopSettings.h"
#include "Recording/RecordingState.h"
#include "Tray/StatusItemController.h"
#include "Updates/SoftwareUpdater.h"

#include <QMetaObject>
#include <QPointer>

namespace TraySetup {

void wire(StatusItemController &item, const Parts &parts)
{
    // The context object of every connection below: deleting it ends them all together.
    QObject *subscriptions = item.resetSubscriptions();
    // The updater, calendar and detection are held weakly. A callback that runs after one is gone
    // gives an empty answer: no update check, no events, the system clock in UTC, no flags.
    QPointer<AppUpdater> updater(parts.updater);
    item.canCheckForUpdates = [updater] { return updater && updater->canCheckForUpdates(); };
    if (parts.checkForUpdates)
        item.checkForUpdates = parts.checkForUpdates;
    else
        item.checkForUpdates = [updater] {
            if (updater)
                updater->checkForUpdates();
        };
    // The second argument is not passed on. parts.openEvent must be set, since calling an empty
    // std::function throws.
    item.openEvent = [open = parts.openEvent](const CalendarLink::CalendarEvent &event, bool) { open(event); };
    item.openMeetingLink = parts.openMeetingLink;
    item.setRecordingState(parts.recording);
    QPointer<CalendarEvents> calendar(parts.calendar);
    item.sortedVisibleEvents = [calendar] { return calendar ? calendar->sortedVisibleEvents() : QList<UIComponents::CalendarEvent>{}; };
    item.storeNow = [calendar] { return calendar ? calendar->now() : QDateTime::currentDateTimeUtc(); };
    item.openSettingsPage = [bus = parts.bus](const QString &notice) { bus->post(notice); };
    item.darkAppearance = [] { return DesktopSettings::shared().darkMode(); };
    item.version = parts.version;
    QPointer<StatusItemController> itemRef(&item);
    // Queued to a later turn of the event loop, where the item is tested again because it may be
    // gone by then.
    auto refreshLater = [itemRef] {
        QMetaObject::invokeMethod(itemRef.data(), [itemRef] {
            if (itemRef)
                itemRef->refresh();
        }, Qt::QueuedConnection);
    };
    // The header follows detection: on, paused or off.
    QPointer<MeetingDetectionState> detection(parts.detection);
    item.detectionFlags = [detection]() -> std::optional<StatusMenu::DetectionFlags> {
        if (!detection)
            return std::nullopt;
        // A detection that is switched off still gives flags, {false, false} when it is not paused
        // either; only a missing detection gives nullopt.
        return StatusMenu::DetectionFlags{detection->enabled(), detection->paused()};
    };
    if (detection) {
        QObject::connect(detection.data(), &MeetingDetectionState::enabledChanged, subscriptions, refreshLater);
        QObject::connect(detection.data(), &MeetingDetectionState::pausedChanged, subscriptions, refreshLater);
    }
    QObject::connect(parts.recording, &RecordingState::statusChanged, subscriptions, refreshLater);
    QObject::connect(parts.calendar, &CalendarEvents::eventsChanged, subscriptions, refreshLater);
    item.restartMenuTimer(std::chrono::seconds(30));
    item.refresh();
}

} // namespace TraySetup

#include "MeetingDetection/MeetingDetectionSetup.h"

#include "MeetingDetection/SystemMeetingDetectorHost.h"
#include "Recording/RecordingState.h"

#include <QMetaObject>
#include <optional>

namespace MeetingDetectionSetup {

std::unique_ptr<MeetingDetectorHost> systemHost(Parts parts)
{
    return std::make_unique<SystemMeetingDetectorHost>(SystemMeetingDetectorHost::Services{
        parts.recording, parts.defaults, parts.bus, std::move(parts.clock), std::move(parts.openUrl),
        std::move(parts.showMainWindow), {}, parts.corner});
}

void recheckOnReturnToIdle(MeetingDetectorHost &host, RecordingState &recording, QObject *context)
{
    using Status = RecordingState::Status;
    auto last = std::make_shared<std::optional<Status>>();
    auto onStatus = [&host, &recording, last] {
        const Status status = recording.status();
        if (status == Status::idle && *last && **last != Status::idle)
            host.checkNow();
        *last = status;
    };
    QObject::connect(&recording, &RecordingState::statusChanged, context, onStatus);
    // The first delivery is the current value, on the next turn.
    QMetaObject::invokeMethod(context, [onStatus, last] {
        if (!*last)
            onStatus();
    }, Qt::QueuedConnection);
}

} // namespace MeetingDetectionSetup

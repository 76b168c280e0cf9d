#pragma once

#include <QDateTime>
#include <QUrl>
#include <functional>
#include <memory>

class CornerStack;
class MeetingDetectorHost;
class MessageBus;
class QObject;
class RecordingState;
class UserDefaults;

// Meeting detection over this machine: the detector host with its banners,
// and the re-check each time a recording returns to idle.
namespace MeetingDetectionSetup {

struct Parts
{
    RecordingState &recording;
    UserDefaults &defaults;
    MessageBus &bus;
    std::function<QDateTime()> clock;
    std::function<bool(const QUrl &)> openUrl;
    std::function<void()> showMainWindow;
    // The screen corner the banners share with other floating windows; none: alone there.
    CornerStack *corner = nullptr;
};

std::unique_ptr<MeetingDetectorHost> systemHost(Parts parts);

// Subscribes once: detection checks again whenever the recording comes back
// to idle from any other status. The first status is read on the next turn.
void recheckOnReturnToIdle(MeetingDetectorHost &host, RecordingState &recording, QObject *context);

} // namespace MeetingDetectionSetup

#pragma once

#include <QObject>

class MeetingDetectionState;
#include <functional>

// Meeting detection, as the shell drives it: started once by the start-up
// wiring, asked to look again when a recording ends, told how to know that
// dictation holds the microphone, and the banner the reminders go to.
class MeetingDetectorHost : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start() = 0;
    // Looks again at the microphone and the frontmost application.
    virtual void checkNow() = 0;
    virtual void setDictationActive(std::function<bool()> isDictationActive) = 0;
    // The meeting prompt's owner (takes showCalendarReminder), if any.
    virtual QObject *bannerController() { return nullptr; }
    // What detection has seen and the user chose, if anything is watched.
    virtual MeetingDetectionState *detectionState() { return nullptr; }
};

// Nothing is watched.
class NullMeetingDetectorHost final : public MeetingDetectorHost
{
public:
    using MeetingDetectorHost::MeetingDetectorHost;
    void start() override {}
    void checkNow() override {}
    void setDictationActive(std::function<bool()>) override {}
};

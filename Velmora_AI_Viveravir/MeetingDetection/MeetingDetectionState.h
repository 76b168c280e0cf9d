#pragma once

#include <QObject>
#include <functional>

// Meeting detection, as the shell drives it: started once by the start-up
// wiring, asked to look again when a recording ends, and told how to know
// that dictation holds the microphone.
class MeetingDetectionState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start() = 0;
    // Re-checks the frontmost application.
    virtual void checkNow() = 0;
    virtual void setDictationActive(std::function<bool()> isDictationActive) = 0;
};

// No detection yet: nothing is watched.
class NullMeetingDetectionState final : public MeetingDetectionState
{
public:
    using MeetingDetectionState::MeetingDetectionState;
    void start() override {}
    void checkNow() override {}
    void setDictationActive(std::function<bool()>) override {}
};

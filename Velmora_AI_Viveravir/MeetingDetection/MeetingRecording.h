#pragma once

#include "Recording/RecordingState.h"

#include <QObject>
#include <QPointer>

#include <optional>

// What meeting detection uses of the recording: its status, starting and
// stopping from the main window, and the meeting application a recording
// was started for. The application binds it to its RecordingState, so a
// note started from a banner takes the same hand-off as any other.
class MeetingRecording : public QObject
{
    Q_OBJECT

public:
    using Status = RecordingState::Status;
    using AutoStopOrigin = RecordingState::AutoStopOrigin;
    using QObject::QObject;

    virtual Status status() const = 0;
    virtual void startRecording() = 0;
    virtual void stopRecording() = 0;
    virtual std::optional<AutoStopOrigin> autoStopOrigin() const = 0;
    virtual void setAutoStopOrigin(const std::optional<AutoStopOrigin> &origin) = 0;

    // preparing, recording or paused: a capture is under way.
    bool isBusy() const
    {
        const Status s = status();
        return s == Status::preparing || s == Status::recording || s == Status::paused;
    }

signals:
    void statusChanged();
    void autoStopOriginChanged();
};

// The application's recording state, held weakly.
class RecordingStateMeetingRecording final : public MeetingRecording
{
public:
    explicit RecordingStateMeetingRecording(RecordingState &state, QObject *parent = nullptr) : MeetingRecording(parent), m_state(&state)
    {
        connect(&state, &RecordingState::statusChanged, this, &MeetingRecording::statusChanged);
        connect(&state, &RecordingState::autoStopOriginChanged, this, &MeetingRecording::autoStopOriginChanged);
    }
    Status status() const override { return m_state ? m_state->status() : Status::idle; }
    void startRecording() override
    {
        if (m_state)
            m_state->startRecording(RecordingState::RecordingEntryPoint::mainWindow);
    }
    void stopRecording() override
    {
        if (m_state)
            m_state->stopRecording(RecordingState::RecordingEntryPoint::mainWindow);
    }
    std::optional<AutoStopOrigin> autoStopOrigin() const override
    {
        return m_state ? m_state->autoStopOrigin() : std::nullopt;
    }
    void setAutoStopOrigin(const std::optional<AutoStopOrigin> &origin) override
    {
        if (m_state)
            m_state->setAutoStopOrigin(origin);
    }

private:
    QPointer<RecordingState> m_state;
};

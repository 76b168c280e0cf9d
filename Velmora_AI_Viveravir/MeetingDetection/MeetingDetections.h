#pragma once

#include "MeetingDetection/MeetingDetectionState.h"

#include <QObject>
#include <QPointer>
#include <optional>

// What the meeting offers (the detected banner's controller, the dashboard's
// card) read of detection and do to it: the meeting detected and not yet
// acted on, withdrawing it, and snoozing or muting its application. The
// application's is the detection state (MeetingDetectionStateDetections);
// the reference build and the view tests bring their own.
class MeetingDetections : public QObject
{
    Q_OBJECT

public:
    using Detection = MeetingDetectionState::Detection;
    using QObject::QObject;

    virtual std::optional<Detection> currentDetection() const = 0;
    // The offer was taken or dismissed: the detection is withdrawn.
    virtual void clearDetection() = 0;
    // No offer for this application for a while; the detection stays.
    virtual void snooze(const QString &bundleID) = 0;
    // No offer for this application again; its detection goes.
    virtual void muteApp(const QString &bundleID) = 0;

signals:
    void currentDetectionChanged();
};

// The application's detection state, held weakly.
class MeetingDetectionStateDetections final : public MeetingDetections
{
    Q_OBJECT

public:
    explicit MeetingDetectionStateDetections(MeetingDetectionState &state, QObject *parent = nullptr)
        : MeetingDetections(parent), m_state(&state)
    {
        connect(&state, &MeetingDetectionState::currentDetectionChanged, this,
                &MeetingDetections::currentDetectionChanged);
    }

    std::optional<Detection> currentDetection() const override
    {
        return m_state ? m_state->currentDetection() : std::nullopt;
    }
    void clearDetection() override
    {
        if (m_state)
            m_state->setCurrentDetection(std::nullopt);
    }
    void snooze(const QString &bundleID) override
    {
        if (m_state)
            m_state->snooze(bundleID);
    }
    void muteApp(const QString &bundleID) override
    {
        if (m_state)
            m_state->muteApp(bundleID);
    }

private:
    QPointer<MeetingDetectionState> m_state;
};

#pragma once

#include "MeetingDetection/MeetingRecording.h"

#include <QPointer>
#include <optional>

class MockRecordingSurface;

// The reference recording as the meeting banners see it: its status, start
// and stop; the automatic stop's origin is kept here, as the mock recording
// has no automatic stop of its own.
class ReferenceMeetingRecording final : public MeetingRecording
{
    Q_OBJECT
public:
    explicit ReferenceMeetingRecording(MockRecordingSurface &state, QObject *parent = nullptr);

    Status status() const override;
    void startRecording() override;
    void stopRecording() override;
    std::optional<AutoStopOrigin> autoStopOrigin() const override { return m_origin; }
    void setAutoStopOrigin(const std::optional<AutoStopOrigin> &origin) override;

private:
    QPointer<MockRecordingSurface> m_state;
    std::optional<AutoStopOrigin> m_origin;
};

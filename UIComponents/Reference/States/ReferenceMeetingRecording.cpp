/*
 * Passes status, start and stop through to the mock surface and relays its status signal. Once the
 * surface is destroyed, status reads idle and commands do nothing.
 */
#include "ReferenceMeetingRecording.h"

#include "Mocks/MockRecordingSurface.h"

ReferenceMeetingRecording::ReferenceMeetingRecording(MockRecordingSurface &state, QObject *parent)
    : MeetingRecording(parent), m_state(&state)
{
    connect(&state, &RecordingSurface::statusChanged, this, &MeetingRecording::statusChanged);
}

MeetingRecording::Status ReferenceMeetingRecording::status() const
{
    return m_state ? m_state->status() : Status::idle;
}

void ReferenceMeetingRecording::startRecording()
{
    if (m_state)
        m_state->startRecording();
}

void ReferenceMeetingRecording::stopRecording()
{
    if (m_state)
        m_state->stopRecording();
}

void ReferenceMeetingRecording::setAutoStopOrigin(const std::optional<AutoStopOrigin> &origin)
{
    // An equal origin emits nothing, so a listener that writes the same value back cannot loop.
    if (origin == m_origin)
        return;
    m_origin = origin;
    emit autoStopOriginChanged();
}

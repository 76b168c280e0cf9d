/*
 * Passes the recording state's status and meter changes on as the surface's own signals, so views
 * connect here and read again; without a meter, levels() gives an empty list.
 */
#include "Recording/RecordingSurface.h"

#include "Recording/AudioMeter.h"

RecordingStateSurface::RecordingStateSurface(RecordingState &state, QObject *parent)
    : RecordingSurface(parent), m_state(state)
{
    connect(&m_state, &RecordingState::statusChanged, this, &RecordingSurface::statusChanged);
    if (AudioMeter *meter = m_state.meter())
        connect(meter, &AudioMeter::levelsChanged, this, &RecordingSurface::levelsChanged);
}

QList<float> RecordingStateSurface::levels() const
{
    AudioMeter *meter = m_state.meter();
    return meter ? meter->levels() : QList<float>{};
}

/*
 * Tells whether system audio can be recorded by opening a trial capture on the default output's
 * monitor. Both public calls go through probe, and no answer is kept between them.
 */
#include "Onboarding/AudioCapturePermission.h"

#include "Platform/Audio/AudioBackend.h"

AudioCapturePermission::AudioCapturePermission(AudioBackend &backend) : m_backend(backend) {}

int AudioCapturePermission::probe(std::chrono::milliseconds timeout)
{
    const std::optional<AudioServerInfo> info = m_backend.serverInfo();
    if (!info)
        return undetermined; // no sound server to ask
    // With no monitor name there is nothing to open, so the answer comes without a trial.
    if (info->defaultSinkMonitorName.isEmpty())
        return denied;
    CaptureRequest request;
    request.streamName = QStringLiteral("System audio check");
    request.followDefaultSinkMonitor = true;
    request.format = CaptureFormat{16000, 1};
    request.readyTimeout = timeout;
    request.onBuffer = [](const CaptureBuffer &) {};
    CaptureOpenResult opened = m_backend.openCapture(std::move(request));
    return opened.stream ? granted : denied;
}

int AudioCapturePermission::preflight()
{
    return probe(std::chrono::milliseconds(2000));
}

bool AudioCapturePermission::request(std::chrono::milliseconds timeout)
{
    // An undetermined answer counts as false too.
    return probe(timeout) == granted;
}

#pragma once

#include <chrono>

class AudioBackend;

// Whether what the computer plays may be recorded. The desktop keeps no
// separate permission for it: the capture is allowed exactly when the
// monitor of the default output can be opened on the sound server.
class AudioCapturePermission
{
public:
    enum Preflight { granted = 0, denied = 1, undetermined = 2 };

    explicit AudioCapturePermission(AudioBackend &backend);

    // Never prompts; answers within a short bound (a reachable server opens
    // the monitor quickly, an absent one refuses at once).
    int preflight();
    // Blocks its caller for up to `timeout`: never call it on the main thread.
    bool request(std::chrono::milliseconds timeout);

private:
    int probe(std::chrono::milliseconds timeout);

    AudioBackend &m_backend;
};

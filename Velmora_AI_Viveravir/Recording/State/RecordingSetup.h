#pragma once

#include "Recording/RecordingState.h"

class AudioBackend;

// The recording state's collaborators on this machine: the sound server's
// microphone and output monitor, speexdsp's echo canceller, pocketsphinx and
// WebRTC's voice decisions, sessions under "<data folder>/sessions".
RecordingState::Dependencies systemRecordingDependencies(const QString &dataFolder, UserDefaults *defaults,
                                                         std::function<QString()> speechModelFolder, AudioBackend &backend);

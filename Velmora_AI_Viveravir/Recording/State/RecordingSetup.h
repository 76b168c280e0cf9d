#pragma once

#include "Recording/RecordingState.h"
#include "Recording/Transcription/SpeechRecognizerChoice.h"

class AudioBackend;

// The recording state's collaborators on this machine: the sound server's
// microphone and output monitor, speexdsp's echo canceller, pocketsphinx and
// WebRTC's voice decisions, sessions under "<data folder>/sessions".
RecordingState::Dependencies systemRecordingDependencies(const QString &dataFolder, UserDefaults *defaults,
                                                         std::function<QString()> speechModelFolder, AudioBackend &backend);

class ModelFolders;

// The application's recogniser choice: the neural model of the models folder
// once it passes its self-check against the installed check clip, else
// pocketsphinx (whole utterances live, cut at pauses for dictation).
std::shared_ptr<SpeechRecognizerChoice> systemSpeechRecognizerChoice(
    const ModelFolders &folders, UserDefaults *defaults, std::function<void(const QString &, const QString &)> notifyFallback,
    std::function<void(const SpeechRecognizerChoice::Decision &)> decided = {});

#pragma once

#include "Recording/Transcription/SpeechRecognizerChoice.h"

#include <QString>
#include <functional>
#include <memory>

class ModelFolders;
class RecordingState;
class UserDefaults;

// Speech over this machine: one choice of recogniser for both sides of a
// meeting and for dictation, its reports handed to the main thread, and the
// recording session over the sound server with the live recogniser.
namespace SpeechSetup {

struct Reports
{
    // A neural model that fails its check, said once.
    std::function<void(const QString &title, const QString &detail)> fellBack;
    // What a recogniser's worker decided.
    std::function<void(const SpeechRecognizerChoice::Decision &decision)> decided;
};

// The reports run on the main thread, on a later turn.
std::shared_ptr<SpeechRecognizerChoice> choice(const ModelFolders &folders, UserDefaults *defaults, Reports reports);

// Making it opens no device: capture starts with the first recording.
std::unique_ptr<RecordingState> systemRecordingState(const QString &dataFolder, UserDefaults *defaults,
                                                     const ModelFolders &folders, SpeechRecognizerChoice &choice);

} // namespace SpeechSetup

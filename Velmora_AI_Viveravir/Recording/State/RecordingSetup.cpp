#include "Recording/State/RecordingSetup.h"

#include "NoteData/Session.h"
#include "Recording/State/CaptureAdapters.h"
#include "Foundation/ModelMemory.h"

RecordingState::Dependencies systemRecordingDependencies(const QString &dataFolder, UserDefaults *defaults,
                                                         std::function<QString()> speechModelFolder, AudioBackend &backend)
{
    RecordingState::Dependencies deps;
    deps.recorder = std::make_shared<RecorderMicrophone>(backend, defaults);
    deps.systemCapture = std::make_shared<CaptureSystemAudio>(backend);
    deps.makeEchoCanceller = &SpeexEchoCancellation::make;
    deps.speechModelFolder = std::move(speechModelFolder);
    deps.sessionsRoot = Session::rootDirectory(dataFolder);
    deps.defaults = defaults;
    deps.aggressiveModelMemory = aggressiveModelMemory();
    return deps;
}

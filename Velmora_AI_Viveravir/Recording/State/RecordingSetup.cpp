#include "Recording/State/RecordingSetup.h"

#include "NoteData/Session.h"
#include "Recording/State/CaptureAdapters.h"
#include "Foundation/ModelMemory.h"
#include "ModelCatalog/ModelFolders.h"
#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "Recording/Transcription/SpeechRecognizerChoice.h"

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

std::shared_ptr<SpeechRecognizerChoice> systemSpeechRecognizerChoice(
    const ModelFolders &folders, UserDefaults *defaults, std::function<void(const QString &, const QString &)> notifyFallback,
    std::function<void(const SpeechRecognizerChoice::Decision &)> decided)
{
    SpeechRecognizerChoice::Settings settings;
    settings.neuralFolder = [folders] {
        constexpr ModelEngine neural = ModelEngine::neuralTranscription;
        return folders.catalog().hasEntry(neural) && folders.engineFilesPresent(neural) ? folders.engineModelFolder(neural) : QString();
    };
    settings.checkClip = [] { return SpeechCheckClip::read(SpeechCheckClip::installedFolder()); };
    // Closing utterances at pauses keeps a live line's finish short too.
    settings.makeFallback = [](SpeechRecognizerChoice::Use) -> std::unique_ptr<StreamingSpeechRecognizer> {
        return std::make_unique<PocketSphinxRecognizer>(PocketSphinxRecognizer::Segmenting::atPauses);
    };
    settings.neuralName = folders.catalog().neuralSpeech.displayName;
    settings.fallbackName = QStringLiteral("pocketsphinx");
    // Both sides and dictation share the model and these threads, in turns.
    settings.threads = std::clamp(ThreadPool::availableCores() / 2, 1, 4);
    settings.defaults = defaults;
    settings.notifyFallback = std::move(notifyFallback);
    settings.decided = std::move(decided);
    return std::make_shared<SpeechRecognizerChoice>(std::move(settings));
}

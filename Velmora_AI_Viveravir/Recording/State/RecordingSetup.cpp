/*
 * Assembles the recording state from this machine's parts. The audio side and the speech side are
 * built separately: one function fills in capture, echo cancelling and storage, another sets up
 * the choice between the neural recogniser and its fallback. systemRecordingState() joins them by
 * taking recogniser factories from the choice. Summaries are attached afterwards to a finished
 * recording state, so it can be built without an engine.
 */
#include "Recording/State/RecordingSetup.h"

#include "ModelCatalog/ModelDownloadState.h"
#include "Platform/Audio/AudioBackend.h"
#include "Recording/State/EngineSummaryGenerator.h"
#include "Summaries/SummarizationSettingsState.h"

#include "NoteData/Session.h"
#include "Recording/State/CaptureAdapters.h"
#include "Foundation/ModelMemory.h"
#include "ModelCatalog/ModelFolders.h"
#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "Recording/Transcription/SpeechRecognizerChoice.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

// Leaves the three recogniser factories unset; systemRecordingState() adds them before it builds
// the state. A caller using this function directly has to supply its own.
RecordingState::Dependencies systemRecordingDependencies(const QString &dataFolder, UserDefaults *defaults,
                                                         std::function<QString()> speechModelFolder, AudioBackend &backend)
{
    RecordingState::Dependencies deps;
    deps.recorder = std::make_shared<RecorderMicrophone>(backend, defaults);
    deps.systemCapture = std::make_shared<CaptureSystemAudio>(backend);
    // A factory and not an object, so a canceller can be made afresh for a session and carries no
    // echo history over from an earlier one.
    deps.makeEchoCanceller = &SpeexEchoCancellation::make;
    deps.speechModelFolder = std::move(speechModelFolder);
    deps.sessionsRoot = Session::rootDirectory(dataFolder);
    deps.defaults = defaults;
    deps.aggressiveModelMemory = aggressiveModelMemory();
    return deps;
}

PocketSphinxUse pocketSphinxUse(SpeechRecognizerChoice::Use use)
{
    using Use = SpeechRecognizerChoice::Use;
    using Search = PocketSphinxRecognizer::Search;
    using Segmenting = PocketSphinxRecognizer::Segmenting;
    switch (use) {
    // Closing utterances at pauses keeps a live line's finish short too; the
    // far end's lines are whole utterances. A meeting's two sides search
    // leanly, so that both keep pace with the audio on a busy machine.
    case Use::live: return {Segmenting::atPauses, Search::lean};
    case Use::liveFarEnd: return {Segmenting::wholeUtterance, Search::lean};
    // No one waits beside a dictation's or a recovered recording's decoder
    // for another side: they search thoroughly.
    case Use::dictation: return {Segmenting::atPauses, Search::thorough};
    case Use::recovery: return {Segmenting::atPauses, Search::thorough};
    }
    // For a value outside the enum: the thorough search, as for a recording with no second side to
    // keep pace with.
    return {Segmenting::atPauses, Search::thorough};
}

// Collects the settings as callbacks, so folders and clip are looked up when the choice asks, not
// here. The thread count is half the cores, held between 1 and 4: one core gives 0, raised to 1;
// six give 3; sixteen give 8, cut to 4.
std::shared_ptr<SpeechRecognizerChoice> systemSpeechRecognizerChoice(
    const ModelFolders &folders, UserDefaults *defaults, std::function<void(const QString &, const QString &)> notifyFallback,
    std::function<void(const SpeechRecognizerChoice::Decision &)> decided)
{
    SpeechRecognizerChoice::Settings settings;
    // Captures the folders by value, because the callback outlives this call. An empty path means
    // no usable neural model: either the catalogue has no entry or the engine's files are not all
    // there. The entry is checked first, so the file check is not made for a missing one. A model
    // downloaded later is found at the next call.
    settings.neuralFolder = [folders] {
        constexpr ModelEngine neural = ModelEngine::neuralTranscription;
        return folders.catalog().hasEntry(neural) && folders.engineFilesPresent(neural) ? folders.engineModelFolder(neural) : QString();
    };
    settings.checkClip = [] { return SpeechCheckClip::read(SpeechCheckClip::installedFolder()); };
    // Each call makes a new recogniser, so the two sides of a meeting do not share decoder state.
    settings.makeFallback = [](SpeechRecognizerChoice::Use use) -> std::unique_ptr<StreamingSpeechRecognizer> {
        const PocketSphinxUse how = pocketSphinxUse(use);
        return std::make_unique<PocketSphinxRecognizer>(how.segmenting, how.search);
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

// Wraps both callbacks and leaves the rest to systemSpeechRecognizerChoice(). The wrappers call
// them without checking, so neither may be an empty function.
std::shared_ptr<SpeechRecognizerChoice> mainThreadSpeechRecognizerChoice(
    const ModelFolders &folders, UserDefaults *defaults, std::function<void(const QString &, const QString &)> fellBack,
    std::function<void(const SpeechRecognizerChoice::Decision &)> decided)
{
    return systemSpeechRecognizerChoice(
        folders, defaults,
        [fellBack = std::move(fellBack)](const QString &title, const QString &detail) {
            // Queued even when the report already comes from the main thread, so the callback
            // cannot run in the middle of the caller's work. The callback and both strings are
            // captured by value because the reporting function may have returned by then.
            QMetaObject::invokeMethod(qApp, [fellBack, title, detail] { fellBack(title, detail); }, Qt::QueuedConnection);
        },
        [decided = std::move(decided)](const SpeechRecognizerChoice::Decision &decision) {
            // The decision is copied for the same reason: it arrives by reference and is read on a
            // later turn of the event loop.
            QMetaObject::invokeMethod(qApp, [decided, decision] { decided(decision); }, Qt::QueuedConnection);
        });
}

std::unique_ptr<RecordingState> systemRecordingState(const QString &dataFolder, UserDefaults *defaults,
                                                     const ModelFolders &folders, SpeechRecognizerChoice &choice)
{
    RecordingState::Dependencies deps =
        systemRecordingDependencies(dataFolder, defaults, catalogSpeechModelFolder(folders), AudioBackend::system());
    // All the factories must be set before the move below, since the recording state takes the
    // dependencies as they are then. Each is bound to its use, which is how a fallback recogniser
    // later gets the matching segmenting and search.
    deps.makeRecognizer = choice.factory(SpeechRecognizerChoice::Use::live);
    deps.makeFarEndRecognizer = choice.factory(SpeechRecognizerChoice::Use::liveFarEnd);
    deps.makeRecoveryRecognizer = choice.factory(SpeechRecognizerChoice::Use::recovery);
    return std::make_unique<RecordingState>(std::move(deps));
}

// Hands over the engine inside an adapter that shares its ownership, but does not take ownership
// of the two state objects.
void attachSummaries(RecordingState &recording, std::shared_ptr<SummarizationEngine> engine,
                     ModelDownloadState *downloadState, SummarizationSettingsState *settingsState)
{
    recording.setSummarizationEngine(std::make_shared<EngineSummaryGenerator>(std::move(engine)));
    // A QPointer turns null when its object is destroyed, so the gate then answers false and does
    // not read a dead object. A null argument gives the same answer. Automatic summaries are gated
    // the same way below.
    QPointer<ModelDownloadState> downloads(downloadState);
    recording.setIsSummaryModelReady(downloadState, [downloads] {
        return downloads && downloads->summaryStatus() == ModelDownloadState::EngineStatus::complete;
    });
    QPointer<SummarizationSettingsState> settings(settingsState);
    recording.setIsAutoSummarizeEnabled(settingsState, [settings] { return settings && settings->autoSummarize(); });
}

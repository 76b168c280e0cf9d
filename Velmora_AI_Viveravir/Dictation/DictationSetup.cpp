/*
 * Assembles a dictation controller from the system's audio, speech, key and text insertion
 * backends and connects it to the application. systemController() fills the dependencies and hands
 * them over by move; wire() then gives an existing controller its application parts and attaches
 * the overlay.
 */
#include "Dictation/DictationSetup.h"

#include "Dictation/DictationController.h"
#include "Dictation/DictationOverlayController.h"
#include "Dictation/DictationStartSound.h"
#include "Foundation/UserDefaults.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Dictation/X11KeyEventSource.h"
#include "Platform/Dictation/X11TextInserter.h"
#include "Platform/Speech/PocketSphinxRecognizer.h"

std::unique_ptr<DictationController> DictationSetup::systemController(
    UserDefaults &defaults, DictationStats &stats, std::function<void(const QString &, const QVariantMap &)> track,
    bool aggressiveModelMemory, StreamingSpeechRecognizerFactory recognizer)
{
    // Shared so that the playStartSound callback below can keep the cue alive after this function
    // returns.
    auto sound = std::make_shared<DictationStartSound>(AudioBackend::system());

    DictationController::Dependencies deps;
    deps.audio = &AudioBackend::system();
    deps.defaults = &defaults;
    deps.recognizer = recognizer ? std::move(recognizer) : PocketSphinxRecognizer::factory(PocketSphinxRecognizer::Segmenting::atPauses);
    UserDefaults *prefs = &defaults;
    // The preference is read at each call, so a newly made key source uses the hold key set at
    // that time. The raw pointer means the preferences must outlive the controller.
    deps.makeKeySource = [prefs]() -> std::unique_ptr<KeyEventSource> {
        const QString keysym = prefs->stringValue(QLatin1String(DictationController::holdKeyKey)).valueOr(QString());
        return std::make_unique<X11KeyEventSource>(keysym);
    };
    deps.inserter = std::make_shared<X11TextInserter>(
        QByteArray(), defaults.stringValue(QLatin1String(DictationController::holdKeyKey)).valueOr(QString()));
    deps.stats = &stats;
    deps.track = std::move(track);
    deps.playStartSound = [sound] { sound->play(); };
    deps.aggressiveModelMemory = aggressiveModelMemory;
    return std::make_unique<DictationController>(std::move(deps));
}

void DictationSetup::attachOverlay(DictationController &controller, UserDefaults &defaults, QObject *owner)
{
    // Not deleted here: the owner passed in is responsible for the overlay's lifetime.
    auto *overlay = new DictationOverlayController(defaults, owner);
    overlay->attach(&controller);
}

void DictationSetup::wire(DictationController &controller, Parts parts, UserDefaults &defaults, QObject *owner)
{
    controller.setModelFolder(parts.modelFolder);
    controller.setSummarizationEngine(std::move(parts.summarizationEngine));
    controller.setRecordingState(parts.recording);
    controller.setPermissions(parts.permissions);
    // Attached last, so the overlay meets a controller that already has its parts.
    attachOverlay(controller, defaults, owner);
}

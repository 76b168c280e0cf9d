#pragma once

#include "Platform/Speech/StreamingSpeechRecognizer.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class DictationController;
class DictationStats;
class PermissionsManager;
class QObject;
class RecordingState;
class SummarizationEngine;
class UserDefaults;

// Dictation over this machine: the microphone of the sound server, the
// given recogniser (pocketsphinx cut at pauses when none), the hold key and the paste into the X server's
// focused window, the statistics in the preferences and the start cue.
namespace DictationSetup {

// `stats` is the application's and outlives the controller.
std::unique_ptr<DictationController> systemController(UserDefaults &defaults, DictationStats &stats,
                                                      std::function<void(const QString &, const QVariantMap &)> track,
                                                      bool aggressiveModelMemory,
                                                      StreamingSpeechRecognizerFactory recognizer = {});

// The pill's overlay for the controller, owned by `owner`.
void attachOverlay(DictationController &controller, UserDefaults &defaults, QObject *owner);

// What dictation works with in the running application.
struct Parts
{
    QString modelFolder;
    std::shared_ptr<SummarizationEngine> summarizationEngine;
    RecordingState *recording = nullptr;
    PermissionsManager *permissions = nullptr;
};

// The controller over the application's parts, with the pill's overlay
// owned by `owner`.
void wire(DictationController &controller, Parts parts, UserDefaults &defaults, QObject *owner);

} // namespace DictationSetup

/*
 * Joins the choice of recogniser to the application: its reports are posted on to the main thread,
 * and the recogniser it makes for live use goes into the recording session's dependencies.
 */
#include "Shell/SpeechSetup.h"

#include "Platform/Audio/AudioBackend.h"
#include "Recording/RecordingState.h"
#include "Recording/State/EngineSummaryGenerator.h"
#include "Recording/State/RecordingSetup.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace SpeechSetup {

std::shared_ptr<SpeechRecognizerChoice> choice(const ModelFolders &folders, UserDefaults *defaults, Reports reports)
{
    return systemSpeechRecognizerChoice(
        folders, defaults,
        [fellBack = std::move(reports.fellBack)](const QString &title, const QString &detail) {
            // Queued on the application object, so the report runs in the main thread's event loop
            // and not inside the call that raised it. The strings are captured by value to last
            // until then.
            QMetaObject::invokeMethod(
                qApp, [fellBack, title, detail] { fellBack(title, detail); }, Qt::QueuedConnection);
        },
        [decided = std::move(reports.decided)](const SpeechRecognizerChoice::Decision &decision) {
            QMetaObject::invokeMethod(qApp, [decided, decision] { decided(decision); }, Qt::QueuedConnection);
        });
}

std::unique_ptr<RecordingState> systemRecordingState(const QString &dataFolder, UserDefaults *defaults,
                                                     const ModelFolders &folders, SpeechRecognizerChoice &choice)
{
    RecordingState::Dependencies deps =
        systemRecordingDependencies(dataFolder, defaults, catalogSpeechModelFolder(folders), AudioBackend::system());
    // Set after the system dependencies are made, so that a recording's live speech goes through
    // the shared choice.
    deps.makeRecognizer = choice.factory(SpeechRecognizerChoice::Use::live);
    return std::make_unique<RecordingState>(std::move(deps));
}

} // namespace SpeechSetup

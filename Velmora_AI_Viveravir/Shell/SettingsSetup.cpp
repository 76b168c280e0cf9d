/*
 * Assembles the settings window's host from the application's stores. Required stores arrive as
 * references and are passed on as addresses, optional ones as pointers that may be null, and
 * actions as callbacks that run later, when the host calls them. The stores must therefore outlive
 * the host.
 */
#include "Shell/SettingsSetup.h"

#include "Calendar/CalendarEvents.h"
#include "Design/ToastState.h"
#include "Dictation/DictationController.h"
#include "MeetingDetection/MeetingDetectorHost.h"
#include "Recording/Transcription/SpeechRecognizerChoice.h"
#include "SettingsHost/SettingsHost.h"
#include "Shell/MainViewModel.h"
#include "Shell/WhatsNewState.h"

#include <QPointer>

namespace SettingsSetup {

std::unique_ptr<SettingsHost> make(Parts parts)
{
    SettingsHost::Parts host;
    host.defaults = &parts.defaults;
    host.info = &parts.info;
    host.bus = &parts.bus;
    host.notificationSettings = &parts.notificationSettings;
    // Without a detector host there is no detection state to show, so null is passed on; the
    // calendar below is handled the same way.
    host.detection = parts.detection ? parts.detection->detectionState() : nullptr;
    host.permissions = &parts.permissions;
    host.summarization = &parts.summarization;
    host.downloads = &parts.downloads;
    host.updateCheck = parts.updateCheck;
    host.updater = parts.updater;
    host.presentWhatsNew = [whatsNew = &parts.whatsNew] { whatsNew->presentLatest(); };
    host.calendar = parts.calendar ? parts.calendar->sharedStore() : nullptr;
    host.track = std::move(parts.track);
    // The view is held weakly, as the application's destructor drops it before the settings host.
    // A notice after that is discarded.
    host.showNotice = [view = QPointer<MainViewModel>(parts.view)](const QString &text) {
        if (view && view->toast())
            view->toast()->show(QStringLiteral("info.circle"), text);
    };
    // A new hold key needs a new key monitor: dictation is taken down and
    // armed again over the stored choice.
    host.dictationChanged = [dictation = &parts.dictation, apply = std::move(parts.applyDictationPreference)] {
        dictation->disable();
        if (apply)
            apply();
    };
    // The captured shared pointer keeps the choice alive for as long as the host holds this
    // function.
    host.speechRecognizer = [choice = std::move(parts.speechChoice)] { return choice->recognizerInUse(); };
    return std::make_unique<SettingsHost>(std::move(host));
}

} // namespace SettingsSetup

/*
 * Builds the main view model from the application's parts, then the note pages over it, and hands
 * both back in one Built. The stores are passed by reference and must outlive the result, while
 * the callbacks are moved in. The pages come last because they need a finished view.
 */
#include "Shell/MainViewSetup.h"

#include "Design/ToastState.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteScreen/NotePageHost.h"
#include "Shell/AppNotifier.h"
#include "Shell/MainViewModel.h"
#include "Shell/MainViewNotePages.h"

#include <QMetaObject>

namespace MainViewSetup {

Built build(Parts parts)
{
    ModelDownloadState *downloads = &parts.downloads;
    AppNotifier *notifier = parts.notifier;
    // Services is filled by position, so these entries must keep the order in which its members
    // are declared.
    MainViewModel::Services services{
        parts.recording,
        parts.handoff,
        parts.notes,
        parts.participants,
        parts.notificationSettings,
        parts.meetingReminder,
        parts.calendar,
        parts.updateNotice,
        parts.shortcuts,
        parts.bus,
        parts.updater,
        parts.whatsNew,
        [downloads] { return downloads->transcriptionReady(); },
        [downloads, resume = std::move(parts.resumeDownloads)] {
            if (resume)
                resume(*downloads);
        },
        std::move(parts.track),
        [notifier](const AppNotificationEvent &event) {
            if (notifier)
                notifier->post(event);
        },
        {},
        std::move(parts.clock),
        nullptr,
    };
    Built built;
    built.view = std::make_unique<MainViewModel>(std::move(services));
    MainViewModel *view = built.view.get();
    if (parts.preferencesNotice) {
        // Queued on the view, so the toast waits for the event loop and is dropped if the view is
        // destroyed first.
        QMetaObject::invokeMethod(
            view,
            [view, detail = *parts.preferencesNotice] {
                view->toast()->show(QStringLiteral("exclamationmark.triangle"),
                                    MainViewModel::tr("Preferences couldn’t be read"), detail);
            },
            Qt::QueuedConnection);
    }
    QObject::connect(downloads, &ModelDownloadState::changed, view, &MainViewModel::changed);
    built.notePages = makeMainViewNotePages(*view, parts.recording, parts.notes, parts.userNames, &parts.participants);
    return built;
}

} // namespace MainViewSetup

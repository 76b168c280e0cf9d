/*
 * Builds the note page host around the main view's model: the host reads state and sends its
 * actions through callbacks, and hears of changes by signals.
 */
#include "Shell/MainViewNotePages.h"

#include "NoteScreen/NotePageHost.h"
#include "Shell/MainViewModel.h"

std::unique_ptr<NotePageHost> makeMainViewNotePages(MainViewModel &view, RecordingState &recording, NotesStore &notes,
                                                    UserNameStore &userName, ParticipantsDirectory *participants)
{
    // Filled by position: the last four callbacks share a signature, so swapping two would still
    // compile. Each holds the view by reference, so the view must outlive their use.
    auto host = std::make_unique<NotePageHost>(NotePageHost::Services{
        recording,
        notes,
        userName,
        participants,
        view.toast(),
        [&view] { return view.modalPresented(); },
        [&view] { return view.openedNoteId(); },
        [&view] { view.liveNoteBack(); },
        [&view] { view.deleteLiveNote(); },
        [&view] { view.closeOpenedNote(); },
        [&view] { view.requestOpenedDelete(); },
    });
    // The getters above cannot announce a change, so these signals do.
    QObject::connect(&view, &MainViewModel::modalPresentedChanged, host.get(), &NotePageHost::modalPresentedChanged);
    QObject::connect(&view, &MainViewModel::openedNoteIdChanged, host.get(), &NotePageHost::openedNoteChanged);
    return host;
}

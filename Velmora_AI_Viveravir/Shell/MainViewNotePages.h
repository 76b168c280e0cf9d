#pragma once

#include <memory>

class MainViewModel;
class NotePageHost;
class NotesStore;
class ParticipantsDirectory;
class RecordingState;
class UserNameStore;

// The main view's note pages: the host wired once to the view model's
// toasts, modal state, opened note and the ways back and to the bin.
std::unique_ptr<NotePageHost> makeMainViewNotePages(MainViewModel &view, RecordingState &recording, NotesStore &notes,
                                                    UserNameStore &userName, ParticipantsDirectory *participants);

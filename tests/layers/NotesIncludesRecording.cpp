// A file of velmora_notes that includes the recording layer: it must not compile.
#include "NoteData/Note.h"
#include "Recording/RecordingState.h"

// A file of velmora_design that includes a sibling layer: it must not compile.
#include "Design/Theme.h"
#include "NoteData/Note.h"

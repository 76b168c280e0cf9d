#pragma once

// The note records the recording state reads and hands out.

#include "NoteData/Note.h"
#include "NoteData/NoteSummary.h"
#include "NoteData/Session.h"
#include "NoteData/Transcript.h"

#pragma once

#include "NoteScreen/TranscriptPanelEntries.h"

#include <QList>

// The canned meeting the reference note page shows and copies where a note
// has no transcript of its own: 32 turns, the user first, then strictly
// alternating, from "00:00" to "12:48". Built once, on the first read from
// any thread, and never changed.
const QList<TranscriptPanel::Entry> &sampleTranscriptEntries();

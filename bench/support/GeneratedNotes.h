#pragma once

#include "NoteData/Note.h"

#include <QDir>
#include <QRandomGenerator>
#include <QString>

// The generated notes the note-data and dashboard benchmarks measure: one
// generator and one database for both, so their figures compare.
namespace GeneratedNotes {

constexpr int noteCount = 10000;

// A meeting of about 5 to 35 minutes: a title, a transcript of 40 to 260
// lines, a two-section summary and the user's notes; every 2000th note
// (from the 8th) carries the rare word "zanzibar".
Sample::Note makeNote(QRandomGenerator &rng, int i);

// The folder that holds data/notes.sqlite with `count` generated notes.
// Generating takes minutes, so it is kept between runs in the system's
// temporary folder (remove it to start over).
QDir benchFolder(int count = noteCount);

// The database's path, generated first when missing. A larger count repeats
// the noteCount notes (new ids, each copy older than the last).
QString ensureDatabase(int count = noteCount);

} // namespace GeneratedNotes

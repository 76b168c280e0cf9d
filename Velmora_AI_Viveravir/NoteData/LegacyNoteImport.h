#pragma once

#include <QString>

class NoteFileMirror;
class NotesDatabase;

// Brings older stores up to the database at start: note.json files the
// database does not know (all of them the first time; later those saved
// while it was unavailable), and summary markdown rebuilt for rows that only
// kept their sections.
class LegacyNoteImport
{
public:
    struct Outcome
    {
        int imported = 0;   // note.json files brought into the database
        int failed = 0;     // note.json files the database refused
        int backfilled = 0; // rows that got their markdown
    };

    LegacyNoteImport(const NotesDatabase &db, const NoteFileMirror &files) : m_db(db), m_files(files) {}

    Outcome run() const;

private:
    void importNoteFiles(Outcome &outcome) const;
    void backfillSummaryMarkdown(Outcome &outcome) const;

    const NotesDatabase &m_db;
    const NoteFileMirror &m_files;
};

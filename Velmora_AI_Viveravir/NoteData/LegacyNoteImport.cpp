/*
 * Runs two repairs on the notes database and counts their results in one Outcome. The first scans
 * the session folders for note.json files and upserts those with no row: with an empty table it
 * takes them all, otherwise it leaves out folders and identifiers that rows already cover. The
 * second builds markdown from the stored sections of rows that lack it. A failed query ends its
 * own step with nothing counted, and run() still goes on to the other.
 */
#include "NoteData/LegacyNoteImport.h"
#include "Foundation/LogCategories.h"

#include "NoteData/NoteFileMirror.h"
#include "NoteData/NotesDatabase.h"
#include "NoteData/NotesStore.h"

#include <QDir>

namespace {

void log(const QString &line) { qCInfo(lcNotes).noquote() << line; }

} // namespace

LegacyNoteImport::Outcome LegacyNoteImport::run() const
{
    Outcome outcome;
    importNoteFiles(outcome);
    backfillSummaryMarkdown(outcome);
    return outcome;
}

void LegacyNoteImport::importNoteFiles(Outcome &outcome) const
{
    const auto count = m_db.noteCount();
    if (!count)
        return;
    QList<Sample::Note> found;
    if (*count == 0) {
        found = m_files.scan();
        if (found.isEmpty())
            return;
        log(QStringLiteral("[NotesStore] migrating %1 note.json files into SQLite").arg(found.size()));
    } else {
        // Notes saved while the database was unavailable live only in their
        // note.json: bring in every one whose identifier has no row yet.
        const auto rows = m_db.allNoteRows();
        if (!rows)
            return;
        QSet<QString> ids;
        QSet<QString> folders;
        // Two filters are built here: a folder that a row points to is not even read by scan(),
        // and a known identifier that turns up in another folder is dropped below. Both sides use
        // upper-case text, so letter case cannot hide a match.
        for (const auto &row : *rows) {
            ids.insert(row.id.toUpper());
            if (const auto folder = m_files.folderFor(row.sessionDir))
                folders.insert(*folder);
        }
        for (const Sample::Note &n : m_files.scan(folders))
            if (!ids.contains(uuidText(n.id)))
                found.append(n);
        if (found.isEmpty())
            return;
        log(QStringLiteral("[NotesStore] importing %1 note.json files missing from SQLite").arg(found.size()));
    }
    for (const Sample::Note &n : found) {
        NotesStore::DatabaseRows rows = NotesStore::databaseRows(n);
        rows.note.sessionDir = m_files.storedFolder(n.sessionDirectory);
        // The row comes from this very file: nothing to write back.
        rows.note.mirrorPending = false;
        const auto status = m_db.upsert(rows.note, rows.content, rows.body);
        // A refused note is counted and logged and the loop goes on, so one failure does not hold
        // back the rest.
        if (status) {
            ++outcome.imported;
        } else {
            ++outcome.failed;
            log(QStringLiteral("[NotesStore] migrate failed for %1: %2").arg(uuidText(n.id), status.error().description));
        }
    }
}

void LegacyNoteImport::backfillSummaryMarkdown(Outcome &outcome) const
{
    const auto rows = m_db.rowsMissingSummaryMarkdown();
    if (!rows)
        return;
    for (const auto &[id, json] : *rows) {
        const auto sections = NotesStore::decodeSections(json);
        // Rows whose sections do not decode or give no text are passed over without being counted,
        // so the final log can read 3/5.
        if (!sections || sections->isEmpty())
            continue;
        const QString markdown = NoteSummary::markdownFor(*sections);
        if (markdown.isEmpty())
            continue;
        const auto status = m_db.setSummaryMarkdown(markdown, id);
        if (!status) {
            log(QStringLiteral("[NotesStore] markdown backfill failed for %1: %2").arg(id, status.error().description));
            continue;
        }
        ++outcome.backfilled;
    }
    if (outcome.backfilled >= 1)
        log(QStringLiteral("[NotesStore] backfilled summary_markdown for %1/%2 notes").arg(outcome.backfilled).arg(rows->size()));
}

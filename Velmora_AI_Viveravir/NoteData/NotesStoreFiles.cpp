// The note.json mirror of each session folder, the summary-markdown backfill
// and moving session folders to the Trash.
#include "NoteData/NoteOnDisk.h"
#include "NoteData/NotesStore.h"

#include "NoteData/FileUtil.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

void log(const QString &line)
{
    qInfo().noquote() << line;
}

QString noteFilePath(const QString &directory)
{
    return QDir(directory).filePath(QStringLiteral("note.json"));
}

// A failed write is only logged. Neither this nor its callers return a status, so the code that
// asked for the write does not learn of it.
void writeNoteJSON(const NoteOnDisk &record, const QString &path)
{
    const auto written = FileUtil::writeAtomically(path, record.encoded());
    if (!written)
        log(QStringLiteral("[NotesStore] failed to write note.json at %1: %2").arg(path, written.error().description));
}

} // namespace

// Builds the file from `note` alone and reads nothing back from an existing note.json, so whatever
// the note does not carry is not recovered from the old file.
void NotesStore::writeNoteFile(const Sample::Note &note) const
{
    if (!note.sessionDirectory) {
        log(QStringLiteral("[NotesStore] JSON persist skipped — no session directory for note %1").arg(uuidText(note.id)));
        return;
    }
    (void)FileUtil::makeOwnerOnlyPath(*note.sessionDirectory);
    writeNoteJSON(NoteOnDisk(note), noteFilePath(*note.sessionDirectory));
}

// Reads the existing record, lets `change` edit it and writes it back, so fields that `change`
// leaves alone keep the values decoded from disk rather than those in `note`.
void NotesStore::patchNoteFile(const Sample::Note &note, const std::function<void(NoteOnDisk &)> &change) const
{
    if (!note.sessionDirectory)
        return;
    const QString path = noteFilePath(*note.sessionDirectory);
    const auto bytes = FileUtil::readAll(path);
    // With no readable file there is no record to edit, so the note is written whole and `change`
    // never runs. The caller must therefore have put the change into `note` already, or it would
    // be missing from the new file.
    if (!bytes) {
        writeNoteFile(note);
        return;
    }
    auto record = NoteOnDisk::decode(*bytes);
    if (!record) {
        log(QStringLiteral("[NotesStore] note.json undecodable, skipping JSON patch to avoid data loss: %1").arg(path));
        return;
    }
    change(record.value());
    writeNoteJSON(record.value(), path);
}

// The session directory is the folder passed in, not something taken from the record, so a note
// always points to where its file was found. The time label is worked out against now(), so it is
// only as fresh as this call.
Sample::Note NotesStore::note(const NoteOnDisk &r, const QString &directory) const
{
    Sample::Note n;
    n.id = r.id;
    n.title = r.title;
    n.savedAt = r.savedAt;
    n.time = timeLabel(r.savedAt, now(), m_dates);
    n.duration = r.duration;
    if (r.summary)
        n.summary = plainText(*r.summary);
    n.tags = r.tags;
    n.starred = r.starred;
    n.userNotes = r.userNotes;
    n.transcript = r.transcript;
    n.sessionDirectory = directory;
    n.summarySections = r.summarySections;
    // Sections are rendered only when the record has no markdown at all. Unlike
    // effectiveSummaryMarkdown(), a markdown value that is present but empty is kept as it is.
    if (r.summaryMarkdown) {
        n.summaryMarkdown = r.summaryMarkdown;
    } else if (r.summarySections) {
        const QString markdown = NoteSummary::markdownFor(*r.summarySections);
        if (!markdown.isEmpty())
            n.summaryMarkdown = markdown;
    }
    n.calendarEventId = r.calendarEventId;
    n.eventTitle = r.eventTitle;
    n.eventStart = r.eventStart;
    n.calendarLastSyncedAt = r.calendarLastSyncedAt;
    return n;
}

QList<Sample::Note> NotesStore::scanNoteFiles() const
{
    return scanNoteFiles({});
}

// Looks only at direct subfolders of the sessions root. `skipFolders` is matched by exact text
// against the absolute path, so a relative path or one with a trailing slash would not match and
// its folder would be read.
QList<Sample::Note> NotesStore::scanNoteFiles(const QSet<QString> &skipFolders) const
{
    QList<Sample::Note> notes;
    const QDir root(m_sessionsRoot);
    if (!root.exists())
        return notes;
    const QFileInfoList entries = root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (skipFolders.contains(entry.absoluteFilePath()))
            continue;
        const QString path = noteFilePath(entry.absoluteFilePath());
        const auto bytes = FileUtil::readAll(path);
        // A folder whose note.json cannot be read is passed over silently, while one that reads
        // but does not decode is logged. Neither stops the scan.
        if (!bytes)
            continue;
        const auto record = NoteOnDisk::decode(*bytes);
        if (!record) {
            log(QStringLiteral("[NotesStore] failed to decode %1").arg(path));
            continue;
        }
        notes.append(note(*record, entry.absoluteFilePath()));
    }
    // Newest first. The listing above is unsorted, so notes with the same savedAt merely keep the
    // order in which the file system gave them.
    std::stable_sort(notes.begin(), notes.end(), [](const Sample::Note &a, const Sample::Note &b) { return a.savedAt > b.savedAt; });
    return notes;
}

void NotesStore::backfillSummaryMarkdown(const NotesDatabase &db) const
{
    const auto rows = db.rowsMissingSummaryMarkdown();
    if (!rows)
        return;
    int updated = 0;
    // Each row stands alone: one with undecodable sections, an empty rendering or a refused update
    // is passed over, and the rest still get their markdown.
    for (const auto &[id, json] : *rows) {
        const auto sections = decodeSections(json);
        if (!sections || sections->isEmpty())
            continue;
        const QString markdown = NoteSummary::markdownFor(*sections);
        if (markdown.isEmpty())
            continue;
        const auto status = db.setSummaryMarkdown(markdown, id);
        if (!status) {
            log(QStringLiteral("[NotesStore] markdown backfill failed for %1: %2").arg(id, status.error().description));
            continue;
        }
        ++updated;
    }
    // The second number counts the rows found, including those passed over. With 5 rows, one
    // undecodable and one refused by the database, the line says 3/5.
    if (updated >= 1)
        log(QStringLiteral("[NotesStore] backfilled summary_markdown for %1/%2 notes").arg(updated).arg(rows->size()));
}

// A note without a folder counts as success, since there is nothing to move. A failed move is both
// logged and returned, so the caller can still react to it.
DataStatus NotesStore::trashSessionDirectory(const Sample::Note &note) const
{
    if (!note.sessionDirectory)
        return Done{};
    const auto moved = m_trash.moveToTrash(*note.sessionDirectory, now());
    if (!moved)
        log(QStringLiteral("[NotesStore] failed to trash session %1: %2")
                .arg(QFileInfo(*note.sessionDirectory).fileName(), moved.error().description));
    return moved;
}

/*
 * Keeps a note.json in a note's session folder and turns such files back into notes. Writes go
 * from Sample::Note through NoteOnDisk to bytes and then to the replaceable writer, either whole
 * in write() or by read, change and rewrite in patch(). Reading goes the other way: scan() walks
 * the folders under the root, decodes the records, lets note() fill in the derived fields, and
 * hands files it cannot use to setAside(). folderFor() and storedFolder() translate between full
 * paths and the names the database keeps.
 */
#include "NoteData/NoteFileMirror.h"
#include "Foundation/LogCategories.h"

#include "NoteData/FileUtil.h"
#include "NoteData/NoteOnDisk.h"
#include "NoteData/NotesStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

void log(const QString &line) { qCInfo(lcNotes).noquote() << line; }

} // namespace

// The root is cleaned once here because storedFolder() compares it as text: with "/data/s/" left
// as given, the parent "/data/s" would not match.
NoteFileMirror::NoteFileMirror(QString sessionsRoot, Clock clock, DateContext dates)
    : m_sessionsRoot(QDir::cleanPath(sessionsRoot))
    , m_writer(FileUtil::writeAtomically)
    , m_clock(std::move(clock))
    , m_dates(std::move(dates))
{
}

// An empty function restores the atomic writer, so m_writer can be called without a check.
void NoteFileMirror::setWriter(Writer writer)
{
    m_writer = writer ? std::move(writer) : Writer(FileUtil::writeAtomically);
}

QString NoteFileMirror::noteFilePath(const QString &directory)
{
    return QDir(directory).filePath(QStringLiteral("note.json"));
}

DataStatus NoteFileMirror::writeRecord(const NoteOnDisk &record, const QString &path) const
{
    const auto written = m_writer(path, record.encoded());
    if (!written)
        log(QStringLiteral("[NotesStore] failed to write note.json at %1: %2").arg(path, written.error().description));
    return written;
}

std::optional<QString> NoteFileMirror::folderFor(const std::optional<QString> &stored) const
{
    if (!stored)
        return std::nullopt;
    // Only the last component counts: "/old/sessions/abc/" is cleaned to "/old/sessions/abc" and
    // gives "abc" under the current root. The name ".." is refused below because it would lead out
    // of the root.
    const QString name = QFileInfo(QDir::cleanPath(*stored)).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    return QDir(m_sessionsRoot).filePath(name);
}

std::optional<QString> NoteFileMirror::storedFolder(const std::optional<QString> &folder) const
{
    if (!folder)
        return std::nullopt;
    const QString clean = QDir::cleanPath(*folder);
    const QFileInfo info(clean);
    // With the root /data/s, /data/s/abc is stored as abc, while /data/s/x/abc has another parent
    // and stays a full path.
    if (QDir::cleanPath(info.path()) == m_sessionsRoot && !info.fileName().isEmpty())
        return info.fileName();
    return *folder;
}

DataStatus NoteFileMirror::write(const Sample::Note &note) const
{
    if (!note.sessionDirectory) {
        log(QStringLiteral("[NotesStore] JSON persist skipped — no session directory for note %1").arg(uuidText(note.id)));
        return DataError{DataError::Kind::FileSystem, QStringLiteral("the note has no session folder")};
    }
    (void)FileUtil::makeOwnerOnlyPath(*note.sessionDirectory);
    return writeRecord(NoteOnDisk(note), noteFilePath(*note.sessionDirectory));
}

DataStatus NoteFileMirror::patch(const Sample::Note &note, const std::function<void(NoteOnDisk &)> &change) const
{
    if (!note.sessionDirectory)
        return Done{};
    const QString path = noteFilePath(*note.sessionDirectory);
    const auto bytes = FileUtil::readAll(path);
    if (!bytes)
        return write(note);
    // The file is decoded and encoded again, so fields the given note has not loaded keep their
    // stored values, but keys that NoteOnDisk does not know are not carried over.
    auto record = NoteOnDisk::decode(*bytes);
    if (!record) {
        log(QStringLiteral("[NotesStore] note.json undecodable, skipping JSON patch to avoid data loss: %1").arg(path));
        return record.error();
    }
    change(record.value());
    return writeRecord(record.value(), path);
}

// The record holds neither a time label nor a folder: the label is made against the current clock,
// and the folder is the one the caller passes in.
Sample::Note NoteFileMirror::note(const NoteOnDisk &r, const QString &directory) const
{
    Sample::Note n;
    n.id = r.id;
    n.title = r.title;
    n.savedAt = r.savedAt;
    n.time = NotesStore::timeLabel(r.savedAt, m_clock ? m_clock() : QDateTime::currentDateTimeUtc(), m_dates);
    n.duration = r.duration;
    if (r.summary)
        n.summary = plainText(*r.summary);
    n.tags = r.tags;
    n.starred = r.starred;
    n.userNotes = r.userNotes;
    n.transcript = r.transcript;
    n.sessionDirectory = directory;
    n.summarySections = r.summarySections;
    // Markdown in the record wins; otherwise it is built from the sections, and an empty result
    // leaves the field absent.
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

void NoteFileMirror::setAside(const QString &path, const QString &reason) const
{
    // Kept beside the folder's files for a person to look at, and not read again at every start.
    const QDateTime at = m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
    // Gives a name such as note.json.corrupt-20250314T090507Z. QFile::rename does not overwrite,
    // so if that name is taken the file stays where it is and the log says so.
    const QString aside = path + QStringLiteral(".corrupt-") + at.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    if (QFile::rename(path, aside))
        log(QStringLiteral("[NotesStore] failed to decode %1 (%2), moved aside to %3").arg(path, reason, QFileInfo(aside).fileName()));
    else
        log(QStringLiteral("[NotesStore] failed to decode %1 (%2), could not move it aside").arg(path, reason));
}

int NoteFileMirror::removeEmptySessionFolders(const QSet<QString> &keep) const
{
    int removed = 0;
    const QDir root(m_sessionsRoot);
    for (const QFileInfo &entry : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort)) {
        const QString folder = entry.absoluteFilePath();
        // `keep` must hold cleaned absolute paths to match. Hidden and system entries count as
        // content in the test below.
        if (keep.contains(QDir::cleanPath(folder)))
            continue;
        // rmdir removes only an empty folder, so nothing written can go.
        if (QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) && root.rmdir(entry.fileName()))
            ++removed;
    }
    return removed;
}

QList<Sample::Note> NoteFileMirror::scan(const QSet<QString> &skipFolders) const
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
        if (!bytes) {
            // A folder without a note.json is passed over silently. exists() follows links and is
            // false for a broken one, so isSymLink() is asked too.
            if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
                setAside(path, bytes.error().description);
            continue;
        }
        const auto record = NoteOnDisk::decode(*bytes);
        if (!record) {
            setAside(path, record.error().description);
            continue;
        }
        notes.append(note(*record, entry.absoluteFilePath()));
    }
    std::stable_sort(notes.begin(), notes.end(), [](const Sample::Note &a, const Sample::Note &b) { return a.savedAt > b.savedAt; });
    return notes;
}

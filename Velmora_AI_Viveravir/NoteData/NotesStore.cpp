/*
 * Keeps the in-memory list of notes in step with two stores on disk: the rows of notes.sqlite and
 * the note.json in a note's session folder. Construction lists the database, rebuilds it when
 * damaged, or falls back to scanning the folders, then publishes the list. Large content is loaded
 * by hydrateNote and dropped by dehydrateNote, so persist fills the parts a change did not carry
 * from the database before writing. An edit changes and announces the list entry first, then
 * writes the row, then the file. Quick notes and deletions go to the database first and touch the
 * list only once it has accepted them.
 */
#include "NoteData/NotesStore.h"
#include "Foundation/LogCategories.h"

#include "NoteData/FileUtil.h"
#include "NoteData/LegacyNoteImport.h"
#include "NoteData/NoteOnDisk.h"
#include "NoteData/NotesListModel.h"
#include "NoteData/Session.h"
#include "Foundation/TextTrim.h"
#include "Foundation/UserDefaults.h"
#include "Platform/Speech/SerialWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTimeZone>
#include <QtConcurrent/QtConcurrent>
#include <algorithm>
#include <cmath>

namespace {

const QString lastOpenedKey = QStringLiteral("notes.lastOpenedAt");

// Seconds between 1970-01-01 and 2001-01-01 (UTC): the stored times count from the latter.
constexpr double referenceDateOffset = 978307200.0;

void log(const QString &line)
{
    qCInfo(lcNotes).noquote() << line;
}

QString trimmedBlank(const QString &s)
{
    return s.trimmed();
}

// The first `count` user-perceived characters.
QString firstCharacters(const QString &s, int count, bool *cut)
{
    // Grapheme boundaries keep a letter with its combining accents, or an emoji of several code
    // points, in one piece. With count 3, "abcd" stops at position 3 and sets cut; "abc" also
    // stops there, but that is its end, so cut stays false.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    int seen = 0;
    qsizetype position = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        position = next;
        ++seen;
    }
    *cut = position < s.size() && seen == count;
    return s.left(position);
}

} // namespace

// Members are initialised in the order of their declaration, so m_locations and m_sessionsRoot
// must be declared before m_trash and m_files, which are built from them.
NotesStore::NotesStore(Locations locations, UserDefaults &defaults, Clock clock, DateContext dates, QObject *parent)
    : QObject(parent)
    , m_locations(std::move(locations))
    , m_sessionsRoot(Session::rootDirectory(m_locations.dataFolder))
    , m_defaults(defaults)
    , m_clock(std::move(clock))
    , m_dates(std::move(dates))
    , m_trash(m_locations.trashFolder, m_sessionsRoot)
    , m_files(m_sessionsRoot, [this] { return now(); }, m_dates)
{
    // The model connects to this store's signals before any note is loaded, so the publish at the
    // end of construction is what fills it. As a child object it is deleted with the store.
    m_model = new NotesListModel(this);
    m_lastOpenedAt = loadLastOpenedAt();
    // No session is active before the store exists: an empty folder is what a kill left during a quick note.
    m_files.removeEmptySessionFolders();

    const QString dbPath = QDir(m_locations.dataFolder).filePath(QStringLiteral("notes.sqlite"));
    auto db = NotesDatabase::open(dbPath, m_locations.databaseBusyTimeoutMs);
    // SQLite's "database disk image is malformed": damaged pages, handled like a listing that fails.
    constexpr int sqliteCorrupt = 11;
    // The low byte of an extended SQLite result code is its primary code, so the mask accepts 267
    // (11 + 256) as well as plain 11. Only a regular file that exists can be moved aside.
    if (!db && (db.error().sqliteCode & 0xff) == sqliteCorrupt && QFileInfo(dbPath).isFile()) {
        log(QStringLiteral("[NotesStore] DB open error: %1").arg(db.error().description));
        if (auto rows = rebuildDamagedDatabase()) {
            for (const auto &row : *rows)
                if (auto lite = liteNote(row))
                    m_notes.append(*lite);
            publish();
            return;
        }
        // Putting an error in db sends control into the disk scan branch below.
        db = DataError{DataError::Kind::Database, QStringLiteral("the damaged database could not be rebuilt")};
    }
    if (!db) {
        log(QStringLiteral("[NotesStore] DB unavailable — falling back to disk scan"));
        log(QStringLiteral("[NotesStore] DB open error: %1").arg(db.error().description));
        m_notes = m_files.scan();
        publish();
        return;
    }
    m_db = db.value();
    // The import runs before the listing, so notes it adds to the database are in the rows read
    // next.
    LegacyNoteImport(*m_db, m_files).run();
    auto rows = m_db->allNoteRows();
    if (!rows) {
        // A database that opens but cannot be listed is damaged: the note
        // files hold every note, so it is set aside and built again from them.
        log(QStringLiteral("[NotesStore] DB listing failed: %1").arg(rows.error().description));
        rows = rebuildDamagedDatabase();
        if (!rows) {
            // With m_db unset, the store works from memory and note files: upsertInDatabase
            // reports success without writing, search finds nothing and hydrateNote returns at
            // once.
            m_db.reset();
            log(QStringLiteral("[NotesStore] DB unavailable — falling back to disk scan"));
            m_notes = m_files.scan();
            publish();
            return;
        }
    }
    for (const auto &row : *rows) {
        if (auto lite = liteNote(row))
            m_notes.append(*lite);
    }
    reconcileNoteFiles(*rows);
    publish();
}

// Writes note.json again from the database for rows whose file is behind: either the pending mark
// is still set, or the folder is there without its note.json. The row is taken as the newer of the
// two.
void NotesStore::reconcileNoteFiles(const QList<NotesDatabase::NoteRow> &rows)
{
    int rewritten = 0;
    for (const auto &row : rows) {
        // Without a folder there is nowhere to write, so the row is passed over and its mark, if
        // set, stays.
        const auto folder = m_files.folderFor(row.sessionDir);
        if (!folder)
            continue;
        const bool missing = QFileInfo(*folder).isDir() && !QFileInfo::exists(NoteFileMirror::noteFilePath(*folder));
        if (!row.mirrorPending && !missing)
            continue;
        const auto lite = liteNote(row);
        if (!lite)
            continue;
        // A mask of 0 says the lite note carries no content, so all four content fields are taken
        // from the database. If that read fails nothing is written, which keeps an existing file
        // from being replaced by one without its transcript and notes.
        const auto whole = mergedWithStoredContent(*lite, 0);
        if (whole && m_files.write(*whole)) {
            noteFileCaughtUp(lite->id);
            ++rewritten;
        } else {
            // Marks the file as behind for this run, so the next updateLite writes it whole
            // instead of patching it.
            m_staleFiles.insert(lite->id);
        }
    }
    if (rewritten > 0)
        log(QStringLiteral("[NotesStore] rewrote %1 note.json files that were behind the database").arg(rewritten));
}

void NotesStore::noteFileCaughtUp(const QUuid &id)
{
    // The in-memory mark goes first and needs no database. If the database mark cannot be cleared,
    // that is only logged: the row still counts as pending and the next start writes the same file
    // once more.
    m_staleFiles.remove(id);
    if (!m_db)
        return;
    const auto cleared = m_db->setMirrored(uuidText(id));
    if (!cleared)
        log(QStringLiteral("[NotesStore] could not clear the note.json mark of %1: %2").arg(uuidText(id), cleared.error().description));
}

DataResult<QList<NotesDatabase::NoteRow>> NotesStore::rebuildDamagedDatabase()
{
    m_db.reset();
    const QString path = QDir(m_locations.dataFolder).filePath(QStringLiteral("notes.sqlite"));
    // The UTC time in the name keeps damaged copies from different rebuilds apart. QFile::rename
    // does not overwrite, so a name already taken ends the rebuild with an error instead of
    // replacing the earlier copy.
    const QString aside = path + QStringLiteral(".damaged-") + now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    if (!QFile::rename(path, aside)) {
        log(QStringLiteral("[NotesStore] could not move the damaged database aside"));
        return DataError{DataError::Kind::FileSystem, QStringLiteral("could not move the damaged database aside")};
    }
    // The journal files belong to the damaged copy; beside a new database they would be replayed into it.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (QFile::exists(path + suffix))
            QFile::rename(path + suffix, aside + suffix);
    log(QStringLiteral("[NotesStore] damaged database moved aside to %1; rebuilding from note files").arg(QFileInfo(aside).fileName()));
    auto db = NotesDatabase::open(path, m_locations.databaseBusyTimeoutMs);
    if (!db) {
        log(QStringLiteral("[NotesStore] DB open error: %1").arg(db.error().description));
        return db.error();
    }
    m_db = db.value();
    LegacyNoteImport(*m_db, m_files).run();
    auto rows = m_db->allNoteRows();
    // Set only when the new database could also be listed; opening it is not enough.
    m_rebuiltDatabase = rows.ok();
    return rows;
}

NotesStore::~NotesStore()
{
    // A quick note being written is finished; its row brings its note.json back at the next start.
    m_quickNoteWorker.reset();
    // Work that has finished may still have a result waiting in the event queue. Those calls hold
    // a QPointer to the store and do nothing once it is gone, so a quick note's done is then not
    // called.
    for (auto &f : m_background)
        f.waitForFinished();
}

QDateTime NotesStore::now() const
{
    // An empty clock falls back to the system time.
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

// The index holds only until the next insertion or removal, so code that resumes later, such as
// applyDecodedTranscript, looks it up again.
int NotesStore::indexOf(const QUuid &id) const
{
    for (int i = 0; i < m_notes.size(); ++i)
        if (m_notes.at(i).id == id)
            return i;
    return -1;
}

void NotesStore::publish()
{
    // The signal about rows goes before notesChanged, here and in the three methods below, so the
    // list model has taken the change by the time listeners of notesChanged read it.
    emit notesReset();
    emit notesChanged();
}

void NotesStore::publishInserted(int row)
{
    emit noteInserted(row);
    emit notesChanged();
}

void NotesStore::publishUpdated(int row)
{
    emit noteUpdated(row);
    emit notesChanged();
}

void NotesStore::publishRemoved(int row)
{
    emit noteRemoved(row);
    emit notesChanged();
}

void NotesStore::insertNoteAtTop(const Sample::Note &note)
{
    // Changes the list only; neither the database nor a note.json is written here.
    m_notes.prepend(note);
    publishInserted(0);
}

std::optional<Sample::Note> NotesStore::liteNote(const NotesDatabase::NoteRow &row) const
{
    const QUuid id = parseUuid(row.id);
    if (id.isNull()) {
        // A fresh identifier each start would orphan the row's later updates.
        log(QStringLiteral("[NotesStore] skipping note row with an identifier that is not a UUID: %1").arg(row.id));
        return std::nullopt;
    }
    // The content fields stay unset, which is what makes the note lite: hydrateNote fills them for
    // an open note.
    Sample::Note n;
    n.id = id;
    n.title = row.title;
    n.savedAt = row.savedAt;
    n.time = timeLabel(row.savedAt, now(), m_dates);
    n.duration = row.duration;
    n.summary = row.summaryPreview;
    if (row.tagsJSON) {
        const QJsonDocument doc = QJsonDocument::fromJson(row.tagsJSON->toUtf8());
        QStringList tags;
        // Tags are taken whole or not at all: ["a","b"] gives two tags, while ["a",1] or text that
        // is not an array leaves the note without the stored ones.
        bool valid = doc.isArray();
        for (const QJsonValue &v : doc.array()) {
            valid = valid && v.isString();
            tags.append(v.toString());
        }
        if (valid)
            n.tags = tags;
    }
    n.starred = row.starred;
    n.sessionDirectory = m_files.folderFor(row.sessionDir);
    n.calendarEventId = row.calendarEventId;
    n.eventTitle = row.eventTitle;
    n.eventStart = row.eventStart;
    n.calendarLastSyncedAt = row.calendarLastSyncedAt;
    return n;
}

// ---- Reading ---------------------------------------------------------------

void NotesStore::hydrateNote(const QUuid &id)
{
    // Content is loaded once until dehydrateNote removes the identifier again. A row that is
    // absent or cannot be read returns before the insert into m_hydrated, so a later call tries
    // again.
    if (!m_db || m_hydrated.contains(id))
        return;
    const int i = indexOf(id);
    if (i < 0)
        return;
    const auto row = m_db->contentRow(uuidText(id));
    if (!row || !row->has_value())
        return;
    const NotesDatabase::ContentRow content = **row;
    m_hydrated.insert(id);
    const auto sections = decodeSections(content.summarySectionsJSON);

    Sample::Note &n = m_notes[i];
    // A field that a change has already filled wins over the stored one, here and below. The
    // transcript is decoded on a pool thread so that a long one does not hold up this call; it
    // arrives later through applyDecodedTranscript, while the other fields are set at once.
    if (!n.transcript && content.transcriptJSON) {
        const QString text = *content.transcriptJSON;
        QPointer<NotesStore> self(this);
        // Finished futures are dropped before each new one is added, so the list does not grow
        // with every note opened.
        m_background.removeIf([](const QFuture<void> &f) { return f.isFinished(); });
        m_background.append(QtConcurrent::run([self, id, text] {
            auto decoded = NotesStore::decodeTranscript(text);
            // Applied on the main thread, where `self` can be checked safely.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, id, decoded = std::move(decoded)] {
                    if (self)
                        self->applyDecodedTranscript(id, decoded);
                },
                Qt::QueuedConnection);
        }));
    }
    if (!n.summarySections)
        n.summarySections = sections;
    if (!n.summaryMarkdown)
        n.summaryMarkdown = effectiveSummaryMarkdown(content.summaryMarkdown, sections);
    if (!n.userNotes)
        n.userNotes = content.userNotes;
    publishUpdated(i);
}

void NotesStore::applyDecodedTranscript(const QUuid &id, const std::optional<QList<Segment>> &transcript)
{
    // Time has passed since decoding began. The result is dropped if the note has since been
    // closed or removed, or holds a transcript already, so an older stored text does not replace a
    // newer one.
    if (!m_hydrated.contains(id))
        return;
    const int i = indexOf(id);
    if (i < 0 || m_notes.at(i).transcript)
        return;
    m_notes[i].transcript = transcript;
    publishUpdated(i);
}

void NotesStore::waitForBackgroundWork()
{
    for (auto &f : m_background)
        f.waitForFinished();
    m_background.clear();
    // Waiting ends the work, but its results are still queued as posted calls. Delivering them
    // here applies decoded transcripts and quick note outcomes before returning. Posted events are
    // delivered only on their receiver's thread, so this must be called on the application's.
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
}

void NotesStore::dehydrateNote(const QUuid &id)
{
    // Removing the identifier makes applyDecodedTranscript ignore a transcript still being
    // decoded, which would otherwise fill the closed note again. Nothing is saved here, because
    // the update methods write when they change a field.
    m_hydrated.remove(id);
    const int i = indexOf(id);
    if (i < 0)
        return;
    Sample::Note &n = m_notes[i];
    n.transcript.reset();
    n.summarySections.reset();
    n.summaryMarkdown.reset();
    n.userNotes.reset();
    publishUpdated(i);
}

NotesStore::NoteContent NotesStore::loadContent(const QUuid &id) const
{
    // Reads a note's content without hydrating its list entry or emitting a signal. With no
    // database, or no readable row, only what the list entry holds is returned.
    NoteContent content;
    if (m_db) {
        const auto row = m_db->contentRow(uuidText(id));
        if (row && row->has_value())
            content = {decodeTranscript((*row)->transcriptJSON), decodeSections((*row)->summarySectionsJSON), (*row)->userNotes};
    }
    // A closed note's list entry holds only the fields a change just put
    // there (a transcript that landed, say): those win, the rest is stored.
    const int i = indexOf(id);
    if (i >= 0) {
        const Sample::Note &n = m_notes.at(i);
        if (n.transcript)
            content.transcript = n.transcript;
        if (n.summarySections)
            content.summarySections = n.summarySections;
        if (n.userNotes)
            content.userNotes = n.userNotes;
    }
    return content;
}

void NotesStore::markOpened(const QUuid &id)
{
    // The time is recorded before the map is pruned to notes in the list, so an identifier that is
    // not in the list is dropped again by the same call.
    m_lastOpenedAt.insert(id, now());
    QSet<QUuid> present;
    for (const auto &n : m_notes)
        present.insert(n.id);
    for (auto it = m_lastOpenedAt.begin(); it != m_lastOpenedAt.end();) {
        if (present.contains(it.key()))
            ++it;
        else
            it = m_lastOpenedAt.erase(it);
    }
    saveLastOpenedAt();
}

QHash<QUuid, QDateTime> NotesStore::loadLastOpenedAt() const
{
    QHash<QUuid, QDateTime> map;
    const auto stored = m_defaults.stringValue(lastOpenedKey);
    if (!stored.ok())
        return map;
    const QJsonDocument doc = QJsonDocument::fromJson(stored.value.toUtf8());
    if (!doc.isObject())
        return map;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // One value that is not a number discards the whole map, whereas a key that is not a UUID
        // only loses its own entry below.
        if (!it.value().isDouble())
            return {};
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QUuid id = parseUuid(it.key());
        if (id.isNull())
            continue;
        const double seconds = it.value().toDouble() + referenceDateOffset;
        // A stored 1.5 becomes 978307201.5 seconds and then 978307201500 ms. Rounding matters
        // because a binary fraction can fall just short of the millisecond, and truncation would
        // then lose one.
        map.insert(id, QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), QTimeZone::utc()));
    }
    return map;
}

void NotesStore::saveLastOpenedAt()
{
    QJsonObject o;
    // The reverse of the load: 978307201500 ms is written as 1.5.
    for (auto it = m_lastOpenedAt.begin(); it != m_lastOpenedAt.end(); ++it)
        o.insert(uuidText(it.key()), it.value().toMSecsSinceEpoch() / 1000.0 - referenceDateOffset);
    m_defaults.setString(lastOpenedKey, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}

QList<Sample::Note> NotesStore::recentNotes(int limit) const
{
    // Maps each identifier to its first position, as indexOf would find it, without walking the
    // list for every entry.
    QHash<QUuid, int> index;
    for (int i = 0; i < m_notes.size(); ++i)
        if (!index.contains(m_notes.at(i).id))
            index.insert(m_notes.at(i).id, i);
    QList<std::pair<QUuid, QDateTime>> entries;
    for (auto it = m_lastOpenedAt.begin(); it != m_lastOpenedAt.end(); ++it)
        entries.append({it.key(), it.value()});
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QList<Sample::Note> result;
    for (const auto &entry : entries) {
        // The limit counts notes found, not entries tried: an opened note that is no longer in the
        // list is passed over and the next one takes its place. A limit of 0 gives an empty
        // result.
        if (result.size() >= limit)
            break;
        const auto it = index.constFind(entry.first);
        if (it != index.constEnd())
            result.append(m_notes.at(*it));
    }
    return result;
}

QList<NotesStore::NoteSearchResult> NotesStore::search(const QString &query) const
{
    const QString trimmed = query.trimmed();
    // Blank text, a missing database and a failed search all give an empty result, so a caller
    // cannot tell them apart from a search without hits.
    if (trimmed.isEmpty() || !m_db)
        return {};
    const auto hits = m_db->search(trimmed);
    if (!hits)
        return {};
    QHash<QUuid, int> index;
    for (int i = 0; i < m_notes.size(); ++i)
        if (!index.contains(m_notes.at(i).id))
            index.insert(m_notes.at(i).id, i);
    QList<NoteSearchResult> results;
    for (const auto &hit : *hits) {
        const QUuid id = parseUuid(hit.noteId);
        const auto it = index.constFind(id);
        // The database can hold rows that the list does not, such as one liteNote skipped for its
        // identifier; their hits are left out. The others keep the order the database gave.
        if (id.isNull() || it == index.constEnd())
            continue;
        results.append({m_notes.at(*it), hit.snippet});
    }
    return results;
}

// ---- Saving ----------------------------------------------------------------

NotesStore::DatabaseRows NotesStore::databaseRows(const Sample::Note &n)
{
    DatabaseRows rows;
    rows.note.id = uuidText(n.id);
    rows.note.savedAt = n.savedAt;
    rows.note.title = n.title;
    rows.note.duration = n.duration;
    rows.note.summaryPreview = n.summary;
    rows.note.starred = n.starred;
    // A note without tags leaves the column unset instead of storing "[]".
    if (!n.tags.isEmpty())
        rows.note.tagsJSON = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(n.tags)).toJson(QJsonDocument::Compact));
    rows.note.calendarEventId = n.calendarEventId;
    rows.note.eventTitle = n.eventTitle;
    rows.note.eventStart = n.eventStart;
    rows.note.calendarLastSyncedAt = n.calendarLastSyncedAt;
    // This is the directory as the note holds it. The code that writes the row, in
    // upsertInDatabase and addQuickNote, replaces it with what storedFolder returns.
    rows.note.sessionDir = n.sessionDirectory;
    rows.content = {rows.note.id, encodeTranscript(n.transcript), encodeSections(n.summarySections), n.summaryMarkdown, n.userNotes};
    // The body joins the text of each transcript segment and the summary markdown with spaces. The
    // title and the user notes are not in it; they reach upsert only through the note and content
    // rows.
    QStringList body;
    if (n.transcript)
        for (const Segment &s : *n.transcript)
            body.append(s.text);
    if (n.summaryMarkdown)
        body.append(*n.summaryMarkdown);
    rows.body = body.join(QLatin1Char(' '));
    return rows;
}

DataResult<Sample::Note> NotesStore::mergedWithStoredContent(const Sample::Note &note, ContentFields fields) const
{
    // The mask names the fields the caller has just set, and an unset value there means the field
    // was cleared. With transcriptField alone, the transcript is taken from the note even when
    // empty, and the summary and user notes come from the database. A full mask, or no database,
    // leaves nothing to fetch.
    if (fields == allContent || !m_db)
        return note;
    const auto row = m_db->contentRow(uuidText(note.id));
    if (!row) {
        // After a failed read the note may still be written if it holds every field outside the
        // mask itself, since then nothing stored would be lost. Otherwise the error goes back and
        // the caller must not write.
        const bool carriesAll = ((fields & transcriptField) || note.transcript) && ((fields & sectionsField) || note.summarySections)
            && ((fields & userNotesField) || note.userNotes) && ((fields & markdownField) || note.summaryMarkdown);
        if (carriesAll)
            return note;
        log(QStringLiteral("[NotesStore] content read failed for %1: %2").arg(uuidText(note.id), row.error().description));
        return row.error();
    }
    Sample::Note merged = note;
    const auto &stored = row.value();
    // Fields outside the mask are replaced even when the list entry holds a value. If there is no
    // content row yet, they become unset.
    if (!(fields & transcriptField))
        merged.transcript = stored ? decodeTranscript(stored->transcriptJSON) : std::nullopt;
    if (!(fields & sectionsField))
        merged.summarySections = stored ? decodeSections(stored->summarySectionsJSON) : std::nullopt;
    if (!(fields & markdownField))
        merged.summaryMarkdown = stored ? stored->summaryMarkdown : std::nullopt;
    if (!(fields & userNotesField))
        merged.userNotes = stored ? stored->userNotes : std::nullopt;
    return merged;
}

DataStatus NotesStore::upsertInDatabase(const Sample::Note &note) const
{
    // Having no database counts as success, so that persist and addQuickNote go on to write the
    // note file.
    if (!m_db)
        return Done{};
    DatabaseRows rows = databaseRows(note);
    rows.note.sessionDir = m_files.storedFolder(note.sessionDirectory);
    // The mark is stored together with the change. If the program stops before the file is
    // written, reconcileNoteFiles finds the mark at the next start.
    rows.note.mirrorPending = true;
    const auto status = m_db->upsert(rows.note, rows.content, rows.body);
    if (!status)
        log(QStringLiteral("[NotesStore] DB upsert failed for %1: %2").arg(uuidText(note.id), status.error().description));
    return status;
}

DataStatus NotesStore::persist(const Sample::Note &note, ContentFields fields)
{
    const auto merged = mergedWithStoredContent(note, fields);
    if (!merged) {
        // Saving a part of the note over content that could not be read would wipe the rest.
        log(QStringLiteral("[NotesStore] persist ABORTED for %1 — could not read existing content to preserve").arg(uuidText(note.id)));
        return merged.error();
    }
    // The row goes before the file because it carries the pending mark, which only
    // noteFileCaughtUp clears once both writes have succeeded.
    const DataStatus stored = upsertInDatabase(*merged);
    // The file is written even when the database refused: the next start brings it in.
    const DataStatus mirrored = m_files.write(*merged);
    if (stored && mirrored)
        noteFileCaughtUp(note.id);
    else if (stored && m_db && merged->sessionDirectory)
        m_staleFiles.insert(note.id);
    // When both writes failed, the database's error is the one reported.
    return stored ? mirrored : stored;
}

namespace {

DataStatus notFound(const QUuid &id)
{
    return DataError{DataError::Kind::NotFound, QStringLiteral("no note %1 in the list").arg(uuidText(id))};
}

} // namespace

DataStatus NotesStore::updateLite(int index, const std::function<DataStatus(const NotesDatabase &, const QString &id)> &row,
                                  const std::function<void(NoteOnDisk &)> &file)
{
    // The caller has already changed this list entry and index must still be valid. The row
    // callback writes only the changed columns and the file callback only the same fields of
    // note.json, so large content is not read unless the file is stale.
    const Sample::Note &n = m_notes.at(index);
    DataStatus stored = Done{};
    if (m_db) {
        stored = row(*m_db, uuidText(n.id));
        if (!stored)
            log(QStringLiteral("[NotesStore] lite DB update failed for %1: %2").arg(uuidText(n.id), stored.error().description));
    }
    DataStatus mirrored = Done{};
    if (m_staleFiles.contains(n.id)) {
        // Patching a file that missed an earlier change would keep its old content for good.
        const auto whole = mergedWithStoredContent(n, 0);
        // A failed content read becomes the status of the file write, so the file stays marked as
        // stale and a later change tries again.
        mirrored = whole ? m_files.write(*whole) : DataStatus(whole.error());
    } else {
        mirrored = m_files.patch(n, file);
    }
    if (stored && mirrored && m_db)
        noteFileCaughtUp(n.id);
    else if (stored && m_db && n.sessionDirectory)
        m_staleFiles.insert(n.id);
    return stored ? mirrored : stored;
}

std::optional<Sample::Note> NotesStore::newQuickNote(const QString &text)
{
    const QString trimmed = trimmedBlank(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    // The pair "\r\n" is listed first so that it counts as one break. The text is already trimmed,
    // so its first line is never empty.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\r\u2028\u2029\u0085\u000B\u000C]"));
    const QString firstLine = trimSpacesAndTabs(trimmed.split(lineBreak).first());
    bool cut = false;
    const QString head = firstCharacters(firstLine, 60, &cut);
    // A line of exactly 60 characters is kept whole; one of 61 gives its first 60 and an ellipsis,
    // with spaces at the cut removed first.
    const QString title = cut ? trimSpacesAndTabs(head) + QChar(0x2026) : firstLine;

    const QDateTime started = now();
    // The folder is on disk from here on, before the note is stored. If it cannot be created, the
    // note is still returned, without a folder.
    const auto session = Session::create(started, m_sessionsRoot);

    Sample::Note n;
    n.id = QUuid::createUuid();
    n.title = title;
    n.savedAt = started;
    n.time = timeLabel(started, now(), m_dates);
    n.userNotes = trimmed;
    if (session)
        n.sessionDirectory = session->directory;
    return n;
}

void NotesStore::quickNoteKept(const Sample::Note &n)
{
    // The list gets the note without its text, like any note that is not open, while the file is
    // written from the complete one.
    Sample::Note lite = n;
    lite.userNotes.reset();
    m_notes.prepend(lite);
    publishInserted(0);
    if (m_files.write(n))
        noteFileCaughtUp(n.id);
    else if (m_db && n.sessionDirectory)
        m_staleFiles.insert(n.id);
}

void NotesStore::quickNoteRefused(const Sample::Note &n)
{
    // The deletion is recursive, so it runs only for a folder inside the sessions root.
    if (n.sessionDirectory && FileUtil::isInside(*n.sessionDirectory, m_sessionsRoot))
        QDir(*n.sessionDirectory).removeRecursively();
}

std::optional<QUuid> NotesStore::addQuickNote(const QString &text, DataError *error)
{
    const auto n = newQuickNote(text);
    // Blank text returns no identifier and leaves *error untouched, which sets it apart from a
    // failed save.
    if (!n)
        return std::nullopt;
    // A quick note is only kept once the database has it: a note search
    // cannot find, behind a panel that said it was saved, helps nobody. On
    // failure nothing is left behind and the caller keeps the text.
    const DataStatus stored = upsertInDatabase(*n);
    if (!stored) {
        quickNoteRefused(*n);
        if (error)
            *error = stored.error();
        return std::nullopt;
    }
    quickNoteKept(*n);
    return n->id;
}

void NotesStore::addQuickNote(const QString &text, QuickNoteDone done)
{
    const auto n = newQuickNote(text);
    // Blank text and a store without a database are answered at once: done runs before this call
    // returns, not later from the event queue. For blank text it gets no identifier and a default
    // error.
    if (!n || !m_db) {
        DataError error;
        const auto id = n ? addQuickNote(text, &error) : std::nullopt;
        if (done)
            done(id, error);
        return;
    }
    // The rows are built here and copied into the job, so the worker thread touches neither the
    // list nor m_files.
    DatabaseRows rows = databaseRows(*n);
    rows.note.sessionDir = m_files.storedFolder(n->sessionDirectory);
    rows.note.mirrorPending = true;
    if (!m_quickNoteWorker) {
        m_quickNoteWorker = std::make_unique<SerialWorker>();
        m_quickNoteDb = std::make_shared<std::optional<NotesDatabase>>();
    }
    const QString path = QDir(m_locations.dataFolder).filePath(QStringLiteral("notes.sqlite"));
    const int busyTimeoutMs = m_locations.databaseBusyTimeoutMs;
    QPointer<NotesStore> self(this);
    m_background.removeIf([](const QFuture<void> &f) { return f.isFinished(); });
    m_background.append(m_quickNoteWorker->run([db = m_quickNoteDb, path, busyTimeoutMs, rows, self, note = *n, done] {
        DataStatus stored = Done{};
        // The worker uses a connection of its own, opened by the first job and kept for later
        // ones. If opening fails, the holder stays empty, this note is refused with that error and
        // the next job tries again.
        if (!*db) {
            auto opened = NotesDatabase::open(path, busyTimeoutMs);
            if (opened)
                *db = opened.value();
            else
                stored = opened.error();
        }
        if (*db)
            stored = (*db)->upsert(rows.note, rows.content, rows.body);
        // Back on the store's thread, where `self` can be checked safely.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, note, done, stored] {
                if (!self)
                    return;
                if (!stored) {
                    log(QStringLiteral("[NotesStore] DB upsert failed for %1: %2").arg(uuidText(note.id), stored.error().description));
                    self->quickNoteRefused(note);
                    if (done)
                        done(std::nullopt, stored.error());
                    return;
                }
                // Only now does the note enter the list; until the write has succeeded, indexOf
                // does not find its identifier.
                self->quickNoteKept(note);
                if (done)
                    done(note.id, DataError{});
            },
            Qt::QueuedConnection);
    }));
}

DataStatus NotesStore::updateTranscript(const QUuid &id, const QList<Segment> &segments)
{
    const int i = indexOf(id);
    if (i < 0)
        return notFound(id);
    // An empty list clears the transcript. Because persist gets transcriptField, the cleared value
    // replaces the stored one instead of being filled from it.
    m_notes[i].transcript = segments.isEmpty() ? std::nullopt : std::optional<QList<Segment>>(segments);
    publishUpdated(i);
    return persist(m_notes.at(i), transcriptField);
}

DataStatus NotesStore::applySummary(const QUuid &id, const QString &title, const QString &markdown, const QString &currentTitle)
{
    const int i = indexOf(id);
    if (i < 0)
        return notFound(id);
    Sample::Note &n = m_notes[i];
    const QString untitled = QStringLiteral("Untitled meeting");
    const QString current = currentTitle.trimmed();
    // The summary's title is used only when the caller's current title is blank or the
    // placeholder. "Untitled meeting" with a summary titled "Budget" becomes "Budget", while
    // "Weekly sync" stays.
    if (current.isEmpty() || current == untitled) {
        const QString summaryTitle = title.trimmed();
        if (!summaryTitle.isEmpty() && summaryTitle != untitled)
            n.title = summaryTitle;
    }
    const bool blank = markdown.trimmed().isEmpty();
    n.summaryMarkdown = blank ? std::nullopt : std::optional<QString>(markdown);
    n.summary = summaryPreview(markdown);
    n.summarySections = blank ? std::nullopt : std::optional(NoteSummary::sectionsFromMarkdown(markdown));
    publishUpdated(i);
    // Both fields go under one mask because the sections are derived from the markdown; taking
    // either from the database would pair it with another summary.
    return persist(m_notes.at(i), sectionsField | markdownField);
}

bool NotesStore::hasStoredSummary(const QUuid &id) const
{
    if (!m_db)
        return false;
    // Asks the database because a closed note's list entry holds no summary content. Sections
    // alone also count, for rows without markdown. A failed read is reported as no summary.
    const auto row = m_db->contentRow(uuidText(id));
    if (!row || !row->has_value())
        return false;
    const auto &c = **row;
    if (c.summaryMarkdown && !c.summaryMarkdown->trimmed().isEmpty())
        return true;
    const auto sections = decodeSections(c.summarySectionsJSON);
    return sections && !sections->isEmpty();
}

void NotesStore::refreshCardPreview(int index)
{
    Sample::Note &n = m_notes[index];
    // The card shows the user notes only while there is no summary. The caller must have set
    // userNotes first, as the preview is made from the list entry.
    if (hasStoredSummary(n.id))
        return;
    n.summary = summaryPreview(n.userNotes.value_or(QString()));
}

DataStatus NotesStore::setUserNotes(const QUuid &id, const QString &text)
{
    const int i = indexOf(id);
    if (i < 0)
        return notFound(id);
    // The text is kept as typed, surrounding spaces included; only text that is blank throughout
    // clears the field.
    m_notes[i].userNotes = text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
    refreshCardPreview(i);
    publishUpdated(i);
    return persist(m_notes.at(i), userNotesField);
}

DataStatus NotesStore::updateSummaryMarkdown(const QUuid &id, const QString &markdown)
{
    const int i = indexOf(id);
    if (i < 0)
        return notFound(id);
    Sample::Note &n = m_notes[i];
    if (markdown.trimmed().isEmpty()) {
        n.summaryMarkdown.reset();
        // With the summary gone, the card falls back to a preview of the user notes held in the
        // list entry.
        n.summary = summaryPreview(n.userNotes.value_or(QString()));
        n.summarySections.reset();
    } else {
        n.summaryMarkdown = markdown;
        n.summary = summaryPreview(markdown);
        n.summarySections = NoteSummary::sectionsFromMarkdown(markdown);
    }
    publishUpdated(i);
    return persist(m_notes.at(i), sectionsField | markdownField);
}

DataStatus NotesStore::updateCalendarLink(const QUuid &id, const std::optional<QString> &eventId, const std::optional<QString> &eventTitle,
                                          const std::optional<QDateTime> &eventStart, const QDateTime &syncedAt)
{
    const int i = indexOf(id);
    if (i < 0)
        return notFound(id);
    Sample::Note &n = m_notes[i];
    // Values are written as given, so passing none for the event fields removes the link. The sync
    // time is set either way.
    n.calendarEventId = eventId;
    n.eventTitle = eventTitle;
    n.eventStart = eventStart;
    n.calendarLastSyncedAt = syncedAt;
    publishUpdated(i);
    // The lambdas capture the parameters by reference, so they must run before this method
    // returns.
    return updateLite(
        i, [&](const NotesDatabase &db, const QString &key) { return db.setCalendarLink(key, eventId, eventTitle, eventStart, syncedAt); },
        [&](NoteOnDisk &r) {
            r.calendarEventId = eventId;
            r.eventTitle = eventTitle;
            r.eventStart = eventStart;
            r.calendarLastSyncedAt = syncedAt;
        });
}

DataStatus NotesStore::syncCalendarEvents(const QList<CalendarLink::CalendarEvent> &events, const QDateTime &now)
{
    // With two events of one identifier the first in the list is used.
    QHash<QString, const CalendarLink::CalendarEvent *> byId;
    // The map holds pointers into events, which must therefore stay unchanged until the loop below
    // is done.
    for (const auto &event : events)
        if (!byId.contains(event.id))
            byId.insert(event.id, &event);
    DataStatus result = Done{};
    // updateCalendarLink changes m_notes and emits signals, so the loop walks a copy. QList shares
    // its data until the first change, which keeps the copy cheap.
    const QList<Sample::Note> snapshot = m_notes;
    for (const Sample::Note &n : snapshot) {
        if (!n.calendarEventId)
            continue;
        const auto it = byId.constFind(*n.calendarEventId);
        // A linked note whose event is not in the list keeps its link and its old sync time.
        if (it == byId.constEnd())
            continue;
        // The parameter now hides the method of that name, so all links updated in one run get the
        // same sync time.
        const DataStatus updated = updateCalendarLink(n.id, *n.calendarEventId, (*it)->summary, (*it)->startDate(), now);
        // The first failure is kept for the caller, but the remaining notes are still updated.
        if (result && !updated)
            result = updated;
    }
    return result;
}

DataStatus NotesStore::renameNote(const QUuid &id, const QString &title)
{
    const QString trimmed = title.trimmed();
    // A blank title changes nothing and counts as success, even for an unknown identifier, since
    // this check comes first.
    if (trimmed.isEmpty())
        return Done{};
    const int i = indexOf(id);
    if (i < 0)
        return notFound(id);
    m_notes[i].title = trimmed;
    publishUpdated(i);
    return updateLite(
        i, [&](const NotesDatabase &db, const QString &key) { return db.setTitle(trimmed, key); },
        [&](NoteOnDisk &r) { r.title = trimmed; });
}

bool NotesStore::toggleStar(const QUuid &id)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    const bool starred = !m_notes.at(i).starred;
    m_notes[i].starred = starred;
    publishUpdated(i);
    const DataStatus saved = updateLite(
        i, [&](const NotesDatabase &db, const QString &key) { return db.setStarred(starred, key); },
        [&](NoteOnDisk &r) { r.starred = starred; });
    if (!saved)
        log(QStringLiteral("[NotesStore] star of %1 not saved: %2").arg(uuidText(id), saved.error().description));
    // The new state is returned even if saving it failed, because the list already shows it. False
    // can also mean that the note was not found.
    return starred;
}

DataStatus NotesStore::deleteNote(const QUuid &id)
{
    const int i = indexOf(id);
    // An identifier not in the list counts as success, so deleting the same note twice is no
    // error.
    if (i < 0)
        return Done{};
    // A copy, because the folder is still needed after the list entry is gone.
    const Sample::Note note = m_notes.at(i);
    // The database goes first: trashing the folder of a note whose row stays
    // would bring the note back at the next start without its files.
    if (m_db) {
        const auto status = m_db->deleteNote(uuidText(id));
        if (!status) {
            log(QStringLiteral("[NotesStore] DB delete failed for %1: %2").arg(uuidText(id), status.error().description));
            // Returning here leaves the list entry and the folder as they were.
            return status;
        }
    }
    m_notes.removeAt(i);
    publishRemoved(i);
    if (!trashSessionDirectory(note) && note.sessionDirectory && FileUtil::isInside(*note.sessionDirectory, m_sessionsRoot)) {
        // The folder stays; without its note.json the next start cannot bring the deleted note back.
        QFile::remove(QDir(*note.sessionDirectory).filePath(QStringLiteral("note.json")));
    }
    if (m_lastOpenedAt.remove(id) > 0)
        saveLastOpenedAt();
    return Done{};
}

DataStatus NotesStore::trashSessionDirectory(const Sample::Note &note) const
{
    // A note without a folder has nothing to move, which counts as success.
    if (!note.sessionDirectory)
        return Done{};
    const auto moved = m_trash.moveToTrash(*note.sessionDirectory, now());
    if (!moved)
        log(QStringLiteral("[NotesStore] failed to trash session %1: %2")
                .arg(QFileInfo(*note.sessionDirectory).fileName(), moved.error().description));
    return moved;
}

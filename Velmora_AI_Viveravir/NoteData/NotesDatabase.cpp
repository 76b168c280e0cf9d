#include "NoteData/NotesDatabase.h"

#include "NoteData/Sqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <mutex>

// The connection and the mutex that guards it. std::mutex can be neither copied nor moved, so
// holding it behind a pointer is what lets open return a NotesDatabase by value. It also lets
// const methods lock and write.
struct NotesDatabase::Shared
{
    std::shared_ptr<SqliteConnection> connection;
    std::mutex lock;
};

namespace {

const QString migrationTable = QStringLiteral("schema_migration");

// allNoteRows reads these by position, from 0 for id to 12 for mirror_pending. A new column
// belongs at the end with a matching read there; a changed order would put values into the wrong
// fields.
const char *const noteColumns =
    "id, saved_at, title, duration, summary_preview, starred, tags_json, calendar_event_id, event_title, "
    "event_start, calendar_last_synced_at, session_dir, mirror_pending";

struct Migration
{
    const char *identifier;
    QStringList statements;
};

// Steps run in list order and build on each other: v2 reads the tables of v1, and v3 and v4 alter
// them. A database that has recorded a step skips it, so an edit to an old entry never reaches
// files that already have it; a schema change needs a new entry at the end.
QList<Migration> migrations()
{
    // v1 ties note_content to note with a cascading key, while note_fts has no key. v2 rebuilds
    // note_fts because SQLite cannot add a column to a virtual table, then refills it: segment
    // texts are joined with blanks, and the LEFT JOIN keeps notes that have no content row. v4
    // carries a default, which SQLite demands for a NOT NULL column added to an existing table.
    return {
        {"v1",
         {QStringLiteral("CREATE TABLE note (\n"
                         "    id TEXT PRIMARY KEY,\n"
                         "    saved_at DATETIME NOT NULL,\n"
                         "    title TEXT NOT NULL,\n"
                         "    duration TEXT,\n"
                         "    summary_preview TEXT,\n"
                         "    starred BOOLEAN NOT NULL DEFAULT 0,\n"
                         "    tags_json TEXT,\n"
                         "    calendar_event_id TEXT,\n"
                         "    event_title TEXT,\n"
                         "    event_start DATETIME,\n"
                         "    calendar_last_synced_at DATETIME,\n"
                         "    session_dir TEXT,\n"
                         "    schema_version INTEGER NOT NULL DEFAULT 3\n"
                         ")"),
          QStringLiteral("CREATE INDEX note_on_saved_at ON note(saved_at)"),
          QStringLiteral("CREATE TABLE note_content (\n"
                         "    id TEXT PRIMARY KEY REFERENCES note(id) ON DELETE CASCADE,\n"
                         "    transcript_json TEXT,\n"
                         "    summary_sections_json TEXT,\n"
                         "    user_notes TEXT\n"
                         ")"),
          QStringLiteral("CREATE VIRTUAL TABLE note_fts USING fts5(\n    note_id UNINDEXED,\n    title,\n    summary,\n"
                         "    body,\n    tokenize = 'unicode61'\n)")}},
        {"v2",
         {QStringLiteral("DROP TABLE IF EXISTS note_fts"),
          QStringLiteral("CREATE VIRTUAL TABLE note_fts USING fts5(\n    note_id UNINDEXED,\n    title,\n    summary,\n"
                         "    body,\n    notes,\n    tokenize = 'unicode61'\n)"),
          QStringLiteral("INSERT INTO note_fts (note_id, title, summary, body, notes)\n"
                         "SELECT n.id,\n"
                         "       n.title,\n"
                         "       COALESCE(n.summary_preview, ''),\n"
                         "       COALESCE(\n"
                         "           (SELECT group_concat(json_extract(seg.value, '$.text'), ' ')\n"
                         "            FROM json_each(COALESCE(c.transcript_json, '[]')) AS seg),\n"
                         "           ''),\n"
                         "       COALESCE(c.user_notes, '')\n"
                         "FROM note n\n"
                         "LEFT JOIN note_content c ON c.id = n.id")}},
        {"v3", {QStringLiteral("ALTER TABLE note_content ADD COLUMN summary_markdown TEXT")}},
        {"v4", {QStringLiteral("ALTER TABLE note ADD COLUMN mirror_pending BOOLEAN NOT NULL DEFAULT 0")}},
    };
}

DataError missingFeature(const QString &what, const DataError &cause)
{
    return DataError{DataError::Kind::MissingFeature,
                     QStringLiteral("This system's SQLite library lacks %1, which the notes database needs (%2).")
                         .arg(what, cause.description),
                     cause.sqliteCode};
}

// Tries out what the migrations and search rely on: the JSON functions, and FTS5 with the
// unicode61 tokenizer. Without this, a library lacking them would fail partway through the steps
// with a less telling error. The probe table lives in temp, so the notes file never holds it.
DataStatus checkFeatures(SqliteConnection &db)
{
    {
        // This statement stops on a row without running to its end, so the block limits its life:
        // SQLite refuses to drop a table while a SELECT on the same connection is still active.
        auto json = db.prepare(QStringLiteral("SELECT json_extract(value, '$.a') FROM json_each('[{\"a\":1}]')"));
        if (!json || json.value().step() != SqliteStatement::Step::Row)
            return missingFeature(QStringLiteral("the JSON functions"), json ? json.value().lastError() : json.error());
    }
    auto fts = db.execute(QStringLiteral("CREATE VIRTUAL TABLE temp.fts5_probe USING fts5(x, tokenize = 'unicode61')"));
    if (!fts)
        return missingFeature(QStringLiteral("FTS5 full-text search"), fts.error());
    return db.execute(QStringLiteral("DROP TABLE temp.fts5_probe"));
}

// Applies the missing steps, each in a write transaction that also records its identifier. A step
// is thus committed together with its record or not at all, and after a failure the next open
// resumes at the failed step. It takes no lock, as open calls it before the connection is shared.
DataStatus runMigrations(SqliteConnection &db)
{
    auto made = db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (identifier TEXT NOT NULL PRIMARY KEY)").arg(migrationTable));
    if (!made)
        return made;
    for (const Migration &m : migrations()) {
        SqliteTransaction tx(db, SqliteTransaction::Mode::Write);
        if (!tx.began())
            return tx.began();
        auto check = db.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE identifier = ?").arg(migrationTable));
        if (!check)
            return check.error();
        check.value().bind(1, QString::fromLatin1(m.identifier));
        const auto step = check.value().step();
        if (step == SqliteStatement::Step::Failed)
            return check.value().lastError();
        if (step == SqliteStatement::Step::Row)
            continue;
        for (const QString &sql : m.statements) {
            auto status = db.execute(sql);
            if (!status)
                return status;
        }
        auto record = db.prepare(QStringLiteral("INSERT INTO %1 (identifier) VALUES (?)").arg(migrationTable));
        if (!record)
            return record.error();
        record.value().bind(1, QString::fromLatin1(m.identifier));
        auto recorded = record.value().run();
        if (!recorded)
            return recorded;
        auto committed = tx.commit();
        if (!committed)
            return committed;
    }
    return Done{};
}

std::optional<QString> optionalDateText(const std::optional<QDateTime> &date)
{
    if (!date)
        return std::nullopt;
    return NotesDatabase::dateText(*date);
}

// Runs `work` in one transaction under the connection's lock.
template <typename T>
DataResult<T> inTransaction(std::mutex &lock, SqliteConnection &db, SqliteTransaction::Mode mode,
                            const std::function<DataResult<T>()> &work)
{
    // Declared before tx, so tx is destroyed first, while the lock is still held. The mutex is not
    // recursive: work must not call another method that takes it, or the thread can block on
    // itself.
    std::lock_guard guard(lock);
    SqliteTransaction tx(db, mode);
    if (!tx.began())
        return tx.began().error();
    // An error from work returns before the commit, so half-done changes are not committed. If the
    // commit itself fails, its error replaces the result.
    DataResult<T> result = work();
    if (!result)
        return result;
    auto committed = tx.commit();
    if (!committed)
        return committed.error();
    return result;
}

// For statements with no rows to read. Parameters are bound by position from 1, whereas result
// columns elsewhere in the code count from 0.
DataStatus runBound(SqliteConnection &db, const QString &sql, const std::function<void(SqliteStatement &)> &bind)
{
    auto stmt = db.prepare(sql);
    if (!stmt)
        return stmt.error();
    bind(stmt.value());
    return stmt.value().run();
}

} // namespace

// Fixed width, largest unit first and in UTC, so that text order is time order; ORDER BY saved_at
// depends on it. 14:30 in a zone two hours ahead of UTC is stored as 12:30:00.000.
QString NotesDatabase::dateText(const QDateTime &date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Reads more forms than dateText writes: a T between day and time, missing seconds, or one to
// three fraction digits. The text names no zone and is taken as UTC.
std::optional<QDateTime> NotesDatabase::parseDateText(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString ms = m.captured(7);
    // The fraction is padded on the right: "5" becomes "500", so 500 ms, and "07" becomes "0700",
    // cut to "070", so 70 ms. Missing seconds are an empty capture, which toInt turns into 0.
    const int millis = ms.isEmpty() ? 0 : QString(ms + QStringLiteral("00")).left(3).toInt();
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), millis);
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(day, time, QTimeZone::utc());
}

DataResult<NotesDatabase> NotesDatabase::open(const QString &path, int busyTimeoutMs)
{
    // The notes are the user's own: a new file (and so its -wal and -shm
    // companions, which SQLite gives the same mode) is readable by nobody else.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        // NewOnly fails if the file has appeared since the check, so an existing file keeps its
        // permissions. SQLite takes an empty file as a new database. A failure here is passed
        // over, and the open below decides.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    auto connection = SqliteConnection::open(path, busyTimeoutMs);
    if (!connection)
        return connection.error();
    SqliteConnection &db = *connection.value();
    // foreign_keys belongs to the connection, is normally off and cannot be switched inside a
    // transaction, so it is set here on each open; without it, deleteNote would leave note_content
    // rows behind. WAL lets other connections read during a write.
    for (const char *pragma : {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL"}) {
        auto status = db.execute(QString::fromLatin1(pragma));
        if (!status)
            return status.error();
    }
    // Runs before the migrations, so a system without a needed feature reports MissingFeature and
    // gets no note tables.
    auto features = checkFeatures(db);
    if (!features)
        return features.error();
    auto migrated = runMigrations(db);
    if (!migrated)
        return migrated.error();
    auto shared = std::make_shared<Shared>();
    shared->connection = connection.value();
    return NotesDatabase(shared);
}

DataResult<QStringList> NotesDatabase::appliedMigrations() const
{
    auto &db = *m_shared->connection;
    return inTransaction<QStringList>(m_shared->lock, db, SqliteTransaction::Mode::Read, [&]() -> DataResult<QStringList> {
        auto stmt = db.prepare(QStringLiteral("SELECT identifier FROM %1 ORDER BY rowid").arg(migrationTable));
        if (!stmt)
            return stmt.error();
        QStringList ids;
        SqliteStatement::Step step;
        while ((step = stmt.value().step()) == SqliteStatement::Step::Row)
            ids.append(stmt.value().text(0).value_or(QString()));
        if (step == SqliteStatement::Step::Failed)
            return stmt.value().lastError();
        return ids;
    });
}

// Newest note first. One row without a readable id, title, star or saved_at fails the whole list
// instead of vanishing from it. The event and sync dates are optional, so text there that
// parseDateText rejects comes back as absent.
DataResult<QList<NotesDatabase::NoteRow>> NotesDatabase::allNoteRows() const
{
    auto &db = *m_shared->connection;
    return inTransaction<QList<NoteRow>>(m_shared->lock, db, SqliteTransaction::Mode::Read, [&]() -> DataResult<QList<NoteRow>> {
        auto stmt = db.prepare(QStringLiteral("SELECT %1 FROM note ORDER BY saved_at DESC").arg(QLatin1String(noteColumns)));
        if (!stmt)
            return stmt.error();
        SqliteStatement &s = stmt.value();
        QList<NoteRow> rows;
        SqliteStatement::Step step;
        auto date = [&](int column) -> std::optional<QDateTime> {
            const auto text = s.text(column);
            return text ? parseDateText(*text) : std::nullopt;
        };
        while ((step = s.step()) == SqliteStatement::Step::Row) {
            const auto id = s.text(0);
            const auto savedAt = date(1);
            const auto title = s.text(2);
            if (!id || !savedAt || !title || s.isNull(5))
                return DataError{DataError::Kind::Decoding, QStringLiteral("a note row lacks a required column")};
            rows.append(NoteRow{*id, *savedAt, *title, s.text(3), s.text(4), s.integer(5) != 0, s.text(6), s.text(7),
                                s.text(8), date(9), date(10), s.text(11), s.integer(12) != 0});
        }
        if (step == SqliteStatement::Step::Failed)
            return s.lastError();
        return rows;
    });
}

DataResult<qint64> NotesDatabase::noteCount() const
{
    auto &db = *m_shared->connection;
    return inTransaction<qint64>(m_shared->lock, db, SqliteTransaction::Mode::Read, [&]() -> DataResult<qint64> {
        auto stmt = db.prepare(QStringLiteral("SELECT COUNT(*) FROM note"));
        if (!stmt)
            return stmt.error();
        // COUNT(*) yields one row even for an empty table, so anything but Row is a failure.
        if (stmt.value().step() != SqliteStatement::Step::Row)
            return stmt.value().lastError();
        return stmt.value().integer(0);
    });
}

// Tells three outcomes apart: an error, success with an empty optional when no content row has
// this id, and the row itself. The JSON columns are handed over as unparsed text.
DataResult<std::optional<NotesDatabase::ContentRow>> NotesDatabase::contentRow(const QString &id) const
{
    using Out = std::optional<ContentRow>;
    auto &db = *m_shared->connection;
    return inTransaction<Out>(m_shared->lock, db, SqliteTransaction::Mode::Read, [&]() -> DataResult<Out> {
        auto stmt = db.prepare(QStringLiteral(
            "SELECT id, transcript_json, summary_sections_json, summary_markdown, user_notes FROM note_content WHERE id = ?"));
        if (!stmt)
            return stmt.error();
        SqliteStatement &s = stmt.value();
        s.bind(1, id);
        switch (s.step()) {
        case SqliteStatement::Step::Done:
            return Out{};
        case SqliteStatement::Step::Failed:
            return s.lastError();
        case SqliteStatement::Step::Row:
            break;
        }
        const auto rowId = s.text(0);
        if (!rowId)
            return DataError{DataError::Kind::Decoding, QStringLiteral("a content row lacks its id")};
        return Out(ContentRow{*rowId, s.text(1), s.text(2), s.text(3), s.text(4)});
    });
}

// Writes the note, its content and its index entry in one transaction. A table is updated first
// and inserted into only if no row matched; INSERT OR REPLACE would delete the old note row, and
// the cascade would take its content along. The note comes first because the content's key refers
// to it, so content.id must name an existing note. body goes only into the index, and
// mirror_pending is stored as given in the row.
DataStatus NotesDatabase::upsert(const NoteRow &note, const ContentRow &content, const QString &body) const
{
    auto &db = *m_shared->connection;
    return inTransaction<Done>(m_shared->lock, db, SqliteTransaction::Mode::Write, [&]() -> DataStatus {
        // The id is bound last, at 13, because it closes both the UPDATE and the INSERT. Their
        // other columns must stay in the same order for one binder to serve both.
        auto bindNote = [&](SqliteStatement &s) {
            s.bind(1, dateText(note.savedAt));
            s.bind(2, note.title);
            s.bind(3, note.duration);
            s.bind(4, note.summaryPreview);
            s.bind(5, qint64(note.starred ? 1 : 0));
            s.bind(6, note.tagsJSON);
            s.bind(7, note.calendarEventId);
            s.bind(8, note.eventTitle);
            s.bind(9, optionalDateText(note.eventStart));
            s.bind(10, optionalDateText(note.calendarLastSyncedAt));
            s.bind(11, note.sessionDir);
            s.bind(12, qint64(note.mirrorPending ? 1 : 0));
            s.bind(13, note.id);
        };
        auto updated = runBound(db,
                                QStringLiteral("UPDATE note SET saved_at = ?, title = ?, duration = ?, summary_preview = ?, "
                                               "starred = ?, tags_json = ?, calendar_event_id = ?, event_title = ?, "
                                               "event_start = ?, calendar_last_synced_at = ?, session_dir = ?, "
                                               "mirror_pending = ? WHERE id = ?"),
                                bindNote);
        if (!updated)
            return updated;
        // SQLite counts matched rows even if no value changed, so 0 means that the id is new. The
        // count belongs to the latest write and must be read before another one runs.
        if (db.changes() == 0) {
            auto inserted = runBound(db,
                                     QStringLiteral("INSERT INTO note (saved_at, title, duration, summary_preview, starred, "
                                                    "tags_json, calendar_event_id, event_title, event_start, "
                                                    "calendar_last_synced_at, session_dir, mirror_pending, id) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                     bindNote);
            if (!inserted)
                return inserted;
        }
        auto bindContent = [&](SqliteStatement &s) {
            s.bind(1, content.transcriptJSON);
            s.bind(2, content.summarySectionsJSON);
            s.bind(3, content.summaryMarkdown);
            s.bind(4, content.userNotes);
            s.bind(5, content.id);
        };
        auto contentUpdated = runBound(db,
                                       QStringLiteral("UPDATE note_content SET transcript_json = ?, summary_sections_json = ?, "
                                                      "summary_markdown = ?, user_notes = ? WHERE id = ?"),
                                       bindContent);
        if (!contentUpdated)
            return contentUpdated;
        if (db.changes() == 0) {
            auto inserted = runBound(db,
                                     QStringLiteral("INSERT INTO note_content (transcript_json, summary_sections_json, "
                                                    "summary_markdown, user_notes, id) VALUES (?, ?, ?, ?, ?)"),
                                     bindContent);
            if (!inserted)
                return inserted;
        }
        // note_fts has no unique key on note_id, so an insert alone would leave the old entry in
        // place and search would return the note twice.
        auto removed = runBound(db, QStringLiteral("DELETE FROM note_fts WHERE note_id = ?"),
                                [&](SqliteStatement &s) { s.bind(1, note.id); });
        if (!removed)
            return removed;
        return runBound(db, QStringLiteral("INSERT INTO note_fts (note_id, title, summary, body, notes)\nVALUES (?, ?, ?, ?, ?)"),
                        [&](SqliteStatement &s) {
                            s.bind(1, note.id);
                            s.bind(2, note.title);
                            s.bind(3, note.summaryPreview.value_or(QString()));
                            s.bind(4, body);
                            s.bind(5, content.userNotes.value_or(QString()));
                        });
    });
}

// The cascade takes the content row along with the note, but the index entry has to be removed by
// hand, or search would go on finding the deleted id. Nothing checks that the id existed.
DataStatus NotesDatabase::deleteNote(const QString &id) const
{
    auto &db = *m_shared->connection;
    return inTransaction<Done>(m_shared->lock, db, SqliteTransaction::Mode::Write, [&]() -> DataStatus {
        auto bindId = [&](SqliteStatement &s) { s.bind(1, id); };
        auto removed = runBound(db, QStringLiteral("DELETE FROM note WHERE id = ?"), bindId);
        if (!removed)
            return removed;
        return runBound(db, QStringLiteral("DELETE FROM note_fts WHERE note_id = ?"), bindId);
    });
}

// Gives id and raw sections JSON for rows that have sections but no Markdown, as with content
// stored before v3 added the column. A row drops out once its summary_markdown is no longer NULL.
DataResult<QList<std::pair<QString, QString>>> NotesDatabase::rowsMissingSummaryMarkdown() const
{
    using Out = QList<std::pair<QString, QString>>;
    auto &db = *m_shared->connection;
    return inTransaction<Out>(m_shared->lock, db, SqliteTransaction::Mode::Read, [&]() -> DataResult<Out> {
        auto stmt = db.prepare(QStringLiteral("SELECT id, summary_sections_json FROM note_content\n"
                                              "WHERE summary_markdown IS NULL AND summary_sections_json IS NOT NULL"));
        if (!stmt)
            return stmt.error();
        Out rows;
        SqliteStatement::Step step;
        while ((step = stmt.value().step()) == SqliteStatement::Step::Row)
            rows.append({stmt.value().text(0).value_or(QString()), stmt.value().text(1).value_or(QString())});
        if (step == SqliteStatement::Step::Failed)
            return stmt.value().lastError();
        return rows;
    });
}

// Touches neither mirror_pending nor the index; the indexed summary is the preview, not this text.
DataStatus NotesDatabase::setSummaryMarkdown(const QString &markdown, const QString &id) const
{
    auto &db = *m_shared->connection;
    return inTransaction<Done>(m_shared->lock, db, SqliteTransaction::Mode::Write, [&]() -> DataStatus {
        return runBound(db, QStringLiteral("UPDATE note_content SET summary_markdown = ? WHERE id = ?"), [&](SqliteStatement &s) {
            s.bind(1, markdown);
            s.bind(2, id);
        });
    });
}

// The flag is raised in the same UPDATE as the value, so no reader sees one without the other.
DataStatus NotesDatabase::setStarred(bool starred, const QString &id) const
{
    auto &db = *m_shared->connection;
    return inTransaction<Done>(m_shared->lock, db, SqliteTransaction::Mode::Write, [&]() -> DataStatus {
        return runBound(db, QStringLiteral("UPDATE note SET starred = ?, mirror_pending = 1 WHERE id = ?"), [&](SqliteStatement &s) {
            s.bind(1, qint64(starred ? 1 : 0));
            s.bind(2, id);
        });
    });
}

// The title is held in both note and note_fts, and the two change in one transaction; otherwise
// search would still match the old title. Both statements take title, then id, so one binder fits.
DataStatus NotesDatabase::setTitle(const QString &title, const QString &id) const
{
    auto &db = *m_shared->connection;
    return inTransaction<Done>(m_shared->lock, db, SqliteTransaction::Mode::Write, [&]() -> DataStatus {
        auto bind = [&](SqliteStatement &s) {
            s.bind(1, title);
            s.bind(2, id);
        };
        auto note = runBound(db, QStringLiteral("UPDATE note SET title = ?, mirror_pending = 1 WHERE id = ?"), bind);
        if (!note)
            return note;
        return runBound(db, QStringLiteral("UPDATE note_fts SET title = ? WHERE note_id = ?"), bind);
    });
}

// The extra condition avoids a needless write when the flag is already clear.
DataStatus NotesDatabase::setMirrored(const QString &id) const
{
    auto &db = *m_shared->connection;
    return inTransaction<Done>(m_shared->lock, db, SqliteTransaction::Mode::Write, [&]() -> DataStatus {
        return runBound(db, QStringLiteral("UPDATE note SET mirror_pending = 0 WHERE id = ? AND mirror_pending <> 0"),
                        [&](SqliteStatement &s) { s.bind(1, id); });
    });
}

// Overwrites all four columns on every call: an absent argument replaces the stored value and does
// not mean that it is kept.
DataStatus NotesDatabase::setCalendarLink(const QString &id, const std::optional<QString> &eventId,
                                          const std::optional<QString> &eventTitle, const std::optional<QDateTime> &eventStart,
                                          const std::optional<QDateTime> &syncedAt) const
{
    auto &db = *m_shared->connection;
    return inTransaction<Done>(m_shared->lock, db, SqliteTransaction::Mode::Write, [&]() -> DataStatus {
        return runBound(db,
                        QStringLiteral("UPDATE note SET calendar_event_id = ?, event_title = ?,\n"
                                       "    event_start = ?, calendar_last_synced_at = ?, mirror_pending = 1\nWHERE id = ?"),
                        [&](SqliteStatement &s) {
                            s.bind(1, eventId);
                            s.bind(2, eventTitle);
                            s.bind(3, optionalDateText(eventStart));
                            s.bind(4, optionalDateText(syncedAt));
                            s.bind(5, id);
                        });
    });
}

// Makes each word a quoted prefix term; FTS5 requires terms set side by side to match together.
// The input budget Budget q3 gives "budget"* "q3"*. The quotes turn operators such as OR and NEAR
// into plain words, and a quote inside a word is doubled so that it cannot end the term.
QString NotesDatabase::matchPattern(const QString &query)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString text = query;
    // A NUL would end the pattern inside SQLite; it parts words as a blank
    // does, so "a\0b" looks for both words rather than one joined.
    text.replace(QChar(0), QLatin1Char(' '));
    QStringList terms;
    QSet<QString> seen;
    for (QString word : text.split(whitespace, Qt::SkipEmptyParts)) {
        // Every term must match anyway: a repeat only multiplies the work.
        const QString folded = word.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        // The limit counts different words. Those beyond it are ignored, so a very long query is
        // matched on its first words.
        if (terms.size() >= maxSearchTerms)
            break;
        word.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        terms.append(QLatin1Char('"') + word + QStringLiteral("\"*"));
    }
    return terms.join(QLatin1Char(' '));
}

DataResult<QList<NotesDatabase::SearchHit>> NotesDatabase::search(const QString &query) const
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return QList<SearchHit>{};
    const QString pattern = matchPattern(trimmed);
    // A query made only of NULs passes the first test, since trimmed keeps them, yet yields no
    // term.
    if (pattern.isEmpty())
        return QList<SearchHit>{};
    auto &db = *m_shared->connection;
    return inTransaction<QList<SearchHit>>(m_shared->lock, db, SqliteTransaction::Mode::Read, [&]() -> DataResult<QList<SearchHit>> {
        // Columns are numbered as in note_fts: 0 is note_id, 1 title, 2 summary, 3 body, 4 notes.
        // The bm25 weights follow the same order, so the title weighs ten times as much as the
        // body and note_id nothing. bm25 gives lower values to better matches, so ascending order
        // puts the best first. A change to the index columns has to be carried over to both sets
        // of numbers.
        auto stmt = db.prepare(QStringLiteral("SELECT note_id AS note_id,\n"
                                              "       snippet(note_fts, 2, :o, :c, :e, 12) AS s_summary,\n"
                                              "       snippet(note_fts, 3, :o, :c, :e, 12) AS s_body,\n"
                                              "       snippet(note_fts, 4, :o, :c, :e, 12) AS s_notes\n"
                                              "FROM note_fts\n"
                                              "WHERE note_fts MATCH :pattern\n"
                                              "ORDER BY ")
                               + QStringLiteral("bm25(note_fts, 0.0, 10.0, 5.0, 1.0, 1.0)"));
        if (!stmt)
            return stmt.error();
        SqliteStatement &s = stmt.value();
        // U+0002 and U+0003 are set around matched words and U+2026 where text is cut. The marks
        // stay in the snippet handed back to the caller.
        s.bind(":o", QString(QChar(0x0002)));
        s.bind(":c", QString(QChar(0x0003)));
        s.bind(":e", QString(QChar(0x2026)));
        s.bind(":pattern", pattern);
        QList<SearchHit> hits;
        SqliteStatement::Step step;
        while ((step = s.step()) == SqliteStatement::Step::Row) {
            SearchHit hit{s.text(0).value_or(QString()), std::nullopt};
            // snippet() returns text even for a column without a match, so the start mark decides:
            // summary first, then body, then notes. A note found by its title alone has no
            // snippet.
            for (int column = 1; column <= 3; ++column) {
                const auto text = s.text(column);
                if (text && text->contains(QChar(0x0002))) {
                    hit.snippet = text;
                    break;
                }
            }
            hits.append(hit);
        }
        if (step == SqliteStatement::Step::Failed)
            return s.lastError();
        return hits;
    });
}

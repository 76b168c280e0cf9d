/*
 * Exercises the SQLite layer below the notes store: schema creation and migration, the writes that
 * keep note, note_content and the full-text table note_fts in step, and search. The tests write
 * through NotesDatabase and then look at the same file with a second, raw SQLite connection, so
 * they see the stored text and not what the class reads back. Schema tests prepare a file by hand
 * before opening it. The last test goes one level lower and stops a running statement on a
 * SqliteConnection.
 */
#include "NoteData/NotesDatabase.h"
#include "NoteData/Sqlite.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QTimeZone>
#include <sqlite3.h>

namespace {

// The same two identifiers are written out as SQL literals in the migration test, so a change here
// has to be made there too.
const QString idA = QStringLiteral("11111111-1111-1111-1111-111111111111");
const QString idB = QStringLiteral("22222222-2222-2222-2222-222222222222");

// The default time carries 123 milliseconds so that a test can see whether the fraction survives
// storage. Title and duration are set, while the other fields keep their defaults.
NotesDatabase::NoteRow row(const QString &id, const QString &title, const QDateTime &savedAt = QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7, 123), QTimeZone::utc()))
{
    NotesDatabase::NoteRow r;
    r.id = id;
    r.savedAt = savedAt;
    r.title = title;
    r.duration = QStringLiteral("5 min");
    return r;
}

// Leaves the other content fields absent. Without user notes the row holds no content at all,
// which the upsert test uses to show that an absent value replaces a stored one.
NotesDatabase::ContentRow content(const QString &id, std::optional<QString> userNotes = std::nullopt)
{
    return NotesDatabase::ContentRow{id, std::nullopt, std::nullopt, std::nullopt, std::move(userNotes)};
}

// Reads one value with the C API directly, to see what is really stored.
QString scalar(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    QString out = QStringLiteral("<error>");
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        out = sqlite3_step(stmt) == SQLITE_ROW ? (sqlite3_column_type(stmt, 0) == SQLITE_NULL ? QStringLiteral("NULL")
                                                      : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))))
                                               : QStringLiteral("<none>");
    }
    // The statement has to go before the connection, since sqlite3_close() refuses to close while
    // a statement is still open. Finalizing a null statement does nothing, so the failed case
    // needs no branch.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// ASSERT_EQ needs a function that returns void. A failure leaves this helper, while the calling
// test carries on with its next line.
void execute(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char *message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_close(db);
}

} // namespace

class NotesDatabaseTest : public TempDirTest
{
protected:
    QString path() const { return tempFile(QStringLiteral("notes.sqlite")); }
    // Each call opens the same path, so a test reopens the database by letting the first object go
    // out of scope and calling this again.
    NotesDatabase openDb()
    {
        auto db = NotesDatabase::open(path());
        EXPECT_TRUE(db.ok()) << db.error().description.toStdString();
        return db.value();
    }
};

TEST_F(NotesDatabaseTest, NewFileGetsTheSchemaAndReopeningRunsNoMigration)
{
    {
        // The inner scope closes this connection, which makes the later openDb() a true reopening
        // of an existing file.
        NotesDatabase db = openDb();
        EXPECT_EQ(db.appliedMigrations().value(), (QStringList{QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3"), QStringLiteral("v4")}));
    }
    // The names are filtered because an fts5 table brings shadow tables of its own into
    // sqlite_master. The inner ORDER BY gives group_concat a fixed order to compare with.
    EXPECT_EQ(scalar(path(), "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE name IN ('note','note_content','note_fts','note_on_saved_at') ORDER BY name)"),
              QStringLiteral("note,note_content,note_fts,note_on_saved_at"));
    execute(path(), "CREATE TABLE marker (x)");
    NotesDatabase again = openDb();
    EXPECT_EQ(again.appliedMigrations().value().size(), 4);
    EXPECT_EQ(scalar(path(), "PRAGMA journal_mode"), QStringLiteral("wal"));
    // The -wal file is there because a connection is still open; SQLite removes it when the last
    // one closes cleanly. It holds recent note text just as the main file does, so its read
    // permissions are checked as well.
    ASSERT_TRUE(QFileInfo::exists(path() + QStringLiteral("-wal")));
    for (const QString &file : {path(), QString(path() + QStringLiteral("-wal"))})
        EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions()) << file.toStdString();
}

TEST_F(NotesDatabaseTest, VersionOneFileIsMigrated)
{
    // The file claims "v1" alone, so the three later migrations have to run on it. Its index has
    // no notes column and its content table no summary_markdown, which means old rows must be
    // indexed anew from what the two tables hold.
    execute(path(), R"(
        CREATE TABLE schema_migration (identifier TEXT NOT NULL PRIMARY KEY);
        CREATE TABLE note (id TEXT PRIMARY KEY, saved_at DATETIME NOT NULL, title TEXT NOT NULL, duration TEXT,
            summary_preview TEXT, starred BOOLEAN NOT NULL DEFAULT 0, tags_json TEXT, calendar_event_id TEXT,
            event_title TEXT, event_start DATETIME, calendar_last_synced_at DATETIME, session_dir TEXT,
            schema_version INTEGER NOT NULL DEFAULT 3);
        CREATE INDEX note_on_saved_at ON note(saved_at);
        CREATE TABLE note_content (id TEXT PRIMARY KEY REFERENCES note(id) ON DELETE CASCADE, transcript_json TEXT,
            summary_sections_json TEXT, user_notes TEXT);
        CREATE VIRTUAL TABLE note_fts USING fts5(note_id UNINDEXED, title, summary, body, tokenize = 'unicode61');
        INSERT INTO schema_migration VALUES ('v1');
        INSERT INTO note (id, saved_at, title, summary_preview) VALUES
            ('11111111-1111-1111-1111-111111111111', '2025-03-14 09:05:07.000', 'Budget review', 'Numbers'),
            ('22222222-2222-2222-2222-222222222222', '2025-03-13 09:05:07.000', 'No content', NULL);
        INSERT INTO note_content VALUES ('11111111-1111-1111-1111-111111111111',
            '[{"speaker":"me","text":"hello there","start_ms":0,"end_ms":1},{"speaker":"them","text":"general kenobi","start_ms":1,"end_ms":2}]',
            '[{"id":"33333333-3333-3333-3333-333333333333","title":"A","bullets":["x"]}]', 'my notes');
    )");
    NotesDatabase db = openDb();
    EXPECT_EQ(db.appliedMigrations().value().size(), 4);
    // Transcript texts are joined with blanks into the body, and the user notes get their own
    // column. In SQL a null operand makes the whole "||" expression null, so the second result
    // also shows that missing content is indexed as empty text.
    EXPECT_EQ(scalar(path(), "SELECT body || '|' || notes || '|' || summary FROM note_fts WHERE note_id = '11111111-1111-1111-1111-111111111111'"),
              QStringLiteral("hello there general kenobi|my notes|Numbers"));
    EXPECT_EQ(scalar(path(), "SELECT body || '|' || notes || '|' || summary FROM note_fts WHERE note_id = '22222222-2222-2222-2222-222222222222'"),
              QStringLiteral("||"));
    const auto c = db.contentRow(idA).value();
    ASSERT_TRUE(c.has_value());
    // The migration adds the Markdown column without filling it. The row is reported as missing
    // its Markdown instead, and the second note is not counted because it has no content row.
    EXPECT_FALSE(c->summaryMarkdown.has_value());
    EXPECT_EQ(db.rowsMissingSummaryMarkdown().value().size(), 1);
    EXPECT_EQ(db.search(QStringLiteral("kenobi")).value().size(), 1);
}

TEST_F(NotesDatabaseTest, UpsertLiteUpdatesAndDeleteKeepTheThreeTablesInStep)
{
    NotesDatabase db = openDb();
    auto first = row(idA, QStringLiteral("First"));
    // This is the date CalendarLink::distantFuture() stands at, so the row has to accept a year as
    // far off as 4001.
    first.eventStart = QDateTime(QDate(4001, 1, 1), QTime(0, 0), QTimeZone::utc());
    ASSERT_TRUE(db.upsert(first, content(idA, QStringLiteral("notes")), QStringLiteral("body one")).ok());
    auto second = row(idA, QStringLiteral("Second"));
    // The second save of the same identifier carries neither duration nor user notes. Both must
    // read NULL afterwards: an upsert replaces the row and does not merge it with the old one.
    second.duration.reset();
    ASSERT_TRUE(db.upsert(second, content(idA), QStringLiteral("body two")).ok());

    EXPECT_EQ(scalar(path(), "SELECT COUNT(*) FROM note"), QStringLiteral("1"));
    EXPECT_EQ(scalar(path(), "SELECT COUNT(*) FROM note_content"), QStringLiteral("1"));
    // The expected text is the count 1, then the title, then the body. An fts5 table enforces no
    // unique note_id, so the old entry has to be removed by the code or the count would be 2.
    EXPECT_EQ(scalar(path(), "SELECT COUNT(*) || title || body FROM note_fts"), QStringLiteral("1Secondbody two"));
    EXPECT_EQ(scalar(path(), "SELECT duration FROM note"), QStringLiteral("NULL"));
    EXPECT_EQ(scalar(path(), "SELECT user_notes FROM note_content"), QStringLiteral("NULL"));
    // Times are stored as UTC text of fixed width down to the millisecond, so sorting the text
    // sorts by time.
    EXPECT_EQ(scalar(path(), "SELECT saved_at FROM note"), QStringLiteral("2025-03-14 09:05:07.123"));
    EXPECT_EQ(scalar(path(), "SELECT schema_version FROM note"), QStringLiteral("3"));

    const auto rows = db.allNoteRows().value();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].savedAt, second.savedAt);
    EXPECT_EQ(rows[0].savedAt.toMSecsSinceEpoch() % 1000, 123);

    ASSERT_TRUE(db.setTitle(QStringLiteral("Renamed"), idA).ok());
    EXPECT_EQ(scalar(path(), "SELECT title FROM note"), QStringLiteral("Renamed"));
    EXPECT_EQ(scalar(path(), "SELECT title FROM note_fts"), QStringLiteral("Renamed"));
    ASSERT_TRUE(db.setStarred(true, idA).ok());
    EXPECT_EQ(scalar(path(), "SELECT starred FROM note"), QStringLiteral("1"));
    // Berlin is two hours ahead of UTC on 1 April, so 15:00 is stored as 13:00. The comparison
    // with the read value still holds because QDateTime compares instants and not wall-clock
    // times.
    const QDateTime start(QDate(2025, 4, 1), QTime(15, 0), QTimeZone(QByteArrayLiteral("Europe/Berlin")));
    ASSERT_TRUE(db.setCalendarLink(idA, QStringLiteral("evt"), QStringLiteral("Standup"), start, std::nullopt).ok());
    EXPECT_EQ(scalar(path(), "SELECT event_start FROM note"), QStringLiteral("2025-04-01 13:00:00.000"));
    EXPECT_EQ(db.allNoteRows().value()[0].eventStart, start);
    ASSERT_TRUE(db.setSummaryMarkdown(QStringLiteral("## S"), idA).ok());
    // Saving the Markdown alone leaves the indexed body as the last upsert wrote it.
    EXPECT_EQ(scalar(path(), "SELECT body FROM note_fts"), QStringLiteral("body two"));
    // Unknown identifiers change nothing and succeed.
    EXPECT_TRUE(db.setStarred(false, idB).ok());
    EXPECT_TRUE(db.deleteNote(idB).ok());

    ASSERT_TRUE(db.deleteNote(idA).ok());
    // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
    EXPECT_EQ(scalar(path(), "SELECT (SELECT COUNT(*) FROM note) + (SELECT COUNT(*) FROM note_content) + (SELECT COUNT(*) FROM note_fts)"),
              QStringLiteral("0"));
}

TEST_F(NotesDatabaseTest, SearchRanksTitlesFirstWithSnippetsAndQuotesUserText)
{
    NotesDatabase db = openDb();
    // This note has the word in its body and its notes but not in its title; the next one has it
    // in the title alone. That sets up the ranking check.
    auto bodyOnly = row(idA, QStringLiteral("Weekly"));
    ASSERT_TRUE(db.upsert(bodyOnly, content(idA, QStringLiteral("we spoke about the budget in notes")),
                          QStringLiteral("the budget was approved after a long talk")).ok());
    ASSERT_TRUE(db.upsert(row(idB, QStringLiteral("Budget planning")), content(idB), QStringLiteral("nothing here")).ok());
    const QString idC = QStringLiteral("33333333-3333-3333-3333-333333333333");
    ASSERT_TRUE(db.upsert(row(idC, QStringLiteral("Résumé review")), content(idC, QStringLiteral("a resume \"draft\"")), QString()).ok());

    // The blanks around the input are dropped and "budg" matches as the beginning of a word. The
    // title hit comes first and has no snippet; the body hit has one.
    const auto hits = db.search(QStringLiteral(" budg ")).value();
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0].noteId, idB);
    EXPECT_FALSE(hits[0].snippet.has_value());
    EXPECT_EQ(hits[1].noteId, idA);
    ASSERT_TRUE(hits[1].snippet.has_value());
    // The characters U+0002 and U+0003 enclose the matched word in a snippet, so the caller can
    // highlight it without parsing markup.
    EXPECT_TRUE(hits[1].snippet->contains(QStringLiteral("\u0002budget\u0003 was")));

    struct Case { const char *query; int count; };
    // Words are joined by "and": no note has both "budget" and "resume". Case and accents are
    // ignored. Quotes, OR and NEAR( are what FTS5 would read as query syntax, so they must arrive
    // as plain words and give an empty result, not an error.
    const Case cases[] = {{"resume", 1}, {"résumé", 1}, {"RESUME draft", 1}, {"budget resume", 0},
                          {"\"draft", 1}, {"a\"b OR c", 0}, {"NEAR(", 0}, {"   ", 0}, {"", 0}};
    for (const Case &c : cases) {
        const auto result = db.search(QString::fromUtf8(c.query));
        ASSERT_TRUE(result.ok()) << c.query << ": " << result.error().description.toStdString();
        EXPECT_EQ(result->size(), c.count) << c.query;
    }
    // Each word becomes a quoted prefix term, with a quote inside it doubled. A tab and the em
    // space U+2003 part words as a blank does.
    EXPECT_EQ(NotesDatabase::matchPattern(QStringLiteral("bud\"get\tplan\u2003x")), QStringLiteral("\"bud\"\"get\"* \"plan\"* \"x\"*"));
    EXPECT_EQ(NotesDatabase::matchPattern(QStringLiteral(" \n ")), QString());

    // A NUL parts two words as a blank does (SQLite would end the pattern there).
    const auto parted = db.search(QStringLiteral("budget") + QChar(0) + QStringLiteral("approved")).value();
    ASSERT_EQ(parted.size(), 1);
    EXPECT_EQ(parted[0].noteId, idA);
    EXPECT_EQ(NotesDatabase::matchPattern(QStringLiteral("tok1") + QChar(0) + QStringLiteral("said")),
              QStringLiteral("\"tok1\"* \"said\"*"));

    // Repeats and a flood of words still find what the plain words find, in the same order.
    QStringList repeats;
    // The hundred words differ in case alone, so they must fold into one search term.
    for (int i = 0; i < 100; ++i)
        repeats.append(i % 2 ? QStringLiteral("BUDGET") : QStringLiteral("budget"));
    {
        const auto same = db.search(repeats.join(QLatin1Char(' '))).value();
        ASSERT_EQ(same.size(), 2);
        EXPECT_EQ(same[0].noteId, idB);
        EXPECT_EQ(same[1].noteId, idA);
    }
    EXPECT_EQ(NotesDatabase::matchPattern(repeats.join(QLatin1Char(' '))), QStringLiteral("\"budget\"*"));
    QStringList many;
    // The 500 words are distinct, so removing repeats does not shorten them. Each term ends in one
    // star, which makes the number of stars the number of terms kept.
    for (int i = 0; i < 500; ++i)
        many.append(QStringLiteral("w%1").arg(i));
    EXPECT_EQ(NotesDatabase::matchPattern(many.join(QLatin1Char(' '))).count(QLatin1Char('*')), NotesDatabase::maxSearchTerms);
}

TEST_F(NotesDatabaseTest, FileThatIsNotADatabaseFailsToOpen)
{
    // SQLite reads the file lazily, so opening the handle alone would not notice that the header
    // is wrong. open() has to touch the content to fail here.
    writeFile(QStringLiteral("notes.sqlite"), QByteArray(4096, 'x'));
    const auto db = NotesDatabase::open(path());
    ASSERT_FALSE(db.ok());
    EXPECT_FALSE(db.error().description.isEmpty());
}

// A long statement stops when the check says so, and the connection works on after it.
TEST_F(NotesDatabaseTest, InterruptCheckStopsARunningStatement)
{
    auto db = SqliteConnection::open(tempFile(QStringLiteral("interrupt.sqlite"))).value();
    int asked = 0;
    // The check answers false twice and true the third time, so the statement must end after
    // exactly three questions.
    db->setInterruptCheck(100, [&] { return ++asked >= 3; });
    // The recursion has no end condition, so this statement would run forever if the check were
    // not obeyed.
    auto endless = db->prepare(QStringLiteral("WITH RECURSIVE c(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM c) "
                                              "SELECT count(*) FROM c"));
    ASSERT_TRUE(endless);
    EXPECT_EQ(endless.value().step(), SqliteStatement::Step::Failed);
    EXPECT_EQ(asked, 3);

    // An empty check switches the questions off again; the counter staying at 3 below shows it.
    db->setInterruptCheck(0, {});
    auto one = db->prepare(QStringLiteral("SELECT 1"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one.value().step(), SqliteStatement::Step::Row);
    EXPECT_EQ(asked, 3);
}

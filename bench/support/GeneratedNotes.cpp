/*
 * Builds a SQLite database of synthetic notes in the temporary folder and reuses it on later runs.
 * ensureDatabase() returns at once when a marker file exists. Otherwise it fills the base size
 * note by note through makeNote(), or copies the base database and lets repeatNotes() multiply its
 * rows inside SQL. All wording and lengths come from one seeded generator passed down by
 * reference, so adding or moving a single draw changes every note after it.
 */
#include "GeneratedNotes.h"

#include "NoteData/NoteSummary.h"
#include "NoteData/NotesDatabase.h"
#include "NoteData/NotesStore.h"
#include "NoteData/Sqlite.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

namespace GeneratedNotes {
namespace {

const QStringList &vocabulary()
{
    // The compiler joins these literals into one, so each but the last ends in a space; without it
    // two words would fuse across the break.
    static const QStringList words = QStringLiteral(
        "we need to ship the release by friday and the budget review is next week so please send the numbers "
        "before our sync customer feedback roadmap hiring design api latency dashboard onboarding metrics "
        "pricing contract renewal timeline risk owner follow up action item decision migration backlog")
                                         .split(QLatin1Char(' '));
    return words;
}

QString sentence(QRandomGenerator &rng, int words)
{
    QStringList out;
    for (int i = 0; i < words; ++i)
        out.append(vocabulary().at(int(rng.bounded(vocabulary().size()))));
    return out.join(QLatin1Char(' '));
}

// One line every ~8 seconds, 6 to 16 words each.
QList<Segment> transcript(QRandomGenerator &rng)
{
    const int lines = 40 + int(rng.bounded(220));
    QList<Segment> segments;
    qint64 t = 0;
    for (int i = 0; i < lines; ++i) {
        // 3,000 to 11,999 ms, 7.5 s on average. Each line starts where the previous one ended, so
        // 40 lines last about 5 minutes.
        const qint64 length = 3000 + rng.bounded(9000);
        segments.append({i % 2 ? Speaker::them : Speaker::me, sentence(rng, 6 + int(rng.bounded(10))), t, t + length});
        t += length;
    }
    return segments;
}

} // namespace

Sample::Note makeNote(QRandomGenerator &rng, int i)
{
    Sample::Note n;
    n.id = QUuid::createUuid();
    n.title = QStringLiteral("Meeting %1 ").arg(i) + sentence(rng, 3);
    // Note i is i hours old, so the base notes cover hours 0 to 9,999 before now; repeatNotes()
    // shifts its copies by that span.
    n.savedAt = QDateTime::currentDateTimeUtc().addSecs(-qint64(i) * 3600);
    n.duration = QStringLiteral("%1 min").arg(10 + rng.bounded(50));
    n.transcript = transcript(rng);
    // Hits i = 7, 2007, 4007, 6007 and 8007: five of the 10,000 base notes, a known count for a
    // rare-word search.
    if (i % 2000 == 7)
        (*n.transcript)[3].text += QStringLiteral(" zanzibar");
    n.summaryMarkdown = QStringLiteral("## Decisions\n- ") + sentence(rng, 10) + QStringLiteral("\n## Actions\n- ") + sentence(rng, 10);
    n.summarySections = NoteSummary::sectionsFromMarkdown(*n.summaryMarkdown);
    n.summary = summaryPreview(*n.summaryMarkdown);
    n.userNotes = sentence(rng, 40);
    return n;
}

QDir benchFolder(int count)
{
    // Only the count tells folders apart, so a changed generator keeps reading the old data until
    // the folder is removed or the name changes.
    const QString name = count == noteCount ? QStringLiteral("velmora-notedata-bench-v1")
                                            : QStringLiteral("velmora-notedata-bench-v1-%1").arg(count);
    return QDir(QDir::temp().filePath(name));
}

namespace {

QStringList columnsOf(SqliteConnection &db, const QString &table)
{
    QStringList columns;
    auto info = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    info.value().bind(1, table);
    while (info.value().step() == SqliteStatement::Step::Row)
        columns.append(info.value().text(0).value_or(QString()));
    return columns;
}

// Copies of the base notes with new ids, copy k older by k times the base's span.
void repeatNotes(const QString &path, int copies)
{
    auto db = SqliteConnection::open(path).value();
    // One transaction spans all the inserts, sparing a commit for each statement.
    SqliteTransaction tx(*db, SqliteTransaction::Mode::Write);
    (void)db->execute(QStringLiteral("CREATE TEMP TABLE copies(k INTEGER PRIMARY KEY)"));
    auto fill = db->prepare(QStringLiteral("WITH RECURSIVE c(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM c WHERE k < ?1) "
                                           "INSERT INTO copies SELECT k FROM c"));
    fill.value().bind(1, qint64(copies));
    (void)fill.value().step();
    (void)db->execute(QStringLiteral(
        "CREATE TEMP TABLE idmap AS SELECT n.id AS old, c.k AS k, upper(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || "
        "substr(hex(randomblob(2)), 2) || '-A' || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6))) AS new "
        "FROM note n, copies c"));
    (void)db->execute(QStringLiteral("CREATE INDEX temp.idmap_old ON idmap(old)"));
    // idmap pairs each base note with each copy number and stores the new id once. All three
    // tables take the id from there; calling randomblob() in each insert would give a copy's rows
    // different ids.
    QStringList noteColumns = columnsOf(*db, QStringLiteral("note"));
    QStringList noteValues;
    // Every column is copied as it is except the id and the date. Copy 2 gets '-20000 hours',
    // which places it wholly before copy 1.
    for (const QString &c : noteColumns)
        noteValues.append(c == QLatin1String("id")         ? QStringLiteral("m.new")
                          : c == QLatin1String("saved_at") ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', n.saved_at, "
                                                                            "printf('-%d hours', %1 * m.k))").arg(noteCount)
                                                           : QStringLiteral("n.") + c);
    (void)db->execute(QStringLiteral("INSERT INTO note (%1) SELECT %2 FROM idmap m JOIN note n ON n.id = m.old")
                          .arg(noteColumns.join(QLatin1Char(',')), noteValues.join(QLatin1Char(','))));
    QStringList contentColumns = columnsOf(*db, QStringLiteral("note_content"));
    QStringList contentValues;
    for (const QString &c : contentColumns)
        contentValues.append(c == QLatin1String("id") ? QStringLiteral("m.new") : QStringLiteral("x.") + c);
    (void)db->execute(QStringLiteral("INSERT INTO note_content (%1) SELECT %2 FROM idmap m JOIN note_content x ON x.id = m.old")
                          .arg(contentColumns.join(QLatin1Char(',')), contentValues.join(QLatin1Char(','))));
    (void)db->execute(QStringLiteral("INSERT INTO note_fts (note_id, title, summary, body, notes) "
                                     "SELECT m.new, f.title, f.summary, f.body, f.notes FROM note_fts f JOIN idmap m ON m.old = f.note_id"));
    (void)db->execute(QStringLiteral("INSERT INTO note_fts (note_fts) VALUES ('optimize')"));
    (void)tx.commit();
}

} // namespace

QString ensureDatabase(int count)
{
    QDir dir = benchFolder(count);
    const QString ready = dir.filePath(QStringLiteral("ready"));
    const QString db = dir.filePath(QStringLiteral("data/notes.sqlite"));
    // The marker is tested rather than the database, which already exists while a build is still
    // under way.
    if (QFile::exists(ready))
        return db;
    // Clears what an interrupted build left; VACUUM INTO also refuses a target that already holds
    // data.
    dir.removeRecursively();
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    if (count == noteCount) {
        auto database = NotesDatabase::open(db);
        // The fixed seed repeats the same text in every build; ids and dates still differ, as they
        // come from createUuid() and the clock.
        QRandomGenerator rng(42);
        for (int i = 0; i < noteCount; ++i) {
            const auto rows = NotesStore::databaseRows(makeNote(rng, i));
            (void)database.value().upsert(rows.note, rows.content, rows.body);
        }
    } else {
        // Recurses one level at most, since noteCount itself takes the branch above.
        const QString base = ensureDatabase(noteCount);
        auto source = SqliteConnection::open(base).value();
        auto copy = source->prepare(QStringLiteral("VACUUM INTO ?1"));
        copy.value().bind(1, db);
        (void)copy.value().step();
        // Expects count to be a multiple of noteCount, at least twice it: 50,000 gives 5 - 1 = 4
        // copies beside the base notes.
        repeatNotes(db, count / noteCount - 1);
    }
    // Creates the empty marker and closes it at once. It has to stay the last step, as its
    // presence ends later calls early.
    QFile(ready).open(QIODevice::WriteOnly);
    return db;
}

} // namespace GeneratedNotes

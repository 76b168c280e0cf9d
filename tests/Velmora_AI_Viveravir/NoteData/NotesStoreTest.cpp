/*
 * Tests NotesStore as a whole, over its two kinds of storage: the SQLite database and a note.json
 * in each note's session folder. A change goes from the in-memory list to the database and then to
 * the file, and the tests break one of these at a time to see what the others keep. The list holds
 * lite notes; hydrateNote() loads the content and finishes the transcript in the background.
 * Opening a store imports, repairs and tidies what it finds, so a restart is played by destroying
 * one store and opening another on the same folder. Damage is done from outside, by raw SQL or by
 * writing files.
 */
#include "LogCapture.h"
#include "NoteData/LegacyNoteImport.h"
#include "NoteData/NoteFileMirror.h"
#include "NoteData/NoteOnDisk.h"
#include "NoteData/NotesListModel.h"
#include "NoteData/NotesStore.h"
#include "NoteData/Session.h"
#include "Foundation/UserDefaults.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <memory>
#include <sqlite3.h>
#include <atomic>
#include <thread>

namespace {

// Changes the database behind the store's back, over a connection of its own. The check is an
// EXPECT so that the message is freed and the connection closed after a failure as well.
void sql(const QString &path, const char *text)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char *message = nullptr;
    const int rc = sqlite3_exec(db, text, nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// A fixed transcript that tests save and later compare with as a whole. The word "approve" occurs
// in it and in no title or summary here, so finding it proves that the transcript is indexed.
QList<Segment> segments()
{
    return {{Speaker::me, QStringLiteral("we approve the budget"), 0, 1500}, {Speaker::them, QStringLiteral("agreed"), 1500, 3000}};
}

} // namespace

class NotesStoreTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
    }

    QString dataFolder() const { return tempFile(QStringLiteral("data")); }
    QString dbPath() const { return dataFolder() + QStringLiteral("/notes.sqlite"); }
    QString trash() const { return tempFile(QStringLiteral("Trash")); }

    // Makes a new store on the same data folder, Trash and defaults. The clock is read through
    // m_now, so a test can move time while a store is open. Locale and time zone are fixed so that
    // results do not depend on the machine.
    std::unique_ptr<NotesStore> open()
    {
        return std::make_unique<NotesStore>(NotesStore::Locations{dataFolder(), trash()}, *m_defaults, [this] { return m_now; },
                                            DateContext{QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()});
    }

    // Reads the file as it is on disk at this moment. The note must have a session folder, since
    // the optional is dereferenced unchecked.
    QJsonObject noteJson(const Sample::Note &n) const
    {
        return QJsonDocument::fromJson(readFile(*n.sessionDirectory + QStringLiteral("/note.json"))).object();
    }

    // A note.json written straight into a new session folder, as an older version left it.
    QString writeNoteFileOnDisk(const QUuid &id, const QString &title, const QDateTime &savedAt)
    {
        auto session = Session::create(savedAt, Session::rootDirectory(dataFolder()));
        EXPECT_TRUE(session.ok());
        Sample::Note n;
        n.id = id;
        n.title = title;
        n.savedAt = savedAt;
        n.userNotes = QStringLiteral("notes of ") + title;
        // Sections are given but no Markdown, which is the state the import has to complete by
        // building the Markdown from them.
        n.summarySections = QList<NoteSummary::Section>{{QUuid::createUuid(), QStringLiteral("S"), {QStringLiteral("b")}}};
        writeFile(QStringLiteral("data/sessions/%1/note.json").arg(session->id), NoteOnDisk(n).encoded());
        return session->directory;
    }

    // The quarter second is deliberate material for the tests: note.json cuts times to whole
    // seconds, while the last-opened memory keeps the fraction.
    QDateTime m_now = QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7, 250), QTimeZone::utc());
    std::unique_ptr<UserDefaults> m_defaults;
};

TEST_F(NotesStoreTest, QuickNoteTitlesAndLiteListing)
{
    struct Case { QString text; QString title; };
    const QString sixty(60, QLatin1Char('a'));
    // The title is the first line, trimmed, with a limit of 60 characters. Exactly 60 stay as they
    // are and 61 get an ellipsis. In the last row the first 60 characters end in a blank, which is
    // dropped before the ellipsis, leaving 59.
    const Case cases[] = {
        {QStringLiteral("  \tFirst line  \nsecond line\n"), QStringLiteral("First line")},
        {sixty, sixty},
        {sixty + QStringLiteral("b"), sixty + QChar(0x2026)},
        {QString(59, QLatin1Char('a')) + QStringLiteral(" b c"), QString(59, QLatin1Char('a')) + QChar(0x2026)},
    };
    auto store = open();
    for (const Case &c : cases) {
        const auto id = store->addQuickNote(c.text);
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(store->notes().first().title, c.title);
    }
    EXPECT_EQ(store->notesModel()->rowCount(), 4);

    // New notes go on top, so the note added first is the last in the list.
    const QUuid first = store->notes().last().id;
    const Sample::Note listed = store->notes().last();
    // Saving leaves a lite note in the list: the text typed a moment ago is in the file and the
    // database but not in memory.
    EXPECT_FALSE(listed.userNotes.has_value());
    ASSERT_TRUE(listed.sessionDirectory.has_value());
    // The outer blanks and line breaks are trimmed, while the two blanks before the inner line
    // break stay.
    EXPECT_EQ(noteJson(listed).value(QStringLiteral("user_notes")).toString(), QStringLiteral("First line  \nsecond line"));
    EXPECT_EQ(noteJson(listed).value(QStringLiteral("saved_at")).toString(), QStringLiteral("2025-03-14T09:05:07Z"));
    // Four quick notes in one second: four folders.
    EXPECT_EQ(QDir(store->sessionsRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 4);

    store->hydrateNote(first);
    // The user notes are there as soon as hydrateNote() returns; it is the transcript that needs
    // waitForBackgroundWork().
    EXPECT_EQ(store->notes().last().userNotes, QStringLiteral("First line  \nsecond line"));

    const int folders = int(QDir(store->sessionsRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    // Blank text is refused before a session folder is made, so the number of folders stays the
    // same.
    EXPECT_FALSE(store->addQuickNote(QStringLiteral(" \n\t ")).has_value());
    EXPECT_EQ(QDir(store->sessionsRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), folders);
}

TEST_F(NotesStoreTest, AQuickNoteWaitsOutAnotherProgramsLockOrIsRefusedWhole)
{
    // Another program holds the database's write lock, as a backup tool does.
    auto holdLock = [this](std::atomic<bool> &locked, std::function<bool()> release) {
        return std::thread([this, &locked, release] {
            sqlite3 *db = nullptr;
            sqlite3_open(dbPath().toUtf8().constData(), &db);
            // In WAL mode this keeps other writers out while readers go on, so a store can still
            // list its notes but not save.
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            // Raised after the lock is taken. The test spins on this flag, so the save below
            // cannot slip in ahead of the lock.
            locked = true;
            while (!release())
                std::this_thread::yield();
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
    };
    {
        auto store = open();
        std::atomic<bool> locked = false;
        // The lock goes away by itself after about 100 ms. The store's normal busy timeout has to
        // outlast that for the save to succeed.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        std::thread other = holdLock(locked, [until] { return std::chrono::steady_clock::now() >= until; });
        while (!locked)
            std::this_thread::yield();
        DataError error;
        const auto id = store->addQuickNote(QStringLiteral("Call the printer shop"), &error);
        other.join();
        ASSERT_TRUE(id.has_value()) << error.description.toStdString();
        EXPECT_EQ(store->search(QStringLiteral("printer")).size(), 1) << "the note is searchable at once";
    }
    {
        NotesStore::Locations locations{dataFolder(), trash()};
        // With a timeout of 1 ms the save gives up almost at once. It has to, because the other
        // thread lets go of the lock after addQuickNote() has returned.
        locations.databaseBusyTimeoutMs = 1;
        NotesStore store(locations, *m_defaults, [this] { return m_now; }, DateContext{QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()});
        // The store is opened and counted before the lock is taken, so that the lock meets the
        // save and not the start.
        const int notes = int(store.notes().size());
        const int folders = int(QDir(store.sessionsRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
        std::atomic<bool> locked = false, done = false;
        std::thread other = holdLock(locked, [&done] { return done.load(); });
        while (!locked)
            std::this_thread::yield();
        DataError error;
        EXPECT_FALSE(store.addQuickNote(QStringLiteral("Lost in the lock"), &error).has_value()) << "a failed save is reported";
        done = true;
        other.join();
        EXPECT_FALSE(error.description.isEmpty());
        EXPECT_EQ(store.notes().size(), notes) << "no note that search cannot find";
        // A refused note must not leave its session folder behind, and the list and the folders
        // stay in step with the database.
        EXPECT_EQ(QDir(store.sessionsRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), folders);
    }
}

TEST_F(NotesStoreTest, LiteNotesNeverWipeStoredContent)
{
    auto store = open();
    const QUuid id = *store->addQuickNote(QStringLiteral("Budget sync"));
    (void)store->updateTranscript(id, segments());
    (void)store->applySummary(id, QStringLiteral("  Budget review "), QStringLiteral("## Decisions\n- Ship **Friday**"), QStringLiteral("Untitled meeting"));
    // From here the list no longer holds the content. A save that wrote the list's note as it is
    // would store the transcript and summary as absent.
    store->dehydrateNote(id);
    ASSERT_FALSE(store->notes().first().transcript.has_value());

    (void)store->setUserNotes(id, QStringLiteral("typed later"));
    // The notes were set on a lite note, so the store had to read the rest from the database and
    // add the new text to it before saving.
    EXPECT_EQ(store->notes().first().title, QStringLiteral("Budget review"));
    EXPECT_EQ(store->notes().first().summary, QStringLiteral("Ship Friday")); // a stored summary keeps the preview

    const QJsonObject file = noteJson(store->notes().first());
    // The file is checked for the fields that the last change did not touch; these are what a
    // careless save would lose.
    EXPECT_EQ(file.value(QStringLiteral("transcript")).toArray().size(), 2);
    EXPECT_EQ(file.value(QStringLiteral("summary_markdown")).toString(), QStringLiteral("## Decisions\n- Ship **Friday**"));
    EXPECT_EQ(file.value(QStringLiteral("user_notes")).toString(), QStringLiteral("typed later"));

    // The old store has to go first. In "store = open()" the new store is built before the
    // assignment destroys the old one, so two would be at work on the same files.
    store.reset();
    store = open();
    store->hydrateNote(id);
    // The transcript is decoded in the background; comparing it before this call would race with
    // that work.
    store->waitForBackgroundWork();
    const Sample::Note n = store->notes().first();
    EXPECT_EQ(n.transcript, segments());
    EXPECT_EQ(n.summarySections->first().title, QStringLiteral("Decisions"));
    EXPECT_EQ(n.userNotes, QStringLiteral("typed later"));
    // A word from the Markdown summary is found by its beginning, and below a word from the
    // transcript.
    const auto found = store->search(QStringLiteral("frid"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].note.id, id);
    EXPECT_EQ(store->search(QStringLiteral("approve")).size(), 1);
    EXPECT_TRUE(store->search(QStringLiteral("   ")).isEmpty());

    // An empty segment list stores the transcript as absent.
    (void)store->updateTranscript(id, {});
    EXPECT_FALSE(noteJson(store->notes().first()).contains(QStringLiteral("transcript")));
}

TEST_F(NotesStoreTest, FailedContentReadAbortsTheSave)
{
    auto store = open();
    const QUuid id = *store->addQuickNote(QStringLiteral("Keep me"));
    // Taken as raw bytes, so that the final comparison notices even a rewrite with the same
    // content.
    const QByteArray before = readFile(*store->notes().first().sessionDirectory + QStringLiteral("/note.json"));
    // With the table renamed, the existing content can no longer be read. The store cannot tell
    // what it would overwrite and has to give up the save.
    sql(dbPath(), "ALTER TABLE note_content RENAME TO note_content_gone");

    LogCapture log;
    (void)store->setUserNotes(id, QStringLiteral("new text"));
    // The list keeps the typed text although nothing was stored, so it is still there for the user
    // in this run.
    EXPECT_EQ(store->notes().first().userNotes, QStringLiteral("new text"));
    EXPECT_EQ(log.matching(QStringLiteral("[NotesStore] content read failed for ") + uuidText(id) + QStringLiteral(": ")).size(), 1);
    EXPECT_EQ(log.matching(QStringLiteral("[NotesStore] persist ABORTED for ") + uuidText(id)
                           + QStringLiteral(" — could not read existing content to preserve")).size(), 1);
    EXPECT_EQ(readFile(*store->notes().first().sessionDirectory + QStringLiteral("/note.json")), before);
}

TEST_F(NotesStoreTest, SummaryTitlesAndPreviews)
{
    struct Case { const char *current; const char *summaryTitle; const char *expected; };
    // The note itself is titled "Quick", and "current" is what the caller passes as the present
    // title. The summary's title is taken when "current" is empty or the placeholder and the new
    // title is neither blank nor the placeholder; otherwise "Quick" stays.
    const Case cases[] = {{"Untitled meeting", " Planning ", "Planning"}, {"", "Planning", "Planning"},
                          {"My title", "Planning", "Quick"}, {"Untitled meeting", "Untitled meeting", "Quick"},
                          {"Untitled meeting", "  ", "Quick"}};
    // The rounds share one data folder, so notes pile up. Looking at first() works because the
    // newest is on top.
    for (const Case &c : cases) {
        auto store = open();
        const QUuid id = *store->addQuickNote(QStringLiteral("Quick"));
        (void)store->applySummary(id, QString::fromUtf8(c.summaryTitle), QStringLiteral("- point"), QString::fromUtf8(c.current));
        EXPECT_EQ(store->notes().first().title, QString::fromUtf8(c.expected)) << c.current << "/" << c.summaryTitle;
    }

    auto store = open();
    const QUuid id = *store->addQuickNote(QStringLiteral("Agenda\n- first item"));
    (void)store->applySummary(id, QStringLiteral("T"), QStringLiteral("  \n"), QStringLiteral("T"));
    // A blank summary clears the preview here, while the note is still lite and its user notes are
    // not in the list.
    EXPECT_FALSE(store->notes().first().summary.has_value());
    store->hydrateNote(id);
    (void)store->updateSummaryMarkdown(id, QStringLiteral("## A\n- alpha"));
    EXPECT_EQ(store->notes().first().summary, QStringLiteral("alpha"));
    (void)store->updateSummaryMarkdown(id, QStringLiteral(" "));
    // Blank Markdown counts as no summary. The sections go with it, and the preview falls back to
    // the user notes, whose first line is "Agenda".
    EXPECT_EQ(store->notes().first().summary, QStringLiteral("Agenda"));
    EXPECT_FALSE(store->notes().first().summarySections.has_value());
    // Without a stored summary, the preview follows the user notes.
    (void)store->setUserNotes(id, QStringLiteral("# H\n* [ ] call Ana"));
    // The heading is passed over and the bullet and checkbox markers are stripped.
    EXPECT_EQ(store->notes().first().summary, QStringLiteral("call Ana"));
}

TEST_F(NotesStoreTest, LiteUpdatesPatchNoteJson)
{
    auto store = open();
    const QUuid id = *store->addQuickNote(QStringLiteral("Title"));
    const QString file = *store->notes().first().sessionDirectory + QStringLiteral("/note.json");

    (void)store->renameNote(id, QStringLiteral("   "));
    // A blank title is ignored, while the next rename shows that a real one is trimmed.
    EXPECT_EQ(store->notes().first().title, QStringLiteral("Title"));
    (void)store->renameNote(id, QStringLiteral("  Renamed \n"));
    EXPECT_EQ(QJsonDocument::fromJson(readFile(file)).object().value(QStringLiteral("title")).toString(), QStringLiteral("Renamed"));
    EXPECT_EQ(store->search(QStringLiteral("renamed")).size(), 1);

    // The result is the new state of the star and not whether the call worked; an unknown note
    // gives false as well.
    EXPECT_TRUE(store->toggleStar(id));
    EXPECT_FALSE(store->toggleStar(id));
    EXPECT_FALSE(store->toggleStar(QUuid::createUuid()));

    // A patch keeps what the file holds, drops unknown keys, and recreates a missing file.
    QJsonObject o = QJsonDocument::fromJson(readFile(file)).object();
    o.insert(QStringLiteral("unknown"), 1);
    // The database does not have this duration. Finding it in the file later proves that a patch
    // starts from the file's own content and not from the database row.
    o.insert(QStringLiteral("duration"), QStringLiteral("from file"));
    // writeFile() takes a name relative to the temporary folder, so that folder's path and the
    // slash after it are cut off.
    writeFile(QFileInfo(file).absoluteFilePath().mid(tempPath().size() + 1), QJsonDocument(o).toJson());
    CalendarLink::CalendarEvent event{QStringLiteral("evt"), QStringLiteral("Standup"), {}, {}, {}};
    (void)store->updateCalendarLink(id, QStringLiteral("evt"), QStringLiteral("Old"), std::nullopt, m_now);
    (void)store->syncCalendarEvents({event}, m_now);
    o = QJsonDocument::fromJson(readFile(file)).object();
    EXPECT_FALSE(o.contains(QStringLiteral("unknown")));
    EXPECT_EQ(o.value(QStringLiteral("duration")).toString(), QStringLiteral("from file"));
    EXPECT_EQ(o.value(QStringLiteral("event_title")).toString(), QStringLiteral("Standup"));
    // The link was made without a start time. After the sync the file and the list both hold the
    // far date of year 4001 instead of an empty value.
    EXPECT_EQ(o.value(QStringLiteral("event_start")).toString(), QStringLiteral("4001-01-01T00:00:00Z"));
    EXPECT_EQ(store->notes().first().eventStart, CalendarLink::distantFuture());

    ASSERT_TRUE(QFile::remove(file));
    (void)store->renameNote(id, QStringLiteral("Again"));
    EXPECT_EQ(QJsonDocument::fromJson(readFile(file)).object().value(QStringLiteral("title")).toString(), QStringLiteral("Again"));

    // An unreadable file cannot be patched, as its other fields would be lost. It has to stay byte
    // for byte the same, while the rename still reaches the database, as the reopened store shows.
    writeFile(QFileInfo(file).absoluteFilePath().mid(tempPath().size() + 1), "{broken");
    LogCapture log;
    (void)store->renameNote(id, QStringLiteral("Third"));
    EXPECT_EQ(readFile(file), QByteArray("{broken"));
    EXPECT_EQ(log.matching(QStringLiteral("[NotesStore] note.json undecodable, skipping JSON patch to avoid data loss: ") + file).size(), 1);

    store.reset();
    store = open();
    EXPECT_EQ(store->notes().first().title, QStringLiteral("Third"));
    // The star was switched on and off again above, so this shows that the second change was
    // stored too.
    EXPECT_FALSE(store->notes().first().starred);
}

TEST_F(NotesStoreTest, DeleteTrashesTheFolderOnlyAfterTheDatabaseDelete)
{
    auto store = open();
    const QUuid keep = *store->addQuickNote(QStringLiteral("Keep"));
    const QUuid gone = *store->addQuickNote(QStringLiteral("Gone"));
    // The folders are noted now because the list entries are gone after the delete. "Gone" was
    // added last and is therefore first.
    const QString keepFolder = *store->notes().last().sessionDirectory;
    const QString goneFolder = *store->notes().first().sessionDirectory;

    // Deleting an unknown note succeeds and has no side effect; the last-opened memory is not even
    // written.
    EXPECT_TRUE(store->deleteNote(QUuid::createUuid()).ok());
    EXPECT_FALSE(m_defaults->contains(QStringLiteral("notes.lastOpenedAt")));
    store->markOpened(gone);
    ASSERT_TRUE(store->deleteNote(gone).ok());
    EXPECT_EQ(store->notes().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(goneFolder));
    // The Trash keeps its items in a "files" folder, and the session folder moves there whole,
    // under its own name.
    EXPECT_TRUE(QFileInfo::exists(trash() + QStringLiteral("/files/") + QFileInfo(goneFolder).fileName() + QStringLiteral("/note.json")));
    EXPECT_TRUE(store->recentNotes(5).isEmpty());

    // The trigger makes the database refuse the delete. Had the folder gone to the Trash first,
    // the row would remain and point at nothing, hence the order of database first, folder second.
    sql(dbPath(), "CREATE TRIGGER refuse BEFORE DELETE ON note BEGIN SELECT RAISE(ABORT, 'refused'); END");
    LogCapture log;
    const auto failed = store->deleteNote(keep);
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().description.contains(QStringLiteral("refused")));
    EXPECT_EQ(store->notes().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(keepFolder));
    EXPECT_EQ(log.matching(QStringLiteral("[NotesStore] DB delete failed for ") + uuidText(keep)).size(), 1);

    store.reset();
    // The refused note must also be there after a restart, with its row unharmed.
    store = open();
    ASSERT_EQ(store->notes().size(), 1);
    EXPECT_EQ(store->notes().first().id, keep);

    // When the Trash cannot take the folder, the deleted note still does not come back.
    sql(dbPath(), "DROP TRIGGER refuse");
    ASSERT_TRUE(QDir(trash()).removeRecursively());
    // A plain file where the Trash folder should be makes the move fail.
    writeFile(QStringLiteral("Trash"), "not a folder");
    ASSERT_TRUE(store->deleteNote(keep).ok());
    EXPECT_TRUE(QFileInfo::exists(keepFolder));
    // The folder could not be moved, but its note.json is taken away. Left in place, it would look
    // to the next start like a note missing from the database and be imported again.
    EXPECT_FALSE(QFileInfo::exists(keepFolder + QStringLiteral("/note.json")));
    store.reset();
    EXPECT_TRUE(open()->notes().isEmpty());
}

TEST_F(NotesStoreTest, ImportsNoteFilesOnceAndLaterOnlyTheMissingOnes)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    writeNoteFileOnDisk(a, QStringLiteral("older"), m_now.addDays(-2));
    writeNoteFileOnDisk(b, QStringLiteral("newer"), m_now.addDays(-1));
    // Three things the scan has to pass over without a decoding message: a loose file, a hidden
    // folder whose note.json would not decode, and a folder with no note.json.
    writeFile(QStringLiteral("data/sessions/stray.txt"), "x");
    writeFile(QStringLiteral("data/sessions/.hidden/note.json"), "{}");
    writeFile(QStringLiteral("data/sessions/empty/readme"), "x");
    {
        LogCapture log;
        auto store = open();
        EXPECT_EQ(log.matching(QStringLiteral("[NotesStore] migrating 2 note.json files into SQLite")).size(), 1);
        EXPECT_EQ(log.matching(QStringLiteral("[NotesStore] failed to decode")).size(), 0);
        ASSERT_EQ(store->notes().size(), 2);
        // The list is sorted by save time, so the note of yesterday precedes the older one.
        EXPECT_EQ(store->notes().first().id, b);
        // The sections-only note got its markdown rebuilt from the sections.
        store->hydrateNote(a);
        EXPECT_EQ(store->notes().last().summaryMarkdown, QStringLiteral("## S\n- b"));
    }
    {
        LogCapture log;
        auto store = open();
        // Neither message appears, as both notes are in the database by now.
        EXPECT_TRUE(log.matching(QStringLiteral("[NotesStore] migrating")).isEmpty());
        EXPECT_TRUE(log.matching(QStringLiteral("[NotesStore] importing")).isEmpty());
    }
    // A note saved while the database was unavailable exists only as note.json.
    const QUuid c = QUuid::createUuid();
    writeNoteFileOnDisk(c, QStringLiteral("offline"), m_now);
    LogCapture log;
    auto store = open();
    EXPECT_EQ(log.matching(QStringLiteral("[NotesStore] importing 1 note.json files missing from SQLite")).size(), 1);
    ASSERT_EQ(store->notes().size(), 3);
    // The note has the latest save time and goes on top. The other two are left out of the count
    // of 1 in the message.
    EXPECT_EQ(store->notes().first().id, c);
}

TEST_F(NotesStoreTest, WithoutADatabaseTheStoreRunsOnNoteFiles)
{
    const QUuid a = QUuid::createUuid();
    writeNoteFileOnDisk(a, QStringLiteral("on disk"), m_now.addDays(-1));
    // The JSON is well formed but its id is no UUID, which is enough for the file to be refused
    // with one message.
    writeFile(QStringLiteral("data/sessions/2020-01-01T00-00-00Z/note.json"), R"({"id":"not","title":"x"})");
    ASSERT_TRUE(QDir().mkpath(dbPath())); // a folder where the database file should be

    LogCapture log;
    auto store = open();
    EXPECT_FALSE(store->hasDatabase());
    EXPECT_EQ(log.matching(QStringLiteral("[NotesStore] DB unavailable — falling back to disk scan")).size(), 1);
    EXPECT_EQ(log.matching(QStringLiteral("[NotesStore] failed to decode ")).size(), 1);
    ASSERT_EQ(store->notes().size(), 1);
    // Without a database the list is read from the files as whole notes, so the user notes are
    // present without hydrateNote().
    EXPECT_EQ(store->notes().first().userNotes, QStringLiteral("notes of on disk"));
    // Search depends on the full-text table, so without a database it finds nothing instead of
    // failing.
    EXPECT_TRUE(store->search(QStringLiteral("disk")).isEmpty());

    const QUuid quick = *store->addQuickNote(QStringLiteral("typed offline"));
    (void)store->renameNote(a, QStringLiteral("renamed offline"));

    // Once the database opens again, the offline note is brought in.
    store.reset();
    // The folder that blocked the database path is removed, so the next opening starts with an
    // empty database and takes both notes from their files.
    ASSERT_TRUE(QDir(dbPath()).removeRecursively());
    store = open();
    ASSERT_TRUE(store->hasDatabase());
    ASSERT_EQ(store->notes().size(), 2);
    EXPECT_EQ(store->notes().first().id, quick);
    // The new title had nowhere to go but note.json, and the import picked it up from there.
    EXPECT_EQ(store->notes().last().title, QStringLiteral("renamed offline"));
}

TEST_F(NotesStoreTest, RowsWithoutAUuidAreSkipped)
{
    // The temporary store is destroyed at the end of this statement. Its purpose is to leave a
    // database with the current schema for the SQL below.
    open();
    sql(dbPath(), "INSERT INTO note (id, saved_at, title) VALUES ('legacy-1', '2025-01-01 00:00:00.000', 'Legacy')");
    LogCapture log;
    auto store = open();
    // The row is left out of the list and named in the log, and the store opens normally.
    EXPECT_TRUE(store->notes().isEmpty());
    EXPECT_EQ(log.matching(QStringLiteral("[NotesStore] skipping note row with an identifier that is not a UUID: legacy-1")).size(), 1);
}

TEST_F(NotesStoreTest, HydrationLoadsOnceAndClosingBeforeDecodingDropsTheTranscript)
{
    QUuid id;
    {
        auto store = open();
        id = *store->addQuickNote(QStringLiteral("Meeting"));
        (void)store->updateTranscript(id, segments());
    }
    auto store = open();
    store->hydrateNote(id);
    // Closing the note while its transcript may still be decoding must cancel the result. After
    // the wait nothing may appear on the closed note.
    store->dehydrateNote(id);
    store->waitForBackgroundWork();
    EXPECT_FALSE(store->notes().first().transcript.has_value());

    store->hydrateNote(id);
    store->waitForBackgroundWork();
    // The cancelled first attempt does not block a later one: a new hydration delivers the
    // transcript.
    EXPECT_EQ(store->notes().first().transcript, segments());
    EXPECT_TRUE(store->hydratedNoteIds().contains(id));

    // A second hydration reads nothing: content changed underneath stays unseen.
    sql(dbPath(), "UPDATE note_content SET user_notes = 'changed'");
    store->hydrateNote(id);
    // The note counts as hydrated, so the value loaded earlier stands, and an edit in progress
    // cannot be overwritten by a reload.
    EXPECT_EQ(store->notes().first().userNotes, QStringLiteral("Meeting"));

    // The one-off reader takes what the list holds of a closed note (the
    // transcript that just landed) and the rest, the user's notes, from the database.
    store->dehydrateNote(id);
    ASSERT_TRUE(store->updateTranscript(id, {segments().first()}).ok());
    const auto content = store->loadContent(id);
    EXPECT_EQ(content.transcript->size(), 1);
    // The changed text also shows that saving the shorter transcript read the stored notes and did
    // not write back the older value the list had held.
    EXPECT_EQ(content.userNotes, QStringLiteral("changed"));
    // An unknown note gives empty content and no error.
    EXPECT_FALSE(store->loadContent(QUuid::createUuid()).transcript.has_value());
}

TEST_F(NotesStoreTest, LastOpenedMemoryIsPrunedAndOrdersRecentNotes)
{
    const QUuid stray = QUuid::createUuid();
    m_defaults->setString(QStringLiteral("notes.lastOpenedAt"),
                          QStringLiteral("{\"%1\": 10, \"not-a-uuid\": 20}").arg(uuidText(stray)));
    auto store = open();
    EXPECT_EQ(store->lastOpenedAt().size(), 1);
    // The stored number counts seconds from 1 January 2001 UTC, so 10 means ten seconds after that
    // midnight. The key that is no UUID is dropped on reading.
    EXPECT_EQ(store->lastOpenedAt().value(stray), QDateTime(QDate(2001, 1, 1), QTime(0, 0, 10), QTimeZone::utc()));

    const QUuid a = *store->addQuickNote(QStringLiteral("A"));
    const QUuid b = *store->addQuickNote(QStringLiteral("B"));
    store->markOpened(b);
    // Opened a minute later than the other note, this one has to come first among the recent ones.
    m_now = m_now.addSecs(60);
    store->markOpened(a);
    store->markOpened(QUuid::createUuid());
    const auto stored = QJsonDocument::fromJson(m_defaults->stringValue(QStringLiteral("notes.lastOpenedAt")).value.toUtf8()).object();
    // The stray entry is pruned when notes are marked as opened, and the unknown note marked last
    // is not stored either. The two existing notes remain.
    EXPECT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored.contains(uuidText(b)));
    // 978307200 is the number of seconds between the start of 1970 and the start of 2001, which
    // turns Unix time into the stored form. The fraction of m_now is kept.
    EXPECT_DOUBLE_EQ(stored.value(uuidText(a)).toDouble(), m_now.toMSecsSinceEpoch() / 1000.0 - 978307200.0);

    const auto recent = store->recentNotes(5);
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[0].id, a);
    EXPECT_EQ(store->recentNotes(1).size(), 1);
    EXPECT_TRUE(store->recentNotes(0).isEmpty());

    // A value that is no number makes the entry unusable, and the memory starts out empty.
    m_defaults->setString(QStringLiteral("notes.lastOpenedAt"), QStringLiteral("{\"%1\": \"x\"}").arg(uuidText(a)));
    EXPECT_TRUE(open()->lastOpenedAt().isEmpty());
}

TEST_F(NotesStoreTest, BackfillFillsMissingMarkdownAndCountsUpdates)
{
    open();
    // Rows as they look before the Markdown column is filled: sections as JSON and no
    // summary_markdown. The third has sections that do not parse.
    sql(dbPath(), R"(
        INSERT INTO note (id, saved_at, title) VALUES
          ('AAAAAAAA-0000-0000-0000-000000000001', '2025-01-01 00:00:00.000', 'one'),
          ('AAAAAAAA-0000-0000-0000-000000000002', '2025-01-02 00:00:00.000', 'two'),
          ('AAAAAAAA-0000-0000-0000-000000000003', '2025-01-03 00:00:00.000', 'three');
        INSERT INTO note_content (id, summary_sections_json) VALUES
          ('AAAAAAAA-0000-0000-0000-000000000001', '[{"id":"33333333-3333-3333-3333-333333333333","title":"A","bullets":["x"]}]'),
          ('AAAAAAAA-0000-0000-0000-000000000002', '[{"id":"44444444-4444-4444-4444-444444444444","title":"B","bullets":[]}]'),
          ('AAAAAAAA-0000-0000-0000-000000000003', 'not json');
    )");
    LogCapture log;
    auto store = open();
    // Two of three: the unreadable sections are skipped without stopping the others.
    EXPECT_EQ(log.matching(QStringLiteral("[NotesStore] backfilled summary_markdown for 2/3 notes")).size(), 1);
    store->hydrateNote(parseUuid(QStringLiteral("AAAAAAAA-0000-0000-0000-000000000002")));
    // By date the list runs three, two, one, so index 1 is "two". A section without bullets
    // becomes a heading alone.
    EXPECT_EQ(store->notes()[1].summaryMarkdown, QStringLiteral("## B"));
}

TEST_F(NotesStoreTest, SavesReturnWhatKeptThemFromTheDatabaseOrTheNoteFile)
{
    auto store = open();
    const QUuid id = *store->addQuickNote(QStringLiteral("Budget sync"));
    const QString folder = *store->notes().first().sessionDirectory;
    EXPECT_TRUE(store->updateTranscript(id, segments()).ok());
    EXPECT_TRUE(store->renameNote(id, QStringLiteral("Budget")).ok());
    EXPECT_TRUE(store->renameNote(id, QStringLiteral("  ")).ok()); // ignored, not failed

    // An unknown note changes nothing and says so.
    const QUuid stranger = QUuid::createUuid();
    // The calls run while this list is built, before the loop starts. The loop then asks each
    // result for the same kind of error, NotFound.
    for (const DataStatus &status : {store->updateTranscript(stranger, segments()), store->setUserNotes(stranger, QStringLiteral("x")),
                                     store->updateSummaryMarkdown(stranger, QStringLiteral("x")),
                                     store->applySummary(stranger, QStringLiteral("T"), QStringLiteral("x"), QString()),
                                     store->renameNote(stranger, QStringLiteral("x")),
                                     store->updateCalendarLink(stranger, std::nullopt, std::nullopt, std::nullopt, m_now)}) {
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().kind, DataError::Kind::NotFound);
    }

    // The database refuses: the error comes back, and note.json still gets the change.
    sql(dbPath(), "CREATE TRIGGER refuse BEFORE UPDATE ON note BEGIN SELECT RAISE(ABORT, 'refused'); END");
    LogCapture log;
    // The trigger stops updates of the note table. The caller gets the database's own message, and
    // the file is still written, so the new title exists in one of the two places.
    const DataStatus renamed = store->renameNote(id, QStringLiteral("Renamed"));
    ASSERT_FALSE(renamed.ok());
    EXPECT_EQ(renamed.error().kind, DataError::Kind::Database);
    EXPECT_TRUE(renamed.error().description.contains(QStringLiteral("refused")));
    EXPECT_EQ(QJsonDocument::fromJson(readFile(folder + QStringLiteral("/note.json"))).object().value(QStringLiteral("title")).toString(),
              QStringLiteral("Renamed"));
    sql(dbPath(), "DROP TRIGGER refuse");

    // The content cannot be read: the save is refused as a whole.
    sql(dbPath(), "ALTER TABLE note_content RENAME TO note_content_gone");
    const DataStatus aborted = store->setUserNotes(id, QStringLiteral("new text"));
    ASSERT_FALSE(aborted.ok());
    EXPECT_EQ(aborted.error().kind, DataError::Kind::Database);
    // The table gets its name back, so that the next failure comes from the file system alone.
    sql(dbPath(), "ALTER TABLE note_content_gone RENAME TO note_content");

    // The folder is gone and a file stands in its place: the mirror's failure comes back.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // A plain file now has the folder's name, so note.json can neither be written there nor the
    // folder made again.
    writeFile(QDir(tempPath()).relativeFilePath(folder), "not a folder");
    const DataStatus unmirrored = store->setUserNotes(id, QStringLiteral("newer text"));
    ASSERT_FALSE(unmirrored.ok());
    // The kind tells the caller which half failed: here the database took the text and the file
    // did not.
    EXPECT_EQ(unmirrored.error().kind, DataError::Kind::FileSystem);
    store.reset();
    store = open();
    store->hydrateNote(id);
    EXPECT_EQ(store->notes().first().userNotes, QStringLiteral("newer text")); // the database has it
}

TEST_F(NotesStoreTest, TheLegacyImportCountsWhatItBroughtIn)
{
    writeNoteFileOnDisk(QUuid::createUuid(), QStringLiteral("older"), m_now.addDays(-2));
    writeNoteFileOnDisk(QUuid::createUuid(), QStringLiteral("newer"), m_now.addDays(-1));
    // The import is run by hand on a database and a file mirror, with no store around it, because
    // the store does not hand out these counts.
    auto db = NotesDatabase::open(dbPath());
    ASSERT_TRUE(db.ok());
    const NoteFileMirror files(Session::rootDirectory(dataFolder()), [this] { return m_now; },
                               DateContext{QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()});
    ASSERT_EQ(files.scan().size(), 2);
    // The two files are the whole input: the database is new and has no rows yet.
    const auto first = LegacyNoteImport(db.value(), files).run();
    EXPECT_EQ(first.imported, 2);
    EXPECT_EQ(first.failed, 0);
    EXPECT_EQ(first.backfilled, 0); // the imported rows carry their markdown already
    const auto again = LegacyNoteImport(db.value(), files).run();
    // The second run compares with the rows that are there by now and adds nothing, so running it
    // at each start does not create duplicates.
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(db.value().noteCount().value(), 2);
}

TEST_F(NotesStoreTest, ADatabaseThatCannotBeListedIsRebuiltFromTheNoteFiles)
{
    QList<QUuid> ids;
    {
        auto store = open();
        // The long texts make the file grow past two pages, which the size check below requires
        // for the damage to hit real data.
        for (int i = 0; i < 20; ++i)
            ids.append(*store->addQuickNote(QStringLiteral("note %1 ").arg(i) + QString(300, QLatin1Char('x'))));
    }
    // The header page stays, every page after it is zeroed.
    QFile file(dbPath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 8192);
    // SQLite's default page size is 4096 bytes, and the first page holds the header and the schema
    // table. With that page intact the file still opens, and the damage shows when the notes are
    // listed.
    file.seek(4096);
    file.write(QByteArray(file.size() - 4096, '\0'));
    file.close();

    {
        auto store = open();
        ASSERT_TRUE(store->hasDatabase());
        EXPECT_TRUE(store->rebuiltDamagedDatabase());
        EXPECT_EQ(store->notes().size(), 20);
        // The damaged file is set aside under a new name and not deleted, while a new database is
        // filled from the note files.
        EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral("notes.sqlite.damaged-*")}, QDir::Files).size(), 1);
        EXPECT_TRUE(store->renameNote(ids.first(), QStringLiteral("edited after the rebuild")).ok());
    }
    auto store = open();
    // The rebuild is reported by the store that did it. The next one finds a sound database, and
    // the edit made after the rebuild is still in it.
    EXPECT_FALSE(store->rebuiltDamagedDatabase());
    ASSERT_EQ(store->notes().size(), 20);
    // Looked up by identifier, because the twenty notes share one save time and their order is no
    // basis for a test.
    const auto it = std::find_if(store->notes().begin(), store->notes().end(), [&](const Sample::Note &n) { return n.id == ids.first(); });
    ASSERT_NE(it, store->notes().end());
    EXPECT_EQ(it->title, QStringLiteral("edited after the rebuild"));
    // The search text was rebuilt together with the rows.
    EXPECT_EQ(store->search(QStringLiteral("note")).size(), 20);
}

TEST_F(NotesStoreTest, BadNoteFilesAreSetAsideAndEmptySessionFoldersCleared)
{
    const QUuid good = QUuid::createUuid();
    writeNoteFileOnDisk(good, QStringLiteral("kept"), m_now.addDays(-1));
    writeFile(QStringLiteral("data/sessions/2020-01-01T00-00-00Z/note.json"), "{not json");
    // This folder has no note.json but holds a recording, so it is not empty and has to stay.
    writeFile(QStringLiteral("data/sessions/2020-01-02T00-00-00Z/audio.raw"), "a");
    const QString sessions = Session::rootDirectory(dataFolder());
    ASSERT_TRUE(QDir().mkpath(sessions + QStringLiteral("/2020-01-03T00-00-00Z")));
    ASSERT_TRUE(QDir().mkpath(sessions + QStringLiteral("/2020-01-04T00-00-00Z")));
    // The link leads to a device that yields bytes without end. Reading it to the end would not
    // finish, so the file has to be turned away before its content is read.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), sessions + QStringLiteral("/2020-01-04T00-00-00Z/note.json")));

    auto store = open();
    ASSERT_EQ(store->notes().size(), 1);
    EXPECT_EQ(store->notes().first().id, good);
    for (const char *folder : {"2020-01-01T00-00-00Z", "2020-01-04T00-00-00Z"}) {
        const QDir dir(sessions + QLatin1Char('/') + QLatin1String(folder));
        EXPECT_FALSE(dir.exists(QStringLiteral("note.json"))) << folder;
        // QDir::System is needed to list the renamed link, since its target is a device and not a
        // regular file. The bad files are renamed, so their content can still be looked at.
        EXPECT_EQ(dir.entryList({QStringLiteral("note.json.corrupt-*")}, QDir::Files | QDir::System).size(), 1) << folder;
    }
    EXPECT_TRUE(QFileInfo::exists(sessions + QStringLiteral("/2020-01-02T00-00-00Z/audio.raw")));
    // The folder with nothing in it is the one that is removed.
    EXPECT_FALSE(QFileInfo::exists(sessions + QStringLiteral("/2020-01-03T00-00-00Z")));
}

TEST_F(NotesStoreTest, ACrashBetweenTheDatabaseAndTheNoteFileIsMendedAtTheNextStart)
{
    // Stands in for the function that writes note.json and fails without touching the disk. The
    // database half of a save runs before it and is not affected.
    const auto failEveryWrite = [](const QString &, const QByteArray &) -> DataStatus {
        return DataError{DataError::Kind::FileSystem, QStringLiteral("killed before the file was written")};
    };
    QUuid edited;
    QUuid created;
    QUuid inSession;
    QString editedFolder;
    QString inSessionFolder;
    {
        auto store = open();
        edited = *store->addQuickNote(QStringLiteral("Budget sync"));
        inSession = *store->addQuickNote(QStringLiteral("Standup"));
        editedFolder = *store->notes().last().sessionDirectory;
        inSessionFolder = *store->notes().first().sessionDirectory;

        // The crash point: each change reaches the database, no note.json after it does.
        store->noteFiles().setWriter(failEveryWrite);
        EXPECT_FALSE(store->setUserNotes(edited, QStringLiteral("typed just before the crash")).ok());
        EXPECT_FALSE(store->updateTranscript(inSession, segments()).ok());
        // The save still returns an identifier: a quick note counts as saved once the database has
        // it, even if its file could not be written.
        created = *store->addQuickNote(QStringLiteral("Made just before the crash"));

        // Within the same run: a later lite change must not patch the file that missed the transcript.
        store->noteFiles().setWriter({});
        EXPECT_TRUE(store->renameNote(inSession, QStringLiteral("Standup, renamed")).ok());
        const QJsonObject file = QJsonDocument::fromJson(readFile(inSessionFolder + QStringLiteral("/note.json"))).object();
        EXPECT_EQ(file.value(QStringLiteral("title")).toString(), QStringLiteral("Standup, renamed"));
        // The rename alone would patch the title into a file without a transcript. Two segments
        // here mean that the store remembered the failed write and wrote the whole note from the
        // database.
        EXPECT_EQ(file.value(QStringLiteral("transcript")).toArray().size(), 2);
    }
    // The third note's folder cannot be read from the list after the store has closed, so it is
    // found as the one folder that belongs to neither of the other two.
    const QString createdFolder = [&]() -> QString {
        for (const QString &name : QDir(Session::rootDirectory(dataFolder())).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo(editedFolder).fileName() != name && QFileInfo(inSessionFolder).fileName() != name)
                return Session::rootDirectory(dataFolder()) + QLatin1Char('/') + name;
        return QString();
    }();
    ASSERT_FALSE(createdFolder.isEmpty());
    // Confirms the starting point: the folder was made but its file was not.
    ASSERT_FALSE(QFileInfo::exists(createdFolder + QStringLiteral("/note.json")));

    {
        // Opening the store brings the files up to date with the database, before any edit is
        // made.
        auto store = open();
        ASSERT_EQ(store->notes().size(), 3);
        // A single-field edit after the restart patches a file that already has the lost change.
        EXPECT_TRUE(store->renameNote(edited, QStringLiteral("Budget, renamed")).ok());
        const QJsonObject file = QJsonDocument::fromJson(readFile(editedFolder + QStringLiteral("/note.json"))).object();
        EXPECT_EQ(file.value(QStringLiteral("user_notes")).toString(), QStringLiteral("typed just before the crash"));
        EXPECT_EQ(file.value(QStringLiteral("title")).toString(), QStringLiteral("Budget, renamed"));
        const QJsonObject recreated = QJsonDocument::fromJson(readFile(createdFolder + QStringLiteral("/note.json"))).object();
        // Compared as UUIDs and not as text, so the spelling of the letters plays no part.
        EXPECT_EQ(parseUuid(recreated.value(QStringLiteral("id")).toString()), created);
        EXPECT_EQ(recreated.value(QStringLiteral("user_notes")).toString(), QStringLiteral("Made just before the crash"));
    }
    // Without the database the files alone show every change.
    ASSERT_TRUE(QFile::remove(dbPath()));
    // The results are not checked, because a cleanly closed database has usually removed these two
    // files itself. A leftover log would belong to the deleted database.
    QFile::remove(dbPath() + QStringLiteral("-wal"));
    QFile::remove(dbPath() + QStringLiteral("-shm"));
    const NoteFileMirror files(Session::rootDirectory(dataFolder()), [this] { return m_now; },
                               DateContext{QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()});
    // The mirror reads the files with no database involved, so what it returns is what a rebuild
    // would have to work with.
    const QList<Sample::Note> scanned = files.scan();
    ASSERT_EQ(scanned.size(), 3);
    for (const Sample::Note &n : scanned) {
        if (n.id == edited) {
            EXPECT_EQ(n.userNotes, QStringLiteral("typed just before the crash"));
        }
        if (n.id == inSession) {
            EXPECT_EQ(n.transcript, segments());
        }
    }
}

TEST_F(NotesStoreTest, TheDataFolderCanMoveWithItsDatabase)
{
    QUuid kept;
    QUuid deleted;
    QUuid older;
    {
        auto store = open();
        // The SQL below gives this row an absolute folder, unless it has one already. The other
        // two keep the form in which the store saves it.
        older = *store->addQuickNote(QStringLiteral("Saved by an older version"));
        kept = *store->addQuickNote(QStringLiteral("Kept"));
        deleted = *store->addQuickNote(QStringLiteral("Deleted"));
    }
    // Older versions stored the absolute folder.
    sql(dbPath(), QStringLiteral("UPDATE note SET session_dir = '%1/' || session_dir WHERE id = '%2' AND session_dir NOT LIKE '/%'")
                      .arg(Session::rootDirectory(dataFolder()), uuidText(older))
                      .toUtf8()
                      .constData());

    const QString moved = tempFile(QStringLiteral("moved"));
    // The store is closed at this point, so the database moves along with the session folders as
    // one tree.
    ASSERT_TRUE(QDir().rename(dataFolder(), moved));
    auto openMoved = [&] {
        return std::make_unique<NotesStore>(NotesStore::Locations{moved, trash()}, *m_defaults, [this] { return m_now; },
                                            DateContext{QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()});
    };
    {
        auto store = openMoved();
        ASSERT_EQ(store->notes().size(), 3);
        for (const Sample::Note &n : store->notes()) {
            ASSERT_TRUE(n.sessionDirectory.has_value());
            // Both forms have to lead to the new place: a bare name is looked up under the current
            // root, and an old absolute path must not point back to the former one.
            EXPECT_TRUE(n.sessionDirectory->startsWith(moved + QStringLiteral("/sessions/"))) << n.sessionDirectory->toStdString();
        }
        EXPECT_TRUE(store->renameNote(kept, QStringLiteral("Kept, renamed")).ok());
        EXPECT_TRUE(store->renameNote(older, QStringLiteral("Older, renamed")).ok());
        EXPECT_TRUE(store->deleteNote(deleted).ok());
        // Following a stored absolute path when saving would have created the old folder again.
        EXPECT_FALSE(QFileInfo::exists(dataFolder())) << "nothing is written under the old folder";
    }
    auto store = openMoved();
    ASSERT_EQ(store->notes().size(), 2) << "the deleted note stays deleted";
    QStringList titles;
    for (const Sample::Note &n : store->notes()) {
        titles.append(n.title);
        // List and file agree, so the renames went into the moved note.json files.
        EXPECT_EQ(noteJson(n).value(QStringLiteral("title")).toString(), n.title);
    }
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Kept, renamed"), QStringLiteral("Older, renamed")}));

    // New saves store the folder by its name.
    EXPECT_TRUE(store->setUserNotes(kept, QStringLiteral("more")).ok());
    // The store lets go of the database before it is read directly.
    store.reset();
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open((moved + QStringLiteral("/notes.sqlite")).toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT session_dir FROM note WHERE id = ?", -1, &stmt, nullptr), SQLITE_OK);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bound text. The identifier is bound
    // in the form uuidText() gives, which is how the table holds it.
    const QByteArray key = uuidText(kept).toUtf8();
    sqlite3_bind_text(stmt, 1, key.constData(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is gone after sqlite3_finalize(), so it is copied into
    // a QString first.
    const QString stored = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // No slash means that the bare folder name is stored, the form that stays valid when the data
    // folder moves.
    EXPECT_FALSE(stored.contains(QLatin1Char('/'))) << stored.toStdString();
}

TEST_F(NotesStoreTest, TheUsersNotesStayReadableWhenTheTranscriptLandsOnAClosedNote)
{
    auto store = open();
    const QUuid id = *store->addQuickNote(QStringLiteral("Typed during the meeting"));
    ASSERT_FALSE(store->notes().first().userNotes.has_value()) << "the list holds the lite note";
    // The note in the list has no user notes at this moment. Saving it as it stands would erase
    // them, so they have to come from the database.
    ASSERT_TRUE(store->updateTranscript(id, segments()).ok());
    const auto content = store->loadContent(id);
    EXPECT_EQ(content.transcript, segments());
    // The list entry now has a transcript but no notes. That gap must be read as "not loaded" and
    // filled from the database, not as "the user wrote nothing".
    EXPECT_EQ(content.userNotes, QStringLiteral("Typed during the meeting"));

    store.reset();
    store = open();
    store->hydrateNote(id);
    store->waitForBackgroundWork();
    // After a restart both parts come from storage alone, which rules out that the earlier check
    // was met from memory.
    EXPECT_EQ(store->notes().first().userNotes, QStringLiteral("Typed during the meeting"));
    EXPECT_EQ(store->notes().first().transcript, segments());
}

/*
 * Checks the path from a stopped recording to a stored note: the hand-off makes the processing
 * note, then the transcript and the summary are written to that note by its id. The tests drive it
 * through the fixture's recording, or call makeProcessingNote and applySummaryToNote directly, and
 * then look at the listed note, the stored content, note.json and the posted notifications. Time
 * is read from the fixture's now(), which passSeconds moves forward, so saved times and durations
 * can be compared exactly. Where it matters that data reached the disk, a second store is opened
 * on the same files.
 */
#include "Design/ToastState.h"
#include "NoteData/NoteSummary.h"
#include "NoteData/Session.h"
#include "ShellFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <sqlite3.h>

using HandOffTest = ShellFixture;

namespace {
// A file that can't be opened, or text that isn't a JSON object, gives an empty object, so a
// missing note.json shows up as failed value checks and not as a crash.
QJsonObject noteFile(const QString &directory)
{
    QFile f(QDir(directory).filePath(QStringLiteral("note.json")));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}
// Another connection's write lock on the notes database: every write of the
// store fails as it would while another process holds the file.
class DatabaseLock
{
public:
    // BEGIN EXCLUSIVE takes the lock at once and not at the first write. It fails if another
    // connection is writing at that moment, so a test has to check locked() before it relies on
    // refused writes. The handle is kept even when opening fails, because SQLite still expects it
    // to be closed.
    explicit DatabaseLock(const QString &path)
    {
        if (sqlite3_open(QFile::encodeName(path).constData(), &m_db) == SQLITE_OK)
            m_locked = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~DatabaseLock() { release(); }
    bool locked() const { return m_locked; }
    // Ends the transaction, which wrote nothing, and then closes the connection. The flag and the
    // pointer are cleared, so a second call does nothing and the destructor can follow an explicit
    // release.
    void release()
    {
        if (m_locked)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        m_locked = false;
        if (m_db)
            sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3 *m_db = nullptr;
    bool m_locked = false;
};
} // namespace

// A finished meeting while the database refuses every write: the note and
// its transcript fail to save, which the main view shows (never "Note
// saved"); the note stays listed, and the first save that works once the
// database is free again carries the whole note, the user's notes included,
// which the summary's own save alone would have written without them.
TEST_F(HandOffTest, SavesTheStoreRefusesAreShownAndTheWholeNoteFollowsOnceItWorks)
{
    // The engine gives no summary until answer() is called, which leaves room to free the database
    // between the stop and the summary.
    auto engine = rig->summarizeWith(*recording);
    QSignalSpy failed(handoff.get(), &NoteHandoff::saveFailed);
    QSignalSpy saved(handoff.get(), &NoteHandoff::noteSaved);
    record();
    recording->setUserNotes(QStringLiteral("- ask about the budget"));
    rig->say(*recording, QStringLiteral("Hello there"));
    passSeconds(30);
    // Locked only once the meeting is under way, so the two failures counted below are those of
    // the stop.
    DatabaseLock lock(tempFile(QStringLiteral("notes.sqlite")));
    ASSERT_TRUE(lock.locked());
    stop();

    ASSERT_EQ(notes->noteCount(), 1);
    const QUuid id = notes->notes().first().id;
    ASSERT_EQ(failed.count(), 2) << "the note, then its transcript";
    for (const auto &call : failed)
        EXPECT_EQ(call.at(0).toUuid(), id);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(view->toast()->title(), QStringLiteral("Couldn't save the meeting"));
    EXPECT_EQ(view->toast()->icon(), QStringLiteral("exclamationmark.triangle"));
    EXPECT_FALSE(view->toast()->subtitle().isEmpty()) << "the reason";

    lock.release();
    engine->answer(QStringLiteral("# Budget review\n\n## Decisions\n- Hold the budget"));
    rig->waitForSummaryRuns(1);
    // Still the two failures from the stop: no save made after the release was refused.
    EXPECT_EQ(failed.count(), 2);

    // A second store reads the files anew, so these checks can't pass on what the first store
    // merely holds in memory.
    const NotesStore reopened(NotesStore::Locations{tempPath(), tempFile(QStringLiteral("Trash"))}, *defaults);
    const auto content = reopened.loadContent(id);
    EXPECT_EQ(content.userNotes, std::optional<QString>(QStringLiteral("- ask about the budget")));
    ASSERT_TRUE(content.transcript);
    EXPECT_EQ(content.transcript->first().text, QStringLiteral("Hello there"));
    ASSERT_TRUE(content.summarySections);
    EXPECT_FALSE(content.summarySections->isEmpty());
    // note.json has to catch up as well as the database, with both the user's notes and the
    // transcript.
    const QJsonObject file = noteFile(*notes->notes().first().sessionDirectory);
    EXPECT_EQ(file.value(QStringLiteral("user_notes")).toString(), QStringLiteral("- ask about the budget"));
    EXPECT_FALSE(file.value(QStringLiteral("transcript")).toArray().isEmpty());
}

// A meeting from start to summary with no view involved: the processing
// note, the final transcript and the summary all reach the store.
TEST_F(HandOffTest, AFinishedRecordingBecomesAStoredNote)
{
    auto engine = rig->summarizeWith(*recording);
    view.reset();
    record();
    const QDateTime started = recording->sessionStartedAt();
    // The white space around both texts matters. The title is trimmed to "Design review", the
    // notes are stored with their line breaks, and the list's preview drops the bullet and the
    // bold marks, which leaves "Ship the beta".
    recording->setTitleDraft(QStringLiteral("  Design review \n"));
    recording->setUserNotes(QStringLiteral("\n- **Ship** the beta\n"));
    rig->say(*recording, QStringLiteral("Hello there"));
    passSeconds(125);
    // Reckoned from the recording's own start and not taken as a flat 125 seconds, so the label
    // also fits if the clock moved at another step.
    const auto duration = NotesStore::durationLabel(double(started.msecsTo(now())) / 1000.0);
    ASSERT_TRUE(duration);
    stop();

    ASSERT_EQ(notes->noteCount(), 1);
    const Sample::Note listed = notes->notes().first();
    EXPECT_EQ(recording->currentNoteId(), std::optional<QUuid>(listed.id));
    EXPECT_EQ(listed.title, QStringLiteral("Design review"));
    EXPECT_EQ(listed.savedAt, started);
    EXPECT_EQ(listed.duration, duration);
    EXPECT_EQ(listed.summary, std::optional<QString>(QStringLiteral("Ship the beta")));
    EXPECT_FALSE(listed.userNotes) << "lite in the list";
    ASSERT_TRUE(listed.sessionDirectory);
    EXPECT_EQ(*listed.sessionDirectory, recording->activeSessionDirectory());
    EXPECT_FALSE(listed.calendarEventId);

    // The full note went to the database and to note.json; the final
    // transcript followed. Read back as the next start reads it.
    const NotesStore reopened(NotesStore::Locations{tempPath(), tempFile(QStringLiteral("Trash"))}, *defaults);
    const auto content = reopened.loadContent(listed.id);
    EXPECT_EQ(content.userNotes, std::optional<QString>(QStringLiteral("\n- **Ship** the beta\n")));
    ASSERT_TRUE(content.transcript);
    EXPECT_EQ(*content.transcript, recording->transcriptSegments());
    EXPECT_EQ(content.transcript->first().text, QStringLiteral("Hello there"));
    EXPECT_EQ(noteFile(*listed.sessionDirectory).value(QStringLiteral("title")).toString(), QStringLiteral("Design review"));

    engine->answer(QStringLiteral("# Beta launch review\n\n## Decisions\n- Ship the beta"));
    rig->waitForSummaryRuns(1);
    EXPECT_FALSE(notes->loadContent(listed.id).summarySections->isEmpty());
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].kind(), AppNotificationEvent::Kind::summaryReady);
    EXPECT_EQ(posted[0].noteId(), listed.id);
    // The title is read from the list again because listed is a copy made before the summary
    // arrived.
    EXPECT_EQ(posted[0].noteTitle(), notes->notes().first().title);
    ASSERT_EQ(engine->prompts.size(), 1);
    // In the prompt the participants text stands between "P[" and "]"; it must equal the block
    // built for this very note.
    EXPECT_TRUE(engine->prompts[0].contains(QStringLiteral("P[") + participants->promptBlock(listed.id) + QStringLiteral("]")))
        << "the participants text comes from the store";
}

// Runs three drafts through the hand-off, two with a recording and one without. A title that is
// blank after trimming becomes "Untitled meeting". Notes count as absent only when they are empty:
// three spaces are stored as notes, yet they give no preview.
TEST_F(HandOffTest, TitlesNotesAndDurations)
{
    struct Case
    {
        QString titleDraft;
        QString userNotes;
        bool recorded;
        QString title;
        bool hasUserNotes;
        bool hasPreview;
    } cases[] = {
        {QStringLiteral(""), QStringLiteral(""), true, QStringLiteral("Untitled meeting"), false, false},
        {QStringLiteral(" \n\t"), QStringLiteral("   "), true, QStringLiteral("Untitled meeting"), true, false},
        {QStringLiteral(" Sync "), QStringLiteral("first point"), false, QStringLiteral("Sync"), true, true},
    };
    for (const Case &c : cases) {
        // The distance from the start of the array is the index of the case, printed when a check
        // fails.
        const int row = int(&c - cases);
        // The cases share one recording. Without this the third, which never starts, could take
        // over the start time of the second.
        recording->dismissSession();
        QUuid id;
        if (c.recorded) {
            record();
            recording->setTitleDraft(c.titleDraft);
            recording->setUserNotes(c.userNotes);
            passSeconds(60);
            stop();
            id = notes->notes().first().id;
        } else {
            // No recording ran here, so there is no start to count from: the note is saved at
            // now() and its length is zero.
            recording->setTitleDraft(c.titleDraft);
            recording->setUserNotes(c.userNotes);
            id = handoff->makeProcessingNote();
        }
        // New notes go to the top of the list. The id is compared first, since the checks after it
        // mean nothing on another note.
        const Sample::Note &n = notes->notes().first();
        ASSERT_EQ(n.id, id) << row;
        EXPECT_EQ(n.title, c.title) << row;
        EXPECT_EQ(notes->loadContent(id).userNotes.has_value(), c.hasUserNotes) << row;
        EXPECT_EQ(n.summary.has_value(), c.hasPreview) << row;
        EXPECT_FALSE(notes->loadContent(id).transcript) << "no lines, no transcript";
        if (c.recorded) {
            EXPECT_EQ(n.duration, NotesStore::durationLabel(60)) << row;
        } else {
            EXPECT_EQ(n.savedAt, now()) << "saved at the moment of stopping";
            EXPECT_FALSE(n.duration) << "under a second has no label";
        }
    }
}

// An event 4 * 60 = 240 seconds ahead is linked and one 6 * 60 = 360 seconds ahead is not, so the
// limit lies between them. Exactly 300 seconds isn't tried.
TEST_F(HandOffTest, LinksTheMeetingInProgressWithinFiveMinutes)
{
    const QList<CalendarLink::EventAttendee> people{{QStringLiteral("ana@example.com"), QStringLiteral("Ana"), false, std::nullopt},
                                                    {QStringLiteral("me@example.com"), QStringLiteral("Me"), true, std::nullopt}};
    struct Case
    {
        int minutesBeforeStart;
        bool linked;
    } cases[] = {{4, true}, {6, false}};
    for (const Case &c : cases) {
        const QDateTime eventStart = now().addSecs(c.minutesBeforeStart * 60);
        // The new list replaces the old one. If the event of the first round stayed, it would
        // still be near enough to be linked in the second.
        calendar.setEvents({timedEvent(QStringLiteral("standup"), eventStart, 15, people)});
        const QUuid id = handoff->makeProcessingNote();
        const Sample::Note &n = notes->notes().first();
        EXPECT_EQ(n.calendarEventId.has_value(), c.linked) << c.minutesBeforeStart;
        if (c.linked) {
            EXPECT_EQ(*n.calendarEventId, QStringLiteral("standup"));
            EXPECT_EQ(n.eventTitle, std::optional<QString>(QStringLiteral("Event standup")));
            EXPECT_EQ(n.eventStart, std::optional<QDateTime>(eventStart));
            // Linking counts as a sync, so the sync time is the moment the note was saved.
            EXPECT_EQ(n.calendarLastSyncedAt, std::optional<QDateTime>(n.savedAt));
            QStringList names;
            for (const auto &p : participants->participants(id))
                names << p.name;
            EXPECT_TRUE(names.contains(QStringLiteral("Ana"))) << names.join(QStringLiteral(",")).toStdString();
        } else {
            EXPECT_FALSE(n.calendarLastSyncedAt);
        }
    }
}

// The recording names an event that the calendar's list lacks. The link is made all the same, with
// the title and start given to prepareCalendarNote, and the listed event that begins right now
// doesn't take its place.
TEST_F(HandOffTest, AnEventIdentifierTheCalendarDoesNotList)
{
    calendar.setEvents({timedEvent(QStringLiteral("other"), now(), 30)});
    // Ten minutes back, unlike the start of the listed event, so the check on eventStart tells the
    // two apart.
    const QDateTime start = now().addSecs(-600);
    ASSERT_TRUE(recording->prepareCalendarNote(QStringLiteral("gone"), QStringLiteral("Board meeting"), start, std::nullopt, std::nullopt));
    handoff->makeProcessingNote();
    const Sample::Note &n = notes->notes().first();
    EXPECT_EQ(n.calendarEventId, std::optional<QString>(QStringLiteral("gone")));
    EXPECT_EQ(n.eventTitle, std::optional<QString>(QStringLiteral("Board meeting")));
    EXPECT_EQ(n.eventStart, std::optional<QDateTime>(start));
    EXPECT_EQ(n.calendarLastSyncedAt, std::optional<QDateTime>(n.savedAt));
}

TEST_F(HandOffTest, SummaryNotificationFollowsTheSetting)
{
    const QUuid id = handoff->makeProcessingNote();
    notificationSettings->setSummaryReadyEnabled(false);
    NoteSummary summary;
    summary.title = QStringLiteral("Quarterly plan");
    summary.markdownBody = QStringLiteral("## Plan\n- Hire");
    handoff->applySummaryToNote(id, summary, QStringLiteral("Untitled meeting"));
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(notes->loadContent(id).summarySections->isEmpty()) << "the note is still updated";

    // A summary for a note no longer listed: the title that came with it.
    notificationSettings->setSummaryReadyEnabled(true);
    // The note has to be gone before the second call; while it is listed, the notification carries
    // the title from the list.
    ASSERT_TRUE(notes->deleteNote(id));
    handoff->applySummaryToNote(id, summary, QStringLiteral("Came with it"));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].noteTitle(), QStringLiteral("Came with it"));
}

// The callbacks belong to the hand-off: with it gone, a stop stores nothing.
TEST_F(HandOffTest, CallbacksLapseWithTheHandoff)
{
    view.reset();
    handoff.reset();
    // The recording still starts and stops as usual. What is missing is the function that makes
    // the note, so no id is ever set on the recording.
    record();
    stop();
    EXPECT_EQ(notes->noteCount(), 0);
    EXPECT_FALSE(recording->currentNoteId());
}

// A summary edited on the live page before its note existed is kept on the
// recording and lands in the note once the note is stored.
TEST_F(HandOffTest, ASummaryEditedBeforeTheNoteExistsReachesIt)
{
    recording->dismissSession();
    recording->setPendingSummaryMarkdown(QStringLiteral("## Edited early\n- keep me"));
    // Making the note is what takes the pending text off the recording, with no summary run in
    // between.
    const QUuid id = handoff->makeProcessingNote();
    const Sample::Note &n = notes->notes().first();
    ASSERT_EQ(n.id, id);
    EXPECT_EQ(n.summaryMarkdown, std::optional<QString>(QStringLiteral("## Edited early\n- keep me")));
    EXPECT_FALSE(recording->pendingSummaryMarkdown()) << "applied once, then cleared";

    // A new recording starts without the previous note's edit.
    recording->setPendingSummaryMarkdown(QStringLiteral("stale"));
    // Starting has to clear the pending text, or "stale" would end up in the next meeting's note.
    record();
    EXPECT_FALSE(recording->pendingSummaryMarkdown());
}

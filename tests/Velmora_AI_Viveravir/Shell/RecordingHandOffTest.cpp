/*
 * Checks how a finished recording becomes a note when the main view does the work. view->appear()
 * installs the callbacks on the recording and has to come first; finishCapture, deliverTranscript
 * and deliverSummary then run them as the end of a meeting would. The fixture's now is a plain
 * value that the tests move by hand, so saved times and durations are exact. Results are read from
 * the list, which holds a lite note, and from loadContent, which gives the full one.
 */
#include "Design/ToastState.h"
#include "NoteData/NoteSummary.h"
#include "ShellFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using HandOffTest = ShellFixture;

namespace {
// Builds a transcript with alternating speakers, beginning with me because the list is still empty
// at the first text. Each line lasts 900 and starts 1000 after the one before: two texts give me
// from 0 to 900 and them from 1000 to 1900. The same texts give an equal list, so a test can call
// it again for the expected value.
QList<Segment> lines(std::initializer_list<const char *> texts)
{
    QList<Segment> out;
    qint64 t = 0;
    for (const char *text : texts) {
        out.append(Segment{out.size() % 2 ? Speaker::them : Speaker::me, QString::fromUtf8(text), t, t + 900});
        t += 1000;
    }
    return out;
}
} // namespace

TEST_F(HandOffTest, ProcessingNoteFromAFinishedRecording)
{
    view->appear();
    // Copied before the clock is moved, because the note must carry the time of the start and not
    // that of the stop.
    const QDateTime started = now;
    recording->startRecording(RecordingStateInterface::RecordingEntryPoint::mainWindow);
    // Creating a session can fail, hence the check. Its directory is where note.json is looked for
    // further down.
    const auto session = Session::create(started, Session::rootDirectory(tempPath()));
    ASSERT_TRUE(session);
    recording->setActiveSession(session.value());
    recording->setTitleDraft("  Design review \n");
    recording->setUserNotes("\n- **Ship** the beta\n");
    recording->setTranscriptSegments(lines({"hello", "hi there"}));
    now = now.addSecs(125);
    recording->stopRecording(RecordingStateInterface::RecordingEntryPoint::mainWindow);

    // Runs the callback that makes the note and returns the new note's id, or nothing when no note
    // was made.
    const auto id = recording->finishCapture();
    ASSERT_TRUE(id);
    EXPECT_EQ(recording->currentNoteId(), id);
    EXPECT_EQ(view->lastSessionNoteId(), id);
    EXPECT_EQ(view->toast()->title(), "Note saved");
    EXPECT_EQ(view->toast()->icon(), "sparkles");
    EXPECT_EQ(recording->libraryNoteCount(), 1);

    // The list carries the lite copy at the top.
    ASSERT_EQ(notes->noteCount(), 1);
    const Sample::Note &listed = notes->notes().first();
    EXPECT_EQ(listed.id, *id);
    EXPECT_EQ(listed.title, "Design review");
    EXPECT_EQ(listed.savedAt, started);
    EXPECT_EQ(listed.duration, NotesStore::durationLabel(125));
    EXPECT_EQ(listed.summary, std::optional<QString>("Ship the beta"));
    EXPECT_FALSE(listed.userNotes || listed.transcript) << "lite in the list";
    EXPECT_EQ(listed.sessionDirectory, session->directory);
    EXPECT_FALSE(listed.calendarEventId);

    // The full note went to the database and to note.json.
    const auto content = notes->loadContent(*id);
    EXPECT_EQ(content.userNotes, std::optional<QString>("\n- **Ship** the beta\n"));
    EXPECT_EQ(content.transcript, std::optional<QList<Segment>>(lines({"hello", "hi there"})));
    EXPECT_TRUE(QFile::exists(QDir(session->directory).filePath("note.json")));

    // Final transcript, then the summary.
    recording->deliverTranscript(lines({"hello", "hi there", "bye"}));
    EXPECT_EQ(notes->loadContent(*id).transcript->size(), 3);
    NoteSummary summary;
    summary.title = "Beta launch review";
    summary.markdownBody = "## Decisions\n- Ship the beta";
    recording->deliverSummary(summary, "Design review");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].kind(), AppNotificationEvent::Kind::summaryReady);
    EXPECT_EQ(posted[0].noteId(), *id);
    // The expected title is read from the list once the summary is in, so the check holds whether
    // or not the summary renamed the note.
    EXPECT_EQ(posted[0].noteTitle(), notes->notes().first().title);
}

// Three drafts go through one view. A title of white space alone is treated like an empty one,
// while notes of white space alone are kept as notes and merely give no preview.
TEST_F(HandOffTest, TitlesNotesAndTranscriptEdgeCases)
{
    struct Case
    {
        QString titleDraft;
        QString userNotes;
        bool hasStart;
        QString title;
        bool hasUserNotes;
        bool hasPreview;
    } cases[] = {
        {"", "", true, "Untitled meeting", false, false},
        {" \n\t", "   ", true, "Untitled meeting", true, false},
        {" Sync ", "first point", false, "Sync", true, true},
    };
    view->appear();
    for (const Case &c : cases) {
        const int row = int(&c - cases);
        // The last case never starts a recording, so the start time of the case before it has to
        // be gone, or the note would be saved under that time.
        recording->dismissSession();
        if (c.hasStart)
            recording->startRecording(RecordingStateInterface::RecordingEntryPoint::mainWindow);
        recording->setTitleDraft(c.titleDraft);
        recording->setUserNotes(c.userNotes);
        // The clock moves only for cases with a start; in the last one no time passes, which is
        // why its duration has no label.
        if (c.hasStart)
            now = now.addSecs(60);
        const auto id = recording->finishCapture();
        ASSERT_TRUE(id) << row;
        const Sample::Note &n = notes->notes().first();
        EXPECT_EQ(n.title, c.title) << row;
        EXPECT_EQ(notes->loadContent(*id).userNotes.has_value(), c.hasUserNotes) << row;
        EXPECT_EQ(n.summary.has_value(), c.hasPreview) << row;
        EXPECT_FALSE(notes->loadContent(*id).transcript) << "no lines, no transcript until the final one";
        if (!c.hasStart) {
            EXPECT_EQ(n.savedAt, now) << "saved at the moment of stopping";
            EXPECT_FALSE(n.duration) << "under a second has no label";
        }
    }
}

TEST_F(HandOffTest, LinksTheMeetingInProgressWithinFiveMinutes)
{
    const QList<CalendarLink::EventAttendee> people{{"ana@example.com", QString("Ana"), false, std::nullopt},
                                                    {"me@example.com", QString("Me"), true, std::nullopt}};
    struct Case
    {
        int minutesBeforeStart;
        bool linked;
    } cases[] = {{4, true}, {6, false}};
    for (const Case &c : cases) {
        view = makeView();
        // The callbacks lapse with their view, so each new view needs its own appear() before
        // finishCapture can make a note.
        view->appear();
        recording->dismissSession();
        // 4 * 60 puts the start 240 seconds ahead, which is linked, and 6 * 60 puts it 360 seconds
        // ahead, which is not. The edge at 300 seconds is left untested.
        const QDateTime eventStart = now.addSecs(c.minutesBeforeStart * 60);
        calendar.setEvents({timedEvent("standup", eventStart, 15, people)});
        const auto id = recording->finishCapture();
        ASSERT_TRUE(id);
        const Sample::Note &n = notes->notes().first();
        EXPECT_EQ(n.calendarEventId.has_value(), c.linked) << c.minutesBeforeStart;
        if (c.linked) {
            EXPECT_EQ(*n.calendarEventId, "standup");
            EXPECT_EQ(n.eventTitle, std::optional<QString>("Event standup"));
            EXPECT_EQ(n.eventStart, std::optional<QDateTime>(eventStart));
            EXPECT_EQ(n.calendarLastSyncedAt, std::optional<QDateTime>(n.savedAt));
            QStringList names;
            // Ana is known only from the event's attendees, so finding her shows that linking
            // passes them on to the note's participants.
            for (const auto &p : participants->participants(*id))
                names << p.name;
            EXPECT_TRUE(names.contains("Ana")) << names.join(",").toStdString();
        } else {
            EXPECT_FALSE(n.calendarLastSyncedAt);
        }
    }
}

// An event set on the recording wins over the calendar: "other" begins right now and could be
// linked, but the note keeps the id, title and start that the recording holds.
TEST_F(HandOffTest, AnEventIdentifierTheCalendarDoesNotList)
{
    view->appear();
    calendar.setEvents({timedEvent("other", now, 30)});
    const QDateTime start = now.addSecs(-600);
    recording->setCalendarEvent(QString("gone"), QString("Board meeting"), start);
    const auto id = recording->finishCapture();
    ASSERT_TRUE(id);
    const Sample::Note &n = notes->notes().first();
    EXPECT_EQ(n.calendarEventId, std::optional<QString>("gone"));
    EXPECT_EQ(n.eventTitle, std::optional<QString>("Board meeting"));
    EXPECT_EQ(n.eventStart, std::optional<QDateTime>(start));
    EXPECT_EQ(n.calendarLastSyncedAt, std::optional<QDateTime>(n.savedAt));
}

TEST_F(HandOffTest, SummaryNotificationFollowsTheSetting)
{
    view->appear();
    const auto id = recording->finishCapture();
    ASSERT_TRUE(id);
    notificationSettings->setSummaryReadyEnabled(false);
    NoteSummary summary;
    summary.title = "Quarterly plan";
    summary.markdownBody = "## Plan\n- Hire";
    // The call names no note. Which one is meant comes from the recording, so the same call serves
    // before and after the note is deleted.
    recording->deliverSummary(summary, "Untitled meeting");
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(notes->loadContent(*id).summarySections->isEmpty()) << "the note is still updated";

    // A summary for a note no longer listed: the title that came with it.
    notificationSettings->setSummaryReadyEnabled(true);
    ASSERT_TRUE(notes->deleteNote(*id));
    recording->deliverSummary(summary, "Came with it");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].noteTitle(), "Came with it");
}

TEST_F(HandOffTest, CallbacksAreInstalledOnceAndLapseWithTheView)
{
    view->appear();
    view->appear();
    // Ten is one full set, even after two calls of appear(). A callback added to the view or taken
    // from it changes this number.
    EXPECT_EQ(recording->callbackInstallCount(), 10);
    ASSERT_TRUE(recording->finishCapture());
    EXPECT_EQ(notes->noteCount(), 1) << "one set of callbacks: one note";
    EXPECT_EQ(recording->participantsBlock(std::nullopt), participants->promptBlock(std::nullopt));

    view.reset();
    // The first capture left its note's id on the recording. With that cleared, an id returned
    // below could only come from a note made anew.
    recording->setCurrentNoteId(std::nullopt);
    EXPECT_FALSE(recording->finishCapture());
    // The recording falls back to zero and to an empty block once the view is gone, although the
    // store still holds the one note.
    EXPECT_EQ(recording->libraryNoteCount(), 0);
    EXPECT_EQ(recording->participantsBlock(std::nullopt), "");
}

TEST_F(HandOffTest, CalendarChangesSyncNotesAndReschedule)
{
    view->appear();
    // Read after appear(), which may reschedule by itself, so the checks below look only at the
    // difference.
    const int before = reminders.rescheduleCount;
    // Stored with the event's id, which is how the renamed event finds the note whose title it
    // updates.
    const Sample::Note linked = storeNote("Linked", 60, QString("evt"));
    auto event = timedEvent("evt", now.addSecs(3600), 30);
    event.summary = "Renamed event";
    calendar.setEvents({event});
    EXPECT_EQ(reminders.rescheduleCount, before + 1);
    calendar.setEvents({event});
    EXPECT_EQ(reminders.rescheduleCount, before + 1) << "an equal list changes nothing";
    EXPECT_EQ(notes->notes().first().eventTitle, std::optional<QString>("Renamed event"));
    // The lead time decides when a reminder is due, so changing it reschedules even though the
    // calendar stayed the same.
    notificationSettings->setMeetingStartLeadMinutes(5);
    EXPECT_EQ(reminders.rescheduleCount, before + 2);
    Q_UNUSED(linked);
}

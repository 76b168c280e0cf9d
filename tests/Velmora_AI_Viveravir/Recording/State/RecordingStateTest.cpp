/*
 * Drives a RecordingState through a harness whose clock, telemetry, microphone and system audio
 * are fakes, and checks its status changes together with what it logs, sends and asks of the
 * captures. The first test is a table of operations against statuses: one helper brings a new
 * harness to the starting status, another performs the operation, and the recorded telemetry is
 * compared with the row. The later tests each follow one session through starts, pauses, stops,
 * failures or vanished hosts. Time moves only when a test advances the fake clock, so a start
 * stays in preparing until 350 ms have been stepped. Telemetry is cleared where only the lines
 * after a certain point matter.
 */
#include "support/RecordingFakes.h"

#include <QSignalSpy>
#include <QTest>

#include <thread>

namespace {

using Status = RecordingState::Status;
using Entry = RecordingState::RecordingEntryPoint;

// Adds nothing of its own; the tests take from it the temporary folder in which each harness is
// rooted.
class RecordingStateTest : public TempDirTest
{
};

// The operations the table below runs. Their numeric values also go into each case's folder name.
enum class Op { start, togglePause, stop, dismiss, prepareBlank, prepareCalendar };

// Names the operation in a failing case's trace, where the bare enum number would say little.
const char *opName(Op op)
{
    // There is no default branch, so a compiler that checks switches over enums can point out an
    // operation added without a name.
    switch (op) {
    case Op::start: return "start";
    case Op::togglePause: return "togglePause";
    case Op::stop: return "stop";
    case Op::dismiss: return "dismiss";
    case Op::prepareBlank: return "prepareBlank";
    case Op::prepareCalendar: return "prepareCalendar";
    }
    // Reached only by a value outside the enumerators, which the type can still hold; without it
    // the function could end with no return value.
    return "";
}

// Brings a fresh state to the status.
void reach(RecordingHarness &h, Status status)
{
    // Each case uses the same public calls a user's action would, so the state arrives with its
    // captures and session as they would really be. Preparing is held by not advancing the clock
    // after the start; paused and summarizing both pass through recording first.
    switch (status) {
    case Status::idle:
        return;
    case Status::scheduled:
        h.state->prepareBlankNote();
        return;
    case Status::preparing:
        h.state->startRecording(Entry::mainWindow);
        h.waitForLoad();
        return;
    case Status::recording:
        h.startRecording();
        return;
    case Status::paused:
        h.startRecording();
        h.state->togglePause(Entry::mainWindow);
        return;
    case Status::summarizing:
        h.startRecording();
        h.stopAndWait();
        return;
    }
}

// Performs one operation as if called from the given entry point. Dismissing and preparing a note
// take no entry point, so for them it has no effect.
void run(RecordingHarness &h, Op op, Entry from)
{
    // The start also steps the clock by the 350 ms after which the status turns, so its rows
    // expect recording and not preparing. The other operations are checked right after the call,
    // without moving the clock.
    switch (op) {
    case Op::start:
        h.state->startRecording(from);
        h.clock.advance(350);
        return;
    case Op::togglePause:
        h.state->togglePause(from);
        return;
    case Op::stop:
        h.state->stopRecording(from);
        return;
    case Op::dismiss:
        h.state->dismissSession();
        return;
    case Op::prepareBlank:
        h.state->prepareBlankNote();
        return;
    case Op::prepareCalendar:
        h.state->prepareCalendarNote(QStringLiteral("evt-1"), QStringLiteral("Weekly sync"), h.clock.now(), std::nullopt, std::nullopt);
        return;
    }
}

// Covers the whole grid, six operations by six starting statuses, so the 36 rows also pin what an
// operation does where it has nothing to do: toggling the pause while idle leaves the status alone
// and logs nothing, while a stop from idle still moves to summarizing and reports 0.0 s.
TEST_F(RecordingStateTest, EveryOperationFromEveryStatus)
{
    // One row: the operation, the status before and after, and the first traces it leaves. An
    // empty breadcrumb means that breadcrumbs are not checked, not that there must be none.
    struct Case
    {
        Op op;
        Status from;
        Status to;
        QString firstLine; // the operation's first log line; empty: it writes none
        QString event;     // the usage event it sends; empty: none
        QString breadcrumb;
    };
    // Texts that several rows share. Some are compared again in the loop below to pick out the
    // stop event and the refused prepares, so rows and loop must use the same constants.
    const QString started = QStringLiteral("start requested — preparing");
    const QString stopped = QStringLiteral("Dranivo Recording Stopped");
    const QString ignoredBlank = QStringLiteral("ignored New Note while capture is active");
    const QString ignoredCalendar = QStringLiteral("ignored calendar note while capture is active");
    const QString dismissed = QStringLiteral("session dismissed / reset to idle");
    const QString blank = QStringLiteral("prepared blank note — scheduled");
    const QString calendar = QStringLiteral("prepared upcoming meeting — scheduled");
    const QList<Case> cases = {
        // A start turns to recording 350 ms later from wherever it was called.
        {Op::start, Status::idle, Status::recording, started, QStringLiteral("Dranivo Recording Started"), QStringLiteral("recording: start requested")},
        {Op::start, Status::scheduled, Status::recording, started, QStringLiteral("Dranivo Recording Started"), QStringLiteral("recording: start requested")},
        {Op::start, Status::summarizing, Status::recording, started, QStringLiteral("Dranivo Recording Started"), QStringLiteral("recording: start requested")},
        {Op::start, Status::recording, Status::recording, started, QStringLiteral("Dranivo Recording Started"), QStringLiteral("recording: start requested")},
        {Op::start, Status::paused, Status::recording, started, QStringLiteral("Dranivo Recording Started"), QStringLiteral("recording: start requested")},
        {Op::start, Status::preparing, Status::recording, started, QStringLiteral("Dranivo Recording Started"), QStringLiteral("recording: start requested")},
        {Op::togglePause, Status::recording, Status::paused, QStringLiteral("paused"), QStringLiteral("Dranivo Recording Paused"), QStringLiteral("recording: paused")},
        {Op::togglePause, Status::paused, Status::recording, QStringLiteral("resumed"), QStringLiteral("Dranivo Recording Resumed"), QStringLiteral("recording: resumed")},
        {Op::togglePause, Status::idle, Status::idle, {}, {}, {}},
        {Op::togglePause, Status::scheduled, Status::scheduled, {}, {}, {}},
        {Op::togglePause, Status::preparing, Status::preparing, {}, {}, {}},
        {Op::togglePause, Status::summarizing, Status::summarizing, {}, {}, {}},
        {Op::stop, Status::recording, Status::summarizing, QStringLiteral("stopped · captured 0.0s of audio"), stopped, QStringLiteral("recording: stopped")},
        {Op::stop, Status::paused, Status::summarizing, QStringLiteral("stopped · captured 0.0s of audio"), stopped, QStringLiteral("recording: stopped")},
        {Op::stop, Status::preparing, Status::summarizing, QStringLiteral("stopped · captured 0.0s of audio"), stopped, QStringLiteral("recording: stopped")},
        {Op::stop, Status::idle, Status::summarizing, QStringLiteral("stopped · captured 0.0s of audio"), stopped, QStringLiteral("recording: stopped")},
        {Op::stop, Status::scheduled, Status::summarizing, QStringLiteral("stopped · captured 0.0s of audio"), stopped, QStringLiteral("recording: stopped")},
        {Op::stop, Status::summarizing, Status::summarizing, QStringLiteral("stopped · captured 0.0s of audio"), stopped, QStringLiteral("recording: stopped")},
        {Op::dismiss, Status::idle, Status::idle, dismissed, {}, {}},
        {Op::dismiss, Status::scheduled, Status::idle, dismissed, {}, {}},
        {Op::dismiss, Status::preparing, Status::idle, dismissed, {}, {}},
        {Op::dismiss, Status::recording, Status::idle, dismissed, {}, {}},
        {Op::dismiss, Status::paused, Status::idle, dismissed, {}, {}},
        {Op::dismiss, Status::summarizing, Status::idle, dismissed, {}, {}},
        {Op::prepareBlank, Status::idle, Status::scheduled, blank, {}, {}},
        {Op::prepareBlank, Status::scheduled, Status::scheduled, blank, {}, {}},
        {Op::prepareBlank, Status::summarizing, Status::scheduled, blank, {}, {}},
        {Op::prepareBlank, Status::preparing, Status::preparing, ignoredBlank, {}, {}},
        {Op::prepareBlank, Status::recording, Status::recording, ignoredBlank, {}, {}},
        {Op::prepareBlank, Status::paused, Status::paused, ignoredBlank, {}, {}},
        {Op::prepareCalendar, Status::idle, Status::scheduled, calendar, {}, {}},
        {Op::prepareCalendar, Status::scheduled, Status::scheduled, calendar, {}, {}},
        {Op::prepareCalendar, Status::summarizing, Status::scheduled, calendar, {}, {}},
        {Op::prepareCalendar, Status::preparing, Status::preparing, ignoredCalendar, {}, {}},
        {Op::prepareCalendar, Status::recording, Status::recording, ignoredCalendar, {}, {}},
        {Op::prepareCalendar, Status::paused, Status::paused, ignoredCalendar, {}, {}},
    };

    // Each row gets its own harness, so no session, telemetry or clock time carries over from the
    // row before.
    for (const Case &c : cases) {
        // A failure inside the loop would otherwise show the same source position for every row;
        // the trace tells which operation and status it was.
        SCOPED_TRACE(std::string(opName(c.op)) + " from status " + std::to_string(int(c.from)));
        // The folder name joins the two enum numbers, so rows do not share session folders: a
        // start, operation 0, from a status numbered 3 would use case03.
        RecordingHarness h(tempPath() + QStringLiteral("/case%1%2").arg(int(c.op)).arg(int(c.from)));
        reach(h, c.from);
        // Checks the setup itself, so that a row does not pass or fail from the wrong starting
        // status.
        ASSERT_EQ(h.state->status(), c.from);
        // These are the statuses in which a prepare is refused. The title gives the check at the
        // end of the loop something that a wrongly accepted prepare would replace.
        if (c.from == Status::preparing || c.from == Status::recording || c.from == Status::paused)
            h.state->setTitleDraft(QStringLiteral("Kept"));
        // Drops what reaching the status has logged and sent; the checks on the first line and
        // first breadcrumb below depend on starting from empty lists.
        h.telemetry.clear();

        // Reaching the preparing status used the main window, so an event's entry point shows
        // which of the two starts it came from.
        run(h, c.op, Entry::quickAccess);

        // The status is read before anything else is pumped or advanced, so it is the operation's
        // direct result, apart from the 350 ms a start includes.
        EXPECT_EQ(h.state->status(), c.to);
        if (c.firstLine.isEmpty()) {
            EXPECT_TRUE(h.telemetry.lines.empty()) << h.telemetry.messages().join(u'|').toStdString();
        } else {
            // Ends the test here if nothing was logged, since taking the front of an empty list is
            // undefined.
            ASSERT_FALSE(h.telemetry.lines.empty());
            EXPECT_EQ(h.telemetry.lines.front().message, c.firstLine);
        }
        // Only the four recording events are ruled out for a row without an event; other events
        // would not fail it.
        const QStringList events = h.telemetry.eventNames();
        if (c.event.isEmpty()) {
            EXPECT_FALSE(events.contains(QStringLiteral("Dranivo Recording Started")) || events.contains(QStringLiteral("Dranivo Recording Paused"))
                         || events.contains(QStringLiteral("Dranivo Recording Resumed")) || events.contains(stopped));
        } else {
            // A start while preparing: the earlier start turns the status first, the later one finds it recording.
            const QString entry = c.op == Op::start && c.from == Status::preparing ? QStringLiteral("main_window") : QStringLiteral("quick_access");
            // Searches from the newest event back, so the entry point checked belongs to the last
            // event of that name.
            const auto sent = std::find_if(h.telemetry.events.rbegin(), h.telemetry.events.rend(),
                                           [&](const auto &e) { return e.name == c.event; });
            // The iterator is dereferenced on the next line, which is only valid if the event was
            // found.
            ASSERT_NE(sent, h.telemetry.events.rend());
            EXPECT_EQ(sent->properties.value(QStringLiteral("entry_point")).toString(), entry);
        }
        // Compares the first breadcrumb since the clear, so one written earlier by the operation
        // would fail the row.
        if (!c.breadcrumb.isEmpty()) {
            ASSERT_FALSE(h.telemetry.breadcrumbs.empty());
            EXPECT_EQ(h.telemetry.breadcrumbs.front().name, c.breadcrumb);
        }
        // A refused prepare changes nothing.
        if (c.firstLine == ignoredBlank || c.firstLine == ignoredCalendar) {
            // A refused prepareCalendar would otherwise show here as "Weekly sync", and a refused
            // blank note as an empty title.
            EXPECT_EQ(h.state->titleDraft(), QStringLiteral("Kept"));
        }
    }
}

// Follows one calendar note through a start, the turn to recording, a stop and a second start. The
// title and event survive the first start because it comes from scheduled, and are dropped by the
// second, which comes from summarizing.
TEST_F(RecordingStateTest, StartKeepsAScheduledNotesTitleAndEventAndClearsEverythingElse)
{
    RecordingHarness h(tempPath());
    // The meeting begins ten minutes from now and lasts thirty, so its times cannot be confused
    // with the time the session starts.
    const QDateTime start = h.clock.now().addSecs(600);
    ASSERT_TRUE(h.state->prepareCalendarNote(QStringLiteral("evt-9"), QStringLiteral("Design review"), start, start.addSecs(1800),
                                             QUrl(QStringLiteral("https://meet.example/abc"))));
    // Notes and a note id set before the start must not leak into the new session: the notes are
    // replaced by those passed to the start, and the id is cleared.
    h.state->setUserNotes(QStringLiteral("typed before"));
    h.state->setCurrentNoteId(QUuid::createUuid());

    // Whitespace only, which tells apart two rules: the notes are stored exactly as given, yet the
    // stop event further down reports that no manual notes are present.
    h.state->startRecording(Entry::mainWindow, QStringLiteral("  "));
    EXPECT_EQ(h.state->status(), Status::preparing);
    EXPECT_TRUE(h.state->resumingFromScheduled());
    EXPECT_EQ(h.state->titleDraft(), QStringLiteral("Design review"));
    EXPECT_EQ(h.state->calendarEventId(), QStringLiteral("evt-9"));
    EXPECT_EQ(h.state->calendarEventEnd(), start.addSecs(1800));
    EXPECT_EQ(h.state->calendarEventMeetingURL(), QUrl(QStringLiteral("https://meet.example/abc")));
    EXPECT_EQ(h.state->userNotes(), QStringLiteral("  ")); // as given, not trimmed
    EXPECT_EQ(h.state->currentNoteId(), std::nullopt);
    // The session is named after its UTC time with dashes in place of colons, which keeps the name
    // usable as a folder on file systems that forbid colons.
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("session created: 2026-03-14T09-05-07Z")));
    EXPECT_EQ(h.microphone->calls, QStringList{QStringLiteral("start me.wav")});
    // Order matters in this comparison: the system capture is created, then started on its file,
    // then unpaused, all while the status is still preparing.
    EXPECT_EQ(h.system->calls, (QStringList{QStringLiteral("create"), QStringLiteral("start them.wav"), QStringLiteral("unpause")}));
    EXPECT_TRUE(h.system->running);

    h.waitForLoad();
    // Pins the delay to the millisecond: at 349 ms the state is still preparing, and the one after
    // it turns the status.
    h.clock.advance(349);
    EXPECT_EQ(h.state->status(), Status::preparing);
    h.clock.advance(1);
    EXPECT_EQ(h.state->status(), Status::recording);
    EXPECT_FALSE(h.state->resumingFromScheduled());
    // The session's origin is the moment of the turn, not of the request, so the 350 ms of
    // preparing are not counted as recorded time.
    EXPECT_EQ(h.state->sessionStartedAt(), h.clock.now());

    // A start from anywhere else drops the title and the event.
    h.stopAndWait();
    // The notes hold two spaces, and blank notes do not count as present.
    EXPECT_FALSE(h.telemetry.event(QStringLiteral("Dranivo Recording Stopped"))
                     ->properties.value(QStringLiteral("manual_notes_present")).toBool());
    // Called without notes, so the two spaces from the session before must be gone as well.
    h.state->startRecording(Entry::mainWindow);
    EXPECT_FALSE(h.state->resumingFromScheduled());
    EXPECT_EQ(h.state->titleDraft(), QString());
    EXPECT_EQ(h.state->calendarEventId(), std::nullopt);
    EXPECT_EQ(h.state->userNotes(), QString());
    EXPECT_TRUE(h.state->transcriptSegments().isEmpty());
}

// Steps a session through two pauses with odd lengths. Recorded are 10.4 s and 2 s, paused are 5 s
// and 3 s, so the log must say 12.4 s and the event 12 whole seconds.
TEST_F(RecordingStateTest, StopCountsRecordedTimeWithoutPausesAndTheClockStandsStillWhilePaused)
{
    RecordingHarness h(tempPath());
    FakeHost host(*h.state);
    const QDateTime before = h.clock.now();
    EXPECT_EQ(h.state->elapsedSeconds(before), 0); // not recording yet
    h.startRecording(QStringLiteral("agenda"));
    // Kept to check at the end that the stop leaves the start time in place.
    const QDateTime origin = h.state->sessionStartedAt();

    h.clock.advance(10'400);
    h.state->togglePause(Entry::floatingPanel);
    EXPECT_EQ(h.microphone->calls.last(), QStringLiteral("pause"));
    EXPECT_EQ(h.system->calls.last(), QStringLiteral("pause"));
    // A pause flattens the level meter's 24 bars, so no sound from before it stays on show.
    EXPECT_EQ(h.state->meter()->levels(), QList<float>(24, 0.0f));
    h.clock.advance(5'000);
    // 15.4 s after the origin, but 5 s of them are the running pause: 10.4 s, shown as 10.
    EXPECT_EQ(h.state->elapsedSeconds(h.clock.now()), 10);
    h.state->togglePause(Entry::floatingPanel);
    // A pause is added to the total only when it ends; until then it is worked out from its start.
    EXPECT_DOUBLE_EQ(h.state->totalPausedSeconds(), 5.0);
    // Nothing from before the pause pairs with after it.
    EXPECT_TRUE(pumpUntil([&] { return h.echo->snapshot().value(h.echo->snapshot().size() - 1) == QStringLiteral("reset"); }));
    h.clock.advance(2'000);
    // A time before the origin would give a negative count and is held at zero.
    EXPECT_EQ(h.state->elapsedSeconds(origin.addSecs(-5)), 0);
    h.state->togglePause(Entry::floatingPanel);
    h.clock.advance(3'000);
    // 20.4 s after the origin, less the 5 s pause and the running 3 s, leaves 12.4 s, shown as 12.
    EXPECT_EQ(h.state->elapsedSeconds(h.clock.now()), 12);

    h.stopAndWait(Entry::quickAccess); // while paused: the running pause does not count
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("stopped · captured 12.4s of audio")));
    const auto *stopped = h.telemetry.event(QStringLiteral("Dranivo Recording Stopped"));
    ASSERT_TRUE(stopped);
    // The event carries whole seconds, while the log line above keeps the tenth.
    EXPECT_EQ(stopped->properties.value(QStringLiteral("duration_seconds")).toLongLong(), 12);
    EXPECT_EQ(stopped->properties.value(QStringLiteral("meeting_note_count")).toInt(), 0); // asked before the note is made
    EXPECT_TRUE(stopped->properties.value(QStringLiteral("manual_notes_present")).toBool());
    EXPECT_EQ(stopped->properties.value(QStringLiteral("entry_point")).toString(), QStringLiteral("quick_access"));
    // Looked up by name because the start and the pauses have left breadcrumbs before it.
    const auto crumb = std::find_if(h.telemetry.breadcrumbs.begin(), h.telemetry.breadcrumbs.end(),
                                    [](const auto &b) { return b.name == QStringLiteral("recording: stopped"); });
    ASSERT_NE(crumb, h.telemetry.breadcrumbs.end());
    EXPECT_EQ(crumb->properties.value(QStringLiteral("duration_seconds")).toLongLong(), 12);
    EXPECT_EQ(h.microphone->calls.last(), QStringLiteral("stop"));
    EXPECT_EQ(h.system->calls.last(), QStringLiteral("stop"));
    EXPECT_EQ(h.state->status(), Status::summarizing);
    // Stop leaves the session's own fields for after-stop processing.
    EXPECT_EQ(h.state->sessionStartedAt(), origin);
    EXPECT_EQ(h.state->userNotes(), QStringLiteral("agenda"));
}

// Stops 100 ms into the 350 ms delay. The recording never began, so the stop reports no audio and
// no start event may be sent.
TEST_F(RecordingStateTest, AStopBeforeTheStatusTurnsToRecordingSendsNoStartAndCountsNothing)
{
    RecordingHarness h(tempPath());
    h.state->startRecording(Entry::mainWindow);
    h.waitForLoad();
    h.clock.advance(100);
    h.stopAndWait();
    // Goes well past the moment at which the start would have turned the status; a turn still
    // pending would pull the session out of summarizing.
    h.clock.advance(1000);
    EXPECT_EQ(h.state->status(), Status::summarizing);
    EXPECT_FALSE(h.telemetry.eventNames().contains(QStringLiteral("Dranivo Recording Started")));
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("stopped · captured 0.0s of audio")));
}

// Three ways a capture can go wrong or differ at the start, each with its own harness and folder.
// In none of them does the start itself give up.
TEST_F(RecordingStateTest, CaptureFailuresAreLoggedAndTheRecordingGoesOn)
{
    {
        // The microphone and the system audio fail together, to show that each is logged
        // separately and that neither stops the recording.
        RecordingHarness h(tempPath() + QStringLiteral("/a"));
        h.microphone->error = QStringLiteral("device busy");
        h.system->failCreate = QStringLiteral("no monitor source");
        h.startRecording();
        EXPECT_TRUE(h.telemetry.logged(QStringLiteral("mic capture start error: device busy")));
        EXPECT_TRUE(h.telemetry.logged(QStringLiteral("system-audio capture failed to start: no monitor source")));
        EXPECT_EQ(h.system->calls, QStringList{QStringLiteral("create")}); // start is skipped
        EXPECT_FALSE(h.system->running);
        EXPECT_EQ(h.state->status(), Status::recording);
    }
    {
        // Already running: not started again, logged as started.
        RecordingHarness h(tempPath() + QStringLiteral("/b"));
        h.system->running = true;
        h.startRecording();
        EXPECT_TRUE(h.system->calls.isEmpty());
        EXPECT_TRUE(h.telemetry.logged(QStringLiteral("system-audio capture started")));
    }
    {
        // No session folder: the microphone records without a file and the system audio is never asked.
        RecordingHarness g(tempPath() + QStringLiteral("/c"));
        // Set up before the start, since that is when the session folder is made.
        blockSessionsFolder(g);
        g.startRecording();
        EXPECT_TRUE(g.telemetry.logged(QStringLiteral("could not create session directory — recording without disk output")));
        EXPECT_EQ(g.microphone->calls, QStringList{QStringLiteral("start (no file)")});
        EXPECT_TRUE(g.system->calls.isEmpty());
        // Without a folder there is no session to point to, so nothing downstream can mistake it
        // for one that has files.
        EXPECT_EQ(g.state->activeSession(), std::nullopt);
    }
}

// Follows the log through a stop, a failed retry and a dismissal. No speech was given, so the
// transcript ends with 0 segments.
TEST_F(RecordingStateTest, PhaseChangesAreLoggedOnceEach)
{
    RecordingHarness h(tempPath());
    h.startRecording();
    h.telemetry.clear();
    h.stopAndWait(); // merging, writingFile, done; then the summary is skipped (no lines)
    // Keeps only the transcription phase lines, as the stop writes others too. The exact list then
    // catches a phase logged twice, left out or out of order.
    const QStringList transcription = [&] {
        QStringList out;
        for (const auto &l : h.telemetry.lines)
            if (l.category == AppLog::Category::transcription && (l.message.startsWith(QStringLiteral("transcription phase")) || l.message.startsWith(QStringLiteral("transcription done"))))
                out << l.message;
        return out;
    }();
    EXPECT_EQ(transcription, (QStringList{QStringLiteral("transcription phase: merging"), QStringLiteral("transcription phase: writingFile"),
                                          QStringLiteral("transcription done · 0 segments")}));
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("summarization phase: skipped")));
    // A manual retry does not skip the way the stop did: with no engine bound it reports a
    // failure.
    h.state->retrySummary(RecordingState::SummaryTrigger::manual); // no engine: failed
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("summarization failed: Summarization engine not bound")));
    h.state->dismissSession(); // back to idle writes no phase line
    EXPECT_EQ(h.telemetry.lines.back().message, QStringLiteral("session dismissed / reset to idle"));
}

// Both the host and the owner of the model check are destroyed before the recording starts, and
// the whole session must still run to its end without calling into them.
TEST_F(RecordingStateTest, HostCallbacksCountAsAbsentOnceTheirHostIsGone)
{
    RecordingHarness h(tempPath());
    auto host = std::make_unique<FakeHost>(*h.state);
    bool modelAsked = false;
    auto owner = std::make_unique<QObject>();
    // The owner object bounds the callback's life. The flag shows whether the callback was run
    // after that object had gone.
    h.state->setIsSummaryModelReady(owner.get(), [&] {
        modelAsked = true;
        return true;
    });
    host.reset();
    owner.reset();
    // Gives the session a spoken sentence, so the stop has something to summarise and gets as far
    // as asking about the model.
    h.meScript->say(QStringLiteral("Hello there."));
    h.startRecording();
    h.tick();
    h.stopAndWait();
    EXPECT_EQ(h.telemetry.event(QStringLiteral("Dranivo Recording Stopped"))->properties.value(QStringLiteral("meeting_note_count")).toInt(), 0);
    EXPECT_EQ(h.state->currentNoteId(), std::nullopt); // no host made a note
    EXPECT_FALSE(modelAsked);
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("skipped — summary model not on disk (downloading, failed or deleted)"))); // a gone owner answers false
}

} // namespace

// Reports a write failure for each side in turn. Only the first becomes the shown error, while
// both are logged, and the next start clears it.
TEST_F(RecordingStateTest, AFileThatStopsTakingAudioIsTheRecordingsErrorUntilTheNextStart)
{
    RecordingHarness h(tempPath());
    h.startRecording();
    EXPECT_EQ(h.state->recordingError(), QString());
    // Created after the start, so the count at the end covers only changes made by the two
    // failures and the stop.
    QSignalSpy changed(h.state.get(), &RecordingState::recordingErrorChanged);

    // Reported from the writer's thread, as the capture does.
    std::thread([fail = h.system->onFileError] { fail(QStringLiteral("write them.wav: No space left on device")); }).join();
    // The reporting thread has already been joined, but the change reaches this thread through its
    // event loop; the wait runs that loop until the signal comes or ten seconds pass.
    ASSERT_TRUE(changed.wait(10000));
    const QString shown = h.state->recordingError();
    EXPECT_TRUE(shown.contains(QStringLiteral("write them.wav: No space left on device"))) << qPrintable(shown);
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("them.wav stopped taking audio: write them.wav: No space left on device")));
    EXPECT_EQ(h.state->status(), Status::recording); // the recording goes on

    // The first failure is the one explained; it stays through the stop.
    std::thread([fail = h.microphone->onFileError] { fail(QStringLiteral("write me.wav: Input/output error")); }).join();
    // The second failure changes no shown error and so gives no signal to wait for; its log line
    // is polled instead.
    QTRY_VERIFY_WITH_TIMEOUT(h.telemetry.logged(QStringLiteral("me.wav stopped taking audio: write me.wav: Input/output error")), 10000);
    h.stopAndWait();
    EXPECT_EQ(h.state->recordingError(), shown);
    // Still one change: neither the second failure nor the stop touched the error.
    EXPECT_EQ(changed.count(), 1);

    h.startRecording();
    EXPECT_EQ(h.state->recordingError(), QString());
}

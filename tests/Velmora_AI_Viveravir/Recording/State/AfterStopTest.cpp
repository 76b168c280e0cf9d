/*
 * Runs recordings through their stop with scripted speech and a clock the tests move, then checks
 * what remains: the merged transcript, transcript.json, the two audio files, the note handed to
 * the host and the automatic summary. RecordingHarness holds the recording state, the scripts for
 * both sides and the logged telemetry, while FakeHost collects the notes and transcripts it
 * receives. Script text is set before the tick or the stop that should pick it up. Session folders
 * are looked up while the recording still runs, and the files in them are checked after the stop.
 */
#include "support/RecordingFakes.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using Entry = RecordingState::RecordingEntryPoint;
using Kind = RecordingTranscriptionPhase::Kind;

class AfterStopTest : public TempDirTest
{
};

// A short meeting: "them" announces a release, the microphone picks it up
// again (an echo of the same words at the same time), "me" answers, "them"
// is still talking at the stop.
void recordMeeting(RecordingHarness &h)
{
    h.startRecording(QStringLiteral("ask about the release date"));
    // Both sides say the same words over the same two ticks, but the microphone text differs in
    // case and punctuation, so an exact text comparison would not recognise the echo.
    h.themScript->say(QStringLiteral("We will release the new build on"));
    h.meScript->say(QStringLiteral("we will release the new build on friday"));
    h.tick();
    h.tick();
    h.themScript->say(QStringLiteral("We will release the new build on Friday."));
    // The pause closes the echoed microphone line, so the answer below can be scripted without
    // repeating it. The other side has no such pause, and its script therefore keeps its earlier
    // text and adds to it.
    h.speakThenPause(RecordingState::me);
    h.tick();
    h.meScript->say(QStringLiteral("Sounds good to me."));
    h.tick();
    h.themScript->say(QStringLiteral("We will release the new build on Friday. Great, see you then"));
    h.tick();
    // Time passes after the last scripted words with no further tick() call, which leaves "Great,
    // see you then" without a closing full stop when the caller stops the recording.
    h.clock.advance(1000);
}

TEST_F(AfterStopTest, MergesBothSidesDropsTheEchoAndWritesTheTranscriptFile)
{
    RecordingHarness h(tempPath());
    FakeHost host(*h.state);
    // With automatic summaries off, the test ends at the transcript and needs no summary engine.
    h.state->setIsAutoSummarizeEnabled(nullptr, [] { return false; });
    recordMeeting(h);
    // A copy taken while the session is active. The folder and id are needed again after the stop.
    const Session session = *h.state->activeSession();
    // Proves the file was there, so its absence at the end shows a deletion and not a recording
    // that never wrote it.
    ASSERT_TRUE(QFile::exists(h.sessionFile(QStringLiteral("me.wav"))));
    h.stopAndWait();

    EXPECT_EQ(host.created, 1);
    ASSERT_EQ(host.notes.size(), 1);
    EXPECT_EQ(h.state->currentNoteId(), host.notes[0]);
    // Four lines were spoken, two by each side. Dropping the echoed microphone line leaves the
    // three checked below.
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("bleed gate removed 1 echoed mic segment(s)")));

    const QList<Segment> kept = h.state->transcriptSegments();
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept[0].speaker, Speaker::them);
    EXPECT_EQ(kept[0].text, QStringLiteral("We will release the new build on Friday."));
    EXPECT_EQ(kept[1].speaker, Speaker::me);
    EXPECT_EQ(kept[1].text, QStringLiteral("Sounds good to me."));
    EXPECT_EQ(kept[2].speaker, Speaker::them);
    EXPECT_EQ(kept[2].text, QStringLiteral("Great, see you then")); // finished by the closing flush
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(), [](const Segment &a, const Segment &b) { return a.startMs < b.startMs; }));
    EXPECT_EQ(h.state->transcript(), QStringLiteral("Them: We will release the new build on Friday.\n\nMe: Sounds good to me.\n\nThem: Great, see you then"));
    EXPECT_EQ(h.state->transcriptionPhase(), RecordingTranscriptionPhase::done(3));
    ASSERT_EQ(host.transcripts.size(), 1);
    EXPECT_EQ(host.transcripts[0].id, host.notes[0]);
    EXPECT_EQ(host.transcripts[0].segments, kept);

    // transcript.json: sorted keys, the gated lines, the captured length as the duration.
    const QString text = QString::fromUtf8(readFile(QDir(session.directory).filePath(QStringLiteral("transcript.json"))));
    ASSERT_FALSE(text.isEmpty());
    // Key order is checked in the raw text, because QJsonObject sorts its keys and would hide the
    // order in the file.
    const qsizetype durationAt = text.indexOf(QStringLiteral("\"duration_seconds\""));
    const qsizetype segmentsAt = text.indexOf(QStringLiteral("\"segments\""));
    const qsizetype sessionAt = text.indexOf(QStringLiteral("\"session_id\""));
    // indexOf() gives -1 for a missing key. The lower bound of 0 on the first position, with each
    // later one greater, proves that all three keys are present.
    EXPECT_TRUE(0 <= durationAt && durationAt < segmentsAt && segmentsAt < sessionAt) << text.toStdString();
    const qsizetype endAt = text.indexOf(QStringLiteral("\"end_ms\""));
    EXPECT_TRUE(endAt < text.indexOf(QStringLiteral("\"speaker\"")) && text.indexOf(QStringLiteral("\"speaker\"")) < text.indexOf(QStringLiteral("\"start_ms\""))
                && text.indexOf(QStringLiteral("\"start_ms\"")) < text.indexOf(QStringLiteral("\"text\"")));
    const QJsonObject file = QJsonDocument::fromJson(text.toUtf8()).object();
    EXPECT_EQ(file.value(QStringLiteral("session_id")).toString(), session.id);
    EXPECT_DOUBLE_EQ(file.value(QStringLiteral("duration_seconds")).toDouble(), h.state->capturedSeconds());
    // A missing duration would also read as 0, so the comparison above means something only when
    // the captured length is above 0.
    EXPECT_GT(h.state->capturedSeconds(), 0.0);
    const QJsonArray lines = file.value(QStringLiteral("segments")).toArray();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].toObject().value(QStringLiteral("speaker")).toString(), QStringLiteral("me"));
    EXPECT_EQ(lines[1].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Sounds good to me."));

    // The audio goes once the transcript is on disk.
    EXPECT_FALSE(QFile::exists(QDir(session.directory).filePath(QStringLiteral("me.wav"))));
    EXPECT_FALSE(QFile::exists(QDir(session.directory).filePath(QStringLiteral("them.wav"))));
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("deleted audio me.wav (keep-audio off)")));
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("deleted audio them.wav (keep-audio off)")));
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("transcription models released after transcript completion")));
}

TEST_F(AfterStopTest, TheAudioStaysWhenAskedToAndAMissingFileIsSkippedQuietly)
{
    // One row per run: the first two fields set up the recording, the last two say which audio
    // files must still exist after the stop.
    struct Case
    {
        bool keepAudio;
        bool systemAudioFails;
        bool meRemains;
        bool themRemains;
    };
    const QList<Case> cases = {
        {true, false, true, true},
        {false, false, false, false},
        {false, true, false, false}, // no them.wav was ever written
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        // Each case gets a folder of its own ("/0", "/1", "/2"), so files kept by one case can't
        // be mistaken for those of the next. The trace above shows the same number as the folder.
        RecordingHarness h(tempPath() + QStringLiteral("/%1").arg(n++));
        // The key is set only when audio should stay. The other cases rely on the unset default,
        // which deletes it.
        if (c.keepAudio)
            h.defaults.setBool(QStringLiteral("debug.keepAudio.v1"), true);
        if (c.systemAudioFails)
            h.system->failStart = QStringLiteral("no monitor");
        h.startRecording();
        const QString folder = h.state->activeSessionDirectory();
        h.stopAndWait();
        // Nobody speaks in these recordings, yet the file is still written, and the audio may go
        // because of it.
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("transcript.json"))));
        EXPECT_EQ(QFile::exists(QDir(folder).filePath(QStringLiteral("me.wav"))), c.meRemains);
        EXPECT_EQ(QFile::exists(QDir(folder).filePath(QStringLiteral("them.wav"))), c.themRemains);
        // When system audio never started, no log line may mention them.wav, neither as deleted
        // nor as missing. For the other cases the right side is false, so the check passes
        // whatever was logged.
        EXPECT_FALSE(h.telemetry.messages().join(u'\n').contains(QStringLiteral("them.wav")) && c.systemAudioFails);
        EXPECT_TRUE(h.telemetry.logged(QStringLiteral("transcription done · 0 segments")));
        EXPECT_TRUE(h.telemetry.logged(QStringLiteral("skipped — no transcript segments")));
    }
}

TEST_F(AfterStopTest, AnUnwrittenTranscriptKeepsTheRecordings)
{
    RecordingHarness h(tempPath());
    FakeHost host(*h.state);
    h.state->setIsAutoSummarizeEnabled(nullptr, [] { return false; });
    h.startRecording();
    const QString folder = h.state->activeSessionDirectory();
    // A directory at that path makes the write fail even for a user whom file permissions don't
    // stop.
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("transcript.json")))); // a folder in the file's place
    h.meScript->say(QStringLiteral("Keep this."));
    h.tick();
    h.stopAndWait();

    ASSERT_EQ(h.telemetry.systemLines.size(), 1);
    // Only the fixed start is compared, since the text after the colon is not set by this test.
    EXPECT_TRUE(h.telemetry.systemLines[0].startsWith(QStringLiteral("[RecordingState] failed to write transcript.json: ")));
    // Keep-audio is not set here, so the files survive only because the transcript did not reach
    // the disk.
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("me.wav"))));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("them.wav"))));
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("kept me.wav and them.wav: transcript.json was not written")));
    // The meeting still reaches the note.
    ASSERT_EQ(host.transcripts.size(), 1);
    EXPECT_EQ(host.transcripts[0].segments.size(), 1);
}

TEST_F(AfterStopTest, WithoutASessionFolderTheNoteStillGetsTheNotesAndTranscript)
{
    RecordingHarness h(tempPath());
    blockSessionsFolder(h);
    FakeHost host(*h.state);
    h.startRecording(QStringLiteral("my own notes"));
    // Recording goes on without a session folder. The test is only meaningful if the session
    // really is absent, so it stops here otherwise.
    ASSERT_EQ(h.state->activeSession(), std::nullopt);
    h.meScript->say(QStringLiteral("Nothing is lost."));
    h.tick();
    h.stopAndWait();

    EXPECT_EQ(host.created, 1);
    ASSERT_EQ(host.transcripts.size(), 1);
    EXPECT_EQ(host.transcripts[0].segments.size(), 1);
    EXPECT_EQ(h.state->userNotes(), QStringLiteral("my own notes"));
    EXPECT_EQ(h.state->transcript(), QStringLiteral("Me: Nothing is lost."));
    // A failed phase does not mean an empty transcript: the text above is complete, and only the
    // place to store it is lacking.
    EXPECT_EQ(h.state->transcriptionPhase(), RecordingTranscriptionPhase::failed(QStringLiteral("No active session directory")));
    // Automatic summaries were not turned off, so the summary is attempted and ends as failed, not
    // as skipped.
    EXPECT_EQ(h.state->summarizationPhase(), RecordingSummarizationPhase::failed(QStringLiteral("No active session — skipping summary")));
    const auto *failed = h.telemetry.event(QStringLiteral("Dranivo Summary Failed"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->properties.value(QStringLiteral("error_type")).toString(), QStringLiteral("no_session"));
    EXPECT_EQ(failed->properties.value(QStringLiteral("processing_seconds")).toInt(), 0);
    EXPECT_EQ(failed->properties.value(QStringLiteral("trigger")).toString(), QStringLiteral("automatic"));
    EXPECT_EQ(h.state->summarizingNoteId(), std::nullopt);
    // Looks only at the top level of the temporary folder: no transcript may be dropped there for
    // want of a session folder.
    EXPECT_EQ(QDir(tempPath()).entryList({QStringLiteral("*.json")}, QDir::Files).size(), 0);
}

TEST_F(AfterStopTest, ResultsOfANoteNoLongerCurrentReachOnlyTheHost)
{
    RecordingHarness h(tempPath(), /*aggressive=*/false);
    FakeHost host(*h.state);
    auto engine = std::make_shared<FakeSummaryEngine>();
    h.state->setSummarizationEngine(engine);
    h.startRecording(QStringLiteral("notes of the first meeting"));
    h.meScript->say(QStringLiteral("First meeting line."));
    h.tick();
    // No tick follows, so "And its end" can reach the transcript only through the work done after
    // the stop.
    h.meScript->say(QStringLiteral("First meeting line. And its end"));
    h.state->stopRecording(Entry::mainWindow);
    // Must be read between the stop and the next start: stopRecording() has already set the first
    // note's id when it returns, and the new recording is about to take over as the current one.
    const QUuid first = *h.state->currentNoteId();
    // A new recording starts before the first one's transcript is done.
    h.state->startRecording(Entry::mainWindow);
    // Gives the second session notes of its own, so that a mix-up between the sessions would show
    // in the first note's prompt.
    h.state->setUserNotes(QStringLiteral("second meeting notes"));
    ASSERT_TRUE(pumpUntil([&] { return h.closings > 0; }));

    ASSERT_EQ(host.transcripts.size(), 1);
    EXPECT_EQ(host.transcripts[0].id, first);
    ASSERT_EQ(host.transcripts[0].segments.size(), 2);
    EXPECT_EQ(host.transcripts[0].segments[1].text, QStringLiteral("And its end"));
    // The new session's fields are its own.
    EXPECT_TRUE(h.state->transcriptSegments().isEmpty());
    EXPECT_EQ(h.state->transcript(), QString());
    EXPECT_EQ(h.state->transcriptionPhase().kind, Kind::idle);
    // Its automatic summary runs for the first note, without the new meeting's notes.
    ASSERT_EQ(engine->prompts.size(), 1);
    // The empty brackets show that neither the second meeting's notes nor those typed at the first
    // start went into the prompt.
    EXPECT_TRUE(engine->prompts[0].contains(QStringLiteral("N[]"))) << engine->prompts[0].toStdString();
    EXPECT_TRUE(engine->prompts[0].contains(QStringLiteral("Me: First meeting line.")));
    // This id follows the note being summarized, not the recording now running.
    EXPECT_EQ(h.state->summarizingNoteId(), first);
}

TEST_F(AfterStopTest, TheAutomaticSummaryIsSkippedForTheFirstReasonThatHolds)
{
    struct Case
    {
        bool speech;
        bool autoOn;
        bool modelReady;
        QString line;
    };
    // The first three rows each give one reason to skip. The fourth gives two, automatic summaries
    // off and no model, and expects the first of them, which fixes the order of those two checks.
    const QList<Case> cases = {
        {false, true, true, QStringLiteral("skipped — no transcript segments")},
        {true, false, true, QStringLiteral("skipped — manual summarization enabled")},
        {true, true, false, QStringLiteral("skipped — summary model not on disk (downloading, failed or deleted)")},
        {true, false, false, QStringLiteral("skipped — manual summarization enabled")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        RecordingHarness h(tempPath() + QStringLiteral("/%1").arg(n++));
        FakeHost host(*h.state);
        // The callbacks hold references to c, which stays valid because stopAndWait() returns
        // within the same pass of the loop.
        h.state->setIsAutoSummarizeEnabled(&host, [&] { return c.autoOn; });
        h.state->setIsSummaryModelReady(&host, [&] { return c.modelReady; });
        h.startRecording();
        // A draft of blanks only counts as no title and must become "Untitled meeting" below.
        h.state->setTitleDraft(QStringLiteral("  "));
        if (c.speech)
            h.meScript->say(QStringLiteral("Something said."));
        h.tick();
        h.stopAndWait();
        EXPECT_TRUE(h.telemetry.logged(c.line));
        EXPECT_EQ(h.state->summarizationPhase().kind, RecordingSummarizationPhase::Kind::skipped);
        EXPECT_EQ(h.state->titleDraft(), QStringLiteral("Untitled meeting"));
        EXPECT_EQ(h.state->summarizingNoteId(), std::nullopt);
    }

    // A note already current at the stop is used as it is: the host is not asked.
    RecordingHarness h(tempPath() + QStringLiteral("/current"));
    FakeHost host(*h.state);
    h.startRecording();
    const QUuid existing = QUuid::createUuid();
    // Set while recording, so the stop finds a note and has no reason to request one. The
    // transcript must then arrive under this same id.
    h.state->setCurrentNoteId(existing);
    h.stopAndWait();
    EXPECT_EQ(host.created, 0);
    ASSERT_EQ(host.transcripts.size(), 1);
    EXPECT_EQ(host.transcripts[0].id, existing);
}

TEST_F(AfterStopTest, AStopDuringALiveTickKeepsItsLinesWhenANewRecordingStartsAtOnce)
{
    RecordingHarness h(tempPath(), /*aggressive=*/false);
    FakeHost host(*h.state);
    h.state->setIsAutoSummarizeEnabled(nullptr, [] { return false; });
    h.startRecording();
    h.meScript->say(QStringLiteral("Committed before the stop. Still"));
    // This tick commits the finished sentence and leaves "Still" open, so the stop meets both a
    // committed line and an unfinished one.
    h.tick();
    h.meScript->say(QStringLiteral("Committed before the stop. Still going"));
    h.clock.advance(250); // a tick starts reading, and the stop comes before it ends
    h.state->stopRecording(Entry::mainWindow);
    h.state->startRecording(Entry::mainWindow);
    // stopRecording() returned before the closing work was done, so events are pumped until the
    // first session has closed.
    ASSERT_TRUE(pumpUntil([&] { return h.closings > 0; }));

    ASSERT_EQ(host.transcripts.size(), 1);
    QStringList texts;
    for (const Segment &s : host.transcripts[0].segments)
        texts << s.text;
    // Each line must appear once: the committed sentence is neither lost nor repeated, and the
    // open "Still" grows into "Still going" without leaving a line of its own. The extra
    // parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Committed before the stop."), QStringLiteral("Still going")}));
    EXPECT_TRUE(h.state->transcriptSegments().isEmpty()); // the new session starts clean
}

} // namespace

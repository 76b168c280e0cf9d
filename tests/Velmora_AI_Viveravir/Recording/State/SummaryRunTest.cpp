/*
 * Follows a summary from the prompt sent to the engine until its result is published, reported or
 * dropped. Each test builds a harness in a temporary folder, and those that need an engine bind a
 * fake one that keeps the prompts and replies when the test calls answer(). A reply takes effect
 * through the event loop, so waitForRuns() pumps it until enough runs have ended, and the checks
 * on the outcome come after that. The outcome is read from the recording state, the fake host and
 * the telemetry. Time moves by hand on the harness clock, which makes the reported seconds exact.
 */
#include "support/RecordingFakes.h"

#include <QJsonDocument>

namespace {

using Trigger = RecordingState::SummaryTrigger;
using Phase = RecordingSummarizationPhase;

class SummaryRunTest : public TempDirTest
{
};

// A meeting of `lengthMs` whose last line ends at the stop, then the stop;
// the automatic summary is then waiting on the engine.
void recordAndStop(RecordingHarness &h, int lengthMs, const QString &notes = QString())
{
    h.startRecording(notes);
    h.state->setTitleDraft(QStringLiteral("Planning"));
    h.meScript->say(QStringLiteral("Hello there"));
    h.tick();
    // Takes off 250 ms so that the whole sequence still comes to `lengthMs`: for a meeting of
    // 90'500 ms the clock moves by 90'250 here. A `lengthMs` under 250 would move the clock
    // backwards.
    h.clock.advance(lengthMs - 250);
    h.stopAndWait();
}

// `runs` is the total of ended runs since the harness was made, so waiting for a second run means
// passing 2. A failing ASSERT leaves only this helper; the calling test still goes on to its own
// checks.
void waitForRuns(RecordingHarness &h, int runs) { ASSERT_TRUE(pumpUntil([&] { return h.summaryRuns >= runs; })); }

TEST_F(SummaryRunTest, TheAutomaticRunPublishesTheSummaryAndHandsItToTheHost)
{
    RecordingHarness h(tempPath());
    FakeHost host(*h.state);
    auto engine = std::make_shared<FakeSummaryEngine>();
    h.state->setSummarizationEngine(engine);
    // 90.5 s lies between whole seconds and whole minutes, so the checks below show how each is
    // rounded: 91 in `duration_seconds`, but 1 min in the prompt, where the remaining half minute
    // is dropped.
    recordAndStop(h, 90'500, QString(120, u'n'));

    const QUuid note = host.notes.at(0);
    // The request has already reached the engine when recordAndStop() returns, so no pumping is
    // needed. The size is asserted first because entry 0 of an empty list must not be read.
    ASSERT_EQ(engine->prompts.size(), 1);
    EXPECT_EQ(engine->prompts[0], QStringLiteral("T[Me: Hello there] N[%1] P[Participants: Ana] D[1 min]").arg(QString(120, u'n')));
    EXPECT_EQ(h.state->summarizationPhase().kind, Phase::Kind::generating);
    EXPECT_EQ(h.state->summarizingNoteId(), note);
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("summarization phase: loadingModel")));

    // The heading on the first line becomes the summary's own title and the text after the blank
    // line its body. The note keeps the title typed by the user, "Planning", so the host receives
    // both.
    engine->answer(QStringLiteral("# Weekly sync\n\n## Decisions\n- Ship Friday"));
    waitForRuns(h, 1);
    ASSERT_EQ(host.summaries.size(), 1);
    EXPECT_EQ(host.summaries[0].id, note);
    EXPECT_EQ(host.summaries[0].title, QStringLiteral("Planning"));
    EXPECT_EQ(host.summaries[0].summary.title, QStringLiteral("Weekly sync"));
    EXPECT_EQ(host.summaries[0].summary.markdownBody, QStringLiteral("## Decisions\n- Ship Friday"));
    EXPECT_EQ(host.summaries[0].summary.date, h.state->sessionStartedAt());
    ASSERT_TRUE(h.state->noteSummary());
    EXPECT_EQ(*h.state->noteSummary(), host.summaries[0].summary);
    EXPECT_EQ(h.state->summarizationPhase().kind, Phase::Kind::done);
    EXPECT_EQ(h.state->summarizingNoteId(), std::nullopt);
    EXPECT_EQ(engine->unloads, 1); // models are freed after each use

    const auto *generated = h.telemetry.event(QStringLiteral("Dranivo Summary Generated"));
    ASSERT_TRUE(generated);
    EXPECT_EQ(generated->properties.value(QStringLiteral("duration_seconds")).toLongLong(), 91);
    // The clock is not moved between the stop and the reply, so the run counts as taking 0 s.
    EXPECT_EQ(generated->properties.value(QStringLiteral("processing_seconds")).toLongLong(), 0);
    EXPECT_EQ(generated->properties.value(QStringLiteral("manual_notes_characters")).toInt(), 120);
    EXPECT_EQ(generated->properties.value(QStringLiteral("trigger")).toString(), QStringLiteral("automatic"));
}

TEST_F(SummaryRunTest, EngineFailuresAreShownSentAndReported)
{
    using Kind = SummaryEngineFailure::Kind;
    struct Case
    {
        Kind kind;
        QString description;
        QString code;
    };
    // The code expected in the telemetry goes with the kind, while the description must arrive
    // unchanged in the failed phase and in the log line.
    const QList<Case> cases = {
        {Kind::modelNotFound, QStringLiteral("Summary model files missing: model.gguf"), QStringLiteral("model_not_found")},
        {Kind::loadFailed, QStringLiteral("Couldn't load summary model: out of memory"), QStringLiteral("load_failed")},
        {Kind::generationFailed, QStringLiteral("Summary generation failed: stopped"), QStringLiteral("generation_failed")},
        {Kind::parseFailure, QStringLiteral("Couldn't read summary output: empty"), QStringLiteral("parse_failure")},
        {Kind::other, QStringLiteral("The runtime went away."), QStringLiteral("other")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // A new harness and folder for each case, "/0" to "/4", let the counts of runs, errors and
        // unloads start from zero and keep the recordings apart.
        RecordingHarness h(tempPath() + QStringLiteral("/%1").arg(n++));
        FakeHost host(*h.state);
        auto engine = std::make_shared<FakeSummaryEngine>();
        h.state->setSummarizationEngine(engine);
        recordAndStop(h, 5'000);
        h.clock.advance(2'600); // the engine takes its time
        engine->answer(SummaryEngineFailure{c.kind, c.description, QStringLiteral("SummarizationError")});
        waitForRuns(h, 1);

        EXPECT_EQ(h.state->summarizationPhase(), Phase::failed(c.description));
        EXPECT_TRUE(h.telemetry.logged(QStringLiteral("summarization failed: ") + c.description));
        EXPECT_TRUE(host.summaries.isEmpty());
        EXPECT_EQ(h.state->summarizingNoteId(), std::nullopt);
        const auto *failed = h.telemetry.event(QStringLiteral("Dranivo Summary Failed"));
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->properties.value(QStringLiteral("error_type")).toString(), c.code);
        // The 2'600 ms that passed before the reply are reported as 3; cutting to whole seconds
        // would give 2.
        EXPECT_EQ(failed->properties.value(QStringLiteral("processing_seconds")).toLongLong(), 3);
        EXPECT_EQ(failed->properties.value(QStringLiteral("trigger")).toString(), QStringLiteral("automatic"));
        ASSERT_EQ(h.telemetry.errors.size(), 1u);
        EXPECT_EQ(h.telemetry.errors[0].properties.value(QStringLiteral("error_type")).toString(), c.code);
        // A failed run frees the model just as a successful one does.
        EXPECT_EQ(engine->unloads, 1);
    }
}

TEST_F(SummaryRunTest, WithoutAnEngineTheRunFailsAtOnce)
{
    RecordingHarness h(tempPath());
    FakeHost host(*h.state);
    // There is no waitForRuns() after this: without an engine there is no reply to wait for, and
    // the failure is already set when recordAndStop() returns.
    recordAndStop(h, 3'000);
    EXPECT_EQ(h.state->summarizationPhase(), Phase::failed(QStringLiteral("Summarization engine not bound")));
    const auto *failed = h.telemetry.event(QStringLiteral("Dranivo Summary Failed"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->properties.value(QStringLiteral("error_type")).toString(), QStringLiteral("engine_not_bound"));
    EXPECT_EQ(failed->properties.value(QStringLiteral("processing_seconds")).toInt(), 0);
    EXPECT_TRUE(std::any_of(h.telemetry.breadcrumbs.begin(), h.telemetry.breadcrumbs.end(),
                            [](const auto &b) { return b.name == QStringLiteral("summarization: engine not bound"); }));
}

TEST_F(SummaryRunTest, ARetryReplacesTheRunningOneWhichThenPublishesNothing)
{
    // The unload count at the end depends on this flag: the harnesses built without it expect one
    // unload after a run, this one expects none.
    RecordingHarness h(tempPath(), /*aggressive=*/false);
    FakeHost host(*h.state);
    auto engine = std::make_shared<FakeSummaryEngine>();
    h.state->setSummarizationEngine(engine);
    recordAndStop(h, 4'000, QStringLiteral("typed"));

    h.state->retrySummary(Trigger::manual);
    ASSERT_EQ(engine->prompts.size(), 2);
    EXPECT_EQ(engine->prompts[1], engine->prompts[0]); // taken from the state: same transcript, notes and note
    // The 0 picks the oldest request still unanswered. Once it is answered the retry's request
    // moves up to 0, which is why the next answer uses the same index.
    engine->answer(QStringLiteral("# First"), 0); // the replaced run's reply
    // Gives the outdated reply its chance to be delivered before the second is sent. Had it been
    // published, the host would hold two summaries and the event count below would be 2.
    QCoreApplication::processEvents();
    engine->answer(QStringLiteral("# Second"), 0);
    waitForRuns(h, 1);
    ASSERT_EQ(host.summaries.size(), 1);
    EXPECT_EQ(host.summaries[0].summary.title, QStringLiteral("Second"));
    EXPECT_EQ(h.state->noteSummaryTitle(), QStringLiteral("Second"));
    EXPECT_EQ(h.telemetry.eventNames().count(QStringLiteral("Dranivo Summary Generated")), 1);
    // The trigger is that of the retry, not the "automatic" of the run it replaced.
    EXPECT_EQ(h.telemetry.event(QStringLiteral("Dranivo Summary Generated"))->properties.value(QStringLiteral("trigger")).toString(),
              QStringLiteral("manual"));
    EXPECT_EQ(engine->unloads, 0); // kept loaded when models are not freed after use

    // A retry outside the summarizing status does nothing.
    h.state->dismissSession();
    h.state->retrySummary(Trigger::manual);
    EXPECT_EQ(engine->prompts.size(), 2);
}

TEST_F(SummaryRunTest, RegenerationReadsTheSavedTranscriptAndReachesOnlyTheHost)
{
    RecordingHarness h(tempPath());
    FakeHost host(*h.state);
    auto engine = std::make_shared<FakeSummaryEngine>();
    h.state->setSummarizationEngine(engine);
    const QString folder = tempPath() + QStringLiteral("/saved");
    QDir().mkpath(folder);
    // The length is in seconds and the segment times in milliseconds, so 75.0 and the last end of
    // 75000 are the same moment. The prompt shows it as 1 min.
    const Transcript saved{QStringLiteral("2026-03-01T10-00-00Z"), 75.0,
                           {Segment{Speaker::them, QStringLiteral("Welcome back."), 0, 1500}, Segment{Speaker::me, QStringLiteral("Thanks."), 1500, 75000}}};
    writeFile(QStringLiteral("saved/transcript.json"), QJsonDocument(saved.toJson()).toJson());

    Sample::Note note;
    note.id = QUuid::createUuid();
    note.title = QStringLiteral("Retro");
    note.userNotes = QStringLiteral("went well");
    // With no segments in the note itself, the words expected in the prompt can only come from the
    // transcript file in `sessionDirectory`.
    note.transcript = QList<Segment>();
    note.sessionDirectory = folder;

    // Only while idle.
    h.state->prepareBlankNote();
    // A blank note leaves the state scheduled, not idle. The log is emptied after preparing it, so
    // that an empty log afterwards proves the refusal wrote nothing.
    h.telemetry.clear();
    EXPECT_FALSE(h.state->regenerateSummary(note, Trigger::regenerate));
    EXPECT_TRUE(h.telemetry.lines.empty());
    h.state->dismissSession();

    ASSERT_TRUE(h.state->regenerateSummary(note, Trigger::regenerate));
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("regenerate summary for saved note ") + uuidText(note.id)));
    ASSERT_EQ(engine->prompts.size(), 1);
    EXPECT_EQ(engine->prompts[0], QStringLiteral("T[Them: Welcome back.\n\nMe: Thanks.] N[went well] P[Participants: Ana] D[1 min]"));
    engine->answer(QStringLiteral("# Retro summary"));
    waitForRuns(h, 1);
    ASSERT_EQ(host.summaries.size(), 1);
    EXPECT_EQ(host.summaries[0].id, note.id);
    EXPECT_EQ(host.summaries[0].title, QStringLiteral("Retro"));
    // Not the current note: nothing published here.
    EXPECT_FALSE(h.state->hasNoteSummary());
    // The phase does not move on to done when a regeneration ends, so it can't serve to wait for
    // one; the run count above does.
    EXPECT_EQ(h.state->summarizationPhase().kind, Phase::Kind::generating);
    EXPECT_EQ(h.state->summarizingNoteId(), std::nullopt);

    // No readable transcript: refused with a line; an empty one quietly.
    note.sessionDirectory = tempPath() + QStringLiteral("/nowhere");
    EXPECT_FALSE(h.state->regenerateSummary(note, Trigger::regenerate));
    EXPECT_TRUE(h.telemetry.logged(QStringLiteral("regenerate: no transcript for note ") + uuidText(note.id)));
    writeFile(QStringLiteral("empty/transcript.json"),
              QJsonDocument(Transcript{QStringLiteral("x"), 0, {}}.toJson()).toJson());
    note.sessionDirectory = tempPath() + QStringLiteral("/empty");
    // The log already holds lines from the steps above, so the quiet refusal is checked by
    // comparing the number of lines before and after.
    const size_t lines = h.telemetry.lines.size();
    EXPECT_FALSE(h.state->regenerateSummary(note, Trigger::regenerate));
    EXPECT_EQ(h.telemetry.lines.size(), lines);
}

} // namespace

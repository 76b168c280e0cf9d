/*
 * Drives the mock recording surface through a whole session on a clock that moves only when told
 * to: start delay, recording, processing steps and summary. Because time is stepped, the tests can
 * check both sides of a deadline, such as 1999 ms and then one more. The first tests watch the
 * surface directly; the last two put the banners' recording and the application's note page on top
 * of it and check that they follow the same states.
 */
#include "NoteScreen/NotePageModel.h"
#include "NoteScreen/NotePageServices.h"
#include "States/ReferenceMeetingRecording.h"
#include "Mocks/FakeNoteSession.h"
#include "Mocks/MockRecordingSurface.h"
#include "States/ReferenceSummaries.h"
#include "support/MeetingDetectionFakes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using Status = RecordingState::Status;
using Phase = MockRecordingSurface::Phase;

namespace {

// The recording over a stepped clock and a seeded random source: every
// timing below is the mock's own, run in no real time.
struct Rig
{
    // The order of these members matters: they are built from top to bottom, and the recording
    // takes the addresses of the clock and the random source. Destruction runs the other way, so
    // the recording goes before what it points to.
    SteppedScheduler clock;
    // A fixed seed gives the same utterances and levels on each run.
    QRandomGenerator random{7};
    MockRecordingSurface state{
        MockRecordingSurface::Live{&clock, clock.clock(), &random, QStringLiteral("/tmp/t"), &ReferenceSummaries::sample}};

    // Starts a session and runs out the 350 ms start delay first, so that ms counts from the
    // moment recording begins.
    void recordFor(qint64 ms)
    {
        state.startRecording();
        clock.advance(350);
        clock.advance(ms);
    }
};

} // namespace

TEST(ReferenceRecording, StatusGuards)
{
    // Each row holds a way to reach a status from a new recording and the status that should
    // result. The same checks then run from each of them.
    const struct { const char *name; std::function<void(MockRecordingSurface &, SteppedScheduler &)> into; Status at; } from[] = {
        {"idle", [](auto &, auto &) {}, Status::idle},
        {"scheduled", [](auto &s, auto &) { s.prepareBlankNote(QStringLiteral("Plan"), std::nullopt); }, Status::scheduled},
        {"preparing", [](auto &s, auto &) { s.startRecording(); }, Status::preparing},
        {"summarizing", [](auto &s, auto &) { s.stopRecording(); }, Status::summarizing},
    };
    for (const auto &f : from) {
        Rig rig;
        f.into(rig.state, rig.clock);
        ASSERT_EQ(rig.state.status(), f.at) << f.name;
        rig.state.togglePauseRecording();
        EXPECT_EQ(rig.state.status(), f.at) << f.name << ": pause toggles only a recording";
        // Summarizing is left out because regenerating is allowed there. From the other three
        // statuses the call must not start the summarizer.
        if (f.at != Status::summarizing) {
            rig.state.regenerateSummary();
            EXPECT_FALSE(rig.state.summarizerRunning()) << f.name;
        }
    }

    Rig rig;
    rig.state.prepareBlankNote(QStringLiteral("Plan"), QUuid::createUuid());
    EXPECT_EQ(rig.state.scheduledTitle(), QStringLiteral("Plan"));
    rig.state.startRecording(QStringLiteral("agenda"));
    // The flag bridges the start delay: it is set while a scheduled note is being prepared and
    // falls once recording begins at 350 ms.
    EXPECT_TRUE(rig.state.resumingFromScheduled());
    EXPECT_EQ(rig.state.userNotes(), QStringLiteral("agenda"));
    rig.clock.advance(350);
    EXPECT_EQ(rig.state.status(), Status::recording);
    EXPECT_FALSE(rig.state.resumingFromScheduled());
    rig.state.togglePauseRecording();
    EXPECT_EQ(rig.state.status(), Status::paused);
    rig.state.togglePauseRecording();
    EXPECT_EQ(rig.state.status(), Status::recording);
    // No guard on stop: from idle it still processes what there is.
    Rig idle;
    idle.state.stopRecording();
    // With nothing recorded, stopping still enters the first processing step.
    EXPECT_EQ(idle.state.status(), Status::summarizing);
    EXPECT_EQ(idle.state.transcriptionPhase(), Phase::loadingModel);
}

TEST(ReferenceRecording, StartDelay)
{
    // Stopped within 0.35 s: the delay ends without effect.
    Rig early;
    early.state.startRecording();
    early.clock.advance(200);
    early.state.stopRecording();
    // 200 + 200 = 400 ms, so the end of the start delay has passed. The session was stopped by
    // then, and a delay that still took effect would turn it back into a recording.
    early.clock.advance(200);
    EXPECT_EQ(early.state.status(), Status::summarizing);
    EXPECT_FALSE(early.state.sessionStartedAt());
    EXPECT_FALSE(early.state.streamerRunning());

    // Two starts within 0.35 s: recording begins once, at the first delay's end.
    Rig twice;
    QSignalSpy statuses(&twice.state, &RecordingSurface::statusChanged);
    twice.state.startRecording();
    // The first start would end its delay at 350 ms and the second, made at 100 ms, at 450 ms. The
    // clock reaches 350 with the next step of 250, and recording is already on.
    twice.clock.advance(100);
    const auto firstSession = twice.state.activeSession();
    twice.state.startRecording();
    // The second start does make a new session, although it does not restart the delay.
    EXPECT_NE(twice.state.activeSession(), firstSession);
    twice.clock.advance(250);
    EXPECT_EQ(twice.state.status(), Status::recording);
    const QDateTime began = *twice.state.sessionStartedAt();
    // This step reaches 450 ms, where the second delay ends. The start time must not move, or the
    // elapsed time would jump back.
    twice.clock.advance(100);
    EXPECT_EQ(*twice.state.sessionStartedAt(), began);
    EXPECT_EQ(statuses.count(), 2); // preparing, recording
    EXPECT_TRUE(twice.state.activeSession()->directory.toLocalFile().startsWith(QStringLiteral("/tmp/t/VelmoraMockSessions/")));
}

TEST(ReferenceRecording, StreamerAlternatesSidesAndWrapsTheCannedLines)
{
    Rig rig;
    rig.recordFor(60'000);
    const QList<Segment> &segments = rig.state.transcriptSegments();
    ASSERT_GE(segments.size(), 5);
    QStringList spoken;
    for (int i = 0; i < segments.size(); ++i) {
        const Segment &s = segments[i];
        // The other side speaks first, then the two take turns.
        EXPECT_EQ(s.speaker, i % 2 == 0 ? Speaker::them : Speaker::me) << i;
        EXPECT_GE(s.endMs, s.startMs + 1200) << i;
        // The word count sets the upper limit for the length: 1400 ms plus 160 per word, capped at
        // 9000, with 150 allowed on top. Ten words give 3000 + 150 = 3150 ms; 48 words would give
        // 9080, so the cap makes it 9150. The limit is at least 1200 ms, to match the minimum
        // checked above.
        const int words = int(s.text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        EXPECT_LE(s.endMs - s.startMs, std::max<qint64>(1200, std::min(1400 + 160 * words, 9000) + 150)) << i;
        spoken << s.text;
    }
    // The lines run in order from the first, wrapping after the eighth.
    QStringList expected;
    // Adds canned lines until their joined text is as long as what was spoken. Comparing joined
    // text, not single items, leaves open how a line is divided among segments.
    for (int i = 0; expected.join(QLatin1Char(' ')).size() < spoken.join(QLatin1Char(' ')).size(); ++i)
        expected << MockRecordingSurface::cannedLines().at(i % 8);
    EXPECT_EQ(spoken.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
    EXPECT_EQ(segments.first().startMs, 0);
    EXPECT_EQ(rig.state.transcript(), spoken.join(QStringLiteral("\n\n")));
}

TEST(ReferenceRecording, StopMidUtteranceDropsIt)
{
    Rig rig;
    // 100 ms into the recording the first utterance is still running, since none is shorter than
    // 1200 ms.
    rig.recordFor(100);
    ASSERT_EQ(rig.state.speakingSpeaker(), Speaker::them);
    rig.state.stopRecording();
    EXPECT_FALSE(rig.state.speakingSpeaker());
    EXPECT_TRUE(rig.state.transcript().isEmpty());
    // Stopping sets all 24 bars to zero at once, with no gradual decay as in a pause.
    EXPECT_EQ(rig.state.levels(), QList<float>(24, 0.0f));
    // 650 ms is the whole processing time: 250 + 250 + 150. The summary follows 2000 ms later,
    // even with an empty transcript.
    rig.clock.advance(650);
    EXPECT_EQ(rig.state.transcriptionPhase(), Phase::done);
    EXPECT_EQ(rig.state.phaseSegments(), 0);
    EXPECT_TRUE(rig.state.transcript().isEmpty());
    rig.clock.advance(2000);
    EXPECT_TRUE(rig.state.hasSummary());
}

TEST(ReferenceRecording, ProcessingThenSummaryOnTheirTimetable)
{
    Rig rig;
    rig.recordFor(20'000);
    // Counted before the stop, so it can be compared with the number of segments that processing
    // reports at its end.
    const int finished = rig.state.segmentCount();
    ASSERT_GT(finished, 0);
    rig.state.stopRecording();
    // Each wait adds to the ones before it, so the phases are read at 0, 249, 250, 500 and 650 ms
    // after the stop. The pair 249 and 1 pins the first change to exactly 250 ms.
    const struct { qint64 after; Phase phase; } steps[] = {
        {0, Phase::loadingModel}, {249, Phase::loadingModel}, {1, Phase::transcribingMic}, {250, Phase::merging}, {150, Phase::done},
    };
    for (const auto &s : steps) {
        rig.clock.advance(s.after);
        EXPECT_EQ(rig.state.transcriptionPhase(), s.phase) << s.after;
    }
    EXPECT_EQ(rig.state.phaseSegments(), finished);
    // After merging, the transcript carries speaker labels, which the running transcript does not
    // have.
    EXPECT_TRUE(rig.state.transcript().startsWith(QStringLiteral("Them: Alright, let's kick off")));
    EXPECT_TRUE(rig.state.transcript().contains(QStringLiteral("\n\nMe: ")));
    rig.clock.advance(1999);
    EXPECT_FALSE(rig.state.hasSummary());
    rig.clock.advance(1);
    ASSERT_TRUE(rig.state.hasSummary());
    EXPECT_EQ(rig.state.summaryTitle(), QStringLiteral("Q3 Strategy Review"));
    // The arrival of the summary does not change the status; the session stays in summarizing
    // until it is dismissed.
    EXPECT_EQ(rig.state.status(), Status::summarizing);

    // Regenerated twice within 2 s: one summary, 2 s after the second.
    QSignalSpy summaries(&rig.state, &MockRecordingSurface::noteSummaryChanged);
    rig.state.regenerateSummary();
    EXPECT_FALSE(rig.state.hasSummary());
    // The first request would deliver at 2000 ms and the second, made at 1000 ms, at 3000. The
    // check at 2999 ms finds no summary, so the second request replaced the first.
    rig.clock.advance(1000);
    rig.state.regenerateSummary();
    rig.clock.advance(1999);
    EXPECT_FALSE(rig.state.hasSummary());
    rig.clock.advance(1);
    EXPECT_TRUE(rig.state.hasSummary());
    EXPECT_EQ(summaries.count(), 2); // cleared once, delivered once

    // Dismissed while summarizing: no summary comes, everything is cleared.
    rig.state.regenerateSummary();
    rig.state.dismissSession();
    // Well past the 2 s a summary needs, so one left pending by the regeneration would have shown
    // up by now.
    rig.clock.advance(5000);
    EXPECT_FALSE(rig.state.hasSummary());
    EXPECT_EQ(rig.state.status(), Status::idle);
    EXPECT_EQ(rig.state.transcriptionPhase(), Phase::idle);
    EXPECT_FALSE(rig.state.activeSession());
    EXPECT_EQ(rig.clock.live(), 0);
}

TEST(ReferenceRecording, LevelsMoveWhileRecordingDecayWhilePausedAndFreezeDetached)
{
    Rig rig;
    rig.recordFor(90);
    const QList<float> bars = rig.state.levels();
    ASSERT_EQ(bars.size(), 24);
    // While recording, each bar stays between 0.05 and 0.95, so it is never quite empty or full.
    for (float b : bars) {
        EXPECT_GE(b, 0.05f);
        EXPECT_LE(b, 0.95f);
    }
    rig.state.togglePauseRecording();
    const QList<float> before = rig.state.levels();
    // 90 ms brings exactly one decay step, which multiplies each bar by 0.6: a bar at 0.5 falls to
    // 0.3.
    rig.clock.advance(90);
    for (int i = 0; i < 24; ++i)
        EXPECT_FLOAT_EQ(rig.state.levels()[i], before[i] * 0.6f) << i;
    // Utterances keep coming while paused.
    rig.clock.advance(20'000);
    EXPECT_GT(rig.state.segmentCount(), 0);

    rig.state.togglePauseRecording();
    rig.state.setDetached(true);
    // The reference levels are taken 300 ms after detaching and not at once; from then on a full
    // second must change nothing.
    rig.clock.advance(300);
    const QList<float> frozen = rig.state.levels();
    rig.clock.advance(1000);
    EXPECT_EQ(rig.state.levels(), frozen);
}

// The banners' view of the reference recording follows its status.
TEST(ReferenceRecording, MeetingRecordingFollowsTheState)
{
    Rig rig;
    // Holds on to the rig's recording, so it is declared after the rig and destroyed before it.
    ReferenceMeetingRecording meeting(rig.state);
    QSignalSpy changed(&meeting, &MeetingRecording::statusChanged);
    EXPECT_FALSE(meeting.isBusy());
    meeting.startRecording();
    EXPECT_EQ(meeting.status(), Status::preparing);
    rig.clock.advance(350);
    EXPECT_TRUE(meeting.isBusy());
    meeting.stopRecording();
    EXPECT_EQ(meeting.status(), Status::summarizing);
    // One signal for each status passed: preparing, recording, summarizing.
    EXPECT_EQ(changed.count(), 3);
    // Even a default origin counts as set, since the check is whether there is one, not what it
    // contains.
    meeting.setAutoStopOrigin(RecordingState::AutoStopOrigin{});
    EXPECT_TRUE(meeting.autoStopOrigin());
}

// The application's note page over the mock recording walks its phases as
// over the real one: recording, processing while the steps and the summary
// run, then the finished note with the canned summary.
TEST(ReferenceRecording, NotePageFollowsTheMockSession)
{
    using PagePhase = NotePageModel::Phase;
    using Kind = NoteRecordingSession::SummarizationKind;
    Rig rig;
    FakeNoteSession session(rig.state);
    NotePageModel page;
    NotePageServices services;
    // The page's outside services are replaced: copying and tracking do nothing, and opening a
    // link reports failure. The time comes from the rig's clock, so page and recording agree on
    // it.
    services.copyText = [](const QString &) {};
    services.openUrl = [](const QUrl &) { return false; };
    services.track = [](const QString &, const QVariantMap &) {};
    services.now = [&] { return rig.clock.clock()(); };
    page.setServices(std::move(services));
    page.setSession(&session);
    QSignalSpy content(&session, &NoteRecordingSession::contentChanged);

    session.startRecording(QStringLiteral("agenda"));
    EXPECT_EQ(page.phase(), PagePhase::recording);
    EXPECT_EQ(page.userNotes(), QStringLiteral("agenda"));
    rig.clock.advance(350);
    EXPECT_EQ(session.status(), Status::recording);
    // The first utterance begins as soon as recording does, and it belongs to the other side.
    EXPECT_TRUE(session.themSpeaking());
    EXPECT_FALSE(session.meSpeaking());
    rig.clock.advance(20'000);
    ASSERT_GT(session.transcriptSegments().size(), 1);
    EXPECT_GT(content.count(), 0);
    session.togglePause();
    EXPECT_EQ(session.status(), Status::paused);
    EXPECT_TRUE(page.paused());
    // Resumes, so that the stop below comes from a running recording.
    session.togglePause();

    session.stopRecording();
    EXPECT_EQ(page.phase(), PagePhase::processing);
    // The two stages do not overlap: while transcription is still working, the summary phase stays
    // idle.
    EXPECT_EQ(session.summarizationPhase(), Kind::idle);
    EXPECT_FALSE(session.transcriptionDone());
    // Transcription ends after 650 ms and summarizing takes over at once. The page stays in
    // processing until the summary arrives 2000 ms later.
    rig.clock.advance(650);
    EXPECT_TRUE(session.transcriptionDone());
    EXPECT_EQ(session.summarizationPhase(), Kind::generating);
    EXPECT_GT(session.capturedSeconds(), 1.0);
    rig.clock.advance(2000);
    EXPECT_EQ(session.summarizationPhase(), Kind::done);
    EXPECT_EQ(page.phase(), PagePhase::ready);
    EXPECT_TRUE(page.hasSummary());
    EXPECT_EQ(page.title(), session.noteSummary()->title);

    // A regeneration runs only over a stopped session; the edit made on
    // the summary goes with it.
    session.setPendingSummaryMarkdown(QStringLiteral("## Mine"));
    // The return value tells whether a regeneration was started. It is true here, because the
    // session has stopped but not been dismissed.
    EXPECT_TRUE(session.regenerateSummary(Sample::Note{}, NoteRecordingSession::SummaryTrigger::manual));
    EXPECT_FALSE(session.pendingSummaryMarkdown());
    EXPECT_EQ(page.phase(), PagePhase::processing);
    rig.clock.advance(2000);
    EXPECT_EQ(page.phase(), PagePhase::ready);

    session.setPendingSummaryMarkdown(QStringLiteral("## Mine"));
    rig.state.dismissSession();
    EXPECT_FALSE(session.pendingSummaryMarkdown());
    // After dismissal there is no session to summarize: the call returns false, and the summarizer
    // must not be running. The pending edit is already gone, cleared by the dismissal.
    EXPECT_FALSE(session.regenerateSummary(Sample::Note{}, NoteRecordingSession::SummaryTrigger::manual));
    EXPECT_FALSE(rig.state.summarizerRunning());
    EXPECT_EQ(session.status(), Status::idle);
    // Nothing of a mock session points at disk.
    EXPECT_FALSE(session.sessionDirectory());
}

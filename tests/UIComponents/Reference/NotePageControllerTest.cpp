#include "Design/ThemeTokens.h"
#include "Kit/DateChip.h"
#include "States/DesignMockEnvironment.h"
#include "States/NotePageController.h"
#include "States/ReferenceSummaries.h"
#include "States/SampleTranscript.h"
#include "NotePage/ThinkingStepsTicker.h"
#include "NotePage/TranscriptTurns.h"
#include "NoteScreen/NoteLiveWaveform.h"
#include "NoteScreen/ReadyTranscriptTabModel.h"
#include "support/MeetingDetectionFakes.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using Status = RecordingState::Status;
using Phase = NotePageController::Phase;

namespace {

// The page over the reference stores, a recording on a stepped clock and a
// captured clipboard.
class NotePage : public TempDirTest
{
protected:
    DesignMockEnvironment env{tempFile(QStringLiteral("defaults.ini")), tempFile(QStringLiteral("data"))};
    SteppedScheduler clock;
    QRandomGenerator random{3};
    MockRecordingSurface recording{
        MockRecordingSurface::Live{&clock, clock.clock(), &random, QStringLiteral("/tmp/t"), &ReferenceSummaries::sample}};
    QStringList copied;
    NotePageController page{NotePageController::Dependencies{
        &recording, env.notesStore(), env.participantsStore(), env.toasts(), env.userNameStore(), &clock, clock.clock(),
        [this](const QString &text) { copied << text; }, env.folderStore()}};

    ReferenceSample::Note note(bool withExtras)
    {
        ReferenceSample::Note n = env.notesStore()->notes().first();
        if (!withExtras) {
            n.duration.reset();
            n.userNotes.reset();
            n.transcript.reset();
        }
        return n;
    }
    QString toastTitle() { return env.toasts()->title(); }
};

} // namespace

TEST_F(NotePage, PhaseFollowsModeStatusAndSummary)
{
    page.openLive();
    EXPECT_EQ(page.phase(), Phase::recording) << "idle";
    recording.prepareBlankNote(QStringLiteral("Plan"), std::nullopt);
    EXPECT_EQ(page.phase(), Phase::recording) << "scheduled";
    EXPECT_TRUE(page.scheduled());
    recording.startRecording();
    EXPECT_EQ(page.phase(), Phase::recording) << "preparing";
    clock.advance(400);
    recording.togglePauseRecording();
    EXPECT_EQ(page.phase(), Phase::recording) << "paused";
    EXPECT_TRUE(page.paused());
    recording.togglePauseRecording();
    recording.stopRecording();
    EXPECT_EQ(page.phase(), Phase::processing);
    EXPECT_FALSE(page.snapshot());
    clock.advance(60000);
    ASSERT_TRUE(recording.noteSummary());
    ASSERT_EQ(page.phase(), Phase::ready);
    const auto &s = *page.snapshot();
    EXPECT_TRUE(s.isLive);
    EXPECT_FALSE(s.time);
    EXPECT_EQ(s.dateLabel, QLocale().toString(clock.now().date(), QStringLiteral("ddd, MMM d")));
    EXPECT_EQ(s.durationLabel, recording.noteSummary()->durationLabel);
    EXPECT_EQ(s.title, recording.noteSummary()->title);

    // A regenerated summary drops the page back until it arrives.
    page.requestSummary();
    EXPECT_EQ(page.phase(), Phase::processing);
    EXPECT_EQ(toastTitle(), QStringLiteral("Regenerating summary"));
    clock.advance(60000);
    EXPECT_EQ(page.phase(), Phase::ready);

    // A saved note is ready whatever the recording does.
    page.openReady(note(true), QStringLiteral("Today"));
    EXPECT_EQ(page.phase(), Phase::ready);
    recording.dismissSession();
    EXPECT_EQ(page.phase(), Phase::ready);
}

TEST_F(NotePage, SavedNoteSnapshotFallsBackToSamples)
{
    const ReferenceSample::Note bare = note(false);
    page.openReady(bare, QStringLiteral("Tue, Apr 28"));
    const auto &s = *page.snapshot();
    EXPECT_EQ(s.title, bare.title);
    EXPECT_EQ(s.dateLabel, QStringLiteral("Tue, Apr 28"));
    EXPECT_EQ(s.time, bare.time);
    EXPECT_EQ(s.durationLabel, QStringLiteral("—"));
    EXPECT_EQ(s.summary.durationLabel, ReferenceSummaries::sample(clock.now()).durationLabel);
    EXPECT_EQ(s.summary.title, bare.title);
    EXPECT_EQ(s.summary.sections.size(), 3);
    EXPECT_EQ(s.userNotes, NotePageController::cannedUserNotes());
    EXPECT_EQ(s.userNotes.size(), 191);
    EXPECT_TRUE(s.userNotes.startsWith(QStringLiteral("Quick takes — wins outweighed misses this sprint.")));
    EXPECT_TRUE(s.userNotes.section(QStringLiteral("\n\n"), 1).startsWith(QStringLiteral("Reminder:")));
    EXPECT_TRUE(s.transcriptEntries.isEmpty());
    // The tab falls back to the sample rows.
    EXPECT_EQ(page.rows()->count(), 32);

    ReferenceSample::Note own = note(true);
    own.duration = QStringLiteral("12 min");
    own.transcript = QList<Segment>{{Speaker::me, QStringLiteral("hello"), 75500, 76000},
                                    {Speaker::them, QStringLiteral("later"), 3700000, 3701000}};
    page.openReady(own, QStringLiteral("Today"));
    EXPECT_EQ(page.snapshot()->durationLabel, QStringLiteral("12 min"));
    EXPECT_EQ(page.snapshot()->summary.durationLabel, QStringLiteral("12 min"));
    ASSERT_EQ(page.rows()->count(), 2);
    EXPECT_EQ(page.rows()->rows().at(0).time, QStringLiteral("01:15"));
    EXPECT_TRUE(page.rows()->rows().at(0).isMe);
    EXPECT_EQ(page.rows()->rows().at(1).time, QStringLiteral("61:40"));

    // Titles: a blank draft falls back; a real one wins and renames the note.
    page.setTitleDraft(QStringLiteral("   "));
    EXPECT_EQ(page.title(), own.title);
    page.commitTitle(QStringLiteral("  Launch sync "));
    EXPECT_EQ(page.title(), QStringLiteral("Launch sync"));
    EXPECT_EQ(env.notesStore()->notes().first().title, QStringLiteral("Launch sync"));
    page.commitTitle(QStringLiteral(" "));
    EXPECT_EQ(env.notesStore()->notes().first().title, QStringLiteral("Launch sync"));
    EXPECT_EQ(page.title(), QStringLiteral("Launch sync"));
}

TEST_F(NotePage, StarFlipsInBothModesButOnlyASavedNoteReachesTheStore)
{
    ReferenceSample::Note starred = note(true);
    starred.starred = true;
    page.openReady(starred, QStringLiteral("Today"));
    EXPECT_TRUE(page.starred());
    page.toggleStar();
    EXPECT_FALSE(page.starred());
    EXPECT_EQ(toastTitle(), QStringLiteral("Star removed"));
    EXPECT_EQ(env.toasts()->icon(), QStringLiteral("star"));
    EXPECT_FALSE(env.notesStore()->notes().first().starred);

    const auto before = env.notesStore()->notes();
    page.openLive();
    EXPECT_FALSE(page.starred());
    page.toggleStar();
    EXPECT_TRUE(page.starred());
    EXPECT_EQ(toastTitle(), QStringLiteral("Note starred"));
    EXPECT_EQ(env.toasts()->icon(), QStringLiteral("star.fill"));
    page.moveNote(QUuid::createUuid().toString());
    for (int i = 0; i < before.size(); ++i) {
        EXPECT_EQ(env.notesStore()->notes().at(i).starred, before.at(i).starred);
        EXPECT_EQ(env.notesStore()->notes().at(i).folderId, before.at(i).folderId);
    }
}

TEST_F(NotePage, SummaryCopiesAsMarkdown)
{
    NoteSummary s;
    s.title = QStringLiteral("Sync");
    s.sections = {{QUuid::createUuid(), QStringLiteral("Decisions"), {QStringLiteral("Ship it"), QStringLiteral("Hire")}},
                  {QUuid::createUuid(), QStringLiteral("Next"), {}}};
    EXPECT_EQ(NotePageController::summaryMarkdown(s),
              QStringLiteral("# Sync\n\n## Decisions\n- Ship it\n- Hire\n\n## Next"));
    s.sections.clear();
    EXPECT_EQ(NotePageController::summaryMarkdown(s), QStringLiteral("# Sync"));

    page.openReady(note(true), QStringLiteral("Today"));
    page.copySummaryAsMarkdown();
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(copied.first(), NotePageController::summaryMarkdown(page.snapshot()->summary));
    EXPECT_EQ(toastTitle(), QStringLiteral("Summary copied"));
    EXPECT_EQ(env.toasts()->subtitle(), QStringLiteral("Pasted as markdown — ready to share."));
}

TEST_F(NotePage, TranscriptCopiesTheSampleWhateverTheNote)
{
    const auto &sample = sampleTranscriptEntries();
    ASSERT_EQ(sample.size(), 32);
    EXPECT_EQ(&sample, &sampleTranscriptEntries()) << "built once";
    qsizetype characters = 0;
    for (const auto &e : sample)
        characters += e.text.size();
    EXPECT_EQ(characters, 2618);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(sample.at(i).isMe, i % 2 == 0) << i;
        EXPECT_GE(sample.at(i).text.size(), 31) << i;
        EXPECT_LE(sample.at(i).text.size(), 144) << i;
        if (i > 0) {
            EXPECT_LT(sample.at(i - 1).time, sample.at(i).time) << i;
        }
    }
    EXPECT_EQ(sample.at(14).text, QStringLiteral("That's brutal. What's the plan?"));
    EXPECT_EQ(sample.at(31).text, QStringLiteral("Agreed. See you all at standup."));
    EXPECT_EQ(sample.last().time, QStringLiteral("12:48"));

    ReferenceSample::Note own = note(true);
    own.transcript = QList<Segment>{{Speaker::me, QStringLiteral("mine"), 0, 1}};
    for (bool live : {false, true}) {
        copied.clear();
        live ? page.openLive() : page.openReady(own, QStringLiteral("Today"));
        page.copyTranscript();
        ASSERT_EQ(copied.size(), 1);
        const QString text = copied.first();
        EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
        const QStringList lines = text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 32);
        EXPECT_EQ(lines.at(0), QStringLiteral("[00:00] You: ") + sample.first().text);
        EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("[00:32] Others: ")));
        EXPECT_EQ(toastTitle(), QStringLiteral("Transcript copied"));
        EXPECT_EQ(env.toasts()->subtitle(), QStringLiteral("Plain text with timestamps."));
    }

    // Without an injected copier the text lands on the clipboard.
    NotePageController plain{NotePageController::Dependencies{&recording, env.notesStore(), env.participantsStore(),
                                                              env.toasts(), nullptr, &clock, clock.clock(), {}}};
    plain.copyTranscript();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), NotePageController::transcriptText(sample));
}

TEST_F(NotePage, ElapsedAndRowTimeLabels)
{
    const struct { int seconds; const char *label; } elapsed[] = {
        {0, "00:00"}, {307, "05:07"}, {3599, "59:59"}, {3600, "1:00:00"}, {36125, "10:02:05"}, {-5, "00:00"}};
    for (const auto &c : elapsed)
        EXPECT_EQ(NotePageController::elapsedLabel(c.seconds), QString::fromLatin1(c.label)) << c.seconds;

    const QDateTime t0 = clock.now();
    EXPECT_EQ(NotePageController::elapsedSeconds(std::nullopt, t0), 0);
    EXPECT_EQ(NotePageController::elapsedSeconds(t0.addSecs(30), t0), 0) << "a start in the future";
    EXPECT_EQ(NotePageController::elapsedSeconds(t0, t0.addMSecs(61999)), 61);

    const struct { qint64 ms; const char *time; } rows[] = {{0, "00:00"}, {75500, "01:15"}, {3700000, "61:40"}};
    for (const auto &c : rows)
        EXPECT_EQ(TranscriptPanel::timeLabel(c.ms), QString::fromLatin1(c.time)) << c.ms;

    // The live clock moves on its own once a second while recording.
    page.openLive();
    recording.startRecording();
    clock.advance(350);
    EXPECT_EQ(page.elapsedLabel(), QStringLiteral("00:00"));
    clock.advance(65000);
    EXPECT_EQ(page.elapsedLabel(), QStringLiteral("01:05"));
}

TEST_F(NotePage, ShareListsAndRenameHint)
{
    page.openReady(note(true), QStringLiteral("Today"));
    const Participant me = page.shareCurrentUser();
    EXPECT_TRUE(me.isMe);
    for (const Participant &p : page.shareParticipants())
        EXPECT_FALSE(p.isMe);
    page.showRenameHint();
    EXPECT_EQ(toastTitle(), QStringLiteral("Tap the title to rename"));
    EXPECT_FALSE(env.toasts()->hasSubtitle());
    page.revealAudio();
    EXPECT_EQ(toastTitle(), QStringLiteral("Audio not on disk yet"));
    EXPECT_EQ(env.toasts()->subtitle(), QStringLiteral("Real recordings will land in ~/Documents/Velmora."));
}

TEST(DateChipLabel, ClockTimeTable)
{
    const struct { QString text; QString clock; } cases[] = {
        {QStringLiteral("Apr 28 · 3:00 PM"), QStringLiteral("3:00 PM")},
        {QStringLiteral("11:00 AM"), QStringLiteral("11:00 AM")},
        {QStringLiteral("10:00 AM – 10:30 AM"), QStringLiteral("10:00 AM")},
        {QStringLiteral("11:00 – 11:30 AM"), QStringLiteral("11:30 AM")},
        {QStringLiteral("3:00 pm"), QStringLiteral("3:00 pm")},
        {QStringLiteral("15:00"), QStringLiteral("15:00")},
        {QStringLiteral("3:00  PM"), QStringLiteral("3:00  PM")},
        {QStringLiteral("3:00PM"), QStringLiteral("3:00PM")},
        {QStringLiteral("3:00\tPM"), QStringLiteral("3:00\tPM")},
        {QStringLiteral("at 3:00\u00A0PM"), QStringLiteral("3:00\u00A0PM")},
        {QStringLiteral("at 3:00\u202FPM"), QStringLiteral("3:00\u202FPM")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateChip::clockTime(c.text), c.clock) << c.text.toStdString();

    const QDateTime at(QDate(2026, 4, 28), QTime(9, 5));
    EXPECT_EQ(DateChip::detailLine(QStringLiteral("Tue, Apr 28"), QStringLiteral("Apr 28 · 3:00 PM"), at),
              QStringLiteral("Tue, Apr 28 · 3:00 PM"));
    EXPECT_EQ(DateChip::detailLine(QStringLiteral("Tue"), QString(), at), QStringLiteral("Tue · "))
        << "an empty time is present";
    EXPECT_EQ(DateChip::detailLine(QString(), QStringLiteral("11:00 AM"), at), QStringLiteral(" · 11:00 AM"));
    EXPECT_EQ(DateChip::detailLine(QStringLiteral("Tue"), std::nullopt, at),
              QStringLiteral("Tue · ") + DateChip::clockTime(QLocale().toString(at, QStringLiteral("h:mm AP"))));
}

TEST(NoteWaveform, BarCountAndStillHeights)
{
    const struct { double width; int bars; } counts[] = {{0, 8}, {30, 8}, {100, 18}, {-4, 8}};
    for (const auto &c : counts)
        EXPECT_EQ(NoteLiveWaveformBars::barCount(c.width, 2.5, 3), c.bars) << c.width;

    // Three levels over eight bars: bars 0-2 show level 0, 3-5 level 1, 6-7 level 2.
    const QList<float> levels{0.01f, 0.05f, 0.3f};
    const double quiet = 3, loud = 21, mid = 3 + 18 * std::min(2 * std::pow(double(0.05f), 0.45), 1.0);
    const double expected[] = {quiet, quiet, quiet, mid, mid, mid, loud, loud};
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(NoteLiveWaveformBars::barHeight(levels, i, 8, 1.7, false), expected[i]) << i;
    EXPECT_EQ(NoteLiveWaveformBars::barHeight({}, 3, 8, 0, false), 3);
    // Still bars do not move with time.
    EXPECT_EQ(NoteLiveWaveformBars::barHeight(levels, 4, 8, 0.1, false), NoteLiveWaveformBars::barHeight(levels, 4, 8, 9, false));
}

TEST(ThinkingSteps, AdvancesOnItsClockAndRestartsWhenShown)
{
    SteppedScheduler clock;
    ThinkingStepsTicker ticker(clock);
    ticker.setStepCount(6);
    ticker.setStepDuration(0.9);
    ticker.show(false);
    EXPECT_EQ(ticker.active(), 0);
    clock.advance(899);
    EXPECT_EQ(ticker.active(), 0);
    clock.advance(1);
    EXPECT_EQ(ticker.active(), 1);
    clock.advance(900);
    EXPECT_EQ(ticker.active(), 2);
    ticker.hide();
    clock.advance(5000);
    EXPECT_EQ(ticker.active(), 2) << "a hidden list never advances";
    ticker.show(false);
    EXPECT_EQ(ticker.active(), 0);
    clock.advance(10000);
    EXPECT_EQ(ticker.active(), 5) << "the last step stays current";
    EXPECT_FALSE(ticker.running());

    ticker.show(true);
    EXPECT_EQ(ticker.active(), 5) << "reduce motion: finished up to the last step at once";
    EXPECT_FALSE(ticker.running());

    // 0 s: one step per call the scheduler runs, never inside show().
    ticker.setStepDuration(0);
    ticker.show(false);
    EXPECT_EQ(ticker.active(), 0);
    clock.advance(0);
    EXPECT_EQ(ticker.active(), 5);

    for (int count : {0, 1}) {
        ticker.setStepCount(count);
        ticker.show(false);
        clock.advance(5000);
        EXPECT_EQ(ticker.active(), 0) << count;
        EXPECT_FALSE(ticker.running()) << count;
    }
}

TEST(TranscriptLayouts, StylesTurnsAndRailDividers)
{
    using L = TranscriptTurns::Layout;
    const struct { int style; L layout; const char *name; } styles[] = {
        {1, L::threaded, "Chat bubbles (current)"}, {2, L::threaded, "Threaded document"},
        {3, L::karaoke, "Karaoke highlight"},       {4, L::timestampRail, "Timestamp rail"},
        {11, L::segmentedCards, "Segmented cards"}, {0, L::threaded, "Style 0"},
        {12, L::threaded, "Style 12"},              {-1, L::threaded, "Style -1"},
    };
    for (const auto &s : styles) {
        EXPECT_EQ(TranscriptTurns::layoutFor(s.style), s.layout) << s.style;
        EXPECT_EQ(DeveloperSwitches::transcriptStyleName(s.style), QString::fromLatin1(s.name)) << s.style;
    }

    const auto turns = TranscriptTurns::turns({{4, QStringLiteral("00:01"), QStringLiteral("a"), true},
                                               {9, QStringLiteral("00:02"), QStringLiteral("b"), false}});
    ASSERT_EQ(turns.size(), 2);
    EXPECT_EQ(turns.at(0), (TranscriptTurns::Turn{4, true, QStringLiteral("You"), QStringLiteral("00:01"), QStringLiteral("a")}));
    EXPECT_EQ(turns.at(1).name, QStringLiteral("Guest"));
    EXPECT_EQ(TranscriptTurns::avatarLetter(QStringLiteral("you")), QStringLiteral("Y"));
    EXPECT_EQ(TranscriptTurns::avatarLetter(QString()), QString());

    // One turn: no divider alone, one before a live row.
    EXPECT_FALSE(TranscriptTurns::railDividerAfter(0, 1, false));
    EXPECT_TRUE(TranscriptTurns::railDividerAfter(0, 1, true));
    EXPECT_TRUE(TranscriptTurns::railDividerAfter(0, 2, false));
    EXPECT_FALSE(TranscriptTurns::railDividerAfter(1, 2, false));
}

// The tab's search is the application's finished-transcript filter.
TEST(TranscriptTabSearch, FilterRules)
{
    TranscriptRowsModel rows;
    rows.setRows({{0, QStringLiteral("00:05"), QStringLiteral("Launch the Invoice screen"), true},
                  {1, QStringLiteral("01:10"), QStringLiteral("flaky tests again"), false}});
    ReadyTranscriptTabModel tab;
    QAbstractItemModelTester tester(tab.matches());
    tab.setSource(&rows);
    const struct { QString query; int matches; } cases[] = {
        {QString(), 2}, {QStringLiteral("invoice"), 1}, {QStringLiteral("  FLAKY\t"), 1},
        {QStringLiteral("01:10"), 0}, {QStringLiteral("   "), 2}, {QStringLiteral("nothing"), 0},
    };
    for (const auto &c : cases) {
        tab.setQuery(c.query);
        EXPECT_EQ(tab.matches()->count(), c.matches) << c.query.toStdString();
    }
    EXPECT_TRUE(tab.showsClear()) << "a query of blanks still offers the clear button";
}

// Emptying a saved note's notes keeps them empty: the snapshot's stand-in
// text never comes back to be stored by the next keystroke.
TEST_F(NotePage, EmptiedNotesStayEmpty)
{
    page.openReady(note(false), QStringLiteral("Today"));
    const QUuid id = page.snapshot() ? env.notesStore()->notes().first().id : QUuid();
    EXPECT_EQ(page.userNotes(), NotePageController::cannedUserNotes());
    page.setUserNotes(QStringLiteral("Mine"));
    EXPECT_EQ(page.userNotes(), QStringLiteral("Mine"));
    page.setUserNotes(QString());
    EXPECT_EQ(page.userNotes(), QString());
    EXPECT_FALSE(env.notesStore()->notes().first().userNotes.has_value());
    page.setUserNotes(QStringLiteral("x"));
    EXPECT_EQ(env.notesStore()->notes().first().userNotes, QStringLiteral("x"));
    EXPECT_EQ(env.notesStore()->notes().first().id, id);
    // Another opening of the note starts from what it holds.
    page.openReady(env.notesStore()->notes().first(), QStringLiteral("Today"));
    EXPECT_EQ(page.userNotes(), QStringLiteral("x"));
}

TEST_F(NotePage, TabsFollowTheStatus)
{
    using M = NotePageController::Mode;
    constexpr int summary = NotePageController::summaryTab, notes = NotePageController::notesTab,
                  transcript = NotePageController::transcriptTab;
    EXPECT_EQ(NotePageController::openingTab(M::ready, Status::idle), summary);
    EXPECT_EQ(NotePageController::openingTab(M::live, Status::summarizing), summary);
    EXPECT_EQ(NotePageController::openingTab(M::live, Status::recording), notes);
    const struct
    {
        Status status;
        int before, after;
    } cases[] = {
        {Status::recording, summary, notes},         {Status::recording, transcript, transcript},
        {Status::summarizing, notes, summary},       {Status::summarizing, transcript, summary},
        {Status::paused, transcript, transcript},    {Status::preparing, summary, summary},
        {Status::idle, notes, notes},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NotePageController::tabAfterStatus(c.status, c.before), c.after) << int(c.status);

    // On the live page: stopping shows the summary's steps, easing in and out;
    // the user's pick moves with the tab animation, the page's others not at all.
    using Motion = NotePageController::TabMotion;
    page.openLive();
    page.appear();
    EXPECT_EQ(page.activeTab(), notes);
    recording.startRecording();
    clock.advance(400);
    page.setActiveTab(transcript);
    EXPECT_EQ(page.tabMotion(), Motion::tap);
    recording.togglePauseRecording();
    EXPECT_EQ(page.activeTab(), transcript);
    recording.togglePauseRecording();
    EXPECT_EQ(page.activeTab(), transcript);
    recording.stopRecording();
    EXPECT_EQ(page.activeTab(), summary);
    EXPECT_EQ(page.tabMotion(), Motion::easeInOut);
    page.setActiveTab(notes);
    page.showSummaryTab();
    EXPECT_EQ(page.activeTab(), summary);
    EXPECT_EQ(page.tabMotion(), Motion::easeInOut) << "a template pick";
    recording.dismissSession();
    page.setActiveTab(notes);
    page.showSummaryTab();
    recording.startRecording();
    clock.advance(400);
    EXPECT_EQ(page.activeTab(), notes);
    EXPECT_EQ(page.tabMotion(), Motion::none);
}

// The indicator and the content move together: a pick with the tab spring,
// the page's own switch over a 0.2 s ease in and out, the rest not at all.
TEST(NotePageTabTransition, TimingByMotionAndReducedMotion)
{
    using Motion = NotePageController::TabMotion;
    const ThemeTokens::Motion spring = ThemeTokens::tabAnimation();
    QVariantList springCurve;
    for (qreal v : spring.bezierCurve)
        springCurve << v;
    const struct
    {
        Motion motion;
        bool reduced;
        int duration;
        QVariantList curve;
    } cases[] = {
        {Motion::tap, false, spring.durationMs, springCurve},
        {Motion::easeInOut, false, 200, {0.42, 0.0, 0.58, 1.0, 1.0, 1.0}},
        {Motion::none, false, 0, {}},
        {Motion::tap, true, 0, {}},
        {Motion::easeInOut, true, 0, {}},
    };
    for (const auto &c : cases) {
        const ThemeMotion t = NotePageController::tabTransition(c.motion, c.reduced);
        EXPECT_EQ(t.duration, c.duration) << int(c.motion) << c.reduced;
        EXPECT_EQ(t.bezierCurve, c.curve) << int(c.motion) << c.reduced;
    }
    EXPECT_NE(spring.durationMs, 320) << "the spring settles on its own time, not the application bar's";
}

// The motion is announced before the tab, so what a tab change starts is
// already timed for it.
TEST_F(NotePage, TheMotionOfATabChangeIsKnownBeforeTheChange)
{
    using Motion = NotePageController::TabMotion;
    page.openLive();
    page.appear();
    QStringList events;
    QObject::connect(&page, &NotePageController::tabMotionChanged,
                     [&] { events << QStringLiteral("motion %1").arg(int(page.tabMotion())); });
    QObject::connect(&page, &NotePageController::activeTabChanged,
                     [&] { events << QStringLiteral("tab %1").arg(page.activeTab()); });
    page.setActiveTab(NotePageController::transcriptTab);
    recording.startRecording();
    clock.advance(400);
    recording.stopRecording();
    EXPECT_EQ(events, (QStringList{QStringLiteral("motion %1").arg(int(Motion::tap)),
                                   QStringLiteral("tab %1").arg(NotePageController::transcriptTab),
                                   QStringLiteral("motion %1").arg(int(Motion::easeInOut)),
                                   QStringLiteral("tab %1").arg(NotePageController::summaryTab)}));
}

TEST_F(NotePage, ProcessingFallbacksLevelsAndSnippet)
{
    page.openLive();
    EXPECT_EQ(page.processingTitle(), QStringLiteral("Untitled meeting"));
    page.setTitleDraft(QStringLiteral("  "));
    EXPECT_EQ(page.processingTitle(), QStringLiteral("  ")) << "shown as typed";

    recording.prepareBlankNote(std::nullopt, std::nullopt);
    recording.startRecording();
    clock.advance(2000);
    recording.togglePauseRecording();
    EXPECT_EQ(page.levels(), QList<float>(MockRecordingSurface::barCount, 0.0f));
    recording.togglePauseRecording();
    EXPECT_EQ(page.levels(), recording.levels());

    // The loupe's passage: the first five rows, else the canned sentence.
    EXPECT_EQ(NotePageController::transcriptSnippet({}), NotePageController::cannedSnippet());
    EXPECT_EQ(NotePageController::cannedSnippet().size(), 216);
    QList<TranscriptPanel::Entry> rows;
    for (int i = 0; i < 7; ++i)
        rows.append(TranscriptPanel::Entry{i, QStringLiteral("00:0%1").arg(i), QStringLiteral("t%1").arg(i), i % 2 == 0});
    rows.first().text = QStringLiteral("  t0");
    EXPECT_EQ(NotePageController::transcriptSnippet(rows), QStringLiteral("t0 t1 t2 t3 t4"));
    EXPECT_EQ(NotePageController::transcriptSnippet(rows.mid(0, 2)), QStringLiteral("t0 t1"));
    rows[0].text = QStringLiteral(" ");
    rows[1].text = QString();
    EXPECT_EQ(NotePageController::transcriptSnippet(rows.mid(0, 2)), NotePageController::cannedSnippet());
}

TEST_F(NotePage, FolderChipFollowsTheStore)
{
    page.openReady(note(true), QStringLiteral("Today"));
    const QUuid id = env.notesStore()->notes().first().id;
    env.notesStore()->moveNote(id, std::nullopt);
    EXPECT_EQ(page.folderId(), QString());
    EXPECT_EQ(page.folderTint().alpha(), 0);

    auto tinted = env.folderStore()->createFolder(QStringLiteral("Launch"));
    ASSERT_TRUE(tinted);
    tinted->colorHex = QStringLiteral("E5484D");
    tinted->emoji.reset();
    env.folderStore()->updateFolder(*tinted);
    page.moveNote(tinted->id.toString());
    EXPECT_EQ(page.folderName(), QStringLiteral("Launch"));
    EXPECT_EQ(page.folderTint(), QColor(0xE5, 0x48, 0x4D));

    auto withEmoji = env.folderStore()->createFolder(QStringLiteral("Ideas"));
    ASSERT_TRUE(withEmoji);
    withEmoji->emoji = QStringLiteral("💡");
    env.folderStore()->updateFolder(*withEmoji);
    env.notesStore()->moveNote(id, withEmoji->id); // filed from elsewhere
    EXPECT_EQ(page.folderName(), QStringLiteral("Ideas"));
    EXPECT_EQ(page.folderTint().alpha(), 0) << "an emoji takes the neutral colours";

    page.moveNote(QString());
    EXPECT_EQ(page.folderId(), QString());
    // A live note is never in a folder.
    page.openLive();
    EXPECT_EQ(page.folderId(), QString());
}

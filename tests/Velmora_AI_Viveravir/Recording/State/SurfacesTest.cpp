#include "support/RecordingFakes.h"

// The screens and controllers around the recording state, as small fakes
// that use only what they are given of it: its operations, its properties
// and their change signals.

namespace {

using Status = RecordingState::Status;
using Entry = RecordingState::RecordingEntryPoint;

// The floating overlay: shown while recording; opens the live note; stops.
class FakeOverlay : public QObject
{
public:
    explicit FakeOverlay(RecordingState &state) : m_state(state)
    {
        // `visible` is worked out on a change of status only, so an overlay made during a
        // recording would stay hidden until the next change. Passing `this` as context ends the
        // connection together with the overlay.
        connect(&state, &RecordingState::statusChanged, this, [this] { visible = m_state.status() == Status::recording; });
        connect(state.meter(), &AudioMeter::levelsChanged, this, [this] { drawn = m_state.meter()->levels(); });
    }
    // A counter instead of a flag makes each request a new value, so a second one is still a
    // change although nobody resets the first.
    void open() { m_state.setFocusLiveNoteRequests(m_state.focusLiveNoteRequests() + 1); }
    void stop() { m_state.stopRecording(Entry::floatingPanel); }

    bool visible = false;
    QList<float> drawn;

private:
    RecordingState &m_state;
};

// The "Meeting detected" banner and the automatic stop after the meeting ends.
class FakeMeetingDetection : public QObject
{
public:
    explicit FakeMeetingDetection(RecordingState &state) : m_state(state) {}
    void takeNotes(const QString &bundleID, const QString &appName)
    {
        // The status has to be read before the toggle, which changes it. From idle the toggle
        // starts a recording and the origin is set; from recording or paused it stops one, and
        // while preparing it does nothing, so in those cases no origin is set.
        const Status before = m_state.status();
        m_state.toggleRecording(Entry::mainWindow);
        if (before != Status::recording && before != Status::paused && before != Status::preparing)
            m_state.setAutoStopOrigin(RecordingAutoStopOrigin{bundleID, appName}); // right after start, which clears it
    }
    void meetingEnded(const QString &bundleID)
    {
        const auto origin = m_state.autoStopOrigin();
        const Status status = m_state.status();
        // All the conditions must hold: a recording without an origin is left running, as is one
        // that belongs to another application. An end that comes while the recording is still
        // preparing is ignored.
        if (origin && origin->bundleID == bundleID && (status == Status::recording || status == Status::paused))
            m_state.stopRecording(Entry::mainWindow);
    }

private:
    RecordingState &m_state;
};

// The note page: edits the live note, shows the clock, asks for summaries.
class FakeNoteScreen : public QObject
{
public:
    explicit FakeNoteScreen(RecordingState &state) : m_state(state) {}
    void show(const std::optional<Sample::Note> &note) { m_state.setOpenNote(note); }
    void hide() { m_state.setOpenNote(std::nullopt); }
    void type(const QString &title, const QString &notes)
    {
        m_state.setTitleDraft(title);
        m_state.setUserNotes(notes);
    }
    int clock(const QDateTime &now) const { return m_state.elapsedSeconds(now); }
    void record() { m_state.startRecording(Entry::mainWindow); }
    bool requestSummary()
    {
        // The status decides first: while summarizing, the request concerns the session just
        // recorded, even if another note is open. This branch returns true without knowing how the
        // retry will turn out.
        if (m_state.status() == Status::summarizing) {
            m_state.retrySummary(RecordingState::SummaryTrigger::manual);
            return true;
        }
        const auto note = m_state.openNote();
        // False means either that no note is open or that the state refused to regenerate it.
        return note && m_state.regenerateSummary(*note, RecordingState::SummaryTrigger::regenerate);
    }

private:
    RecordingState &m_state;
};

// The quick-access panel: its own start, pause and stop; closes the session
// once its summary is done, skipped or failed.
class FakeQuickAccess : public QObject
{
public:
    explicit FakeQuickAccess(RecordingState &state) : m_state(state)
    {
        connect(&state, &RecordingState::summarizationPhaseChanged, this, [this] {
            using Kind = RecordingSummarizationPhase::Kind;
            const Kind kind = m_state.summarizationPhase().kind;
            // `m_started` limits this to a session the panel started itself; recordings begun
            // elsewhere are not dismissed. It stays set after stop(), because the summary settles
            // later.
            if (m_started && (kind == Kind::done || kind == Kind::skipped || kind == Kind::failed)) {
                // Lowered before dismissSession(), so that a phase change caused by the dismissal
                // finds the flag down and doesn't dismiss a second time.
                m_started = false;
                closed = true;
                m_state.dismissSession();
            }
        });
    }
    void start(const QString &typed)
    {
        m_started = true;
        m_state.startRecording(Entry::quickAccess, typed);
    }
    void pauseOrResume() { m_state.togglePause(Entry::quickAccess); }
    void stop() { m_state.stopRecording(Entry::quickAccess); }
    bool closed = false;

private:
    RecordingState &m_state;
    bool m_started = false;
};

class SurfacesTest : public TempDirTest
{
};

// Checks toggleRecording() from each listed status: it stops a recording that is running or
// paused, leaves one that is preparing alone, and starts a new one from the rest, even while the
// last is being summarized.
TEST_F(SurfacesTest, TheToggleRuleStopsStartsOrWaits)
{
    struct Case
    {
        Status from;
        Status after;
    };
    const QList<Case> cases = {
        {Status::idle, Status::preparing},      {Status::scheduled, Status::preparing}, {Status::summarizing, Status::preparing},
        {Status::preparing, Status::preparing}, {Status::recording, Status::summarizing}, {Status::paused, Status::summarizing},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.from));
        RecordingHarness h(tempPath() + QStringLiteral("/%1").arg(n++));
        if (c.from == Status::scheduled)
            h.state->prepareBlankNote();
        // The state's own startRecording() stops at preparing, which is the status wanted here.
        // The harness method of the same name, used below, carries on until recording.
        if (c.from == Status::preparing)
            h.state->startRecording(Entry::mainWindow);
        // Paused and summarizing are reached through recording, so these three share the start and
        // the later steps take them further.
        if (c.from == Status::recording || c.from == Status::paused || c.from == Status::summarizing)
            h.startRecording();
        if (c.from == Status::paused)
            h.state->togglePause(Entry::mainWindow);
        if (c.from == Status::summarizing)
            h.stopAndWait();
        // Makes sure the setup reached the intended status; otherwise the toggle would be tested
        // from the wrong one.
        ASSERT_EQ(h.state->status(), c.from);
        h.state->toggleRecording(Entry::mainWindow);
        EXPECT_EQ(h.state->status(), c.after);
        // Four of the six cases end in preparing with the load not yet waited for, so it is
        // completed before the harness is destroyed.
        h.waitForLoad();
    }
}

TEST_F(SurfacesTest, ADetectedMeetingIsRecordedShownAndStoppedWhenItEnds)
{
    RecordingHarness h(tempPath());
    FakeHost host(*h.state);
    FakeOverlay overlay(*h.state);
    FakeMeetingDetection detection(*h.state);
    FakeNoteScreen page(*h.state);
    // With automatic summaries off, this test needs no engine. The stop still leads to the
    // summarizing status, as checked below.
    h.state->setIsAutoSummarizeEnabled(nullptr, [] { return false; });

    detection.takeNotes(QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom"));
    EXPECT_EQ(h.state->autoStopOrigin(), (RecordingAutoStopOrigin{QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom")}));
    // The toggle has only brought the state to preparing; the overlay appears once the load is
    // done and the clock has moved.
    EXPECT_FALSE(overlay.visible);
    h.waitForLoad();
    h.clock.advance(350);
    EXPECT_TRUE(overlay.visible);

    page.type(QStringLiteral("Kick-off"), QStringLiteral("- budget"));
    h.microphone->onLevels(std::vector<float>(24, 0.5f));
    // The levels reach the meter through the event loop, not within the call to onLevels(), hence
    // the pumping.
    ASSERT_TRUE(pumpUntil([&] { return overlay.drawn == QList<float>(24, 0.5f); }));
    overlay.open();
    EXPECT_EQ(h.state->focusLiveNoteRequests(), 1);
    h.clock.advance(61'000);
    EXPECT_EQ(page.clock(h.clock.now()), 61);

    detection.meetingEnded(QStringLiteral("com.other.app")); // not this meeting's application
    EXPECT_EQ(h.state->status(), Status::recording);
    detection.meetingEnded(QStringLiteral("us.zoom.xos"));
    EXPECT_EQ(h.state->status(), Status::summarizing);
    EXPECT_FALSE(overlay.visible);
    // The stop sets the meter back to 24 zeros and signals it; without the signal the overlay
    // would go on holding the last levels of 0.5.
    EXPECT_EQ(overlay.drawn, QList<float>(24, 0.0f));
    // The status changes at once, but the recording is closed later. The checks on the host and
    // the stop event wait for that.
    ASSERT_TRUE(pumpUntil([&] { return h.closings > 0; }));
    EXPECT_EQ(h.state->titleDraft(), QStringLiteral("Kick-off"));
    EXPECT_EQ(host.created, 1);
    EXPECT_EQ(h.telemetry.event(QStringLiteral("Dranivo Recording Stopped"))->properties.value(QStringLiteral("manual_notes_present")).toBool(), true);
}

TEST_F(SurfacesTest, TheQuickAccessPanelRunsItsOwnSessionAndClosesItWhenTheSummaryIsSettled)
{
    RecordingHarness h(tempPath());
    FakeHost host(*h.state);
    FakeQuickAccess panel(*h.state);
    auto engine = std::make_shared<FakeSummaryEngine>();
    h.state->setSummarizationEngine(engine);

    panel.start(QStringLiteral("ask about hiring"));
    EXPECT_EQ(h.state->userNotes(), QStringLiteral("ask about hiring"));
    h.waitForLoad();
    h.clock.advance(350);
    h.meScript->say(QStringLiteral("We need two more people."));
    h.tick();
    panel.pauseOrResume();
    EXPECT_EQ(h.state->status(), Status::paused);
    panel.pauseOrResume();
    panel.stop();
    // The panel's stop() returns before the request reaches the engine, unlike the harness's
    // stopAndWait(), so the test waits for it before reading the prompt.
    ASSERT_TRUE(pumpUntil([&] { return !engine->waiting.empty(); }));
    EXPECT_TRUE(engine->prompts[0].contains(QStringLiteral("N[ask about hiring]")));
    EXPECT_FALSE(panel.closed);
    engine->answer(QStringLiteral("# Hiring"));
    ASSERT_TRUE(pumpUntil([&] { return panel.closed; }));
    // Idle shows that the panel dismissed the session itself; the test never calls
    // dismissSession().
    EXPECT_EQ(h.state->status(), Status::idle);
    ASSERT_EQ(host.summaries.size(), 1);
    EXPECT_EQ(host.summaries[0].summary.title, QStringLiteral("Hiring"));
    // Each of the four events comes from a call the panel made, so each must carry its entry
    // point, including the two from the single pause button.
    for (const char *event : {"Dranivo Recording Started", "Dranivo Recording Paused", "Dranivo Recording Resumed", "Dranivo Recording Stopped"})
        EXPECT_EQ(h.telemetry.event(QString::fromLatin1(event))->properties.value(QStringLiteral("entry_point")).toString(),
                  QStringLiteral("quick_access"))
            << event;
}

TEST_F(SurfacesTest, TheNotePageRetriesWhileSummarizingAndRegeneratesASavedNoteLater)
{
    RecordingHarness h(tempPath());
    FakeHost host(*h.state);
    FakeNoteScreen page(*h.state);
    auto engine = std::make_shared<FakeSummaryEngine>();
    h.state->setSummarizationEngine(engine);
    page.record();
    h.waitForLoad();
    h.clock.advance(350);
    h.meScript->say(QStringLiteral("Let us decide."));
    h.tick();
    h.stopAndWait();
    engine->answer(SummaryEngineFailure{SummaryEngineFailure::Kind::generationFailed, QStringLiteral("Summary generation failed: x"), {}});
    ASSERT_TRUE(pumpUntil([&] { return h.summaryRuns == 1; }));
    // A failed summary leaves the status at summarizing, so the page takes the retry branch and no
    // open note is needed.
    EXPECT_TRUE(page.requestSummary()); // retry
    ASSERT_EQ(engine->prompts.size(), 2);
    engine->answer(QStringLiteral("# Decided"));
    ASSERT_TRUE(pumpUntil([&] { return h.summaryRuns == 2; }));
    EXPECT_EQ(h.state->noteSummaryTitle(), QStringLiteral("Decided"));

    // Later the saved note is opened again and summarised from its transcript.
    h.state->dismissSession();
    Sample::Note saved;
    saved.id = host.notes.at(0);
    saved.title = QStringLiteral("Decision");
    // The segments are put in the note and no session folder is set, so the third prompt is built
    // from the note's own transcript, not from a file.
    saved.transcript = host.transcripts.at(0).segments;
    page.show(saved);
    EXPECT_TRUE(page.requestSummary());
    EXPECT_TRUE(engine->prompts[2].contains(QStringLiteral("T[Me: Let us decide.]")));
    page.hide();
    // The state is asked for its open note at the time of the request, so hiding the page is
    // enough to have it refused.
    EXPECT_FALSE(page.requestSummary());
}

} // namespace

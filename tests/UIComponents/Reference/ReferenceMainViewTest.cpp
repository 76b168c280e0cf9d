/*
 * Drives the main window's view model against stores, a mock recording session, a mock download
 * and a mock participants directory, then checks the page, sidebar, pill, toasts and saved notes
 * that come out. One stepped clock feeds the session, so preparing, recording and summarizing end
 * when a test advances it. The fixture wires every object to the model and can be rebuilt in
 * mid-test, which the status and routing tables do for each row. The last three tests put an ask
 * bar model on top, which reads its state from the same window and session.
 */
#include "States/ReferenceMainViewModel.h"

#include "States/NotePageController.h"

#include "AskAIWindows/MainViewAskAIModel.h"

#include "Design/ToastState.h"
#include "Foundation/MessageBus.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/UserNameStore.h"
#include "Mocks/MockDownloadProgress.h"
#include "States/ReferenceNotesStore.h"
#include "Mocks/MockParticipantsDirectory.h"
#include "Mocks/MockRecordingSurface.h"
#include "States/ReferenceSummaries.h"
#include "Shortcuts/KeyboardShortcutStore.h"
#include "support/MeetingDetectionFakes.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <functional>

namespace {

using Status = MockRecordingSurface::Status;
using Page = ReferenceMainViewModel::Page;

class ReferenceMainView : public TempDirTest
{
protected:
    // Builds the window from the bottom up: stores first, then the session and the directory that
    // use them, then the model that takes references to eight of these objects. The clock and the
    // bus are not rebuilt, so time runs on from one call to the next within a test.
    void SetUp() override
    {
        // Comes first because the temporary paths asked for below belong to the base fixture.
        TempDirTest::SetUp();
        // Called again by table tests for a fresh window: the model goes first.
        model.reset();
        download = std::make_unique<MockDownloadProgress>(MockDownloadProgress::Live{});
        notesStore = std::make_unique<ReferenceNotesStore>();
        toastState = std::make_unique<ToastState>();
        shortcutStore = std::make_unique<KeyboardShortcutStore>();
        // The directory was built on the user name store, the index and the defaults, so it goes
        // before any of those three is replaced below.
        participants.reset();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        MockRecordingSurface::Live deps;
        // The session's timers and its idea of the current time come from the same clock, so
        // nothing moves until a test advances it and the two cannot drift apart.
        deps.scheduler = &clock;
        deps.now = [this] { return clock.now(); };
        deps.temporaryFolder = tempPath();
        deps.summarize = &ReferenceSummaries::sample;
        recording = std::make_unique<MockRecordingSurface>(deps);
        userName = std::make_unique<UserNameStore>(*defaults);
        index = std::make_unique<ParticipantsIndex>(tempFile(QStringLiteral("index.json")), false);
        participants = std::make_unique<MockParticipantsDirectory>(*userName, *index, *defaults);
        model = std::make_unique<ReferenceMainViewModel>(*recording, *notesStore, *download, *participants, *userName,
                                                         *shortcutStore, bus, *toastState);
        model->appear();
        // Appearing raises the name prompt while the name store has not marked it as shown. Hiding
        // it here gives each test a window without it; the hiding does not count as shown, so a
        // later appear can raise it again.
        model->setShowMeNamePrompt(false);
    }

    // Each status the way a user reaches it.
    void reach(Status status, bool resuming = false)
    {
        // Each early return stops the walk at the wanted status, so the order of the checks
        // follows the life of a session. For paused the steps are start, advance by the start
        // delay, toggle pause; for scheduled only the blank note is prepared.
        if (status == Status::idle)
            return;
        // A blank note prepared before the start is what makes the session count as resuming from
        // scheduled. Without it the same start gives a preparing session that does not dock.
        if (status == Status::scheduled || resuming)
            recording->prepareBlankNote(QStringLiteral("Planning"), std::nullopt);
        if (status == Status::scheduled)
            return;
        recording->startRecording();
        if (status == Status::preparing)
            return;
        // The start delay has to pass before pausing or stopping, since until then the session is
        // still preparing.
        clock.advance(MockRecordingSurface::startDelay.count());
        if (status == Status::paused)
            recording->togglePauseRecording();
        // The clock is not advanced after the stop, so the session stays in summarizing. Reaching
        // a finished summary is the job of recordToSummary.
        if (status == Status::summarizing)
            recording->stopRecording();
    }

    // A whole mock session: start, record, stop, and the canned summary saved.
    void recordToSummary()
    {
        reach(Status::recording);
        clock.advance(3000);
        // Stopping only begins the summary; the 10000 advanced next lets it arrive, and the model
        // files the note during that advance.
        recording->stopRecording();
        clock.advance(10000);
        ASSERT_TRUE(recording->hasSummary());
    }

    // Members are destroyed in reverse order, so the model, declared last, goes before everything
    // it refers to, and the session goes before the clock it was given a pointer to. Keep that
    // order when adding a member.
    SteppedScheduler clock;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<MockRecordingSurface> recording;
    std::unique_ptr<MockDownloadProgress> download;
    std::unique_ptr<ReferenceNotesStore> notesStore;
    std::unique_ptr<UserNameStore> userName;
    std::unique_ptr<ParticipantsIndex> index;
    std::unique_ptr<MockParticipantsDirectory> participants;
    std::unique_ptr<KeyboardShortcutStore> shortcutStore;
    MessageBus bus;
    std::unique_ptr<ToastState> toastState;
    std::unique_ptr<ReferenceMainViewModel> model;
};

// These three texts are compared word for word with the model's reason, so a change of wording
// there has to be made here too. The table below refers to them rather than copying them.
const QString allow = QStringLiteral("Allow microphone & system audio to record.");
const QString finish = QStringLiteral("Finish your current recording first.");
const QString downloading = QStringLiteral("Available once the AI model finishes downloading.");

} // namespace

// A session is docked when it is not detached and is scheduled, recording, summarizing or
// preparing from a scheduled note. Detached counts as live only while recording or paused, so a
// detached summarizing session is neither docked nor live detached.
TEST_F(ReferenceMainView, DerivedValuesFollowStatusResumingAndDetachment)
{
    struct Row
    {
        const char *name;
        Status status;
        bool resuming;
        bool detached;
        bool docked;
        bool liveDetached;
        bool canStart;
        // The disabled reason expected once the download is complete. Rows that can start still
        // carry the microphone text, because the model gives a reason even when starting is
        // possible.
        const QString &reason;
    };
    const Row rows[] = {
        {"idle", Status::idle, false, false, false, false, true, allow},
        {"idle detached", Status::idle, false, true, false, false, true, allow},
        {"scheduled", Status::scheduled, false, false, true, false, false, finish},
        {"scheduled detached", Status::scheduled, false, true, false, false, false, finish},
        {"preparing", Status::preparing, false, false, false, false, true, allow},
        {"preparing from scheduled", Status::preparing, true, false, true, false, false, finish},
        {"recording", Status::recording, false, false, true, false, false, finish},
        {"recording detached", Status::recording, false, true, false, true, false, finish},
        {"paused detached", Status::paused, false, true, false, true, false, finish},
        {"summarizing", Status::summarizing, false, false, true, false, false, finish},
        {"summarizing detached", Status::summarizing, false, true, false, false, false, finish},
    };
    for (const Row &row : rows) {
        // Each row runs with the download complete and incomplete, so 11 rows give 22 windows. An
        // incomplete download turns off starting and replaces the row's reason, but leaves docking
        // and the page as they were.
        for (bool complete : {true, false}) {
            SetUp();
            // The mock begins as complete, so only the incomplete pass has to change it.
            if (!complete)
                download->resetForFreshStart();
            reach(row.status, row.resuming);
            // Set after the walk to the status, so the row's own flag is the value the checks see.
            // For "preparing from scheduled" that means status preparing, resuming true and
            // detached false, hence docked, no start allowed and the live note page.
            recording->setDetached(row.detached);
            // An assertion that ends the test, because the derived values below mean nothing for a
            // row that did not reach its status.
            ASSERT_EQ(recording->status(), row.status) << row.name;
            EXPECT_EQ(model->liveNoteDocked(), row.docked) << row.name;
            EXPECT_EQ(model->isLiveDetached(), row.liveDetached) << row.name;
            EXPECT_EQ(model->canStartRecording(), complete && row.canStart) << row.name << complete;
            EXPECT_EQ(model->startRecordingDisabledReason(), complete ? row.reason : downloading) << row.name;
            EXPECT_EQ(model->isShowingDashboard(), !row.docked) << row.name;
            EXPECT_EQ(model->page(), row.docked ? Page::liveNote : Page::dashboard) << row.name;
        }
    }
}

// The order under test is docked live session, then opened note, then settings or Ask AI, then the
// dashboard. The top bar follows the page: tools on the dashboard, a header on both note pages and
// none on the other two.
TEST_F(ReferenceMainView, RoutingFirstMatchWins)
{
    // Held as a copy, since SetUp replaces the store this note came from before each row runs.
    const ReferenceSample::Note note = notesStore->notes().first();
    const QUuid folder = QUuid::createUuid();
    struct Row
    {
        const char *name;
        // Run after SetUp. The lambdas capture the fixture rather than the model itself, so they
        // act on the window just built and not on the one that existed when the table was written.
        // Order inside a lambda matters too: showing settings after opening a note would close the
        // note.
        std::function<void()> arrange;
        Page page;
        bool dashboard;
        ReferenceMainViewModel::TopBar topBar;
    };
    using Bar = ReferenceMainViewModel::TopBar;
    const Row rows[] = {
        {"first shown", [] {}, Page::dashboard, true, Bar::dashboardTools},
        {"starred", [&] { model->select(ReferenceMainViewModel::Nav::starred); }, Page::dashboard, true, Bar::dashboardTools},
        {"trash", [&] { model->select(ReferenceMainViewModel::Nav::trash); }, Page::dashboard, true, Bar::dashboardTools},
        {"folder", [&] { model->showFolder(folder); }, Page::dashboard, true, Bar::dashboardTools},
        {"person", [&] { model->showPerson(QStringLiteral("Ana")); }, Page::dashboard, true, Bar::dashboardTools},
        {"settings", [&] { model->showSettings(); }, Page::settingsScreen, false, Bar::noTopBar},
        {"ask AI", [&] { model->select(ReferenceMainViewModel::Nav::askAI); }, Page::askAIHome, false, Bar::noTopBar},
        {"opened note over settings", [&] { model->showSettings(); model->openNote(note, QStringLiteral("Today")); }, Page::openedNote, false, Bar::noteHeader},
        {"live session over an opened note", [&] { model->openNote(note, QStringLiteral("Today")); reach(Status::recording); }, Page::liveNote, false, Bar::noteHeader},
        {"detached session gives the opened note back", [&] { model->openNote(note, QStringLiteral("Today")); reach(Status::recording); recording->setDetached(true); }, Page::openedNote, false, Bar::noteHeader},
    };
    for (const Row &row : rows) {
        SetUp();
        row.arrange();
        EXPECT_EQ(model->page(), row.page) << row.name;
        EXPECT_EQ(model->isShowingDashboard(), row.dashboard) << row.name;
        EXPECT_EQ(model->topBar(), row.topBar) << row.name;
    }
    // Settings, a person and a folder close the opened note; All notes leaves it.
    SetUp();
    model->openNote(note, QStringLiteral("Today"));
    model->showAllNotes();
    // The opened note outranks the dashboard, so choosing All notes moves the selection without
    // closing what is being read. Code that wants a bare dashboard has to call openedBack as well.
    EXPECT_TRUE(model->hasOpenedNote());
    model->showPerson(QStringLiteral("Ana"));
    EXPECT_FALSE(model->hasOpenedNote());
    EXPECT_EQ(model->navSelection(), NavSelection::ofPerson(QStringLiteral("Ana")));
}

// The top bar's back and delete act on the note page shown: the live
// session over an opened note first, then the opened note; on any other
// page they do nothing.
TEST_F(ReferenceMainView, TheTopBarsBackAndDeleteActOnTheNotePageShown)
{
    const ReferenceSample::Note note = notesStore->notes().first();
    const int count = notesStore->count();
    // On the dashboard both calls have to fall through, so neither the store nor the toast may
    // show a trace of them.
    model->noteBack();
    model->noteDelete();
    EXPECT_EQ(notesStore->count(), count) << "nothing on the dashboard";
    EXPECT_FALSE(toastState->hasToast());

    model->openNote(note, QStringLiteral("Today"));
    reach(Status::recording);
    ASSERT_EQ(model->page(), Page::liveNote);
    // Going back from the live page detaches the session instead of ending it. The note opened
    // earlier was still held underneath, so it becomes the page shown.
    model->noteBack();
    EXPECT_TRUE(recording->isDetached()) << "the recording goes on in the pill";
    EXPECT_EQ(model->page(), Page::openedNote);
    // With the session detached, delete now reaches the opened note. One note leaves the store and
    // the recording keeps its status, which shows that the page decides the target and not the
    // mere presence of a session.
    model->noteDelete();
    EXPECT_EQ(notesStore->count(), count - 1);
    EXPECT_FALSE(model->hasOpenedNote());
    EXPECT_EQ(recording->status(), Status::recording) << "the detached session is not the note deleted";

    // Read from the store again, because the note held above has just been deleted.
    model->openNote(notesStore->notes().first(), QStringLiteral("Today"));
    model->noteBack();
    EXPECT_FALSE(model->hasOpenedNote());
    model->showSettings();
    model->noteDelete();
    EXPECT_EQ(notesStore->count(), count - 1);
}

// New note obeys the same conditions as the start button, while the toggle command goes by status
// alone: it starts from idle or scheduled, stops a recording, and does nothing while preparing or
// summarizing.
TEST_F(ReferenceMainView, StartAndToggleGuards)
{
    // Download incomplete: New note does nothing, the command still starts.
    download->resetForFreshStart();
    model->startNewNote();
    EXPECT_EQ(recording->status(), Status::idle);
    model->toggleRecording();
    EXPECT_EQ(recording->status(), Status::preparing);

    // Scheduled: New note does nothing; the command starts the scheduled note.
    SetUp();
    recording->prepareBlankNote(QStringLiteral("Planning"), std::nullopt);
    model->startNewNote();
    EXPECT_EQ(recording->status(), Status::scheduled);
    model->toggleRecording();
    EXPECT_EQ(recording->status(), Status::preparing);
    EXPECT_TRUE(recording->resumingFromScheduled());
    model->toggleRecording(); // preparing: nothing
    EXPECT_EQ(recording->status(), Status::preparing);
    // Once the delay has passed the session is recording, so the same command that was ignored a
    // moment ago now stops it.
    clock.advance(MockRecordingSurface::startDelay.count());
    model->toggleRecording();
    EXPECT_EQ(recording->status(), Status::summarizing);
    model->toggleRecording(); // summarizing: nothing
    EXPECT_EQ(recording->status(), Status::summarizing);

    // New note remembers the folder only when started from it.
    SetUp();
    const QUuid folder = QUuid::createUuid();
    model->showFolder(folder);
    model->startNewNote();
    EXPECT_EQ(model->pendingFolderId(), folder);
    // The second New note comes from All notes while the first is still preparing. It clears the
    // remembered folder without starting another session, so the last place New note was used
    // decides where the note is filed.
    model->showAllNotes();
    model->startNewNote(); // preparing, not from scheduled: allowed, starts nothing more
    EXPECT_EQ(model->pendingFolderId(), std::nullopt);
    EXPECT_EQ(recording->status(), Status::preparing);
}

// Follows one session from New note in a folder to its saved note. The folder is remembered at the
// start and spent when the note is filed, and the page controller learns the new note's id through
// the model's signal.
TEST_F(ReferenceMainView, ASavedSummaryBecomesTheNewestNoteWithAToast)
{
    // The live page follows the session onto the note it is saved as.
    NotePageController page(NotePageController::Dependencies{recording.get(), notesStore.get(), participants.get(),
                                                             toastState.get(), nullptr, &clock, [this] { return clock.now(); }});
    // The page is not told about the saved note by any direct call here; this connection carries
    // the id that the later noteId checks rely on.
    QObject::connect(model.get(), &ReferenceMainViewModel::sessionNoteFiled, &page, &NotePageController::liveSessionFiled);
    const QUuid folder = QUuid::createUuid();
    model->showFolder(folder);
    model->startNewNote();
    page.openLive();
    clock.advance(MockRecordingSurface::startDelay.count());
    clock.advance(3000);
    // Added while the session is live and has no note yet, so filing the note has to carry this
    // person over to the new id.
    participants->addParticipant(QStringLiteral("Dana Kim"), std::nullopt);
    const int before = notesStore->count();
    recording->stopRecording();
    clock.advance(10000);
    ASSERT_EQ(notesStore->count(), before + 1);
    // The newest note sits at the front of the store, which is why first() stands for the one just
    // saved here and in the tests below.
    const ReferenceSample::Note saved = notesStore->notes().first();
    EXPECT_EQ(saved.title, recording->summaryTitle());
    EXPECT_EQ(saved.folderId, folder);
    EXPECT_EQ(saved.dateGroup, QStringLiteral("Today"));
    EXPECT_EQ(model->lastSessionNoteId(), saved.id);
    EXPECT_EQ(page.noteId(), saved.id);
    // The remembered folder is cleared once used, so it cannot pull a later session's note into
    // the same folder.
    EXPECT_EQ(model->pendingFolderId(), std::nullopt);
    ASSERT_TRUE(toastState->toast());
    EXPECT_EQ(toastState->toast()->icon, QStringLiteral("sparkles"));
    EXPECT_EQ(toastState->toast()->title, QStringLiteral("Meeting summary is ready"));
    EXPECT_EQ(toastState->toast()->subtitle, QStringLiteral("Saved to your notes — view it any time."));
    // The live session's people are now the note's.
    bool found = false;
    // Asking the map for an id it does not hold gives an empty list, so a lost hand-over shows up
    // as found staying false.
    for (const Participant &p : participants->byNoteId().value(saved.id))
        found = found || p.name == QStringLiteral("Dana Kim");
    EXPECT_TRUE(found);
    // Regenerating saves one more note, and the id follows the newest.
    recording->regenerateSummary();
    clock.advance(10000);
    // The first summary made the count before + 1 and this one makes it before + 2: regenerating
    // adds a note and does not overwrite the earlier one.
    EXPECT_EQ(notesStore->count(), before + 2);
    EXPECT_EQ(model->lastSessionNoteId(), notesStore->notes().first().id);
    EXPECT_EQ(page.noteId(), notesStore->notes().first().id);

    // Off screen (the design kit's own recording), a summary saves nothing.
    model->disappear();
    recording->regenerateSummary();
    // The session itself still finishes its summary while the model is off screen. Only the filing
    // stops, so the count stays at before + 2.
    clock.advance(10000);
    EXPECT_TRUE(recording->hasSummary());
    EXPECT_EQ(notesStore->count(), before + 2);
    // A new session is not yet any note.
    recording->startRecording();
    EXPECT_EQ(page.noteId(), std::nullopt);
}

// The title draft has two roles. Before the summary it decides the title of the note to be saved;
// afterwards, while the model still remembers that note, each change to it renames the stored
// note.
TEST_F(ReferenceMainView, TheLivePagesTitleNamesTheNoteItSaved)
{
    // Typed while recording: the saved note takes it rather than the summary's title.
    reach(Status::recording);
    recording->setTitleDraft(QStringLiteral("  Budget sync "));
    // The draft has spaces around it and the stored title does not, so filing trims it: "  Budget
    // sync " is saved as "Budget sync".
    clock.advance(3000);
    recording->stopRecording();
    clock.advance(10000);
    ASSERT_TRUE(model->lastSessionNoteId());
    EXPECT_EQ(notesStore->notes().first().title, QStringLiteral("Budget sync"));

    // Renamed on the ready page afterwards; a blank rename keeps the stored title.
    recording->setTitleDraft(QStringLiteral("Budget review"));
    EXPECT_EQ(notesStore->notes().first().title, QStringLiteral("Budget review"));
    recording->setTitleDraft(QStringLiteral("   "));
    EXPECT_EQ(notesStore->notes().first().title, QStringLiteral("Budget review"));

    // Once the page is left, a new session's title never renames the earlier note.
    const QUuid earlier = *model->lastSessionNoteId();
    // Leaving the finished page makes the model forget its note id, which is why the id was copied
    // first. That forgetting is what keeps the next session's title away from the earlier note.
    model->liveBack();
    reach(Status::recording);
    recording->setTitleDraft(QStringLiteral("Standup"));
    for (const ReferenceSample::Note &n : notesStore->notes())
        if (n.id == earlier) {
            EXPECT_EQ(n.title, QStringLiteral("Budget review"));
        }
}

// The conversion is called on the class with the summary, the session and an optional folder, so
// these cases need no finished recording. Fields the session cannot fill stay unset and are not
// replaced by empty values.
TEST_F(ReferenceMainView, NoteFromSummaryFields)
{
    NoteSummary summary = ReferenceSummaries::sample(QDateTime(QDate(2026, 3, 2), QTime(14, 5)));
    struct Row
    {
        const char *name;
        std::function<void(NoteSummary &)> shape;
        QString preview;
    };
    // The preview is the first bullet of the first section. With no such bullet it is present but
    // empty, so a reader of the note can rely on the field having a value.
    const Row rows[] = {
        {"first bullet", [](NoteSummary &) {}, summary.sections.first().bullets.first()},
        {"no sections", [](NoteSummary &s) { s.sections.clear(); }, QString()},
        {"first section without bullets", [](NoteSummary &s) { s.sections.first().bullets.clear(); }, QString()},
    };
    for (const Row &row : rows) {
        // Each row reshapes its own copy; clearing the sections of the shared summary would spoil
        // the rows after it.
        NoteSummary s = summary;
        row.shape(s);
        const ReferenceSample::Note n = ReferenceMainViewModel::noteFromSummary(s, *recording, std::nullopt);
        ASSERT_TRUE(n.summary.has_value()) << row.name;
        EXPECT_EQ(*n.summary, row.preview) << row.name;
    }
    const ReferenceSample::Note idle = ReferenceMainViewModel::noteFromSummary(summary, *recording, std::nullopt);
    EXPECT_FALSE(idle.id.isNull());
    EXPECT_EQ(idle.title, summary.title);
    // The time comes from the summary's fixed 14:05, shown as 2:05 in the 12-hour form. The
    // expected text is built with the default locale, so the AM or PM marker matches on any
    // machine.
    EXPECT_EQ(idle.time, QLocale().toString(QTime(14, 5), QStringLiteral("h:mm AP")));
    EXPECT_EQ(idle.duration, summary.durationLabel);
    EXPECT_TRUE(idle.tags.isEmpty());
    EXPECT_FALSE(idle.starred);
    EXPECT_EQ(idle.folderId, std::nullopt);
    EXPECT_EQ(idle.userNotes, std::nullopt);
    EXPECT_EQ(idle.transcript, std::nullopt);
    EXPECT_EQ(idle.sessionDirectory, std::nullopt);
    EXPECT_EQ(idle.calendarEventId, std::nullopt);

    // A scheduled note's folder when no folder view started it; the session's notes, lines and folder.
    const QUuid scheduledFolder = QUuid::createUuid();
    recording->prepareBlankNote(QStringLiteral("Planning"), scheduledFolder);
    // The text passed to the start becomes the session's notes, and the folder given to the blank
    // note stays with the session after it starts.
    recording->startRecording(QStringLiteral("my notes"));
    clock.advance(MockRecordingSurface::startDelay.count() + 12000);
    // An idle session gave no transcript at all above, so there must be lines here before the
    // transcript is dereferenced. The 12000 past the start delay gives the mock time to produce
    // them.
    ASSERT_GT(recording->segmentCount(), 0);
    const ReferenceSample::Note live = ReferenceMainViewModel::noteFromSummary(summary, *recording, std::nullopt);
    EXPECT_EQ(live.folderId, scheduledFolder);
    EXPECT_EQ(live.userNotes, QStringLiteral("my notes"));
    EXPECT_EQ(live.transcript->size(), recording->segmentCount());
    EXPECT_EQ(live.sessionDirectory, recording->activeSession()->directory);
    const QUuid pending = QUuid::createUuid();
    // A folder handed in by the caller wins over the folder of the scheduled note; the latter is
    // used when none is handed in.
    EXPECT_EQ(ReferenceMainViewModel::noteFromSummary(summary, *recording, pending).folderId, pending);
}

// What back and delete do depends on the session: a recording is detached by back, while a
// finished session is dismissed. Delete reaches the store through the remembered note id, so that
// id has to be dropped as soon as its session ends or another begins.
TEST_F(ReferenceMainView, LiveBackAndDeleteTouchOnlyThisSessionsNote)
{
    // Back while recording detaches; the session goes on.
    reach(Status::recording);
    model->liveBack();
    EXPECT_TRUE(recording->isDetached());
    EXPECT_EQ(recording->status(), Status::recording);
    EXPECT_TRUE(model->pillVisible());

    // Back from a finished session dismisses it and keeps its note.
    SetUp();
    recordToSummary();
    // Copied out before going back, since that clears the remembered id. The note itself must
    // still be in the store under it.
    const QUuid first = *model->lastSessionNoteId();
    model->liveBack();
    EXPECT_EQ(recording->status(), Status::idle);
    EXPECT_EQ(model->lastSessionNoteId(), std::nullopt);
    EXPECT_EQ(notesStore->notes().first().id, first);

    // Delete of a finished session removes the note it saved.
    SetUp();
    recordToSummary();
    const QUuid saved = *model->lastSessionNoteId();
    model->liveDelete();
    EXPECT_EQ(recording->status(), Status::idle);
    for (const ReferenceSample::Note &n : notesStore->notes())
        EXPECT_NE(n.id, saved);

    // A session ended elsewhere (dismissed outside the window), then a new
    // one deleted before its summary: the earlier note stays.
    SetUp();
    recordToSummary();
    const QUuid earlier = *model->lastSessionNoteId();
    recording->dismissSession();
    // If the id outlived the dismissed session, deleting the next recording would remove the
    // earlier note along with it.
    EXPECT_EQ(model->lastSessionNoteId(), std::nullopt);
    reach(Status::recording);
    model->liveDelete();
    EXPECT_EQ(notesStore->notes().first().id, earlier);
    EXPECT_EQ(recording->status(), Status::idle);

    // The same when the earlier session is left standing and a new recording starts over it.
    SetUp();
    recordToSummary();
    const QUuid kept = *model->lastSessionNoteId();
    // Started directly over the finished session, with no dismissal between them. The id has to go
    // at the start itself, because the delete below comes while the new session is still
    // preparing.
    recording->startRecording();
    EXPECT_EQ(model->lastSessionNoteId(), std::nullopt);
    model->liveDelete();
    EXPECT_EQ(notesStore->notes().first().id, kept);
}

// The sidebar gives way to a note page, whether that is an opened note or a docked session, and
// returns when the page does not need the room.
TEST_F(ReferenceMainView, OpenedNoteDeleteAndColumns)
{
    QSignalSpy sidebar(model.get(), &ReferenceMainViewModel::sidebarVisibleChanged);
    EXPECT_TRUE(model->sidebarVisible());
    const ReferenceSample::Note note = notesStore->notes().at(1);
    model->openNote(note, QStringLiteral("Yesterday"));
    EXPECT_FALSE(model->sidebarVisible());
    EXPECT_EQ(model->openedNoteDate(), QStringLiteral("Yesterday"));
    model->openedBack();
    EXPECT_TRUE(model->sidebarVisible());
    // One signal for hiding on open and one for showing on back, so a repeated announcement of the
    // same value would break this count.
    EXPECT_EQ(sidebar.count(), 2);

    model->select(ReferenceMainViewModel::Nav::starred);
    model->openNote(note, QStringLiteral("Yesterday"));
    const int before = notesStore->count();
    model->openedDelete();
    EXPECT_EQ(notesStore->count(), before - 1);
    EXPECT_FALSE(model->hasOpenedNote());
    // Deleting the opened note returns to the list it was opened from; the starred selection
    // survives both the opening and the deletion.
    EXPECT_EQ(model->navSelection(), NavSelection::of(NavSelection::Kind::starred));
    ASSERT_TRUE(toastState->toast());
    EXPECT_EQ(toastState->toast()->title, QStringLiteral("Note deleted"));
    EXPECT_EQ(toastState->toast()->icon, QStringLiteral("trash"));
    EXPECT_FALSE(toastState->toast()->subtitle.has_value());

    // A docked session collapses the sidebar; detaching brings it back.
    reach(Status::preparing);
    EXPECT_TRUE(model->sidebarVisible()); // preparing from idle is not docked yet
    // The session docks when preparing turns into recording, so the sidebar hides at that moment
    // and not at the start.
    clock.advance(MockRecordingSurface::startDelay.count());
    EXPECT_FALSE(model->sidebarVisible());
    model->liveBack();
    EXPECT_TRUE(model->sidebarVisible());
}

// The pill needs both a detached recording or paused session and the dashboard as the page. Losing
// either hides it, and going back to the dashboard shows it again without touching the session.
TEST_F(ReferenceMainView, ThePillFollowsADetachedSessionOnTheDashboardOnly)
{
    QSignalSpy changes(model.get(), &ReferenceMainViewModel::pillVisibleChanged);
    reach(Status::recording);
    EXPECT_FALSE(model->pillVisible());
    model->liveBack();
    EXPECT_TRUE(model->pillVisible());
    recording->togglePauseRecording();
    EXPECT_TRUE(model->pillVisible());
    EXPECT_TRUE(model->pillPaused());
    model->showSettings();
    EXPECT_FALSE(model->pillVisible());
    model->showAllNotes();
    EXPECT_TRUE(model->pillVisible());
    // Stopping from the pill also attaches the session again. It is then docked while summarizing,
    // so the window moves to the live page and the pill has no place.
    model->stopFromPill();
    EXPECT_FALSE(model->pillVisible());
    EXPECT_FALSE(recording->isDetached());
    EXPECT_EQ(recording->status(), Status::summarizing);
    // The four changes are shown by going back, hidden by settings, shown by All notes and hidden
    // by the stop. Pausing changes the pill's look but not its visibility, so it adds none.
    EXPECT_EQ(changes.count(), 4);

    // Title: the draft unless blank, else the scheduled title (even empty), else "New note".
    SetUp();
    EXPECT_EQ(model->pillTitle(), QStringLiteral("New note"));
    recording->prepareBlankNote(QString(), std::nullopt);
    // An empty scheduled title is still a title and is shown as it is; "New note" is for when no
    // note is scheduled and no draft is typed.
    EXPECT_EQ(model->pillTitle(), QString());
    recording->prepareBlankNote(QStringLiteral("Planning"), std::nullopt);
    recording->setTitleDraft(QStringLiteral(" \n "));
    EXPECT_EQ(model->pillTitle(), QStringLiteral("Planning"));
    recording->setTitleDraft(QStringLiteral(" Draft "));
    // The draft is trimmed only to decide whether it is blank, then shown with its spaces. This
    // differs from the saved note's title, which does lose them.
    EXPECT_EQ(model->pillTitle(), QStringLiteral(" Draft "));
}

TEST_F(ReferenceMainView, RequestsIgnoreBadPayloads)
{
    const ReferenceSample::Note note = notesStore->notes().at(2);
    // SetUp has already appeared once, so this is a second call in a row. The single disappear at
    // the end still has to silence the bus.
    model->appear();
    struct Row
    {
        const char *name;
        const char *message;
        QVariantMap info;
        bool changes;
    };
    // QVariant turns the number 7 into "7" and a one-item list into its item when asked for a
    // string. The rows with such values therefore need a check of the stored type, not just a
    // conversion that succeeds. An id is accepted both as a QUuid and as its text.
    const Row rows[] = {
        {"note: no id", MessageBus::openNote, {}, false},
        {"note: a number", MessageBus::openNote, {{QStringLiteral("id"), 42}}, false},
        {"note: not a uuid", MessageBus::openNote, {{QStringLiteral("id"), QStringLiteral("not-a-uuid")}}, false},
        {"note: unknown id", MessageBus::openNote, {{QStringLiteral("id"), QUuid::createUuid()}}, false},
        {"note: its id", MessageBus::openNote, {{QStringLiteral("id"), note.id}}, true},
        {"note: its id as text", MessageBus::openNote, {{QStringLiteral("id"), note.id.toString()}}, true},
        {"person: no name", MessageBus::navigateToPerson, {}, false},
        {"person: a number", MessageBus::navigateToPerson, {{QStringLiteral("name"), 7}}, false},
        {"person: a list", MessageBus::navigateToPerson, {{QStringLiteral("name"), QStringList{QStringLiteral("Ana")}}}, false},
        {"person: a name", MessageBus::navigateToPerson, {{QStringLiteral("name"), QStringLiteral("Ana Ruiz")}}, true},
        {"settings", MessageBus::openMeetingDetectionSettings, {}, true},
    };
    for (const Row &row : rows) {
        // Both calls are needed for a clean dashboard, since All notes leaves an opened note in
        // place. They come before the spy so that their own route changes are not counted for the
        // row.
        model->openedBack();
        model->showAllNotes();
        QSignalSpy route(model.get(), &ReferenceMainViewModel::routeChanged);
        bus.post(QLatin1String(row.message), row.info);
        EXPECT_EQ(route.count() > 0, row.changes) << row.name;
    }
    bus.post(QLatin1String(MessageBus::openNote), {{QStringLiteral("id"), note.id}});
    EXPECT_EQ(model->openedNoteId(), note.id.toString(QUuid::WithoutBraces));
    // The message carries an id and no date label, so the note's own time is used where a caller
    // would otherwise pass a group such as "Today".
    EXPECT_EQ(model->openedNoteDate(), note.time);
    bus.post(QLatin1String(MessageBus::navigateToPerson), {{QStringLiteral("name"), QStringLiteral("Ana Ruiz")}});
    EXPECT_EQ(model->navSelection(), NavSelection::ofPerson(QStringLiteral("Ana Ruiz")));
    EXPECT_FALSE(model->hasOpenedNote());

    // Off screen, nothing is answered.
    model->disappear();
    bus.post(QLatin1String(MessageBus::openMeetingDetectionSettings));
    EXPECT_NE(model->page(), Page::settingsScreen);
}

// Appearing puts three commands in the shortcut store in a fixed order, and performing them there
// acts on this window. It also raises the name prompt unless the name store has marked it as
// shown.
TEST_F(ReferenceMainView, AppearingRegistersTheCommandsAndChecksTheNamePrompt)
{
    model->appear();
    EXPECT_EQ(shortcutStore->registeredCommands(), (QStringList{QStringLiteral("openSearch"), QStringLiteral("newNote"), QStringLiteral("toggleRecording")}));
    EXPECT_TRUE(model->showMeNamePrompt());
    model->setShowMeNamePrompt(false);
    EXPECT_TRUE(shortcutStore->perform(ShortcutCommand::openSearch));
    EXPECT_TRUE(model->showSearch());
    shortcutStore->perform(ShortcutCommand::newNote);
    EXPECT_EQ(recording->status(), Status::preparing);

    // The prompt comes back on a reset, but only on All notes of the dashboard.
    SetUp();
    userName->markPromptShown();
    model->appear();
    EXPECT_FALSE(model->showMeNamePrompt());
    model->showSettings();
    userName->resetNamePrompt();
    EXPECT_FALSE(model->showMeNamePrompt());
    // Puts the store back to shown, so the second reset starts from the same state as the first
    // and the place is the only difference between them.
    userName->markPromptShown();
    model->showAllNotes();
    userName->resetNamePrompt();
    EXPECT_TRUE(model->showMeNamePrompt());
}

// The bar needs the dashboard and a session that is idle or preparing from idle. Once a session is
// scheduled, recording, paused or summarizing, or settings or Ask AI is open, it goes.
TEST_F(ReferenceMainView, AskBarShowsOnlyWhereAQuestionCanBeAsked)
{
    struct Row
    {
        const char *name;
        ReferenceMainViewModel::Nav place;
        Status status;
        bool resuming;
        bool shown;
    };
    using Nav = ReferenceMainViewModel::Nav;
    const Row rows[] = {
        {"fresh start", Nav::allNotes, Status::idle, false, true},
        {"starred", Nav::starred, Status::idle, false, true},
        {"settings", Nav::settings, Status::idle, false, false},
        {"ask AI", Nav::askAI, Status::idle, false, false},
        {"preparing", Nav::allNotes, Status::preparing, false, true},
        {"preparing from scheduled", Nav::allNotes, Status::preparing, true, false},
        {"scheduled", Nav::allNotes, Status::scheduled, false, false},
        {"recording", Nav::allNotes, Status::recording, false, false},
        {"paused", Nav::allNotes, Status::paused, false, false},
        {"summarizing", Nav::allNotes, Status::summarizing, false, false},
        {"settings while preparing", Nav::settings, Status::preparing, false, false},
    };
    for (const Row &row : rows) {
        SetUp();
        // Made after SetUp and gone at the end of the row, because it is handed pointers to a
        // model and a session that the next SetUp destroys.
        MainViewAskAIModel askAI;
        askAI.setMainView(model.get());
        askAI.setRecording(recording.get());
        QSignalSpy changed(&askAI, &MainViewAskAIModel::barChanged);
        model->select(row.place);
        reach(row.status, row.resuming);
        ASSERT_EQ(recording->status(), row.status) << row.name;
        EXPECT_EQ(askAI.barShown(), row.shown) << row.name;
        // The fresh start row neither moves the window nor starts a session, so no signal is
        // demanded of it. The other rows do at least one of the two.
        if (row.place != Nav::allNotes || row.status != Status::idle) {
            EXPECT_GT(changed.count(), 0) << row.name;
        }
    }

    // An open chat takes the bar's place until it closes.
    SetUp();
    MainViewAskAIModel askAI;
    askAI.setMainView(model.get());
    askAI.setRecording(recording.get());
    askAI.submit(QStringLiteral("  spaced  "));
    EXPECT_TRUE(askAI.chatOpen());
    // The prompt is kept exactly as typed, spaces included, and a typed question is not marked
    // quick as a picked suggestion is.
    EXPECT_EQ(askAI.chatPrompt(), QStringLiteral("  spaced  "));
    EXPECT_FALSE(askAI.chatQuick());
    EXPECT_FALSE(askAI.barShown());
    // Allowed speaks for the place and the session, shown also for the chat. They differ here
    // because the open chat alone hides the bar.
    EXPECT_TRUE(askAI.barAllowed());
}

// The placeholder and the suggestions are worked out from whether a note is open, so opening one
// has to announce a change and closing it has to bring the general set back.
TEST_F(ReferenceMainView, AskBarSuggestsAboutTheOpenNote)
{
    MainViewAskAIModel askAI;
    askAI.setMainView(model.get());
    askAI.setRecording(recording.get());
    const QStringList home{QStringLiteral("Summarize my week"), QStringLiteral("What did I miss?"), QStringLiteral("Open action items"), QStringLiteral("Prep for next meeting")};
    EXPECT_EQ(askAI.placeholder(), QStringLiteral("Ask anything"));
    EXPECT_EQ(askAI.suggestions(), home);
    QSignalSpy changed(&askAI, &MainViewAskAIModel::barChanged);
    model->openNote(notesStore->notes().first(), QStringLiteral("Today"));
    EXPECT_GT(changed.count(), 0);
    EXPECT_EQ(askAI.placeholder(), QStringLiteral("Ask about this meeting"));
    EXPECT_EQ(askAI.suggestions(), (QStringList{QStringLiteral("Summarize key points"), QStringLiteral("List action items"), QStringLiteral("Draft follow-up email")}));
    model->openedBack();
    EXPECT_EQ(askAI.suggestions(), home);
    EXPECT_EQ(MainViewAskAIModel::suggestionIcon, QStringLiteral("slash.circle"));
}

TEST_F(ReferenceMainView, AskChatDocksBeforeItClosesAndANewChatFocusesTheBar)
{
    MainViewAskAIModel askAI;
    askAI.setMainView(model.get());
    askAI.setRecording(recording.get());
    askAI.pickSuggestion(QStringLiteral("What did I miss?"));
    EXPECT_TRUE(askAI.chatQuick());
    EXPECT_FALSE(askAI.chatFullScreen());
    askAI.toggleFullScreen();
    EXPECT_TRUE(askAI.chatFullScreen());
    // Closing works in two steps from full screen: the first call returns the chat to its docked
    // form and the second ends it, which lets the bar come back.
    askAI.close();
    EXPECT_TRUE(askAI.chatOpen()) << "closing full screen docks";
    EXPECT_FALSE(askAI.chatFullScreen());
    askAI.close();
    EXPECT_FALSE(askAI.chatOpen());
    EXPECT_TRUE(askAI.barShown());

    // A new chat, from either mode, closes it and opens the bar focused; the
    // next chat opens docked.
    for (bool full : {false, true}) {
        // Clears the focus left by the pass before, so that the focus checked below can only come
        // from newChat.
        askAI.setBarFocused(false);
        askAI.submit(QStringLiteral("Next"));
        if (full)
            askAI.toggleFullScreen();
        // Unlike close, this ends a full screen chat in one step. It also drops the full screen
        // flag, which would otherwise carry over into the next chat.
        askAI.newChat();
        EXPECT_FALSE(askAI.chatOpen()) << full;
        EXPECT_FALSE(askAI.chatFullScreen()) << full;
        EXPECT_TRUE(askAI.barFocused()) << full;
    }
}

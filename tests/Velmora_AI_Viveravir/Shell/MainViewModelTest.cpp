/*
 * Checks how the main window chooses its page, pill, search palette and toasts as the recording
 * session, the notes store and the calendar change. The first three tests call static rules with
 * tables of states; the others drive a view model from the fixture, wired to a session, a store
 * and hand-moved clocks. Control runs both ways: view actions change the session or the store, and
 * changes made there directly, or posted on the bus, must come back through the view's properties.
 * These tests call appear() before acting on the view.
 */
#include "Design/ToastState.h"
#include "ShellFixture.h"
#include "Shortcuts/ActionsMenuModel.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using Status = RecordingState::Status;
using Phase = RecordingState::SummarizationPhase::Kind;
using Page = MainViewModel::Page;
using Destination = MainViewModel::Destination;
using MainViewTest = ShellFixture;

// The page is settled in two steps: showsLiveNote decides whether the session claims the window,
// then pageFor ranks the live note over an opened note, and that over settings and the dashboard.
// A recording with a note opened but no browsing gives the live note; with browsing the opened
// note wins and the pill stands in for the session. Preparing claims the window only when
// resuming.
TEST(MainViewRules, PagePrecedenceAndThePill)
{
    struct Case
    {
        Status status;
        bool resuming;
        bool browsing;
        bool opened;
        bool settings;
        Page page;
        bool pill;
    } cases[] = {
        {Status::idle, false, false, false, false, Page::dashboard, false},
        {Status::idle, false, false, false, true, Page::settings, false},
        {Status::idle, false, false, true, true, Page::openedNote, false},
        {Status::scheduled, false, false, true, true, Page::liveNote, false},
        {Status::recording, false, false, true, false, Page::liveNote, false},
        {Status::recording, false, true, true, false, Page::openedNote, true},
        {Status::paused, false, true, false, true, Page::settings, true},
        {Status::preparing, false, false, false, false, Page::dashboard, false},
        {Status::preparing, true, false, false, false, Page::liveNote, false},
        // No pill while summarising, even when browsing.
        {Status::summarizing, false, true, false, false, Page::dashboard, false},
        {Status::summarizing, false, false, true, false, Page::liveNote, false},
    };
    for (const Case &c : cases) {
        // The row number is the distance from the array's start, so the loop must bind by
        // reference; a copy of the row would make the subtraction meaningless.
        const int row = int(&c - cases);
        const bool live = MainViewModel::showsLiveNote(c.status, c.resuming, c.browsing);
        EXPECT_EQ(MainViewModel::pageFor(live, c.opened, c.settings ? Destination::settings : Destination::allNotes), c.page)
            << row;
        EXPECT_EQ(MainViewModel::showsDetachedPill(c.status, live), c.pill) << row;
    }
}

// Back keeps the session and merely browses while a recording runs or a summary may still arrive,
// which includes a summarising session whose phase is still idle. Once the phase is done, failed
// or skipped nothing more will come, and the rule answers false.
TEST(MainViewRules, LiveNoteBackBrowsesOnlyWhileSomethingIsToCome)
{
    struct Case
    {
        Status status;
        Phase phase;
        bool browses;
    } cases[] = {
        {Status::recording, Phase::idle, true},         {Status::paused, Phase::idle, true},
        {Status::summarizing, Phase::generating, true}, {Status::summarizing, Phase::loadingModel, true},
        {Status::summarizing, Phase::idle, true},       {Status::summarizing, Phase::done, false},
        {Status::summarizing, Phase::failed, false},    {Status::summarizing, Phase::skipped, false},
        {Status::scheduled, Phase::idle, false},        {Status::preparing, Phase::idle, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MainViewModel::browsesOnBack(c.status, c.phase), c.browses) << int(&c - cases);
}

TEST(MainViewRules, RecordButtonAndNewNoteHelp)
{
    // A session in capture outranks engine readiness: recording with the engine not ready still
    // asks for a stop. Summarising does not block a new recording, so its row is enabled and the
    // help text falls through to the engine's state. The idle, ready row shows that a help text is
    // returned even when the button is enabled.
    struct Case
    {
        Status status;
        bool ready;
        bool enabled;
        QString help;
    } cases[] = {
        {Status::preparing, true, false, QStringLiteral("Stop the current recording before starting a new one.")},
        {Status::recording, false, false, QStringLiteral("Stop the current recording before starting a new one.")},
        {Status::paused, true, false, QStringLiteral("Stop the current recording before starting a new one.")},
        {Status::idle, true, true, QStringLiteral("Allow microphone & system audio to record.")},
        {Status::idle, false, true, QStringLiteral("Available once the transcription engine finishes downloading.")},
        {Status::summarizing, false, true, QStringLiteral("Available once the transcription engine finishes downloading.")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MainViewModel::recordEnabled(c.status), c.enabled) << int(&c - cases);
        EXPECT_EQ(MainViewModel::newNoteBlockReason(c.status, c.ready), c.help) << int(&c - cases);
    }
}

// The same rules over the real session: a prepared note, a recording, the
// pill while browsing, the pause and the stop.
TEST_F(MainViewTest, PagesFollowTheSession)
{
    view->appear();
    // Stored after appear(), and the page stays on the dashboard: a new note in the list does not
    // open itself.
    const Sample::Note stored = storeNote(QStringLiteral("Stored"));
    EXPECT_EQ(view->page(), Page::dashboard);
    EXPECT_TRUE(view->recordEnabled());

    ASSERT_TRUE(recording->prepareBlankNote());
    EXPECT_EQ(view->page(), Page::liveNote) << "a prepared note shows at once";
    // Dropping the prepared note returns the window to the dashboard, so the recording below
    // starts from an idle session.
    recording->dismissSession();
    EXPECT_EQ(view->page(), Page::dashboard);

    record();
    EXPECT_EQ(view->page(), Page::liveNote);
    EXPECT_FALSE(view->recordEnabled());
    // Back during a recording ends nothing: it sets the browsing flag, which frees the page for
    // the dashboard and brings up the pill.
    view->liveNoteBack();
    EXPECT_TRUE(view->browsingDuringRecording());
    EXPECT_EQ(view->page(), Page::dashboard);
    EXPECT_TRUE(view->showsDetachedPill());
    view->selectDashboardNote(stored, QStringLiteral("Today"));
    EXPECT_EQ(view->page(), Page::openedNote);
    // Pausing goes to the session directly, not through the view, so livePaused() proves that the
    // view follows it. The pill stays, since a paused session is still a capture.
    recording->togglePause(RecordingState::RecordingEntryPoint::mainWindow);
    EXPECT_TRUE(view->livePaused());
    EXPECT_TRUE(view->showsDetachedPill());

    // The rig is given the action that stops the recording, here the pill's own. The stop must
    // also end browsing, or the opened note would keep the page.
    rig->stop(*recording, [&] { view->stopFromPill(); });
    EXPECT_EQ(recording->status(), Status::summarizing);
    EXPECT_EQ(view->page(), Page::liveNote) << "stopping from the pill shows the live note";
    EXPECT_FALSE(view->showsDetachedPill());
    view->liveNoteBack();
    EXPECT_EQ(recording->status(), Status::idle) << "nothing to come without a summary engine";
    EXPECT_EQ(view->page(), Page::dashboard);
}

// Each published value announces its own change, and only when it changed.
TEST_F(MainViewTest, EachValueAnnouncesItsOwnChange)
{
    view->appear();
    // The spies are made after appear(), so signals from the first showing are not in the counts.
    QSignalSpy page(view.get(), &MainViewModel::pageChanged);
    QSignalSpy search(view.get(), &MainViewModel::showGlobalSearchChanged);
    QSignalSpy title(view.get(), &MainViewModel::liveNoteTitleChanged);
    QSignalSpy modal(view.get(), &MainViewModel::modalPresentedChanged);

    view->openSearch(QStringLiteral("dashboard_top_bar"));
    EXPECT_EQ(search.count(), 1);
    EXPECT_EQ(page.count(), 0);
    EXPECT_EQ(modal.count(), 0) << "the search palette is not a modal";
    view->setShowGlobalSearch(false);
    // Opening and closing are one change each, making two.
    EXPECT_EQ(search.count(), 2);

    recording->setTitleDraft(QStringLiteral("  \n Weekly sync \t"));
    // The spaces, tab and line break around the draft are cut before the title is compared and
    // announced, so the later draft "Weekly sync" is no change and the count stays at one.
    EXPECT_EQ(view->liveNoteTitle(), QStringLiteral("Weekly sync"));
    EXPECT_EQ(title.count(), 1);
    EXPECT_EQ(page.count(), 0);
    recording->setTitleDraft(QStringLiteral("Weekly sync"));
    EXPECT_EQ(title.count(), 1) << "the same title after trimming";
    recording->setTitleDraft(QStringLiteral(" \n "));
    // A draft of nothing but white space trims to nothing, and the title falls back to "New note".
    EXPECT_EQ(view->liveNoteTitle(), QStringLiteral("New note"));

    view->openSettings();
    EXPECT_EQ(page.count(), 1);
    view->openFeedbackForm();
    // The first modal change in the test: neither search nor settings counted as one.
    EXPECT_EQ(modal.count(), 1);
}

TEST_F(MainViewTest, InProcessRequests)
{
    view->appear();
    const Sample::Note stored = storeNote(QStringLiteral("Planning"));
    // The event must be listed before it is requested, because the request carries only its id.
    calendar.setEvents({timedEvent(QStringLiteral("evt-1"), now().addSecs(3600), 30)});

    // A note's identifier as text is not a request to open it.
    bus.post(QString::fromUtf8(MessageBus::openNote), {{QStringLiteral("id"), stored.id.toString()}});
    EXPECT_FALSE(view->hasOpenedNote());
    bus.post(QString::fromUtf8(MessageBus::openNote), {{QStringLiteral("id"), QVariant::fromValue(QUuid::createUuid())}});
    // A well-formed identifier that matches no stored note is ignored too.
    EXPECT_FALSE(view->hasOpenedNote());
    bus.post(QString::fromUtf8(MessageBus::openNote), {{QStringLiteral("id"), QVariant::fromValue(stored.id)}});
    ASSERT_TRUE(view->hasOpenedNote());
    EXPECT_EQ(view->openedNoteTitle(), QStringLiteral("Planning"));
    EXPECT_EQ(view->openedNoteDate(), stored.time);
    // Opening a note also has the store hydrate it, which the list alone does not show.
    EXPECT_TRUE(notes->hydratedNoteIds().contains(stored.id));

    // An unlisted event leaves the open note open.
    bus.post(QString::fromUtf8(MessageBus::openCalendarEvent), {{QStringLiteral("id"), QStringLiteral("nope")}});
    EXPECT_TRUE(view->hasOpenedNote());
    bus.post(QString::fromUtf8(MessageBus::openCalendarEvent), {{QStringLiteral("id"), QStringLiteral("evt-1")}});
    // The scheduled session takes the page, and the opened note is closed, not merely covered, so
    // it cannot reappear once the session is dismissed.
    EXPECT_FALSE(view->hasOpenedNote());
    EXPECT_EQ(view->page(), Page::liveNote);
    EXPECT_EQ(recording->status(), Status::scheduled);
    EXPECT_EQ(recording->calendarEventId(), std::optional<QString>(QStringLiteral("evt-1")));
    EXPECT_EQ(recording->titleDraft(), QStringLiteral("Event evt-1"));
    // The event carries no meeting link, and this stays an absent value instead of an empty text.
    EXPECT_EQ(recording->calendarEventMeetingURL(), std::nullopt);

    // The scheduled session must go first: a live note outranks an opened one, so the note
    // selected next would not be the page.
    recording->dismissSession();
    view->selectDashboardNote(stored, QStringLiteral("Today"));
    bus.post(QString::fromUtf8(MessageBus::openMeetingDetectionSettings));
    EXPECT_FALSE(view->hasOpenedNote()) << "a settings request closes the note";
    EXPECT_EQ(view->page(), Page::settings);
    EXPECT_EQ(view->settingsInitialTab(), QStringLiteral("notifications"));
    bus.post(QString::fromUtf8(MessageBus::openCalendarSettings));
    EXPECT_EQ(view->settingsInitialTab(), QStringLiteral("calendar"));
    view->backToDashboard();
    EXPECT_EQ(view->page(), Page::dashboard);
}

TEST_F(MainViewTest, ShortcutsAreReplacedOnEachShowing)
{
    // Shown twice on purpose. The commands are listed once each, so the second showing replaced
    // the first set, while rescheduling and resuming downloads run on each showing and reach two.
    view->appear();
    view->appear();
    EXPECT_EQ(shortcuts.registeredCommands(), (QStringList{QStringLiteral("openSearch"), QStringLiteral("newNote"), QStringLiteral("toggleRecording")}));
    EXPECT_EQ(reminders.rescheduleCount, 2);
    EXPECT_EQ(downloadResumes, 2);

    // The shortcuts run the view's actions.
    ASSERT_TRUE(shortcuts.trigger(QStringLiteral("openSearch")));
    EXPECT_TRUE(view->showGlobalSearch());
    // Closed again before the recording starts, leaving the palette out of the steps that follow.
    view->setShowGlobalSearch(false);
    // The same command both starts and stops, depending on the session's state; the rig wraps each
    // trigger as the action that causes the change.
    rig->record(*recording, [&] { ASSERT_TRUE(shortcuts.trigger(QStringLiteral("toggleRecording"))); });
    rig->stop(*recording, [&] { ASSERT_TRUE(shortcuts.trigger(QStringLiteral("toggleRecording"))); });
    EXPECT_EQ(recording->status(), Status::summarizing);
    // The stop leaves the session summarising; dismissing it gives the new note command an idle
    // session, which it turns into a scheduled one.
    recording->dismissSession();
    ASSERT_TRUE(shortcuts.trigger(QStringLiteral("newNote")));
    EXPECT_EQ(recording->status(), Status::scheduled);
}

// The window's Settings command (Ctrl+, and the Actions menu) reaches
// Settings from an opened note and from the live note, whose recording goes
// on in the pill.
TEST_F(MainViewTest, TheSettingsCommandOpensSettingsFromAnyPage)
{
    view->appear();
    ActionsMenuModel &menu = *view->actionsMenu();
    // Settings is the fourth entry, index 3, so adding or moving a menu entry means updating these
    // lines.
    ASSERT_EQ(menu.count(), 4);
    EXPECT_EQ(menu.name(3), QStringLiteral("settings"));
    EXPECT_EQ(menu.data(menu.index(3), ActionsMenuModel::SequenceRole).toString(), QStringLiteral("Ctrl+,"));

    const Sample::Note stored = storeNote(QStringLiteral("Stored"));
    view->selectDashboardNote(stored, QStringLiteral("Today"));
    ASSERT_EQ(view->page(), Page::openedNote);
    ASSERT_TRUE(menu.trigger(QStringLiteral("settings")));
    EXPECT_EQ(view->page(), Page::settings);
    // The note has to be closed, since an opened note outranks settings and would keep the page.
    EXPECT_FALSE(view->hasOpenedNote());
    EXPECT_EQ(view->settingsInitialTab(), QStringLiteral(""));

    record();
    view->showLiveNote();
    ASSERT_EQ(view->page(), Page::liveNote);
    ASSERT_TRUE(menu.trigger(QStringLiteral("settings")));
    EXPECT_EQ(view->page(), Page::settings);
    // The pill proves that settings opened by browsing away from the session, which the status
    // below shows still recording.
    EXPECT_TRUE(view->showsDetachedPill());
    EXPECT_EQ(recording->status(), Status::recording);
}

TEST_F(MainViewTest, SearchOpensOnceAndNotOverTheLiveNote)
{
    view->appear();
    record();
    view->openSearch(QStringLiteral("keyShortcut"));
    view->openSearch(QStringLiteral("dashboard_top_bar"));
    // Both calls come while the live note is showing and are refused whole: no palette and no
    // event.
    EXPECT_FALSE(view->showGlobalSearch());
    EXPECT_TRUE(eventsNamed(QStringLiteral("Dranivo Note Search Opened")).empty());

    stop();
    recording->dismissSession();
    view->openSearch(QStringLiteral("dashboard_top_bar"));
    view->openSearch(QStringLiteral("keyShortcut"));
    EXPECT_TRUE(view->showGlobalSearch());
    // The second call finds the palette open and is ignored, so the first entry point stands and
    // one event is sent.
    EXPECT_EQ(view->globalSearchEntryPoint(), QStringLiteral("dashboard_top_bar"));
    const auto opened = eventsNamed(QStringLiteral("Dranivo Note Search Opened"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].properties, (QVariantMap{{QStringLiteral("entry_point"), QStringLiteral("dashboard_top_bar")}}));
}

TEST_F(MainViewTest, LiveNoteBackWaitsForTheSummary)
{
    // The engine is attached before the recording is made. Without it the stop would leave no
    // summary to wait for, and back would end the session, as in PagesFollowTheSession.
    auto engine = rig->summarizeWith(*recording);
    view->appear();
    record();
    rig->say(*recording, QStringLiteral("Hello there"));
    stop();
    ASSERT_EQ(recording->summarizationPhase().kind, Phase::generating);
    // The test holds the engine's answer, so the phase stays at generating until answer() is
    // called, and back can be tried while the summary is pending.
    view->liveNoteBack();
    EXPECT_TRUE(view->browsingDuringRecording()) << "the summary is still to come";
    EXPECT_EQ(recording->status(), Status::summarizing);

    view->showLiveNote();
    engine->answer(QStringLiteral("# Weekly sync\n\n## Decisions\n- Ship Friday"));
    // Waits for the run to finish, because the phase must be done before back is tried again: the
    // same call that browsed above now ends the session.
    rig->waitForSummaryRuns(1);
    ASSERT_EQ(recording->summarizationPhase().kind, Phase::done);
    view->liveNoteBack();
    EXPECT_EQ(recording->status(), Status::idle);
}

TEST_F(MainViewTest, DeletingTheOpenedNote)
{
    view->appear();
    // The half second matters: 90.5 is reported as 91 in the event below, while 90.4 at the end of
    // the test gives 90, so the duration is rounded to the nearest second and not cut.
    const Sample::Note stored = storeNote(QStringLiteral("Retro"), 90.5);
    view->selectDashboardNote(stored, QStringLiteral("Today"));
    view->requestOpenedDelete();
    EXPECT_TRUE(view->modalPresented());
    EXPECT_EQ(view->deleteDialogTitle(), QString::fromUtf8("Delete \u201CRetro\u201D?"));
    // Cancelling clears the request only; the note stays open and has to be requested again.
    view->cancelOpenedDelete();
    EXPECT_TRUE(view->hasOpenedNote());

    // Deleting takes two steps, the request that names the note in the dialog and the confirmation
    // that removes it. The confirmation clears the open note, the pending request and the stored
    // note together.
    view->requestOpenedDelete();
    view->confirmOpenedDelete();
    EXPECT_FALSE(view->hasOpenedNote());
    EXPECT_FALSE(view->hasPendingDelete());
    EXPECT_EQ(view->page(), Page::dashboard);
    EXPECT_EQ(notes->noteCount(), 0);
    const auto deleted = eventsNamed(QStringLiteral("Dranivo Note Deleted"));
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].properties, (QVariantMap{{QStringLiteral("entry_point"), QStringLiteral("note")}, {QStringLiteral("duration_seconds"), qint64(91)}}));
    EXPECT_EQ(view->toast()->title(), QStringLiteral("Note deleted"));
    EXPECT_EQ(view->toast()->icon(), QStringLiteral("trash"));
    // The toast's clock is moved by hand: at 3499 ms it still shows, and one more makes 3500, when
    // it goes. No real time passes.
    toastClock.advance(std::chrono::milliseconds(3499));
    EXPECT_TRUE(view->toast()->hasToast());
    toastClock.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(view->toast()->hasToast()) << "toasts stay 3.5 seconds";

    EXPECT_EQ(MainViewModel::deletionDurationSeconds(now().addMSecs(-90400), now()), 90);
}

TEST_F(MainViewTest, AFailedDeleteSaysSoAndKeepsTheNote)
{
    view->appear();
    const Sample::Note stored = storeNote(QStringLiteral("Budget"));
    view->selectDashboardNote(stored, QStringLiteral("Today"));
    // Makes the fixture's deletes fail, so confirming takes the error path.
    failDeletes = true;
    view->requestOpenedDelete();
    view->confirmOpenedDelete();
    EXPECT_EQ(view->toast()->title(), QStringLiteral("Couldn't delete note"));
    EXPECT_EQ(view->toast()->subtitle(), QStringLiteral("The notes database is locked."));
    EXPECT_TRUE(view->hasOpenedNote()) << "the note is still there";
    // The pending request is cleared on failure as well, so the dialog closes and the user can ask
    // again. The event stands for a completed deletion and is not sent.
    EXPECT_FALSE(view->hasPendingDelete());
    EXPECT_EQ(notes->noteCount(), 1);
    EXPECT_TRUE(eventsNamed(QStringLiteral("Dranivo Note Deleted")).empty());
}

TEST_F(MainViewTest, DeletingTheLiveNote)
{
    view->appear();
    record();
    stop();
    ASSERT_EQ(notes->noteCount(), 1);
    const QUuid id = notes->notes().first().id;
    // The view remembers which stored note the session became; deleting the live note forgets it
    // again below.
    EXPECT_EQ(view->lastSessionNoteId(), std::optional<QUuid>(id));
    EXPECT_EQ(view->toast()->title(), QStringLiteral("Note saved"));
    EXPECT_EQ(view->toast()->icon(), QStringLiteral("sparkles"));
    // One call removes the stored note, reports the deletion and ends the session.
    view->deleteLiveNote();
    EXPECT_EQ(notes->noteCount(), 0);
    EXPECT_EQ(eventsNamed(QStringLiteral("Dranivo Note Deleted")).size(), 1u);
    EXPECT_EQ(recording->status(), Status::idle);
    EXPECT_FALSE(view->lastSessionNoteId());

    // The note already gone from the list: still asked to delete, no event.
    record();
    stop();
    // Deleted straight from the store, behind the view's back, which sends no event. The count of
    // one below is therefore still the event from the first half.
    ASSERT_TRUE(notes->deleteNote(notes->notes().first().id));
    view->deleteLiveNote();
    EXPECT_EQ(eventsNamed(QStringLiteral("Dranivo Note Deleted")).size(), 1u);
    EXPECT_EQ(recording->status(), Status::idle);
}

// A session stopped and filed outside the window (the quick-access panel)
// leaves the window on its note, not on the note opened while browsing;
// one ended from the window's own back button goes to the dashboard.
TEST_F(MainViewTest, ASessionEndedOutsideTheWindowLeavesItOnItsNote)
{
    view->appear();
    const Sample::Note stored = storeNote(QStringLiteral("Stored"));
    record();
    view->liveNoteBack();
    view->selectDashboardNote(stored, QStringLiteral("Today"));
    ASSERT_EQ(view->page(), Page::openedNote);
    // Stopped on the session itself with the quick-access entry point, not through the view, as
    // something outside the window would do.
    rig->stop(*recording, [&] { recording->stopRecording(RecordingState::RecordingEntryPoint::quickAccess); });
    // The stored note and the one just filed. The id is read before the session is dismissed, and
    // the check after it makes sure the two notes are not confused.
    ASSERT_EQ(notes->noteCount(), 2);
    const QUuid saved = *view->lastSessionNoteId();
    ASSERT_NE(saved, stored.id);
    recording->dismissSession(); // what the panel does once the summary is over
    EXPECT_EQ(view->page(), Page::openedNote);
    // The page kind alone would not tell the two notes apart; the id shows that the saved note has
    // replaced the one opened while browsing.
    EXPECT_EQ(view->openedNoteId(), uuidText(saved));

    // The second half is the contrast: with the note closed, the same kind of session is ended
    // with the window's back button and no note is opened in its place.
    view->closeOpenedNote();
    record();
    stop();
    view->liveNoteBack();
    EXPECT_EQ(recording->status(), Status::idle);
    EXPECT_EQ(view->page(), Page::dashboard);
}

TEST_F(MainViewTest, ObservedRecordingChanges)
{
    view->appear();
    const Sample::Note stored = storeNote(QStringLiteral("Open"));
    record();
    view->liveNoteBack();
    view->selectDashboardNote(stored, QStringLiteral("Today"));
    EXPECT_EQ(view->page(), Page::openedNote);

    // A focus request brings the live page forward and closes the note.
    recording->setFocusLiveNoteRequests(recording->focusLiveNoteRequests() + 1);
    // The request is a running count, raised by one to signal a new request, so it has no flag to
    // reset.
    EXPECT_EQ(view->page(), Page::liveNote);
    EXPECT_FALSE(view->hasOpenedNote());

    view->liveNoteBack();
    view->selectDashboardNote(stored, QStringLiteral("Today"));
    // Attached while the recording is already running; the summary then stays pending after the
    // stop, which the steps below need.
    auto engine = rig->summarizeWith(*recording);
    rig->say(*recording, QStringLiteral("Hello there"));
    stop();
    EXPECT_EQ(view->page(), Page::liveNote) << "capture stopping brings the live page back";

    // Selecting the note being summarised brings the live page forward instead.
    const std::optional<QUuid> summarizing = recording->summarizingNoteId();
    ASSERT_TRUE(summarizing);
    view->liveNoteBack();
    // Closes the earlier note first, so that hasOpenedNote() below speaks only of the note
    // selected in the loop.
    view->closeOpenedNote();
    for (const Sample::Note &note : notes->notes())
        if (note.id == *summarizing)
            view->selectDashboardNote(note, QStringLiteral("Today"));
    EXPECT_FALSE(view->hasOpenedNote());
    EXPECT_EQ(view->page(), Page::liveNote);

    // Here the note is opened after the stop, by browsing away again, and it survives the
    // dismissal. In ASessionEndedOutsideTheWindowLeavesItOnItsNote it was opened before the stop,
    // and the saved note took its place.
    view->liveNoteBack();
    view->selectDashboardNote(stored, QStringLiteral("Today"));
    engine->answer(QStringLiteral("# Done"));
    rig->waitForSummaryRuns(1);
    recording->dismissSession();
    EXPECT_EQ(view->page(), Page::openedNote) << "the open note stays open when the session ends";
}

TEST_F(MainViewTest, CalendarChangesSyncNotesAndReschedule)
{
    view->appear();
    // Read after appear(), which reschedules once itself, so the checks count only what the
    // calendar and the settings cause.
    const int before = reminders.rescheduleCount;
    // The third argument links the note to the event's id, by which the new event title finds it.
    storeNote(QStringLiteral("Linked"), 60, QStringLiteral("evt"));
    auto event = timedEvent(QStringLiteral("evt"), now().addSecs(3600), 30);
    event.summary = QStringLiteral("Renamed event");
    calendar.setEvents({event});
    EXPECT_EQ(reminders.rescheduleCount, before + 1);
    calendar.setEvents({event});
    EXPECT_EQ(reminders.rescheduleCount, before + 1) << "an equal list changes nothing";
    EXPECT_EQ(notes->notes().first().eventTitle, std::optional<QString>(QStringLiteral("Renamed event")));
    // A changed lead time reschedules as well, without any change to the calendar.
    notificationSettings->setMeetingStartLeadMinutes(5);
    EXPECT_EQ(reminders.rescheduleCount, before + 2);
}

TEST_F(MainViewTest, ACalendarTitleTheStoreCannotWriteStaysListedAndTheNextSyncWritesIt)
{
    view->appear();
    const QUuid id = *notes->addQuickNote(QStringLiteral("Linked"));
    ASSERT_TRUE(notes->updateCalendarLink(id, QStringLiteral("evt"), QStringLiteral("Old title"), now(), now()).ok());
    const QString file = *notes->notes().first().sessionDirectory + QStringLiteral("/note.json");
    // Reads the title from the note's file at each call, so the listed value and the written one
    // can be compared. A file that cannot be opened gives an empty text, which matches neither
    // title.
    const auto eventTitleOnDisk = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("event_title")).toString() : QString();
    };
    ASSERT_EQ(eventTitleOnDisk(), QStringLiteral("Old title"));
    // From here each write of a note file fails as on a full disk, until the writer is cleared
    // below.
    notes->noteFiles().setWriter([](const QString &, const QByteArray &) -> DataStatus {
        return DataError{DataError::Kind::FileSystem, QStringLiteral("No space left on device")};
    });
    auto event = timedEvent(QStringLiteral("evt"), now().addSecs(3600), 30);
    event.summary = QStringLiteral("Renamed event");
    calendar.setEvents({event});
    // The listed note takes the new title although its file does not, so memory and disk now
    // differ and the next sync has to settle it.
    EXPECT_EQ(notes->notes().first().eventTitle, std::optional<QString>(QStringLiteral("Renamed event")));
    EXPECT_EQ(eventTitleOnDisk(), QStringLiteral("Old title"));

    // Clearing the writer lets writes through again. The list must also differ, since an equal one
    // is ignored; the renamed event itself is unchanged, so the title is written because it is
    // still owed, not because it is new.
    notes->noteFiles().setWriter({});
    calendar.setEvents({event, timedEvent(QStringLiteral("other"), now().addSecs(7200), 30)}); // another list: the next sync
    EXPECT_EQ(eventTitleOnDisk(), QStringLiteral("Renamed event"));
}

TEST_F(MainViewTest, ARebuiltNotesDatabaseIsToldOnce)
{
    view->appear();
    // The baseline: an intact database raises no toast on showing.
    EXPECT_FALSE(view->toast()->hasToast());
    storeNote(QStringLiteral("Retro"));
    // Taken down in reverse order of dependence: the handoff is built on references to the store,
    // and the store must be gone before its file is overwritten.
    view.reset();
    handoff.reset();
    notes.reset();
    // Every page after the header zeroed: the database opens and cannot be listed.
    QFile file(tempPath() + QStringLiteral("/notes.sqlite"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Opening for reading and writing keeps the old bytes, so the first 4096 survive and the rest
    // is overwritten with zeros of the same length. The file must be longer than 4096 bytes for
    // this to work.
    file.seek(4096);
    file.write(QByteArray(file.size() - 4096, '\0'));
    file.close();
    notes = std::make_unique<NotesStore>(NotesStore::Locations{tempPath(), tempFile(QStringLiteral("Trash"))}, *defaults, [this] { return now(); });
    ASSERT_TRUE(notes->rebuiltDamagedDatabase());
    // The old handoff referred to the destroyed store, so a new one is built on the new store
    // before makeView() runs.
    handoff = std::make_unique<NoteHandoff>(NoteHandoff::Services{
        *recording, *notes, *participants, calendar, *notificationSettings,
        [this](const AppNotificationEvent &e) { posted.push_back(e); }, [this] { return now(); }});
    view = makeView();
    view->appear();
    EXPECT_EQ(view->toast()->title(), QStringLiteral("Notes restored from their files"));
    EXPECT_EQ(view->toast()->subtitle(), QStringLiteral("The notes database was damaged and has been rebuilt."));
    // Lets the first toast run out its 3500 ms; otherwise it would still be up after the second
    // showing and hide whether a new one was raised.
    toastClock.advance(std::chrono::milliseconds(3500));
    view->disappear();
    view->appear();
    EXPECT_FALSE(view->toast()->hasToast()) << "told once";
}

#include "Design/ToastState.h"
#include "ShellFixture.h"

using Status = RecordingStateInterface::Status;
using Page = MainViewModel::Page;
using MainViewTest = ShellFixture;

TEST_F(MainViewTest, PagePrecedence)
{
    const Sample::Note stored = storeNote("Stored");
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
        const int row = int(&c - cases);
        view = makeView();
        view->appear();
        if (c.settings)
            view->openSettings();
        if (c.opened)
            view->selectDashboardNote(stored, "Today");
        recording->setStatus(c.status);
        recording->setResumingFromScheduled(c.resuming);
        if (c.browsing)
            view->liveNoteBack(); // browse away while something is under way
        EXPECT_EQ(view->page(), c.page) << row;
        EXPECT_EQ(view->showsDetachedPill(), c.pill) << row;
        EXPECT_EQ(view->isOnDashboard(), c.page == Page::dashboard) << row;
        recording->dismissSession();
    }
}

TEST_F(MainViewTest, InProcessRequests)
{
    view->appear();
    const Sample::Note stored = storeNote("Planning");
    calendar.setEvents({timedEvent("evt-1", now.addSecs(3600), 30)});

    // A note's identifier as text is not a request to open it.
    bus.post(MessageBus::openNote, {{"id", stored.id.toString()}});
    EXPECT_FALSE(view->hasOpenedNote());
    bus.post(MessageBus::openNote, {{"id", QVariant::fromValue(QUuid::createUuid())}});
    EXPECT_FALSE(view->hasOpenedNote());
    bus.post(MessageBus::openNote, {{"id", QVariant::fromValue(stored.id)}});
    ASSERT_TRUE(view->hasOpenedNote());
    EXPECT_EQ(view->openedNoteTitle(), "Planning");
    EXPECT_EQ(view->openedNoteDate(), stored.time);
    EXPECT_TRUE(notes->hydratedNoteIds().contains(stored.id));

    // An unlisted event leaves the open note open.
    bus.post(MessageBus::openCalendarEvent, {{"id", "nope"}});
    EXPECT_TRUE(view->hasOpenedNote());
    bus.post(MessageBus::openCalendarEvent, {{"id", "evt-1"}});
    EXPECT_FALSE(view->hasOpenedNote());
    EXPECT_EQ(view->page(), Page::liveNote);
    ASSERT_TRUE(recording->lastCalendarPreparation());
    EXPECT_EQ(recording->lastCalendarPreparation()->title, "Event evt-1");
    EXPECT_EQ(recording->lastCalendarPreparation()->meetingURL, std::nullopt);

    recording->dismissSession();
    view->selectDashboardNote(stored, "Today");
    bus.post(MessageBus::openMeetingDetectionSettings);
    EXPECT_FALSE(view->hasOpenedNote()) << "a settings request closes the note";
    EXPECT_EQ(view->page(), Page::settings);
    EXPECT_EQ(view->settingsInitialTab(), "notifications");
    bus.post(MessageBus::openCalendarSettings);
    EXPECT_EQ(view->settingsInitialTab(), "calendar");
    view->backToDashboard();
    EXPECT_EQ(view->page(), Page::dashboard);
}

TEST_F(MainViewTest, ShortcutsAndCallbacksAreReplacedOnEachShowing)
{
    view->appear();
    view->appear();
    EXPECT_EQ(shortcuts.registeredCommands(), (QStringList{"openSearch", "newNote", "toggleRecording"}));
    EXPECT_EQ(shortcuts.registrationCount(), 6);
    EXPECT_EQ(recording->callbackInstallCount(), 10);
    EXPECT_EQ(reminders.rescheduleCount, 2);
    EXPECT_EQ(downloadResumes, 2);

    // The shortcuts run the view's actions.
    ASSERT_TRUE(shortcuts.trigger("openSearch"));
    EXPECT_TRUE(view->showGlobalSearch());
    view->setShowGlobalSearch(false);
    ASSERT_TRUE(shortcuts.trigger("toggleRecording"));
    EXPECT_EQ(recording->status(), Status::recording);
    ASSERT_TRUE(shortcuts.trigger("toggleRecording"));
    EXPECT_EQ(recording->status(), Status::summarizing);
    EXPECT_EQ(recording->calls(), (QStringList{"startRecording", "stopRecording"}));
    recording->dismissSession();
    ASSERT_TRUE(shortcuts.trigger("newNote"));
    EXPECT_EQ(recording->status(), Status::scheduled);
}

TEST_F(MainViewTest, SearchOpensOnceAndNotOverTheLiveNote)
{
    view->appear();
    recording->setStatus(Status::recording);
    view->openSearch("keyShortcut");
    view->openSearch("dashboard_top_bar");
    EXPECT_FALSE(view->showGlobalSearch());
    EXPECT_TRUE(eventsNamed("Dranivo Note Search Opened").empty());

    recording->setStatus(Status::idle);
    view->openSearch("dashboard_top_bar");
    view->openSearch("keyShortcut");
    EXPECT_TRUE(view->showGlobalSearch());
    EXPECT_EQ(view->globalSearchEntryPoint(), "dashboard_top_bar");
    const auto opened = eventsNamed("Dranivo Note Search Opened");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].properties, (QVariantMap{{"entry_point", "dashboard_top_bar"}}));
}

TEST_F(MainViewTest, LiveNoteBackBrowsesOnlyWhileSomethingIsToCome)
{
    using Phase = RecordingStateInterface::SummarizationPhase;
    struct Case
    {
        Status status;
        Phase phase;
        bool browses;
    } cases[] = {
        {Status::recording, Phase::idle, true},    {Status::paused, Phase::idle, true},
        {Status::summarizing, Phase::generating, true}, {Status::summarizing, Phase::loadingModel, true},
        {Status::summarizing, Phase::done, false}, {Status::summarizing, Phase::failed, false},
        {Status::scheduled, Phase::idle, false},
    };
    view->appear();
    for (const Case &c : cases) {
        recording->setStatus(c.status);
        recording->setSummarizationPhase(c.phase);
        view->liveNoteBack();
        EXPECT_EQ(view->browsingDuringRecording(), c.browses) << int(&c - cases);
        EXPECT_EQ(recording->status() == Status::idle, !c.browses) << int(&c - cases);
        view->showLiveNote();
        recording->dismissSession();
    }
}

TEST_F(MainViewTest, RecordButtonAndNewNoteHelp)
{
    struct Case
    {
        Status status;
        bool ready;
        bool enabled;
        QString help;
    } cases[] = {
        {Status::preparing, true, false, "Stop the current recording before starting a new one."},
        {Status::recording, false, false, "Stop the current recording before starting a new one."},
        {Status::paused, true, false, "Stop the current recording before starting a new one."},
        {Status::idle, true, true, "Allow microphone & system audio to record."},
        {Status::idle, false, true, "Available once the transcription engine finishes downloading."},
        {Status::summarizing, false, true, "Available once the transcription engine finishes downloading."},
    };
    for (const Case &c : cases) {
        recording->setStatus(c.status);
        transcriptionReady = c.ready;
        EXPECT_EQ(view->recordEnabled(), c.enabled) << int(&c - cases);
        EXPECT_EQ(view->newNoteBlockReason(), c.help) << int(&c - cases);
    }
    recording->setTitleDraft("  \n Weekly sync \t");
    EXPECT_EQ(view->liveNoteTitle(), "Weekly sync");
    recording->setTitleDraft(" \n ");
    EXPECT_EQ(view->liveNoteTitle(), "New note");
}

TEST_F(MainViewTest, DeletingTheOpenedNote)
{
    view->appear();
    const Sample::Note stored = storeNote("Retro", 90.5);
    view->selectDashboardNote(stored, "Today");
    view->requestOpenedDelete();
    EXPECT_TRUE(view->modalPresented());
    EXPECT_EQ(view->deleteDialogTitle(), QString::fromUtf8("Delete \u201CRetro\u201D?"));
    view->cancelOpenedDelete();
    EXPECT_TRUE(view->hasOpenedNote());

    view->requestOpenedDelete();
    view->confirmOpenedDelete();
    EXPECT_FALSE(view->hasOpenedNote());
    EXPECT_FALSE(view->hasPendingDelete());
    EXPECT_EQ(view->page(), Page::dashboard);
    EXPECT_EQ(notes->noteCount(), 0);
    const auto deleted = eventsNamed("Dranivo Note Deleted");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].properties, (QVariantMap{{"entry_point", "note"}, {"duration_seconds", qint64(91)}}));
    EXPECT_EQ(view->toast()->title(), "Note deleted");
    EXPECT_EQ(view->toast()->icon(), "trash");
    toastClock.advance(std::chrono::milliseconds(3499));
    EXPECT_TRUE(view->toast()->hasToast());
    toastClock.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(view->toast()->hasToast()) << "toasts stay 3.5 seconds";

    EXPECT_EQ(MainViewModel::deletionDurationSeconds(now.addMSecs(-90400), now), 90);
}

TEST_F(MainViewTest, AFailedDeleteSaysSoAndKeepsTheNote)
{
    view->appear();
    const Sample::Note stored = storeNote("Budget");
    view->selectDashboardNote(stored, "Today");
    failDeletes = true;
    view->requestOpenedDelete();
    view->confirmOpenedDelete();
    EXPECT_EQ(view->toast()->title(), "Couldn't delete note");
    EXPECT_EQ(view->toast()->subtitle(), "The notes database is locked.");
    EXPECT_TRUE(view->hasOpenedNote()) << "the note is still there";
    EXPECT_FALSE(view->hasPendingDelete());
    EXPECT_EQ(notes->noteCount(), 1);
    EXPECT_TRUE(eventsNamed("Dranivo Note Deleted").empty());
}

TEST_F(MainViewTest, DeletingTheLiveNote)
{
    view->appear();
    recording->startRecording(RecordingStateInterface::RecordingEntryPoint::mainWindow);
    recording->stopRecording(RecordingStateInterface::RecordingEntryPoint::mainWindow);
    const auto id = recording->finishCapture();
    ASSERT_TRUE(id);
    EXPECT_EQ(view->lastSessionNoteId(), id);
    view->deleteLiveNote();
    EXPECT_EQ(notes->noteCount(), 0);
    EXPECT_EQ(eventsNamed("Dranivo Note Deleted").size(), 1u);
    EXPECT_EQ(recording->status(), Status::idle);
    EXPECT_FALSE(view->lastSessionNoteId());

    // The note already gone from the list: still asked to delete, no event.
    recording->startRecording(RecordingStateInterface::RecordingEntryPoint::mainWindow);
    recording->stopRecording(RecordingStateInterface::RecordingEntryPoint::mainWindow);
    const auto second = recording->finishCapture();
    ASSERT_TRUE(notes->deleteNote(*second));
    view->deleteLiveNote();
    EXPECT_EQ(eventsNamed("Dranivo Note Deleted").size(), 1u);
    EXPECT_EQ(recording->status(), Status::idle);
}

TEST_F(MainViewTest, ObservedRecordingChanges)
{
    view->appear();
    const Sample::Note stored = storeNote("Open");
    recording->setStatus(Status::recording);
    view->liveNoteBack();
    view->selectDashboardNote(stored, "Today");
    EXPECT_EQ(view->page(), Page::openedNote);

    // A focus request brings the live page forward and closes the note.
    recording->setFocusLiveNoteRequests(recording->focusLiveNoteRequests() + 1);
    EXPECT_EQ(view->page(), Page::liveNote);
    EXPECT_FALSE(view->hasOpenedNote());

    view->liveNoteBack();
    view->selectDashboardNote(stored, "Today");
    recording->setStatus(Status::summarizing);
    EXPECT_EQ(view->page(), Page::liveNote) << "capture stopping brings the live page back";
    recording->dismissSession();
    EXPECT_EQ(view->page(), Page::openedNote);

    // Selecting the note being summarised brings the live page forward instead.
    recording->setStatus(Status::summarizing);
    recording->setSummarizingNoteId(stored.id);
    view->liveNoteBack();
    view->closeOpenedNote();
    view->selectDashboardNote(stored, "Today");
    EXPECT_FALSE(view->hasOpenedNote());
    EXPECT_EQ(view->page(), Page::liveNote);
}

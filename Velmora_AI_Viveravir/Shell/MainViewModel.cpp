/*
 * Decides which page the main window shows and carries out its actions on notes, recording,
 * settings and feedback. The page is never stored: it follows from the recording status, the
 * browsing flag, the opened note and the destination. Actions and observed signals alter that
 * state and then call changed(), which compares a fresh snapshot of the derived values with the
 * last one and emits a signal for each difference. Code that alters the state must therefore reach
 * changed(), directly or through setOpenedNote, or the views keep old values.
 */
#include "MainViewModel.h"
#include "Foundation/LogCategories.h"

#include "Calendar/CalendarEvents.h"
#include "Design/ToastState.h"
#include "MeetingDetection/MeetingReminderScheduler.h"
#include "Shortcuts/ActionsMenuModel.h"
#include "Shortcuts/KeyboardShortcutStore.h"
#include "NoteData/NotesStore.h"
#include "NoteData/ParticipantsStore.h"
#include "Shell/AppNotifier.h"
#include "Foundation/MessageBus.h"
#include "Shell/NoteHandoff.h"
#include "Notifications/NotificationSettingsState.h"
#include "Updates/SoftwareUpdater.h"
#include "Updates/UpdateNotificationState.h"
#include "Shell/WhatsNewState.h"

#include <cmath>
#include <utility>

namespace {
QString trimmedWhitespace(const QString &text)
{
    return text.trimmed();
}

const QString toastIconSaved = QStringLiteral("sparkles");
const QString toastIconDeleted = QStringLiteral("trash");
const QString toastIconFailure = QStringLiteral("exclamationmark.triangle");
} // namespace

MainViewModel::MainViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_s(std::move(services))
    , m_notes(&m_s.notesStore)
    , m_participants(&m_s.participantsStore)
{
    if (!m_s.clock)
        m_s.clock = [] { return QDateTime::currentDateTimeUtc(); };
    // The fallback deletes through the notes store, and reports success when its pointer is null.
    if (!m_s.deleteNote)
        m_s.deleteNote = [notes = m_notes](const QUuid &id) -> DataStatus {
            return notes ? notes->deleteNote(id) : DataStatus(Done{});
        };
    m_toast = m_s.toastTimers ? new ToastState(*m_s.toastTimers, this) : new ToastState(this);
    m_toast->setDuration(3.5);
    // The tray's menu names the same chord for its Settings entry.
    m_actionsMenu = new ActionsMenuModel(m_s.shortcuts, this);
    m_actionsMenu->addWindowCommand(QStringLiteral("settings"), tr("Settings\u2026"), QStringLiteral("Ctrl+,"),
                                    [this] { showSettings(); });
    // The current counter and status are the baseline, so a focus request made before this object
    // existed is not taken for a new one.
    m_lastFocusRequests = m_s.recording.focusLiveNoteRequests();
    m_lastStatus = m_s.recording.status();

    connect(&m_s.bus, &MessageBus::posted, this, &MainViewModel::handleMessage);
    connect(&m_s.handoff, &NoteHandoff::noteSaved, this, &MainViewModel::noteSaved);
    connect(&m_s.handoff, &NoteHandoff::saveFailed, this, &MainViewModel::noteSaveFailed);
    auto &rec = m_s.recording;
    connect(&rec, &RecordingState::statusChanged, this, &MainViewModel::recordingStatusChanged);
    connect(&rec, &RecordingState::titleDraftChanged, this, &MainViewModel::changed);
    // A cleared id does not erase the remembered one, because recordingStatusChanged still needs
    // it when the session turns idle.
    connect(&rec, &RecordingState::summarizingNoteIdChanged, this, [this] {
        if (const auto id = m_s.recording.summarizingNoteId())
            m_endingNoteId = id;
        changed();
    });
    connect(&rec, &RecordingState::focusLiveNoteRequestsChanged, this, [this] {
        const int value = m_s.recording.focusLiveNoteRequests();
        if (value == m_lastFocusRequests)
            return;
        // Recorded before the on-screen check, so a request that arrives while off screen is
        // dropped and not replayed later.
        m_lastFocusRequests = value;
        if (!m_onScreen)
            return;
        m_browsingDuringRecording = false;
        setOpenedNote(std::nullopt);
        changed();
    });
    connect(&m_s.calendar, &CalendarEvents::eventsChanged, this, [this] {
        if (m_onScreen)
            calendarEventsChanged(m_s.calendar.events());
    });
    // Reminders are left alone while off screen, since appear() reschedules them anyway.
    auto reschedule = [this] {
        if (m_onScreen)
            rescheduleReminders();
    };
    connect(&m_s.notificationSettings, &NotificationSettingsState::meetingStartEnabledChanged, this, reschedule);
    connect(&m_s.notificationSettings, &NotificationSettingsState::meetingStartLeadMinutesChanged, this, reschedule);
    connect(&m_s.notificationSettings, &NotificationSettingsState::meetingStartRequiresLinkChanged, this, reschedule);
    connect(&m_s.updateNotice, &UpdateNotificationState::visibilityChanged, this, &MainViewModel::changed);
    connect(&m_s.updateNotice, &UpdateNotificationState::styleChanged, this, &MainViewModel::changed);
    if (m_s.whatsNew)
        connect(m_s.whatsNew, &WhatsNewState::pendingChanged, this, &MainViewModel::changed);
    connect(&m_s.notesStore, &NotesStore::notesChanged, this, &MainViewModel::changed);
    // Taken last, so the first changed() compares against the state as it stands after
    // construction.
    m_published = published();
}

MainViewModel::~MainViewModel() = default;

QDateTime MainViewModel::now() const
{
    return m_s.clock();
}

// ---- Derived values ----

bool MainViewModel::showsLiveNote(Status status, bool resumingFromScheduled, bool browsingDuringRecording)
{
    // Browsing wins over every status: the session goes on while the window shows something else.
    if (browsingDuringRecording)
        return false;
    switch (status) {
    case Status::scheduled:
    case Status::recording:
    case Status::paused:
    case Status::summarizing:
        return true;
    // A fresh start stays on the current page while it prepares. One resumed from a scheduled note
    // was already showing the live note and keeps it.
    case Status::preparing:
        return resumingFromScheduled;
    case Status::idle:
        return false;
    }
    return false;
}

// The order of the tests is the precedence: live note, opened note, settings, dashboard. With a
// note open and the destination at settings, for example, the note is shown.
MainViewModel::Page MainViewModel::pageFor(bool showingLiveNote, bool hasOpenedNote, Destination destination)
{
    if (showingLiveNote)
        return Page::liveNote;
    if (hasOpenedNote)
        return Page::openedNote;
    if (destination == Destination::settings)
        return Page::settings;
    return Page::dashboard;
}

bool MainViewModel::showsDetachedPill(Status status, bool showingLiveNote)
{
    // The pill stands in for the live note while recording or paused. Once the session is
    // summarizing there is no pill, even when the live note is hidden.
    return (status == Status::recording || status == Status::paused) && !showingLiveNote;
}

bool MainViewModel::recordEnabled(Status status)
{
    // Idle, scheduled and summarizing remain, the same three statuses in which toggleRecording()
    // starts a recording.
    return status != Status::preparing && status != Status::recording && status != Status::paused;
}

bool MainViewModel::browsesOnBack(Status status, RecordingState::SummarizationPhase::Kind phase)
{
    using Phase = RecordingState::SummarizationPhase::Kind;
    // During summarizing, going back merely hides the live note while a summary may still arrive,
    // that is, in the idle, loading and generating phases. In any other phase liveNoteBack() ends
    // the session instead.
    const bool summaryToCome =
        status == Status::summarizing && (phase == Phase::idle || phase == Phase::loadingModel || phase == Phase::generating);
    return status == Status::recording || status == Status::paused || summaryToCome;
}

bool MainViewModel::isShowingLiveNote() const
{
    return showsLiveNote(m_s.recording.status(), m_s.recording.resumingFromScheduled(), m_browsingDuringRecording);
}

MainViewModel::Page MainViewModel::page() const
{
    return pageFor(isShowingLiveNote(), m_openedNote.has_value(), m_destination);
}

bool MainViewModel::showsDetachedPill() const
{
    return showsDetachedPill(m_s.recording.status(), isShowingLiveNote());
}

bool MainViewModel::isOnDashboard() const
{
    // Asks for the allNotes destination by name, whereas pageFor falls back to the dashboard for
    // whatever is not settings.
    return !isShowingLiveNote() && !m_openedNote && m_destination == Destination::allNotes;
}

bool MainViewModel::showsUpdateNotice() const
{
    return m_s.updateNotice.isVisible() && isOnDashboard();
}

QString MainViewModel::liveNoteTitle() const
{
    const QString title = trimmedWhitespace(m_s.recording.titleDraft());
    return title.isEmpty() ? tr("New note") : title;
}

bool MainViewModel::livePaused() const
{
    return m_s.recording.status() == Status::paused;
}

bool MainViewModel::recordEnabled() const
{
    return recordEnabled(m_s.recording.status());
}

QString MainViewModel::newNoteBlockReason(Status status, bool transcriptionReady)
{
    // A running session is the first reason given. After that a missing engine is named before
    // missing permissions, so the permission text also appears when the engine is ready and
    // nothing else is known to be wrong.
    if (status == Status::preparing || status == Status::recording || status == Status::paused)
        return tr("Stop the current recording before starting a new one.");
    return transcriptionReady ? tr("Allow microphone & system audio to record.")
                              : tr("Available once the transcription engine finishes downloading.");
}

QString MainViewModel::newNoteBlockReason() const
{
    // Without a transcriptionReady callback the engine counts as not ready.
    return newNoteBlockReason(m_s.recording.status(), m_s.transcriptionReady && m_s.transcriptionReady());
}

bool MainViewModel::modalPresented() const
{
    // Global search is not counted as a modal here.
    return m_pendingOpenedDelete || m_showSendFeedback || (m_s.whatsNew && m_s.whatsNew->hasPending());
}

QString MainViewModel::deleteDialogTitle() const
{
    if (!m_pendingOpenedDelete)
        return {};
    // The title comes from the pending copy, so the dialog keeps its wording if the opened note
    // changes behind it.
    return tr("Delete \u201C%1\u201D?").arg(m_pendingOpenedDelete->note.title);
}

QString MainViewModel::deleteDialogMessage()
{
    return tr("This removes the audio, transcript, and note from this computer. This can't be undone.");
}

void MainViewModel::setShowGlobalSearch(bool shown)
{
    if (m_showGlobalSearch == shown)
        return;
    m_showGlobalSearch = shown;
    changed();
}

void MainViewModel::setShowSendFeedback(bool shown)
{
    if (m_showSendFeedback == shown)
        return;
    m_showSendFeedback = shown;
    // Must be read before the reset below, or closing the form would never announce that its
    // prefill is gone.
    const bool hadPrefill = m_feedbackPrefillKind || m_feedbackPrefillBody;
    if (!shown) {
        m_feedbackPrefillKind.reset();
        m_feedbackPrefillBody.reset();
    }
    changed();
    if (!shown && hadPrefill)
        emit feedbackPrefillChanged();
}

// ---- Coming on screen ----

void MainViewModel::appear()
{
    m_onScreen = true;
    if (!m_toldOfRebuiltNotes && m_notes && m_notes->rebuiltDamagedDatabase()) {
        // Said once, at the first showing of the start that rebuilt it.
        m_toldOfRebuiltNotes = true;
        m_toast->setToast(Toast::make(toastIconFailure, tr("Notes restored from their files"),
                                      tr("The notes database was damaged and has been rebuilt.")));
    }
    // Handlers are registered on each appearance under fixed names, and they capture this object.
    registerShortcuts();
    rescheduleReminders();
    if (m_s.resumeDownloads)
        m_s.resumeDownloads();
}

void MainViewModel::registerShortcuts()
{
    m_s.shortcuts.registerHandler(QStringLiteral("openSearch"), [this] { openSearch(QStringLiteral("keyShortcut")); });
    m_s.shortcuts.registerHandler(QStringLiteral("newNote"), [this] { startNewNote(); });
    m_s.shortcuts.registerHandler(QStringLiteral("toggleRecording"), [this] { toggleRecording(); });
}

void MainViewModel::rescheduleReminders()
{
    m_s.meetingReminder.reschedule(m_s.calendar.events(), now());
}

// ---- Observed changes ----

void MainViewModel::recordingStatusChanged()
{
    const Status status = m_s.recording.status();
    // Stores the new status and keeps the old one in a single step, since the test further down
    // needs both sides of the transition.
    const Status before = std::exchange(m_lastStatus, status);
    if (status == Status::summarizing && m_s.recording.summarizingNoteId())
        m_endingNoteId = m_s.recording.summarizingNoteId();
    // A new stage of the session brings the live note back. If the user browses while recording
    // and the recording is then stopped, the status becomes summarizing, the flag is cleared and
    // the page returns to the live note.
    if (m_onScreen && (status == Status::idle || status == Status::preparing || status == Status::summarizing))
        m_browsingDuringRecording = false;
    // A session ended outside the window (the quick-access panel files it
    // itself) leaves the window on the note it made, not on what was open.
    const std::optional<QUuid> ended = status == Status::idle ? std::exchange(m_endingNoteId, std::nullopt) : std::nullopt;
    // Opens the finished note on a change from summarizing to idle, unless this window ended the
    // session itself. The id was taken out on reaching idle whether or not the window is on
    // screen, so it cannot carry over to the next session. If the note is not in the list, the
    // page simply follows the new status.
    if (m_onScreen && before == Status::summarizing && status == Status::idle && !m_endingInWindow && ended && m_notes) {
        for (const Sample::Note &note : m_notes->notes())
            if (note.id == *ended) {
                openSearchResult(note);
                // openSearchResult has already gone through changed(), so the call below is not
                // needed.
                return;
            }
    }
    changed();
}

void MainViewModel::setOpenedNote(std::optional<OpenedNote> note)
{
    // Compared before the move, as the argument is no longer usable for this afterwards. Two empty
    // values count as the same.
    const bool same = (!note && !m_openedNote) || (note && m_openedNote && *note == *m_openedNote);
    m_openedNote = std::move(note);
    if (!same)
        openedNoteChanged();
    // Runs even when the note is the same, because callers such as showLiveNote() alter other
    // fields first and rely on this call to announce them.
    changed();
}

void MainViewModel::openedNoteChanged()
{
    // Opening a note linked to a calendar event adds the event's attendees to the note's
    // participants. An event the calendar no longer knows, or one without attendees, adds nothing.
    if (!m_onScreen || !m_openedNote || !m_openedNote->note.calendarEventId || !m_participants)
        return;
    const auto event = m_s.calendar.event(*m_openedNote->note.calendarEventId);
    if (!event)
        return;
    const auto attendees = ParticipantsStore::participants(*event);
    if (!attendees.isEmpty())
        m_participants->addParticipants(attendees, m_openedNote->note.id);
}

void MainViewModel::handleMessage(const QString &name, const QVariantMap &userInfo)
{
    // Messages arrive by name from the shared bus, and names not listed here are ignored.
    if (name == QLatin1String(MessageBus::openMeetingDetectionSettings))
        openSettings(QStringLiteral("notifications"));
    else if (name == QLatin1String(MessageBus::openNote))
        openNote(userInfo);
    else if (name == QLatin1String(MessageBus::openCalendarSettings))
        openSettings(QStringLiteral("calendar"));
    else if (name == QLatin1String(MessageBus::openCalendarEvent))
        openCalendarEvent(userInfo);
}

// ---- Actions ----

void MainViewModel::openSearch(const QString &entryPoint)
{
    // Search does not open over the live note, nor a second time, so neither case is tracked as an
    // opening.
    if (m_showGlobalSearch || isShowingLiveNote())
        return;
    m_globalSearchEntryPoint = entryPoint;
    if (m_s.track)
        m_s.track(QStringLiteral("Dranivo Note Search Opened"), {{QStringLiteral("entry_point"), entryPoint}});
    m_showGlobalSearch = true;
    changed();
}

void MainViewModel::startNewNote()
{
    m_browsingDuringRecording = false;
    // The browsing flag is announced before the recording object acts, so that its own status
    // signals start from an up-to-date snapshot.
    changed();
    m_s.recording.prepareBlankNote();
}

void MainViewModel::toggleRecording()
{
    using EP = RecordingState::RecordingEntryPoint;
    switch (m_s.recording.status()) {
    case Status::idle:
    case Status::scheduled:
    // A new recording may start while the previous one is still being summarized.
    case Status::summarizing:
        m_s.recording.startRecording(EP::mainWindow);
        break;
    // Nothing to start or stop yet, so the key does nothing.
    case Status::preparing:
        break;
    case Status::recording:
    case Status::paused:
        m_s.recording.stopRecording(EP::mainWindow);
        break;
    }
}

void MainViewModel::openSettings()
{
    // No tab is requested here, which also clears one left by an earlier openSettings(tab).
    m_settingsInitialTab.reset();
    m_destination = Destination::settings;
    changed();
}

void MainViewModel::openSettings(const QString &tab)
{
    // An opened note outranks settings in pageFor, so it has to be closed for the tab to show.
    setOpenedNote(std::nullopt);
    m_settingsInitialTab = tab;
    m_destination = Destination::settings;
    changed();
}

void MainViewModel::showSettings()
{
    // The live note outranks settings as well. Setting the browsing flag puts it aside without
    // touching the session, and a running or paused recording then shows as the pill.
    if (isShowingLiveNote())
        m_browsingDuringRecording = true;
    setOpenedNote(std::nullopt);
    m_settingsInitialTab.reset();
    m_destination = Destination::settings;
    changed();
}

void MainViewModel::backToDashboard()
{
    m_destination = Destination::allNotes;
    changed();
}

void MainViewModel::openNote(const QVariantMap &userInfo)
{
    const QVariant value = userInfo.value(QStringLiteral("id"));
    // The id must be a QUuid value; one sent as text is ignored. openCalendarEvent, by contrast,
    // expects a string.
    if (value.metaType() != QMetaType::fromType<QUuid>() || !m_notes)
        return;
    const QUuid id = value.value<QUuid>();
    for (const Sample::Note &note : m_notes->notes()) {
        if (note.id != id)
            continue;
        // The destination is set as well, so closing the note leads to the dashboard and not back
        // to settings.
        m_destination = Destination::allNotes;
        m_notes->hydrateNote(id);
        setOpenedNote(OpenedNote{note, note.time});
        return;
    }
}

void MainViewModel::openCalendarEvent(const QVariantMap &userInfo)
{
    const QVariant value = userInfo.value(QStringLiteral("id"));
    if (value.metaType() != QMetaType::fromType<QString>())
        return;
    const auto event = m_s.calendar.event(value.toString());
    // An unknown event leaves the window as it was, since nothing has been altered up to this
    // point.
    if (!event)
        return;
    setOpenedNote(std::nullopt);
    m_destination = Destination::allNotes;
    changed();
    openCalendarEventNote(*event);
}

void MainViewModel::openCalendarEventNote(const CalendarLink::CalendarEvent &event)
{
    m_browsingDuringRecording = false;
    changed();
    const QUrl url = m_s.calendar.meetingURL(event);
    // An event without a meeting link gives an empty URL, which is passed on as no value.
    const bool prepared = m_s.recording.prepareCalendarNote(event.id, event.summary, event.startDate(), event.endDate(),
                                                            url.isEmpty() ? std::nullopt : std::optional<QUrl>(url));
    // The participants' session begins only if the recording object accepted the note, so a
    // refused request does not attach these attendees to whatever session is current.
    if (prepared && m_participants)
        m_participants->beginLiveSession(event);
}

void MainViewModel::selectDashboardNote(const Sample::Note &note, const QString &date)
{
    // The note still being summarized is the live session, so selecting it returns to the live
    // page instead of opening the stored copy. In other statuses, or for other notes, the stored
    // note opens.
    if (m_s.recording.status() == Status::summarizing && m_s.recording.summarizingNoteId() == note.id) {
        m_browsingDuringRecording = false;
        changed();
        return;
    }
    if (m_notes)
        m_notes->hydrateNote(note.id);
    setOpenedNote(OpenedNote{note, date});
}

void MainViewModel::selectDashboardNote(const QString &noteId, const QString &date)
{
    // The text overload looks the note up in the list and does nothing when the id matches none.
    if (!m_notes)
        return;
    const QUuid id = QUuid::fromString(noteId);
    for (const Sample::Note &note : m_notes->notes())
        if (note.id == id)
            return selectDashboardNote(note, date);
}

void MainViewModel::openSearchResult(const Sample::Note &note)
{
    // Search can be used from settings too, so the destination is moved to the dashboard for when
    // the note is closed.
    m_destination = Destination::allNotes;
    if (m_notes)
        m_notes->hydrateNote(note.id);
    setOpenedNote(OpenedNote{note, note.time});
}

void MainViewModel::openSearchResult(const QString &noteId)
{
    if (!m_notes)
        return;
    const QUuid id = parseUuid(noteId);
    for (const Sample::Note &note : m_notes->notes()) {
        if (note.id == id) {
            openSearchResult(note);
            return;
        }
    }
}

void MainViewModel::showLiveNote()
{
    m_browsingDuringRecording = false;
    // Also announces the browsing flag, since setOpenedNote calls changed() even if no note was
    // open.
    setOpenedNote(std::nullopt);
}

void MainViewModel::stopFromPill()
{
    // The window returns to the live note before the stop, so the end of the recording is followed
    // there.
    m_browsingDuringRecording = false;
    setOpenedNote(std::nullopt);
    m_s.recording.stopRecording(RecordingState::RecordingEntryPoint::mainWindow);
}

void MainViewModel::liveNoteBack()
{
    // With a recording under way or a summary to come, back hides the live note and the session
    // carries on. Otherwise there is nothing left to wait for and the session is dismissed.
    if (browsesOnBack(m_s.recording.status(), m_s.recording.summarizationPhase().kind)) {
        m_browsingDuringRecording = true;
        changed();
        return;
    }
    endSessionInWindow();
}

void MainViewModel::endSessionInWindow()
{
    // Status signals raised during dismissSession() find this flag set, so recordingStatusChanged
    // does not open the note the user is just leaving. The flag covers that call alone and must be
    // cleared straight after it.
    m_endingInWindow = true;
    m_s.recording.dismissSession();
    m_endingInWindow = false;
}

void MainViewModel::deleteLiveNote()
{
    if (m_lastSessionNoteId) {
        const QUuid id = *m_lastSessionNoteId;
        // The note is copied out of the list before deletion because trackDeletion needs its saved
        // time, which cannot be looked up afterwards. A note that was not listed is deleted
        // without being tracked.
        std::optional<Sample::Note> listed;
        if (m_notes)
            for (const Sample::Note &note : m_notes->notes())
                if (note.id == id) {
                    listed = note;
                    break;
                }
        const DataStatus status = m_s.deleteNote(id);
        if (!status)
            showDeleteFailure(status.error());
        else if (listed)
            trackDeletion(*listed);
        // Forgotten after a failure too, and the session ends either way. A failed deletion shows
        // its toast, and the note can then be deleted from the list.
        m_lastSessionNoteId.reset();
    }
    endSessionInWindow();
}

void MainViewModel::closeOpenedNote()
{
    setOpenedNote(std::nullopt);
}

void MainViewModel::requestOpenedDelete()
{
    if (!m_openedNote)
        return;
    // Deletion takes two steps: this copy makes the dialog appear, and confirmOpenedDelete() or
    // cancelOpenedDelete() clears it. The copy fixes which note is meant.
    m_pendingOpenedDelete = m_openedNote;
    changed();
}

void MainViewModel::cancelOpenedDelete()
{
    m_pendingOpenedDelete.reset();
    changed();
}

void MainViewModel::confirmOpenedDelete()
{
    if (!m_pendingOpenedDelete)
        return;
    // Copied because the pending value is reset before the work is finished on some paths and the
    // note is still needed for tracking.
    const OpenedNote target = *m_pendingOpenedDelete;
    const DataStatus status = m_s.deleteNote(target.note.id);
    if (!status) {
        // The note is still stored: it stays open and nothing claims it went.
        m_pendingOpenedDelete.reset();
        changed();
        showDeleteFailure(status.error());
        return;
    }
    // Reached only after a successful deletion, so the usage event and the "Note deleted" toast
    // never describe a note that is still stored.
    trackDeletion(target.note);
    setOpenedNote(std::nullopt);
    m_pendingOpenedDelete.reset();
    changed();
    m_toast->setToast(Toast::make(toastIconDeleted, tr("Note deleted")));
}

void MainViewModel::trackDeletion(const Sample::Note &note)
{
    // Tracking is optional; without the callback nothing is computed or sent.
    if (m_s.track)
        m_s.track(QStringLiteral("Dranivo Note Deleted"),
                  {{QStringLiteral("entry_point"), QStringLiteral("note")},
                   {QStringLiteral("duration_seconds"), deletionDurationSeconds(note.savedAt, now())}});
}

void MainViewModel::showDeleteFailure(const DataError &error)
{
    m_toast->setToast(Toast::make(toastIconFailure, tr("Couldn't delete note"), error.description));
}

qint64 MainViewModel::deletionDurationSeconds(const QDateTime &savedAt, const QDateTime &now)
{
    // Milliseconds are rounded to the nearest second, halves away from zero: 90,500 ms is 90.5 and
    // gives 91. The result is negative if the clock now reads earlier than the saved time.
    return qint64(std::llround(double(savedAt.msecsTo(now)) / 1000.0));
}

void MainViewModel::startUpdate()
{
    m_s.updateNotice.startUpdate(m_s.updater);
}

void MainViewModel::dismissUpdateNotice()
{
    // The notice is hidden by marking the update as unavailable, and the view learns of it through
    // the visibility signal connected in the constructor.
    m_s.updateNotice.setAvailable(false);
}

void MainViewModel::openFeedbackForm()
{
    setShowSendFeedback(true);
}

void MainViewModel::openFeedbackForm(const QString &kind, const QString &body)
{
    // The prefill is set and announced before the form is shown, so the form finds it in place
    // when it opens. Closing through setShowSendFeedback(false) clears it again.
    m_feedbackPrefillKind = kind;
    m_feedbackPrefillBody = body;
    emit feedbackPrefillChanged();
    m_showSendFeedback = true;
    changed();
}

void MainViewModel::feedbackSent(const QString &icon, const QString &title, const std::optional<QString> &subtitle)
{
    m_toast->setToast(Toast::make(icon, title, subtitle));
}

void MainViewModel::feedbackSent(const QString &icon, const QString &title, const QString &subtitle)
{
    // Script callers cannot easily pass an optional, so an empty subtitle stands for none.
    feedbackSent(icon, title, subtitle.isEmpty() ? std::nullopt : std::optional<QString>(subtitle));
}

void MainViewModel::closeWhatsNew()
{
    // The resulting pendingChanged signal leads to changed(), which updates modalPresented.
    if (m_s.whatsNew)
        m_s.whatsNew->dismiss();
}

// ---- A finished recording ----

void MainViewModel::noteSaved(const QUuid &id)
{
    // Remembered so that deleteLiveNote() knows which note the session made.
    m_lastSessionNoteId = id;
    m_toast->setToast(Toast::make(toastIconSaved, tr("Note saved")));
}

void MainViewModel::noteSaveFailed(const QUuid &id, const QString &reason)
{
    // Kept after a failure as well, so deleting from the live page still attempts to remove
    // whatever was stored under this id.
    m_lastSessionNoteId = id;
    m_toast->setToast(Toast::make(toastIconFailure, tr("Couldn't save the meeting"), reason));
}

void MainViewModel::calendarEventsChanged(const QList<CalendarLink::CalendarEvent> &events)
{
    if (m_notes) {
        // The notes keep their new event titles in the list; the next sync writes them again.
        if (const DataStatus synced = m_notes->syncCalendarEvents(events, now()); !synced)
            qCWarning(lcApp).noquote() << QStringLiteral("[MainView] calendar titles not saved to the notes: ") + synced.error().description;
    }
    // Runs even if the titles could not be saved, as the reminders depend on the events and not on
    // the notes.
    m_s.meetingReminder.reschedule(events, now());
}

// ---- Change announcements ----

MainViewModel::Published MainViewModel::published() const
{
    // Filled by position, so the order must match the fields of Published. A new derived value
    // needs an entry here and an announcement in changed().
    return {page(),
            m_destination,
            settingsInitialTab(),
            isShowingLiveNote(),
            showsDetachedPill(),
            isOnDashboard(),
            showsUpdateNotice(),
            liveNoteTitle(),
            livePaused(),
            recordEnabled(),
            newNoteBlockReason(),
            modalPresented(),
            hasOpenedNote(),
            openedNoteTitle(),
            openedNoteDate(),
            openedNoteId(),
            hasPendingDelete(),
            deleteDialogTitle(),
            m_showGlobalSearch,
            m_globalSearchEntryPoint,
            m_showSendFeedback};
}

void MainViewModel::changed()
{
    // The new snapshot is stored before any signal goes out, so a slot that calls changed() again
    // compares with the current state and does not repeat these differences. Because after refers
    // to the member, the remaining tests of the outer call then see the newest values.
    const Published before = m_published;
    m_published = published();
    const Published &after = m_published;
    auto announce = [this](bool differs, void (MainViewModel::*signal)()) {
        if (differs)
            emit(this->*signal)();
    };
    // Each property is tested separately, so one action may emit several signals. Opening a note
    // from the dashboard, for instance, changes page, isOnDashboard and hasOpenedNote together.
    announce(before.page != after.page, &MainViewModel::pageChanged);
    announce(before.destination != after.destination, &MainViewModel::destinationChanged);
    announce(before.settingsInitialTab != after.settingsInitialTab, &MainViewModel::settingsInitialTabChanged);
    announce(before.isShowingLiveNote != after.isShowingLiveNote, &MainViewModel::isShowingLiveNoteChanged);
    announce(before.showsDetachedPill != after.showsDetachedPill, &MainViewModel::showsDetachedPillChanged);
    announce(before.isOnDashboard != after.isOnDashboard, &MainViewModel::isOnDashboardChanged);
    announce(before.showsUpdateNotice != after.showsUpdateNotice, &MainViewModel::showsUpdateNoticeChanged);
    announce(before.liveNoteTitle != after.liveNoteTitle, &MainViewModel::liveNoteTitleChanged);
    announce(before.livePaused != after.livePaused, &MainViewModel::livePausedChanged);
    announce(before.recordEnabled != after.recordEnabled, &MainViewModel::recordEnabledChanged);
    announce(before.newNoteBlockReason != after.newNoteBlockReason, &MainViewModel::newNoteBlockReasonChanged);
    announce(before.modalPresented != after.modalPresented, &MainViewModel::modalPresentedChanged);
    announce(before.hasOpenedNote != after.hasOpenedNote, &MainViewModel::hasOpenedNoteChanged);
    announce(before.openedNoteTitle != after.openedNoteTitle, &MainViewModel::openedNoteTitleChanged);
    announce(before.openedNoteDate != after.openedNoteDate, &MainViewModel::openedNoteDateChanged);
    announce(before.openedNoteId != after.openedNoteId, &MainViewModel::openedNoteIdChanged);
    announce(before.hasPendingDelete != after.hasPendingDelete, &MainViewModel::hasPendingDeleteChanged);
    announce(before.deleteDialogTitle != after.deleteDialogTitle, &MainViewModel::deleteDialogTitleChanged);
    announce(before.showGlobalSearch != after.showGlobalSearch, &MainViewModel::showGlobalSearchChanged);
    announce(before.globalSearchEntryPoint != after.globalSearchEntryPoint, &MainViewModel::globalSearchEntryPointChanged);
    announce(before.showSendFeedback != after.showSendFeedback, &MainViewModel::showSendFeedbackChanged);
}

/*
 * Decides which page the main window shows and files finished recordings as notes. The page is
 * computed, not stored: a docked live note comes first, then an opened note, then the navigation
 * selection. setNavSelection(), setOpened() and recordingChanged() each announce the route and
 * then let followPill() update the pill. A summary that arrives while the window is on screen
 * becomes a note, whose id stays in m_lastSessionNoteId so that later title edits and a delete
 * reach it. Until appear() has run, summaries and bus requests are ignored.
 */
#include "ReferenceMainViewModel.h"

#include "Foundation/MessageBus.h"
#include "NoteData/NoteSummary.h"
#include "NoteData/UserNameStore.h"
#include "Design/ToastState.h"
#include "Mocks/MockDownloadProgress.h"
#include "States/ReferenceNotesStore.h"
#include "Mocks/MockParticipantsDirectory.h"
#include "Mocks/MockRecordingSurface.h"
#include "Shortcuts/KeyboardShortcutStore.h"

#include <QLocale>
#include <QMetaType>

using Status = MockRecordingSurface::Status;

// Every store is held by reference and must outlive this object.
ReferenceMainViewModel::ReferenceMainViewModel(MockRecordingSurface &recording, ReferenceNotesStore &notes,
                                               MockDownloadProgress &download,
                                               MockParticipantsDirectory &participants, UserNameStore &userName,
                                               KeyboardShortcutStore &shortcuts, MessageBus &bus, ToastState &toasts,
                                               QObject *parent)
    : QObject(parent), m_recording(recording), m_notes(notes), m_download(download), m_participants(participants),
      m_userName(userName), m_shortcuts(shortcuts), m_bus(bus), m_toasts(toasts)
{
    // Both baselines are taken from the present state, so the sidebar and pill react only to later
    // changes.
    m_wasDocked = liveNoteDocked();
    m_pillCondition = isLiveDetached() && isShowingDashboard();
    connect(&m_recording, &RecordingSurface::statusChanged, this, &ReferenceMainViewModel::recordingChanged);
    connect(&m_recording, &MockRecordingSurface::isDetachedChanged, this, &ReferenceMainViewModel::recordingChanged);
    connect(&m_recording, &MockRecordingSurface::sessionChanged, this, [this] {
        // A note saved by an earlier session is never this session's to delete.
        m_lastSessionNoteId.reset();
        emit pillTitleChanged();
    });
    // Until the summary is filed there is no id, so typing only changes the pill's title;
    // handleSummaryReady() then applies the draft to the new note.
    connect(&m_recording, &MockRecordingSurface::titleDraftChanged, this, [this] {
        // A title given on the finished live page names the note it saved.
        if (m_lastSessionNoteId)
            m_notes.renameNote(*m_lastSessionNoteId, m_recording.titleDraft());
        emit pillTitleChanged();
    });
    connect(&m_recording, &MockRecordingSurface::noteSummaryChanged, this, &ReferenceMainViewModel::summaryChanged);
    // canStartRecording() and the reason text depend on the download, so its progress is announced
    // as a route change.
    connect(&m_download, &DownloadProgress::changed, this, &ReferenceMainViewModel::routeChanged);
    // Reacts only to the flag being reset to false, which lets the prompt appear again without the
    // window reappearing.
    connect(&m_userName, &UserNameStore::hasShownPromptChanged, this, [this] {
        if (!m_userName.hasShownPrompt())
            checkNamePrompt();
    });
    connect(&m_bus, &MessageBus::posted, this, &ReferenceMainViewModel::request);
}

// ---- Derived values ----

bool ReferenceMainViewModel::liveNoteDocked() const
{
    if (m_recording.isDetached())
        return false;
    switch (m_recording.status()) {
    case Status::scheduled:
    case Status::recording:
    case Status::paused:
    case Status::summarizing:
        return true;
    case Status::preparing:
        // A scheduled note already has its live page, so it keeps it while the recorder prepares.
        // A start from idle stays on the current page until the status becomes recording.
        return m_recording.resumingFromScheduled();
    case Status::idle:
        return false;
    }
    return false;
}

bool ReferenceMainViewModel::isShowingDashboard() const
{
    // All notes, a folder and a person all count as the dashboard. The test must match the last
    // case of page(), or the pill would show on the wrong page.
    return !liveNoteDocked() && !m_opened && m_nav.kind != NavSelection::Kind::settings
        && m_nav.kind != NavSelection::Kind::askAI;
}

bool ReferenceMainViewModel::isLiveDetached() const
{
    const Status s = m_recording.status();
    return m_recording.isDetached() && (s == Status::recording || s == Status::paused);
}

bool ReferenceMainViewModel::canStartRecording() const
{
    // Preparing after a start from idle still counts as startable; startNewNote() then only
    // updates the folder and does not start twice.
    const Status s = m_recording.status();
    return m_download.isComplete()
        && (s == Status::idle || (s == Status::preparing && !m_recording.resumingFromScheduled()));
}

QString ReferenceMainViewModel::startRecordingDisabledReason() const
{
    // The download is checked first, so with a recording running and the model incomplete, the
    // download text is the one returned.
    if (!m_download.isComplete())
        return tr("Available once the AI model finishes downloading.");
    const Status s = m_recording.status();
    if (s == Status::scheduled || s == Status::recording || s == Status::paused || s == Status::summarizing
        || (s == Status::preparing && m_recording.resumingFromScheduled()))
        return tr("Finish your current recording first.");
    return tr("Allow microphone & system audio to record.");
}

bool ReferenceMainViewModel::isStarting() const
{
    return m_recording.status() == Status::preparing;
}

ReferenceMainViewModel::Page ReferenceMainViewModel::page() const
{
    // The order is the priority. With settings selected, a note opened and a recording docked,
    // this gives liveNote; detaching the recording uncovers openedNote, and closing that note
    // uncovers settingsScreen.
    if (liveNoteDocked())
        return Page::liveNote;
    if (m_opened)
        return Page::openedNote;
    if (m_nav.kind == NavSelection::Kind::settings)
        return Page::settingsScreen;
    if (m_nav.kind == NavSelection::Kind::askAI)
        return Page::askAIHome;
    return Page::dashboard;
}

ReferenceMainViewModel::TopBar ReferenceMainViewModel::topBarFor(Page page)
{
    switch (page) {
    case Page::dashboard: return TopBar::dashboardTools;
    case Page::liveNote:
    case Page::openedNote: return TopBar::noteHeader;
    case Page::settingsScreen:
    case Page::askAIHome: return TopBar::noTopBar;
    }
    return TopBar::noTopBar;
}

// ---- Navigation ----

void ReferenceMainViewModel::setNavSelection(const NavSelection &selection)
{
    if (selection == m_nav)
        return;
    // Stored before the signals go out, so their handlers already read the new page.
    m_nav = selection;
    emit navChanged();
    emit routeChanged();
    followPill();
}

QString ReferenceMainViewModel::navFolderId() const
{
    // An empty string means no folder is selected. QUuid::fromString() reads the form without
    // braces too, so the result can be passed back to showFolder().
    return m_nav.kind == NavSelection::Kind::folder ? m_nav.folderId.toString(QUuid::WithoutBraces) : QString();
}

QString ReferenceMainViewModel::openedNoteId() const
{
    return m_opened ? m_opened->note.id.toString(QUuid::WithoutBraces) : QString();
}

void ReferenceMainViewModel::setOpened(std::optional<OpenedNote> opened)
{
    // Compared before the move, while m_opened still holds the old state. None to a note hides the
    // sidebar, a note to none shows it, and one note to another leaves it alone and emits
    // openedNoteReplaced.
    const bool presenceChanged = opened.has_value() != m_opened.has_value();
    m_opened = std::move(opened);
    emit openedNoteChanged();
    emit routeChanged();
    // An opened note takes the whole window; closing it brings the sidebar back.
    if (presenceChanged)
        setSidebarVisible(!m_opened);
    else if (m_opened)
        emit openedNoteReplaced();
    followPill();
}

void ReferenceMainViewModel::openNote(const ReferenceSample::Note &note, const QString &date)
{
    setOpened(OpenedNote{note, date});
}

void ReferenceMainViewModel::openNoteById(const QString &id, const QString &date)
{
    // Text that is no UUID parses to a null id, which matches no note; an unknown id likewise
    // opens nothing.
    const QUuid uuid = QUuid::fromString(id);
    for (const ReferenceSample::Note &n : m_notes.notes()) {
        if (!uuid.isNull() && n.id == uuid) {
            openNote(n, date);
            return;
        }
    }
}

void ReferenceMainViewModel::showFolder(const QString &folderId)
{
    const QUuid id = QUuid::fromString(folderId);
    if (!id.isNull())
        showFolder(id);
}

void ReferenceMainViewModel::showFolder(const QUuid &folderId)
{
    // An opened note outranks the selection in page(), so it has to be closed or it would go on
    // covering the folder. This also works when the folder is already selected and
    // setNavSelection() returns early.
    if (m_opened)
        setOpened(std::nullopt);
    setNavSelection(NavSelection::ofFolder(folderId));
}

void ReferenceMainViewModel::showPerson(const QString &name)
{
    if (m_opened)
        setOpened(std::nullopt);
    setNavSelection(NavSelection::ofPerson(name));
}

void ReferenceMainViewModel::showSettings()
{
    if (m_opened)
        setOpened(std::nullopt);
    setNavSelection(NavSelection::of(NavSelection::Kind::settings));
}

void ReferenceMainViewModel::showAllNotes()
{
    setNavSelection(NavSelection::of(NavSelection::Kind::allNotes));
}

void ReferenceMainViewModel::select(Nav place)
{
    // These two need an id or a name, which a bare Nav cannot carry; showFolder() and showPerson()
    // select them.
    if (place == Nav::folder || place == Nav::person)
        return;
    // The cast goes by number, so Nav and NavSelection::Kind must keep equal values for the same
    // places.
    setNavSelection(NavSelection::of(NavSelection::Kind(int(place))));
}

// ---- Recording ----

void ReferenceMainViewModel::startNewNote()
{
    if (!canStartRecording())
        return;
    // Remembered now because the user may navigate elsewhere before the summary arrives: a note
    // started in folder A is filed in A even if folder B is shown by then. Started outside a
    // folder, it clears any earlier choice.
    m_pendingFolderId = m_nav.kind == NavSelection::Kind::folder ? std::optional(m_nav.folderId) : std::nullopt;
    if (m_recording.status() == Status::idle)
        m_recording.startRecording();
}

void ReferenceMainViewModel::toggleRecording()
{
    // While preparing or summarising, the command does nothing.
    switch (m_recording.status()) {
    case Status::idle:
    case Status::scheduled:
        m_recording.startRecording();
        break;
    case Status::recording:
    case Status::paused:
        m_recording.stopRecording();
        break;
    case Status::preparing:
    case Status::summarizing:
        break;
    }
}

void ReferenceMainViewModel::liveBack()
{
    // Leaving a running or paused recording only detaches it, so it carries on behind the pill. In
    // any other status, leaving dismisses the session.
    const Status s = m_recording.status();
    if (s == Status::recording || s == Status::paused) {
        m_recording.setDetached(true);
        return;
    }
    // Forgotten before the dismissal, so a title change raised along the way cannot rename the
    // saved note, which stays in the store.
    m_lastSessionNoteId.reset();
    m_recording.dismissSession();
}

void ReferenceMainViewModel::liveDelete()
{
    // Only the note this session saved; the id is cleared whenever the
    // session changes, so a note of an earlier session is never named here.
    if (m_lastSessionNoteId) {
        m_notes.deleteNote(*m_lastSessionNoteId);
        m_lastSessionNoteId.reset();
    }
    m_recording.dismissSession();
}

void ReferenceMainViewModel::openedBack()
{
    setOpened(std::nullopt);
}

void ReferenceMainViewModel::openedDelete()
{
    if (!m_opened)
        return;
    // Deleted before closing, because the id is read from m_opened, which setOpened() empties.
    m_notes.deleteNote(m_opened->note.id);
    setOpened(std::nullopt);
    m_toasts.setToast(Toast::make(QStringLiteral("trash"), tr("Note deleted")));
}

void ReferenceMainViewModel::noteBack()
{
    // The page in view decides which note is meant; on pages other than the two note pages nothing
    // happens.
    const Page shown = page();
    if (shown == Page::liveNote)
        liveBack();
    else if (shown == Page::openedNote)
        openedBack();
}

void ReferenceMainViewModel::noteDelete()
{
    const Page shown = page();
    if (shown == Page::liveNote)
        liveDelete();
    else if (shown == Page::openedNote)
        openedDelete();
}

void ReferenceMainViewModel::openLiveNote()
{
    m_recording.setDetached(false);
}

void ReferenceMainViewModel::stopFromPill()
{
    // Docked before stopping: a summarising recording that is still detached has neither a live
    // page nor a pill, so the user would lose sight of it.
    m_recording.setDetached(false);
    m_recording.stopRecording();
}

// Builds the note without storing it; ReferenceQuickAccessSession uses it too. Each call makes a
// new id, so two calls for one summary give two distinct notes.
ReferenceSample::Note ReferenceMainViewModel::noteFromSummary(const NoteSummary &summary,
                                                              const MockRecordingSurface &recording,
                                                              const std::optional<QUuid> &pendingFolderId)
{
    ReferenceSample::Note n;
    n.id = QUuid::createUuid();
    n.title = summary.title;
    // Local time on a 12-hour clock: 14:05 becomes "2:05 PM" in an English locale.
    n.time = QLocale().toString(summary.date.toLocalTime().time(), QStringLiteral("h:mm AP"));
    n.duration = summary.durationLabel;
    // Only the first section is looked at. If it has no bullets the text is empty, even when a
    // later section has some.
    n.summary = !summary.sections.isEmpty() && !summary.sections.first().bullets.isEmpty()
        ? summary.sections.first().bullets.first()
        : QString();
    n.starred = false;
    // The folder chosen at the start wins over the scheduled one; with neither, the note has no
    // folder.
    n.folderId = pendingFolderId ? pendingFolderId : recording.scheduledFolderId();
    n.dateGroup = QStringLiteral("Today");
    // Empty notes or an empty transcript leave the note's field as it was by default.
    if (!recording.userNotes().isEmpty())
        n.userNotes = recording.userNotes();
    if (!recording.transcriptSegments().isEmpty())
        n.transcript = recording.transcriptSegments();
    if (recording.activeSession())
        n.sessionDirectory = recording.activeSession()->directory;
    return n;
}

void ReferenceMainViewModel::summaryChanged()
{
    // Only a shown window saves: the design kit's recording runs without it.
    if (!m_onScreen)
        return;
    // The signal alone does not prove there is a summary; when the value is empty, nothing is
    // filed.
    if (const std::optional<NoteSummary> &s = m_recording.noteSummary())
        handleSummaryReady(*s);
}

void ReferenceMainViewModel::handleSummaryReady(const NoteSummary &summary)
{
    const ReferenceSample::Note note = noteFromSummary(summary, m_recording, m_pendingFolderId);
    // Inserted before the rename, which looks the note up in the store by its id.
    m_notes.insertNote(note, 0);
    // The title typed while recording is the one the page shows; the store ignores a blank one.
    m_notes.renameNote(note.id, m_recording.titleDraft());
    // Used once. toggleRecording() sets no folder, so a leftover id would send its next recording
    // to this one's folder.
    m_pendingFolderId.reset();
    m_participants.commitLiveSession(note.id);
    // From here on, title edits rename this note and liveDelete() removes it.
    m_lastSessionNoteId = note.id;
    // Emitted after the insert and rename, so a receiver can find the note in the store under its
    // final title.
    emit sessionNoteFiled(note.id);
    m_toasts.setToast(Toast::make(QStringLiteral("sparkles"), tr("Meeting summary is ready"),
                                  tr("Saved to your notes — view it any time.")));
}

// ---- The window ----

void ReferenceMainViewModel::recordingChanged()
{
    // The route is announced at every call, since values such as isStarting() follow the status
    // even when the page stays. The sidebar moves only when docking changes: going from recording
    // to paused leaves it as the user set it.
    const bool docked = liveNoteDocked();
    emit routeChanged();
    if (docked != m_wasDocked) {
        m_wasDocked = docked;
        setSidebarVisible(!docked);
    }
    followPill();
}

void ReferenceMainViewModel::setSidebarVisible(bool visible)
{
    if (visible == m_sidebarVisible)
        return;
    m_sidebarVisible = visible;
    emit sidebarVisibleChanged();
}

void ReferenceMainViewModel::followPill()
{
    // The flag moves only when its condition changes.
    const bool condition = isLiveDetached() && isShowingDashboard();
    if (condition == m_pillCondition)
        return;
    m_pillCondition = condition;
    // With a recording detached, moving from the dashboard to settings hides the pill, and moving
    // back shows it again.
    m_pillVisible = condition;
    emit pillVisibleChanged();
}

QString ReferenceMainViewModel::pillTitle() const
{
    // Blank text is skipped, but a usable draft is returned untrimmed. The scheduled title comes
    // next, then the fixed text.
    const QString draft = m_recording.titleDraft();
    if (!draft.trimmed().isEmpty())
        return draft;
    if (const std::optional<QString> scheduled = m_recording.scheduledTitle())
        return *scheduled;
    return tr("New note");
}

bool ReferenceMainViewModel::pillPaused() const
{
    return m_recording.status() == Status::paused;
}

void ReferenceMainViewModel::setShowSearch(bool show)
{
    if (show == m_showSearch)
        return;
    m_showSearch = show;
    emit showSearchChanged();
}

void ReferenceMainViewModel::setShowMeNamePrompt(bool show)
{
    if (show == m_showMeNamePrompt)
        return;
    m_showMeNamePrompt = show;
    emit showMeNamePromptChanged();
}

void ReferenceMainViewModel::setSearchQuery(const QString &query)
{
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    emit searchQueryChanged();
}

void ReferenceMainViewModel::checkNamePrompt()
{
    // This only ever opens the prompt. It runs from appear() and when the flag is reset, not on
    // navigation, so returning to all notes does not raise it by itself.
    if (m_onScreen && !m_userName.hasShownPrompt() && isShowingDashboard()
        && m_nav.kind == NavSelection::Kind::allNotes)
        setShowMeNamePrompt(true);
}

void ReferenceMainViewModel::appear()
{
    // Set first, because checkNamePrompt() below tests it.
    m_onScreen = true;
    m_shortcuts.registerCommand(ShortcutCommand::openSearch, [this] { setShowSearch(true); });
    m_shortcuts.registerCommand(ShortcutCommand::newNote, [this] { startNewNote(); });
    m_shortcuts.registerCommand(ShortcutCommand::toggleRecording, [this] { toggleRecording(); });
    checkNamePrompt();
}

void ReferenceMainViewModel::disappear()
{
    // From now on summaryChanged() files nothing and request() ignores the bus, though both stay
    // connected.
    m_onScreen = false;
}

void ReferenceMainViewModel::request(const QString &name, const QVariantMap &userInfo)
{
    if (!m_onScreen)
        return;
    if (name == QLatin1String(MessageBus::openMeetingDetectionSettings)) {
        showSettings();
    } else if (name == QLatin1String(MessageBus::navigateToPerson)) {
        const QVariant value = userInfo.value(QStringLiteral("name"));
        // The exact type is required because toString() would also convert other values: a number
        // 7 would open a person called "7".
        if (value.metaType() == QMetaType::fromType<QString>())
            showPerson(value.toString());
    } else if (name == QLatin1String(MessageBus::openNote)) {
        const QVariant value = userInfo.value(QStringLiteral("id"));
        QUuid id;
        // The id may come as a QUuid or as text. Another type, or text that does not parse, leaves
        // it null and the request is dropped.
        if (value.metaType() == QMetaType::fromType<QUuid>())
            id = value.toUuid();
        else if (value.metaType() == QMetaType::fromType<QString>())
            id = QUuid::fromString(value.toString());
        if (id.isNull())
            return;
        for (const ReferenceSample::Note &n : m_notes.notes()) {
            if (n.id == id) {
                // No date is read from the request, so the note's own time is passed in its place.
                openNote(n, n.time);
                return;
            }
        }
    }
}

#pragma once

#include "States/NavSelection.h"
#include "States/SampleNotes.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class KeyboardShortcutStore;
class MessageBus;
class MockDownloadProgress;
class ReferenceNotesStore;
class MockParticipantsDirectory;
class MockRecordingSurface;
class ToastState;
class UserNameStore;
struct NoteSummary;

// The reference window's decisions: which screen fills the detail column,
// whether the sidebar, the top bar and the detached pill show, whether a
// recording may start and why not, the note open over the dashboard, the
// in-process requests it answers and the note saved from a finished summary.
// The view only lays these out.
class ReferenceMainViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(Page page READ page NOTIFY routeChanged)
    // What the top bar holds over the page.
    Q_PROPERTY(TopBar topBar READ topBar NOTIFY routeChanged)
    // The one selection the sidebar writes and the screens read.
    Q_PROPERTY(NavSelection navSelection READ navSelection WRITE setNavSelection NOTIFY navChanged)
    Q_PROPERTY(Nav navKind READ navKind NOTIFY navChanged)
    Q_PROPERTY(QString navFolderId READ navFolderId NOTIFY navChanged)
    Q_PROPERTY(QString navPerson READ navPerson NOTIFY navChanged)
    Q_PROPERTY(bool liveNoteDocked READ liveNoteDocked NOTIFY routeChanged)
    Q_PROPERTY(bool showingDashboard READ isShowingDashboard NOTIFY routeChanged)
    Q_PROPERTY(bool canStartRecording READ canStartRecording NOTIFY routeChanged)
    Q_PROPERTY(QString startRecordingDisabledReason READ startRecordingDisabledReason NOTIFY routeChanged)
    Q_PROPERTY(bool isStarting READ isStarting NOTIFY routeChanged)
    Q_PROPERTY(bool hasOpenedNote READ hasOpenedNote NOTIFY openedNoteChanged)
    Q_PROPERTY(QString openedNoteId READ openedNoteId NOTIFY openedNoteChanged)
    Q_PROPERTY(QString openedNoteTitle READ openedNoteTitle NOTIFY openedNoteChanged)
    Q_PROPERTY(QString openedNoteDate READ openedNoteDate NOTIFY openedNoteChanged)
    Q_PROPERTY(bool sidebarVisible READ sidebarVisible NOTIFY sidebarVisibleChanged)
    Q_PROPERTY(bool pillVisible READ pillVisible NOTIFY pillVisibleChanged)
    Q_PROPERTY(QString pillTitle READ pillTitle NOTIFY pillTitleChanged)
    Q_PROPERTY(bool pillPaused READ pillPaused NOTIFY routeChanged)
    Q_PROPERTY(bool showSearch READ showSearch WRITE setShowSearch NOTIFY showSearchChanged)
    Q_PROPERTY(bool showMeNamePrompt READ showMeNamePrompt WRITE setShowMeNamePrompt NOTIFY showMeNamePromptChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
public:
    // Named apart from Nav's cases: QML shares one scope for both enums.
    enum class Page { dashboard, liveNote, openedNote, settingsScreen, askAIHome };
    Q_ENUM(Page)
    // The dashboard's search and New note; a note page's back button and
    // header, which the page scrolls under; nothing over settings and Ask AI.
    enum class TopBar { noTopBar, dashboardTools, noteHeader };
    Q_ENUM(TopBar)
    // NavSelection::Kind, for QML.
    enum class Nav { allNotes, starred, askAI, trash, settings, folder, person };
    Q_ENUM(Nav)

    struct OpenedNote
    {
        ReferenceSample::Note note;
        QString date;
    };

    ReferenceMainViewModel(MockRecordingSurface &recording, ReferenceNotesStore &notes,
                           MockDownloadProgress &download, MockParticipantsDirectory &participants,
                           UserNameStore &userName, KeyboardShortcutStore &shortcuts, MessageBus &bus,
                           ToastState &toasts, QObject *parent = nullptr);

    // ---- Derived values ----
    bool liveNoteDocked() const;
    bool isShowingDashboard() const;
    bool isLiveDetached() const;
    bool canStartRecording() const;
    QString startRecordingDisabledReason() const;
    bool isStarting() const;
    Page page() const;
    static TopBar topBarFor(Page page);
    TopBar topBar() const { return topBarFor(page()); }

    // ---- Navigation ----
    const NavSelection &navSelection() const { return m_nav; }
    void setNavSelection(const NavSelection &selection);
    Nav navKind() const { return Nav(int(m_nav.kind)); }
    QString navFolderId() const;
    QString navPerson() const { return m_nav.person; }
    const std::optional<OpenedNote> &openedNote() const { return m_opened; }
    bool hasOpenedNote() const { return m_opened.has_value(); }
    QString openedNoteId() const;
    QString openedNoteTitle() const { return m_opened ? m_opened->note.title : QString(); }
    QString openedNoteDate() const { return m_opened ? m_opened->date : QString(); }
    void openNote(const ReferenceSample::Note &note, const QString &date);
    // By identifier, with the label the page shows; an unknown id opens nothing.
    Q_INVOKABLE void openNoteById(const QString &id, const QString &date);
    Q_INVOKABLE void showFolder(const QString &folderId);
    void showFolder(const QUuid &folderId);
    Q_INVOKABLE void showPerson(const QString &name);
    Q_INVOKABLE void showSettings();
    Q_INVOKABLE void showAllNotes();
    // A fixed place (not folder or person): what the sidebar's entries pick.
    Q_INVOKABLE void select(ReferenceMainViewModel::Nav place);

    // ---- Recording ----
    Q_INVOKABLE void startNewNote();
    Q_INVOKABLE void toggleRecording();
    Q_INVOKABLE void liveBack();
    Q_INVOKABLE void liveDelete();
    Q_INVOKABLE void openedBack();
    Q_INVOKABLE void openedDelete();
    // The top bar's back button and the delete it confirms, for the note
    // page shown (live or opened); nothing on any other page.
    Q_INVOKABLE void noteBack();
    Q_INVOKABLE void noteDelete();
    // The dashboard's live row and the pill's click.
    Q_INVOKABLE void openLiveNote();
    Q_INVOKABLE void stopFromPill();
    const std::optional<QUuid> &pendingFolderId() const { return m_pendingFolderId; }
    const std::optional<QUuid> &lastSessionNoteId() const { return m_lastSessionNoteId; }
    // A finished summary becomes a saved note at the top of the list.
    void handleSummaryReady(const NoteSummary &summary);
    static ReferenceSample::Note noteFromSummary(const NoteSummary &summary, const MockRecordingSurface &recording,
                                                 const std::optional<QUuid> &pendingFolderId);

    // ---- The window ----
    bool sidebarVisible() const { return m_sidebarVisible; }
    bool pillVisible() const { return m_pillVisible; }
    QString pillTitle() const;
    bool pillPaused() const;
    bool showSearch() const { return m_showSearch; }
    void setShowSearch(bool show);
    bool showMeNamePrompt() const { return m_showMeNamePrompt; }
    void setShowMeNamePrompt(bool show);
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);

    // The view came on screen: register the commands, check the name prompt
    // and answer requests until it leaves.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    bool onScreen() const { return m_onScreen; }

signals:
    void routeChanged();
    void navChanged();
    void openedNoteChanged();
    // One note opened in place of another (from the note page itself), the page staying.
    void openedNoteReplaced();
    void sidebarVisibleChanged();
    void pillVisibleChanged();
    void pillTitleChanged();
    void showSearchChanged();
    void showMeNamePromptChanged();
    void searchQueryChanged();
    // The live session's summary was saved as this note, its people with it.
    void sessionNoteFiled(const QUuid &note);

private:
    void recordingChanged();
    void setOpened(std::optional<OpenedNote> opened);
    void setSidebarVisible(bool visible);
    void followPill();
    void request(const QString &name, const QVariantMap &userInfo);
    void checkNamePrompt();
    void summaryChanged();

    MockRecordingSurface &m_recording;
    ReferenceNotesStore &m_notes;
    MockDownloadProgress &m_download;
    MockParticipantsDirectory &m_participants;
    UserNameStore &m_userName;
    KeyboardShortcutStore &m_shortcuts;
    MessageBus &m_bus;
    ToastState &m_toasts;

    NavSelection m_nav;
    std::optional<OpenedNote> m_opened;
    std::optional<QUuid> m_pendingFolderId;
    std::optional<QUuid> m_lastSessionNoteId;
    QString m_searchQuery;
    bool m_showSearch = false;
    bool m_showMeNamePrompt = false;
    bool m_sidebarVisible = true;
    bool m_pillVisible = false;
    bool m_onScreen = false;
    // The last values seen, so a handler runs only on a change.
    bool m_wasDocked = false;
    bool m_pillCondition = false;
};

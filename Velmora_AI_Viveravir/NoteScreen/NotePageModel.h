#pragma once

#include "Design/ToastState.h"
#include "NoteData/DateFormatter.h"
#include "NoteData/Note.h"
#include "NoteData/NoteSummary.h"
#include "NoteData/NotesStore.h"
#include "NoteScreen/NotePageServices.h"
#include "NoteScreen/NoteRecordingSession.h"
#include "NoteScreen/LiveTranscriptModels.h"
#include "NoteScreen/TranscriptPanelEntries.h"
#include "NoteScreen/TranscriptRowsModel.h"
#include "Recording/AudioMeter.h"
#include "Recording/RecordingState.h"
#include "Summaries/AIHandoff.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// One preset question of the ask bar.
struct AskShortcut
{
    QString label;
    QString icon;
    QString instruction;
};

namespace AskShortcuts {
const QList<AskShortcut> &readyPresets();
const QList<AskShortcut> &livePresets();
} // namespace AskShortcuts

// The ask bar's presets for a view.
class AskShortcutsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presets belong to a note page")
public:
    enum Role { LabelRole = Qt::UserRole + 1, IconRole, InstructionRole };
    explicit AskShortcutsModel(QList<AskShortcut> presets, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<AskShortcut> &presets() const { return m_presets; }

private:
    QList<AskShortcut> m_presets;
};

// The note page's state and actions: which phase it shows for its mode
// (a stored note, or the recording session), the values every phase layout
// reads, and what the page does when the user acts on it. Derived values are
// recomputed whenever a source changes and at least once a second while the
// page is on screen; each published value signals only when it changed.
class NotePageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Sources, set once by the host.
    Q_PROPERTY(RecordingState *recordingState READ recordingState WRITE setRecordingState NOTIFY recordingStateChanged)
    Q_PROPERTY(NotesStore *notesStore READ notesStore WRITE setNotesStore NOTIFY notesStoreChanged)
    Q_PROPERTY(ToastState *toast READ toast WRITE setToast NOTIFY toastChanged)
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString noteId READ noteIdText WRITE setNoteIdText NOTIFY noteIdChanged)
    Q_PROPERTY(bool modalPresented READ modalPresented WRITE setModalPresented NOTIFY modalPresentedChanged)
    // Derived.
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY dateLabelChanged)
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY durationLabelChanged)
    Q_PROPERTY(int elapsedSeconds READ elapsedSeconds NOTIFY elapsedSecondsChanged)
    Q_PROPERTY(QString elapsedLabel READ elapsedLabel NOTIFY elapsedLabelChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool starred READ starred NOTIFY starredChanged)
    Q_PROPERTY(bool snapshotIsLive READ snapshotIsLive NOTIFY snapshotIsLiveChanged)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY hasSummaryChanged)
    Q_PROPERTY(QString summaryMarkdown READ summaryMarkdown NOTIFY summaryMarkdownChanged)
    Q_PROPERTY(QString userNotes READ userNotes NOTIFY userNotesChanged)
    Q_PROPERTY(bool transcribeDone READ transcribeDone NOTIFY transcribeDoneChanged)
    Q_PROPERTY(QString sessionDirectory READ sessionDirectory NOTIFY sessionDirectoryChanged)
    Q_PROPERTY(TranscriptRowsModel *transcriptRows READ transcriptRows CONSTANT)
    Q_PROPERTY(AudioMeter *meter READ meter NOTIFY recordingStateChanged)
    Q_PROPERTY(bool showsOptionsMenu READ showsOptionsMenu NOTIFY phaseChanged)
    // The live transcript's speaking bubbles and the name on the user's one.
    Q_PROPERTY(SpeakingIndicatorsModel *speaking READ speaking CONSTANT)
    Q_PROPERTY(QString myName READ myName WRITE setMyName NOTIFY myNameChanged)
    Q_PROPERTY(QString recordingNotesDocumentId READ recordingNotesDocumentId NOTIFY documentIdsChanged)
    // The scheduled note's calendar event.
    Q_PROPERTY(bool eventInProgress READ eventInProgress NOTIFY eventChanged)
    Q_PROPERTY(bool hasMeetingLink READ hasMeetingLink NOTIFY eventChanged)
    Q_PROPERTY(QString meetingLinkLabel READ meetingLinkLabel NOTIFY eventChanged)
    Q_PROPERTY(QString meetingProvider READ meetingProvider NOTIFY eventChanged)
    // View-local state.
    Q_PROPERTY(QString titleDraft READ titleDraft WRITE setTitleDraft NOTIFY titleDraftChanged)
    Q_PROPERTY(NoteTab activeTab READ activeTab WRITE setActiveTab NOTIFY activeTabChanged)
    Q_PROPERTY(bool focusTranscriptSearch READ focusTranscriptSearch WRITE setFocusTranscriptSearch NOTIFY focusTranscriptSearchChanged)
    // The ask bar.
    Q_PROPERTY(bool hasAskBar READ hasAskBar NOTIFY hasAskBarChanged)
    Q_PROPERTY(bool askIsLive READ askIsLive NOTIFY askIsLiveChanged)
    Q_PROPERTY(QString askPlaceholder READ askPlaceholder NOTIFY askIsLiveChanged)
    Q_PROPERTY(AskShortcutsModel *askShortcuts READ askShortcuts NOTIFY askIsLiveChanged)
    Q_PROPERTY(bool askBarExpanded READ askBarExpanded WRITE setAskBarExpanded NOTIFY askBarExpandedChanged)
    Q_PROPERTY(bool hasPendingFallback READ hasPendingFallback NOTIFY pendingFallbackChanged)
    Q_PROPERTY(QString pendingFallbackId READ pendingFallbackId NOTIFY pendingFallbackChanged)
    Q_PROPERTY(QString pendingFallbackProvider READ pendingFallbackProvider NOTIFY pendingFallbackChanged)

public:
    enum class Mode { ready, live };
    Q_ENUM(Mode)
    enum class Phase { scheduled, recording, processing, processingDetached, ready };
    Q_ENUM(Phase)
    enum class NoteTab { summary, notes, transcript };
    Q_ENUM(NoteTab)

    static QString tabRawValue(NoteTab tab);
    static std::optional<NoteTab> tabFromRawValue(const QString &raw);
    Q_INVOKABLE static QString tabLabel(NoteTab tab);
    Q_INVOKABLE static QString tabIcon(NoteTab tab);

    struct ReadySnapshot
    {
        QString title;
        QString dateLabel;
        QString durationLabel;
        NoteSummary summary;
        QString summaryMarkdown;
        QString userNotes;
        bool isLive = false;
        bool starred = false;
        QList<TranscriptPanel::Entry> transcriptEntries;
        std::optional<QString> sessionDirectory;
    };
    struct DetachedPayload
    {
        QString title;
        QString dateLabel;
        bool transcribeDone = false;
        QString userNotes;
        QList<TranscriptPanel::Entry> transcriptEntries;
    };
    struct PhaseValue
    {
        Phase kind = Phase::recording;
        std::optional<ReadySnapshot> snapshot;   // ready
        std::optional<DetachedPayload> detached; // processingDetached
    };
    struct AskContext
    {
        QString title;
        QList<TranscriptPanel::Entry> rows;
        bool isLive = false;
    };
    struct PendingFallback
    {
        QUuid id;
        QUrl url;
        AIProvider provider = AIProvider::claude;
    };

    explicit NotePageModel(QObject *parent = nullptr);
    ~NotePageModel() override;

    // For hosts and tests that bring their own session surface and services.
    void setSession(NoteRecordingSession *session);
    void setServices(NotePageServices services);
    void setDateContext(DateContext dates) { m_dates = std::move(dates); }
    // Ready mode: the note as the host handed it over.
    void setModeNote(const Sample::Note &note);

    // Derivations, recomputed on every call.
    PhaseValue computePhase() const;
    Sample::Note resolvedNote(const Sample::Note &note) const;
    QString resolvedTitle(const QString &fallback) const;
    QString liveDateLabel() const;
    QString dateLabelOf(const QDateTime &date) const;
    std::optional<QUuid> pageNoteId() const;
    QList<TranscriptPanel::Entry> transcriptEntries(const QList<Segment> &segments) const;
    QList<TranscriptPanel::Entry> liveTranscriptEntries() const;
    static QString elapsedLabelFor(int seconds);
    static QString entriesKey(const QList<Segment> &segments);
    std::optional<AskContext> askContext() const;
    const std::optional<PendingFallback> &pendingFallback() const { return m_pendingFallback; }
    std::optional<bool> starredOverride() const { return m_starredOverride; }

    RecordingState *recordingState() const { return m_recordingState; }
    void setRecordingState(RecordingState *state);
    NotesStore *notesStore() const { return m_notes; }
    void setNotesStore(NotesStore *store);
    ToastState *toast() const { return m_toast; }
    void setToast(ToastState *toast);
    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString noteIdText() const;
    void setNoteIdText(const QString &id);
    bool modalPresented() const { return m_modalPresented; }
    void setModalPresented(bool presented);

    Phase phase() const { return m_phase; }
    QString title() const { return m_title; }
    QString dateLabel() const { return m_dateLabel; }
    QString durationLabel() const { return m_durationLabel; }
    int elapsedSeconds() const { return m_elapsedSeconds; }
    QString elapsedLabel() const { return elapsedLabelFor(m_elapsedSeconds); }
    bool paused() const { return m_paused; }
    bool starred() const { return m_starred; }
    bool snapshotIsLive() const { return m_snapshotIsLive; }
    bool hasSummary() const { return m_hasSummary; }
    QString summaryMarkdown() const { return m_summaryMarkdown; }
    QString userNotes() const { return m_userNotes; }
    bool transcribeDone() const { return m_transcribeDone; }
    QString sessionDirectory() const { return m_sessionDirectory; }
    TranscriptRowsModel *transcriptRows() const { return m_rows; }
    AudioMeter *meter() const;
    bool showsOptionsMenu() const { return m_phase == Phase::ready; }
    SpeakingIndicatorsModel *speaking() const { return m_speaking; }
    QString myName() const { return m_myName; }
    void setMyName(const QString &name);
    QString recordingNotesDocumentId() const;
    bool eventInProgress() const { return m_eventInProgress; }
    bool hasMeetingLink() const { return m_meetingUrl.has_value(); }
    QString meetingLinkLabel() const;
    // "googleMeet", "zoom", "teams", or empty for another service.
    QString meetingProvider() const;
    std::optional<QUrl> meetingUrl() const { return m_meetingUrl; }
    Q_INVOKABLE void openMeetingLink();
    // The notes typed while the note is prepared or recorded live on the
    // recording itself.
    Q_INVOKABLE void setRecordingNotes(const QString &text);
    // The plain notes canvas saw its first keystroke on this page.
    Q_INVOKABLE void noteTyped();

    // For the phase bodies' own models.
    void recordUsage(const QString &event) { track(event); }
    void copyPlainText(const QString &text);

    QString titleDraft() const { return m_titleDraft; }
    void setTitleDraft(const QString &title);
    NoteTab activeTab() const { return m_activeTab; }
    void setActiveTab(NoteTab tab);
    bool focusTranscriptSearch() const { return m_focusTranscriptSearch; }
    void setFocusTranscriptSearch(bool focus);

    bool hasAskBar() const { return m_hasAskBar; }
    bool askIsLive() const { return m_askIsLive; }
    QString askPlaceholder() const;
    AskShortcutsModel *askShortcuts() const { return m_askIsLive ? m_livePresets : m_readyPresets; }
    bool askBarExpanded() const { return m_askBarExpanded; }
    void setAskBarExpanded(bool expanded);
    bool hasPendingFallback() const { return m_pendingFallback.has_value(); }
    QString pendingFallbackId() const;
    QString pendingFallbackProvider() const;

    // The page's life on screen.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void refresh();

    // Recording commands of the phase layouts.
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void pauseResume();
    Q_INVOKABLE void stopRecording();

    // Actions.
    Q_INVOKABLE void requestSummary();
    Q_INVOKABLE void copyTranscript();
    Q_INVOKABLE void toggleStar();
    Q_INVOKABLE void showRenameHint();
    Q_INVOKABLE void showCopiedToast(const QString &label);
    Q_INVOKABLE void saveTitle(const QString &text);
    Q_INVOKABLE void saveUserNotes(const QString &text);
    Q_INVOKABLE void saveSummaryMarkdown(const QString &text);
    // shortcutIndex: the preset of the current list, or -1 for typed text.
    Q_INVOKABLE void submitAskAI(const QString &instruction, const QString &providerRaw, int shortcutIndex);
    Q_INVOKABLE void trackAskAIOpened();
    Q_INVOKABLE void trackAskAIProviderChanged(const QString &providerRaw);
    Q_INVOKABLE void confirmFallback();
    Q_INVOKABLE void dismissFallback();
    Q_INVOKABLE void back() { emit backRequested(); }
    Q_INVOKABLE void deleteNote() { emit deleteRequested(); }

    // A key press of the page's window (Qt key and modifiers); true when the
    // page took it.
    Q_INVOKABLE bool handleKey(int key, int modifiers, bool textInputFocused);

    // How far the up and down arrows scroll.
    static constexpr double keyboardScrollStep = 120;

signals:
    void recordingStateChanged();
    void notesStoreChanged();
    void toastChanged();
    // A title, notes or summary edit did not reach the database or note.json.
    void saveFailed(const QString &reason);
    void modeChanged();
    void noteIdChanged();
    void modalPresentedChanged();
    void phaseChanged();
    void titleChanged();
    void dateLabelChanged();
    void durationLabelChanged();
    void elapsedSecondsChanged();
    void elapsedLabelChanged();
    void pausedChanged();
    void starredChanged();
    void snapshotIsLiveChanged();
    void hasSummaryChanged();
    void summaryMarkdownChanged();
    void userNotesChanged();
    void transcribeDoneChanged();
    void sessionDirectoryChanged();
    void titleDraftChanged();
    void activeTabChanged();
    void focusTranscriptSearchChanged();
    void hasAskBarChanged();
    void askIsLiveChanged();
    void askBarExpandedChanged();
    void pendingFallbackChanged();
    void myNameChanged();
    // The note the editors' documents belong to changed.
    void documentIdsChanged();
    void eventChanged();
    // Requests to the host and the view.
    void backRequested();
    void deleteRequested();
    void scrollRequested(double delta);
    // Whether the tab change animates (the summary tab after a stop does).
    void tabMoveAnimated(bool animated);

private:
    struct Memo
    {
        std::optional<QString> key;
        QList<TranscriptPanel::Entry> entries;
    };

    void raiseToast(const QString &icon, const QString &title, std::optional<QString> subtitle = std::nullopt);
    // A failed save is logged with its reason and shown as a toast.
    void reportSave(const DataStatus &status, const QUuid &id, const QString &what);
    void track(const QString &event, const QVariantMap &properties = {});
    QDateTime now() const;
    void onStatusChanged();
    void seedTitleDraft();
    void connectSources();
    std::optional<Sample::Note> modeNote() const;
    QList<Segment> currentSegments() const;

    QPointer<RecordingState> m_recordingState;
    std::unique_ptr<RecordingStateSession> m_ownSession;
    QPointer<NoteRecordingSession> m_session;
    QPointer<NotesStore> m_notes;
    QPointer<ToastState> m_toast;
    NotePageServices m_services;
    DateContext m_dates = DateContext::current();
    Mode m_mode = Mode::live;
    QUuid m_noteId;
    std::optional<Sample::Note> m_modeNote;
    bool m_modalPresented = false;
    bool m_onScreen = false;
    QTimer m_tick;
    QMetaObject::Connection m_storeConnection;
    QList<QMetaObject::Connection> m_sessionConnections;
    std::optional<RecordingState::Status> m_lastStatus;

    // View-local state.
    QString m_titleDraft;
    std::optional<bool> m_starredOverride;
    NoteTab m_activeTab = NoteTab::summary;
    bool m_focusTranscriptSearch = false;
    bool m_askBarExpanded = false;
    std::optional<PendingFallback> m_pendingFallback;
    mutable Memo m_memo;

    // Published derived values.
    Phase m_phase = Phase::recording;
    QString m_title;
    QString m_dateLabel;
    QString m_durationLabel;
    int m_elapsedSeconds = 0;
    bool m_paused = false;
    bool m_starred = false;
    bool m_snapshotIsLive = false;
    bool m_hasSummary = false;
    QString m_summaryMarkdown;
    QString m_userNotes;
    bool m_transcribeDone = false;
    QString m_sessionDirectory;
    bool m_hasAskBar = false;
    bool m_askIsLive = false;
    TranscriptRowsModel *m_rows = nullptr;
    AskShortcutsModel *m_readyPresets = nullptr;
    AskShortcutsModel *m_livePresets = nullptr;
    SpeakingIndicatorsModel *m_speaking = nullptr;
    QString m_myName;
    std::optional<QUuid> m_documentNoteId;
    bool m_trackedTyping = false;
    bool m_eventInProgress = false;
    std::optional<QUrl> m_meetingUrl;
};

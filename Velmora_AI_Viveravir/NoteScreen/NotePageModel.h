#pragma once

#include "Design/AnimationStep.h"
#include "Design/StepAlignedCall.h"
#include "Design/ToastState.h"
#include "NoteData/DateFormatter.h"
#include "NoteData/Note.h"
#include "NoteData/NoteSummary.h"
#include "NoteData/NotesStore.h"
#include "NoteData/ParticipantsDirectory.h"
#include "NoteScreen/AskBarModel.h"
#include "NoteScreen/NoteEdits.h"
#include "NoteScreen/NotePageServices.h"
#include "NoteScreen/NotePhase.h"
#include "NoteScreen/NoteRecordingSession.h"
#include "NoteScreen/LiveTranscriptModels.h"
#include "NoteScreen/TranscriptPanelEntries.h"
#include "NoteScreen/TranscriptRowsModel.h"
#include "Recording/AudioMeter.h"
#include "Recording/RecordingState.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// The note page's state and actions: which phase it shows for its mode
// (a stored note, or the recording session), the values every phase layout
// reads, and what the page does when the user acts on it. The phase is
// computed (NotePhase) whenever a source changes and at least once a second
// while the page is on screen, and every published value is read off that
// one result; each signals only when it changed. The ask bar and the saves
// are objects of their own.
class NotePageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Mode and Phase share the key "ready": QML reaches them only by their
    // enum's name (NotePageModel.Phase.ready), so neither overwrites the other.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    // Sources, set once by the host.
    Q_PROPERTY(RecordingState *recordingState READ recordingState WRITE setRecordingState NOTIFY recordingStateChanged)
    Q_PROPERTY(NotesStore *notesStore READ notesStore WRITE setNotesStore NOTIFY notesStoreChanged)
    Q_PROPERTY(ToastState *toast READ toast WRITE setToast NOTIFY toastChanged)
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString noteId READ noteIdText WRITE setNoteIdText NOTIFY noteIdChanged)
    Q_PROPERTY(bool modalPresented READ modalPresented WRITE setModalPresented NOTIFY modalPresentedChanged)
    // The step the page's animations move on, set by the view that has one:
    // while it runs, the clock's tick and the session's new words are
    // published at its next beat, in the frame it draws anyway.
    Q_PROPERTY(AnimationStep *step READ step WRITE setStep NOTIFY stepChanged)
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
    // Why the live session's recording is incomplete; empty when it is not.
    Q_PROPERTY(QString recordingError READ recordingError NOTIFY recordingErrorChanged)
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
    // The people of the note (or of the recording in progress), and the
    // one-time card asking what to call the user.
    Q_PROPERTY(ParticipantsDirectory *participants READ participants WRITE setParticipants NOTIFY participantsChanged)
    Q_PROPERTY(QString participantsNoteId READ participantsNoteId NOTIFY documentIdsChanged)
    Q_PROPERTY(bool showsNamePrompt READ showsNamePrompt NOTIFY showsNamePromptChanged)
    // The ask bar and the title, notes and summary saves.
    Q_PROPERTY(AskBarModel *askBar READ askBar CONSTANT)
    Q_PROPERTY(NoteEdits *edits READ edits CONSTANT)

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

    using ReadySnapshot = NotePhase::ReadySnapshot;
    using DetachedPayload = NotePhase::DetachedPayload;
    using AskContext = AskBarModel::Context;
    static Phase phaseOf(NotePhase::Kind kind);

    explicit NotePageModel(QObject *parent = nullptr);
    ~NotePageModel() override;

    // For hosts and tests that bring their own session surface and services.
    void setSession(NoteRecordingSession *session);
    void setServices(NotePageServices services);
    void setDateContext(DateContext dates) { m_dates = std::move(dates); }
    // Ready mode: the note as the host handed it over.
    void setModeNote(const Sample::Note &note);

    // Derivations, recomputed on every call.
    NotePhase computePhase() const;
    Sample::Note resolvedNote(const Sample::Note &note) const;
    QString resolvedTitle(const QString &fallback) const;
    QString liveDateLabel() const;
    std::optional<QUuid> pageNoteId() const;
    QList<TranscriptPanel::Entry> transcriptEntries(const QList<Segment> &segments) const;
    QList<TranscriptPanel::Entry> liveTranscriptEntries() const;
    static QString elapsedLabelFor(int seconds);
    // What the ask bar asks about, from the phase the page shows.
    std::optional<AskContext> askContext(const NotePhase &phase) const;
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
    AnimationStep *step() const { return m_stepRefresh.step(); }
    void setStep(AnimationStep *step);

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
    QString recordingError() const { return m_recordingError; }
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

    ParticipantsDirectory *participants() const { return m_participants; }
    void setParticipants(ParticipantsDirectory *participants);
    // The page's note, or "" for the recording's people before its note exists.
    QString participantsNoteId() const;
    bool showsNamePrompt() const { return m_showsNamePrompt; }
    // The name card answered or dismissed it: hidden until the next page.
    Q_INVOKABLE void namePromptDone();

    AskBarModel *askBar() const { return m_askBar; }
    NoteEdits *edits() const { return m_edits; }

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
    void modeChanged();
    // The page is about to show another note, or none, or to go: what is
    // typed into the one it shows goes to that note now.
    void noteLeaving();
    void noteIdChanged();
    void modalPresentedChanged();
    void stepChanged();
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
    void recordingErrorChanged();
    void titleDraftChanged();
    void activeTabChanged();
    void focusTranscriptSearchChanged();
    void myNameChanged();
    void participantsChanged();
    void showsNamePromptChanged();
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
    void raiseToast(const QString &icon, const QString &title, std::optional<QString> subtitle = std::nullopt);
    AskBarModel::Services askServices();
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
    QPointer<ParticipantsDirectory> m_participants;
    bool m_showsNamePrompt = false;
    NotePageServices m_services;
    DateContext m_dates = DateContext::current();
    Mode m_mode = Mode::live;
    QUuid m_noteId;
    std::optional<Sample::Note> m_modeNote;
    bool m_modalPresented = false;
    bool m_onScreen = false;
    QTimer m_tick;
    StepAlignedCall m_stepRefresh;
    QMetaObject::Connection m_storeConnection;
    QList<QMetaObject::Connection> m_sessionConnections;
    std::optional<RecordingState::Status> m_lastStatus;

    // View-local state.
    QString m_titleDraft;
    std::optional<bool> m_starredOverride;
    NoteTab m_activeTab = NoteTab::summary;
    bool m_focusTranscriptSearch = false;
    mutable TranscriptEntriesMemo m_memo;

    // Published derived values.
    Phase m_phase = Phase::recording;
    // The phase of the last refresh, which handleKey reads.
    NotePhase m_current;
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
    QString m_recordingError;
    TranscriptRowsModel *m_rows = nullptr;
    AskBarModel *m_askBar = nullptr;
    NoteEdits *m_edits = nullptr;
    SpeakingIndicatorsModel *m_speaking = nullptr;
    QString m_myName;
    std::optional<QUuid> m_documentNoteId;
    bool m_trackedTyping = false;
    bool m_eventInProgress = false;
    std::optional<QUrl> m_meetingUrl;
};

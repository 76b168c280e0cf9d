#pragma once

#include "Design/ThemeMotion.h"
#include "Foundation/DelayScheduler.h"
#include "NoteData/NoteSummary.h"
#include "NoteData/Participant.h"
#include "NoteScreen/LiveTranscriptModels.h"
#include "NoteScreen/TranscriptRowsModel.h"
#include "Recording/RecordingSurface.h"
#include "States/FolderStore.h"
#include "States/SampleNotes.h"

#include <QColor>

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class MockRecordingSurface;
class ReferenceNotesStore;
class MockParticipantsDirectory;
class ToastState;
class UserNameStore;
Q_MOC_INCLUDE("Mocks/MockRecordingSurface.h")

// What the reference note page knows and does: a saved note (a copy taken
// when the page opens, with the date label the list showed it under) or the
// live session of the mock recording. The phase, the finished note's values
// and the rows are derived again whenever the recording or the page's own
// edits change; the actions reach the mock stores and the clipboard and
// report through the window's toast.
class NotePageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reference window opens note pages")
    // Mode and Phase share the name "ready": QML reaches them only scoped.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool isLive READ isLive NOTIFY modeChanged)
    Q_PROPERTY(QString noteId READ noteIdText NOTIFY modeChanged)
    Q_PROPERTY(QString titleDraft READ titleDraft WRITE setTitleDraft NOTIFY titleDraftChanged)
    // The title the page shows: the draft when it holds more than blanks,
    // else the finished note's title (or, recording, the live draft).
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY dateLabelChanged)
    Q_PROPERTY(QString dateDetailLine READ dateDetailLine NOTIFY dateLabelChanged)
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY durationLabelChanged)
    Q_PROPERTY(QString userNotes READ userNotes WRITE setUserNotes NOTIFY userNotesChanged)
    Q_PROPERTY(bool starred READ starred NOTIFY starredChanged)
    Q_PROPERTY(QVariantList summarySections READ summarySections NOTIFY summaryChanged)
    Q_PROPERTY(QString elapsedLabel READ elapsedLabel NOTIFY elapsedLabelChanged)
    Q_PROPERTY(bool scheduled READ scheduled NOTIFY recordingStatusChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY recordingStatusChanged)
    // The waveform's bars take a float list; a QVariantList does not reach them.
    Q_PROPERTY(QList<float> levels READ levels NOTIFY levelsChanged)
    Q_PROPERTY(TranscriptRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(SpeakingIndicatorsModel *speaking READ speaking CONSTANT)
    // The first side speaking now (the other side first when both do).
    Q_PROPERTY(QString speakerName READ speakerName NOTIFY speakerChanged)
    Q_PROPERTY(bool speakerIsMe READ speakerIsMe NOTIFY speakerChanged)
    // The tab the phase body shows, in NotePageModel.NoteTab's order.
    Q_PROPERTY(int activeTab READ activeTab WRITE setActiveTab NOTIFY activeTabChanged)
    // How the last change of activeTab moves (the indicator and the content).
    // Announced before the tab itself, so a binding on it is current when
    // the tab's own change starts an animation.
    Q_PROPERTY(TabMotion tabMotion READ tabMotion NOTIFY tabMotionChanged)
    // The processing title: the draft as typed, "Untitled meeting" when empty.
    Q_PROPERTY(QString processingTitle READ processingTitle NOTIFY titleDraftChanged)
    // The passage every summary bullet's loupe offers.
    Q_PROPERTY(QString transcriptSnippet READ transcriptSnippet NOTIFY summaryChanged)
    // The saved note's folder, for the folder chip; empty fields without one.
    Q_PROPERTY(QString folderId READ folderId NOTIFY folderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderChanged)
    Q_PROPERTY(QString folderColorHex READ folderColorHex NOTIFY folderChanged)
    Q_PROPERTY(QString folderSymbol READ folderSymbol NOTIFY folderChanged)
    Q_PROPERTY(QString folderEmoji READ folderEmoji NOTIFY folderChanged)
    // The folder's colour, or transparent when an emoji stands for it.
    Q_PROPERTY(QColor folderTint READ folderTint NOTIFY folderChanged)
public:
    enum class Mode { ready, live };
    Q_ENUM(Mode)
    // No scheduled phase: a prepared session shows the recording phase.
    enum class Phase { recording, processing, ready };
    Q_ENUM(Phase)
    // A tab picked by the user moves with the tab animation; the page's own
    // switch to the summary (stopped, re-summarised) eases in and out over
    // 0.2 s; the others (on screen, recording again) do not move.
    enum class TabMotion { none, tap, easeInOut };
    Q_ENUM(TabMotion)

    struct ReadySnapshot
    {
        QString title;
        QString dateLabel;
        std::optional<QString> time;
        QString durationLabel;
        NoteSummary summary;
        QString userNotes;
        bool isLive = false;
        bool starred = false;
        QList<TranscriptPanel::Entry> transcriptEntries;
    };

    struct Dependencies
    {
        MockRecordingSurface *recording = nullptr;
        ReferenceNotesStore *notes = nullptr;
        MockParticipantsDirectory *participants = nullptr;
        ToastState *toasts = nullptr;
        const UserNameStore *userName = nullptr;       // the speaking row's "me" name; "Me" when none
        DelayScheduler *scheduler = nullptr;           // the main thread's timers when none
        std::function<QDateTime()> now;                // the system clock when empty
        std::function<void(const QString &)> copy;     // the clipboard when empty
        const FolderStore *folders = nullptr;          // no folder chip face when none
    };

    enum Tab { summaryTab, notesTab, transcriptTab };
    // The tab a page shows when it comes on screen.
    static int openingTab(Mode mode, RecordingState::Status status);
    // The tab after the recording's status changes to `status`.
    static int tabAfterStatus(RecordingState::Status status, int tab);
    // The canned passage the loupe offers when the note has no transcript.
    static const QString &cannedSnippet();
    // The first five rows' texts joined by spaces, trimmed; else the canned one.
    static QString transcriptSnippet(const QList<TranscriptPanel::Entry> &entries);

    // The notes a saved note without notes of its own shows.
    static const QString &cannedUserNotes();

    NotePageController(Dependencies deps, QObject *parent = nullptr);
    ~NotePageController() override;

    // A page for another note or mode starts afresh: no draft, no star override.
    void openReady(const ReferenceSample::Note &note, const QString &dateLabel);
    void openLive();

    Mode mode() const { return m_mode; }
    bool isLive() const { return m_mode == Mode::live; }
    // The note shown: the opened one, or the one the live session was saved
    // as once its summary is in; none before.
    std::optional<QUuid> noteId() const;
    // The live session shown was saved as `note`.
    void liveSessionFiled(const QUuid &note);
    QString noteIdText() const;
    Phase phase() const { return m_phase; }
    // Present in the ready phase.
    const std::optional<ReadySnapshot> &snapshot() const { return m_snapshot; }

    QString titleDraft() const { return m_titleDraft; }
    void setTitleDraft(const QString &draft);
    QString displayTitle(const QString &fallback) const;
    QString title() const;
    QString dateLabel() const;
    QString dateDetailLine() const;
    QString durationLabel() const;
    QString userNotes() const;
    void setUserNotes(const QString &notes);
    bool starred() const;
    QVariantList summarySections() const;
    QString elapsedLabel() const;
    bool scheduled() const;
    bool paused() const;
    QList<float> levels() const;
    TranscriptRowsModel *rows() { return &m_rows; }
    SpeakingIndicatorsModel *speaking() { return &m_speaking; }
    QString speakerName() const { return m_speaking.count() ? m_speaking.rows().first().name : QString(); }
    bool speakerIsMe() const { return m_speaking.count() && m_speaking.rows().first().isMe; }
    int activeTab() const { return m_activeTab; }
    // The user's pick.
    void setActiveTab(int tab) { changeTab(tab, TabMotion::tap); }
    TabMotion tabMotion() const { return m_tabMotion; }
    // The timing of a tab change: the tab spring for a pick, a 0.2 s ease in
    // and out for the page's own, none (a jump) otherwise or with reduced motion.
    Q_INVOKABLE static ThemeMotion tabTransition(NotePageController::TabMotion motion, bool reduceMotion);
    // A template was picked: the summary comes forward.
    Q_INVOKABLE void showSummaryTab() { changeTab(summaryTab, TabMotion::easeInOut); }
    QString processingTitle() const;
    QString transcriptSnippet() const;
    std::optional<Folder> currentFolder() const;
    QString folderId() const;
    QString folderName() const;
    QString folderColorHex() const;
    QString folderSymbol() const;
    QString folderEmoji() const;
    QColor folderTint() const;

    static int elapsedSeconds(const std::optional<QDateTime> &startedAt, const QDateTime &at);
    // "mm:ss" under an hour, "h:mm:ss" from an hour on.
    static QString elapsedLabel(int seconds);
    static QString summaryMarkdown(const NoteSummary &summary);
    // "[mm:ss] You: text" / "[mm:ss] Others: text", one line each, no final line feed.
    static QString transcriptText(const QList<TranscriptPanel::Entry> &entries);

    // ---- Actions ----
    Q_INVOKABLE void prefillTitleDraft();
    // The page came on screen: the prefill, then the opening tab.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void commitTitle(const QString &title);
    Q_INVOKABLE void showRenameHint();
    Q_INVOKABLE void toggleStar();
    // The ready phase's summary; nothing before there is one.
    Q_INVOKABLE void copySummaryAsMarkdown();
    Q_INVOKABLE void copyTranscript();
    Q_INVOKABLE void revealAudio();
    Q_INVOKABLE void requestSummary();
    // An empty id takes the note out of its folder.
    Q_INVOKABLE void moveNote(const QString &folderId);
    Participant shareCurrentUser() const;
    QList<Participant> shareParticipants() const;
    // The recording's actions, for the record controls.
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void stopRecording();

signals:
    void modeChanged();
    void phaseChanged();
    void titleDraftChanged();
    void titleChanged();
    void dateLabelChanged();
    void durationLabelChanged();
    void userNotesChanged();
    void starredChanged();
    void summaryChanged();
    void elapsedLabelChanged();
    void recordingStatusChanged();
    void levelsChanged();
    void speakerChanged();
    void tabMotionChanged();
    void activeTabChanged();
    void folderChanged();

private:
    void changeTab(int tab, TabMotion motion);
    QDateTime now() const;
    void refresh();
    Phase computePhase() const;
    ReadySnapshot savedSnapshot(const ReferenceSample::Note &note, const QString &date) const;
    ReadySnapshot liveSnapshot(const NoteSummary &summary) const;
    QString storedUserNotes(const QUuid &id) const;
    bool currentStar() const;
    void toast(const QString &icon, const QString &title, std::optional<QString> subtitle = std::nullopt);
    void copy(const QString &text);
    void scheduleTick();
    void cancelTick();

    Dependencies m_deps;
    Mode m_mode = Mode::live;
    std::optional<ReferenceSample::Note> m_note;
    // What the live session shown was saved as.
    std::optional<QUuid> m_filedLive;
    QString m_noteDate;
    QString m_titleDraft;
    std::optional<bool> m_starredOverride;
    Phase m_phase = Phase::recording;
    std::optional<ReadySnapshot> m_snapshot;
    QString m_elapsedLabel;
    TranscriptRowsModel m_rows;
    SpeakingIndicatorsModel m_speaking;
    std::unique_ptr<ScheduledCall> m_tick;
    int m_activeTab = notesTab;
    TabMotion m_tabMotion = TabMotion::none;
    RecordingState::Status m_lastStatus = RecordingState::Status::idle;
    // Once the page has written a saved note's notes, the store alone says
    // what they are: an emptied text stays empty.
    bool m_notesWritten = false;
};

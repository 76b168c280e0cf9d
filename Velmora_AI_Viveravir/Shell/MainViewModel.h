#pragma once

#include "NoteData/CalendarLink.h"
#include "NoteData/DataResult.h"
#include "NoteData/Note.h"
#include "Recording/RecordingState.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class ActionsMenuModel;
Q_MOC_INCLUDE("Shortcuts/ActionsMenuModel.h")
class AppNotificationEvent;
class AppUpdater;
class DesignTimerFactory;
class CalendarEvents;
class KeyboardShortcutStore;
class MeetingReminderScheduler;
class MessageBus;
class NoteHandoff;
class NotesStore;
class NotificationSettingsState;
class ParticipantsStore;
class ToastState;
Q_MOC_INCLUDE("Design/ToastState.h")
class UpdateNotificationState;
class WhatsNewState;

// The root of the main window once the gates are passed: which page fills
// the window (the live note, an opened note, settings or the dashboard),
// what floats over it, the four in-process requests and the window's three
// shortcuts. A finished recording's note reaches it from the hand-off
// service; it owns no long-lived object, every store comes from the
// application.
class MainViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the main view's model")
    // Both enumerations have a "settings": QML names them by their scope.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(Page page READ page NOTIFY pageChanged)
    Q_PROPERTY(Destination destination READ destination NOTIFY destinationChanged)
    Q_PROPERTY(QString settingsInitialTab READ settingsInitialTab NOTIFY settingsInitialTabChanged)
    Q_PROPERTY(bool isShowingLiveNote READ isShowingLiveNote NOTIFY isShowingLiveNoteChanged)
    Q_PROPERTY(bool showsDetachedPill READ showsDetachedPill NOTIFY showsDetachedPillChanged)
    Q_PROPERTY(bool isOnDashboard READ isOnDashboard NOTIFY isOnDashboardChanged)
    Q_PROPERTY(bool showsUpdateNotice READ showsUpdateNotice NOTIFY showsUpdateNoticeChanged)
    Q_PROPERTY(QString liveNoteTitle READ liveNoteTitle NOTIFY liveNoteTitleChanged)
    Q_PROPERTY(bool livePaused READ livePaused NOTIFY livePausedChanged)
    Q_PROPERTY(bool recordEnabled READ recordEnabled NOTIFY recordEnabledChanged)
    Q_PROPERTY(QString newNoteBlockReason READ newNoteBlockReason NOTIFY newNoteBlockReasonChanged)
    Q_PROPERTY(bool modalPresented READ modalPresented NOTIFY modalPresentedChanged)
    Q_PROPERTY(bool hasOpenedNote READ hasOpenedNote NOTIFY hasOpenedNoteChanged)
    Q_PROPERTY(QString openedNoteTitle READ openedNoteTitle NOTIFY openedNoteTitleChanged)
    Q_PROPERTY(QString openedNoteDate READ openedNoteDate NOTIFY openedNoteDateChanged)
    Q_PROPERTY(QString openedNoteId READ openedNoteId NOTIFY openedNoteIdChanged)
    Q_PROPERTY(bool hasPendingDelete READ hasPendingDelete NOTIFY hasPendingDeleteChanged)
    Q_PROPERTY(QString deleteDialogTitle READ deleteDialogTitle NOTIFY deleteDialogTitleChanged)
    Q_PROPERTY(QString deleteDialogMessage READ deleteDialogMessage CONSTANT)
    Q_PROPERTY(bool showGlobalSearch READ showGlobalSearch WRITE setShowGlobalSearch NOTIFY showGlobalSearchChanged)
    Q_PROPERTY(QString globalSearchEntryPoint READ globalSearchEntryPoint NOTIFY globalSearchEntryPointChanged)
    Q_PROPERTY(bool showSendFeedback READ showSendFeedback WRITE setShowSendFeedback NOTIFY showSendFeedbackChanged)
    // The feedback form's presets; "" when none.
    Q_PROPERTY(QString feedbackPrefillKind READ feedbackPrefillKindText NOTIFY feedbackPrefillChanged)
    Q_PROPERTY(QString feedbackPrefillBody READ feedbackPrefillBodyText NOTIFY feedbackPrefillChanged)
    Q_PROPERTY(ToastState *toast READ toast CONSTANT)
    // The window's "Actions" menu (F10) and the shortcuts of its entries.
    Q_PROPERTY(ActionsMenuModel *actionsMenu READ actionsMenu CONSTANT)

public:
    enum class Destination { allNotes, settings };
    Q_ENUM(Destination)
    // The pages in order of precedence.
    enum class Page { liveNote, openedNote, settings, dashboard };
    Q_ENUM(Page)
    using Status = RecordingState::Status;

    // A stored note open over the dashboard; equal when the notes' identifiers are.
    struct OpenedNote
    {
        Sample::Note note;
        QString date;
        friend bool operator==(const OpenedNote &a, const OpenedNote &b) { return a.note.id == b.note.id; }
    };

    struct Services
    {
        RecordingState &recording;
        NoteHandoff &handoff;
        NotesStore &notesStore;
        ParticipantsStore &participantsStore;
        NotificationSettingsState &notificationSettings;
        MeetingReminderScheduler &meetingReminder;
        CalendarEvents &calendar;
        UpdateNotificationState &updateNotice;
        KeyboardShortcutStore &shortcuts;
        MessageBus &bus;
        AppUpdater *updater = nullptr;
        WhatsNewState *whatsNew = nullptr;
        std::function<bool()> transcriptionReady;
        // Resumes the model downloads unless they are complete or paused.
        std::function<void()> resumeDownloads;
        std::function<void(const QString &, const QVariantMap &)> track;
        std::function<void(const AppNotificationEvent &)> postNotification;
        // Defaults to the notes store's own deletion.
        std::function<DataStatus(const QUuid &)> deleteNote;
        std::function<QDateTime()> clock;
        DesignTimerFactory *toastTimers = nullptr;
    };

    explicit MainViewModel(Services services, QObject *parent = nullptr);
    ~MainViewModel() override;

    // Derived values.
    Page page() const;
    Destination destination() const { return m_destination; }
    QString settingsInitialTab() const { return m_settingsInitialTab.value_or(QString()); }
    bool isShowingLiveNote() const;
    bool showsDetachedPill() const;
    bool isOnDashboard() const;
    bool showsUpdateNotice() const;
    QString liveNoteTitle() const;
    bool livePaused() const;
    bool recordEnabled() const;
    QString newNoteBlockReason() const;
    static QString newNoteBlockReason(Status status, bool transcriptionReady);

    // The rules behind the derived values.
    static bool showsLiveNote(Status status, bool resumingFromScheduled, bool browsingDuringRecording);
    static Page pageFor(bool showingLiveNote, bool hasOpenedNote, Destination destination);
    static bool showsDetachedPill(Status status, bool showingLiveNote);
    static bool recordEnabled(Status status);
    // Whether the live note's back button browses away (something is still
    // to come) rather than ending the session.
    static bool browsesOnBack(Status status, RecordingState::SummarizationPhase::Kind phase);
    bool modalPresented() const;
    bool hasOpenedNote() const { return m_openedNote.has_value(); }
    const std::optional<OpenedNote> &openedNote() const { return m_openedNote; }
    QString openedNoteTitle() const { return m_openedNote ? m_openedNote->note.title : QString(); }
    QString openedNoteDate() const { return m_openedNote ? m_openedNote->date : QString(); }
    QString openedNoteId() const { return m_openedNote ? uuidText(m_openedNote->note.id) : QString(); }
    bool hasPendingDelete() const { return m_pendingOpenedDelete.has_value(); }
    QString deleteDialogTitle() const;
    static QString deleteDialogMessage();
    bool showGlobalSearch() const { return m_showGlobalSearch; }
    void setShowGlobalSearch(bool shown);
    QString globalSearchEntryPoint() const { return m_globalSearchEntryPoint; }
    bool showSendFeedback() const { return m_showSendFeedback; }
    void setShowSendFeedback(bool shown);
    std::optional<QString> feedbackPrefillKind() const { return m_feedbackPrefillKind; }
    std::optional<QString> feedbackPrefillBody() const { return m_feedbackPrefillBody; }
    QString feedbackPrefillKindText() const { return m_feedbackPrefillKind.value_or(QString()); }
    QString feedbackPrefillBodyText() const { return m_feedbackPrefillBody.value_or(QString()); }
    std::optional<QUuid> lastSessionNoteId() const { return m_lastSessionNoteId; }
    bool browsingDuringRecording() const { return m_browsingDuringRecording; }
    ToastState *toast() const { return m_toast; }
    ActionsMenuModel *actionsMenu() const { return m_actionsMenu; }

    // Coming on screen (each time) and going away.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear() { m_onScreen = false; }
    void registerShortcuts();

    // Actions.
    Q_INVOKABLE void openSearch(const QString &entryPoint);
    Q_INVOKABLE void startNewNote();
    Q_INVOKABLE void toggleRecording();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openSettings(const QString &tab);
    // The window's Settings command (Ctrl+,): Settings from any page, a
    // recording going on in the pill.
    Q_INVOKABLE void showSettings();
    Q_INVOKABLE void backToDashboard();
    void openNote(const QVariantMap &userInfo);
    Q_INVOKABLE void openCalendarEvent(const QVariantMap &userInfo);
    void openCalendarEventNote(const CalendarLink::CalendarEvent &event);
    void selectDashboardNote(const Sample::Note &note, const QString &date);
    Q_INVOKABLE void selectDashboardNote(const QString &noteId, const QString &date);
    void openSearchResult(const Sample::Note &note);
    // A palette row chosen by its note's identifier; an unknown one opens nothing.
    Q_INVOKABLE void openSearchResult(const QString &noteId);
    Q_INVOKABLE void showLiveNote();
    Q_INVOKABLE void stopFromPill();
    Q_INVOKABLE void liveNoteBack();
    Q_INVOKABLE void deleteLiveNote();
    Q_INVOKABLE void closeOpenedNote();
    Q_INVOKABLE void requestOpenedDelete();
    Q_INVOKABLE void cancelOpenedDelete();
    Q_INVOKABLE void confirmOpenedDelete();
    Q_INVOKABLE void startUpdate();
    Q_INVOKABLE void dismissUpdateNotice();
    Q_INVOKABLE void openFeedbackForm();
    Q_INVOKABLE void openFeedbackForm(const QString &kind, const QString &body);
    void feedbackSent(const QString &icon, const QString &title, const std::optional<QString> &subtitle);
    // The form's toast; an empty subtitle is none.
    Q_INVOKABLE void feedbackSent(const QString &icon, const QString &title, const QString &subtitle);
    Q_INVOKABLE void closeWhatsNew();

    void calendarEventsChanged(const QList<CalendarLink::CalendarEvent> &events);

    // "duration_seconds" of "Dranivo Note Deleted": whole seconds, halves away from zero.
    static qint64 deletionDurationSeconds(const QDateTime &savedAt, const QDateTime &now);

signals:
    void pageChanged();
    void destinationChanged();
    void settingsInitialTabChanged();
    void isShowingLiveNoteChanged();
    void showsDetachedPillChanged();
    void isOnDashboardChanged();
    void showsUpdateNoticeChanged();
    void liveNoteTitleChanged();
    void livePausedChanged();
    void recordEnabledChanged();
    void newNoteBlockReasonChanged();
    void modalPresentedChanged();
    void hasOpenedNoteChanged();
    void openedNoteTitleChanged();
    void openedNoteDateChanged();
    void openedNoteIdChanged();
    void hasPendingDeleteChanged();
    void deleteDialogTitleChanged();
    void showGlobalSearchChanged();
    void globalSearchEntryPointChanged();
    void showSendFeedbackChanged();
    void feedbackPrefillChanged();

public slots:
    // Something a published value derives from may have changed: each value
    // that did announces itself.
    void changed();

private:
    // The published values as last announced.
    struct Published
    {
        Page page;
        Destination destination;
        QString settingsInitialTab;
        bool isShowingLiveNote;
        bool showsDetachedPill;
        bool isOnDashboard;
        bool showsUpdateNotice;
        QString liveNoteTitle;
        bool livePaused;
        bool recordEnabled;
        QString newNoteBlockReason;
        bool modalPresented;
        bool hasOpenedNote;
        QString openedNoteTitle;
        QString openedNoteDate;
        QString openedNoteId;
        bool hasPendingDelete;
        QString deleteDialogTitle;
        bool showGlobalSearch;
        QString globalSearchEntryPoint;
        bool showSendFeedback;
    };
    Published published() const;
    QDateTime now() const;
    void noteSaved(const QUuid &id);
    void noteSaveFailed(const QUuid &id, const QString &reason);
    void setOpenedNote(std::optional<OpenedNote> note);
    void openedNoteChanged();
    void handleMessage(const QString &name, const QVariantMap &userInfo);
    void recordingStatusChanged();
    void endSessionInWindow();
    void rescheduleReminders();
    void trackDeletion(const Sample::Note &note);
    void showDeleteFailure(const DataError &error);

    Services m_s;
    QPointer<NotesStore> m_notes;
    QPointer<ParticipantsStore> m_participants;
    ToastState *m_toast = nullptr;
    ActionsMenuModel *m_actionsMenu = nullptr;
    bool m_onScreen = false;
    bool m_toldOfRebuiltNotes = false;

    Destination m_destination = Destination::allNotes;
    std::optional<QString> m_settingsInitialTab;
    std::optional<OpenedNote> m_openedNote;
    bool m_showGlobalSearch = false;
    QString m_globalSearchEntryPoint = QStringLiteral("keyShortcut");
    bool m_showSendFeedback = false;
    std::optional<QString> m_feedbackPrefillKind;
    std::optional<QString> m_feedbackPrefillBody;
    std::optional<QUuid> m_lastSessionNoteId;
    std::optional<OpenedNote> m_pendingOpenedDelete;
    bool m_browsingDuringRecording = false;
    Status m_lastStatus = Status::idle;
    // The note of the session being summarised, and whether its end comes
    // from this window (its back or delete).
    std::optional<QUuid> m_endingNoteId;
    bool m_endingInWindow = false;
    int m_lastFocusRequests = 0;
    Published m_published;
};

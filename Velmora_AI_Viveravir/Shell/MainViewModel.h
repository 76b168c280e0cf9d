#pragma once

#include "NoteData/CalendarLink.h"
#include "NoteData/DataResult.h"
#include "NoteData/Note.h"
#include "Placeholders/RecordingStateInterface.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <optional>

class AppNotificationEvent;
class AppUpdater;
class DesignTimerFactory;
class MessageBus;
class NotesStore;
class NotificationSettingsState;
class ParticipantsStore;
class PlaceholderCalendarStore;
class PlaceholderMeetingReminderScheduler;
class PlaceholderShortcutStore;
class ToastState;
Q_MOC_INCLUDE("Design/ToastState.h")
class UpdateNotificationState;
class WhatsNewState;

// The root of the main window once the gates are passed: which page fills
// the window (the live note, an opened note, settings or the dashboard),
// what floats over it, the four in-process requests, the window's three
// shortcuts, and the hand-off that turns a finished recording into a stored
// note. It owns no long-lived object; every store comes from the application.
class MainViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Page page READ page NOTIFY stateChanged)
    Q_PROPERTY(QString pageName READ pageName NOTIFY stateChanged)
    Q_PROPERTY(Destination destination READ destination NOTIFY stateChanged)
    Q_PROPERTY(QString settingsInitialTab READ settingsInitialTab NOTIFY stateChanged)
    Q_PROPERTY(bool isShowingLiveNote READ isShowingLiveNote NOTIFY stateChanged)
    Q_PROPERTY(bool showsDetachedPill READ showsDetachedPill NOTIFY stateChanged)
    Q_PROPERTY(bool isOnDashboard READ isOnDashboard NOTIFY stateChanged)
    Q_PROPERTY(bool showsUpdateNotice READ showsUpdateNotice NOTIFY stateChanged)
    Q_PROPERTY(QString liveNoteTitle READ liveNoteTitle NOTIFY stateChanged)
    Q_PROPERTY(bool livePaused READ livePaused NOTIFY stateChanged)
    Q_PROPERTY(bool recordEnabled READ recordEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString newNoteBlockReason READ newNoteBlockReason NOTIFY stateChanged)
    Q_PROPERTY(bool modalPresented READ modalPresented NOTIFY stateChanged)
    Q_PROPERTY(bool hasOpenedNote READ hasOpenedNote NOTIFY stateChanged)
    Q_PROPERTY(QString openedNoteTitle READ openedNoteTitle NOTIFY stateChanged)
    Q_PROPERTY(QString openedNoteDate READ openedNoteDate NOTIFY stateChanged)
    Q_PROPERTY(bool hasPendingDelete READ hasPendingDelete NOTIFY stateChanged)
    Q_PROPERTY(QString deleteDialogTitle READ deleteDialogTitle NOTIFY stateChanged)
    Q_PROPERTY(QString deleteDialogMessage READ deleteDialogMessage CONSTANT)
    Q_PROPERTY(bool showGlobalSearch READ showGlobalSearch WRITE setShowGlobalSearch NOTIFY stateChanged)
    Q_PROPERTY(QString globalSearchEntryPoint READ globalSearchEntryPoint NOTIFY stateChanged)
    Q_PROPERTY(bool showSendFeedback READ showSendFeedback WRITE setShowSendFeedback NOTIFY stateChanged)
    Q_PROPERTY(ToastState *toast READ toast CONSTANT)

public:
    enum class Destination { allNotes, settings };
    Q_ENUM(Destination)
    // The pages in order of precedence.
    enum class Page { liveNote, openedNote, settings, dashboard };
    Q_ENUM(Page)
    using Status = RecordingStateInterface::Status;

    // A stored note open over the dashboard; equal when the notes' identifiers are.
    struct OpenedNote
    {
        Sample::Note note;
        QString date;
        friend bool operator==(const OpenedNote &a, const OpenedNote &b) { return a.note.id == b.note.id; }
    };

    struct Services
    {
        RecordingStateInterface &recording;
        NotesStore &notesStore;
        ParticipantsStore &participantsStore;
        NotificationSettingsState &notificationSettings;
        PlaceholderMeetingReminderScheduler &meetingReminder;
        PlaceholderCalendarStore &calendar;
        UpdateNotificationState &updateNotice;
        PlaceholderShortcutStore &shortcuts;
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
    // "liveNote", "openedNote", "settings" or "dashboard".
    QString pageName() const;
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
    bool modalPresented() const;
    bool hasOpenedNote() const { return m_openedNote.has_value(); }
    const std::optional<OpenedNote> &openedNote() const { return m_openedNote; }
    QString openedNoteTitle() const { return m_openedNote ? m_openedNote->note.title : QString(); }
    QString openedNoteDate() const { return m_openedNote ? m_openedNote->date : QString(); }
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
    std::optional<QUuid> lastSessionNoteId() const { return m_lastSessionNoteId; }
    bool browsingDuringRecording() const { return m_browsingDuringRecording; }
    ToastState *toast() const { return m_toast; }

    // Coming on screen (each time) and going away.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear() { m_onScreen = false; }
    void bindRecordingCallbacks();
    void registerShortcuts();

    // Actions.
    Q_INVOKABLE void openSearch(const QString &entryPoint);
    Q_INVOKABLE void startNewNote();
    Q_INVOKABLE void toggleRecording();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openSettings(const QString &tab);
    Q_INVOKABLE void backToDashboard();
    void openNote(const QVariantMap &userInfo);
    void openCalendarEvent(const QVariantMap &userInfo);
    void openCalendarEventNote(const CalendarLink::CalendarEvent &event);
    void selectDashboardNote(const Sample::Note &note, const QString &date);
    Q_INVOKABLE void selectDashboardNote(const QString &noteId, const QString &date);
    void openSearchResult(const Sample::Note &note);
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
    Q_INVOKABLE void closeWhatsNew();

    // The recording hand-off.
    QUuid makeProcessingNote();
    void storeTranscript(const QUuid &id, const QList<Segment> &segments);
    void applySummaryToNote(const QUuid &id, const NoteSummary &summary, const QString &title);
    QString participantsBlock(const std::optional<QUuid> &id);
    void calendarEventsChanged(const QList<CalendarLink::CalendarEvent> &events);

    // "duration_seconds" of "Dranivo Note Deleted": whole seconds, halves away from zero.
    static qint64 deletionDurationSeconds(const QDateTime &savedAt, const QDateTime &now);

signals:
    void stateChanged();

private:
    QDateTime now() const;
    void changed() { emit stateChanged(); }
    void setOpenedNote(std::optional<OpenedNote> note);
    void openedNoteChanged();
    void handleMessage(const QString &name, const QVariantMap &userInfo);
    void recordingStatusChanged();
    void rescheduleReminders();
    void trackDeletion(const Sample::Note &note);
    void showDeleteFailure(const DataError &error);

    Services m_s;
    QPointer<NotesStore> m_notes;
    QPointer<ParticipantsStore> m_participants;
    ToastState *m_toast = nullptr;
    bool m_onScreen = false;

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
    int m_lastFocusRequests = 0;
};

#pragma once

#include "Calendar/CalendarEvents.h"
#include "MeetingDetection/MeetingDetectionState.h"
#include "MeetingDetection/MeetingReminderScheduler.h"
#include "Shortcuts/KeyboardShortcutStore.h"
#include "Foundation/MessageBus.h"
#include "Updates/UpdateNotificationState.h"
#include "Shell/WhatsNewState.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QTemporaryDir>
#include <memory>

class DashboardHost;
class NotePageHost;
class MainViewModel;
class NoteHandoff;
class NotesListModel;
class NotesStore;
class NotificationSettingsState;
class ParticipantsIndex;
class ParticipantsStore;
class RecordingRigForQml;
class RecordingState;
class UserDefaults;
class UserNameStore;

Q_MOC_INCLUDE("Dashboard/DashboardHost.h")
Q_MOC_INCLUDE("NoteScreen/NotePageHost.h")
Q_MOC_INCLUDE("Shell/MainViewModel.h")
Q_MOC_INCLUDE("NoteData/NotesListModel.h")
Q_MOC_INCLUDE("NoteData/NotesStore.h")

// The main view's model for QML tests: real stores in a temporary folder,
// the real recording session on fake capture, and the hand-off bound, so a
// test drives the view the way the application does.
class ShellViewFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MainViewModel *viewModel READ viewModel CONSTANT)
    Q_PROPERTY(KeyboardShortcutStore *shortcuts READ shortcuts CONSTANT)
    Q_PROPERTY(NotesListModel *notes READ notes CONSTANT)
    Q_PROPERTY(UpdateNotificationState *updateNotice READ updateNotice CONSTANT)
    Q_PROPERTY(WhatsNewState *whatsNew READ whatsNew CONSTANT)
    Q_PROPERTY(DashboardHost *dashboard READ dashboard CONSTANT)
    Q_PROPERTY(NotePageHost *notePages READ notePages CONSTANT)
    Q_PROPERTY(NotesStore *notesStore READ notesStore CONSTANT)

public:
    explicit ShellViewFixture(QObject *parent = nullptr);
    ~ShellViewFixture() override;

    MainViewModel *viewModel() const { return m_view.get(); }
    KeyboardShortcutStore *shortcuts() { return &m_shortcuts; }
    NotesListModel *notes() const;
    UpdateNotificationState *updateNotice() { return &m_updateNotice; }
    WhatsNewState *whatsNew() { return m_whatsNew.get(); }
    DashboardHost *dashboard() const { return m_dashboard.get(); }
    NotePageHost *notePages() const { return m_notePages.get(); }
    NotesStore *notesStore() const { return m_notes.get(); }

    // A stored note; its identifier.
    Q_INVOKABLE QString storeNote(const QString &title, const QString &userNotes = QString());
    // The notes of a note as the database holds them.
    Q_INVOKABLE QString storedUserNotes(const QString &noteId) const;
    Q_INVOKABLE int noteCount() const;
    Q_INVOKABLE void prepareNote();
    Q_INVOKABLE void dismissSession();
    // Starts a recording; recordingStarted() turns true once it records
    // (call it until then: it lets the session's start delay pass when due).
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE bool recordingStarted();
    // The closing run of a stop has handed its transcript over.
    Q_INVOKABLE bool closingDone() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<RecordingRigForQml> m_rig;
    std::unique_ptr<RecordingState> m_recording;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<NotesStore> m_notes;
    std::unique_ptr<UserNameStore> m_userNames;
    std::unique_ptr<ParticipantsIndex> m_index;
    std::unique_ptr<ParticipantsStore> m_participants;
    std::unique_ptr<NotificationSettingsState> m_notificationSettings;
    NullCalendarEvents m_calendar;
    NullMeetingReminderScheduler m_reminders;
    UpdateNotificationState m_updateNotice;
    std::unique_ptr<WhatsNewState> m_whatsNew; // over the fixture's own preferences
    KeyboardShortcutStore m_shortcuts;
    MessageBus m_bus;
    std::unique_ptr<NoteHandoff> m_handoff;
    std::unique_ptr<MainViewModel> m_view;
    std::unique_ptr<MeetingDetectionState> m_detection;
    std::unique_ptr<DashboardHost> m_dashboard;
    std::unique_ptr<NotePageHost> m_notePages;
    bool m_modelsLoaded = false;
    int m_closings = 0;
};

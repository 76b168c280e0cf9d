#pragma once

#include "Foundation/MessageBus.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/UserNameStore.h"
#include "Onboarding/OnboardingFlow.h"
#include "Onboarding/PermissionsManager.h"
#include "Calendar/ConnectCalendarBannerModel.h"
#include "Dashboard/EmptyDashboardState.h"
#include "Dashboard/LiveRecordingClock.h"
#include "Dashboard/MeetingDetectedCardModel.h"
#include "Foundation/DelayScheduler.h"
#include "States/BackgroundDownloadLive.h"
#include "States/AppUpdateState.h"
#include "States/ComponentsRootModel.h"
#include "States/DashboardModel.h"
#include "States/DesignDebugMenuModel.h"
#include "States/DesignSystemSamples.h"
#include "States/DeveloperSwitches.h"
#include "Mocks/MockOnboarding.h"
#include "States/ReferenceFeedbackStores.h"
#include "States/FolderStore.h"
#include "States/ReferenceFloatingWindows.h"
#include "States/ReferenceMainViewModel.h"
#include "States/NotePageController.h"
#include "Mocks/MockMeetingDetections.h"
#include "Mocks/MockDownloadProgress.h"
#include "Mocks/FakeNoteSession.h"
#include "States/NoteSelectionModel.h"
#include "States/ReferenceNotesStore.h"
#include "States/ReferenceOnboardingState.h"
#include "States/ReferenceParticipantsNavigator.h"
#include "Mocks/MockParticipantsDirectory.h"
#include "Mocks/MockRecordingSurface.h"
#include "States/ReferenceUpcomingEvents.h"
#include "States/ReferenceSearchPaletteModel.h"
#include "States/ReferenceSummaries.h"
#include "Shortcuts/KeyboardShortcutStore.h"
#include "Design/ToastState.h"
#include "Shell/AppMode.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <QtQml/qqmlregistration.h>

class NotePageModel;
Q_MOC_INCLUDE("NoteScreen/NotePageModel.h")
namespace UIComponents {
class CalendarStore;
}
Q_MOC_INCLUDE("CalendarCore/CalendarStore.h")

// Everything the reference build's screens run over, made once by the
// program and handed to its root window: its own preferences file, the mock
// stores and the root's model.
class DesignMockEnvironment : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reference program makes it")
    Q_PROPERTY(ComponentsRootModel *root READ root CONSTANT)
    Q_PROPERTY(ReferenceOnboardingState *onboarding READ onboarding CONSTANT)
    Q_PROPERTY(MockMeetingDetections *meetingDetection READ meetingDetection CONSTANT)
    Q_PROPERTY(MockDownloadProgress *modelDownload READ modelDownload CONSTANT)
    Q_PROPERTY(AppMode *appMode READ appMode CONSTANT)
    Q_PROPERTY(Permissions *permissions READ permissions CONSTANT)
    // The onboarding pages of the application over the reference state.
    Q_PROPERTY(OnboardingFlow *onboardingFlow READ onboardingFlow CONSTANT)
    Q_PROPERTY(CalendarConnection *calendarConnection READ calendarConnection CONSTANT)
    // The hot key, the quick-access panel, the meeting banner and the overlay.
    Q_PROPERTY(ReferenceFloatingWindows *floatingWindows READ floatingWindows CONSTANT)
    Q_PROPERTY(ToastState *toasts READ toasts CONSTANT)
    Q_PROPERTY(ReferenceNotesStore *notesStore READ notesStore CONSTANT)
    Q_PROPERTY(FolderStore *folderStore READ folderStore CONSTANT)
    Q_PROPERTY(MockRecordingSurface *recording READ recording CONSTANT)
    // The application's note page over the mock recording.
    Q_PROPERTY(NotePageModel *notePage READ notePage CONSTANT)
    Q_PROPERTY(UserNameStore *userNameStore READ userNameStore CONSTANT)
    Q_PROPERTY(MockParticipantsDirectory *participantsStore READ participantsStore CONSTANT)
    // Where the participants views open people and notes, and the notes they list.
    Q_PROPERTY(ReferenceParticipantsNavigator *participantsNavigator READ participantsNavigator CONSTANT)
    Q_PROPERTY(AppUpdateState *appUpdate READ appUpdate CONSTANT)
    // The upcoming-events card over the preview calendar, with its folder chips.
    Q_PROPERTY(ReferenceUpcomingEvents *upcomingEvents READ upcomingEvents CONSTANT)
    // True exactly while the update state previews a what's-new layout.
    Q_PROPERTY(bool whatsNewActive READ whatsNewActive NOTIFY whatsNewActiveChanged)
    // Whether the send-feedback form is open.
    Q_PROPERTY(bool showSendFeedback READ showSendFeedback WRITE setShowSendFeedback NOTIFY showSendFeedbackChanged)
    // The feedback form's notes, recording, sender and toast: the window's own.
    Q_PROPERTY(MockFeedbackEnvironment *feedback READ feedback CONSTANT)
    Q_PROPERTY(KeyboardShortcutStore *shortcuts READ shortcuts CONSTANT)
    Q_PROPERTY(DeveloperSwitches *developerSwitches READ developerSwitches CONSTANT)
    Q_PROPERTY(DesignDebugMenuModel *debugMenu READ debugMenu CONSTANT)
    Q_PROPERTY(ReferenceSearchPaletteModel *searchPalette READ searchPalette CONSTANT)
    Q_PROPERTY(ReferenceMainViewModel *mainView READ mainView CONSTANT)
    Q_PROPERTY(DashboardModel *dashboard READ dashboard CONSTANT)
    Q_PROPERTY(NoteSelectionModel *noteSelection READ noteSelection CONSTANT)
    Q_PROPERTY(LiveRecordingClock *liveClock READ liveClock CONSTANT)
    Q_PROPERTY(EmptyDashboardState *firstRun READ firstRun CONSTANT)
    Q_PROPERTY(BackgroundDownloadLive *backgroundDownload READ backgroundDownload CONSTANT)
    Q_PROPERTY(MeetingDetectedCardModel *detectedCard READ detectedCard CONSTANT)
    Q_PROPERTY(ConnectCalendarBannerModel *connectBanner READ connectBanner CONSTANT)
    // The reference note page, on the opened note or the live session.
    Q_PROPERTY(NotePageController *notePageController READ notePageController CONSTANT)
    // The kit's colour tokens by name, for the gallery's swatches.
    Q_PROPERTY(QStringList colorTokens READ colorTokens CONSTANT)
    // The design-system page's samples, made on its first visit.
    Q_PROPERTY(DesignSystemSamples *designSamples READ designSamples CONSTANT)
public:
    // The reference build's preferences file and data folder, never the
    // application's: the participants index and "folders.json" live in `dataFolder`.
    // `platform` brings the real hot key and windows (the program); without
    // it nothing is grabbed and the floating windows stay unseen (tests).
    DesignMockEnvironment(const QString &defaultsFile, const QString &dataFolder,
                          ReferenceFloatingWindows::Platform platform = {}, QObject *parent = nullptr);
    ~DesignMockEnvironment() override;

    UserDefaults &defaults() { return m_defaults; }
    ComponentsRootModel *root() { return &m_root; }
    ReferenceOnboardingState *onboarding() { return &m_onboarding; }
    MockMeetingDetections *meetingDetection() { return &m_detections; }
    MockDownloadProgress *modelDownload() { return &m_modelDownload; }
    AppMode *appMode() { return &m_appMode; }
    PermissionsManager *permissions() { return &m_permissions; }
    UIComponents::CalendarStore *calendarStore() { return m_calendar.get(); }
    CalendarConnection *calendarConnection() { return m_calendarConnection.get(); }
    OnboardingFlow *onboardingFlow() { return m_flow.get(); }
    ReferenceFloatingWindows *floatingWindows() { return m_windows.get(); }
    MeetingDetectedBannerController *banner() { return &m_windows->banner(); }
    HotKeyManager *hotKey() { return &m_windows->hotKey(); }
    QuickAccessPanelController *quickAccess() { return &m_windows->quickAccess(); }
    ToastState *toasts() { return &m_toasts; }
    ReferenceNotesStore *notesStore() { return &m_notes; }
    FolderStore *folderStore() { return &m_folders; }
    MockRecordingSurface *recording() { return &m_recording; }
    FakeNoteSession *noteSession() { return &m_noteSession; }
    NotePageModel *notePage() { return m_notePage.get(); }
    UserNameStore *userNameStore() { return &m_userName; }
    const ParticipantsIndex &participantsIndex() const { return m_index; }
    MockParticipantsDirectory *participantsStore() { return &m_participants; }
    ReferenceParticipantsNavigator *participantsNavigator() { return &m_participantsNavigator; }
    QStringList colorTokens() const;
    AppUpdateState *appUpdate() { return &m_update; }
    ReferenceUpcomingEvents *upcomingEvents() { return m_upcoming.get(); }
    // The in-process requests of the reference build, apart from the application's.
    MessageBus *messageBus() { return &m_bus; }
    KeyboardShortcutStore *shortcuts() { return &m_shortcuts; }
    DeveloperSwitches *developerSwitches() { return &m_switches; }
    DesignDebugMenuModel *debugMenu() { return m_debugMenu.get(); }
    ReferenceSearchPaletteModel *searchPalette() { return m_palette.get(); }
    ReferenceMainViewModel *mainView() { return m_mainView.get(); }
    // The dashboard's list follows the main view's place and search text.
    DashboardModel *dashboard() { return m_dashboard.get(); }
    NoteSelectionModel *noteSelection() { return &m_noteSelection; }
    // The live row's "Recording · 1:05", following the mock recording.
    LiveRecordingClock *liveClock() { return m_liveClock.get(); }
    // The simulated progress every background-download treatment shows.
    BackgroundDownloadLive *backgroundDownload() { return &m_backgroundDownload; }
    // The dashboard's card for a pending detection: Take note records from idle.
    MeetingDetectedCardModel *detectedCard() { return m_detectedCard.get(); }
    // The first-run page's record button over the mock recording and download.
    EmptyDashboardState *firstRun() { return m_firstRun.get(); }
    ConnectCalendarBannerModel *connectBanner() { return m_connectBanner.get(); }
    NotePageController *notePageController() { return m_notePageController.get(); }
    DesignSystemSamples *designSamples()
    {
        if (!m_designSamples)
            m_designSamples = std::make_unique<DesignSystemSamples>();
        return m_designSamples.get();
    }
    // Points the note page at the live session, or at the note the window opened.
    Q_INVOKABLE void showNotePage(bool live);
    bool whatsNewActive() const { return m_whatsNewActive; }
    bool showSendFeedback() const { return m_showSendFeedback; }
    void setShowSendFeedback(bool show);
    MockFeedbackEnvironment *feedback() { return m_feedback.get(); }
    // Onboarding from its welcome page again, both models back at zero.
    Q_INVOKABLE void restartOnboarding();
    // The delete sequence: the notes forget the folder first, then the store
    // drops every folder with that id, renumbers and saves.
    Q_INVOKABLE void deleteFolder(const QString &folderId);
    // The sample notes and their sample people, in or out.
    Q_INVOKABLE void applySampleData(bool show);

signals:
    void whatsNewActiveChanged();
    void showSendFeedbackChanged();

private:
    UserDefaults m_defaults;
    ReferenceOnboardingState m_onboarding;
    MockMeetingDetections m_detections;
    MockDownloadProgress m_modelDownload{MockDownloadProgress::Live{}};
    AppMode m_appMode;
    PermissionsManager m_permissions;
    std::unique_ptr<UIComponents::CalendarStore> m_calendar;
    std::unique_ptr<MockCalendarConnection> m_calendarConnection;
    ToastState m_toasts;
    ReferenceNotesStore m_notes;
    FolderStore m_folders;
    MockRecordingSurface m_recording{MockRecordingSurface::Live{nullptr, {}, nullptr, {}, &ReferenceSummaries::sample}};
    FakeNoteSession m_noteSession{m_recording};
    UserNameStore m_userName;
    ParticipantsIndex m_index;
    MockParticipantsDirectory m_participants;
    std::unique_ptr<ReferenceFloatingWindows> m_windows;
    ComponentsRootModel m_root;
    std::unique_ptr<NotePageModel> m_notePage;
    std::unique_ptr<OnboardingFlow> m_flow;
    AppUpdateState m_update;
    std::unique_ptr<ReferenceUpcomingEvents> m_upcoming;
    MessageBus m_bus;
    ReferenceParticipantsNavigator m_participantsNavigator{m_notes, m_bus};
    KeyboardShortcutStore m_shortcuts{&m_defaults};
    DeveloperSwitches m_switches{m_defaults};
    std::unique_ptr<DesignDebugMenuModel> m_debugMenu;
    std::unique_ptr<ReferenceSearchPaletteModel> m_palette;
    std::unique_ptr<ReferenceMainViewModel> m_mainView;
    std::unique_ptr<MockFeedbackEnvironment> m_feedback;
    std::unique_ptr<DashboardModel> m_dashboard;
    NoteSelectionModel m_noteSelection;
    std::unique_ptr<LiveRecordingClock> m_liveClock;
    BackgroundDownloadLive m_backgroundDownload{[] { return QDateTime::currentDateTimeUtc(); }, DelayScheduler::qtTimers()};
    std::unique_ptr<EmptyDashboardState> m_firstRun;
    std::unique_ptr<MeetingDetectedCardModel> m_detectedCard;
    std::unique_ptr<ConnectCalendarBannerModel> m_connectBanner;
    std::unique_ptr<NotePageController> m_notePageController;
    std::unique_ptr<DesignSystemSamples> m_designSamples;
    bool m_whatsNewActive = false;
    bool m_showSendFeedback = false;
};

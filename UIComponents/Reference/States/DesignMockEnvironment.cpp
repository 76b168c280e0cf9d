/*
 * Builds the objects behind the design gallery over mock stores and ties them together with
 * signals. Nearly all the work is in the constructor: the stores held as members come first, then
 * the view models made over them, then the connections between them. The main view model drives
 * the dashboard and the note page, while the recording's signals drive the clock and the first-run
 * state. The remaining methods are short actions on the finished objects, some of which must touch
 * two stores in a fixed order.
 */
#include "DesignMockEnvironment.h"

#include "Kit/KitTheme.h"
#include "States/ReferenceOnboarding.h"
#include "States/SampleNotes.h"
#include "CalendarCore/CalendarStore.h"
#include "NoteScreen/NotePageModel.h"
#include "NoteScreen/NotePageServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

// Members are initialised in the order the header declares them, not the order written here. A
// member passed to another's constructor, such as m_defaults or m_calendar, must therefore be
// declared before the one that takes it.
DesignMockEnvironment::DesignMockEnvironment(const QString &defaultsFile, const QString &dataFolder,
                                             ReferenceFloatingWindows::Platform platform, QObject *parent)
    : QObject(parent), m_defaults(defaultsFile), m_onboarding(m_defaults), m_detections(m_defaults),
      m_appMode(m_defaults), m_permissions(ReferenceOnboarding::grantingProbes()),
      // The sample account and its e-mail go to the reference preferences, never the keyring.
      m_calendar(UIComponents::CalendarStore::preview(m_defaults)),
      m_calendarConnection(std::make_unique<MockCalendarConnection>(*m_calendar)), m_folders(QDir(dataFolder).filePath(QStringLiteral("folders.json"))),
      m_userName(m_defaults),
      // Seeded with sample people on a miss: this file is the reference
      // build's own, so they never reach the application's suggestions.
      m_index(QDir(dataFolder).filePath(QStringLiteral("participants_index.json")), true),
      m_participants(m_userName, m_index, m_defaults, ReferenceSample::allNoteIds()),
      m_windows(std::make_unique<ReferenceFloatingWindows>(
          std::move(platform),
          ReferenceFloatingWindows::Stores{m_recording, m_notes, m_modelDownload, m_detections,
                                           // The shown main window files every summary itself.
                                           [this] { return m_mainView && m_mainView->onScreen(); }})),
      m_root(m_onboarding, m_detections, m_windows->banner(), m_windows->hotKey())
{
    // The gallery opens on its main view; the stored flag is left alone.
    m_onboarding.setCompleteInMemory(true);
    m_root.useAppMode(m_appMode);
    m_root.setQuickAccess(&m_windows->quickAccess());
    m_upcoming = std::make_unique<ReferenceUpcomingEvents>(*m_calendar, m_folders);

    m_notePage = std::make_unique<NotePageModel>();
    NotePageServices services = NotePageServices::standard();
    // The gallery reports no usage.
    services.track = [](const QString &, const QVariantMap &) {};
    m_notePage->setServices(std::move(services));
    m_notePage->setToast(&m_toasts);
    // The name is set once by hand, because the signal connected next reports only later changes.
    m_notePage->setMyName(m_userName.resolvedName());
    QObject::connect(&m_userName, &UserNameStore::displayNameChanged, m_notePage.get(),
                     [this] { m_notePage->setMyName(m_userName.resolvedName()); });
    m_notePage->setSession(&m_noteSession);

    // The download step waits for both models, whatever the mode.
    m_flow = std::make_unique<OnboardingFlow>(m_onboarding, m_permissions, m_modelDownload,
                                              [](const QString &, const QVariantMap &) {},
                                              ReferenceOnboarding::flowOptions(*m_calendarConnection));
    m_flow->setGatedDownload(true);

    m_shortcuts.loadOverrides();
    m_mainView = std::make_unique<ReferenceMainViewModel>(m_recording, m_notes, m_modelDownload, m_participants,
                                                          m_userName, m_shortcuts, m_bus, m_toasts);
    m_dashboard = std::make_unique<DashboardModel>(m_notes, m_participants, m_folders, m_recording);
    // Copies the selection and the search text together, so either signal leaves the dashboard
    // with an up-to-date pair. It is also called once directly, since the signals say nothing
    // about the values the main view model starts with.
    const auto follow = [this] {
        m_dashboard->setSelection(m_mainView->navSelection());
        m_dashboard->setSearchQuery(m_mainView->searchQuery());
    };
    follow();
    // The dashboard is the context object, so Qt ends the connection when the dashboard is
    // destroyed.
    QObject::connect(m_mainView.get(), &ReferenceMainViewModel::navChanged, m_dashboard.get(), follow);
    QObject::connect(m_mainView.get(), &ReferenceMainViewModel::searchQueryChanged, m_dashboard.get(), follow);
    // The opened note's page is built once; a note opened over it (a hover
    // card's recent note) is put on that page, unless it is that note already.
    QObject::connect(m_mainView.get(), &ReferenceMainViewModel::openedNoteReplaced, this, [this] {
        // m_notePageController is only created further down in this constructor, so
        // openedNoteReplaced must not be emitted before then.
        const auto &opened = m_mainView->openedNote();
        if (!opened || m_mainView->page() != ReferenceMainViewModel::Page::openedNote || m_notePageController->isLive()
            || m_notePageController->noteId() == opened->note.id)
            return;
        // The check above has made sure that a note is open, so false cannot fall through to the
        // live page here.
        showNotePage(false);
        m_notePageController->appear();
    });
    // An event opened in the upcoming card becomes the prepared live note.
    QObject::connect(m_upcoming->card(), &UpcomingEventsModel::eventOpened, m_dashboard.get(), [this](const QString &eventId) {
        const QList<UIComponents::CalendarEvent> &events = m_calendar->events();
        // Only the id arrives with the signal, so the event is looked up in the calendar, and an
        // id no longer there is ignored.
        const auto event = std::find_if(events.cbegin(), events.cend(), [&](const auto &e) { return e.id == eventId; });
        if (event == events.cend())
            return;
        // An event without an entry here starts its note with nullopt for the folder.
        const auto folder = m_calendar->eventFolders().constFind(eventId);
        m_dashboard->startNote(*event, m_userName.resolvedName(),
                               folder == m_calendar->eventFolders().cend() ? std::nullopt : std::optional(*folder));
    });
    m_liveClock = std::make_unique<LiveRecordingClock>([] { return QDateTime::currentDateTime(); },
                                                       DelayScheduler::qtTimers());
    // Both values are copied on either signal, so the clock does not depend on which of the two
    // comes first. The direct call below gives it the state the recording is in now.
    const auto followRecording = [this] {
        m_liveClock->setSessionStartedAt(m_recording.startedAt());
        m_liveClock->setPaused(m_recording.status() == RecordingSurface::Status::paused);
    };
    followRecording();
    QObject::connect(&m_recording, &RecordingSurface::statusChanged, m_liveClock.get(), followRecording);
    QObject::connect(&m_recording, &MockRecordingSurface::sessionChanged, m_liveClock.get(), followRecording);
    m_connectBanner = std::make_unique<ConnectCalendarBannerModel>(m_calendar.get());
    // The reference card only starts the mock recording; it watches no
    // application for the meeting's end.
    m_detectedCard = std::make_unique<MeetingDetectedCardModel>(
        &m_detections,
        MeetingDetectedCardModel::Recording{
            [this] { return m_recording.status() == RecordingSurface::Status::idle; },
            [this] { m_recording.startRecording(); },
            {}});
    // The recording's status is cast to the other enum by its number, so both enums must keep the
    // same values for the same states.
    m_firstRun = std::make_unique<EmptyDashboardState>(EmptyDashboardState::Inputs{
        [this] { return m_modelDownload.isComplete(); },
        [] { return true; },
        [this] { return m_appMode.onboardingMode() == AppMode::OnboardingMode::backgroundDownload; },
        [this] { return EmptyDashboardState::Status(int(m_recording.status())); },
        [this] { m_recording.startRecording(); },
        [this] { m_recording.stopRecording(); },
    });
    // The inputs above are plain functions and give no notice when their answers change, so each
    // source that can change is connected to inputsChanged. The input that is always true needs no
    // connection, but a new input with a changing source does.
    QObject::connect(&m_recording, &RecordingSurface::statusChanged, m_firstRun.get(), &EmptyDashboardState::inputsChanged);
    QObject::connect(&m_modelDownload, &MockDownloadProgress::changed, m_firstRun.get(), &EmptyDashboardState::inputsChanged);
    QObject::connect(&m_appMode, &AppMode::onboardingModeChanged, m_firstRun.get(), &EmptyDashboardState::inputsChanged);
    // The controller gets plain pointers to members of this object, which stays their owner.
    m_notePageController = std::make_unique<NotePageController>(NotePageController::Dependencies{
        &m_recording, &m_notes, &m_participants, &m_toasts, &m_userName, nullptr, {}, {}, &m_folders});
    QObject::connect(m_mainView.get(), &ReferenceMainViewModel::sessionNoteFiled, m_notePageController.get(),
                     &NotePageController::liveSessionFiled);
    // The palette is given the length of the theme's closing motion, or 120 ms when the theme has
    // no such entry.
    const std::optional<ThemeTokens::Motion> closing = KitTheme::table().motion(QStringLiteral("paletteCloseAnimation"));
    m_palette = std::make_unique<ReferenceSearchPaletteModel>(m_notes, m_folders, m_participants, m_shortcuts,
                                                              DelayScheduler::qtTimers(),
                                                              std::chrono::milliseconds(closing ? closing->durationMs : 120));
    // The appearance command is worked out once, here, so a settings program installed later is
    // not noticed until the environment is built again. findExecutable returns an empty string for
    // a program it cannot find, which is what appearanceSettingsCommand takes as not installed.
    m_debugMenu = std::make_unique<DesignDebugMenuModel>(
        m_switches, m_userName, m_participants, m_detections, m_update,
        appearanceSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                                  [](const QString &program) { return QStandardPaths::findExecutable(program); }),
        [](const AppearanceSettingsCommand &c) { return QProcess::startDetached(c.program, c.arguments); },
        [](const QUrl &url) { return QDesktopServices::openUrl(url); });

    // The failure switch is passed as a function and not as a value, so a later change of the
    // switch can still take effect.
    m_feedback = ReferenceFeedbackStores::environmentOver(m_notes, m_recording, DelayScheduler::qtTimers(),
                                                          [this] { return m_switches.feedbackForceFailure(); });
    m_feedback->setToastSlot(&m_toasts);

    // A switch from one layout to another is no change of the flag.
    QObject::connect(&m_update, &AppUpdateState::whatsNewPreviewChanged, this, [this] {
        const bool active = m_update.whatsNewPreview().has_value();
        if (active == m_whatsNewActive)
            return;
        // Stored before the signal goes out, so whatever runs in answer to it finds the new value
        // in place.
        m_whatsNewActive = active;
        emit whatsNewActiveChanged();
    });
}

void DesignMockEnvironment::setShowSendFeedback(bool show)
{
    // Setting the same value again emits nothing, so a binding that writes the value back cannot
    // go round in a loop.
    if (show == m_showSendFeedback)
        return;
    m_showSendFeedback = show;
    emit showSendFeedbackChanged();
}

// Deleting what a unique_ptr holds needs the complete type, so the destructor is defined here,
// where the full definitions are included.
DesignMockEnvironment::~DesignMockEnvironment() = default;

QStringList DesignMockEnvironment::colorTokens() const
{
    return KitTheme::table().colorNames();
}

void DesignMockEnvironment::restartOnboarding()
{
    // The download goes back first, so whatever reacts to the onboarding reset already finds the
    // download reset.
    m_modelDownload.resetForFreshStart();
    m_onboarding.reset();
}

void DesignMockEnvironment::applySampleData(bool show)
{
    // Notes and participants get the same flag, so the sample notes and the sample people come and
    // go together.
    m_notes.applySampleNotes(show);
    m_participants.applySampleParticipants(show);
}

void DesignMockEnvironment::deleteFolder(const QString &folderId)
{
    // Text that is not a UUID, the empty string included, parses to a null id and ends here
    // without a change.
    const QUuid id = QUuid::fromString(folderId);
    if (id.isNull())
        return;
    // The notes let go of the folder before it is deleted, so no note refers to a folder that is
    // already gone.
    m_notes.detachFolder(id);
    m_folders.deleteFolder(id);
}

// Puts the main view's opened note on the page when live is false and there is one. In the other
// cases it opens the live page, so false with no opened note gives the live page too.
void DesignMockEnvironment::showNotePage(bool live)
{
    if (!live && m_mainView->openedNote()) {
        m_notePageController->openReady(m_mainView->openedNote()->note, m_mainView->openedNote()->date);
        return;
    }
    m_notePageController->openLive();
}

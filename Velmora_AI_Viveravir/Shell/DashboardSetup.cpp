/*
 * Assembles the dashboard host from the application's stores and connects it to the three sources
 * of its recording gate. The host receives the gate as callbacks that read the live objects, and
 * each source's change signal tells it to read them again.
 */
#include "Shell/DashboardSetup.h"

#include "Calendar/CalendarEvents.h"
#include "Dashboard/DashboardHost.h"
#include "Dashboard/SharedDashboardCalendar.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "NoteData/ParticipantsStore.h"
#include "Onboarding/PermissionsManager.h"
#include "Shell/AppMode.h"

#include <QDir>

namespace DashboardSetup {

std::unique_ptr<DashboardHost> make(Parts parts)
{
    // The callbacks outlive the parts argument, so they capture pointers to the objects
    // themselves, which must outlive the host.
    ModelDownloadState *downloads = &parts.downloads;
    PermissionsManager *permissions = &parts.permissions;
    AppMode *appMode = &parts.appMode;
    // Services is filled by position, so this order must follow its declaration.
    auto host = std::make_unique<DashboardHost>(DashboardHost::Services{
        parts.notes,
        parts.defaults,
        parts.recording,
        parts.detection,
        std::make_unique<SharedDashboardCalendar>(parts.calendar.sharedStore()),
        QDir(parts.dataFolder).filePath(QStringLiteral("notes.sqlite")),
        std::move(parts.track),
        std::move(parts.clock),
        parts.firstLaunch,
        [downloads] { return downloads->transcriptionReady(); },
        [permissions] { return permissions->canRecord(); },
        [appMode] { return appMode->onboardingMode() == AppMode::OnboardingMode::backgroundDownload; },
        nullptr,
        parts.participants,
    });
    DashboardHost *h = host.get();
    // With the host as receiver, these connections end when it is destroyed.
    QObject::connect(downloads, &ModelDownloadState::changed, h, &DashboardHost::gateChanged);
    QObject::connect(permissions, &PermissionsManager::canRecordChanged, h, &DashboardHost::gateChanged);
    QObject::connect(appMode, &AppMode::onboardingModeChanged, h, &DashboardHost::gateChanged);
    return host;
}

} // namespace DashboardSetup

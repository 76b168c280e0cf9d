#pragma once

#include "Foundation/CrashReporting.h"
#include "Foundation/UsageEvents.h"
#include "Participants/AvatarPhotoLoader.h"

#include <memory>

class AppNotifier;
class AppPaths;
class FreedesktopNotificationCenter;
class UserDefaults;

// What one run of the program shares: its preferences, crash reporting and
// usage events over their HTTP transports, the desktop's notifications, and
// the loader of participants' photos. The composition root (main) owns it for
// the whole run, after the Qt application and before everything else, and
// hands its parts to the application. The reporting free functions
// (captureError, addBreadcrumb, trackEvent) and the photos in views reach
// their part through the installations it holds.
class ProcessServices
{
public:
    explicit ProcessServices(const AppPaths &paths);
    ~ProcessServices();
    ProcessServices(const ProcessServices &) = delete;
    ProcessServices &operator=(const ProcessServices &) = delete;

    UserDefaults &defaults() { return *m_defaults; }
    CrashReporting &reporting() { return *m_reporting; }
    UsageEvents &usage() { return *m_usage; }
    AppNotifier &notifier() { return *m_notifier; }

private:
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<CrashReporting> m_reporting;
    std::unique_ptr<UsageEvents> m_usage;
    std::unique_ptr<FreedesktopNotificationCenter> m_center;
    std::unique_ptr<AppNotifier> m_notifier;
    AvatarPhotoLoader m_photos;
    // Last: they go first, before what they name.
    CrashReporting::Installation m_reportingInstalled;
    UsageEvents::Installation m_usageInstalled;
    AvatarPhotoLoader::Installation m_photosInstalled;
};

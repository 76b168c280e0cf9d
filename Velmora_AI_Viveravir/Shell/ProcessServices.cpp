/*
 * Builds the process-wide services in dependency order, then installs crash reporting, usage
 * events and the photo loader for code that reaches them without a reference. Members are
 * initialised in the order the header declares them, so a service must be declared after those it
 * uses.
 */
#include "Shell/ProcessServices.h"

#include "Foundation/AppInfo.h"
#include "Foundation/AppPaths.h"
#include "Foundation/UserDefaults.h"
#include "Platform/Services/AnalyticsHttpClient.h"
#include "Platform/Services/FreedesktopNotificationCenter.h"
#include "Platform/Services/HttpCrashReporter.h"
#include "Shell/AppNotifier.h"

#include <QDBusConnection>

ProcessServices::ProcessServices(const AppPaths &paths)
    : m_defaults(std::make_unique<UserDefaults>(paths.userDefaultsFile()))
    , m_reporting(std::make_unique<CrashReporting>(AppInfo::main(), std::make_unique<HttpCrashReporter>()))
    , m_usage(std::make_unique<UsageEvents>(AppInfo::main(), *m_defaults, AnalyticsHttpClient::factory()))
    , m_center(std::make_unique<FreedesktopNotificationCenter>(
          QDBusConnection::sessionBus(),
          AppInfo::main().nonEmptyString(QStringLiteral("CFBundleName")).value_or(QStringLiteral("Velmora"))))
    , m_notifier(std::make_unique<AppNotifier>(AppInfo::main(), *m_center,
                                               [usage = m_usage.get()](const QString &e, const QVariantMap &p) { usage->track(e, p); }))
    , m_reportingInstalled(*m_reporting)
    , m_usageInstalled(*m_usage)
    , m_photosInstalled(m_photos)
{
}

// Defined here, where the classes the header only forward-declares are complete, as unique_ptr
// needs in order to delete them.
ProcessServices::~ProcessServices() = default;

#pragma once

#include <QString>

class AppInfo;
class CrashReporting;
class UsageEvents;

// The service steps of start-up, once the long-lived objects exist: the
// launch line in the application log, the crash reporter (only with an
// address) and the "Dranivo App Opened" event.
namespace AppStartup {

// "app launched · install=<id> · v<short> (<build>) · <system>", with "?"
// for a missing version string.
QString launchLine(const AppInfo &info, const QString &installID, const QString &systemText);

// The system's version as major.minor.patch ("12.0.0"), from os-release's
// VERSION_ID; "0.0.0" when unknown.
QString osVersionNumber(const QString &osReleasePath = QStringLiteral("/etc/os-release"));

void runServices(const AppInfo &info, UsageEvents &usage, CrashReporting &reporting,
                 const QString &osReleasePath = QStringLiteral("/etc/os-release"));

} // namespace AppStartup

/*
 * Gathers the version, install id and system details at start-up and passes them to the log, the
 * crash reporter and usage tracking. runServices drives the sequence, and the two text helpers
 * depend on nothing but their arguments and the os-release file.
 */
#include "AppStartup.h"

#include "Foundation/AppInfo.h"
#include "Platform/Services/OsRelease.h"
#include "Foundation/AppLog.h"
#include "Foundation/CrashReporting.h"
#include "Foundation/UsageEvents.h"

#include <QFile>
#include <QRegularExpression>

namespace AppStartup {

QString launchLine(const AppInfo &info, const QString &installID, const QString &systemText)
{
    const QString shortVersion = info.string(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("?"));
    const QString build = info.string(QStringLiteral("CFBundleVersion")).value_or(QStringLiteral("?"));
    return QStringLiteral("app launched · install=%1 · v%2 (%3) · %4").arg(installID, shortVersion, build, systemText);
}

QString osVersionNumber(const QString &osReleasePath)
{
    QString versionId;
    QFile file(osReleasePath);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!file.atEnd()) {
            // The loop reads to the end of the file, so if VERSION_ID appears twice the last one
            // counts.
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.startsWith(QLatin1String("VERSION_ID="))) {
                // 11 is the length of "VERSION_ID=". Quotes of either kind are then stripped from
                // the value.
                versionId = line.mid(11);
                versionId.remove(QLatin1Char('"'));
                versionId.remove(QLatin1Char('\''));
            }
        }
    }
    // Parts are kept up to the first one that is not an unsigned number, then padded or cut to
    // three. "22.04" gives 22 and 4, hence "22.4.0"; an empty value fails on its first part and
    // gives "0.0.0".
    QStringList parts;
    for (const QString &p : versionId.split(QLatin1Char('.'))) {
        bool ok = false;
        const uint n = p.toUInt(&ok);
        if (!ok)
            break;
        parts << QString::number(n);
    }
    if (parts.isEmpty())
        return QStringLiteral("0.0.0");
    while (parts.size() < 3)
        parts << QStringLiteral("0");
    return parts.mid(0, 3).join(QLatin1Char('.'));
}

void runServices(const AppInfo &info, UsageEvents &usage, CrashReporting &reporting, const QString &osReleasePath)
{
    const QString id = usage.installID();
    // Taken before the services below are started and reported at the end.
    const bool firstLaunch = usage.isFirstLaunch();
    usage.analyticsClient();
    AppLog::log(AppLog::Category::app, launchLine(info, id, OsRelease::versionText(osReleasePath)));
    // The same id goes to the log line and the reporter, so their records can be matched.
    reporting.start(id);
    usage.track(QStringLiteral("Dranivo App Opened"),
                {{QStringLiteral("app_version"),
                  info.string(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("?"))},
                 {QStringLiteral("is_first_launch"), firstLaunch},
                 {QStringLiteral("os_version"), osVersionNumber(osReleasePath)}});
}

} // namespace AppStartup

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The application a detection names: its identifier (the one the
// exclusions store), the name shown, and whether the meeting was found in a
// browser tab.
struct DetectedApp
{
    QString bundleID;
    QString displayName;
    bool isBrowser = false;
    bool operator==(const DetectedApp &) const = default;
};

// The four applications meeting detection knows, in this order.
enum class MeetingApp { zoom, teams, chrome, safari };

namespace MeetingApps {

const QList<MeetingApp> &allCases();
std::optional<MeetingApp> fromBundleID(const QString &bundleID);
std::optional<MeetingApp> fromRawValue(const QString &raw);

QString rawValue(MeetingApp app);
QString bundleID(MeetingApp app);
QString displayName(MeetingApp app);
bool isBrowser(MeetingApp app);
QString sampleLabel(MeetingApp app);
DetectedApp detectedApp(MeetingApp app);

// How each application shows itself on this desktop: its desktop-file ids,
// the executable names of its processes, its Flatpak id, the client names
// it gives the sound server and its window class.
struct LinuxIdentity
{
    QStringList desktopIds;
    QStringList binaries;
    QStringList flatpakIds;
    QStringList clientNames;
    QStringList windowClasses;
};
const LinuxIdentity &linuxIdentity(MeetingApp app);

// A running process as the desktop describes it; any field may be empty.
struct ProcessIdentity
{
    QString binary;
    QString clientName;
    QString desktopId;
    QString flatpakId;
    QString windowClass;
};

// The known application the process belongs to, compared exactly (window
// classes and client names ignore letter case, as toolkits vary there).
std::optional<MeetingApp> fromProcess(const ProcessIdentity &process);

// The identifier a process is stored under: a known application's own;
// otherwise its Flatpak id, desktop-file id, executable name or client name,
// the first that is set.
QString identifierOf(const ProcessIdentity &process);

} // namespace MeetingApps

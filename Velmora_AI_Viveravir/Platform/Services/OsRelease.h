#pragma once

#include <QString>

// The system's name and version for diagnostics, from os-release
// ("Debian GNU/Linux 12 (bookworm)"): PRETTY_NAME, else NAME and VERSION,
// else what Qt knows of the system.
namespace OsRelease {

QString versionText(const QString &path = QStringLiteral("/etc/os-release"));

// The machine name that uname reports ("x86_64"), empty when unknown.
QString machine();

} // namespace OsRelease

#pragma once

#include <QString>

namespace ProcessSandbox {

// The application id of the Flatpak sandbox a process runs in, read from its
// cgroup ("app-flatpak-<id>-<n>.scope"); empty outside a sandbox or when the
// process is gone.
QString flatpakAppId(qint64 pid);

} // namespace ProcessSandbox

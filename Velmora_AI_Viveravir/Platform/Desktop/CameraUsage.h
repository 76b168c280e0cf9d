#pragma once

#include <QString>

// Whether a video device (/dev/video*) is held open by a process other than
// this one. procRoot is "/proc" but for tests.
namespace CameraUsage {
bool inUseByAnotherProcess(const QString &procRoot = QStringLiteral("/proc"));
}

#pragma once

#include <QByteArray>

// The desktop's system log: the systemd journal through its native socket
// (so the category travels as a field of its own), or syslog where no
// journal runs. Callable from any thread.
namespace SystemLog {

enum class Priority { Debug = 7, Info = 6, Notice = 5, Error = 3, Critical = 2 };

void write(const QByteArray &subsystem, const QByteArray &category, Priority priority, const QByteArray &message);

} // namespace SystemLog

#pragma once

#include <QByteArray>
#include <QFile>
#include <cstring>

// A field of /proc/self/status in megabytes ("VmRSS:" resident now,
// "VmHWM:" the peak); 0 when it cannot be read.
inline double residentMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// This process's private dirty memory (what it wrote and holds alone) in
// megabytes, from /proc/self/smaps_rollup; 0 when it cannot be read.
inline double privateDirtyMegabytes()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : rollup.readAll().split('\n'))
        if (line.startsWith("Private_Dirty:"))
            return line.mid(14).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

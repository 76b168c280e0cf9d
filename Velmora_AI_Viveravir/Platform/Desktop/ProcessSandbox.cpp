#include "Platform/Desktop/ProcessSandbox.h"

#include <QFile>
#include <QRegularExpression>

namespace ProcessSandbox {

QString flatpakAppId(qint64 pid)
{
    if (pid <= 0)
        return {};
    QFile cgroup(QStringLiteral("/proc/%1/cgroup").arg(pid));
    if (!cgroup.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression scope(QStringLiteral("app-flatpak-([A-Za-z0-9_.-]+)-\\d+\\.scope"));
    const auto m = scope.match(QString::fromUtf8(cgroup.read(16 * 1024)));
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace ProcessSandbox

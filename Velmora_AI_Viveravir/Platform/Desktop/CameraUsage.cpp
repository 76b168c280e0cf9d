#include "CameraUsage.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

bool CameraUsage::inUseByAnotherProcess(const QString &procRoot)
{
    const QString self = QString::number(::getpid());
    const QDir proc(procRoot);
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid == self || pid.toLongLong() <= 0)
            continue;
        // Another user's descriptors are unreadable, and simply not counted.
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QFileInfo &fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (QFileInfo(fd.symLinkTarget()).fileName().startsWith(QLatin1String("video"))
                && fd.symLinkTarget().startsWith(QLatin1String("/dev/")))
                return true;
        }
    }
    return false;
}

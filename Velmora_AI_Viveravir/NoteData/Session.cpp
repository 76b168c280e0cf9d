#include "NoteData/Session.h"

#include "NoteData/FileUtil.h"
#include "NoteData/JsonDecoding.h"

#include <QDir>
#include <QFileInfo>

QString Session::rootDirectory(const QString &dataFolder)
{
    const QString root = QDir(dataFolder).filePath(QStringLiteral("sessions"));
    (void)FileUtil::makeOwnerOnlyPath(root);
    return root;
}

QString Session::folderName(const QDateTime &startedAt)
{
    QString name = JsonDecoding::isoDateText(startedAt);
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    return name;
}

DataResult<Session> Session::create(const QDateTime &startedAt, const QString &rootDirectory)
{
    // The root may have been removed while running: recreate it with its parents.
    const auto root = FileUtil::makeOwnerOnlyPath(rootDirectory);
    if (!root)
        return root.error();
    const QString base = folderName(startedAt);
    const QDir dir(rootDirectory);
    for (int n = 1; n < 10000; ++n) {
        const QString id = n == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(n);
        const QString path = dir.filePath(id);
        if (FileUtil::makeOwnerOnlyFolder(path))
            return Session{id, path, startedAt};
        if (!QFileInfo::exists(path))
            return DataError{DataError::Kind::FileSystem, QStringLiteral("could not create the session folder \"%1\"").arg(path)};
    }
    return DataError{DataError::Kind::FileSystem, QStringLiteral("too many sessions started at %1").arg(base)};
}

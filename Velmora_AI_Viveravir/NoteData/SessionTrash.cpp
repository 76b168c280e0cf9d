#include "NoteData/SessionTrash.h"

#include "NoteData/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

SessionTrash::SessionTrash(QString trashFolder, QString sessionsRoot)
    : m_trashFolder(std::move(trashFolder))
    , m_sessionsRoot(std::move(sessionsRoot))
{
}

DataStatus SessionTrash::moveToTrash(const QString &folder, const QDateTime &now) const
{
    const QFileInfo source(folder);
    if (!source.exists())
        return DataError{DataError::Kind::FileSystem, QStringLiteral("the folder \"%1\" does not exist").arg(folder)};
    if (!FileUtil::isInside(folder, m_sessionsRoot))
        return DataError{DataError::Kind::FileSystem, QStringLiteral("the folder \"%1\" is not a session folder").arg(folder)};

    const QString files = QDir(m_trashFolder).filePath(QStringLiteral("files"));
    const QString info = QDir(m_trashFolder).filePath(QStringLiteral("info"));
    for (const QString &f : {files, info}) {
        const auto made = FileUtil::makeOwnerOnlyPath(f);
        if (!made)
            return made.error();
    }

    const QString absolute = source.canonicalFilePath();
    const QString baseName = source.fileName();
    const QByteArray infoText = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(absolute, "/")
        + "\nDeletionDate=" + now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toUtf8() + "\n";

    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? baseName : QStringLiteral("%1.%2").arg(baseName).arg(n);
        const QString target = QDir(files).filePath(name);
        QFile infoFile(QDir(info).filePath(name + QStringLiteral(".trashinfo")));
        // The info file is claimed first, exclusively: it reserves the name.
        if (QFileInfo::exists(target) || !infoFile.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        const bool written = infoFile.write(infoText) == infoText.size();
        infoFile.close();
        if (written && QDir().rename(absolute, target))
            return Done{};
        infoFile.remove();
        return DataError{DataError::Kind::FileSystem, QStringLiteral("could not move \"%1\" to the Trash").arg(folder)};
    }
    return DataError{DataError::Kind::FileSystem, QStringLiteral("no free name in the Trash for \"%1\"").arg(baseName)};
}

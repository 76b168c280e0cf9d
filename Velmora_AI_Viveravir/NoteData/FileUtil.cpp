#include "NoteData/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace FileUtil {

static constexpr QFileDevice::Permissions ownerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool makeOwnerOnlyFolder(const QString &path)
{
    return QDir().mkdir(path, ownerOnly);
}

DataStatus makeOwnerOnlyPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    QString cursor = clean;
    while (!QFileInfo(cursor).exists()) {
        missing.prepend(cursor);
        const QString parent = QFileInfo(cursor).path();
        if (parent == cursor)
            break;
        cursor = parent;
    }
    if (!QFileInfo(cursor).isDir())
        return DataError{DataError::Kind::FileSystem, QStringLiteral("\"%1\" is not a folder").arg(cursor)};
    for (const QString &folder : missing) {
        if (!makeOwnerOnlyFolder(folder) && !QFileInfo(folder).isDir())
            return DataError{DataError::Kind::FileSystem, QStringLiteral("could not create the folder \"%1\"").arg(folder)};
    }
    return Done{};
}

DataStatus writeAtomically(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return DataError{DataError::Kind::FileSystem, file.errorString()};
    if (file.write(data) != data.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return DataError{DataError::Kind::FileSystem, why};
    }
    if (!file.commit())
        return DataError{DataError::Kind::FileSystem, file.errorString()};
    return Done{};
}

DataResult<QByteArray> readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DataError{DataError::Kind::FileSystem, file.errorString()};
    return file.readAll();
}

bool isInside(const QString &path, const QString &folder)
{
    const QString p = QFileInfo(path).canonicalFilePath();
    const QString f = QFileInfo(folder).canonicalFilePath();
    if (p.isEmpty() || f.isEmpty())
        return false;
    return p.startsWith(f + QLatin1Char('/'));
}

} // namespace FileUtil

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
    // Unbuffered, so a disk that takes no more fails the write itself: this
    // Qt's commit() ignores a failed flush and puts a short file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return DataError{DataError::Kind::FileSystem, file.errorString()};
    // Names, addresses and note text: readable by the owner only, set before the rename makes it visible.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(data) != data.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return DataError{DataError::Kind::FileSystem, why};
    }
    if (!file.commit())
        return DataError{DataError::Kind::FileSystem, file.errorString()};
    return Done{};
}

DataResult<QByteArray> readAll(const QString &path, qint64 maxBytes)
{
    // A link to a device or a pipe would be read without end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return DataError{DataError::Kind::FileSystem, QStringLiteral("not a regular file")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DataError{DataError::Kind::FileSystem, file.errorString()};
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return DataError{DataError::Kind::FileSystem, QStringLiteral("larger than %1 bytes").arg(maxBytes)};
    return bytes;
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

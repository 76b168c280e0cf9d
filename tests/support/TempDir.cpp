/*
 * Writes and reads whole files for tests that work in a temporary folder.
 */
#include "TempDir.h"

#include <QFile>
#include <QFileInfo>

QString TempDirTest::writeFile(const QString &relativePath, const QByteArray &contents) const
{
    const QString path = tempFile(relativePath);
    // Opening a file does not create missing parent folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.write(contents);
    return path;
}

QByteArray TempDirTest::readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened looks the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

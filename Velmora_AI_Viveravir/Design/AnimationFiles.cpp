#include "AnimationFiles.h"

#include <QFileInfo>
#include <QRegularExpression>

QString AnimationFiles::locate(const QString &name, const QString &folder)
{
    // Screens pass fixed names; anything that could walk out of the folder
    // is not one of them.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    if (!plain.match(name).hasMatch() || name.contains(QLatin1String("..")))
        return QString();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".json");
    return QFileInfo::exists(path) ? path : QString();
}

QUrl AnimationFiles::url(const QString &name) const
{
    const QString path = locate(name);
    if (path.isEmpty())
        return QUrl();
    return path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
}

#include "DesktopApplications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

DesktopApplications::DesktopApplications(QStringList dataFolders) : m_folders(std::move(dataFolders)) {}

DesktopApplications DesktopApplications::standard()
{
    QStringList folders;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    folders << home << home + QStringLiteral("/flatpak/exports/share");
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString &d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << d;
    folders << QStringLiteral("/var/lib/flatpak/exports/share") << QStringLiteral("/var/lib/snapd/desktop");
    folders.removeDuplicates();
    return DesktopApplications(folders);
}

std::optional<QString> DesktopApplications::entryPath(const QString &desktopId) const
{
    // Identifiers come from our own table or from stored exclusions: never a path.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_.+-]+$"));
    if (!valid.match(desktopId).hasMatch() || desktopId.startsWith(QLatin1Char('.')))
        return std::nullopt;
    for (const QString &folder : m_folders) {
        const QString path = folder + QStringLiteral("/applications/") + desktopId + QStringLiteral(".desktop");
        if (QFileInfo(path).isFile())
            return path;
    }
    return std::nullopt;
}

bool DesktopApplications::isInstalled(const QString &desktopId) const
{
    return entryPath(desktopId).has_value();
}

std::optional<QString> DesktopApplications::entryValue(const QString &desktopId, const QString &key) const
{
    const auto path = entryPath(desktopId);
    if (!path)
        return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Entries are a few kilobytes. A larger file is not read at all, and a
    // line is taken whole or not at all: a piece of a long line could pass
    // for a key of its own.
    const QByteArray data = file.read(maxEntryBytes + 1);
    if (data.size() > maxEntryBytes)
        return std::nullopt;
    bool inEntry = false;
    const QString prefix = key + QLatin1Char('=');
    for (const QByteArray &raw : data.split('\n')) {
        if (raw.size() > maxLineBytes)
            continue;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (inEntry && line.startsWith(prefix)) {
            const QString value = line.mid(prefix.size()).trimmed();
            if (!value.isEmpty())
                return value;
        }
    }
    return std::nullopt;
}

std::optional<QString> DesktopApplications::name(const QString &desktopId) const
{
    return entryValue(desktopId, QStringLiteral("Name"));
}

std::optional<QString> DesktopApplications::icon(const QString &desktopId) const
{
    return entryValue(desktopId, QStringLiteral("Icon"));
}

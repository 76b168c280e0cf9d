#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The applications installed for this user: the desktop entries under the
// XDG data folders' "applications" folders (Flatpak exports included).
class DesktopApplications
{
public:
    static constexpr qint64 maxEntryBytes = 1024 * 1024;
    static constexpr qsizetype maxLineBytes = 64 * 1024;

    // dataFolders: the folders searched, first wins; standard() reads
    // XDG_DATA_HOME and XDG_DATA_DIRS.
    explicit DesktopApplications(QStringList dataFolders);
    static DesktopApplications standard();

    // Whether "<id>.desktop" exists (id without the suffix).
    bool isInstalled(const QString &desktopId) const;
    // The entry's Name, when it exists and has one.
    std::optional<QString> name(const QString &desktopId) const;
    // The entry's Icon, when it exists and has one.
    std::optional<QString> icon(const QString &desktopId) const;

private:
    std::optional<QString> entryPath(const QString &desktopId) const;
    std::optional<QString> entryValue(const QString &desktopId, const QString &key) const;
    QStringList m_folders;
};

#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class DesktopApplications;

// The applications the user may mute in the notification settings: the
// well-known browsers and communication applications installed here, plus
// every identifier already excluded.
class InstalledAppInfo
{
public:
    struct Candidate
    {
        QString bundleID;
        QString name;
        bool operator==(const Candidate &) const = default;
    };

    InstalledAppInfo(const DesktopApplications &desktop, QString ownBundleID)
        : m_desktop(desktop), m_ownBundleID(std::move(ownBundleID)) {}

    // Sorted by name (case-insensitive, locale-aware), each identifier once.
    QList<Candidate> candidates(const QSet<QString> &including) const;
    // The installed entry's name, else the identifier itself.
    QString displayName(const QString &bundleID) const;
    // The installed entry's icon name, when it has one.
    std::optional<QString> icon(const QString &bundleID) const;

    // The desktop-file ids an identifier may be installed under on this
    // desktop (the identifier itself, a known application's others).
    static QStringList desktopIdsOf(const QString &bundleID);

private:
    std::optional<QString> installedDesktopId(const QString &bundleID) const;
    const DesktopApplications &m_desktop;
    QString m_ownBundleID;
};

/*
 * Maps a settings page to the programs that can show it and starts the first one that is found and
 * launches. Finding and starting go through two injected functions, so the choice can be exercised
 * without touching the real system. The default constructor supplies the Qt versions.
 */
#include "SettingsHost/DesktopSettingsLink.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

DesktopSettingsLink::DesktopSettingsLink()
    : DesktopSettingsLink([](const QString &p) { return QStandardPaths::findExecutable(p); },
                          [](const QString &path, const QStringList &args) { return QProcess::startDetached(path, args); })
{
}

DesktopSettingsLink::DesktopSettingsLink(Find find, Start start)
    : m_find(std::move(find))
    , m_start(std::move(start))
{
}

QList<DesktopSettingsLink::Candidate> DesktopSettingsLink::candidates(Page page)
{
    switch (page) {
    case Page::keyboard:
        // Order is preference: the GNOME program is tried before the KDE one, on each page.
        return {{QStringLiteral("gnome-control-center"), {QStringLiteral("keyboard")}},
                {QStringLiteral("systemsettings"), {QStringLiteral("kcm_keys")}}};
    case Page::accessibility:
        return {{QStringLiteral("gnome-control-center"), {QStringLiteral("universal-access")}},
                {QStringLiteral("systemsettings"), {QStringLiteral("kcm_access")}}};
    case Page::notifications:
        return {{QStringLiteral("gnome-control-center"), {QStringLiteral("notifications")}},
                {QStringLiteral("systemsettings"), {QStringLiteral("kcm_notifications")}}};
    }
    return {};
}

QString DesktopSettingsLink::instruction(Page page)
{
    switch (page) {
    case Page::keyboard:
        return QCoreApplication::translate("DesktopSettingsLink", "Open your desktop's Settings, then Keyboard.");
    case Page::accessibility:
        return QCoreApplication::translate("DesktopSettingsLink", "Open your desktop's Settings, then Accessibility, and turn on assistive technologies.");
    case Page::notifications:
        return QCoreApplication::translate("DesktopSettingsLink", "Open your desktop's Settings, then Notifications.");
    }
    return {};
}

bool DesktopSettingsLink::open(Page page) const
{
    // An empty path means not installed, and a failed start also moves on to the next candidate.
    // With only systemsettings present, the keyboard page skips the first entry and runs the
    // second with "kcm_keys". True means a program was started, not that it showed the page.
    for (const Candidate &c : candidates(page)) {
        const QString path = m_find(c.program);
        if (!path.isEmpty() && m_start(path, c.arguments))
            return true;
    }
    return false;
}

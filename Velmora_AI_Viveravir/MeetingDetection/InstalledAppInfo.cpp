/*
 * Ties application identifiers to the desktop entries installed here, and draws names, icons and a
 * sorted list of candidates from them. desktopIdsOf collects the entries an application may go by,
 * installedDesktopId picks the first one installed, and the other methods build on that answer.
 * Names come from two places: the table for the known applications in the list, the desktop entry
 * for displayName.
 */
#include "InstalledAppInfo.h"

#include "MeetingApp.h"
#include "Platform/Desktop/DesktopApplications.h"

#include <QCollator>
#include <QMap>

#include <algorithm>

namespace {

// One row per application. The identifier is the key the rest of the class looks up, and the name
// is what candidates shows for it, whatever the desktop entry calls itself.
struct Known
{
    const char *bundleID;
    const char *name;
    // Where this desktop installs it: package, Flatpak and Snap entries.
    QStringList desktopIds;
};

const QList<Known> &knownApps()
{
    // Built on the first call and kept, so the returned reference stays valid. An empty entry list
    // does not rule an application out, as desktopIdsOf also tries the identifier itself and the
    // entries MeetingApps knows. Within a row the order counts: an earlier entry is preferred when
    // several are installed.
    static const QList<Known> table = {
        {"com.google.Chrome", "Chrome", {QStringLiteral("google-chrome"), QStringLiteral("com.google.Chrome")}},
        {"com.google.Chrome.beta", "Chrome Beta", {QStringLiteral("google-chrome-beta"), QStringLiteral("com.google.ChromeBeta")}},
        {"org.mozilla.firefox", "Firefox", {QStringLiteral("firefox"), QStringLiteral("firefox-esr"), QStringLiteral("org.mozilla.firefox"), QStringLiteral("firefox_firefox")}},
        {"com.apple.Safari", "Safari", {}},
        {"company.thebrowser.Browser", "Arc", {}},
        {"company.thebrowser.dia", "Dia", {}},
        {"com.brave.Browser", "Brave Browser", {QStringLiteral("brave-browser"), QStringLiteral("com.brave.Browser"), QStringLiteral("brave_brave")}},
        {"com.microsoft.edgemac", "Microsoft Edge", {QStringLiteral("microsoft-edge"), QStringLiteral("com.microsoft.Edge")}},
        {"com.operasoftware.Opera", "Opera", {QStringLiteral("opera"), QStringLiteral("com.opera.Opera"), QStringLiteral("opera_opera")}},
        {"com.vivaldi.Vivaldi", "Vivaldi", {QStringLiteral("vivaldi-stable"), QStringLiteral("com.vivaldi.Vivaldi")}},
        {"ai.perplexity.comet", "Comet", {}},
        {"com.openai.atlas", "ChatGPT Atlas", {}},
        {"app.zen-browser.zen", "Zen Browser", {QStringLiteral("zen"), QStringLiteral("app.zen_browser.zen")}},
        {"us.zoom.xos", "Zoom", {}},
        {"com.microsoft.teams2", "Microsoft Teams", {}},
        {"com.cisco.webexmeetingsapp", "Webex", {QStringLiteral("webex"), QStringLiteral("Webex")}},
        {"com.tencent.VooVMeeting", "VooV Meeting", {QStringLiteral("voovmeeting")}},
        {"com.tinyspeck.slackmacgap", "Slack", {QStringLiteral("slack"), QStringLiteral("com.slack.Slack"), QStringLiteral("slack_slack")}},
        {"com.hnc.Discord", "Discord", {QStringLiteral("discord"), QStringLiteral("com.discordapp.Discord"), QStringLiteral("discord_discord")}},
        {"net.whatsapp.WhatsApp", "WhatsApp", {QStringLiteral("whatsapp-for-linux"), QStringLiteral("com.github.eneshecan.WhatsAppForLinux")}},
        {"com.apple.FaceTime", "FaceTime", {}},
        {"com.tuple.app", "Tuple", {QStringLiteral("tuple")}},
        {"com.aircall.aircall", "Aircall", {QStringLiteral("aircall")}},
        {"com.dialpad.dialpad", "Dialpad", {QStringLiteral("dialpad")}},
        {"com.dialpad.dialpadmeetings", "Dialpad Meetings", {QStringLiteral("dialpadmeetings")}},
        {"app.gather.town", "Gather", {QStringLiteral("gather")}},
        {"app.gather.town.v2", "Gather V2", {}},
        {"com.clickup.desktop-app", "ClickUp", {QStringLiteral("clickup")}},
        {"com.electron.lark", "Lark", {QStringLiteral("lark"), QStringLiteral("bytedance-lark")}},
    };
    return table;
}

} // namespace

QStringList InstalledAppInfo::desktopIdsOf(const QString &bundleID)
{
    QStringList ids{bundleID};
    if (const auto app = MeetingApps::fromBundleID(bundleID))
        ids << MeetingApps::linuxIdentity(*app).desktopIds;
    for (const Known &k : knownApps())
        if (bundleID == QLatin1String(k.bundleID))
            ids << k.desktopIds;
    // The first occurrence stays. For "com.brave.Browser" the identifier leads the list and its
    // repeat from the table is dropped, so that entry is tried before "brave-browser".
    ids.removeDuplicates();
    return ids;
}

std::optional<QString> InstalledAppInfo::installedDesktopId(const QString &bundleID) const
{
    // Entries are asked in the order of preference, so with both a package and a Flatpak installed
    // the answer stays the same from call to call.
    for (const QString &id : desktopIdsOf(bundleID))
        if (m_desktop.isInstalled(id))
            return id;
    return std::nullopt;
}

QList<InstalledAppInfo::Candidate> InstalledAppInfo::candidates(const QSet<QString> &including) const
{
    // Keyed by identifier, so an application that is both known and asked for by the caller
    // appears once.
    QMap<QString, Candidate> byID;
    for (const Known &k : knownApps()) {
        const QString id = QString::fromLatin1(k.bundleID);
        // A known application is listed only if one of its entries is installed, and this program
        // itself is left out.
        if (id == m_ownBundleID || byID.contains(id) || !installedDesktopId(id))
            continue;
        byID.insert(id, {id, QString::fromUtf8(k.name)});
    }
    // These are listed even when not installed, in which case displayName gives the bare
    // identifier as the name. One already added above keeps its name from the table.
    for (const QString &id : including) {
        if (id == m_ownBundleID || byID.contains(id))
            continue;
        byID.insert(id, {id, displayName(id)});
    }
    QList<Candidate> list = byID.values();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The map hands its values over in identifier order and the sort is stable, so applications
    // whose names compare equal, for instance differing only in case, keep a fixed order.
    std::stable_sort(list.begin(), list.end(),
                     [&](const Candidate &a, const Candidate &b) { return collator.compare(a.name, b.name) < 0; });
    return list;
}

QString InstalledAppInfo::displayName(const QString &bundleID) const
{
    // Two ways lead to the identifier as the name: no entry is installed, or the installed one
    // yields no name.
    if (const auto id = installedDesktopId(bundleID))
        if (const auto name = m_desktop.name(*id))
            return *name;
    return bundleID;
}

std::optional<QString> InstalledAppInfo::icon(const QString &bundleID) const
{
    // The icon comes from the same entry as the name in displayName, since both take the first
    // installed one.
    if (const auto id = installedDesktopId(bundleID))
        return m_desktop.icon(*id);
    return std::nullopt;
}

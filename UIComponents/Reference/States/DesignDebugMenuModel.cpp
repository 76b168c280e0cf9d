/*
 * Supplies the developer menu with its labels and choices and carries out its actions. The current
 * labels are read from the switches at each call, and the two style signals of the switches are
 * passed on as one labelsChanged, so no label is cached here. The actions work on objects held by
 * reference, which must therefore outlive the model. Programs and links are opened through
 * functions given at construction, and the appearance command is worked out beforehand by a free
 * function that asks its caller where programs are.
 */
#include "DesignDebugMenuModel.h"

#include "NoteData/UserNameStore.h"
#include "States/AppUpdateState.h"
#include "States/DeveloperSwitches.h"
#include "Mocks/MockMeetingDetections.h"
#include "Mocks/MockParticipantsDirectory.h"
#include "Shell/WhatsNewState.h"

#include <QVariantMap>

// Tries the names in the order the desktop gives them and returns the first whose program is
// found, with the path from find in place of the bare name. For "ubuntu:GNOME", "UBUNTU" matches
// no entry and "GNOME" then gives gnome-control-center with the argument appearance. An empty
// string gives nullopt.
std::optional<AppearanceSettingsCommand> appearanceSettingsCommand(const QString &desktop,
                                                                   const std::function<QString(const QString &)> &find)
{
    struct Known
    {
        const char *desktop;
        const char *program;
        QStringList arguments;
    };
    // Each desktop's own appearance page, by the command its settings program takes.
    static const QList<Known> known = {
        {"GNOME", "gnome-control-center", {QStringLiteral("appearance")}},
        {"UNITY", "gnome-control-center", {QStringLiteral("appearance")}},
        {"KDE", "systemsettings", {QStringLiteral("kcm_lookandfeel")}},
        {"XFCE", "xfce4-appearance-settings", {}},
        {"MATE", "mate-appearance-properties", {}},
        {"X-CINNAMON", "cinnamon-settings", {QStringLiteral("themes")}},
    };
    for (const QString &name : desktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // The table holds its names in capitals, so they must be compared in capitals too.
        const QString upper = name.trimmed().toUpper();
        for (const Known &k : known) {
            if (upper != QLatin1String(k.desktop))
                continue;
            const QString path = find(QLatin1String(k.program));
            // A program that is not installed does not end the search, since a later name may
            // still have one.
            if (!path.isEmpty())
                return AppearanceSettingsCommand{path, k.arguments};
        }
    }
    return std::nullopt;
}

DesignDebugMenuModel::DesignDebugMenuModel(DeveloperSwitches &switches, UserNameStore &userName,
                                           MockParticipantsDirectory &participants,
                                           MockMeetingDetections &detection, AppUpdateState &update,
                                           std::optional<AppearanceSettingsCommand> appearance, Launcher launch,
                                           UrlOpener openUrl, QObject *parent)
    : QObject(parent), m_switches(switches), m_userName(userName), m_participants(participants),
      m_detection(detection), m_update(update), m_appearance(std::move(appearance)), m_launch(std::move(launch)),
      m_openUrl(std::move(openUrl))
{
    // Both labels share one notify signal, so a change of either style makes bindings to both read
    // again.
    connect(&m_switches, &DeveloperSwitches::bgDownloadStyleChanged, this, &DesignDebugMenuModel::labelsChanged);
    connect(&m_switches, &DeveloperSwitches::transcriptStyleChanged, this, &DesignDebugMenuModel::labelsChanged);
}

QString DesignDebugMenuModel::bgDownloadItemText(int style)
{
    // The title goes in last, so a percent sign in it is not taken for a marker.
    return QStringLiteral("%1. %2").arg(style).arg(DeveloperSwitches::downloadStyleTitle(style));
}

QString DesignDebugMenuModel::transcriptItemText(int style)
{
    return QStringLiteral("%1. %2").arg(style).arg(DeveloperSwitches::transcriptStyleName(style));
}

QString DesignDebugMenuModel::bgDownloadLabel() const
{
    const int style = m_switches.bgDownloadStyle();
    return style == 0 ? QStringLiteral("Off") : bgDownloadItemText(style);
}

QString DesignDebugMenuModel::transcriptLabel() const
{
    return transcriptItemText(m_switches.transcriptStyle());
}

QVariantList DesignDebugMenuModel::bgDownloadItems() const
{
    // Off is put in by hand as value 0, ahead of styles 1 to 10, with the same text that
    // bgDownloadLabel gives for 0.
    QVariantList items{QVariantMap{{QStringLiteral("label"), QStringLiteral("Off")}, {QStringLiteral("value"), 0}}};
    for (int n = 1; n <= 10; ++n)
        items << QVariantMap{{QStringLiteral("label"), bgDownloadItemText(n)}, {QStringLiteral("value"), n}};
    return items;
}

QVariantList DesignDebugMenuModel::transcriptItems() const
{
    // Unlike the download choices there is no entry for 0, and the values start at 1.
    QVariantList items;
    for (int n = 1; n <= 11; ++n)
        items << QVariantMap{{QStringLiteral("label"), transcriptItemText(n)}, {QStringLiteral("value"), n}};
    return items;
}

QVariantList DesignDebugMenuModel::whatsNewGroups() const
{
    static const char *const titles[] = {"Modal styles", "More layouts", "Creative directions"};
    const QList<AppUpdateState::WhatsNewStyle> styles = AppUpdateState::allWhatsNewStyles();
    QVariantList groups;
    for (int g = 0; g < 3; ++g) {
        QVariantList items;
        // Group g takes the styles from 4g to 4g + 3, so group 1 holds indexes 4 to 7. The size
        // check leaves a group short or empty when the list runs out.
        for (int i = g * 4; i < g * 4 + 4 && i < styles.size(); ++i)
            items << QVariantMap{{QStringLiteral("label"), AppUpdateState::title(styles.at(i))},
                                 {QStringLiteral("style"), int(styles.at(i))}};
        groups << QVariantMap{{QStringLiteral("title"), QLatin1String(titles[g])}, {QStringLiteral("items"), items}};
    }
    return groups;
}

QVariantList DesignDebugMenuModel::whatsNewItems() const
{
    QVariantList flat;
    for (const QVariant &g : whatsNewGroups()) {
        const QVariantMap group = g.toMap();
        flat << QVariantMap{{QStringLiteral("label"), group.value(QStringLiteral("title"))}, {QStringLiteral("style"), -1}};
        // Streaming a list into a list appends its entries one by one, which keeps the result
        // flat.
        flat << group.value(QStringLiteral("items")).toList();
    }
    return flat;
}

QUrl DesignDebugMenuModel::privacyPolicyURL() const
{
    return LegalLinks::privacyPolicy();
}

QUrl DesignDebugMenuModel::termsOfServiceURL() const
{
    return LegalLinks::termsOfService();
}

void DesignDebugMenuModel::openAppearanceSettings()
{
    // Without a known command or with an empty launcher this does nothing, and the launcher's
    // result is dropped.
    if (m_appearance && m_launch)
        m_launch(*m_appearance);
}

void DesignDebugMenuModel::resetNamePrompt()
{
    m_userName.resetNamePrompt();
    m_participants.renameMe(QStringLiteral("Me"));
}

void DesignDebugMenuModel::showMeetingPromo()
{
    m_detection.setEnabled(false);
    m_detection.setHasEverBeenEnabled(false);
    m_detection.setDismissedPromoCard(false);
}

void DesignDebugMenuModel::simulateMeetingDetected()
{
    m_detection.detect(QStringLiteral("zoom"));
}

bool DesignDebugMenuModel::openLegalLink(const QUrl &url)
{
    // QUrl keeps the scheme in lower case, so the exact comparison accepts "HTTPS:" as well. A
    // missing opener is answered with false, like a refused link.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !m_openUrl)
        return false;
    return m_openUrl(url);
}

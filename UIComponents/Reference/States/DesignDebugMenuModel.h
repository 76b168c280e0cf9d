#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AppUpdateState;
#include "States/DeveloperSwitches.h"
class MockMeetingDetections;
class MockParticipantsDirectory;
class UserNameStore;

// The desktop's own appearance settings, where the desktop has a standard
// command for them: which program with which arguments.
struct AppearanceSettingsCommand
{
    QString program;
    QStringList arguments;
    bool operator==(const AppearanceSettingsCommand &) const = default;
};

// `desktop` is XDG_CURRENT_DESKTOP (names separated by ":"); `find` says
// where a program is on the path, empty when it is not installed.
std::optional<AppearanceSettingsCommand> appearanceSettingsCommand(const QString &desktop,
                                                                   const std::function<QString(const QString &)> &find);

// The design window's developer menu: the labels and choices of its "dev."
// pickers, its one-shot resets and the appearance-settings row, over the
// mock environment's objects. The legal links of the reference build live
// here too.
class DesignDebugMenuModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(DeveloperSwitches *switches READ switches CONSTANT)
    Q_PROPERTY(QString bgDownloadLabel READ bgDownloadLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString transcriptLabel READ transcriptLabel NOTIFY labelsChanged)
    // [{ label, value }], in menu order.
    Q_PROPERTY(QVariantList bgDownloadItems READ bgDownloadItems CONSTANT)
    Q_PROPERTY(QVariantList transcriptItems READ transcriptItems CONSTANT)
    // [{ title, items: [{ label, style }] }]
    Q_PROPERTY(QVariantList whatsNewGroups READ whatsNewGroups CONSTANT)
    // The groups flattened for one menu: each title (style -1) before its items.
    Q_PROPERTY(QVariantList whatsNewItems READ whatsNewItems CONSTANT)
    Q_PROPERTY(bool appearanceSettingsAvailable READ appearanceSettingsAvailable CONSTANT)
    Q_PROPERTY(QUrl privacyPolicyURL READ privacyPolicyURL CONSTANT)
    Q_PROPERTY(QUrl termsOfServiceURL READ termsOfServiceURL CONSTANT)
public:
    using Launcher = std::function<bool(const AppearanceSettingsCommand &)>;
    using UrlOpener = std::function<bool(const QUrl &)>;

    DesignDebugMenuModel(DeveloperSwitches &switches, UserNameStore &userName, MockParticipantsDirectory &participants,
                         MockMeetingDetections &detection, AppUpdateState &update,
                         std::optional<AppearanceSettingsCommand> appearance, Launcher launch, UrlOpener openUrl,
                         QObject *parent = nullptr);

    DeveloperSwitches *switches() const { return &m_switches; }
    // "n. Title", or "Off" for 0.
    static QString bgDownloadItemText(int style);
    static QString transcriptItemText(int style);
    QString bgDownloadLabel() const;
    QString transcriptLabel() const;
    QVariantList bgDownloadItems() const;
    QVariantList transcriptItems() const;
    QVariantList whatsNewGroups() const;
    QVariantList whatsNewItems() const;
    bool appearanceSettingsAvailable() const { return m_appearance.has_value(); }
    QUrl privacyPolicyURL() const;
    QUrl termsOfServiceURL() const;

    Q_INVOKABLE void openAppearanceSettings();
    // Clears the name and re-arms the first-run prompt; the user is "Me" everywhere.
    Q_INVOKABLE void resetNamePrompt();
    // Re-arms the detection promotion, which also turns detection off.
    Q_INVOKABLE void showMeetingPromo();
    // A mock meeting in Zoom, as if it had just been detected.
    Q_INVOKABLE void simulateMeetingDetected();
    // Opens a legal page; anything but HTTPS is refused.
    Q_INVOKABLE bool openLegalLink(const QUrl &url);

signals:
    void labelsChanged();

private:
    DeveloperSwitches &m_switches;
    UserNameStore &m_userName;
    MockParticipantsDirectory &m_participants;
    MockMeetingDetections &m_detection;
    AppUpdateState &m_update;
    std::optional<AppearanceSettingsCommand> m_appearance;
    Launcher m_launch;
    UrlOpener m_openUrl;
};

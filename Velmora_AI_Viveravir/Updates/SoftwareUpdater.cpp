/*
 * Wraps one FeedUpdater for QML, mirroring its signals into observable properties. The public
 * constructor creates the network manager, the next one builds the controller on it, and the last
 * connects the signals and then starts the controller. A found update is stored on a later turn of
 * the event loop, while errors are sorted at once into silent and reported ones.
 */
#include "SoftwareUpdater.h"

#include "Foundation/AppInfo.h"
#include "Foundation/CrashReporting.h"
#include "Foundation/DelayScheduler.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QPointer>

namespace {

std::unique_ptr<FeedUpdater> standardController(QNetworkAccessManager &network)
{
    const AppInfo &info = AppInfo::main();
    // When the information list yields no feed address the controller gets an empty QUrl, and a
    // missing short version becomes "0.0.0", so construction still goes ahead.
    return std::make_unique<FeedUpdater>(
        QUrl(info.nonEmptyString(QLatin1String(AppUpdater::feedKeyName)).value_or(QString())),
        info.string(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("0.0.0")),
        info.string(QStringLiteral("CFBundleVersion")).value_or(QString()), network, DelayScheduler::qtTimers(),
        [](const QUrl &url) { return QDesktopServices::openUrl(url); });
}

} // namespace

AppUpdater::AppUpdater(CrashReporting &reporting, QObject *parent)
    : AppUpdater(std::make_unique<QNetworkAccessManager>(), reporting, parent)
{
}

AppUpdater::AppUpdater(std::unique_ptr<QNetworkAccessManager> network, CrashReporting &reporting, QObject *parent)
    : AppUpdater(standardController(*network), reporting, parent)
{
    // The controller already holds a reference to this manager. Moving the unique_ptr hands over
    // ownership without moving the object, so that reference stays valid.
    m_network = std::move(network);
}

AppUpdater::AppUpdater(std::unique_ptr<FeedUpdater> controller, CrashReporting &reporting, QObject *parent)
    : QObject(parent)
    , m_controller(std::move(controller))
    , m_reporting(reporting)
{
    connect(m_controller.get(), &FeedUpdater::canCheckForUpdatesChanged, this, [this](bool canCheck) {
        m_canCheckForUpdates = canCheck;
        emit canCheckForUpdatesChanged();
    });
    connect(m_controller.get(), &FeedUpdater::aborted, this, &AppUpdater::onAborted);
    // The item is taken over on a later turn of the main loop, after the
    // controller's report has returned.
    QPointer<AppUpdater> self(this);
    connect(m_controller.get(), &FeedUpdater::validUpdateFound, this, [self](const UpdateItem &item) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, item] {
                if (!self)
                    return;
                // A later find replaces an earlier one, and the signal is sent even when the
                // version is the same.
                self->m_pendingUpdate = item;
                emit self->pendingUpdateChanged();
            },
            Qt::QueuedConnection);
    });
    m_controller->start();
    // Read directly after start(), so the flag is right even if no change signal was sent.
    m_canCheckForUpdates = m_controller->canCheckForUpdates();
}

AppUpdater::~AppUpdater() = default;

void AppUpdater::checkForUpdates()
{
    if (m_canCheckForUpdates)
        m_controller->checkForUpdates();
}

void AppUpdater::onAborted(const UpdateError &error)
{
    // Domain and code must both match, since another domain may use the same number for a
    // different error.
    if (error.domain == QLatin1String(FeedUpdater::errorDomain) && error.code == FeedUpdater::noUpdateAvailable)
        return;
    m_reporting.captureError(ReportedError{QStringLiteral("%1.%2").arg(error.domain).arg(error.code), error.message},
                             AppLog::Category::update, {});
}

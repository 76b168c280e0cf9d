/*
 * Builds the objects around updates and hands all four to the caller. The updater comes first,
 * because the notification follows it and the check works on its controller; the state for what is
 * new needs only the defaults and the version.
 */
#include "Shell/UpdatesSetup.h"

#include "Foundation/AppInfo.h"
#include "Foundation/DelayScheduler.h"
#include "Shell/WhatsNewState.h"
#include "Updates/SoftwareUpdater.h"
#include "Updates/UpdateCheck.h"
#include "Updates/UpdateNotificationState.h"

namespace UpdatesSetup {

Built build(CrashReporting &reporting, const AppInfo &info, UserDefaults &defaults,
            std::function<bool(const QUrl &)> openUrl)
{
    // An information list without this entry counts as version 0.0.0, so the check and the news
    // state still get a value.
    const QString version = info.string(QStringLiteral("CFBundleShortVersionString")).value_or(QStringLiteral("0.0.0"));
    Built built;
    built.updater = std::make_unique<AppUpdater>(reporting);
    built.notification = std::make_unique<UpdateNotificationState>();
    built.notification->follow(*built.updater);
    built.check = std::make_unique<UpdateCheck>(built.updater->controller(), version, std::move(openUrl));
    built.whatsNew = std::make_unique<WhatsNewState>(defaults, version, QString(), std::chrono::seconds(1),
                                                     DelayScheduler::qtTimers(), WhatsNewState::sharedCatalog());
    return built;
}

} // namespace UpdatesSetup

#pragma once

#include <QUrl>
#include <functional>
#include <memory>

class AppInfo;
class AppUpdater;
class CrashReporting;
class UpdateCheck;
class UpdateNotificationState;
class UserDefaults;
class WhatsNewState;

// Updates over this machine: the updater, the notice of a waiting update,
// the window's own check over the updater's controller, and what is new in
// this version, all for the version of the information list.
namespace UpdatesSetup {

struct Built
{
    std::unique_ptr<AppUpdater> updater;
    std::unique_ptr<UpdateNotificationState> notification;
    std::unique_ptr<UpdateCheck> check;
    std::unique_ptr<WhatsNewState> whatsNew;
};

Built build(CrashReporting &reporting, const AppInfo &info, UserDefaults &defaults,
            std::function<bool(const QUrl &)> openUrl);

} // namespace UpdatesSetup

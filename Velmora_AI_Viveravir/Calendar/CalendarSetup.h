#pragma once

#include "Calendar/CalendarEvents.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class AppInfo;
class MeetingReminderScheduler;
class NotificationSettingsState;
class UserDefaults;
class UserNotificationCenter;

// The calendar over this machine: the Google store (its sign-in address
// opened through the desktop portal where there is one), the OAuth client of
// the information list, and the meeting reminders over the store's events.
namespace CalendarSetup {

// `openUrl` opens the sign-in address where no portal answers.
std::unique_ptr<CalendarEvents> systemStore(UserDefaults &defaults, const AppInfo &info,
                                            std::function<bool(const QUrl &)> openUrl);

// The Google OAuth client of the information list; empty when missing,
// empty or the shipped placeholder.
QString googleOAuthClientID(const AppInfo &info);
// The installed-application redirect: the client identifier without its
// domain suffix, in reverse-domain order, then ":/oauth2redirect".
QString googleRedirectURI(const QString &clientID);
GoogleCalendarProviderSettings providerSettings(const AppInfo &info, const std::optional<QString> &expectedEmail);

// Reminders of the store's events, posted to `center` (none: not posted).
std::unique_ptr<MeetingReminderScheduler> reminderScheduler(NotificationSettingsState *settings,
                                                            CalendarEvents *calendar,
                                                            UserNotificationCenter *center,
                                                            std::function<QDateTime()> clock);

} // namespace CalendarSetup

#include "Calendar/CalendarSetup.h"

#include "Calendar/CalendarMeetingReminderScheduler.h"
#include "Calendar/GoogleCalendarStore.h"
#include "Foundation/AppInfo.h"
#include "Foundation/DelayScheduler.h"
#include "Platform/DesktopPortalOpener.h"

#include <QDBusConnection>
#include <QPointer>

namespace CalendarSetup {

std::unique_ptr<CalendarEvents> systemStore(UserDefaults &defaults, const AppInfo &info,
                                            std::function<bool(const QUrl &)> openUrl)
{
    return std::make_unique<GoogleCalendarStore>(defaults, info, [fallback = std::move(openUrl)](const QUrl &url) {
        return DesktopPortalOpener(QDBusConnection::sessionBus(), fallback).open(url);
    });
}

QString googleOAuthClientID(const AppInfo &info)
{
    const QString id = info.string(QStringLiteral("GoogleOAuthClientID")).value_or(QString());
    return id == QLatin1String("rstq_udhbld_yx_fwav") ? QString() : id;
}

QString googleRedirectURI(const QString &clientID)
{
    QString bare = clientID;
    bare.remove(QStringLiteral(".apps.googleusercontent.com"));
    return QStringLiteral("com.googleusercontent.apps.") + bare + QStringLiteral(":/oauth2redirect");
}

GoogleCalendarProviderSettings providerSettings(const AppInfo &info, const std::optional<QString> &expectedEmail)
{
    const QString clientID = googleOAuthClientID(info);
    return {clientID, googleRedirectURI(clientID), expectedEmail};
}

std::unique_ptr<MeetingReminderScheduler> reminderScheduler(NotificationSettingsState *settings,
                                                            CalendarEvents *calendarEvents,
                                                            UserNotificationCenter *center,
                                                            std::function<QDateTime()> clock)
{
    QPointer<CalendarEvents> calendar(calendarEvents);
    return std::make_unique<CalendarMeetingReminderScheduler>(CalendarMeetingReminderScheduler::Dependencies{
        settings, DelayScheduler::qtTimers(),
        [calendar](const CalendarLink::CalendarEvent &event) {
            CalendarMeetingReminderScheduler::EventFacts facts;
            if (calendar) {
                facts.cancelled = calendar->isCancelled(event);
                if (const QUrl url = calendar->meetingURL(event); !url.isEmpty())
                    facts.meetingURL = url;
            }
            return facts;
        },
        [center](const CalendarMeetingReminderScheduler::Reminder &reminder) {
            if (center)
                postReminderNotification(*center, reminder);
        },
        std::move(clock)});
}

} // namespace CalendarSetup

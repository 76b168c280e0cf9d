#pragma once

#include "UserNotificationCenter.h"

#include <QDBusConnection>
#include <QHash>

// org.freedesktop.Notifications over D-Bus. Notifications are allowed while
// the notification service answers and refused when none is running. A
// request identifier keeps the server's notification id, sent back as
// `replaces_id`, so a newer request replaces the notification it names; the
// "default" action (a click on the notification) reports its user info.
class FreedesktopNotificationCenter : public UserNotificationCenter
{
    Q_OBJECT
public:
    static constexpr const char *standardService = "org.freedesktop.Notifications";

    explicit FreedesktopNotificationCenter(QDBusConnection connection, QString appName,
                                           QString service = QLatin1String(standardService),
                                           QObject *parent = nullptr);

    void authorizationStatus(std::function<void(NotificationAuthorization)> done) override;
    void add(const NotificationRequest &request, std::function<void(bool ok)> done) override;

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_connection;
    QString m_appName;
    QString m_service;
    QHash<QString, uint> m_idsByRequest;
    QHash<uint, QVariantMap> m_userInfoById;
};

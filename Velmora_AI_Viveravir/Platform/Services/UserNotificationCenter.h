#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

// The desktop's notification service as the program uses it: read whether
// notifications may be shown (never ask), add a request, and hear taps.
enum class NotificationAuthorization { notDetermined, denied, authorized, provisional, ephemeral };

struct NotificationRequest
{
    // A second request with the same identifier replaces the first one's
    // notification while it is still shown.
    QString identifier;
    QString title;
    QString body;
    QString categoryIdentifier;
    QVariantMap userInfo;
    bool defaultSound = true;
};

class UserNotificationCenter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Both answer later, on the centre's thread; neither blocks the caller.
    virtual void authorizationStatus(std::function<void(NotificationAuthorization)> done) = 0;
    virtual void add(const NotificationRequest &request, std::function<void(bool ok)> done) = 0;

signals:
    // The user clicked a delivered notification; carries its user info.
    void notificationTapped(const QVariantMap &userInfo);
};

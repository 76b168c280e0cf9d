#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantMap>
#include <functional>

class AppInfo;
class UserNotificationCenter;
struct NotificationRequest;

// The two application events that become desktop notifications.
class AppNotificationEvent
{
public:
    enum class Kind { summaryReady, modelsReady };

    static AppNotificationEvent summaryReady(const QUuid &noteId, const QString &title);
    static AppNotificationEvent modelsReady();

    Kind kind() const { return m_kind; }
    QUuid noteId() const { return m_noteId; }
    QString noteTitle() const { return m_title; }

    QString analyticsType() const;
    QString title() const;
    QString body() const;
    QString categoryIdentifier() const;
    QString requestIdentifier() const;
    // Without "analyticsType", which delivery adds.
    QVariantMap baseUserInfo() const;

    NotificationRequest request() const;

private:
    Kind m_kind = Kind::modelsReady;
    QUuid m_noteId;
    QString m_title;
};

// Posts summary-ready and model-ready notifications after checking, never
// asking for, the permission to notify, and reports each attempt as a usage
// event (posted, or suppressed with its reason).
class AppNotifier : public QObject
{
    Q_OBJECT
public:
    using Track = std::function<void(const QString &event, const QVariantMap &properties)>;

    AppNotifier(const AppInfo &info, UserNotificationCenter &center, Track track, QObject *parent = nullptr);

    // Returns at once; the outcome is visible only as the usage event.
    void post(const AppNotificationEvent &event);

    UserNotificationCenter &center() { return m_center; }

    // A click on a delivered notification: a summary's "noteId" that is a
    // UUID opens that note; the click is reported as "Dranivo Notification
    // Opened" with its type and whether a note was opened.
    void handleResponse(const QVariantMap &userInfo, const std::function<void(const QUuid &noteId)> &openNote);

private:
    void deliver(const AppNotificationEvent &event, const QString &analyticsType);

    const AppInfo &m_info;
    UserNotificationCenter &m_center;
    Track m_track;
};

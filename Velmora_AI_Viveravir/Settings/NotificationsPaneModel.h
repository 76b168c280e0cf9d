#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// What the Notifications pane reads and writes, wherever it is kept: the
// notification preferences, meeting detection with its muted applications,
// and the notification permission. The owner calls `changed` whenever any
// of them changes.
class NotificationsPaneSource
{
public:
    enum class Permission { notDetermined, granted, denied };

    struct App
    {
        QString bundleID;
        QString name;
    };

    virtual ~NotificationsPaneSource() = default;

    virtual bool detectionEnabled() const = 0;
    virtual void setDetectionEnabled(bool) = 0;
    virtual bool accessibilityTrusted() const = 0;
    virtual QStringList excludedBundleIDs() const = 0;
    virtual void setExcluded(bool excluded, const QString &bundleID) = 0;
    // The applications offered for muting, sorted by name.
    virtual QList<App> candidates() const = 0;
    virtual QString displayName(const QString &bundleID) const = 0;
    // A local file URL of the application's icon; empty when none is found.
    virtual QString iconSource(const QString &bundleID) const = 0;
    virtual void openAccessibilitySettings() = 0;

    virtual bool summaryReadyEnabled() const = 0;
    virtual void setSummaryReadyEnabled(bool) = 0;
    virtual bool meetingStartEnabled() const = 0;
    virtual void setMeetingStartEnabled(bool) = 0;
    virtual int meetingStartLeadMinutes() const = 0;
    virtual void setMeetingStartLeadMinutes(int) = 0;
    virtual bool meetingStartRequiresLink() const = 0;
    virtual void setMeetingStartRequiresLink(bool) = 0;

    virtual Permission notificationPermission() const = 0;
    virtual void requestNotificationPermission() = 0;
    virtual void openNotificationSettings() = 0;

    std::function<void()> changed;
};

// The Notifications pane: its derived texts and the writers behind its
// controls, each of which stores through the source and then reports the
// change as a usage event.
class NotificationsPaneModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application hands its notifications pane over")
    Q_PROPERTY(bool notificationsDenied READ notificationsDenied NOTIFY changed)
    Q_PROPERTY(bool detectionEnabled READ detectionEnabled WRITE setDetectionEnabled NOTIFY changed)
    Q_PROPERTY(bool accessibilityTrusted READ accessibilityTrusted NOTIFY changed)
    // {bundleID, name, icon}, sorted by name.
    Q_PROPERTY(QVariantList excludedApps READ excludedApps NOTIFY changed)
    Q_PROPERTY(QString mutedAppsSummary READ mutedAppsSummary NOTIFY changed)
    Q_PROPERTY(bool meetingStartEnabled READ meetingStartEnabled WRITE setMeetingStartEnabled NOTIFY changed)
    Q_PROPERTY(int meetingStartLeadMinutes READ meetingStartLeadMinutes WRITE setMeetingStartLeadMinutes NOTIFY changed)
    Q_PROPERTY(QString leadTimeText READ leadTimeText NOTIFY changed)
    // {minutes, label}, in the offered order.
    Q_PROPERTY(QVariantList leadTimeOptions READ leadTimeOptions CONSTANT)
    Q_PROPERTY(bool meetingStartRequiresLink READ meetingStartRequiresLink WRITE setMeetingStartRequiresLink NOTIFY changed)
    Q_PROPERTY(bool summaryReadyEnabled READ summaryReadyEnabled WRITE setSummaryReadyEnabled NOTIFY changed)

public:
    using Track = std::function<void(const QString &, const QVariantMap &)>;

    NotificationsPaneModel(std::shared_ptr<NotificationsPaneSource> source, Track track, QObject *parent = nullptr);

    static QString leadTimeLabel(int minutes);
    static QString mutedAppsSummary(int count);
    static QList<int> leadTimes();
    static QString permissionName(NotificationsPaneSource::Permission p);

    bool notificationsDenied() const;
    bool detectionEnabled() const { return m_source->detectionEnabled(); }
    bool accessibilityTrusted() const { return m_source->accessibilityTrusted(); }
    QVariantList excludedApps() const;
    QString mutedAppsSummary() const { return mutedAppsSummary(int(m_source->excludedBundleIDs().size())); }
    bool meetingStartEnabled() const { return m_source->meetingStartEnabled(); }
    int meetingStartLeadMinutes() const { return m_source->meetingStartLeadMinutes(); }
    QString leadTimeText() const { return leadTimeLabel(meetingStartLeadMinutes()); }
    QVariantList leadTimeOptions() const;
    bool meetingStartRequiresLink() const { return m_source->meetingStartRequiresLink(); }
    bool summaryReadyEnabled() const { return m_source->summaryReadyEnabled(); }

    void setDetectionEnabled(bool value);
    void setMeetingStartEnabled(bool value);
    void setMeetingStartLeadMinutes(int minutes);
    void setMeetingStartRequiresLink(bool value);
    void setSummaryReadyEnabled(bool value);

    // {bundleID, name, muted}: the muted-apps menu, built when it opens.
    Q_INVOKABLE QVariantList candidates() const;
    Q_INVOKABLE void setAppMuted(bool muted, const QString &bundleID);
    Q_INVOKABLE void appear();
    Q_INVOKABLE void openNotificationSettings() { m_source->openNotificationSettings(); }
    Q_INVOKABLE void grantAccessibility() { m_source->openAccessibilitySettings(); }

signals:
    void changed();

private:
    void trackSettingChanged(const QString &setting, const QVariantMap &props);

    std::shared_ptr<NotificationsPaneSource> m_source;
    Track m_track;
};

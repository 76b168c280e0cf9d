/*
 * Declares the adapter that gathers the application's notification, detection and permission
 * objects behind the one interface the Notifications pane uses.
 */
#pragma once

#include "Settings/NotificationsPaneModel.h"

#include <QObject>
#include <QPointer>
#include <functional>

class InstalledAppInfo;
class MeetingDetectionState;
class NotificationSettingsState;
class PermissionsManager;

// The Notifications pane over the application's own stores.
class AppNotificationsPaneSource : public QObject, public NotificationsPaneSource
{
    Q_OBJECT

public:
    // Plain pointers, none owned and none cleared when its object dies, so whatever is passed must
    // outlive the source. The first two are mandatory.
    struct Parts
    {
        NotificationSettingsState *settings = nullptr;
        MeetingDetectionState *detection = nullptr;
        PermissionsManager *permissions = nullptr; // none: the permission reads as granted
        // none: no candidates and no icons, and names read as the bundle ID
        const InstalledAppInfo *apps = nullptr;
        // May be empty; the request to open the page is then ignored.
        std::function<void()> openAccessibilitySettings;
    };

    explicit AppNotificationsPaneSource(Parts parts, QObject *parent = nullptr);

    bool detectionEnabled() const override;
    void setDetectionEnabled(bool) override;
    bool accessibilityTrusted() const override;
    QStringList excludedBundleIDs() const override;
    void setExcluded(bool excluded, const QString &bundleID) override;
    QList<App> candidates() const override;
    QString displayName(const QString &bundleID) const override;
    QString iconSource(const QString &bundleID) const override;
    void openAccessibilitySettings() override;

    bool summaryReadyEnabled() const override;
    void setSummaryReadyEnabled(bool) override;
    bool meetingStartEnabled() const override;
    void setMeetingStartEnabled(bool) override;
    int meetingStartLeadMinutes() const override;
    void setMeetingStartLeadMinutes(int) override;
    bool meetingStartRequiresLink() const override;
    void setMeetingStartRequiresLink(bool) override;

    Permission notificationPermission() const override;
    void requestNotificationPermission() override;
    void openNotificationSettings() override;

private:
    // The one slot behind all connected signals; the pane has to read its values again, since it
    // is not told which one changed.
    void notify();

    // Set once in the constructor; the signal connections are made only there, so replacing a
    // pointer later would leave them on the old object.
    Parts m_parts;
};

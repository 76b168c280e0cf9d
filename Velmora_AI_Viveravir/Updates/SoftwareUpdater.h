#pragma once

#include "Platform/Services/FeedUpdater.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class CrashReporting;
class QNetworkAccessManager;

// The program's one updater: whether a check may start now, and the latest
// update the feed offered. Checks that end without an update are silent;
// other failures go to the crash reporter under "update".
class AppUpdater : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application object")
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool hasPendingUpdate READ hasPendingUpdate NOTIFY pendingUpdateChanged)
    Q_PROPERTY(QString pendingVersion READ pendingVersion NOTIFY pendingUpdateChanged)

public:
    // The information list's "UpdateFeedURL", the running version, a network
    // of the updater's own, Qt's timers, the browser and the given reporting.
    explicit AppUpdater(CrashReporting &reporting, QObject *parent = nullptr);
    AppUpdater(std::unique_ptr<FeedUpdater> controller, CrashReporting &reporting, QObject *parent = nullptr);
    ~AppUpdater() override;

    static constexpr const char *feedKeyName = "UpdateFeedURL";

    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    const std::optional<UpdateItem> &pendingUpdate() const { return m_pendingUpdate; }
    bool hasPendingUpdate() const { return m_pendingUpdate.has_value(); }
    QString pendingVersion() const { return m_pendingUpdate ? m_pendingUpdate->displayVersion : QString(); }

    FeedUpdater &controller() { return *m_controller; }

    // A user-initiated check; does nothing while a check cannot start.
    Q_INVOKABLE void checkForUpdates();

signals:
    void canCheckForUpdatesChanged();
    void pendingUpdateChanged();

private:
    AppUpdater(std::unique_ptr<QNetworkAccessManager> network, CrashReporting &reporting, QObject *parent);
    void onAborted(const UpdateError &error);

    std::unique_ptr<QNetworkAccessManager> m_network; // before the controller that uses it
    std::unique_ptr<FeedUpdater> m_controller;
    CrashReporting &m_reporting;
    bool m_canCheckForUpdates = false;
    std::optional<UpdateItem> m_pendingUpdate;
};

#pragma once

#include "Foundation/AnalyticsClient.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class AppInfo;
class UserDefaults;

// The analytics client of one process together with the install identifier
// and the first-launch flag. Each is settled once, on first use, and then
// kept. The program's composition root owns its instance and installs it for
// trackEvent; tests make their own over a private defaults file.
class UsageEvents
{
public:
    // Makes the client for a key; the information list is passed so the
    // factory can read the endpoint.
    using ClientFactory = std::function<std::unique_ptr<AnalyticsClient>(const QString &key, const AppInfo &info)>;

    UsageEvents(const AppInfo &info, UserDefaults &defaults, ClientFactory factory = noClient());
    ~UsageEvents();

    // Makes no client: events are dropped.
    static ClientFactory noClient();

    // Names the instance trackEvent sends through, for as long as it lives;
    // the composition root holds one. None: events are dropped.
    class Installation
    {
    public:
        explicit Installation(UsageEvents &usage);
        ~Installation();
        Installation(const Installation &) = delete;
        Installation &operator=(const Installation &) = delete;

    private:
        UsageEvents *m_previous;
    };

    // The information-list key of the analytics key, and of its endpoint.
    static constexpr const char *analyticsKeyName = "AnalyticsKey";
    static constexpr const char *analyticsEndpointName = "AnalyticsEndpoint";

    // The key when present, text and not empty.
    std::optional<QString> analyticsKey() const;

    // nullptr exactly when there is no analytics key.
    AnalyticsClient *analyticsClient();
    QString installID();
    bool isFirstLaunch();

    void track(const QString &event, const QVariantMap &properties = {});

private:
    const AppInfo &m_info;
    UserDefaults &m_defaults;
    ClientFactory m_factory;

    std::once_flag m_clientOnce;
    std::unique_ptr<AnalyticsClient> m_client;
    std::once_flag m_installOnce;
    QString m_installID;
    std::once_flag m_firstLaunchOnce;
    bool m_firstLaunch = false;
};

// Sends an event through the installed instance's client; does nothing
// without either.
void trackEvent(const QString &event, const QVariantMap &properties = {});

/*
 * Sends analytics events through a client made on first need. trackEvent loads the installed
 * instance from an atomic pointer and calls track, which gets the client from analyticsClient;
 * making it takes the key from the information list and the install identifier from the
 * preferences. Separate once flags guard the client, the identifier and the first-launch answer,
 * so concurrent callers wait for one result. Without an instance or a client the event is dropped.
 */
#include "UsageEvents.h"

#include "Foundation/AppInfo.h"
#include "Foundation/UserDefaults.h"
#include "Foundation/AppLog.h"

#include <QUuid>

#include <atomic>

namespace {
const QString kInstallIDKey = QStringLiteral("install.id.v1");
const QString kFirstLaunchKey = QStringLiteral("first.launch.done.v1");
} // namespace

UsageEvents::UsageEvents(const AppInfo &info, UserDefaults &defaults, ClientFactory factory)
    : m_info(info)
    , m_defaults(defaults)
    , m_factory(std::move(factory))
{
}

UsageEvents::~UsageEvents() = default;

namespace {
// The composition root's instance while it is installed.
std::atomic<UsageEvents *> installedUsage{nullptr};
} // namespace

// The exchange remembers the instance it replaces, so nested installations must end in reverse
// order for the right pointer to come back.
UsageEvents::Installation::Installation(UsageEvents &usage)
    : m_previous(installedUsage.exchange(&usage))
{
}

UsageEvents::Installation::~Installation()
{
    installedUsage.store(m_previous);
}

UsageEvents::ClientFactory UsageEvents::noClient()
{
    return [](const QString &, const AppInfo &) -> std::unique_ptr<AnalyticsClient> { return nullptr; };
}


std::optional<QString> UsageEvents::analyticsKey() const
{
    return m_info.nonEmptyString(QLatin1String(analyticsKeyName));
}

AnalyticsClient *UsageEvents::analyticsClient()
{
    // A missing key or a null client from the factory is final as well: the block does not run
    // again and m_client stays null.
    std::call_once(m_clientOnce, [this] {
        const auto key = analyticsKey();
        if (!key) {
            AppLog::log(AppLog::Category::app, QStringLiteral("Analytics disabled: no analytics key in the information list"),
                        AppLog::Level::Error);
            return;
        }
        m_client = m_factory(*key, m_info);
        if (!m_client)
            return;
        // installID enters its own call_once from inside this one, which works because the two use
        // different flags.
        m_client->setUserIdentifier(installID());
        AppLog::log(AppLog::Category::app, QStringLiteral("Analytics client initialised"));
    });
    return m_client.get();
}

QString UsageEvents::installID()
{
    std::call_once(m_installOnce, [this] {
        const auto stored = m_defaults.stringValue(kInstallIDKey);
        if (stored.ok() && !stored.value.isEmpty()) {
            m_installID = stored.value;
            return;
        }
        m_installID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        m_defaults.setString(kInstallIDKey, m_installID);
        m_defaults.sync();
    });
    return m_installID;
}

bool UsageEvents::isFirstLaunch()
{
    std::call_once(m_firstLaunchOnce, [this] {
        if (m_defaults.boolValue(kFirstLaunchKey).valueOr(false)) {
            m_firstLaunch = false;
            return;
        }
        // The mark is stored before returning, so a later start reads it and answers false, while
        // this process keeps answering true.
        m_defaults.setBool(kFirstLaunchKey, true);
        m_defaults.sync();
        m_firstLaunch = true;
    });
    return m_firstLaunch;
}

void UsageEvents::track(const QString &event, const QVariantMap &properties)
{
    if (AnalyticsClient *client = analyticsClient())
        client->track(event, properties);
}

void trackEvent(const QString &event, const QVariantMap &properties)
{
    if (UsageEvents *usage = installedUsage.load())
        usage->track(event, properties);
}

#include "CalendarCore/NetworkPathMonitor.h"

#include <QNetworkInformation>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace UIComponents {

namespace {
class SystemPathMonitor final : public NetworkPathMonitor
{
public:
    void start(std::function<void(Status)> onUpdate) override
    {
        m_onUpdate = std::move(onUpdate);
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        auto *info = QNetworkInformation::instance();
        m_context = std::make_unique<QObject>();
        if (info) {
            QObject::connect(info, &QNetworkInformation::reachabilityChanged, m_context.get(),
                             [this](QNetworkInformation::Reachability r) { report(r); });
        }
        // The first report comes after start returns, as the platform's does.
        QTimer::singleShot(0, m_context.get(), [this, info = QPointer<QNetworkInformation>(info)] {
            report(info ? info->reachability() : QNetworkInformation::Reachability::Unknown);
        });
    }
    void cancel() override
    {
        m_context.reset();
        m_onUpdate = nullptr;
    }

private:
    void report(QNetworkInformation::Reachability r)
    {
        if (!m_onUpdate)
            return;
        switch (r) {
        case QNetworkInformation::Reachability::Online:
            m_onUpdate(Status::satisfied);
            break;
        case QNetworkInformation::Reachability::Disconnected:
            m_onUpdate(Status::unsatisfied);
            break;
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site:
            m_onUpdate(Status::requiresConnection);
            break;
        case QNetworkInformation::Reachability::Unknown:
            // Without a backend nothing is known: treat the network as usable
            // so that accounts are still restored.
            m_onUpdate(Status::satisfied);
            break;
        }
    }

    std::function<void(Status)> m_onUpdate;
    std::unique_ptr<QObject> m_context;
};
} // namespace

std::unique_ptr<NetworkPathMonitor> NetworkPathMonitor::system()
{
    return std::make_unique<SystemPathMonitor>();
}

} // namespace UIComponents

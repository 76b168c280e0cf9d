/*
 * Translates the reachability that Qt's network backend reports into the three states of the
 * interface; the state is read afresh on each call, and none is stored here.
 */
#include "Platform/Network/NetworkReachability.h"

#include <QNetworkInformation>

namespace {

class SystemNetworkReachability final : public NetworkReachability
{
public:
    SystemNetworkReachability()
    {
        // instance() is null until a backend is loaded, so one already loaded in this process is
        // reused. If loading fails, m_info stays null and no change is ever signalled.
        if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
            return;
        m_info = QNetworkInformation::instance();
        // Several Qt values map to one state, so a move from Local to Site emits offline twice;
        // receivers must tolerate repeats.
        connect(m_info, &QNetworkInformation::reachabilityChanged, this, [this] { emit stateChanged(state()); });
    }

    State state() const override
    {
        // Without a backend the answer is unknown, for which isOffline() is false.
        if (!m_info)
            return State::unknown;
        switch (m_info->reachability()) {
        case QNetworkInformation::Reachability::Disconnected: return State::offline;
        // Only a local network or a portal page: the download host is out of reach too.
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site: return State::offline;
        case QNetworkInformation::Reachability::Online: return State::online;
        case QNetworkInformation::Reachability::Unknown: break;
        }
        return State::unknown;
    }

private:
    // Qt's process-wide instance, not owned here and so not deleted.
    QNetworkInformation *m_info = nullptr;
};

} // namespace

std::shared_ptr<NetworkReachability> NetworkReachability::system()
{
    return std::make_shared<SystemNetworkReachability>();
}

#pragma once

#include <functional>
#include <memory>

namespace UIComponents {

// Reports whether the network is usable: once right after start, then at
// each change. The real one follows QNetworkInformation.
class NetworkPathMonitor
{
public:
    enum class Status { satisfied, unsatisfied, requiresConnection, other };
    virtual ~NetworkPathMonitor() = default;
    virtual void start(std::function<void(Status)> onUpdate) = 0;
    virtual void cancel() = 0;

    static std::unique_ptr<NetworkPathMonitor> system();
};

} // namespace UIComponents

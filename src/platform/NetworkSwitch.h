#pragma once

#include "platform/INetworkReachability.h"

#include <atomic>
#include <memory>

namespace Platform {

// The device's reachability with a tester's switch that takes the device off
// the network: while it is off, reachability reports none, the connectivity
// probe answers false without a request and the house-ad network fills
// nothing. Without a device underneath (headless runs) the network is always
// there unless switched off, so a run does not depend on the machine's own.
class NetworkSwitch final : public INetworkReachability {
public:
    explicit NetworkSwitch(std::shared_ptr<INetworkReachability> device = nullptr, bool offline = false);

    Reachability InternetReachability() const override;

    void SetOffline(bool offline) { _offline = offline; }
    bool offline() const { return _offline; }

private:
    std::shared_ptr<INetworkReachability> _device;
    std::atomic<bool> _offline;
};

} // namespace Platform

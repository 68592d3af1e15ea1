#pragma once

#include <memory>

namespace Platform {

// What the system says about the network, without sending anything.
class INetworkReachability {
public:
    enum class Reachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

    virtual ~INetworkReachability() = default;

    static std::shared_ptr<INetworkReachability> ForThisDevice();

    // Cheap enough to ask for every event.
    virtual Reachability InternetReachability() const = 0;
};

} // namespace Platform

#pragma once

#include "platform/INetworkReachability.h"

#include <chrono>
#include <mutex>

namespace Platform {

// Reachable through the local network when an interface other than loopback is
// up, running and has an address; the answer is kept for a second, so asking
// for every event costs nothing. A desktop has no carrier network.
class DesktopNetworkReachability final : public INetworkReachability {
public:
    Reachability InternetReachability() const override;

private:
    static Reachability Query();

    mutable std::mutex _mutex;
    mutable Reachability _last = Reachability::NotReachable;
    mutable std::chrono::steady_clock::time_point _asked{};
    mutable bool _known = false;
};

} // namespace Platform

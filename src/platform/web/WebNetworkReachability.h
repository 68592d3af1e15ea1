#pragma once

#include "platform/INetworkReachability.h"

namespace Platform {

// The browser's word on the network (navigator.onLine): false only when it knows there is none.
class WebNetworkReachability final : public INetworkReachability {
public:
    Reachability InternetReachability() const override;
};

} // namespace Platform
